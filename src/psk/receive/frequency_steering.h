#pragma once

// Moves the receive frequency towards the carrier the demodulator has
// locked to, once per block: a third of the way when more than 3 Hz away,
// 1 Hz when between 1.1 and 3 Hz away, not at all inside 1.1 Hz.

// The new receive frequency (Hz) for the present one and the locked carrier
// frequency (Hz). It never goes below 0.
unsigned SteerReceiveFrequency(unsigned receiveFrequency, double lockedFrequency);
