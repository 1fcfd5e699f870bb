#pragma once
// A picture (or a plain colour rectangle when it has no sprite) on a canvas.
// Filled images show only part of the picture: the fill amount (0..1) of it,
// cut horizontally, vertically or as a pie slice around the centre.
#include "platform/render/SpriteRef.hpp"
#include "platform/ui/Graphic.hpp"

namespace eng {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Fill origins. Horizontal: Left, Right. Vertical: Bottom, Top.
  // Radial360: Bottom, Right, Top, Left (where the slice starts).
  enum Origin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
  enum RadialOrigin { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

  SpriteRef sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;  // radial fills only
  bool preserveAspect = false;
  // Drawn over the whole window, whatever its own rectangle: a dimming behind
  // a dialog also covers the sides of a window wider than the play area. Taps
  // are still caught on its own rectangle.
  bool fillsWindow = false;

  float fillAmount() const { return fill_; }
  void SetFillAmount(float f);  // clamped to 0..1

  // Sizes the element to the sprite's own size (canvas units = the art's
  // units, as the art registry knows them once a back end has read the file).
  // Leaves the size alone, with a message, when the size is not known.
  void SetNativeSize();

  // The part of the unit square the fill shows, for Horizontal and Vertical
  // fills: [min, max] in 0..1 of the rectangle. Radial fills: use the angles.
  UIRect FillRect() const;
  // Radial360: the start angle (degrees, counter-clockwise from +x) and the
  // signed sweep (negative when clockwise).
  float RadialStartDegrees() const;
  float RadialSweepDegrees() const;

 private:
  float fill_ = 1.f;
};

}  // namespace eng
