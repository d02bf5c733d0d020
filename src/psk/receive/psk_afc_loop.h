#pragma once

#include "psk/receive/psk_rx_context.h"

// The automatic frequency control: a frequency discriminator on the AFC
// filter output pulls the integrator in; near lock the decided symbols'
// phase error takes over. The result is a correction in radians per
// decimator input sample.
class PskAfcLoop {
 public:
  void SetUp();

  // One decimated AFC-filter sample; phaseTerm is the scaled phase error of
  // the last decided symbol. Returns the new correction.
  double Step(IqSample afcPair, double phaseTerm);

  double Integrator() const { return m_integrator; }

 private:
  double Update(double input) const;

  IqSample m_previous1{};  // one sample back
  IqSample m_previous2{};  // two samples back
  double m_integrator = 0.0;
};
