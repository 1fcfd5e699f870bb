/*
 * Builds canvas elements in code: each builder makes an object under the given parent, sizes and
 * places it, then adds what it shows. Picture and Label are the base pieces; TextButton and Card
 * are put together from them, while Dimmer stretches over its whole parent. A tree usually starts
 * at CanvasRoot, whose transform serves as the parent for the rest.
 */
#include "scenes/SceneUi.hpp"

#include "platform/ui/Canvas.hpp"

namespace scenes::ui {

// The object must be non-null and have a RectTransform, as those from CreateUIObject do.
eng::RectTransform& Rect(eng::GameObject* o) { return o->transformAs<eng::RectTransform>(); }

eng::Image* Picture(eng::World& w, const std::string& name, eng::Transform* parent, const std::string& art,
                    glm::vec2 pos, glm::vec2 size, bool catches, const std::string& variant) {
  eng::GameObject* o = eng::CreateUIObject(w, name, parent);
  auto& r = Rect(o);
  r.SetSizeDelta(size);
  r.SetAnchoredPosition(pos);
  auto* img = o->AddComponent<eng::Image>();
  img->sprite = eng::SpriteRef{art, variant};
  img->raycastTarget = catches;
  return img;
}

eng::Text* Label(eng::World& w, const std::string& name, eng::Transform* parent, const std::string& text, int size,
                 glm::vec2 pos, glm::vec2 box, glm::vec4 colour, bool bold) {
  eng::GameObject* o = eng::CreateUIObject(w, name, parent);
  auto& r = Rect(o);
  r.SetSizeDelta(box);
  r.SetAnchoredPosition(pos);
  auto* t = o->AddComponent<eng::Text>();
  t->text = text;
  t->fontSize = size;
  t->bold = bold;
  t->SetColor(colour);
  return t;
}

// The picture is made to catch taps, as the button needs it to. Text size and lift follow the
// height: a button 100 high gets size 40 text raised by 5.
eng::Button* TextButton(eng::World& w, const std::string& name, eng::Transform* parent, const std::string& art,
                        const std::string& text, glm::vec2 pos, glm::vec2 size, std::function<void()> onClick) {
  eng::Image* img = Picture(w, name, parent, art, pos, size, true);
  auto* b = img->gameObject().AddComponent<eng::Button>();
  // An empty onClick adds no listener; the caller can still add one to the returned button.
  if (onClick) b->AddListener(std::move(onClick));
  // The label sits on the button's face, a little above the lip.
  if (!text.empty())
    Label(w, "Text", &img->transform(), text, int(size.y * 0.4f), {0.f, size.y * 0.05f}, {size.x, size.y}, kWhite);
  return b;
}

eng::GameObject* Dimmer(eng::World& w, const std::string& name, eng::Transform* parent, float alpha) {
  eng::GameObject* o = eng::CreateUIObject(w, name, parent);
  auto& r = Rect(o);
  // Anchors on opposite corners with zero offsets make the layer follow its parent's size, so no
  // size is set.
  r.SetAnchors({0.f, 0.f}, {1.f, 1.f});
  r.SetOffsetMin({0.f, 0.f});
  r.SetOffsetMax({0.f, 0.f});
  auto* img = o->AddComponent<eng::Image>();
  img->SetColor({0.05f, 0.03f, 0.02f, alpha});
  img->raycastTarget = true;
  img->fillsWindow = true;
  return o;
}

eng::GameObject* Card(eng::World& w, const std::string& name, eng::Transform* parent, glm::vec2 size,
                      const std::string& title, eng::Text** titleOut) {
  eng::Image* card = Picture(w, name, parent, "hud/panel", {0.f, 0.f}, size, true);
  // The ribbon keeps its picture's shape (900 x 260); its band, where the
  // title goes, lies a little above the picture's middle.
  const glm::vec2 band{size.x * 0.96f, size.x * 0.96f * 260.f / 900.f};
  // Centred on the card's top edge, so half of it stands above. A card 1000 wide and 600 high gets
  // a ribbon 960 by about 277, centred 300 above the card's middle.
  eng::Image* ribbon = Picture(w, "Ribbon", &card->transform(), "hud/win_banner", {0.f, size.y * 0.5f}, band);
  // The box scales with the ribbon but the font stays at 60, so a narrow card has less room for a
  // long title.
  eng::Text* t =
      Label(w, "Title", &ribbon->transform(), title, 60, {0.f, band.y * 0.06f}, {band.x * 0.6f, band.y * 0.45f}, kWhite);
  // Written only when asked for, so a caller can change the title later.
  if (titleOut) *titleOut = t;
  return &card->gameObject();
}

eng::Transform* CanvasRoot(eng::World& w, const std::string& name, int sortingOrder) {
  eng::GameObject* o = eng::CreateCanvasObject(w, name, sortingOrder);
  return &o->transform();
}

}  // namespace scenes::ui
