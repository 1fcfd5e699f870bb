/*
 * Follow does nothing unless both its own camera and the leader exist.
 */
#include "player/BackdropCamera.hpp"

void BackdropCamera::Follow() {
  eng::Camera* own = GetComponent<eng::Camera>();
  if (!own || !leader) return;
  own->fillsWindow = true;
  ShowSameWorld(*own, *leader);
}
