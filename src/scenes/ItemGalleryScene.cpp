#include "scenes/ItemGalleryScene.hpp"

#include <cmath>
#include <string>

#include "platform/render/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "player/AnimalRig.hpp"
#include "player/CharactorControl.hpp"
#include "player/ItemCatalogue.hpp"
#include "scenes/Backdrop.hpp"
#include "scenes/FitSheet.hpp"
#include "scenes/PoseHolder.hpp"

namespace scenes {

namespace {

// Outfit k: head wear, bag, weapon and skin k (what a category does not
// have, item 0).
void Wear(AnimalRig& rig, int kind, int k) {
  rig.head = k < ItemCatalogue::kHeadCount ? k : 0;
  rig.bag = k < ItemCatalogue::kBagCount ? k : 0;
  rig.weapon = k < ItemCatalogue::kWeaponCount ? k : 0;
  rig.skin = ItemCatalogue::SkinPalette(kind, k);
}

// Changes the outfit of its rig every `seconds`, through all fifteen.
class OutfitCycler : public eng::Component {
 public:
  eng::Ref<AnimalRig> rig;
  int kind = 0;
  float seconds = 1.5f;
  void Update() override {
    if (rig) Wear(*rig, kind, int(std::floor(world().clock.time / seconds)) % ItemCatalogue::kSkinCount);
  }
};

// The camera that keeps a sheet of the given size, centred there, in view;
// the rock goes on beside it in a wide window.
void SheetCamera(eng::World& w, glm::vec2 centre, glm::vec2 sheet) {
  eng::GameObject* camObj = w.CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform().SetPosition({centre.x, centre.y, -16.f});
  auto* cam = camObj->AddComponent<eng::Camera>();
  cam->backgroundColor = {0.23f, 0.16f, 0.12f, 1.f};
  camObj->AddComponent<FitSheet>()->sheet = sheet;
  cam->orthographicSize = FitSheet::SizeFor(sheet, cam->aspect());
  BuildBackdrop(w, *cam, centre.y + sheet.y);
}

// Every item on every animal: a block of five columns and three rows per
// animal, each cell outfit k seen from the front and walking to the right,
// the weapon in the paw.
void BuildItemGallery(eng::World& w) {
  const Figure front{"idle", "", CharactorControl::kIdle, CharactorControl::kFaceCamera, false};
  const Figure side{"walk", "", CharactorControl::kWalk, CharactorControl::kFaceRight, false};
  const float cellW = 2.3f, cellH = 2.05f, blockGap = 0.5f;
  const int columns = 5, rows = 3;
  float top = 0.f;
  for (int kind = 0; kind < ItemCatalogue::kKinds; ++kind) {
    for (int k = 0; k < ItemCatalogue::kSkinCount; ++k) {
      const int col = k % columns, row = k / columns;
      const glm::vec3 at{(float(col) - float(columns - 1) / 2.f) * cellW, top - float(row) * cellH, 0.f};
      for (int v = 0; v < 2; ++v) {
        AnimalRig* rig = MakeFigure(w, kind, v == 0 ? front : side, at + glm::vec3(v == 0 ? -0.5f : 0.55f, 0.f, 0.f));
        Wear(*rig, kind, k);
        rig->holdTool = true;
      }
    }
    top -= float(rows) * cellH + blockGap;
  }
  // From under the lowest row's feet to above the top row's ears.
  const float bottom = top + blockGap + cellH - 0.7f, height = 1.6f - bottom;
  SheetCamera(w, {0.f, (bottom + 1.6f) / 2.f}, {float(columns) * cellW, height + 0.2f});
}

// Every pose of every animal, dressed in an outfit that changes every 1.5 s:
// run `--frames 90 * k + 60` to see outfit k.
void BuildItemPoses(eng::World& w) {
  const std::vector<Figure>& poses = EveryPose();
  const int columns = 3;
  const float dx = 2.4f, dy = 2.1f;
  int i = 0;
  for (int kind = 0; kind < ItemCatalogue::kKinds; ++kind)
    for (const Figure& f : poses) {
      const int col = i % columns, row = i / columns;
      ++i;
      AnimalRig* rig = MakeFigure(w, kind, f, {(float(col) - 1.f) * dx, -float(row) * dy, 0.f});
      auto* cycle = rig->gameObject().AddComponent<OutfitCycler>();
      cycle->rig = rig;
      cycle->kind = kind;
    }
  const int rows = (i + columns - 1) / columns;
  const float height = float(rows) * dy;
  SheetCamera(w, {0.f, 1.7f - height / 2.f}, {float(columns) * dx + 0.4f, height + 0.3f});
}

}  // namespace

void RegisterItemGalleryScene() {
  eng::World::RegisterScene("ItemGallery", BuildItemGallery);
  eng::World::RegisterScene("ItemPoses", BuildItemPoses);
}

}  // namespace scenes
