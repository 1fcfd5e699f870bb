#include "platform/ui/Toggle.hpp"

#include "platform/ui/Image.hpp"

namespace eng {

void Toggle::Awake() {
  if (!target) target = GetComponent<Image>();
  // An unset look for "on" is the image as the scene made it.
  if (onSprite.empty() && target) onSprite = target->sprite;
  Show();
}

void Toggle::Show() {
  Image* img = target.get();
  if (!img) return;
  const SpriteRef& s = on_ ? onSprite : offSprite;
  if (!s.empty()) img->sprite = s;
}

void Toggle::SetOnWithoutNotify(bool on) {
  on_ = on;
  Show();
}

void Toggle::SetOn(bool on) {
  const bool changed = on != on_;
  SetOnWithoutNotify(on);
  if (!changed) return;
  auto listeners = onValueChanged;
  for (auto& l : listeners)
    if (l) l(on_);
}

void Toggle::OnPointerClick(PointerEvent& e) {
  if (e.button == 0 && swapOnClick) Swap();
}

}  // namespace eng
