/*
 * Sets up a second camera and the rock component that is tied to it. The camera starts from the
 * leader's position and size and keeps a link to the leader through BackdropCamera. The rock takes
 * that same camera as its view and shares its layer number, so the two must change together.
 */
#include "scenes/Backdrop.hpp"

#include "player/BackdropCamera.hpp"
#include "presentation/DepthBackdrop.hpp"

namespace scenes {

DepthBackdrop* BuildBackdrop(eng::World& w, eng::Camera& leader, float surfaceY) {
  eng::GameObject* camObj = w.CreateObject("Backdrop Camera");
  camObj->transform().SetPosition(leader.transform().position());
  auto* cam = camObj->AddComponent<eng::Camera>();
  cam->fillsWindow = true;
  cam->depth = -10.f;
  // Only bit 14 is set, so the board and other layers stay out of this camera's picture.
  cam->cullingMask = 1u << kBackdropLayer;
  cam->backgroundColor = {0.16f, 0.11f, 0.08f, 1.f};
  cam->orthographicSize = leader.orthographicSize;
  camObj->AddComponent<BackdropCamera>()->leader = &leader;

  eng::GameObject* o = w.CreateObject("Rock");
  auto* rock = o->AddComponent<DepthBackdrop>();
  // The window-filling camera is the view, not the leader, because it also takes in the sides.
  rock->view = cam;
  rock->layer = kBackdropLayer;
  rock->surfaceY = surfaceY;
  // Warm earth near the surface, then clay, grey stone, blue slate and, far
  // down, dark rock with crystals: the colour shades from one to the next.
  rock->strata = {
      {0.f, {0.56f, 0.41f, 0.29f, 1.f}, eng::SpriteRef{"bg/rock_earth", {}}},
      {36.f, {0.58f, 0.36f, 0.26f, 1.f}, eng::SpriteRef{"bg/rock_clay", {}}},
      {100.f, {0.45f, 0.43f, 0.41f, 1.f}, eng::SpriteRef{"bg/rock_stone", {}}},
      {180.f, {0.33f, 0.38f, 0.47f, 1.f}, eng::SpriteRef{"bg/rock_slate", {}}},
      {280.f, {0.34f, 0.27f, 0.43f, 1.f}, eng::SpriteRef{"bg/rock_crystal", {}}},
      {420.f, {0.24f, 0.21f, 0.3f, 1.f}, eng::SpriteRef{"bg/rock_crystal", {}}},
  };
  rock->skyTexture = eng::SpriteRef{"bg/sky", {}};
  rock->surfaceTexture = eng::SpriteRef{"bg/surface", {}};
  rock->shaftTexture = eng::SpriteRef{"bg/shaft", {}};
  return rock;
}

}  // namespace scenes
