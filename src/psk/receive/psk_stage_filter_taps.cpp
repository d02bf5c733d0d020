#include "psk/receive/psk_rx_filter_taps.h"

// Low-pass for decimating by 3: at 5512.5 samples per second it is 3 dB down
// at about 364 Hz and 40 dB down at about 793 Hz; DC gain 1.00005.
const std::array<double, kStageFilterTapCount> kStageFilterTaps = {
    -0.00028892587, -0.0012431135, -0.0033184787, -0.0065777314, -0.010172455,
    -0.011982908,   -0.0087991708, 0.0027573615,  0.024743232,   0.05640933,
    0.09349033,     0.12882953,    0.15434156,    0.16367159,    0.15434156,
    0.12882953,     0.09349033,    0.05640933,    0.024743232,   0.0027573615,
    -0.0087991708,  -0.011982908,  -0.010172455,  -0.0065777314, -0.0033184787,
    -0.0012431135,  -0.00028892587,
};
