#include "presentation/Tunes.hpp"

#include <cctype>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/MidiWriter.hpp"
#include "presentation/SoundNames.hpp"

namespace {

using eng::AudioClip;
using eng::MidiWriter;

constexpr int kDivision = 480;  // ticks per beat
constexpr int kDrums = 9;       // the General MIDI percussion channel
constexpr double kBar = 4.0;    // beats a bar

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

// A chord by name: a root ("C", "F#", "Bb") and a kind ("" major, "m", "7",
// "m7", "maj7", "sus4", "dim", "5" a power chord). Intervals above the root.
struct Chord {
  int root = 0;  // pitch class, C = 0
  std::vector<int> intervals;
  // The chord's notes from the octave of note number `base`, root first.
  std::vector<int> Voiced(int base) const {
    const int r = base - base % 12 + root;
    std::vector<int> out;
    for (int i : intervals) out.push_back(r + i);
    return out;
  }
  int Degree(int base, int interval) const { return base - base % 12 + root + interval; }
  // The chord's tone number i counting up through the octaves: 0 the root,
  // 1 the next tone, ..., then the root an octave higher.
  int Tone(int base, int i) const {
    const int n = int(intervals.size());
    return Degree(base, intervals[size_t(i % n)] + 12 * (i / n));
  }
};

Chord ChordNamed(const std::string& n) {
  static const int base[] = {9, 11, 0, 2, 4, 5, 7};
  Chord c;
  c.root = base[std::toupper(static_cast<unsigned char>(n[0])) - 'A'];
  size_t i = 1;
  if (i < n.size() && n[i] == '#') c.root++, i++;
  else if (i < n.size() && n[i] == 'b') c.root--, i++;
  c.root = (c.root + 12) % 12;
  const std::string kind = n.substr(i);
  if (kind == "m") c.intervals = {0, 3, 7};
  else if (kind == "7") c.intervals = {0, 4, 7, 10};
  else if (kind == "m7") c.intervals = {0, 3, 7, 10};
  else if (kind == "maj7") c.intervals = {0, 4, 7, 11};
  else if (kind == "sus4") c.intervals = {0, 5, 7};
  else if (kind == "dim") c.intervals = {0, 3, 6};
  else if (kind == "5") c.intervals = {0, 7, 12};
  else c.intervals = {0, 4, 7};
  return c;
}

// Chord names by bar: "C | Am | Dm G | C" (two chords in a bar share it).
struct Progression {
  struct Span {
    double from, to;  // beats from the start of the tune
    Chord chord;
  };
  std::vector<Span> spans;
  explicit Progression(const std::string& text) {
    std::istringstream bars(text);
    std::string bar;
    int b = 0;
    while (std::getline(bars, bar, '|')) {
      std::istringstream names(bar);
      std::vector<std::string> in;
      for (std::string n; names >> n;) in.push_back(n);
      for (size_t i = 0; i < in.size(); ++i) {
        const double w = kBar / double(in.size());
        spans.push_back({b * kBar + w * double(i), b * kBar + w * double(i + 1), ChordNamed(in[i])});
      }
      ++b;
    }
  }
  int bars() const { return spans.empty() ? 0 : int(std::lround(spans.back().to / kBar)); }
  const Chord& At(double beat) const {
    for (const Span& s : spans)
      if (beat >= s.from - 1e-9 && beat < s.to - 1e-9) return s.chord;
    return spans.back().chord;
  }
};

struct Hit {
  double beat;    // within the bar
  double length;  // beats
  int interval = 0;  // bass lines: semitones above the chord's root (12 an octave)
  int tone = -1;     // or, when 0 or more, the chord's tone of that number (Chord::Tone)
};

struct Tune {
  MidiWriter midi{kDivision};
  double bpm;
  int bars;
  Tune(const char* name, double bpm_, int bars_) : bpm(bpm_), bars(bars_) {
    midi.AddTrack(name);
    midi.Tempo(0, 0, bpm);
    midi.SetEnd(Ticks(bars * kBar));
  }
  int Part(const char* name, int channel, int program, int volume, int reverb = 40) {
    const int t = midi.AddTrack(name);
    if (channel != kDrums) midi.Program(t, 0, channel, program);
    midi.Control(t, 0, channel, 7, volume);    // channel volume
    midi.Control(t, 0, channel, 91, reverb);   // reverb send
    return t;
  }
  // A line of "note:beats" tokens from a bar: "r" rests, "C5+E5" a chord,
  // "|" marks a bar line (ignored). gate is the share of each note held.
  void Line(int track, int channel, int fromBar, const std::string& text, int velocity, double gate = 0.9) {
    std::istringstream in(text);
    std::string tok;
    double at = fromBar * kBar;
    while (in >> tok) {
      if (tok == "|") continue;
      const size_t colon = tok.find(':');
      const std::string notes = tok.substr(0, colon);
      const double beats = colon == std::string::npos ? 1.0 : std::stod(tok.substr(colon + 1));
      std::istringstream each(notes);
      for (std::string n; std::getline(each, n, '+');)
        if (const int key = Key(n); key >= 0) midi.Note(track, Ticks(at), Ticks(beats * gate), channel, key, velocity);
      at += beats;
    }
  }
  // The chords struck on the pattern's beats of every bar in [fromBar, toBar),
  // voiced from note `base`.
  void Comp(int track, int channel, const Progression& p, const std::vector<Hit>& pattern, int base, int velocity,
            int fromBar = 0, int toBar = -1) {
    if (toBar < 0) toBar = bars;
    for (int b = fromBar; b < toBar; ++b)
      for (const Hit& h : pattern) {
        const double at = b * kBar + h.beat;
        for (int k : p.At(at).Voiced(base)) midi.Note(track, Ticks(at), Ticks(h.length), channel, k, velocity);
      }
  }
  // A bass line (or an ostinato): one note per hit, its interval above the
  // chord's root in the octave of `base`.
  void Bass(int track, int channel, const Progression& p, const std::vector<Hit>& pattern, int base, int velocity,
            int fromBar = 0, int toBar = -1) {
    if (toBar < 0) toBar = bars;
    for (int b = fromBar; b < toBar; ++b)
      for (const Hit& h : pattern) {
        const double at = b * kBar + h.beat;
        const Chord& c = p.At(at);
        const int key = h.tone >= 0 ? c.Tone(base, h.tone) : c.Degree(base, h.interval);
        midi.Note(track, Ticks(at), Ticks(h.length), channel, key, velocity);
      }
  }
  // A drum struck on the given beats of every bar in [fromBar, toBar).
  void Drums(int track, int key, const std::vector<double>& beats, int velocity, int fromBar = 0, int toBar = -1) {
    if (toBar < 0) toBar = bars;
    for (int b = fromBar; b < toBar; ++b)
      for (double x : beats) midi.Note(track, Ticks(b * kBar + x), Ticks(0.1), kDrums, key, velocity);
  }
  void Strike(int track, int key, double beat, int velocity) {
    midi.Note(track, Ticks(beat), Ticks(0.1), kDrums, key, velocity);
  }
  AudioClip Clip(const char* name) const {
    AudioClip c;
    c.name = name;
    c.midi = midi.Bytes();
    c.musicSeconds = bars * kBar * 60.0 / bpm;
    return c;
  }
};

// General MIDI programs (0-based) and drum keys.
enum Program {
  kEPiano = 4, kGlockenspiel = 9, kVibes = 11, kMarimba = 12, kNylon = 24, kMutedGuitar = 28, kDistGuitar = 30,
  kBass = 32, kFingerBass = 33, kSynthBass = 38, kPizzicato = 45, kTimpani = 47, kStrings = 48, kChoir = 52,
  kCello = 42, kTrumpet = 56, kTrombone = 57, kTuba = 58, kBrass = 61, kOboe = 68, kFlute = 73, kSquareLead = 80, kSawLead = 81
};
enum DrumKey {
  kKick = 36, kStick = 37, kSnare = 38, kLowTom = 45, kClosedHat = 42, kMidTom = 47, kOpenHat = 46, kHighTom = 50,
  kCrash = 49, kRide = 51, kTambourine = 54, kShaker = 70, kClave = 75
};

// A snare-and-toms fill over the last two beats of a bar.
void Fill(Tune& t, int track, int bar, int velocity) {
  const double at = bar * kBar + 2.0;
  const int keys[] = {kSnare, kSnare, kHighTom, kHighTom, kMidTom, kMidTom, kLowTom, kLowTom};
  for (int i = 0; i < 8; ++i) t.Strike(track, keys[i], at + 0.25 * i, velocity - 20 + 3 * i);
}

AudioClip MapTune() {
  // A light walking tune: marimba and flute over plucked chords, 16 bars.
  Tune t("Map", 112, 16);
  const Progression p("C | Am | F | G | C | Am | Dm G | C | F | G | Em | Am | F | G | Dm | G7");
  const int mel = t.Part("Marimba", 0, kMarimba, 100);
  t.Line(mel, 0, 0,
         "E5:.5 G5:.5 C6:1 B5:.5 G5:.5 E5:1 | A5:1 G5:.5 E5:.5 C5:1 r:1 | F5:.5 A5:.5 C6:1 A5:.5 F5:.5 D5:1 | "
         "G5:1.5 F5:.5 E5:.5 D5:.5 B4:1 | E5:.5 G5:.5 C6:1 D6:.5 C6:.5 G5:1 | A5:.5 C6:.5 E6:1 D6:.5 C6:.5 A5:1 | "
         "F5:.5 A5:.5 D6:1 B5:.5 G5:.5 D5:1 | C6:1.5 G5:.5 E5:.5 G5:.5 r:1",
         96);
  // In the second half the marimba answers the flute with broken chords.
  t.Bass(mel, 0, p, {{0.5, 0.4, 0, 3}, {1.0, 0.4, 0, 5}, {2.5, 0.4, 0, 3}, {3.0, 0.4, 0, 4}}, 60, 70, 8, 16);
  const int flute = t.Part("Flute", 1, kFlute, 82);
  t.Line(flute, 1, 4, "C5:4 | E5:4 | F5:2 G5:2 | E5:4", 58, 0.95);
  t.Line(flute, 1, 8,
         "A5:1.5 G5:.5 F5:1 A5:1 | G5:1.5 F5:.5 E5:1 D5:1 | E5:1 G5:1 B5:1.5 A5:.5 | A5:3 r:1 | "
         "C6:1.5 A5:.5 F5:1 A5:1 | B5:1.5 A5:.5 G5:1 D6:1 | F5:.5 E5:.5 D5:.5 E5:.5 F5:1 A5:1 | G5:1 B5:1 D6:1.5 r:.5",
         88, 0.92);
  const int gtr = t.Part("Guitar", 2, kNylon, 72);
  t.Comp(gtr, 2, p, {{0.5, 0.4}, {1.5, 0.4}, {2.5, 0.4}, {3.5, 0.4}}, 55, 60);
  const int bass = t.Part("Bass", 3, kBass, 95);
  t.Bass(bass, 3, p, {{0, 0.9, 0}, {1, 0.9, 7}, {2, 0.9, 0}, {3, 0.9, 7}}, 36, 90);
  const int drums = t.Part("Drums", kDrums, 0, 70);
  t.Drums(drums, kKick, {0, 2}, 80);
  t.Drums(drums, kStick, {1, 3}, 58);
  t.Drums(drums, kClosedHat, {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5}, 38);
  t.Drums(drums, kTambourine, {1, 3}, 45, 8, 16);
  t.Strike(drums, kCrash, 8 * kBar, 60);
  return t.Clip(ClipName(Bgm::map));
}

AudioClip FightTune() {
  // A driving fight tune: square lead, strings, running synth bass, 16 bars.
  Tune t("Fight", 150, 16);
  const Progression p("Am | F | G | Em | Am | F | G | E | F | G | Am | Am | F | G | E | E");
  const int lead = t.Part("Lead", 0, kSquareLead, 74);
  t.Line(lead, 0, 0,
         "A4:.5 C5:.5 E5:.5 A5:.5 G5:.5 E5:.5 C5:.5 E5:.5 | F5:1 E5:.5 D5:.5 C5:1 A4:1 | "
         "B4:.5 D5:.5 G5:.5 B5:.5 A5:.5 G5:.5 D5:.5 B4:.5 | E5:1.5 D5:.5 E5:.5 G5:.5 B5:1 | "
         "A5:.5 A5:.5 C6:.5 A5:.5 G5:.5 E5:.5 G5:.5 A5:.5 | F5:.5 A5:.5 C6:1 B5:.5 A5:.5 F5:1 | "
         "G5:.5 B5:.5 D6:1 C6:.5 B5:.5 G5:1 | G#5:1 B5:1 E6:1.5 r:.5",
         92, 0.8);
  const int high = t.Part("Saw", 1, kSawLead, 64);
  t.Line(high, 1, 8,
         "A5:1.5 C6:.5 A5:1 F5:1 | G5:1.5 B5:.5 D6:1 B5:1 | C6:1 B5:.5 A5:.5 E5:1 A5:1 | C6:1 D6:.5 E6:.5 A5:2 | "
         "F5:.5 A5:.5 C6:.5 F6:.5 E6:1 C6:1 | D6:.5 B5:.5 G5:.5 B5:.5 D6:1 G6:1 | G#5:1 B5:1 E6:1 D6:1 | "
         "B5:1 G#5:1 E5:1 r:1",
         90, 0.85);
  const int strings = t.Part("Strings", 2, kStrings, 72);
  t.Comp(strings, 2, p, {{0, 3.9}}, 57, 52);
  const int stabs = t.Part("Stabs", 3, kMutedGuitar, 70);
  t.Comp(stabs, 3, p, {{0, 0.25}, {0.75, 0.25}, {1.5, 0.25}, {2.5, 0.25}, {3.25, 0.25}}, 52, 70, 0, 8);
  const int bass = t.Part("Bass", 4, kSynthBass, 90);
  t.Bass(bass, 4, p,
         {{0, .4, 0}, {.5, .4, 0}, {1, .4, 0}, {1.5, .4, 12}, {2, .4, 0}, {2.5, .4, 0}, {3, .4, 7}, {3.5, .4, 12}}, 33,
         92);
  const int drums = t.Part("Drums", kDrums, 0, 82);
  t.Drums(drums, kKick, {0, 1.5, 2, 3.5}, 92);
  t.Drums(drums, kSnare, {1, 3}, 78);
  t.Drums(drums, kClosedHat, {0, 0.5, 1, 1.5, 2, 2.5, 3}, 46);
  t.Drums(drums, kOpenHat, {3.5}, 52, 8, 16);
  t.Strike(drums, kCrash, 0, 72);
  t.Strike(drums, kCrash, 8 * kBar, 72);
  Fill(t, drums, 7, 80);
  Fill(t, drums, 15, 84);
  return t.Clip(ClipName(Bgm::fight));
}

AudioClip BossTune() {
  // A boss fight: chugging guitar, string ostinato, brass and timpani; the
  // second half carries the brass theme over a choir, 16 bars.
  Tune t("Boss", 164, 16);
  const Progression p("Dm | Dm | Bb | C | Dm | Dm | Gm | A | Bb | C | Dm | Dm | Bb | Gm | A | A");
  const int lowBrass = t.Part("Trombones", 0, kTrombone, 90);
  t.Line(lowBrass, 0, 0,
         "D4:1.5 F4:.5 A4:1 G4:.5 F4:.5 | E4:1.5 D4:.5 C#4:1 A3:1 | D4:1.5 F4:.5 Bb4:1 A4:.5 G4:.5 | "
         "G4:1.5 F4:.5 E4:1 C4:1 | D4:1.5 F4:.5 A4:1 D5:1 | C5:.5 A4:.5 F4:.5 A4:.5 D5:2 | "
         "Bb4:1 A4:.5 G4:.5 D5:1 Bb4:1 | A4:1 C#5:1 E5:1 A4:1",
         96, 0.85);
  const int brass = t.Part("Brass", 1, kBrass, 92);
  t.Line(brass, 1, 8,
         "D5:1 F5:1 Bb5:1.5 A5:.5 | G5:1 E5:1 C5:1.5 E5:.5 | F5:1.5 E5:.5 D5:1 A5:1 | D6:2 C6:1 A5:1 | "
         "Bb5:1.5 A5:.5 G5:1 F5:1 | G5:1 Bb5:1 D6:1.5 C6:.5 | C#6:1 E6:1 A5:1 G5:1 | E5:1 C#5:1 A4:2",
         100, 0.88);
  t.Comp(brass, 1, p, {{0, 0.3}, {2.5, 0.3}}, 62, 88, 0, 8);
  const int strings = t.Part("Strings", 2, kStrings, 80);
  t.Bass(strings, 2, p,
         {{0, .22, 0, 0}, {.5, .22, 0, 0}, {1, .22, 0, 1}, {1.5, .22, 0, 0}, {2, .22, 0, 2}, {2.5, .22, 0, 0},
          {3, .22, 0, 1}, {3.5, .22, 0, 0}},
         62, 72);
  const int gtr = t.Part("Guitar", 3, kDistGuitar, 66);
  // Power chords: the chord's root and fifth, palm-muted eighths.
  for (int b = 0; b < t.bars; ++b)
    for (int e = 0; e < 8; ++e) {
      const double at = b * kBar + 0.5 * e;
      const Chord& c = p.At(at);
      for (int k : {c.Degree(40, 0), c.Degree(40, 7)}) t.midi.Note(gtr, Ticks(at), Ticks(0.3), 3, k, e % 2 ? 70 : 88);
    }
  const int choir = t.Part("Choir", 4, kChoir, 70, 70);
  t.Comp(choir, 4, p, {{0, 3.9}}, 57, 60, 8, 16);
  const int timp = t.Part("Timpani", 5, kTimpani, 100);
  t.Bass(timp, 5, p, {{0, 0.5, 0}, {2, 0.5, 0}}, 38, 100);
  for (int bar : {3, 7, 11, 15})
    for (int i = 0; i < 4; ++i) t.midi.Note(timp, Ticks(bar * kBar + 3 + 0.25 * i), Ticks(0.2), 5, 45, 70 + 8 * i);
  const int bass = t.Part("Bass", 6, kFingerBass, 92);
  t.Bass(bass, 6, p, {{0, .45, 0}, {.5, .45, 0}, {1, .45, 12}, {1.5, .45, 0}, {2, .45, 0}, {2.5, .45, 0}, {3, .45, 12},
                      {3.5, .45, 7}},
         36, 96);
  const int drums = t.Part("Drums", kDrums, 0, 86);
  t.Drums(drums, kKick, {0, 0.75, 1.5, 2, 2.75, 3.5}, 96);
  t.Drums(drums, kSnare, {1, 3}, 86);
  t.Drums(drums, kRide, {0, 1, 2, 3}, 50);
  for (int bar : {0, 4, 8, 12}) t.Strike(drums, kCrash, bar * kBar, 84);
  Fill(t, drums, 7, 90);
  Fill(t, drums, 15, 94);
  return t.Clip(ClipName(Bgm::boss));
}

AudioClip WinTune() {
  // A victory fanfare: trumpet over brass chords, marching snare, 8 bars.
  Tune t("Win", 126, 8);
  const Progression p("C | F | G | C | Am | F | G | G7");
  const int trumpet = t.Part("Trumpet", 0, kTrumpet, 96);
  t.Line(trumpet, 0, 0,
         "G4:.5 C5:.5 E5:.5 G5:.5 C6:1.5 G5:.5 | A5:1 F5:.5 A5:.5 C6:2 | B5:.5 A5:.5 G5:.5 F5:.5 D5:1 G5:1 | "
         "E5:.5 G5:.5 C6:2 r:1 | C6:1 B5:.5 A5:.5 E5:1 A5:1 | C6:1 A5:.5 F5:.5 C6:1 F6:1 | "
         "D6:1.5 C6:.5 B5:1 G5:1 | F5:.5 G5:.5 A5:.5 B5:.5 D6:1 r:1",
         100, 0.9);
  const int glock = t.Part("Glockenspiel", 1, kGlockenspiel, 60);
  t.Line(glock, 1, 4, "C7:1 B6:.5 A6:.5 E6:1 A6:1 | C7:1 A6:.5 F6:.5 C7:1 F7:1 | D7:1.5 C7:.5 B6:1 G6:1 | "
                      "F6:.5 G6:.5 A6:.5 B6:.5 D7:1 r:1", 70, 0.6);
  const int horns = t.Part("Brass", 2, kBrass, 80);
  t.Comp(horns, 2, p, {{0, 1.8}, {2, 1.8}}, 55, 70);
  const int strings = t.Part("Strings", 3, kStrings, 70);
  t.Bass(strings, 3, p, {{0, .45, 0, 0}, {.5, .45, 0, 2}, {1, .45, 0, 3}, {1.5, .45, 0, 4}, {2, .45, 0, 5},
                         {2.5, .45, 0, 4}, {3, .45, 0, 3}, {3.5, .45, 0, 2}},
         60, 60);
  const int tuba = t.Part("Tuba", 4, kTuba, 90);
  t.Bass(tuba, 4, p, {{0, 1.8, 0}, {2, 1.8, 7}}, 36, 88);
  const int timp = t.Part("Timpani", 5, kTimpani, 96);
  t.Bass(timp, 5, p, {{0, 0.5, 0}}, 36, 96);
  const int drums = t.Part("Drums", kDrums, 0, 78);
  t.Drums(drums, kSnare, {0, 1, 1.5, 2, 3, 3.25, 3.5}, 60);
  t.Drums(drums, kKick, {0, 2}, 78);
  for (int bar : {0, 4}) t.Strike(drums, kCrash, bar * kBar, 80);
  return t.Clip(ClipName(Bgm::win));
}

AudioClip ShopTune() {
  // A calm bossa: vibraphone over electric piano, finger bass and a clave, 16 bars.
  Tune t("Shop", 96, 16);
  const Progression p(
      "Fmaj7 | Dm7 | Gm7 | C7 | Fmaj7 | Dm7 | Gm7 C7 | F | Bbmaj7 | Am7 | Gm7 | C7 | Bbmaj7 | Am7 | Gm7 C7 | Fmaj7");
  const int mel = t.Part("Vibes", 0, kVibes, 96);
  t.Line(mel, 0, 0,
         "A5:1 C6:1 A5:.5 G5:.5 F5:1 | D5:1 F5:1 A5:1.5 r:.5 | Bb5:1 A5:.5 G5:.5 F5:1 D5:1 | E5:1 G5:1 Bb5:1 C6:1 | "
         "A5:.5 Bb5:.5 C6:1 F6:1 C6:1 | D6:1 C6:.5 A5:.5 F5:1 A5:1 | Bb5:1 D6:1 C6:1 E5:1 | F5:3 r:1 | "
         "D6:1.5 C6:.5 A5:1 F5:1 | E5:1 G5:1 C6:1.5 r:.5 | Bb5:1.5 A5:.5 G5:1 D5:1 | "
         "E5:.5 F5:.5 G5:.5 A5:.5 Bb5:1 G5:1 | F5:1 A5:1 D6:1 C6:1 | C6:1.5 A5:.5 G5:1 E5:1 | "
         "D5:1 F5:1 E5:1 G5:1 | F5:2 r:2",
         84);
  const int keys = t.Part("Keys", 1, kEPiano, 72);
  t.Comp(keys, 1, p, {{0, 0.9}, {1.5, 0.4}, {2.5, 0.9}, {3.5, 0.4}}, 53, 54);
  const int gtr = t.Part("Guitar", 2, kNylon, 60);
  t.Bass(gtr, 2, p, {{0.5, .4, 0, 2}, {1, .4, 0, 4}, {2.5, .4, 0, 5}, {3, .4, 0, 4}}, 48, 50, 8, 16);
  const int bass = t.Part("Bass", 3, kFingerBass, 88);
  t.Bass(bass, 3, p, {{0, 1.4, 0}, {1.5, 0.45, 7}, {2, 1.4, 0}, {3.5, 0.45, 7}}, 29, 82);
  const int drums = t.Part("Drums", kDrums, 0, 60);
  t.Drums(drums, kKick, {0, 2}, 58);
  t.Drums(drums, kClave, {0, 1.5, 3}, 48);
  t.Drums(drums, kStick, {2.5}, 44, 8, 16);
  t.Drums(drums, kShaker, {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5}, 32);
  return t.Clip(ClipName(Bgm::shop));
}

AudioClip LoseTune() {
  // After a lost fight: a slow, warm tune in A minor, oboe over a plucked
  // guitar and held strings, that turns to C major in its second half, as if
  // to say the next try will go better. Soft brushes, no drive; 16 bars.
  Tune t("Lose", 84, 16);
  const Progression p("Am | Fmaj7 | C | G | Am | Dm7 | F | E | F | G | C | Am | Dm7 | G | C | E");
  const int oboe = t.Part("Oboe", 0, kOboe, 84, 60);
  t.Line(oboe, 0, 0,
         "E5:1.5 D5:.5 C5:1 A4:1 | C5:1 A4:.5 G4:.5 F4:2 | G4:1 C5:1 E5:1.5 D5:.5 | D5:3 r:1 | "
         "E5:1.5 D5:.5 C5:1 E5:1 | F5:1.5 E5:.5 D5:1 A4:1 | C5:1 A4:1 F4:1 A4:1 | G#4:3 r:1",
         74, 0.92);
  const int flute = t.Part("Flute", 1, kFlute, 80, 60);
  t.Line(flute, 1, 8,
         "A5:1.5 G5:.5 F5:1 C5:1 | B4:1 D5:1 G5:1.5 F5:.5 | E5:1 G5:1 C6:1.5 B5:.5 | A5:3 E5:1 | "
         "F5:1.5 E5:.5 D5:1 A5:1 | G5:1.5 F5:.5 D5:1 B4:1 | C5:1 E5:1 G5:1 C6:1 | B5:2 G#5:2",
         70, 0.92);
  const int gtr = t.Part("Guitar", 2, kNylon, 70);
  t.Bass(gtr, 2, p, {{0, .9, 0, 0}, {1, .9, 0, 1}, {1.5, .9, 0, 2}, {2, .9, 0, 3}, {3, .45, 0, 2}, {3.5, .45, 0, 1}},
         52, 56);
  const int strings = t.Part("Strings", 3, kStrings, 66, 70);
  t.Comp(strings, 3, p, {{0, 3.9}}, 57, 44);
  const int cello = t.Part("Cello", 4, kCello, 76);
  t.Bass(cello, 4, p, {{0, 1.9, 0}, {2, 1.9, 7}}, 36, 66);
  const int drums = t.Part("Drums", kDrums, 0, 46);
  t.Drums(drums, kKick, {0}, 40, 8, 16);
  t.Drums(drums, kShaker, {1, 2, 3}, 26);
  t.Drums(drums, kStick, {2}, 30, 8, 16);
  return t.Clip(ClipName(Bgm::lose));
}

}  // namespace

std::vector<eng::AudioClip> MakeTunes() {
  return {MapTune(), FightTune(), BossTune(), WinTune(), ShopTune(), LoseTune()};
}
