#pragma once
// Builders for the scenes made in code, beside SceneUi's: a placed
// element, a picture, and a bold label with a dark copy behind it.
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/World.hpp"
#include "scenes/SceneUi.hpp"

namespace eng {
class Image;
class RectTransform;
class Text;
}  // namespace eng

namespace scenes::ui {

eng::RectTransform& Rect(eng::Transform* t);

// An element centred on its parent's centre, moved by pos.
eng::GameObject* Node(eng::World& w, const std::string& name, eng::Transform* parent, glm::vec2 pos, glm::vec2 size);
// A picture that lets taps through.
eng::Image* Img(eng::World& w, const std::string& name, eng::Transform* parent, const std::string& art, glm::vec2 pos,
                glm::vec2 size, const std::string& variant = "");
// A bold label; with a shadow colour of some opacity, a dark copy sits behind
// it, a little down and right, so it reads over any picture. Returns the face.
eng::Text* ShadowText(eng::World& w, const std::string& name, eng::Transform* parent, const std::string& text, int size,
                 glm::vec2 pos, glm::vec2 box, glm::vec4 colour, glm::vec4 shadow = {0.18f, 0.09f, 0.04f, 0.85f});
// Writes the text of a label made by ShadowText, face and shadow alike.
void SetLabel(eng::Text* face, const std::string& text);

}  // namespace scenes::ui
