/*
 * Mixes each input sample to baseband, then filters only where an output is kept: every third
 * sample for the first stage, every ninth for the second. Each ninth sample also passes through
 * the two receive filters, the level control, the frequency loop and the symbol clock, which
 * triggers the symbol decision. Phase, rings, loop state and decimation count carry over between
 * blocks, so the blocks must be consecutive and SetUp must come first.
 */
#include "psk/receive/psk_demodulator.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr int kStageFactor = 3;       // each decimation stage
constexpr int kDecimationFactor = 9;  // both stages
constexpr double kAttackKeep = 0.996;
constexpr double kAttackTake = 0.004;
constexpr double kDecayKeep = 0.999;
constexpr double kDecayTake = 0.001;
constexpr double kUnityLevel = 1.0;  // weaker signals are not amplified

// cos and sin of the mixer phase. Between two decimated samples the phase
// advances by a fixed step, so the pair is turned by that step's rotation and
// taken afresh from the phase itself whenever the step may change.
class Oscillator {
 public:
  void Anchor(double phase, double step) {
    m_cos = std::cos(phase);
    m_sin = std::sin(phase);
    m_stepCos = std::cos(step);
    m_stepSin = std::sin(step);
  }

  void Advance() {
    // The new cosine waits in c because the sine still needs the old one.
    const double c = m_cos * m_stepCos - m_sin * m_stepSin;
    m_sin = m_sin * m_stepCos + m_cos * m_stepSin;
    m_cos = c;
  }

  double Cos() const { return m_cos; }
  double Sin() const { return m_sin; }

 private:
  double m_cos = 1.0;
  double m_sin = 0.0;
  double m_stepCos = 1.0;
  double m_stepSin = 0.0;
};

}  // namespace

int CPskDemodulator::SetUp(double sampleRate, int blockLength) {
  m_sampleRate = sampleRate;
  m_blockLength = blockLength;
  m_tunedFrequency = kInitialFrequency;
  m_phase = 0.0;
  // Radians per input sample: 1000 Hz at 5512.5 samples per second gives about 1.14.
  m_phaseStep = kTwoPi * kInitialFrequency / sampleRate;
  m_afcOffset = 0.0;
  m_mixerRing.Clear();
  m_stage1Ring.Clear();
  m_filterRing.Clear();
  m_decimationCount = 0;
  m_afcPair = {};
  m_bitPair = {};
  m_level = 0.0;
  m_afc.SetUp();
  m_timing.SetUp(kDecimationFactor / sampleRate);
  m_quality.SetUp();
  m_decisions.SetUp();
  m_decided = false;
  return 1;
}

double CPskDemodulator::ProcessBlock(std::span<const double> samples, PskRxContext& context, int tunedFrequency,
                                     bool afc) {
  double afcOffset = m_afcOffset;
  if (tunedFrequency != m_tunedFrequency) {
    const double newStep = kTwoPi * tunedFrequency / m_sampleRate;
    afcOffset = afc ? newStep - (afcOffset + m_phaseStep) : 0.0;
    m_phaseStep = newStep;
    m_tunedFrequency = tunedFrequency;
  }
  m_decided = false;
  std::size_t historyIndex = 0;
  Oscillator oscillator;
  oscillator.Anchor(m_phase, m_phaseStep + afcOffset);

  for (double x : samples) {
    m_mixerRing.Push(oscillator.Cos() * x, oscillator.Sin() * x);
    oscillator.Advance();
    m_phase += m_phaseStep + afcOffset;
    // One subtraction is enough while a step stays below a full turn.
    if (m_phase > kTwoPi) {
      m_phase -= kTwoPi;
    }
    ++m_decimationCount;
    if (m_decimationCount % kStageFactor != 0) {
      continue;
    }
    m_stage1Ring.Push(m_mixerRing.Filter(kStageFilterTaps));
    if (m_decimationCount % kDecimationFactor != 0) {
      continue;
    }
    m_filterRing.Push(m_stage1Ring.Filter(kStageFilterTaps));
    m_filterRing.FilterTwice(kBitFilterTaps, kAfcFilterTaps, m_bitPair, m_afcPair);
    ApplyAgc();
    // m_decided is still false when the first symbol's own sample passes here, so recording starts
    // with the decimated sample after it. Entries not reached keep their values from earlier
    // blocks.
    if (m_decided && historyIndex < context.syncHistory.size()) {
      context.syncHistory[historyIndex++] = m_bitPair;
    }
    // This runs after the level control because the discriminator grows with the square of the
    // amplitude. With afc off the loop is not stepped and keeps its integrator for later.
    afcOffset = afc ? m_afc.Step(m_afcPair, m_quality.PhaseTerm()) : 0.0;
    oscillator.Anchor(m_phase, m_phaseStep + afcOffset);
    if (m_timing.Step(m_bitPair, context.syncHistogram)) {
      OnSymbol(context);
      m_decided = true;
    }
  }

  // The remainder lets a block end anywhere within a group of nine: after 512 samples from 0 the
  // count is 8, and the next sample completes the group.
  m_decimationCount %= kDecimationFactor;
  m_afcOffset = afcOffset;
  return (afcOffset + m_phaseStep) * m_sampleRate / kTwoPi;
}

void CPskDemodulator::ApplyAgc() {
  const double magnitude = std::sqrt(std::norm(m_afcPair));
  // The level rises four times as fast as it falls. From 2.0, a magnitude of 3 gives 2.004 and a
  // magnitude of 1 gives 1.999.
  if (magnitude > m_level) {
    m_level = kAttackKeep * m_level + kAttackTake * magnitude;
  } else {
    m_level = kDecayKeep * m_level + kDecayTake * magnitude;
  }
  // The test also rules out a division by zero. Both pairs share one divisor, so their phases are
  // untouched.
  if (m_level >= kUnityLevel) {
    m_bitPair /= m_level;
    m_afcPair /= m_level;
  }
}

void CPskDemodulator::OnSymbol(PskRxContext& context) {
  // The history moves on in every mode, but in Morse mode signalQuality and squelchOpen keep their
  // last values.
  m_decisions.ShiftIn(m_bitPair);
  const PskRxSettings& settings = context.settings;
  if (settings.pskMode != kPskModeQpsk && settings.pskMode != kPskModeBpsk) {
    return;  // Morse keying: nothing to decode
  }
  const bool mirrored = settings.pskMode == kPskModeQpsk && settings.lowerSideband;
  const PskPhaseChange change = m_decisions.PhaseChange(mirrored);
  context.signalQuality = m_quality.Measure(change.angle, mirrored);
  // Set before Decide, which reads the flag for a character completed by this very symbol. Quality
  // never exceeds 100, so a threshold of 100 keeps the squelch closed.
  context.squelchOpen = context.signalQuality > settings.squelchThreshold;
  m_decisions.Decide(change, context);
}
