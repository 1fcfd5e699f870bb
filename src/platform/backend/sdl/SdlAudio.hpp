#pragma once
// The SDL2_mixer back end: effects on mixer channels (one per audio source),
// music as MIDI through FluidSynth and a General MIDI sound font.
#include <string>

namespace eng {
class World;
}

namespace eng::sdl {

// Opens the audio device and makes it the world's audio back end. A device
// that will not open is a warning and the game runs silent (returns false).
bool OpenAudio(eng::World& world);
// Stops every sound and closes the device. Safe to call when not open.
void CloseAudio();

// What the mixer is doing, for diagnostics and tests.
struct AudioStatus {
  bool open = false;
  bool musicReady = false;  // a MIDI decoder and the sound font are there
  std::string driver;       // SDL's audio driver
  std::string soundFont;    // the sound font in use
  int chunksMade = 0;       // effects converted to the device's format
  int musicLoaded = 0;      // music pieces the mixer accepted
  int musicFailed = 0;      // music pieces it refused
  int musicHeld = 0;        // pieces loaded now (each holds a sound font)
  bool musicPlaying = false;
  float outputPeak = 0;     // loudest mixed sample (0..1) since the last reset
};
AudioStatus GetAudioStatus();
void ResetOutputPeak();

}  // namespace eng::sdl
