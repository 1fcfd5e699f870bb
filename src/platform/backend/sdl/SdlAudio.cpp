#include "platform/backend/sdl/SdlAudio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioBackend.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"

namespace eng::sdl {

namespace {

// Where Debian's timgm6mb-soundfont puts its General MIDI font.
constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
#ifdef __EMSCRIPTEN__
// The page has no synthesiser: each tune was rendered from the game's MIDI at
// build time (tools/web/make-assets), named after its clip.
constexpr const char* kPageMusic = "/assets/music/";
#endif

struct CachedChunk {
  Mix_Chunk* chunk = nullptr;
  const float* data = nullptr;  // to notice a different clip at a reused address
  size_t size = 0;
};
struct CachedMusic {
  Mix_Music* music = nullptr;
  const uint8_t* data = nullptr;
  size_t size = 0;
};

struct Mixer {
  bool open = false;
  bool musicReady = false;
  int freq = 0;
  Uint16 format = 0;
  int channels = 0;
  int allocated = 0;
  std::string font;
  std::map<const AudioClip*, CachedChunk> chunks;
  std::set<std::string> warned;  // one warning per bad clip
  int chunksMade = 0;

  // Music. Loading a piece loads the whole sound font (some 6 MB in memory
  // each), a long pause: a piece is loaded on a thread of its own when it is
  // asked for (the one playing as soon as the device opens), starts once
  // loaded, and once it plays the other pieces go, so one sound font is held
  // for the music, two while the next piece loads. `lock` guards everything
  // below; `loading` lets one piece load at a time.
  std::mutex lock, loading;
  std::condition_variable loaded;  // a piece came off the queue
  std::thread loader;
  bool loaderRunning = false;
  bool stopLoading = false;
  std::deque<const AudioClip*> queue;   // still to load
  std::multiset<const AudioClip*> inFlight;  // loading now
  const AudioClip* wanted = nullptr;    // the piece asked for, while it should play
  float wantedVolume = 1.f;
  std::map<const AudioClip*, CachedMusic> music;
  std::vector<std::pair<std::string, std::string>> loadWarnings;  // (key, message) from the loader
  int musicLoaded = 0, musicFailed = 0;

  ~Mixer() {
    // A program that ends with the device open still lets the loader finish.
    {
      std::lock_guard<std::mutex> held(lock);
      stopLoading = true;
    }
    if (loader.joinable()) loader.join();
  }
};
Mixer g;
std::atomic<float> g_peak{0.f};  // written by the mixer's thread

// Meters what the mixer sends to the device (S16 or F32 output).
void Meter(void*, Uint8* stream, int len) {
  float peak = 0;
  if (g.format == AUDIO_S16SYS) {
    const auto* s = reinterpret_cast<const Sint16*>(stream);
    for (int i = 0; i < len / 2; ++i) peak = std::max(peak, std::fabs(s[i] / 32768.f));
  } else if (g.format == AUDIO_F32SYS) {
    const auto* s = reinterpret_cast<const float*>(stream);
    for (int i = 0; i < len / 4; ++i) peak = std::max(peak, std::fabs(s[i]));
  }
  float old = g_peak.load();
  while (peak > old && !g_peak.compare_exchange_weak(old, peak)) {
  }
}

void WarnOnce(const std::string& key, const std::string& msg) {
  if (g.warned.insert(key).second) Debug::LogWarning(msg);
}

int Vol(float v) { return int(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

bool EnsureChannel(int voice) {
  if (voice < 0) return false;
  if (voice >= g.allocated) {
    g.allocated = Mix_AllocateChannels(std::max(voice + 1, g.allocated * 2));
  }
  return voice < g.allocated;
}

// Converts a clip's mono float samples to the device's format, once.
Mix_Chunk* ChunkFor(const AudioClip& clip) {
  auto it = g.chunks.find(&clip);
  if (it != g.chunks.end()) {
    if (it->second.data == clip.samples.data() && it->second.size == clip.samples.size()) return it->second.chunk;
    Mix_FreeChunk(it->second.chunk);
    g.chunks.erase(it);
  }
  if (clip.samples.empty()) return nullptr;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip.sampleRate, g.format, Uint8(g.channels), g.freq) < 0) {
    WarnOnce("cvt:" + clip.name, "audio: cannot convert clip '" + clip.name + "' to the device's format: " +
                                     SDL_GetError());
    return nullptr;
  }
  const int len = int(clip.samples.size() * sizeof(float));
  auto* buf = static_cast<Uint8*>(SDL_malloc(size_t(len) * std::max(cvt.len_mult, 1)));
  if (!buf) return nullptr;
  std::memcpy(buf, clip.samples.data(), size_t(len));
  cvt.buf = buf;
  cvt.len = len;
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    SDL_free(buf);
    WarnOnce("cvt:" + clip.name, "audio: cannot convert clip '" + clip.name + "': " + SDL_GetError());
    return nullptr;
  }
  auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
  if (!chunk) {
    SDL_free(buf);
    return nullptr;
  }
  chunk->allocated = 1;  // Mix_FreeChunk frees the buffer too
  chunk->abuf = buf;
  chunk->alen = Uint32(cvt.needed ? cvt.len_cvt : len);
  chunk->volume = MIX_MAX_VOLUME;
  g.chunks[&clip] = CachedChunk{chunk, clip.samples.data(), clip.samples.size()};
  g.chunksMade++;
  return chunk;
}

// The piece loaded already, or null (with `known` false when it never was).
Mix_Music* LoadedMusic(const AudioClip& clip, bool& known) {
  auto it = g.music.find(&clip);
  known = it != g.music.end() && it->second.data == clip.midi.data() && it->second.size == clip.midi.size();
  return known ? it->second.music : nullptr;
}

// Loads a piece and keeps it. Called with g.lock held; lets it go while
// the piece loads, so the game goes on meanwhile. Warnings wait in
// g.loadWarnings for the game's thread.
Mix_Music* LoadMusic(const AudioClip& clip, std::unique_lock<std::mutex>& held) {
  const auto flying = g.inFlight.insert(&clip);
  held.unlock();
  Mix_Music* m = nullptr;
  std::string why;
  {
    std::lock_guard<std::mutex> one(g.loading);
    // The clip's bytes live as long as the clip, which outlives its playing.
#ifdef __EMSCRIPTEN__
    m = Mix_LoadMUS((kPageMusic + clip.name + ".ogg").c_str());
#else
    SDL_RWops* rw = SDL_RWFromConstMem(clip.midi.data(), int(clip.midi.size()));
    m = rw ? Mix_LoadMUSType_RW(rw, MUS_MID, 1) : nullptr;
#endif
    if (!m) why = Mix_GetError();
  }
  held.lock();
  g.inFlight.erase(flying);
  if (auto it = g.music.find(&clip); it != g.music.end() && it->second.music) Mix_FreeMusic(it->second.music);
  g.music[&clip] = CachedMusic{m, clip.midi.data(), clip.midi.size()};
  if (m) {
    g.musicLoaded++;
  } else {
    g.musicFailed++;
    g.loadWarnings.emplace_back("mus:" + clip.name, "audio: the mixer refused music '" + clip.name + "': " + why);
  }
  g.loaded.notify_all();
  return m;
}

// Frees every loaded piece but the one playing. With g.lock held.
void KeepOnly(const AudioClip& playing) {
  for (auto it = g.music.begin(); it != g.music.end();) {
    if (it->first == &playing) {
      ++it;
      continue;
    }
    if (it->second.music) Mix_FreeMusic(it->second.music);
    it = g.music.erase(it);
  }
}

// Starts a loaded piece if it is the one asked for. With g.lock held.
void StartIfWanted(const AudioClip& clip, Mix_Music* m) {
  if (g.wanted != &clip || !m) return;
  Mix_HaltMusic();
  Mix_VolumeMusic(Vol(g.wantedVolume));
  if (Mix_PlayMusic(m, -1) < 0) {
    g.loadWarnings.emplace_back("playmus:" + clip.name,
                                "audio: cannot play music '" + clip.name + "': " + Mix_GetError());
    return;
  }
  KeepOnly(clip);
}

void LoadQueuedMusic() {
  std::unique_lock<std::mutex> held(g.lock);
  while (!g.stopLoading && !g.queue.empty()) {
    const AudioClip* clip = g.queue.front();
    g.queue.pop_front();
    bool known = false;
    LoadedMusic(*clip, known);
    if (known) continue;
    StartIfWanted(*clip, LoadMusic(*clip, held));
  }
  g.queue.clear();
  g.loaderRunning = false;
  g.loaded.notify_all();
  held.unlock();
  // What SDL keeps for this thread (its error text) goes with it; SDL frees
  // that by itself only for threads it made.
  SDL_TLSCleanup();
}

// Logs what the loader had to say, on the game's thread.
void TellLoadWarnings() {
  std::vector<std::pair<std::string, std::string>> said;
  {
    std::lock_guard<std::mutex> held(g.lock);
    said.swap(g.loadWarnings);
  }
  for (auto& [key, msg] : said) WarnOnce(key, msg);
}

// The loader takes the queue, started again if it has finished. With g.lock held.
void WakeLoader() {
  if (g.loaderRunning) return;
  // A finished loader only has its thread's cleanup left, which needs no lock.
  if (g.loader.joinable()) g.loader.join();
  g.stopLoading = false;
  g.loaderRunning = true;
  g.loader = std::thread(LoadQueuedMusic);
}

bool Pending(const AudioClip* clip) {
  return clip && (g.inFlight.count(clip) || std::find(g.queue.begin(), g.queue.end(), clip) != g.queue.end());
}

class SdlMixerBackend : public AudioBackend {
 public:
  const char* name() const override { return "sdl-mixer"; }
  void Release(int voice) override {
    if (g.open && voice >= 0 && voice < g.allocated) Mix_HaltChannel(voice);
  }
  void Play(int voice, const AudioClip& clip, float volume, bool loop, double) override {
    if (!g.open || !EnsureChannel(voice)) return;
    Mix_Chunk* c = ChunkFor(clip);
    if (!c) return;
    Mix_Volume(voice, Vol(volume));
    // Playing on the voice's own channel replaces what it was playing.
    if (Mix_PlayChannel(voice, c, loop ? -1 : 0) < 0)
      WarnOnce("play:" + clip.name, "audio: cannot play '" + clip.name + "': " + Mix_GetError());
  }
  void Stop(int voice, double) override {
    if (g.open && voice >= 0 && voice < g.allocated) Mix_HaltChannel(voice);
  }
  void SetVolume(int voice, float volume) override {
    if (g.open && voice >= 0 && voice < g.allocated) Mix_Volume(voice, Vol(volume));
  }
  void PlayMusic(const AudioClip& music, float volume, double) override {
    if (!g.open) return;
    if (!g.musicReady) {
      Mix_HaltMusic();
      return;  // warned once when the device opened
    }
    {
      std::unique_lock<std::mutex> held(g.lock);
      Mix_HaltMusic();
      g.wanted = &music;
      g.wantedVolume = volume;
      bool known = false;
      Mix_Music* m = LoadedMusic(music, known);
      if (known) {
        StartIfWanted(music, m);
      } else if (Pending(&music)) {
        // Next off the queue; the loader starts it.
        auto q = std::find(g.queue.begin(), g.queue.end(), &music);
        if (q != g.queue.end()) {
          g.queue.erase(q);
          g.queue.push_front(&music);
        }
      } else {
#ifdef __EMSCRIPTEN__
        // A rendered tune opens at once (it streams as it plays), and the page has no threads.
        StartIfWanted(music, LoadMusic(music, held));
#else
        // Loaded off the game's thread; the loader starts it.
        g.queue.push_front(&music);
        WakeLoader();
#endif
      }
    }
    TellLoadWarnings();
  }
  void StopMusic(double) override {
    if (!g.open) return;
    std::lock_guard<std::mutex> held(g.lock);
    g.wanted = nullptr;
    Mix_HaltMusic();
  }
  void SetMusicVolume(float volume) override {
    if (!g.open) return;
    std::lock_guard<std::mutex> held(g.lock);
    g.wantedVolume = volume;
    Mix_VolumeMusic(Vol(volume));
  }
};

// The first existing file of a sound-font list ("a.sf2:b.sf2"), or "".
std::string FirstExisting(const std::string& list) {
  size_t at = 0;
  while (at <= list.size()) {
    size_t end = list.find_first_of(":;", at);
    if (end == std::string::npos) end = list.size();
    const std::string p = list.substr(at, end - at);
    std::error_code ec;
    if (!p.empty() && std::filesystem::is_regular_file(p, ec)) return p;
    at = end + 1;
  }
  return "";
}

void FindMusic() {
  g.musicReady = false;
#ifdef __EMSCRIPTEN__
  for (int i = 0; i < Mix_GetNumMusicDecoders(); ++i)
    if (std::strcmp(Mix_GetMusicDecoder(i), "OGG") == 0) g.musicReady = true;
  if (!g.musicReady) Debug::LogWarning("audio: this SDL2_mixer cannot play OGG; music is silent");
  g.font = "the tunes rendered for the page";
  return;
#endif
  const char* env = std::getenv("SDL_SOUNDFONTS");
  const std::string wanted = env && *env ? env : kDefaultSoundFont;
  const std::string font = FirstExisting(wanted);
  bool midi = false;
  for (int i = 0; i < Mix_GetNumMusicDecoders(); ++i)
    if (std::strcmp(Mix_GetMusicDecoder(i), "MIDI") == 0) midi = true;
  if (!midi) {
    Debug::LogWarning("audio: this SDL2_mixer cannot play MIDI; music is silent");
    return;
  }
  if (font.empty()) {
    Debug::LogWarning("audio: no General MIDI sound font at '" + wanted +
                      "'; music is silent (install the Debian package timgm6mb-soundfont)");
    return;
  }
  Mix_SetSoundFonts(font.c_str());
  g.font = font;
  g.musicReady = true;
}

}  // namespace

bool OpenAudio(World& world) {
  if (!g.open) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
      Debug::LogWarning(std::string("audio: no sound device (") + SDL_GetError() + "); the game runs silent");
      return false;
    }
#ifdef __EMSCRIPTEN__
    Mix_Init(MIX_INIT_OGG);
#else
    Mix_Init(MIX_INIT_MID);
#endif
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) < 0) {
      Debug::LogWarning(std::string("audio: cannot open the sound device (") + Mix_GetError() +
                        "); the game runs silent");
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    g.freq = freq, g.format = format, g.channels = channels;
    g.allocated = Mix_AllocateChannels(16);
    g.open = true;
    g_peak = 0.f;
    Mix_SetPostMix(Meter, nullptr);
    FindMusic();
#ifdef __EMSCRIPTEN__
    // A rendered tune opens at once (it streams as it plays): each loads when first asked for.
    if (false) {
#else
    if (g.musicReady) {
#endif
      // The piece playing now; each other one when it is asked for.
      std::lock_guard<std::mutex> held(g.lock);
      const AudioClip* now = world.system<Audio>().currentMusic();
      if (now && now->isMusic()) {
        g.queue.push_back(now);
        WakeLoader();
      }
    }
  }
  world.system<Audio>().SetBackend(std::make_unique<SdlMixerBackend>());
  return true;
}

void CloseAudio() {
  if (!g.open) return;
  {
    std::lock_guard<std::mutex> held(g.lock);
    g.stopLoading = true;
    g.wanted = nullptr;
  }
  if (g.loader.joinable()) g.loader.join();
  TellLoadWarnings();
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [clip, c] : g.chunks) Mix_FreeChunk(c.chunk);
  for (auto& [clip, m] : g.music)
    if (m.music) Mix_FreeMusic(m.music);
  g.chunks.clear();
  g.music.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g.open = false;
  g.musicReady = false;
  g.allocated = 0;
}

AudioStatus GetAudioStatus() {
  {
    // What the mixer does once the piece asked for has loaded.
    std::unique_lock<std::mutex> held(g.lock);
    g.loaded.wait(held, [] { return !Pending(g.wanted) || g.stopLoading; });
  }
  TellLoadWarnings();
  std::lock_guard<std::mutex> held(g.lock);
  AudioStatus s;
  s.open = g.open;
  s.musicReady = g.musicReady;
  if (g.open) {
    const char* d = SDL_GetCurrentAudioDriver();
    s.driver = d ? d : "";
  }
  s.soundFont = g.font;
  s.chunksMade = g.chunksMade;
  s.musicLoaded = g.musicLoaded;
  s.musicFailed = g.musicFailed;
  for (auto& [clip, m] : g.music) s.musicHeld += m.music != nullptr;
  s.musicPlaying = g.open && Mix_PlayingMusic();
  s.outputPeak = g_peak.load();
  return s;
}

void ResetOutputPeak() { g_peak = 0.f; }

}  // namespace eng::sdl
