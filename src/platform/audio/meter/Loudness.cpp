/*
 * Measures one mono sound along two separate paths. The samples pass through libebur128 for
 * loudness and through a Fourier transform for the centroid and band shares, while the peak is
 * read straight from them. A field keeps its default unless its path yields a usable result, so
 * empty or silent input returns the floors and zero shares.
 */
#include "platform/audio/meter/Loudness.hpp"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>

namespace eng {
namespace {

// The power spectrum of the whole sound, zero-padded to a power of two.
std::vector<double> PowerSpectrum(const std::vector<float>& s, size_t& n) {
  // The caller needs n to turn bin numbers into hertz; 5 samples give n = 8.
  n = 1;
  while (n < s.size()) n <<= 1;
  std::vector<std::complex<double>> a(n);
  for (size_t i = 0; i < s.size(); ++i) a[i] = s[i];
  // In-place radix-2 transform.
  for (size_t i = 1, j = 0; i < n; ++i) {
    // j counts with its bits reversed, the carry running down from the top: for n = 8, i = 1, 2, 3
    // gives j = 4, 2, 6.
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    // Swapping only when i < j moves each pair once; a second swap would undo the first.
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> w = std::polar(1.0, -2 * M_PI / double(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> u = 1;
      for (size_t k = 0; k < len / 2; ++k, u *= w) {
        const auto x = a[i + k], y = a[i + k + len / 2] * u;
        a[i + k] = x + y;
        a[i + k + len / 2] = x - y;
      }
    }
  }
  // Real input makes the upper half of the spectrum a mirror image, so bins 0 to n/2 are enough.
  std::vector<double> p(n / 2 + 1);
  for (size_t i = 0; i < p.size(); ++i) p[i] = std::norm(a[i]);
  return p;
}

}  // namespace

SoundMeasure MeasureSound(const std::vector<float>& samples, int sampleRate) {
  SoundMeasure m;
  if (samples.empty() || sampleRate <= 0) return m;
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  if (peak > 0) m.peakDb = 20 * std::log10(double(peak));

  std::unique_ptr<ebur128_state, void (*)(ebur128_state*)> st(
      ebur128_init(1, unsigned(sampleRate), EBUR128_MODE_M | EBUR128_MODE_I),
      [](ebur128_state* s) { ebur128_destroy(&s); });
  if (st) {
    // Fed in 10 ms steps, reading the 400 ms window after each; the sound
    // is followed by 400 ms of silence so its end is heard in full.
    std::vector<float> padded(samples);
    padded.resize(samples.size() + size_t(sampleRate) * 2 / 5, 0.f);
    const size_t step = size_t(sampleRate) / 100;
    for (size_t at = 0; at < padded.size(); at += step) {
      const size_t n = std::min(step, padded.size() - at);
      ebur128_add_frames_float(st.get(), padded.data() + at, n);
      double l = 0;
      // Silence reads as minus infinity, which must not replace the floor.
      if (ebur128_loudness_momentary(st.get(), &l) == EBUR128_SUCCESS && std::isfinite(l))
        m.momentaryMax = std::max(m.momentaryMax, l);
    }
    double l = 0;
    if (ebur128_loudness_global(st.get(), &l) == EBUR128_SUCCESS && std::isfinite(l)) m.integrated = l;
  }

  size_t n = 0;
  const auto p = PowerSpectrum(samples, n);
  double total = 0, weighted = 0, low = 0, mid = 0, high = 0;
  // Bin 0 is the constant offset, not sound, so it stays out of the total.
  for (size_t i = 1; i < p.size(); ++i) {
    const double f = double(i) * sampleRate / double(n);
    total += p[i];
    weighted += p[i] * f;
    // 200 to 500 Hz counts only towards the total, so the three shares can sum to less than 1.
    if (f < 200) low += p[i];
    if (f >= 500 && f <= 4000) mid += p[i];
    if (f > 4000) high += p[i];
  }
  if (total > 0) {
    m.centroidHz = weighted / total;
    m.lowShare = low / total;
    m.midShare = mid / total;
    m.highShare = high / total;
  }
  return m;
}

}  // namespace eng
