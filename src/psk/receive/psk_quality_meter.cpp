/*
 * Rates each symbol by its distance from the nearer of two clean phase changes and smooths that
 * into a quality figure. The signed distance, scaled, is also kept as the phase term for the
 * frequency loop. Long runs of one kind of change override the average with a fixed value.
 */
#include "psk/receive/psk_quality_meter.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kHalfTurn = kPi / 2;      // angle of a half-turn change
constexpr double kNoChange = 3 * kPi / 2;  // angle of no change
constexpr double kWindow = kPi / 4;        // accepted distance from either
constexpr double kInitialAverage = 0.4;
constexpr double kPhaseTermScale = 0.08;
constexpr double kFallKeep = 0.98;  // the average falls faster than it rises
constexpr double kFallTake = 0.02;
constexpr double kRiseKeep = 0.99;
constexpr double kRiseTake = 0.01;
constexpr int kLongRun = 20;
constexpr double kIdleAverage = 0.1;     // quality 75 on a run of half turns
constexpr double kCarrierAverage = 0.4;  // quality 0 on a plain carrier
constexpr int kFullQuality = 100;
constexpr double kQualityScale = 250.0;

}  // namespace

void PskQualityMeter::SetUp() {
  m_average = kInitialAverage;
  m_reversalRun = 0;
  m_steadyRun = 0;
  m_phaseTerm = 0.0;
}

void PskQualityMeter::Average(double deviation) {
  // The sign is kept here, while the average uses only the size. The window limits the term to
  // about 0.063 either way.
  m_phaseTerm = kPhaseTermScale * deviation;
  const double size = std::fabs(deviation);
  // From 0.4, a deviation of 0.1 gives 0.98 * 0.4 + 0.02 * 0.1 = 0.394, which is quality 2.
  if (size < m_average) {
    m_average = kFallKeep * m_average + kFallTake * size;
  } else {
    m_average = kRiseKeep * m_average + kRiseTake * size;
  }
}

int PskQualityMeter::Measure(double angle, bool mirrored) {
  if (angle >= kHalfTurn - kWindow && angle <= kHalfTurn + kWindow) {
    // Mirroring reversed the angle, so the difference is reversed back and the frequency loop sees
    // the same sign in both sidebands.
    Average(mirrored ? kHalfTurn - angle : angle - kHalfTurn);
    m_steadyRun = 0;
    // The counter stops at 21, so the override starts with the 22nd half turn. Changes outside
    // both windows leave the counters, the average and the phase term alone, so they do not break
    // a run.
    if (m_reversalRun > kLongRun) {
      m_average = kIdleAverage;
    } else {
      ++m_reversalRun;
    }
  } else if (angle >= kNoChange - kWindow && angle <= kNoChange + kWindow) {
    Average(mirrored ? kNoChange - angle : angle - kNoChange);
    m_reversalRun = 0;
    if (m_steadyRun > kLongRun) {
      m_average = kCarrierAverage;
    } else {
      ++m_steadyRun;
    }
  }
  return Quality();
}

// The result can be negative: deviations near pi/4 drive it towards -96.
int PskQualityMeter::Quality() const { return kFullQuality - static_cast<int>(kQualityScale * m_average); }
