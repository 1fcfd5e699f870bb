#pragma once
// A video on screen, as a network that draws its own videos shows it: the
// game draws the picture (a presenter builds it from the showing) and reads
// from here how far it has played; its close button calls Close.
#include <memory>
#include <string>
#include <functional>

namespace eng {

class GameObject;
class World;

class AdShowing {
 public:
  AdShowing(std::string network, std::string placement, float length)
      : network(std::move(network)), placement(std::move(placement)), length(length) {}

  const std::string network;
  const std::string placement;
  const float length;  // seconds

  float elapsed() const { return elapsed_; }
  float remaining() const { return elapsed_ >= length ? 0.f : length - elapsed_; }
  // Played to the end: the reward is the viewer's.
  bool finished() const { return elapsed_ >= length; }
  // The viewer asked to leave (the network takes the video away at its next update).
  bool closeAsked() const { return closeAsked_; }

  // The viewer's close button. Before the end the video counts as not watched.
  void Close() { closeAsked_ = true; }
  // Plays on by the given seconds, up to the end (the network's clock).
  void Advance(float seconds);

 private:
  float elapsed_ = 0.f;
  bool closeAsked_ = false;
};

// Builds the objects that draw a showing and answers their root, which the
// network destroys when the video goes. Registered by the game with Ads.
using AdPresenter = std::function<GameObject*(World&, const std::shared_ptr<AdShowing>&)>;

}  // namespace eng
