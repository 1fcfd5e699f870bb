#pragma once
// The SDL2_mixer back end: effects on mixer channels (one per audio source),
// music as MIDI through FluidSynth and a General MIDI sound font.
namespace eng {
class World;
}

namespace eng::sdl {

// Opens the audio device and makes it the world's audio back end. A device
// that will not open is a warning and the game runs silent (returns false).
bool OpenAudio(eng::World& world);
// Stops every sound and closes the device. Safe to call when not open.
void CloseAudio();

}  // namespace eng::sdl
