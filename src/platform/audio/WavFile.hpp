#pragma once
// Writes mono sound as a 16-bit PCM WAV file, and mixes what a silent back end
// heard into one track, so a run without a sound device can still be listened
// to afterwards.
#include <string>
#include <vector>

#include "platform/audio/HeadlessAudio.hpp"

namespace eng {

// Samples in -1..1 (clipped beyond); false with a message naming the file.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate, std::string& error);

// The effects of a headless back end's log, from time `from` to `to` (the
// world's unscaled seconds), as the voices played them: a new sound on a
// voice cuts the one before, a stop cuts it. Music is not rendered (it is
// MIDI). Clips are found in the clip library by name.
std::vector<float> MixHeard(const std::vector<HeadlessAudio::Event>& log, double from, double to,
                            int sampleRate = 44100);

}  // namespace eng
