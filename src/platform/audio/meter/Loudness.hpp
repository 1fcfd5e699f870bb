#pragma once
// How loud a sound is and where its energy lies, for balancing the mix.
// Loudness is measured as broadcast meters do (K-weighted, in LUFS); this
// part links the loudness library and is kept out of the game itself.
#include <vector>

namespace eng {

struct SoundMeasure {
  double momentaryMax = -1e9;  // LUFS: the loudest 400 ms of the sound
  double integrated = -1e9;    // LUFS: over the whole sound, gated
  double peakDb = -1e9;        // dBFS: the loudest sample
  double centroidHz = 0;       // where the spectrum's energy balances
  double lowShare = 0;         // share of the energy below 200 Hz
  double midShare = 0;         // share between 500 Hz and 4 kHz
  double highShare = 0;        // share above 4 kHz
};

// Measures mono samples at sampleRate; silence gives the -1e9 floors.
SoundMeasure MeasureSound(const std::vector<float>& samples, int sampleRate);

}  // namespace eng
