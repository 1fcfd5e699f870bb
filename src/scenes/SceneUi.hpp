#pragma once
// Small builders for the canvas elements the scenes around the fight share:
// pictures, labels, the game's buttons and dialog cards, in canvas units.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace scenes::ui {

// The text colours of the game's cards.
inline constexpr glm::vec4 kInk{0.36f, 0.2f, 0.09f, 1.f};
inline constexpr glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};

eng::RectTransform& Rect(eng::GameObject* o);
// A picture pinned at a point of its parent (the parent's middle unless anchored).
eng::Image* Picture(eng::World& w, const std::string& name, eng::Transform* parent, const std::string& art,
                    glm::vec2 pos, glm::vec2 size, bool catches = false, const std::string& variant = {});
eng::Text* Label(eng::World& w, const std::string& name, eng::Transform* parent, const std::string& text, int size,
                 glm::vec2 pos, glm::vec2 box, glm::vec4 colour = kInk, bool bold = true);
// A button of the game: a picture ("hud/button_green" and the like) with a label.
eng::Button* TextButton(eng::World& w, const std::string& name, eng::Transform* parent, const std::string& art,
                        const std::string& text, glm::vec2 pos, glm::vec2 size, std::function<void()> onClick);
// A full-screen layer that dims what is below and catches every tap.
eng::GameObject* Dimmer(eng::World& w, const std::string& name, eng::Transform* parent, float alpha = 0.6f);
// The wooden dialog card with a ribbon title over its top edge.
eng::GameObject* Card(eng::World& w, const std::string& name, eng::Transform* parent, glm::vec2 size,
                      const std::string& title, eng::Text** titleOut = nullptr);
// The sorting order of the fight's canvases that lie over its HUD: the
// picture tutorial, and over it the pause panel, which a pause during the
// reading must show.
inline constexpr int kTutorialCanvas = 40, kPauseCanvas = 50;

// A root canvas (screen-wide) with its sorting order.
eng::Transform* CanvasRoot(eng::World& w, const std::string& name, int sortingOrder);

}  // namespace scenes::ui
