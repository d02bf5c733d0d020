/*
 * Both detectors try to undo the modulation on four successive symbol samples and score each
 * attempt by the squared magnitude of the sum. The right guess lines the samples up, so they add
 * to the largest total. A rotation common to all four does not alter the score, which is why the
 * oldest sample is left as it is. BPSK returns only the winning bit, QPSK a relative cost for each
 * symbol.
 */
#include "psk/receive/psk_ml_detectors.h"

#include <cmath>

namespace {

struct BpskHypothesis {
  std::array<double, 4> iSigns;  // for x3, x2, x1, x0
  std::array<double, 4> qSigns;
  bool noChange;
};

// The oldest sample's sign is fixed; the sample two back may flip on its own
// in I and in Q. Evaluated in this order; the first best score wins.
constexpr std::array<BpskHypothesis, 16> kBpskHypotheses = {{
    {{+1, +1, +1, +1}, {+1, +1, +1, +1}, true},
    {{+1, -1, +1, +1}, {+1, +1, +1, +1}, true},
    {{+1, +1, +1, +1}, {+1, -1, +1, +1}, true},
    {{+1, -1, +1, +1}, {+1, -1, +1, +1}, true},
    {{+1, +1, -1, -1}, {+1, +1, -1, -1}, true},
    {{+1, -1, -1, -1}, {+1, +1, -1, -1}, true},
    {{+1, +1, -1, -1}, {+1, -1, -1, -1}, true},
    {{+1, -1, -1, -1}, {+1, -1, -1, -1}, true},
    {{+1, +1, +1, -1}, {+1, +1, +1, -1}, false},
    {{+1, -1, +1, -1}, {+1, +1, +1, -1}, false},
    {{+1, +1, +1, -1}, {+1, -1, +1, -1}, false},
    {{+1, -1, +1, -1}, {+1, -1, +1, -1}, false},
    {{+1, +1, -1, +1}, {+1, +1, -1, +1}, false},
    {{+1, -1, -1, +1}, {+1, +1, -1, +1}, false},
    {{+1, +1, -1, +1}, {+1, -1, -1, +1}, false},
    {{+1, -1, -1, +1}, {+1, -1, -1, +1}, false},
}};

constexpr int kQuarterTurns = 4;
constexpr double kNoScore = -1e10;
// Keeps the logarithm finite: a score of 0 gives a metric of 100.
constexpr double kLogFloor = 1e-100;

double SignedSum(const std::array<double, 4>& signs, double v3, double v2, double v1, double v0) {
  return signs[0] * v3 + signs[1] * v2 + signs[2] * v1 + signs[3] * v0;
}

// The sample turned by 0..3 quarter turns, a quarter turn taking (I, Q) to (-Q, I).
std::array<IqSample, kQuarterTurns> Rotations(IqSample x) {
  return {x, IqSample(-x.imag(), x.real()), -x, IqSample(x.imag(), -x.real())};
}

}  // namespace

int DetectBpskBit(const PskSymbolHistory& h) {
  double best = 0.0;
  bool bestNoChange = false;
  bool first = true;
  for (const BpskHypothesis& hypothesis : kBpskHypotheses) {
    const double i = SignedSum(hypothesis.iSigns, h.x3.real(), h.x2.real(), h.x1.real(), h.x0.real());
    const double q = SignedSum(hypothesis.qSigns, h.x3.imag(), h.x2.imag(), h.x1.imag(), h.x0.imag());
    const double score = i * i + q * q;
    // Ties keep the earlier entry, and the noChange patterns come first, so an all-zero history
    // yields 1.
    if (first || score > best) {
      best = score;
      bestNoChange = hypothesis.noChange;
      first = false;
    }
  }
  return bestNoChange ? 1 : 0;
}

std::array<double, 4> QpskBranchMetrics(const PskSymbolHistory& h) {
  const auto r2 = Rotations(h.x2);
  const auto r1 = Rotations(h.x1);
  const auto r0 = Rotations(h.x0);
  std::array<double, 4> best{};
  double largest = kNoScore;
  for (int symbol = 0; symbol < kQuarterTurns; ++symbol) {
    double symbolBest = kNoScore;
    for (int k2 = 0; k2 < kQuarterTurns; ++k2) {
      const IqSample head = h.x3 + r2[k2];
      for (int k1 = 0; k1 < kQuarterTurns; ++k1) {
        // The symbol is the extra turn that brings x0 into line with x1, so it counts against the
        // signal's own turn: if x0 is x1 turned from (1, 0) to (0, 1), symbol 3 fits.
        const IqSample sum = head + r1[k1] + r0[(k1 + symbol) % kQuarterTurns];
        const double score = sum.real() * sum.real() + sum.imag() * sum.imag();
        if (score > symbolBest) {
          symbolBest = score;
        }
      }
    }
    best[symbol] = symbolBest;
    if (symbolBest > largest) {
      largest = symbolBest;
    }
  }
  std::array<double, 4> metrics{};
  // Without this test an all-zero history would divide 0 by 0.
  if (largest > 0.0) {
    for (int symbol = 0; symbol < kQuarterTurns; ++symbol) {
      // For samples 1, 1, 1 and then (0, 1), the best scores are 10, 4, 10 and 16, which give
      // metrics of about 0.20, 0.60, 0.20 and 0.
      metrics[symbol] = -std::log10(best[symbol] / largest + kLogFloor);
    }
  }
  return metrics;
}
