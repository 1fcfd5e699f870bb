// Renders every sound effect and tune of the game and prints how loud each
// is against its class's loudness, its peak, its spectral centroid and the
// share of its energy below 200 Hz, between 500 Hz and 4 kHz and above 4 kHz.
// Fails (exit 1) when a sound is more than 2 dB off its class or peaks above
// -1 dBFS, a chain clear's centroid is 4 kHz or more, or a warning has less
// than 30 % of its energy between 500 Hz and 4 kHz.
//
//   sound-report [--fit] [--no-tunes]
//
// --fit also prints each effect's loudness when its loudest sample is at
// 0 dBFS, the number the recipes are trimmed by. Tunes are rendered with
// fluidsynth through the game's sound font, as the player hears them.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/audio/Audio.hpp"
#include "platform/audio/meter/Loudness.hpp"
#include "presentation/GameSounds.hpp"
#include "presentation/SoundNames.hpp"

namespace {

constexpr double kTolerance = 2.0;   // dB either side of the class's loudness
constexpr double kPeakLimit = -1.0;  // dBFS
constexpr double kWarningMid = 0.3;  // a warning's least share of energy between 500 Hz and 4 kHz
constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// A tune rendered by fluidsynth, mono; empty when it cannot be.
std::vector<float> RenderTune(const eng::AudioClip& c, std::string& why) {
  char dir[] = "/tmp/sound-report-XXXXXX";
  if (!mkdtemp(dir)) return why = "no temporary folder", std::vector<float>{};
  const std::string mid = std::string(dir) + "/t.mid", raw = std::string(dir) + "/t.raw";
  {
    std::ofstream f(mid, std::ios::binary);
    f.write(reinterpret_cast<const char*>(c.midi.data()), std::streamsize(c.midi.size()));
  }
  const std::string cmd = "fluidsynth -ni -q -g 1.0 -r 44100 -T raw -O s16 -F '" + raw + "' '" + kSoundFont + "' '" + mid +
                          "' >/dev/null 2>&1";
  std::vector<float> out;
  if (std::system(cmd.c_str()) != 0) {
    why = "fluidsynth could not render it";
  } else {
    std::ifstream f(raw, std::ios::binary);
    int16_t lr[2];
    while (f.read(reinterpret_cast<char*>(lr), sizeof lr)) out.push_back(float(lr[0] + lr[1]) / 65536.f);
    if (out.empty()) why = "fluidsynth rendered nothing";
  }
  std::remove(mid.c_str());
  std::remove(raw.c_str());
  rmdir(dir);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  bool fit = false, tunes = true;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--fit")) fit = true;
    else if (!std::strcmp(argv[i], "--no-tunes")) tunes = false;
    else {
      std::fprintf(stderr, "sound-report: unknown option '%s' (it takes --fit and --no-tunes)\n", argv[i]);
      return 2;
    }
  }
  AddGameSounds();
  std::printf("%-14s %-8s %7s %7s %6s %7s %8s %6s %6s %6s%s\n", "sound", "class", "LUFS", "target", "off", "peak",
              "centroid", "<200", "mid", ">4k", fit ? "   at 0 dBFS" : "");
  int bad = 0;
  auto row = [&](const char* name, SoundClass cls, double loud, const eng::SoundMeasure& m) {
    const auto& info = ClassInfo(cls);
    const double off = loud - info.loudness;
    // What a class needs of its spectrum: a chain clear has body under its
    // sparkle; a warning carries on a phone's speaker.
    const bool spectrum = (cls == SoundClass::chain && m.centroidHz >= 4000) ||
                          (cls == SoundClass::warning && m.midShare < kWarningMid);
    const bool wrong = std::fabs(off) > kTolerance || m.peakDb > kPeakLimit || spectrum;
    bad += wrong;
    std::printf("%-14s %-8s %7.1f %7.1f %+6.1f %7.1f %8.0f %5.0f%% %5.0f%% %5.0f%%", name, info.name, loud,
                double(info.loudness), off, m.peakDb, m.centroidHz, 100 * m.lowShare, 100 * m.midShare,
                100 * m.highShare);
    if (fit) std::printf("   %7.2f", loud - m.peakDb);
    std::printf("%s\n", wrong ? "   OFF" : "");
  };
  for (size_t i = 0; i < size_t(Sfx::count); ++i) {
    const Sfx s = Sfx(i);
    const eng::AudioClip* c = SoundClip(s);
    if (!c) {
      std::printf("%-14s missing\n", ClipName(s));
      ++bad;
      continue;
    }
    const auto m = eng::MeasureSound(c->samples, c->sampleRate);
    row(ClipName(s), ClassOf(s), m.momentaryMax, m);
  }
  if (tunes) {
    for (size_t i = 0; i < size_t(Bgm::count); ++i) {
      const Bgm b = Bgm(i);
      const eng::AudioClip* c = eng::Audio::Clip(ClipName(b));
      std::string why = "no such tune";
      const auto samples = c ? RenderTune(*c, why) : std::vector<float>{};
      if (samples.empty()) {
        std::printf("%-14s not measured: %s\n", ClipName(b), why.c_str());
        ++bad;
        continue;
      }
      const auto m = eng::MeasureSound(samples, 44100);
      row(ClipName(b) + 6, SoundClass::music, m.integrated, m);
    }
  }
  if (bad)
    std::printf("%d sound%s off the mix (more than %.0f dB from its class, peaking above %.0f dBFS, or short of its "
                "class's spectrum)\n",
                bad, bad == 1 ? "" : "s", kTolerance, kPeakLimit);
  return bad ? 1 : 0;
}
