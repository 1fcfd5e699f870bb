/*
 * Describes the game's sound effects as synthesiser recipes: lists of tones, each with a wave, a
 * start, a pitch, an envelope and perhaps a filter. Small helpers make or alter one tone and
 * return it, so they nest, and Build assembles the recipes from them. ScaledToLoudness then sets
 * each listed recipe's peak from its measured loudness and the loudness of its class in the mix.
 * SoundRecipes runs the two steps once and hands out the stored result. The names tie the recipes
 * to the effect list and to the loudness table, so a renamed effect must change in all three.
 */
#include "presentation/SoundRecipes.hpp"

#include <cmath>
#include <cstring>

#include "presentation/SoundNames.hpp"

namespace {

using eng::Envelope;
using eng::Filter;
using eng::NoteHz;
using eng::Recipe;
using eng::Sweep;
using eng::Tone;
using eng::Wave;

Envelope Env(float a, float d, float s, float r) { return Envelope{a, d, s, r}; }

// Envelopes by the shape of the sound.
const Envelope kTick = Env(0.001f, 0.015f, 0.f, 0.01f);    // a click
// The struck and plucked shapes rise within 1 or 2 ms, which gives them their hard front; kSwell
// takes 80 ms and so has none.
const Envelope kHit = Env(0.001f, 0.05f, 0.25f, 0.08f);    // a struck thing
const Envelope kPluck = Env(0.002f, 0.08f, 0.3f, 0.12f);   // a plucked note
const Envelope kBell = Env(0.001f, 0.25f, 0.15f, 0.3f);    // a struck bell
const Envelope kSwell = Env(0.08f, 0.1f, 0.8f, 0.2f);      // rises and holds
const Envelope kBrass = Env(0.025f, 0.12f, 0.75f, 0.18f);  // a blown note

// The common start of the tone helpers: fields not set here keep Tone's defaults. Frequencies are
// in Hz, and a tone that holds its pitch passes 0 as f1.
Tone Base(Wave w, float start, float len, float f0, float f1, float gain, Envelope e) {
  Tone t;
  t.wave = w;
  t.start = start;
  t.length = len;
  t.freq = f0;
  t.freqEnd = f1;
  t.gain = gain;
  t.env = e;
  return t;
}

// A pitched note (note number, C4 = 60).
Tone Note(Wave w, float start, float len, float note, float gain, Envelope e = kPluck) {
  // A4 is note 69, or 440 Hz, and each step of 1 is a semitone. The number is a float, so a pitch
  // between two keys can be written too.
  return Base(w, start, len, NoteHz(note), 0, gain, e);
}

// A struck bell: a sine modulated at a ratio, its brightness dying away.
Tone Bell(float start, float len, float note, float gain, float ratio = 3.5f, float index = 3.f) {
  // The default ratio of 3.5 puts the overtones off the harmonic series, which sounds metallic;
  // callers pass 2 or 3 for a purer chime. The index falls to 0.2, so the tone ends close to a
  // plain sine.
  Tone t = Base(Wave::Sine, start, len, NoteHz(note), 0, gain, kBell);
  t.fmRatio = ratio;
  t.fmIndex = index;
  t.fmIndexEnd = 0.2f;
  return t;
}

// Noise through the resonant filter, its cut-off sweeping from c0 to c1.
Tone Noise(float start, float len, Filter f, float c0, float c1, float q, float gain, Envelope e, uint32_t seed) {
  // The colour of the noise comes from the filter sweep, not from the frequency, which is 22000
  // for all noise tones; Varied therefore leaves that frequency alone and shifts the cut-offs.
  Tone t = Base(Wave::Noise, start, len, 22000, 0, gain, e);
  t.filter = f;
  t.cutoff = c0;
  t.cutoffEnd = c1;
  t.resonance = q;
  t.seed = seed;
  return t;
}

// A low thump: a sine falling in pitch, driven a little for weight.
Tone Thump(float start, float len, float f0, float f1, float gain, float drive = 0.8f) {
  // The envelope is kHit whatever the length, so a long rumble made with this needs its envelope
  // replaced afterwards. A drive of 0 keeps the sine plain for soft knocks.
  Tone t = Base(Wave::Sine, start, len, f0, f1, gain, kHit);
  t.drive = drive;
  return t;
}

// A brassy note: a saw whose filter opens with the note.
Tone Brass(float start, float len, float note, float gain) {
  // The cut-offs are multiples of the note's own pitch, so low and high notes open alike: A4 goes
  // from 880 to 2640 Hz, letting in more of the saw's overtones as it sounds.
  Tone t = Note(Wave::Saw, start, len, note, gain, kBrass);
  t.filter = Filter::LowPass;
  t.cutoff = NoteHz(note) * 2.f;
  t.cutoffEnd = NoteHz(note) * 6.f;
  t.resonance = 1.1f;
  t.vibratoHz = 5.f;
  t.vibratoCents = 8.f;
  return t;
}

// Replaces whatever filter the tone had; equal cut-offs make a filter that does not move.
Tone Filtered(Tone t, Filter f, float c0, float c1, float q) {
  t.filter = f;
  t.cutoff = c0;
  t.cutoffEnd = c1;
  t.resonance = q;
  return t;
}

// The depth is in cents, 100 to a semitone. On a Brass tone this replaces the 5 Hz, 8 cent vibrato
// already there rather than adding to it.
Tone Wobble(Tone t, float hz, float cents) {
  t.vibratoHz = hz;
  t.vibratoCents = cents;
  return t;
}

// Wobble varies the pitch; this varies the loudness, at hz times a second.
Tone Tremolo(Tone t, float hz, float depth) {
  t.tremoloHz = hz;
  t.tremoloDepth = depth;
  return t;
}

// A recipe again under another name, its pitches and filters times `pitch`
// and every tone `delay` seconds later.
Recipe Varied(Recipe r, const char* name, float pitch, float delay) {
  // The recipe comes in by value, so the one it is made from keeps its own name and tones. At
  // 0.94, about a semitone down, a thump from 170 to 55 Hz runs from about 160 to 52.
  r.name = name;
  for (Tone& t : r.tones) {
    t.start += delay;
    if (t.wave != Wave::Noise) t.freq *= pitch, t.freqEnd *= pitch;
    t.cutoff *= pitch;
    t.cutoffEnd *= pitch;
    // Other seeds than the source's, so that the noise differs as well as the filter; two variants
    // of one recipe still share theirs.
    t.seed += 1000;
  }
  return r;
}

// Sets values of the whole recipe and does not touch its tones, so tones may still be added after
// it, as stone_break, win and others do.
Recipe Room(Recipe r, float wet, float size, float tail) {
  r.reverb = wet;
  r.roomSize = size;
  r.tail = tail;
  return r;
}

// Note numbers (the whole scale, some unused).
[[maybe_unused]] constexpr float G4 = 67, A4 = 69, C5 = 72, D5 = 74, E5 = 76, F5 = 77, G5 = 79, A5 = 81, B5 = 83;
// Semitones can be added to these: G5 - 12 is G4, an octave down. Sharps have no name here and are
// written as plain numbers, such as 66 between F4 and G4.
constexpr float C6 = 84, D6 = 86, E6 = 88, G6 = 91, A6 = 93, B6 = 95, C7 = 96, E7 = 100;

// The tone gains balance the layers within one recipe. How loud the whole is against other sounds
// is settled later by ScaledToLoudness, so raising all the gains together does not make an effect
// louder in the mix.
std::vector<Recipe> Build() {
  std::vector<Recipe> r;

  // ---------------------------------------------------------------- the UI
  r.push_back(Room({"ui_click", "a button press",
                    {Base(Wave::Sine, 0, 0.07f, 1500, 820, 0.55f, kHit),
                     Noise(0, 0.012f, Filter::BandPass, 3800, 3000, 2.f, 0.6f, kTick, 3),
                     Thump(0, 0.05f, 420, 260, 0.25f, 0.f)},
                    0.6f},
                   0.12f, 0.2f, 0.08f));
  r.push_back(Room({"ui_tab", "a tab or a switch",
                    {Noise(0, 0.03f, Filter::BandPass, 1900, 1700, 6.f, 0.7f, kTick, 5),
                     Base(Wave::Triangle, 0, 0.05f, 980, 760, 0.3f, kHit)},
                    0.5f},
                   0.1f, 0.2f, 0.06f));
  // Noise and sine both sweep upward, the sine by an octave, and two bells a fifth apart enter
  // near the end of the sweep.
  r.push_back(Room({"ui_open", "a window opening",
                    {Noise(0, 0.26f, Filter::BandPass, 500, 3200, 1.6f, 0.6f, Env(0.06f, 0.05f, 0.6f, 0.12f), 7),
                     Base(Wave::Sine, 0.02f, 0.22f, 420, 840, 0.35f, Env(0.04f, 0.05f, 0.6f, 0.1f)),
                     Bell(0.16f, 0.3f, E6, 0.18f), Bell(0.22f, 0.34f, B6, 0.14f)},
                    0.55f},
                   0.25f, 0.45f, 0.25f));
  // The reverse of ui_open: both sweeps fall, and a soft knock at 0.15 seconds takes the place of
  // the bells.
  r.push_back(Room({"ui_close", "a window closing",
                    {Noise(0, 0.2f, Filter::BandPass, 2800, 500, 1.6f, 0.6f, Env(0.02f, 0.05f, 0.6f, 0.1f), 9),
                     Base(Wave::Sine, 0, 0.18f, 760, 330, 0.35f, Env(0.01f, 0.05f, 0.5f, 0.08f)),
                     Thump(0.15f, 0.06f, 300, 180, 0.25f, 0.f)},
                    0.55f},
                   0.2f, 0.35f, 0.15f));
  // Two quick upward chirps, the second higher and starting 10 ms before the first ends, so they
  // join into one pop.
  r.push_back(Room({"ui_bubble", "a window closing with a soft pop",
                    {Filtered(Base(Wave::Sine, 0, 0.08f, 260, 980, 0.6f, Env(0.003f, 0.03f, 0.5f, 0.04f)),
                              Filter::LowPass, 2500, 2500, 2.f),
                     Base(Wave::Sine, 0.07f, 0.07f, 420, 1500, 0.35f, Env(0.003f, 0.02f, 0.4f, 0.03f))},
                    0.55f},
                   0.2f, 0.3f, 0.12f));
  // The 38 Hz tremolo chops the rising noise into flutters about 26 ms apart, some six in its 0.16
  // seconds; a short flick at 0.13 ends the turn.
  r.push_back(Room({"page", "a tutorial page turned",
                    {Tremolo(Noise(0, 0.16f, Filter::BandPass, 1400, 5200, 1.2f, 0.7f,
                                   Env(0.02f, 0.05f, 0.5f, 0.07f), 11),
                             38.f, 0.6f),
                     Noise(0.13f, 0.03f, Filter::HighPass, 3000, 3000, 0.8f, 0.4f, kTick, 13)},
                    0.5f},
                   0.15f, 0.3f, 0.1f));
  // Two syllables, the second higher, each a square wave through a moving band that works like a
  // mouth; the sine runs under both and binds them.
  r.push_back(Room({"talk", "a line of dialogue or a speech bubble",
                    {Filtered(Base(Wave::Square, 0, 0.06f, 520, 760, 0.3f, Env(0.004f, 0.02f, 0.6f, 0.02f)),
                              Filter::BandPass, 1300, 1800, 3.f),
                     Filtered(Base(Wave::Square, 0.07f, 0.07f, 700, 1000, 0.3f, Env(0.004f, 0.02f, 0.6f, 0.03f)),
                              Filter::BandPass, 1600, 2400, 3.f),
                     Base(Wave::Sine, 0, 0.14f, 1040, 1500, 0.2f, Env(0.01f, 0.03f, 0.5f, 0.05f))},
                    0.5f},
                   0.15f, 0.3f, 0.1f));

  // ---------------------------------------------------------------- the board
  r.push_back(Room({"drill", "a drilled group of cubes",
                    {Noise(0, 0.15f, Filter::LowPass, 7000, 900, 1.3f, 0.8f, Env(0.001f, 0.04f, 0.35f, 0.08f), 17),
                     Noise(0, 0.018f, Filter::BandPass, 4200, 3500, 2.f, 0.6f, kTick, 19),
                     Filtered(Thump(0, 0.13f, 170, 55, 0.55f, 1.5f), Filter::LowPass, 700, 400, 1.f),
                     Noise(0.04f, 0.06f, Filter::BandPass, 2600, 1800, 3.f, 0.25f, kHit, 23)},
                    0.78f},
                   0.1f, 0.25f, 0.08f));
  {
    // A copy, not a reference: push_back can move the vector's storage, which would leave a
    // reference to its last element dangling. It must be taken while drill is still the last
    // recipe. The three variants all start from this one, so their pitch changes do not build on
    // each other.
    const Recipe drill = r.back();
    r.push_back(Varied(drill, "drill_2", 0.94f, 0.006f));
    r.push_back(Varied(drill, "drill_3", 1.06f, 0.f));
    r.push_back(Varied(drill, "drill_4", 0.97f, 0.012f));
  }
  {
    Recipe stone = Room({"stone_break", "a stone broken; the character hit on the head",
                         {Thump(0, 0.3f, 130, 38, 0.7f, 2.f),
                          Noise(0, 0.34f, Filter::LowPass, 4500, 350, 2.f, 0.75f, Env(0.001f, 0.08f, 0.3f, 0.18f), 29),
                          Noise(0, 0.02f, Filter::BandPass, 3000, 2500, 2.f, 0.7f, kTick, 31)},
                         0.8f},
                        0.18f, 0.4f, 0.15f);
    // Gravel settling after the break.
    const float at[] = {0.06f, 0.1f, 0.15f, 0.19f, 0.25f};
    // Each grain is quieter than the last, from 0.3 down to 0.14. The starting cut-offs go 2200,
    // 2700, 3200, 2200, 2700, so neighbouring grains differ in colour.
    for (int i = 0; i < 5; ++i)
      stone.tones.push_back(Noise(at[i], 0.035f, Filter::BandPass, 2200.f + 500.f * float(i % 3), 1800, 4.f,
                                  0.3f - 0.04f * float(i), kHit, uint32_t(37 + i)));
    r.push_back(stone);
  }
  // The three bells are G6, C7 and E7, and the body plays the same chord exactly two octaves
  // lower, G4, C5 and E5, at higher gains.
  r.push_back(Room({"cube_clear", "a settled group clearing itself",
                    {Noise(0, 0.2f, Filter::HighPass, 5000, 2500, 1.f, 0.16f, Env(0.001f, 0.05f, 0.3f, 0.1f), 41),
                     Bell(0.0f, 0.35f, G6, 0.35f, 3.f, 1.8f), Bell(0.05f, 0.35f, C7, 0.3f, 3.f, 1.8f),
                     Bell(0.1f, 0.4f, E7, 0.22f, 3.f, 1.5f), Note(Wave::Triangle, 0, 0.3f, C6, 0.3f),
                     // The body: a warm chord under the sparkle, and a soft knock.
                     Note(Wave::Triangle, 0, 0.4f, G5 - 12, 0.45f), Note(Wave::Triangle, 0.02f, 0.4f, C5, 0.4f),
                     Note(Wave::Sine, 0.04f, 0.38f, E5, 0.35f), Thump(0, 0.08f, 420, 240, 0.3f, 0.f)},
                    0.65f},
                   0.3f, 0.5f, 0.3f));
  // A C major chord climbs one bell every 50 ms; the last bell rings nearly twice as long, so the
  // run has a landing point. The wavering sine rises beneath it.
  r.push_back(Room({"skill_collect", "a skill cube collected",
                    {Bell(0, 0.22f, C6, 0.3f, 2.f, 2.f), Bell(0.05f, 0.22f, E6, 0.3f, 2.f, 2.f),
                     Bell(0.1f, 0.22f, G6, 0.3f, 2.f, 2.f), Bell(0.15f, 0.4f, C7, 0.32f, 2.f, 2.f),
                     Wobble(Base(Wave::Sine, 0, 0.45f, 700, 1800, 0.15f, kSwell), 9.f, 30.f)},
                    0.62f},
                   0.3f, 0.55f, 0.3f));
  // Two events 0.11 seconds apart, like a bolt: a thump with a dull tick, then a brighter tick
  // with a bell whose ratio of 2.76 makes it sound like metal.
  r.push_back(Room({"lock", "cubes being locked",
                    {Thump(0, 0.09f, 260, 140, 0.5f, 1.f),
                     Noise(0, 0.03f, Filter::BandPass, 1800, 1500, 3.f, 0.6f, kTick, 43),
                     Noise(0.11f, 0.02f, Filter::BandPass, 4200, 4000, 4.f, 0.6f, kTick, 47),
                     Bell(0.11f, 0.2f, 90, 0.2f, 2.76f, 4.f)},
                    0.62f},
                   0.18f, 0.3f, 0.12f));
  {
    Recipe rows = Room({"stone_rows", "rows of cubes turned to stone",
                        {Tremolo(Noise(0, 0.8f, Filter::LowPass, 300, 160, 1.f, 0.5f, kSwell, 53), 11.f, 0.5f),
                         Thump(0, 0.7f, 70, 45, 0.3f, 1.2f),
                         // Stone grinding on stone, where a small speaker still plays it.
                         Tremolo(Noise(0, 0.8f, Filter::BandPass, 900, 650, 1.3f, 0.9f, kSwell, 57), 11.f, 0.5f)},
                        0.78f},
                       0.2f, 0.6f, 0.2f);
    // Index 1 is the Thump in the list above; its kHit envelope would fall away at once, where
    // this rumble has to last. A tone put before it in the list would shift the index.
    rows.tones[1].env = kSwell;
    // Knocks at 0.1, 0.27, 0.44 and 0.61 seconds, each starting brighter than the one before; the
    // last ends at 0.66, inside the 0.8 second grind.
    for (int i = 0; i < 4; ++i)
      rows.tones.push_back(Noise(0.1f + 0.17f * float(i), 0.05f, Filter::BandPass, 1500.f + 400.f * float(i), 1000,
                                 2.f, 0.8f, kHit, uint32_t(59 + i)));
    r.push_back(rows);
  }
  // The bells climb a pentatonic scale, which has no semitone steps, so the notes can ring over
  // one another at 80 ms apart without clashing.
  r.push_back(Room({"recolour", "rows of cubes recoloured",
                    {Noise(0, 0.6f, Filter::BandPass, 800, 5000, 2.f, 0.3f, kSwell, 67),
                     Bell(0, 0.3f, C6, 0.22f), Bell(0.08f, 0.3f, D6, 0.22f), Bell(0.16f, 0.3f, E6, 0.22f),
                     Bell(0.24f, 0.3f, G6, 0.22f), Bell(0.32f, 0.3f, A6, 0.22f), Bell(0.4f, 0.4f, C7, 0.25f)},
                    0.62f},
                   0.35f, 0.6f, 0.35f));

  // ---------------------------------------------------------------- the fight
  r.push_back(Room({"combo", "a combo paid out",
                    {Filtered(Note(Wave::Square, 0, 0.09f, C5, 0.2f), Filter::LowPass, 1500, 4000, 2.f),
                     Filtered(Note(Wave::Square, 0.06f, 0.09f, E5, 0.2f), Filter::LowPass, 1800, 4500, 2.f),
                     Filtered(Note(Wave::Square, 0.12f, 0.09f, G5, 0.2f), Filter::LowPass, 2100, 5000, 2.f),
                     Wobble(Brass(0.18f, 0.42f, C6, 0.25f), 6.f, 15.f), Brass(0.18f, 0.42f, G5, 0.2f),
                     Brass(0.18f, 0.42f, E5, 0.18f), Thump(0.18f, 0.2f, 110, 60, 0.35f)},
                    0.68f},
                   0.25f, 0.5f, 0.25f));
  // Two held saws a fifth apart. The upper is tuned 0.3 percent sharp, about 5 cents, and wavers
  // at 5.5 Hz against 5, so the pair drifts instead of standing still. Four bells climb over it,
  // 0.1 seconds apart.
  r.push_back(Room({"revive", "the character coming back; a skill taking effect",
                    {Wobble(Filtered(Base(Wave::Saw, 0, 0.9f, NoteHz(C5), 0, 0.2f, Env(0.2f, 0.2f, 0.7f, 0.35f)),
                                     Filter::LowPass, 500, 3000, 1.5f),
                            5.f, 12.f),
                     Wobble(Filtered(Base(Wave::Saw, 0, 0.9f, NoteHz(G5) * 1.003f, 0, 0.18f,
                                          Env(0.2f, 0.2f, 0.7f, 0.35f)),
                                     Filter::LowPass, 500, 3000, 1.5f),
                            5.5f, 12.f),
                     Bell(0.05f, 0.3f, C6, 0.2f, 2.f, 1.5f), Bell(0.15f, 0.3f, E6, 0.2f, 2.f, 1.5f),
                     Bell(0.25f, 0.3f, G6, 0.2f, 2.f, 1.5f), Bell(0.35f, 0.5f, C7, 0.22f, 2.f, 1.5f)},
                    0.62f},
                   0.35f, 0.6f, 0.35f));
  // A deep thump for weight, with noise and a clanging bell over it. The gain of 1.2 on the band
  // of noise is a share in the blend, not an output level, so it may exceed 1.
  r.push_back(Room({"impact", "a skill or hammer hit on the boss; the character's death",
                    {Thump(0, 0.45f, 150, 38, 0.45f, 2.5f),
                     Noise(0, 0.3f, Filter::LowPass, 3500, 300, 1.5f, 0.6f, Env(0.001f, 0.06f, 0.3f, 0.15f), 71),
                     Bell(0, 0.3f, 52, 0.35f, 1.41f, 5.f),
                     Noise(0, 0.02f, Filter::BandPass, 2500, 2000, 2.f, 0.6f, kTick, 73),
                     // The crack a phone can play: a band of noise and a struck plate.
                     Noise(0, 0.22f, Filter::BandPass, 1600, 800, 1.4f, 1.2f, Env(0.001f, 0.05f, 0.35f, 0.1f), 75),
                     Filtered(Base(Wave::Square, 0, 0.18f, 330, 220, 0.35f, kHit), Filter::LowPass, 2500, 1200, 1.f)},
                    0.85f},
                   0.22f, 0.55f, 0.25f));
  // The low saws stay 2 to 3 Hz apart, which makes them beat slowly, and their tremolos at 17 and
  // 13 Hz do not line up, which roughens the growl. The third saw starts an octave above the first
  // and carries the growl in a higher band.
  r.push_back(Room({"boss_attack", "the boss launching a skill: a growl",
                    {Tremolo(Filtered(Base(Wave::Saw, 0, 0.7f, 105, 72, 0.5f, Env(0.04f, 0.1f, 0.8f, 0.2f)),
                                      Filter::LowPass, 350, 1300, 3.f),
                             17.f, 0.6f),
                     Tremolo(Filtered(Base(Wave::Saw, 0, 0.7f, 107, 74, 0.4f, Env(0.05f, 0.1f, 0.8f, 0.2f)),
                                      Filter::LowPass, 300, 1100, 2.f),
                             13.f, 0.5f),
                     Noise(0, 0.6f, Filter::BandPass, 800, 1800, 1.5f, 0.8f, kSwell, 79),
                     Tremolo(Filtered(Base(Wave::Saw, 0, 0.65f, 210, 148, 0.45f, Env(0.04f, 0.1f, 0.8f, 0.2f)),
                                      Filter::BandPass, 1100, 900, 1.5f),
                             17.f, 0.6f),
                     Thump(0, 0.3f, 80, 40, 0.3f, 2.f)},
                    0.78f},
                   0.25f, 0.6f, 0.25f));
  {
    Recipe fire = Room({"fireball", "a fireball flying",
                        {Tremolo(Noise(0, 0.7f, Filter::BandPass, 700, 2600, 1.2f, 1.f, kSwell, 83), 24.f, 0.5f),
                         Thump(0, 0.7f, 90, 60, 0.15f, 0.5f)},
                        0.72f},
                       0.2f, 0.5f, 0.2f);
    // As in stone_rows, the Thump at index 1 has to last as long as the flame, so its struck
    // envelope is replaced.
    fire.tones[1].env = kSwell;
    // Crackles on the flame.
    const float at[] = {0.08f, 0.17f, 0.23f, 0.34f, 0.41f, 0.52f};
    // Each crackle is a 15 ms burst, at uneven times so that no beat is heard, and the last is
    // over well before the flame's 0.7 seconds end.
    for (int i = 0; i < 6; ++i)
      fire.tones.push_back(Noise(at[i], 0.015f, Filter::HighPass, 3500, 3500, 1.f, 0.35f, kTick, uint32_t(89 + i)));
    r.push_back(fire);
  }
  // Both bells have ratios far from whole numbers and a high index, so they give a dense clash of
  // overtones rather than a note; the second comes 10 ms later and thickens the attack.
  r.push_back(Room({"spikes", "the spikes pulled down: a metal scrape",
                    {Bell(0, 0.5f, 54, 0.4f, 2.76f, 7.f), Bell(0.01f, 0.5f, 61, 0.25f, 3.17f, 6.f),
                     Noise(0, 0.55f, Filter::HighPass, 5000, 2500, 1.2f, 0.35f, Env(0.01f, 0.1f, 0.6f, 0.2f), 97),
                     Thump(0, 0.12f, 200, 90, 0.3f)},
                    0.7f},
                   0.2f, 0.5f, 0.2f));
  // The sine and both saws rise one octave over 0.8 seconds. The saws are 1 percent apart, so
  // their beating quickens from 1.5 to 3 times a second as the pitch climbs.
  r.push_back(Room({"shield", "the shield going up",
                    {Wobble(Base(Wave::Sine, 0, 0.8f, 300, 600, 0.35f, kSwell), 6.f, 15.f),
                     Filtered(Base(Wave::Saw, 0, 0.8f, 150, 300, 0.25f, kSwell), Filter::LowPass, 400, 3500, 4.f),
                     Filtered(Base(Wave::Saw, 0, 0.8f, 151.5f, 303, 0.2f, kSwell), Filter::LowPass, 400, 3500, 4.f),
                     Bell(0.35f, 0.45f, G6, 0.15f), Bell(0.45f, 0.45f, D6 + 12, 0.12f)},
                    0.62f},
                   0.35f, 0.6f, 0.3f));

  // ---------------------------------------------------------------- coins and the wheel
  r.push_back(Room({"coin", "a coin gained",
                    {Bell(0, 0.08f, B5, 0.35f, 2.f, 1.5f), Bell(0.07f, 0.4f, E6, 0.4f, 2.f, 1.5f),
                     Note(Wave::Square, 0.07f, 0.12f, E6, 0.06f, kPluck)},
                    0.58f},
                   0.18f, 0.4f, 0.2f));
  {
    // The lid first: a saw shaken 22 times a second creaks, and a thump at 0.2 seconds ends it
    // just before the coins start.
    Recipe box = Room({"coin_box", "a coin box opened",
                       {Wobble(Filtered(Base(Wave::Saw, 0, 0.22f, 180, 260, 0.3f, Env(0.02f, 0.05f, 0.6f, 0.06f)),
                                        Filter::BandPass, 900, 1300, 4.f),
                               22.f, 40.f),
                        Thump(0.2f, 0.1f, 200, 120, 0.35f, 1.f)},
                       0.62f},
                      0.25f, 0.5f, 0.3f);
    const float notes[] = {E6, B6, G6, E7, C7, B6};
    // The coins spill out from 0.24 seconds, one every 60 ms up to 0.54, each ringing for 0.3, so
    // several sound at once.
    for (int i = 0; i < 6; ++i) box.tones.push_back(Bell(0.24f + 0.06f * float(i), 0.3f, notes[i], 0.22f, 2.f, 1.5f));
    r.push_back(box);
  }
  // The one recipe here not passed through Room, so its reverb, room size and tail keep Recipe's
  // own defaults.
  r.push_back({"wheel_tick", "the lucky wheel passing a slot",
               {Noise(0, 0.02f, Filter::BandPass, 3200, 2800, 3.f, 0.7f, kTick, 101),
                Base(Wave::Triangle, 0, 0.03f, 1500, 1100, 0.3f, kTick)},
               0.45f});
  // Two short notes, G5 and C6, lead into a held C major chord at 0.24 seconds. Each overlaps the
  // next by 20 ms, which leaves no gap in the call.
  r.push_back(Room({"wheel_prize", "the lucky wheel stopping on a prize",
                    {Brass(0, 0.14f, G5, 0.28f), Brass(0.12f, 0.14f, C6, 0.28f), Brass(0.24f, 0.6f, E6, 0.3f),
                     Brass(0.24f, 0.6f, C6, 0.22f), Brass(0.24f, 0.6f, G5, 0.2f), Bell(0.24f, 0.5f, C7, 0.2f),
                     Bell(0.32f, 0.5f, E7, 0.15f)},
                    0.68f},
                   0.3f, 0.55f, 0.3f));
  {
    Recipe buy = Room({"buy", "something bought: a till's ring",
                       {Thump(0, 0.08f, 300, 160, 0.4f, 1.f),
                        Noise(0, 0.03f, Filter::BandPass, 2500, 2200, 3.f, 0.5f, kTick, 103),
                        Bell(0.09f, 0.5f, E6, 0.35f, 3.f, 2.f), Bell(0.17f, 0.6f, B6, 0.35f, 3.f, 2.f)},
                       0.62f},
                      0.22f, 0.5f, 0.25f);
    // Four light chinks, 50 ms apart, alternate between notes 96 and 99 while the two bells of the
    // till still ring.
    for (int i = 0; i < 4; ++i)
      buy.tones.push_back(Bell(0.25f + 0.05f * float(i), 0.2f, float(96 + 3 * (i % 2)), 0.12f, 2.f, 1.f));
    r.push_back(buy);
  }

  // ---------------------------------------------------------------- the end of a level
  {
    // A fanfare: a rising call, then a held chord over a timpani roll and a cymbal.
    Recipe win = Room({"win", "a level won", {}, 0.72f}, 0.3f, 0.65f, 0.35f);
    const float call[] = {G4, C5, E5, G5};
    // The notes start 0.11 seconds apart and last 0.13, so they overlap slightly. The fourth ends
    // at 0.33 + 0.13 = 0.46, exactly where the chord, the roll and the cymbal begin; a change of
    // pace here means moving those too.
    for (int i = 0; i < 4; ++i) win.tones.push_back(Brass(0.11f * float(i), 0.13f, call[i], 0.3f));
    // Four notes sound together, so each has a lower gain than the single notes of the call.
    for (float n : {C5, E5, G5, C6}) win.tones.push_back(Brass(0.46f, 0.95f, n, 0.2f));
    // Strokes every 60 ms, each 0.12 long, run into one another and are heard as a roll.
    for (int i = 0; i < 6; ++i) win.tones.push_back(Thump(0.46f + 0.06f * float(i), 0.12f, 90, 75, 0.3f, 0.5f));
    win.tones.push_back(Noise(0.46f, 0.95f, Filter::HighPass, 6000, 4000, 0.8f, 0.25f, kBell, 107));
    win.tones.push_back(Bell(0.46f, 0.9f, C7, 0.12f));
    r.push_back(win);
  }
  {
    // Three falling steps and a long sinking last note, muted like a trombone.
    Recipe lose = Room({"lose", "a level lost", {}, 0.66f}, 0.25f, 0.55f, 0.3f);
    const float steps[] = {G4, 66, 65};
    // Notes 55, 54 and 53, each a semitone lower. They last 0.28 seconds of each 0.3, and the
    // short gaps keep the steps apart.
    for (int i = 0; i < 3; ++i) lose.tones.push_back(Brass(0.3f * float(i), 0.28f, steps[i] - 12, 0.35f));
    // The fourth step, note 52, comes at 0.9 seconds, in time with the others, but is held and
    // shaken much wider than Brass does by itself.
    Tone last = Wobble(Brass(0.9f, 0.75f, 64 - 12, 0.38f), 5.f, 35.f);
    // Brass leaves the end pitch at 0, so the slide is set here: from note 52 to 50.5, a semitone
    // and a half down, about 165 to 151 Hz.
    last.freqEnd = NoteHz(64 - 13.5f);
    lose.tones.push_back(last);
    // A sine an octave below the last note's start swells under it and keeps its pitch while the
    // note sinks.
    lose.tones.push_back(Note(Wave::Sine, 0.9f, 0.75f, 64 - 24, 0.25f, kSwell));
    r.push_back(lose);
  }
  return r;
}

}  // namespace

namespace {

// Each recipe's loudness (LUFS, its loudest 400 ms) when its loudest sample
// is at full scale, as tools/sound-report --fit measures it; a recipe changed
// is measured again. Each is then scaled to the loudness of its class.
struct FullScale {
  const char* name;
  float loudness;
};
// Rows are found by name, so their order is free. A recipe without a row keeps the peak it was
// built with and is not matched to its class.
constexpr FullScale kFullScale[] = {
    {"ui_click", -23.50f},
    {"ui_tab", -23.26f},
    {"ui_open", -10.93f},
    {"ui_close", -15.87f},
    {"ui_bubble", -14.43f},
    {"page", -16.73f},
    {"talk", -14.23f},
    {"drill_2", -20.48f},
    {"drill_3", -20.06f},
    {"drill_4", -20.52f},
    {"drill", -20.20f},
    {"stone_break", -17.20f},
    {"skill_collect", -10.24f},
    {"revive", -9.51f},
    {"impact", -16.68f},
    {"cube_clear", -12.69f},
    {"combo", -11.24f},
    {"boss_attack", -12.33f},
    {"fireball", -12.20f},
    {"spikes", -12.30f},
    {"lock", -20.08f},
    {"shield", -10.94f},
    {"stone_rows", -14.76f},
    {"recolour", -8.91f},
    {"coin", -8.16f},
    {"coin_box", -7.58f},
    {"wheel_tick", -23.88f},
    {"wheel_prize", -9.67f},
    {"buy", -9.79f},
    {"win", -12.13f},
    {"lose", -9.68f},
};

// The peak is the gap in decibels turned into a factor: ui_click measures -23.5 and its class
// wants -28, so 10^(-4.5 / 20) gives about 0.6. With these figures all the peaks stay below 1,
// impact being the highest at about 0.86; a class set louder than a recipe's measured value would
// need a peak above full scale.
std::vector<Recipe> ScaledToLoudness(std::vector<Recipe> r) {
  for (Recipe& x : r)
    for (const FullScale& f : kFullScale)
      if (x.name == f.name)
        x.peak = std::pow(10.f, (ClassInfo(ClassOfClip(f.name)).loudness - f.loudness) / 20.f);
  return r;
}

}  // namespace

// Built on the first call and then kept, so the reference stays valid for later callers and they
// all see the same list.
const std::vector<eng::Recipe>& SoundRecipes() {
  static const std::vector<eng::Recipe> recipes = ScaledToLoudness(Build());
  return recipes;
}
