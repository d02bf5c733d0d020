/*
 * Corrects a nominal sample rate for clock error in integer arithmetic.
 */
#include "psk/runtime/working_sample_rate.h"

namespace {
constexpr int32_t kPartsPerMillion = 1000000;
}  // namespace

int32_t WorkingSampleRate(int32_t nominalRate, int32_t clockAdjustPpm) {
  // The correction is based on 11025 whatever nominalRate is; 5000 ppm gives 55125000, within
  // int32_t.
  return nominalRate - (clockAdjustPpm * kNominalSampleRate) / kPartsPerMillion;
}
