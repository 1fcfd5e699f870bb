#include "player/BackdropCamera.hpp"

void BackdropCamera::Follow() {
  eng::Camera* own = GetComponent<eng::Camera>();
  if (!own || !leader) return;
  own->fillsWindow = true;
  // A wider window's play area has its full height, so the leader's rows of
  // the play area are the same rows of the window.
  if (leaderRows) own->rect = {0.f, leader->rect.y, 1.f, leader->rect.w};
  ShowSameWorld(*own, *leader);
}
