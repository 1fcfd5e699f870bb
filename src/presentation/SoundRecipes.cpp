#include "presentation/SoundRecipes.hpp"

namespace {

using eng::Envelope;
using eng::NoteHz;
using eng::Recipe;
using eng::Sweep;
using eng::Tone;
using eng::Wave;

Envelope Env(float a, float d, float s, float r) { return Envelope{a, d, s, r}; }

// A pitched note by note number; a plucked envelope by default.
Tone Note(Wave w, float start, float len, float note, float gain, Envelope e = Env(0.004f, 0.06f, 0.5f, 0.08f)) {
  Tone t;
  t.wave = w;
  t.start = start;
  t.length = len;
  t.freq = NoteHz(note);
  t.gain = gain;
  t.env = e;
  return t;
}

Tone SweepTone(Wave w, float start, float len, float f0, float f1, float gain, Envelope e, Sweep s = Sweep::Exponential) {
  Tone t;
  t.wave = w;
  t.start = start;
  t.length = len;
  t.freq = f0;
  t.freqEnd = f1;
  t.sweep = s;
  t.gain = gain;
  t.env = e;
  return t;
}

Tone NoiseTone(float start, float len, float rate0, float rate1, float lowpass, float gain, Envelope e, uint32_t seed) {
  Tone t = SweepTone(Wave::Noise, start, len, rate0, rate1, gain, e);
  t.lowpassHz = lowpass;
  t.seed = seed;
  return t;
}

Tone Soft(Tone t, float lowpass) {
  t.lowpassHz = lowpass;
  return t;
}

Tone Vibrato(Tone t, float hz, float cents) {
  t.vibratoHz = hz;
  t.vibratoCents = cents;
  return t;
}

Tone Duty(Tone t, float duty) {
  t.duty = duty;
  return t;
}

// Note numbers.
constexpr float C4 = 60, E4 = 64, F4 = 65, G4 = 67;
constexpr float C5 = 72, E5 = 76, G5 = 79, B5 = 83;
constexpr float C6 = 84, E6 = 88, G6 = 91, C7 = 96;

std::vector<Recipe> Build() {
  std::vector<Recipe> r;
  const Envelope blip = Env(0.002f, 0.03f, 0.f, 0.02f);
  const Envelope pluck = Env(0.003f, 0.08f, 0.35f, 0.1f);
  const Envelope thump = Env(0.002f, 0.08f, 0.2f, 0.12f);
  const Envelope swell = Env(0.06f, 0.1f, 0.7f, 0.2f);

  r.push_back({"ui_click", "a button press",
               {SweepTone(Wave::Sine, 0, 0.06f, 1300, 900, 0.6f, blip),
                Soft(SweepTone(Wave::Triangle, 0, 0.05f, 650, 450, 0.25f, blip), 3000)},
               0.55f});
  r.push_back({"ui_open", "a window opening",
               {SweepTone(Wave::Sine, 0, 0.16f, 480, 960, 0.5f, Env(0.01f, 0.05f, 0.5f, 0.08f)),
                Soft(SweepTone(Wave::Triangle, 0.03f, 0.14f, 720, 1440, 0.2f, Env(0.01f, 0.05f, 0.4f, 0.07f)), 4000)},
               0.5f});
  r.push_back({"ui_close", "a window closing",
               {SweepTone(Wave::Sine, 0, 0.15f, 900, 430, 0.5f, Env(0.005f, 0.05f, 0.45f, 0.08f)),
                Soft(SweepTone(Wave::Triangle, 0, 0.12f, 450, 215, 0.25f, Env(0.005f, 0.04f, 0.4f, 0.07f)), 3000)},
               0.5f});
  r.push_back({"ui_bubble", "a window closing with a soft pop",
               {SweepTone(Wave::Sine, 0, 0.09f, 280, 1100, 0.6f, Env(0.004f, 0.03f, 0.5f, 0.04f)),
                SweepTone(Wave::Sine, 0.06f, 0.08f, 380, 1400, 0.35f, Env(0.004f, 0.03f, 0.4f, 0.04f))},
               0.55f});

  r.push_back({"drill", "a drilled group of cubes",
               {NoiseTone(0, 0.14f, 9000, 4000, 2600, 0.5f, Env(0.002f, 0.05f, 0.3f, 0.07f), 11),
                Soft(SweepTone(Wave::Square, 0, 0.11f, 190, 80, 0.35f, thump), 900),
                SweepTone(Wave::Sine, 0, 0.12f, 140, 60, 0.5f, thump)},
               0.75f});
  r.push_back({"stone_hit", "a drill on a stone that holds",
               {Soft(SweepTone(Wave::Triangle, 0, 0.13f, 240, 170, 0.55f, thump), 2500),
                NoiseTone(0, 0.04f, 12000, 8000, 6000, 0.35f, blip, 23),
                SweepTone(Wave::Sine, 0, 0.1f, 520, 430, 0.2f, blip)},
               0.7f});
  r.push_back({"stone_break", "a stone broken",
               {NoiseTone(0, 0.32f, 7000, 1500, 2400, 0.6f, Env(0.002f, 0.1f, 0.3f, 0.18f), 37),
                SweepTone(Wave::Sine, 0, 0.28f, 130, 45, 0.6f, thump),
                Soft(SweepTone(Wave::Triangle, 0.02f, 0.18f, 320, 160, 0.3f, thump), 2000),
                NoiseTone(0.08f, 0.12f, 5000, 3000, 3500, 0.25f, blip, 41)},
               0.8f});
  r.push_back({"stun", "the character stunned: a dizzy wobble",
               {Vibrato(SweepTone(Wave::Triangle, 0, 0.5f, 950, 520, 0.45f, Env(0.005f, 0.1f, 0.6f, 0.2f)), 11, 90),
                Vibrato(SweepTone(Wave::Sine, 0.12f, 0.4f, 1250, 700, 0.25f, Env(0.01f, 0.1f, 0.5f, 0.18f)), 13, 70),
                SweepTone(Wave::Sine, 0, 0.1f, 160, 70, 0.4f, thump)},
               0.7f});
  r.push_back({"cube_clear", "a settled group clearing itself",
               {Note(Wave::Sine, 0, 0.16f, C6, 0.4f, pluck), Note(Wave::Sine, 0.05f, 0.16f, E6, 0.35f, pluck),
                Note(Wave::Sine, 0.1f, 0.22f, G6, 0.35f, pluck),
                Soft(Note(Wave::Triangle, 0.1f, 0.22f, C7, 0.12f, pluck), 6000)},
               0.6f});
  r.push_back({"combo", "a combo paid out",
               {Soft(Duty(Note(Wave::Square, 0, 0.1f, C5, 0.22f, pluck), 0.25f), 3200),
                Soft(Duty(Note(Wave::Square, 0.06f, 0.1f, E5, 0.22f, pluck), 0.25f), 3200),
                Soft(Duty(Note(Wave::Square, 0.12f, 0.1f, G5, 0.22f, pluck), 0.25f), 3200),
                Soft(Duty(Note(Wave::Square, 0.18f, 0.28f, C6, 0.25f, pluck), 0.25f), 3200),
                Note(Wave::Sine, 0.18f, 0.28f, C5, 0.3f, pluck)},
               0.65f});
  r.push_back({"skill_collect", "a skill cube collected",
               {SweepTone(Wave::Sine, 0, 0.3f, 620, 1560, 0.45f, Env(0.005f, 0.08f, 0.5f, 0.12f)),
                Vibrato(Soft(SweepTone(Wave::Triangle, 0.05f, 0.28f, 930, 2340, 0.2f, Env(0.01f, 0.08f, 0.4f, 0.12f)),
                             5000),
                        16, 25)},
               0.6f});
  r.push_back({"skill_cast", "a skill taking effect",
               {NoiseTone(0, 0.5f, 900, 7000, 3000, 0.35f, Env(0.08f, 0.15f, 0.5f, 0.2f), 53),
                SweepTone(Wave::Sine, 0, 0.5f, 380, 1200, 0.4f, Env(0.05f, 0.1f, 0.6f, 0.2f)),
                Note(Wave::Triangle, 0.25f, 0.3f, E6, 0.15f, pluck)},
               0.65f});
  r.push_back({"impact", "a skill or hammer hit on the boss; the character's fall",
               {SweepTone(Wave::Sine, 0, 0.38f, 160, 38, 0.7f, Env(0.002f, 0.12f, 0.3f, 0.2f)),
                Soft(SweepTone(Wave::Triangle, 0, 0.16f, 440, 190, 0.3f, thump), 2200),
                NoiseTone(0, 0.22f, 6000, 1200, 1600, 0.45f, thump, 67),
                Soft(SweepTone(Wave::Square, 0, 0.1f, 90, 60, 0.25f, thump), 600)},
               0.85f});
  r.push_back({"revive", "the character coming back",
               {Vibrato(Note(Wave::Triangle, 0, 0.3f, C5, 0.3f, pluck), 6, 12),
                Vibrato(Note(Wave::Triangle, 0.1f, 0.3f, G5, 0.3f, pluck), 6, 12),
                Vibrato(Note(Wave::Triangle, 0.2f, 0.35f, C6, 0.3f, pluck), 6, 12),
                Vibrato(Note(Wave::Sine, 0.3f, 0.5f, E6, 0.3f, Env(0.01f, 0.1f, 0.5f, 0.3f)), 6, 15)},
               0.65f});
  r.push_back({"die", "the character caught by the spikes",
               {Vibrato(SweepTone(Wave::Triangle, 0, 0.75f, 620, 150, 0.45f, Env(0.005f, 0.1f, 0.7f, 0.25f), Sweep::Linear),
                        6, 30),
                SweepTone(Wave::Sine, 0, 0.75f, 413, 100, 0.3f, Env(0.005f, 0.1f, 0.6f, 0.25f), Sweep::Linear),
                SweepTone(Wave::Sine, 0, 0.2f, 120, 50, 0.45f, thump)},
               0.7f});
  r.push_back({"boss_attack", "the boss launching a skill: a low growl",
               {Vibrato(Soft(SweepTone(Wave::Saw, 0, 0.55f, 115, 72, 0.45f, Env(0.03f, 0.1f, 0.7f, 0.2f)), 850), 9, 60),
                Soft(SweepTone(Wave::Saw, 0, 0.55f, 172, 108, 0.2f, Env(0.05f, 0.1f, 0.6f, 0.2f)), 700),
                Vibrato(Soft(SweepTone(Wave::Saw, 0, 0.5f, 345, 215, 0.12f, Env(0.05f, 0.1f, 0.5f, 0.2f)), 1500), 9, 60),
                NoiseTone(0, 0.45f, 1500, 600, 900, 0.2f, swell, 71)},
               0.75f});
  r.push_back({"fireball", "a fireball flying",
               {NoiseTone(0, 0.6f, 1600, 380, 2000, 0.5f, Env(0.05f, 0.15f, 0.6f, 0.25f), 83),
                SweepTone(Wave::Sine, 0, 0.6f, 310, 120, 0.35f, Env(0.04f, 0.1f, 0.6f, 0.25f)),
                NoiseTone(0.05f, 0.3f, 6000, 3000, 4500, 0.12f, pluck, 89)},
               0.7f});
  r.push_back({"lock", "cubes being locked",
               {Soft(Duty(Note(Wave::Square, 0, 0.05f, 98, 0.25f, blip), 0.3f), 4000),
                Soft(Duty(Note(Wave::Square, 0.07f, 0.06f, 94, 0.25f, blip), 0.3f), 4000),
                Soft(SweepTone(Wave::Triangle, 0.07f, 0.16f, 520, 470, 0.35f, thump), 2500)},
               0.6f});
  r.push_back({"shield", "the shield going up",
               {Vibrato(SweepTone(Wave::Sine, 0, 0.55f, 400, 800, 0.4f, swell), 7, 20),
                Vibrato(SweepTone(Wave::Triangle, 0, 0.55f, 600, 1200, 0.15f, swell), 7, 20),
                Note(Wave::Sine, 0.3f, 0.25f, G6, 0.12f, pluck)},
               0.6f});
  r.push_back({"coin", "a coin gained",
               {Soft(Note(Wave::Square, 0, 0.07f, B5, 0.25f, Env(0.002f, 0.02f, 0.8f, 0.01f)), 5000),
                Soft(Note(Wave::Square, 0.065f, 0.28f, E6, 0.25f, Env(0.002f, 0.06f, 0.5f, 0.18f)), 5000),
                Note(Wave::Sine, 0.065f, 0.28f, E5, 0.2f, Env(0.002f, 0.06f, 0.5f, 0.18f))},
               0.55f});
  r.push_back({"coin_box", "a coin box opened",
               {SweepTone(Wave::Sine, 0, 0.12f, 300, 900, 0.4f, blip),
                Soft(Note(Wave::Square, 0.1f, 0.08f, G5, 0.2f, pluck), 5000),
                Soft(Note(Wave::Square, 0.17f, 0.08f, B5, 0.2f, pluck), 5000),
                Soft(Note(Wave::Square, 0.24f, 0.35f, E6, 0.22f, pluck), 5000),
                Note(Wave::Sine, 0.24f, 0.35f, E5, 0.22f, pluck)},
               0.6f});
  r.push_back({"wheel_tick", "the lucky wheel passing a slot",
               {Soft(Note(Wave::Triangle, 0, 0.03f, 90, 0.5f, blip), 6000),
                NoiseTone(0, 0.015f, 14000, 14000, 8000, 0.2f, blip, 97)},
               0.45f});
  r.push_back({"wheel_prize", "the lucky wheel stopping on a prize",
               {Note(Wave::Triangle, 0, 0.12f, C5, 0.35f, pluck), Note(Wave::Triangle, 0.1f, 0.12f, E5, 0.35f, pluck),
                Note(Wave::Triangle, 0.2f, 0.12f, G5, 0.35f, pluck),
                Vibrato(Note(Wave::Triangle, 0.3f, 0.5f, C6, 0.4f, Env(0.005f, 0.1f, 0.6f, 0.25f)), 6, 12),
                Note(Wave::Sine, 0.3f, 0.5f, E5, 0.2f, Env(0.005f, 0.1f, 0.6f, 0.25f))},
               0.65f});
  {
    // A short fanfare: a rising run, then a held major chord.
    Recipe win{"win", "a level won", {}, 0.7f};
    const float run[] = {G4, C5, E5, G5};
    for (int i = 0; i < 4; ++i) win.tones.push_back(Note(Wave::Triangle, 0.12f * i, 0.14f, run[i], 0.35f, pluck));
    const Envelope hold = Env(0.01f, 0.15f, 0.6f, 0.4f);
    for (float n : {C5, E5, G5}) win.tones.push_back(Vibrato(Note(Wave::Triangle, 0.5f, 0.9f, n, 0.22f, hold), 5, 10));
    win.tones.push_back(Vibrato(Note(Wave::Sine, 0.5f, 0.9f, C6, 0.3f, hold), 5, 12));
    win.tones.push_back(Note(Wave::Sine, 0.5f, 0.9f, C4, 0.25f, hold));
    r.push_back(win);
  }
  {
    // Three falling steps and a long sinking last note.
    Recipe lose{"lose", "a level lost", {}, 0.65f};
    const float steps[] = {G4, F4 + 1, F4};
    for (int i = 0; i < 3; ++i) lose.tones.push_back(Note(Wave::Triangle, 0.28f * i, 0.26f, steps[i], 0.4f, pluck));
    Tone last = Vibrato(Note(Wave::Triangle, 0.84f, 0.8f, E4, 0.4f, Env(0.01f, 0.1f, 0.7f, 0.35f)), 5, 35);
    last.freqEnd = NoteHz(E4 - 1.5f);
    lose.tones.push_back(last);
    lose.tones.push_back(Note(Wave::Sine, 0.84f, 0.8f, E4 - 12, 0.25f, Env(0.01f, 0.1f, 0.6f, 0.35f)));
    r.push_back(lose);
  }
  return r;
}

}  // namespace

const std::vector<eng::Recipe>& SoundRecipes() {
  static const std::vector<eng::Recipe> recipes = Build();
  return recipes;
}
