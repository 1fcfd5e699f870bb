/*
 * WriteWav builds a whole 16-bit mono file in memory and writes it in one go. MixHeard rebuilds
 * the effects of a time window from a headless log, grouping events by voice and adding each
 * clip's samples into one buffer; music events, which have a negative voice, are left out. Its
 * sums can go beyond 1, and WriteWav clamps them.
 */
#include "platform/audio/WavFile.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>

#include "platform/audio/Audio.hpp"

namespace eng {

namespace {
// WAV numbers go low byte first, the opposite of the MIDI writer's.
void Put32(std::string& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(char((v >> (8 * i)) & 0xff));
}
void Put16(std::string& b, uint16_t v) {
  b.push_back(char(v & 0xff));
  b.push_back(char(v >> 8));
}
}  // namespace

bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate, std::string& error) {
  std::string b;
  const uint32_t data = uint32_t(samples.size() * 2);
  b += "RIFF";
  // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for the
  // data header make 36.
  Put32(b, 36 + data);
  b += "WAVEfmt ";
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, 1);  // mono
  Put32(b, uint32_t(sampleRate));
  Put32(b, uint32_t(sampleRate) * 2);
  Put16(b, 2);
  Put16(b, 16);
  b += "data";
  Put32(b, data);
  for (float s : samples) Put16(b, uint16_t(int16_t(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f))));
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(b.data(), std::streamsize(b.size()));
  // Closing flushes the buffer, so the test below also catches a write that fails this late.
  f.close();
  if (!f) {
    error = "cannot write the sound file '" + path + "'";
    return false;
  }
  return true;
}

std::vector<float> MixHeard(const std::vector<HeadlessAudio::Event>& log, double from, double to, int sampleRate) {
  std::vector<float> out(size_t(std::max(0.0, (to - from) * sampleRate)), 0.f);
  // Each voice's sounds in order: one plays until the next event on its voice.
  std::map<int, std::vector<const HeadlessAudio::Event*>> voices;
  for (const auto& e : log)
    if (e.voice >= 0) voices[e.voice].push_back(&e);
  for (auto& [voice, events] : voices) {
    for (size_t i = 0; i < events.size(); ++i) {
      const auto& e = *events[i];
      if (e.clip.empty()) continue;
      const AudioClip* c = Audio::HasClip(e.clip) ? Audio::Clip(e.clip) : nullptr;
      if (!c || c->isMusic() || c->sampleRate <= 0) continue;
      // A stop event makes no sound itself, but its time cuts off the sound before it.
      const double cut = i + 1 < events.size() ? events[i + 1]->at : to;
      const double step = double(c->sampleRate) / sampleRate;
      for (size_t k = 0;; ++k) {
        const double t = e.at + double(k) / sampleRate;
        if (t >= cut || t >= to) break;
        // Takes the sample at or before the wanted position: a 22050 Hz clip mixed at 44100 has
        // step 0.5, so each sample is used twice.
        const size_t src = size_t(double(k) * step);
        if (src >= c->samples.size()) break;
        // k still advances before the window opens, so a sound begun earlier enters partway
        // through.
        if (t < from) continue;
        const size_t at = size_t((t - from) * sampleRate);
        if (at < out.size()) out[at] += c->samples[src];
      }
    }
  }
  return out;
}

}  // namespace eng
