#pragma once
// The audio system of a world: the clip library, the voices of the audio
// sources, the music, and the back end that makes them heard.
//
// Commands made during a frame reach the back end at the end of the frame,
// so two sounds started on one source in one frame leave only the second
// to be heard. Outside a frame they go at once. Sounds run on unscaled time:
// a paused game (time scale 0) does not stretch them.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/scene/World.hpp"

namespace eng {

class HeadlessAudio;
struct Recipe;

class Audio : public System {
 public:
  Audio();
  ~Audio() override;

  // The clip library, shared by every world: the effects added as recipes
  // (each synthesised the first time it is asked for) and the clips added
  // whole. An unknown name logs a warning naming it and gives null.
  static const AudioClip* Clip(const std::string& name);
  static bool HasClip(const std::string& name);
  static std::vector<std::string> ClipNames();
  // Every music piece in the library (none of the effects is rendered).
  static std::vector<const AudioClip*> MusicClips();
  // The clip of that name for a scene's table of sounds: an effect's samples
  // are made from then on by a worker (eng::Workers; at once where there are
  // no threads), so that neither building the scene nor the frame that first
  // plays it pays for them. They go into the clip when it is first played (or
  // asked for by Clip), waiting for the worker if it is not done; until then
  // its samples are empty. Null, with a warning, for an unknown name.
  static const AudioClip* Deferred(const std::string& name);
  // Whether effects are made before Clip asks for one by name: ahead, from
  // Deferred on, and when first played. A run that nobody hears (the
  // simulator without a sound file) turns it off; its sounds keep their
  // lengths and play as before, without samples; turned on again, those are
  // made when first played. Returns the old setting.
  static bool SetSamplesWanted(bool wanted);
  // Adds or replaces a clip; the returned pointer stays valid for the process.
  static const AudioClip* AddClip(AudioClip clip);
  // Adds or replaces an effect by its recipe, rendered when first asked for,
  // so a program pays only for the sounds it uses.
  static void AddRecipe(Recipe recipe);

  // The back end (headless until a real one is installed).
  void SetBackend(std::unique_ptr<AudioBackend> b);
  AudioBackend& backend() { return *backend_; }
  // The headless back end when that is the one in use, else null.
  HeadlessAudio* headless();

  // Music: one looping piece at a time. Starting the piece already playing
  // keeps it going. gain scales the music volume for this piece.
  void PlayMusic(const std::string& name);
  void PlayMusic(const AudioClip* music, float gain = 1.f);
  void StopMusic();
  void SetMusicVolume(float v);  // 0..1
  // Lowers the music by db decibels for the next seconds (under a sound that
  // must carry); a longer duck in the meantime extends it. The music comes
  // back at the end of the frame the time runs out in.
  void Duck(float db, double seconds);
  bool ducked() const { return duckUntil_ > 0; }
  float musicVolume() const { return musicVolume_; }
  const AudioClip* currentMusic() const { return music_; }
  double musicSince() const { return musicSince_; }

  // Gain applied to every effect, 0..1.
  void SetEffectsVolume(float v);
  float effectsVolume() const { return effectsVolume_; }

  // Voices, one per audio source.
  int OpenVoice(const std::string& owner);
  void CloseVoice(int voice);
  void PlayOn(int voice, const AudioClip& clip, float volume, bool loop);
  void StopOn(int voice);
  void SetVoiceVolume(int voice, float volume);  // 0 when muted
  // True while the voice's last sound lasts (by the clip's length).
  bool VoicePlaying(int voice) const;
  const AudioClip* VoiceClip(int voice) const;  // the sound playing now, or null
  double VoiceSince(int voice) const;
  double VoiceUntil(int voice) const;  // infinity when looping
  size_t openVoices() const;
  // Every sound heard now, by source, in voice order (whatever the back end).
  struct Playing {
    std::string source;
    const AudioClip* clip;
    double since, until;
  };
  std::vector<Playing> NowPlaying() const;

  // Sends the commands queued this frame to the back end.
  void Flush();
  void EndFrame() override;

  // Unscaled seconds of the world, the clock sounds run on.
  double Now() const;

 private:
  struct Voice {
    std::string owner;
    bool open = false;
    const AudioClip* clip = nullptr;
    double since = 0, until = 0;
    bool loop = false;
    float volume = 1;
    bool dirtyPlay = false, dirtyStop = false, dirtyVolume = false, queued = false;
  };
  Voice* Get(int voice);
  const Voice* Get(int voice) const;
  void Touch(int voice);
  void FlushIfIdle();
  float Effective(const Voice& v) const { return v.volume * effectsVolume_; }
  float MusicLevel() const { return musicGain_ * musicVolume_ * (duckUntil_ > 0 ? duckGain_ : 1.f); }

  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;
  std::vector<int> freeVoices_;
  std::vector<int> queue_;
  const AudioClip* music_ = nullptr;
  double musicSince_ = 0;
  float musicVolume_ = 1, musicGain_ = 1;
  float effectsVolume_ = 1;
  double duckUntil_ = 0;  // 0: not ducked
  float duckGain_ = 1;
  bool musicDirty_ = false, musicVolumeDirty_ = false, effectsDirty_ = false;
};

}  // namespace eng
