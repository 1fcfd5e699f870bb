#pragma once
// The spike row kept in view on the fight's screen. Over the HUD's counters
// (which cover the top rows of the board) a copy of the spike row is drawn
// where the row really is, from the moment it comes within rowsShown rows of
// the character, even behind the band; while it is farther, a warning at the
// top edge of the board gives its distance ("尖刺 8 层"), turning red and
// beating faster as the row closes in, while the run is on. What it shows never moves the row.
#include <string>

#include "platform/render/Camera.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

class SpikeWarning : public eng::Component {
 public:
  eng::Ref<eng::Transform> spikes;        // the row's tips
  eng::Ref<eng::Camera> boardCamera;      // the camera of the column
  eng::Ref<eng::RectTransform> copyRow;   // the drawn copy: its bottom edge at the tips (pivot at the bottom)
  eng::Ref<eng::RectTransform> copyCeiling;  // the dark rock above it (pivot at the bottom)
  // The row's look in world units, as the scene draws it: the picture's
  // width and height, how far below the tips its bottom edge lies, and where
  // the ceiling above starts and how wide it is.
  glm::vec2 rowSize{7.f, 1.2f};
  float rowBelowTips = 0.04f;
  float ceilingFrom = 1.1f;
  float ceilingWidth = 7.6f;
  eng::Ref<eng::RectTransform> warning;   // the edge warning
  eng::Ref<eng::Text> warningText;
  eng::Ref<eng::RectTransform> keepBelow;  // the warning stays under this (the counters)
  float rowsShown = 6.5f;   // the copy shows from this many rows above the feet
  float rowsUrgent = 12.f;  // nearer than this the warning turns urgent

  // The whole rows the warning gives for the distance from the tips down to
  // the character (7.97 reads 8).
  static int RowsShown(float rows);
  static std::string WarningWords(int rows) { return "尖刺 " + std::to_string(rows) + " 层"; }

  void LateUpdate() override;

 private:
  float beat_ = 0.f;  // the warning's pulse, in turns
};
