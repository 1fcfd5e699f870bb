/*
 * Small builders that the code-made scenes share for placing elements, pictures and labels. Node
 * makes and places an element, and the other builders start from it. A label is a holder element
 * with one or two Text children, and SetLabel relies on that layout to change them together.
 */
#include "scenes/UiBuild.hpp"

#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace scenes::ui {

eng::RectTransform& Rect(eng::Transform* t) { return t->gameObject().transformAs<eng::RectTransform>(); }

eng::GameObject* Node(eng::World& w, const std::string& name, eng::Transform* parent, glm::vec2 pos, glm::vec2 size) {
  eng::GameObject* o = eng::CreateUIObject(w, name, parent);
  Rect(o).SetSizeDelta(size);
  Rect(o).SetAnchoredPosition(pos);
  return o;
}

eng::Image* Img(eng::World& w, const std::string& name, eng::Transform* parent, const std::string& art, glm::vec2 pos,
                glm::vec2 size, const std::string& variant) {
  auto* img = Node(w, name, parent, pos, size)->AddComponent<eng::Image>();
  img->sprite = eng::SpriteRef{art, variant};
  img->raycastTarget = false;
  return img;
}

eng::Text* ShadowText(eng::World& w, const std::string& name, eng::Transform* parent, const std::string& text, int size,
                 glm::vec2 pos, glm::vec2 box, glm::vec4 colour, glm::vec4 shadow) {
  eng::GameObject* o = Node(w, name, parent, pos, box);
  auto add = [&](eng::GameObject* at, glm::vec4 c) {
    auto* t = at->AddComponent<eng::Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = true;
    t->SetColor(c);
    return t;
  };
  // Made before the face, so it draws behind it. The offset grows with the font: size 50 gives 2.5
  // right and 3.5 down. An alpha of 0 makes no shadow at all.
  if (shadow.a > 0.f) add(Node(w, "Shadow", &o->transform(), {size * 0.05f, -size * 0.07f}, box), shadow);
  return add(Node(w, "Text", &o->transform(), {0.f, 0.f}, box), colour);
}

void SetLabel(eng::Text* face, const std::string& text) {
  if (!face || !face->transform().parent()) return;
  // Writes to every direct child of the holder that has a Text, so a further Text added there
  // would be overwritten too.
  for (eng::Transform* c : face->transform().parent()->children())
    if (auto* t = c->gameObject().GetComponent<eng::Text>()) t->SetText(text);
}

}  // namespace scenes::ui
