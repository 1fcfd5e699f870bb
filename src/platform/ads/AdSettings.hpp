#pragma once
// The settings of the two built-in networks: whether each has videos, how long
// its loads take, how often they fail, and how long a video is. They are read
// from AdSettings.json in the data folder:
//
//   {"videoSeconds": 15,
//    "primary":   {"available": true, "loadSeconds": 2, "failRate": 0.1},
//    "secondary": {"available": true, "loadSeconds": 3, "failRate": 0.2}}
//
// Every key may be left out (its default stays); an unknown key, a wrong type
// or a value out of range refuses the whole file with a message naming it.
#include <cstdint>
#include <string>

#include "platform/ads/SimulatedAdNetwork.hpp"

namespace eng {

class World;

struct AdSettings {
  static constexpr const char* kFileName = "AdSettings.json";
  static constexpr float kMaxLoadSeconds = 60.f;
  static constexpr float kMinVideoSeconds = 1.f, kMaxVideoSeconds = 120.f;

  SimulatedAdNetwork::Settings primary{true, 2.f, 0.1f, 15.f};
  SimulatedAdNetwork::Settings secondary{true, 3.f, 0.2f, 15.f};

  // False with a message naming the file (`where`) and the key at fault; out
  // is left as it was.
  static bool Parse(const std::string& text, const std::string& where, AdSettings& out, std::string& error);
  // The file in the data folder; the defaults when it is missing, and when it
  // is bad (then `warning` names the fault; the file is left as it is).
  static AdSettings Load(std::string& warning);
};

// Puts a built-in network with these settings in each slot of the world's Ads.
// Their random draws come from their own sources, seeded from the world's
// seed, so adverts never change the game's own random sequence.
void InstallSimulatedAds(World& world, const AdSettings& settings);

}  // namespace eng
