/*
 * Steers the mixer with a leaky integrator fed by one of two errors. Step needs consecutive
 * decimated samples, as its discriminator spans three of them.
 */
#include "psk/receive/psk_afc_loop.h"

#include <algorithm>

namespace {

constexpr double kDiscriminatorLimit = 0.15;
constexpr double kPullInLimit = 0.012;   // radians per sample, about 10.5 Hz
constexpr double kPhaseTermLimit = 0.048;
constexpr double kKeep = 0.99966667;
constexpr double kGain = 0.000083333333;

}  // namespace

void PskAfcLoop::SetUp() {
  m_previous1 = {};
  m_previous2 = {};
  m_integrator = 0.0;
}

// A constant input settles at a quarter of itself, kGain / (1 - kKeep), so a discriminator held at
// 0.15 leads to about 0.0375.
double PskAfcLoop::Update(double input) const { return kKeep * m_integrator + kGain * input; }

double PskAfcLoop::Step(IqSample afcPair, double phaseTerm) {
  // For a steady rotation by w per sample at amplitude A this is -2 * A * A * sin(w) before the
  // clamp. A mixer running too high gives a positive w and is pulled down.
  const double discriminator =
      std::clamp((afcPair.real() - m_previous2.real()) * m_previous1.imag() -
                     (afcPair.imag() - m_previous2.imag()) * m_previous1.real(),
                 -kDiscriminatorLimit, kDiscriminatorLimit);
  m_previous2 = m_previous1;
  m_previous1 = afcPair;

  if (m_integrator < -kPullInLimit || m_integrator > kPullInLimit) {
    m_integrator = Update(discriminator);
  } else {
    // Both updates run, and the second tests the sign the first one left. At -0.001 with a phase
    // term of 0.02, the first takes the phase term and the second the discriminator.
    m_integrator = Update(phaseTerm > -kPhaseTermLimit && m_integrator <= 0.0 ? phaseTerm : discriminator);
    m_integrator = Update(phaseTerm < kPhaseTermLimit && m_integrator >= 0.0 ? phaseTerm : discriminator);
  }
  return m_integrator;
}
