#pragma once
// The game's own rewarded video: a short of the animals digging down the
// column, a boss roaring in its lair and the game's title, with a countdown,
// the close button ("AdClose") and music. The built-in networks show it
// through the world's advert presenter.
#include <memory>

#include "platform/ads/AdShowing.hpp"
#include "platform/scene/World.hpp"

namespace scenes {

// Builds the short for one showing; the network destroys it when the video goes.
eng::GameObject* BuildAdVideo(eng::World& w, const std::shared_ptr<eng::AdShowing>& showing);
// Makes the short the world's advert presenter.
void UseAdVideo(eng::World& w);
// "AdVideo": the short on its own, played again each time it is closed.
void RegisterAdVideoScene();

}  // namespace scenes
