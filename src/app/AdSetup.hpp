#pragma once
// The rewarded-video networks of the desktop game: the two built-in ones, set
// up by AdSettings.json in the data folder. A build for a phone installs its
// networks' SDK adapters here instead; the game never knows which it has.
namespace eng {
class World;
}  // namespace eng

void InstallAdNetworks(eng::World& world);
