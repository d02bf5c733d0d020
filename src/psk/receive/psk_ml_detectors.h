#pragma once

#include <array>

#include "psk/receive/psk_symbol_history.h"

// Maximum-likelihood detectors that look at four symbol samples at once.

// BPSK: 1 when the likeliest sign pattern has the last two samples alike.
int DetectBpskBit(const PskSymbolHistory& history);

// QPSK: a branch metric per phase-change symbol 0..3 for the newest change;
// the likeliest symbol gets 0, the others -log10 of their relative score.
// Without any energy in the history every symbol gets 0.
std::array<double, 4> QpskBranchMetrics(const PskSymbolHistory& history);
