#pragma once
// The advert manager and its two network wrappers, kept across scenes, and the
// game's short as the world's advert presenter. Every scene that can ask for
// a rewarded video builds them; a scene after the first finds them there.
#include "platform/scene/World.hpp"

class Ads_Manager;

namespace scenes {

Ads_Manager* BuildAdsManager(eng::World& w);

}  // namespace scenes
