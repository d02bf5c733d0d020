#pragma once

// Amplitudes of the synthetic demo signal and its noise for a wanted
// signal-to-noise ratio. At 20.9 dB and above the signal keeps full
// amplitude and the noise shrinks; below it the noise keeps full amplitude.
struct DemoAmplitudes {
  double signal = 0.0;
  double noise = 0.0;
  int storedSnrTenths = 0;  // the SNR as the settings keep it, in tenths of a dB
};

DemoAmplitudes ComputeDemoAmplitudes(double snrDb);
