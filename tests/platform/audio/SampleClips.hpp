#pragma once
// Clips for the tests of the audio engine, added to the clip library once:
// effects as recipes of one tone each (lengths in seconds as named below)
// and three short looping tunes ("tune_a", "tune_b", "tune_c": piano,
// 120 beats a minute, two bars, so 4 s a loop, notes from the first beat).
#include <algorithm>
#include <string>
#include <utility>

#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/MidiWriter.hpp"
#include "platform/audio/Synth.hpp"

namespace testing_audio {

inline void AddSampleClips() {
  static bool added = false;
  if (added) return;
  added = true;
  struct Effect {
    const char* name;
    eng::Wave wave;
    float hz, seconds;
  };
  const Effect effects[] = {
      {"thud", eng::Wave::Triangle, 160, 0.32f},   {"groan", eng::Wave::Saw, 120, 0.75f},
      {"ping", eng::Wave::Sine, 1320, 0.35f},      {"whirr", eng::Wave::Square, 190, 0.14f},
      {"click", eng::Wave::Sine, 1300, 0.06f},     {"tick", eng::Wave::Triangle, 1480, 0.03f},
      {"whoosh", eng::Wave::Noise, 1600, 0.6f},    {"rise", eng::Wave::Triangle, 520, 0.8f},
      {"fanfare", eng::Wave::Triangle, 392, 1.4f}, {"arpeggio", eng::Wave::Square, 523, 0.46f},
      {"hum", eng::Wave::Sine, 400, 0.55f},
  };
  for (const Effect& e : effects) {
    eng::Tone t;
    t.wave = e.wave;
    t.freq = e.hz;
    t.length = e.seconds;
    t.env = eng::Envelope{0.004f, 0.02f, 0.8f, std::min(0.05f, e.seconds / 3.f)};
    eng::Audio::AddRecipe(eng::Recipe{e.name, "a test sound", {t}, 0.7f});
  }
  const int keys[3] = {60, 64, 67};
  const char* tunes[3] = {"tune_a", "tune_b", "tune_c"};
  for (int i = 0; i < 3; ++i) {
    eng::MidiWriter midi(480);
    midi.AddTrack(tunes[i]);
    midi.Tempo(0, 0, 120);
    const int track = midi.AddTrack("Piano");
    midi.Program(track, 0, 0, 0);
    for (int beat = 0; beat < 8; ++beat) midi.Note(track, uint32_t(beat * 480), 420, 0, keys[i] + beat % 3 * 4, 100);
    midi.SetEnd(8 * 480);
    eng::AudioClip c;
    c.name = tunes[i];
    c.midi = midi.Bytes();
    c.musicSeconds = 4.0;
    eng::Audio::AddClip(std::move(c));
  }
}

}  // namespace testing_audio
