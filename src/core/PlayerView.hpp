#pragma once
// What the board may ask of the character, without knowing the character: the
// character implements it and registers with the hub when it wakes.
#include <glm/glm.hpp>

class PlayerView {
 public:
  // Where the character's feet are; false when it has no transform yet.
  virtual bool FeetPosition(glm::vec3& out) const = 0;
  // The character is stunned (a falling stone passes it by).
  virtual bool Stunned() const = 0;

 protected:
  ~PlayerView() = default;
};
