/*
 * Each late update places an image on the HUD layer where the main camera shows the source sprite,
 * going from world to screen pixels to layer units. The image is made the first time the sprite
 * can be shown, then hidden and reused. If the sprite, layer or camera is missing, it is hidden.
 */
#include "battle/HudMirror.hpp"

#include <algorithm>

#include "platform/input/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"

void HudMirror::LateUpdate() {
  eng::SpriteRenderer* s = source.get();
  eng::Transform* on = layer.get();
  eng::Camera* cam = eng::Camera::main(world());
  auto* onRect = on ? dynamic_cast<eng::RectTransform*>(on) : nullptr;
  const bool shown = s && s->isActiveAndEnabled() && !s->sprite.empty() && cam && onRect;
  if (!shown) {
    if (copy_) copy_->gameObject().SetActive(false);
    return;
  }
  if (!copy_) {
    eng::GameObject* o = eng::CreateUIObject(world(), gameObject().name + "Copy", on);
    copy_ = o->AddComponent<eng::Image>();
    copy_->raycastTarget = false;
  }
  eng::Image& im = *copy_;
  im.gameObject().SetActive(true);
  im.sprite = s->sprite;
  im.SetColor(s->color());
  const eng::Transform& t = s->transform();
  const glm::vec3 scale = t.lossyScale();
  const glm::vec3 centre = t.TransformPoint({s->offset.x, s->offset.y, 0.f});
  // Screen pixels to the layer's units, and world units to pixels.
  const float perPixel = onRect->size().y / std::max(1.f, eng::Screen::size().y);
  // orthographicSize is half the view's height: 800 pixels at size 5 give 80 per unit.
  const float pixelsPerUnit = cam->pixelRect().w / std::max(1e-3f, 2.f * cam->orthographicSize);
  const glm::vec3 p = cam->WorldToScreenPoint(centre);
  auto& r = im.gameObject().transformAs<eng::RectTransform>();
  // Screen points count from the corner, anchored positions from the layer's centre, so half its
  // size comes off.
  r.SetAnchoredPosition({p.x * perPixel - onRect->size().x * 0.5f, p.y * perPixel - onRect->size().y * 0.5f});
  r.SetSizeDelta(glm::abs(glm::vec2(s->size.x * scale.x, s->size.y * scale.y)) * pixelsPerUnit * perPixel);
  r.SetLocalRotation(t.rotation());
}

// A disabled component gets no LateUpdate, so the copy must be hidden here.
void HudMirror::OnDisable() {
  if (copy_) copy_->gameObject().SetActive(false);
}

// The copy goes with its layer when the scene goes; until then a copy whose
// sprite is gone stays hidden.
void HudMirror::OnDestroy() {
  if (copy_) copy_->gameObject().SetActive(false);
}
