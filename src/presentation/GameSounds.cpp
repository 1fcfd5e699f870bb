/*
 * Hands each recipe and tune to the audio library once per process, behind a static flag set
 * before the loops.
 */
#include "presentation/GameSounds.hpp"

#include <utility>

#include "platform/audio/Audio.hpp"
#include "presentation/SoundRecipes.hpp"
#include "presentation/Tunes.hpp"

void AddGameSounds() {
  static bool added = false;
  if (added) return;
  added = true;
  for (const eng::Recipe& r : SoundRecipes()) eng::Audio::AddRecipe(r);
  for (eng::AudioClip& t : MakeTunes()) eng::Audio::AddClip(std::move(t));
}
