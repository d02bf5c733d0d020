#include "document/demo_snr.h"

#include <gtest/gtest.h>

struct DemoSnrCase {
  double snrDb;
  double signal;
  double noise;
  int stored;
};

class DemoSnrTest : public testing::TestWithParam<DemoSnrCase> {};

TEST_P(DemoSnrTest, SplitsAmplitudeAroundTheReferenceRatio) {
  const DemoSnrCase& c = GetParam();
  const DemoAmplitudes a = ComputeDemoAmplitudes(c.snrDb);
  EXPECT_NEAR(a.signal, c.signal, 1e-9 * c.signal + 1e-9);
  EXPECT_NEAR(a.noise, c.noise, 1e-9 * c.noise + 1e-9);
  EXPECT_EQ(a.storedSnrTenths, c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DemoSnrTest,
    testing::Values(DemoSnrCase{20.9, 2369.0, 2369.0, 209},
                    DemoSnrCase{0.9, 236.9, 2369.0, 9},
                    DemoSnrCase{40.9, 2369.0, 236.9, 409},
                    DemoSnrCase{12.35, 2369.0 * 0.3736801253821157, 2369.0, 123},
                    DemoSnrCase{20.0, 2369.0 * 0.9015711376059569, 2369.0, 200},
                    DemoSnrCase{-3.37, 2369.0 * 0.0611645802954662, 2369.0, -33}));
