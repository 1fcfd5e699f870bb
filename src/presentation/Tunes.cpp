#include "presentation/Tunes.hpp"

#include <cctype>
#include <cmath>
#include <sstream>
#include <string>

#include "platform/audio/MidiWriter.hpp"

namespace {

using eng::AudioClip;
using eng::MidiWriter;

constexpr int kDivision = 480;  // ticks per beat
constexpr int kDrums = 9;       // the General MIDI percussion channel

// "C5", "F#4", "Bb3" to a note number (C4 = 60); -1 for anything else.
int Key(const std::string& s) {
  if (s.empty()) return -1;
  static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char l = char(std::toupper(static_cast<unsigned char>(s[0])));
  if (l < 'A' || l > 'G') return -1;
  int k = base[l - 'A'];
  size_t i = 1;
  if (i < s.size() && s[i] == '#') k++, i++;
  else if (i < s.size() && s[i] == 'b') k--, i++;
  if (i >= s.size()) return -1;
  return k + 12 * (std::stoi(s.substr(i)) + 1);
}

uint32_t Ticks(double beats) { return uint32_t(std::lround(beats * kDivision)); }

struct Tune {
  MidiWriter midi{kDivision};
  double bpm;
  int bars;
  explicit Tune(const char* name, double bpm_, int bars_) : bpm(bpm_), bars(bars_) {
    midi.AddTrack(name);
    midi.Tempo(0, 0, bpm);
    midi.SetEnd(Ticks(bars * 4.0));
  }
  int Part(const char* name, int channel, int program, int volume) {
    const int t = midi.AddTrack(name);
    if (channel != kDrums) midi.Program(t, 0, channel, program);
    midi.Control(t, 0, channel, 7, volume);   // channel volume
    midi.Control(t, 0, channel, 91, 40);      // a little reverb
    return t;
  }
  // A line of "note:beats" tokens ("r" rests), played legato-ish.
  void Line(int track, int channel, double startBeat, const std::string& text, int velocity, double gate = 0.9) {
    std::istringstream in(text);
    std::string tok;
    double at = startBeat;
    while (in >> tok) {
      const size_t colon = tok.find(':');
      const std::string n = tok.substr(0, colon);
      const double beats = colon == std::string::npos ? 1.0 : std::stod(tok.substr(colon + 1));
      const int key = Key(n);
      if (key >= 0) midi.Note(track, Ticks(at), Ticks(beats * gate), channel, key, velocity);
      at += beats;
    }
  }
  // Chord names per bar, as note lists: "C4 E4 G4 | A3 C4 E4 | ...".
  void Chords(int track, int channel, const std::string& text, const std::vector<double>& hits, double length,
              int velocity, double barBeats = 4.0) {
    std::istringstream in(text);
    std::string tok;
    std::vector<int> chord;
    int bar = 0;
    auto flush = [&] {
      for (double h : hits)
        for (int k : chord) midi.Note(track, Ticks(bar * barBeats + h), Ticks(length), channel, k, velocity);
      chord.clear();
      bar++;
    };
    while (in >> tok) {
      if (tok == "|")
        flush();
      else
        chord.push_back(Key(tok));
    }
    if (!chord.empty()) flush();
  }
  // A drum pattern per bar: for each instrument, the beats it is struck on.
  void Drums(int track, int key, const std::vector<double>& beats, int velocity, int fromBar = 0) {
    for (int b = fromBar; b < bars; ++b)
      for (double x : beats) midi.Note(track, Ticks(b * 4.0 + x), Ticks(0.1), kDrums, key, velocity);
  }
  AudioClip Clip(const char* name) const {
    AudioClip c;
    c.name = name;
    c.midi = midi.Bytes();
    c.musicSeconds = bars * 4.0 * 60.0 / bpm;
    return c;
  }
};

// General MIDI programs (0-based) and drum keys.
enum Program { kEPiano = 4, kVibes = 11, kMarimba = 12, kNylon = 24, kBass = 32, kFingerBass = 33, kSynthBass = 38,
               kStrings = 48, kFlute = 73, kSquareLead = 80 };
enum DrumKey { kKick = 36, kStick = 37, kSnare = 38, kClosedHat = 42, kCrash = 49, kShaker = 70 };

AudioClip MapTune() {
  // A light walking tune in C major: marimba over plucked chords.
  Tune t("Map", 112, 8);
  const int mel = t.Part("Marimba", 0, kMarimba, 100);
  t.Line(mel, 0, 0,
         "E5:.5 G5:.5 C6:1 B5:.5 G5:.5 E5:1 "
         "A5:1 G5:.5 E5:.5 C5:1 r:1 "
         "F5:.5 A5:.5 C6:1 A5:.5 F5:.5 D5:1 "
         "G5:1.5 F5:.5 E5:.5 D5:.5 B4:1 "
         "E5:.5 G5:.5 C6:1 D6:.5 C6:.5 G5:1 "
         "A5:.5 C6:.5 E6:1 D6:.5 C6:.5 A5:1 "
         "F5:.5 A5:.5 C6:.5 A5:.5 G5:.5 B5:.5 D6:1 "
         "C6:2 r:2",
         96);
  const int flute = t.Part("Flute", 1, kFlute, 60);
  t.Line(flute, 1, 16, "C5:4 E5:4 F5:2 G5:2 E5:4", 60, 0.95);
  const int gtr = t.Part("Guitar", 2, kNylon, 75);
  t.Chords(gtr, 2, "C4 E4 G4 | A3 C4 E4 | F3 A3 C4 | G3 B3 D4 | C4 E4 G4 | A3 C4 E4 | F3 A3 C4 | C4 E4 G4",
           {0.5, 1.5, 2.5, 3.5}, 0.4, 62);
  const int bass = t.Part("Bass", 3, kBass, 95);
  t.Line(bass, 3, 0,
         "C3 G2 C3 G2 A2 E2 A2 E2 F2 C3 F2 C3 G2 D3 G2 D3 "
         "C3 G2 C3 G2 A2 E2 A2 E2 F2 C3 G2 D3 C3 G2 C3 r",
         92);
  const int drums = t.Part("Drums", kDrums, 0, 70);
  t.Drums(drums, kKick, {0, 2}, 80);
  t.Drums(drums, kStick, {1, 3}, 60);
  t.Drums(drums, kClosedHat, {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5}, 40);
  return t.Clip("music_map");
}

AudioClip BattleTune() {
  // A driving fight tune in A minor: square lead, strings, running bass.
  Tune t("Battle", 148, 8);
  const int lead = t.Part("Lead", 0, kSquareLead, 72);
  t.Line(lead, 0, 0,
         "A4:.5 C5:.5 E5:.5 A5:.5 G5:.5 E5:.5 C5:.5 E5:.5 "
         "F5:1 E5:.5 D5:.5 C5:1 A4:1 "
         "B4:.5 D5:.5 G5:.5 B5:.5 A5:.5 G5:.5 D5:.5 B4:.5 "
         "E5:1.5 D5:.5 E5:.5 G5:.5 B5:1 "
         "A5:.5 A5:.5 C6:.5 A5:.5 G5:.5 E5:.5 G5:.5 A5:.5 "
         "F5:.5 A5:.5 C6:1 B5:.5 A5:.5 F5:1 "
         "G5:.5 B5:.5 D6:1 C6:.5 B5:.5 G5:1 "
         "G#5:1 B5:1 E6:1.5 r:.5",
         92, 0.8);
  const int strings = t.Part("Strings", 1, kStrings, 70);
  t.Chords(strings, 1, "A3 C4 E4 | F3 A3 C4 | G3 B3 D4 | E3 G3 B3 | A3 C4 E4 | F3 A3 C4 | G3 B3 D4 | E3 G#3 B3", {0},
           3.9, 55);
  const int bass = t.Part("Bass", 2, kSynthBass, 88);
  std::string line;
  for (const char* root : {"A2", "F2", "G2", "E2", "A2", "F2", "G2", "E2"})
    for (int i = 0; i < 8; ++i) line += std::string(root) + ":.5 ";  // eighths on the chord's root
  t.Line(bass, 2, 0, line, 90, 0.7);
  const int drums = t.Part("Drums", kDrums, 0, 80);
  t.Drums(drums, kKick, {0, 1.5, 2, 3.5}, 90);
  t.Drums(drums, kSnare, {1, 3}, 75);
  t.Drums(drums, kClosedHat, {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5}, 45);
  t.midi.Note(drums, 0, Ticks(0.1), kDrums, kCrash, 70);
  t.midi.Note(drums, Ticks(16), Ticks(0.1), kDrums, kCrash, 70);
  return t.Clip("music_battle");
}

AudioClip ShopTune() {
  // A calm tune in F major: vibraphone over electric piano.
  Tune t("Shop", 90, 8);
  const int mel = t.Part("Vibes", 0, kVibes, 95);
  t.Line(mel, 0, 0,
         "A5:1 C6:1 A5:.5 G5:.5 F5:1 "
         "D5:1 F5:1 A5:1.5 r:.5 "
         "Bb5:1 A5:.5 G5:.5 F5:1 D5:1 "
         "E5:1 G5:1 C6:2 "
         "A5:.5 Bb5:.5 C6:1 F6:1 C6:1 "
         "D6:1 C6:.5 A5:.5 F5:1 A5:1 "
         "Bb5:1 D6:1 C6:1 E5:1 "
         "F5:3 r:1",
         85);
  const int keys = t.Part("Keys", 1, kEPiano, 70);
  t.Chords(keys, 1, "F3 A3 C4 | D3 F3 A3 | Bb2 D3 F3 | C3 E3 G3 | F3 A3 C4 | D3 F3 A3 | Bb2 D3 F3 | F3 A3 C4",
           {0, 2}, 1.8, 55);
  const int bass = t.Part("Bass", 2, kFingerBass, 85);
  t.Line(bass, 2, 0, "F2:2 C3:2 D2:2 A2:2 Bb1:2 F2:2 C2:2 G2:2 F2:2 C3:2 D2:2 A2:2 Bb1:2 C2:2 F2:2 r:2", 80);
  const int drums = t.Part("Drums", kDrums, 0, 55);
  t.Drums(drums, kKick, {0}, 60);
  t.Drums(drums, kShaker, {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5}, 35);
  return t.Clip("music_shop");
}

}  // namespace

std::vector<eng::AudioClip> MakeTunes() { return {MapTune(), BattleTune(), ShopTune()}; }
