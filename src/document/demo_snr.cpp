#include "document/demo_snr.h"

#include <cmath>

namespace {
constexpr double kFullAmplitude = 2369.0;
constexpr double kReferenceSnrDb = 20.9;
}  // namespace

DemoAmplitudes ComputeDemoAmplitudes(double snrDb) {
  DemoAmplitudes a;
  const double c = snrDb - kReferenceSnrDb;
  if (c >= 0) {
    a.signal = kFullAmplitude;
    a.noise = kFullAmplitude / std::pow(10.0, c / 20.0);
  } else {
    a.noise = kFullAmplitude;
    a.signal = kFullAmplitude * std::pow(10.0, c / 20.0);
  }
  a.storedSnrTenths = static_cast<int>(snrDb * 10.0);  // truncation toward zero
  return a;
}
