/*
 * Plays or stops its object's audio source, from the stored switch at Start or on a caller's word;
 * with no source it only logs a warning.
 */
#include "presentation/MusicBgmSet.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/scene/Debug.hpp"
#include "presentation/ProgressLink.hpp"

void MusicBgmSet::Start() {
  if (needAwake) BgmSet(ProgressLink::MusicOn());
}

void MusicBgmSet::BgmSet(bool setResult) {
  auto* src = GetComponent<eng::AudioSource>();
  if (!src) {
    eng::Debug::LogWarning("audio: the music of '" + gameObject().name + "' has no audio source");
    return;
  }
  if (setResult)
    src->Play();
  else
    src->Stop();
}
