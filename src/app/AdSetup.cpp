/*
 * Loads the ad settings, logs the loader's warning if there is one, and installs the simulated ads
 * either way.
 */
#include "app/AdSetup.hpp"

#include "platform/ads/AdSettings.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"

void InstallAdNetworks(eng::World& world) {
  std::string warning;
  const eng::AdSettings settings = eng::AdSettings::Load(warning);
  if (!warning.empty()) eng::Debug::LogWarning(warning);
  eng::InstallSimulatedAds(world, settings);
}
