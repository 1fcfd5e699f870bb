#include "scenes/DemoScene.hpp"

#include <algorithm>
#include <memory>

#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/backend/headless/PauseControl.hpp"
#include "platform/input/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/SoundNames.hpp"
#include "scenes/Backdrop.hpp"
#include "scenes/GameSceneBoard.hpp"

namespace scenes {

namespace {

using eng::GameObject;
using eng::SpriteRef;
using eng::World;

// The board shows x = -3 .. 3; a little margin on each side.
constexpr float kVisibleWidth = 8.2f;

// Each cell of the picture is one cube: R Y B G colours, S stone, C clear
// stage, L a locked red, l a locked blue, H hammer, 0-3 the skill cubes, '.' empty.
const char* kBoard[] = {
    "RRYBGG.",
    "RYYBBGL",
    "S0HS1CS",
    "GGRRlYY",
    "BSS2SSB",
    "YB3CGRR",
};

const char* kSkillIcons[] = {"icons/skill_attack", "icons/skill_shield", "icons/skill_recolour", "icons/skill_bomb"};

GameObject* Cube(World& w, eng::Transform* parent, glm::vec2 cell, const eng::MaterialPtr& mat, const char* icon,
                 float iconSize = 0.84f) {
  GameObject* cube = w.CreateObject("Cube", parent);
  cube->transform().SetPosition({cell.x, cell.y, 0.f});
  if (mat) {
    auto* body = cube->AddComponent<eng::MeshRenderer>(mat);
    body->offset = {0.f, 0.5f};  // a cube stands on the bottom centre of its cell
  }
  if (icon) {
    GameObject* ic = w.CreateObject("Icon", &cube->transform());
    ic->transform().SetLocalPosition({0.f, 0.5f, 0.f});
    auto* s = ic->AddComponent<eng::SpriteRenderer>(SpriteRef{icon, {}}, glm::vec2(iconSize));
    s->sortingOrder = 1;
  }
  return cube;
}

GameObject* UI(World& w, const char* name, eng::Transform* parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
  GameObject* o = eng::CreateUIObject(w, name, parent);
  auto& rt = o->transformAs<eng::RectTransform>();
  rt.SetAnchors(anchor, anchor);
  rt.SetAnchoredPosition(pos);
  rt.SetSizeDelta(size);
  return o;
}

eng::Text* Label(World& w, const char* name, eng::Transform* parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                 const std::string& text, int fontSize, glm::vec4 colour) {
  auto* t = UI(w, name, parent, anchor, pos, size)->AddComponent<eng::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->SetColor(colour);
  return t;
}

// The visible width stays that of the board; the height follows the window's
// shape, also when the window is resized.
struct KeepBoardWidth : eng::Component {
  void LateUpdate() override {
    if (auto* cam = gameObject().GetComponent<eng::Camera>())
      cam->orthographicSize = 0.5f * kVisibleWidth * float(eng::Screen::height()) / float(eng::Screen::width());
  }
};

void BuildWorld(World& w) {
  GameObject* camObj = w.CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform().SetPosition({0.f, -1.2f, -16.f});
  auto* cam = camObj->AddComponent<eng::Camera>();
  cam->orthographicSize = 0.5f * kVisibleWidth * float(eng::Screen::height()) / float(eng::Screen::width());
  camObj->AddComponent<KeepBoardWidth>();
  cam->backgroundColor = {0.16f, 0.11f, 0.09f, 1.f};
  // Rock below the board's top, sky above it; a wide window shows it at its sides.
  BuildBackdrop(w, *cam, 4.5f);

  // Earth behind the board: a darker band per row.
  auto earth = eng::Material::Make("Earth", eng::Material::Look::Flat, {0.30f, 0.20f, 0.14f, 1.f});
  auto earth2 = eng::Material::Make("Earth2", eng::Material::Look::Flat, {0.26f, 0.17f, 0.12f, 1.f});
  GameObject* back = w.CreateObject("Earth");
  for (int r = 0; r < 12; ++r) {
    GameObject* band = w.CreateObject("Band", &back->transform());
    band->transform().SetPosition({0.f, -7.5f + float(r), 2.f});
    auto* m = band->AddComponent<eng::MeshRenderer>(r % 2 ? earth : earth2);
    m->size = {7.2f, 1.f};
  }

  std::vector<eng::MaterialPtr> mats = BoardMaterials();
  GameObject* board = w.CreateObject("Board");
  const int rows = int(std::size(kBoard));
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < 7; ++c) {
      char k = kBoard[r][c];
      glm::vec2 cell{float(c - 3), float(-1 - r)};
      eng::Transform* p = &board->transform();
      switch (k) {
        case 'R': Cube(w, p, cell, mats[0], nullptr); break;
        case 'Y': Cube(w, p, cell, mats[1], nullptr); break;
        case 'B': Cube(w, p, cell, mats[2], nullptr); break;
        case 'G': Cube(w, p, cell, mats[3], nullptr); break;
        case 'S': Cube(w, p, cell, mats[5], nullptr); break;
        case 'C': Cube(w, p, cell, ClearStageMaterial(), nullptr); break;
        case 'L': Cube(w, p, cell, mats[0], "icons/lock", 0.7f); break;
        case 'l': Cube(w, p, cell, mats[2], "icons/lock", 0.7f); break;
        case 'H': Cube(w, p, cell, nullptr, "icons/hammer", 0.95f); break;
        case '0': case '1': case '2': case '3': Cube(w, p, cell, nullptr, kSkillIcons[k - '0'], 0.92f); break;
        default: break;
      }
    }
  }

  // Gems in the four cube colours: one SVG, four palettes.
  const char* palettes[] = {"red", "yellow", "blue", "green"};
  for (int i = 0; i < 4; ++i) {
    GameObject* g = w.CreateObject("Gem");
    g->transform().SetPosition({-2.4f + 1.6f * float(i), 1.9f, -1.f});
    g->transform().SetLocalEulerAngles({0.f, 0.f, -12.f + 8.f * float(i)});
    g->AddComponent<eng::SpriteRenderer>(SpriteRef{"demo/gem", palettes[i]}, glm::vec2(1.1f));
  }

  // A route drawn as a line over the board, from the top row down to a target cube.
  GameObject* route = w.CreateObject("Route");
  auto* line = route->AddComponent<eng::LineRenderer>();
  // A route over the top of the board, down the gap at the right, to the locked cube.
  line->SetPositions({{-2.5f, 0.5f, -1.f}, {3.f, 0.5f, -1.f}, {3.f, -0.5f, -1.f}});
  line->width = 0.09f;
  line->color = {1.f, 0.95f, 0.6f, 0.85f};

  // Sparkles rising from the clear-stage cubes, and a burst of red pieces that repeats.
  for (glm::vec2 at : {glm::vec2(2.f, -2.5f), glm::vec2(0.f, -5.5f)}) {
    GameObject* fx = w.CreateObject("Sparkle");
    fx->transform().SetPosition({at.x, at.y, -2.f});
    auto* ps = fx->AddComponent<eng::ParticleSystem>();
    ps->looping = true;
    ps->duration = 1.f;
    ps->bursts.clear();
    ps->rateOverTime = 14.f;
    ps->startLifetime = 1.2f;
    ps->startSpeed = 1.1f;
    ps->angle = 90.f;
    ps->spread = 70.f;
    ps->startSize = 0.22f;
    ps->endSize = 0.05f;
    ps->shapeRadius = 0.35f;
    ps->startColor = {1.f, 1.f, 0.8f, 1.f};
    ps->startColor2 = {0.6f, 0.95f, 1.f, 1.f};
  }
  GameObject* burst = w.CreateObject("Burst");
  burst->transform().SetPosition({-2.f, -3.5f, -2.f});
  auto* ps = burst->AddComponent<eng::ParticleSystem>();
  ps->looping = true;
  ps->duration = 1.6f;
  ps->bursts = {eng::ParticleSystem::Burst{0.f, 16}};
  ps->startLifetime = 0.8f;
  ps->startSpeed = 3.f;
  ps->gravity = 6.f;
  ps->drag = 1.f;
  ps->startSize = 0.24f;
  ps->endSize = 0.08f;
  ps->spinSpeed = 300.f;
  ps->sprite = SpriteRef{"fx/shard", {}};
  ps->startColor = KindColour(0);
  ps->startColor2 = {1.f, 0.7f, 0.6f, 1.f};
}

void BuildCanvas(World& w) {
  GameObject* canvas = eng::CreateCanvasObject(w, "Canvas");
  eng::Transform* root = &canvas->transform();

  // Head-up panel at the top: title, a health bar (a filled image) and a round timer.
  GameObject* panel = UI(w, "Panel", root, {0.5f, 1.f}, {0.f, -170.f}, {1000.f, 300.f});
  panel->AddComponent<eng::Image>()->sprite = SpriteRef{"ui/panel", {}};
  Label(w, "Title", &panel->transform(), {0.5f, 1.f}, {0.f, -70.f}, {900.f, 90.f}, "连击伤害 ×12", 64,
        {0.45f, 0.22f, 0.08f, 1.f});
  GameObject* frame = UI(w, "BarFrame", &panel->transform(), {0.5f, 0.f}, {-70.f, 90.f}, {700.f, 84.f});
  frame->AddComponent<eng::Image>()->sprite = SpriteRef{"ui/bar_frame", {}};
  GameObject* fillObj = UI(w, "BarFill", &frame->transform(), {0.5f, 0.5f}, {0.f, 0.f}, {670.f, 56.f});
  auto* fill = fillObj->AddComponent<eng::Image>();
  fill->sprite = SpriteRef{"ui/bar_fill", {}};
  fill->type = eng::Image::Type::Filled;
  fill->fillMethod = eng::Image::FillMethod::Horizontal;
  fill->SetFillAmount(0.65f);
  Label(w, "BarText", &frame->transform(), {0.5f, 0.5f}, {0.f, 0.f}, {660.f, 60.f}, "1300 / 2000", 38,
        {1.f, 1.f, 1.f, 1.f});
  GameObject* dial = UI(w, "Timer", &panel->transform(), {1.f, 0.f}, {-100.f, 90.f}, {120.f, 120.f});
  auto* ring = dial->AddComponent<eng::Image>();
  ring->sprite = SpriteRef{"ui/ring", {}};
  ring->type = eng::Image::Type::Filled;
  ring->fillMethod = eng::Image::FillMethod::Radial360;
  ring->fillOrigin = eng::Image::RadialTop;
  ring->SetFillAmount(0.7f);

  // Colour counters: a small icon per colour and its count.
  const char* palettes[] = {"red", "yellow", "blue", "green"};
  const char* counts[] = {"3/8", "5/8", "8/8", "1/8"};
  for (int i = 0; i < 4; ++i) {
    GameObject* icon = UI(w, "Counter", root, {0.5f, 1.f}, {-405.f + 250.f * float(i), -380.f}, {70.f, 70.f});
    auto* im = icon->AddComponent<eng::Image>();
    im->sprite = SpriteRef{"demo/gem", palettes[i]};
    im->raycastTarget = false;
    Label(w, "Count", &icon->transform(), {1.f, 0.5f}, {70.f, 0.f}, {120.f, 60.f}, counts[i], 40,
          {1.f, 0.96f, 0.85f, 1.f})->alignment = eng::TextAnchor::MiddleLeft;
  }

  // A button that plays a sound and counts its presses.
  GameObject* btn = UI(w, "sound", root, {0.5f, 0.f}, {0.f, 150.f}, {480.f, 150.f});
  btn->AddComponent<eng::Image>()->sprite = SpriteRef{"ui/button", {}};
  auto* caption = Label(w, "Caption", &btn->transform(), {0.5f, 0.5f}, {0.f, 6.f}, {440.f, 120.f}, "播放声音", 56,
                        {1.f, 1.f, 1.f, 1.f});
  auto* source = btn->AddComponent<eng::AudioSource>();
  source->SetClip(ClipName(Sfx::ui_click));
  auto* button = btn->AddComponent<eng::Button>();
  eng::Ref<eng::Text> captionRef(caption);
  eng::Ref<eng::AudioSource> sourceRef(source);
  auto presses = std::make_shared<int>(0);
  button->AddListener([captionRef, sourceRef, presses] {
    if (sourceRef) sourceRef->Play();
    ++*presses;
    if (captionRef) captionRef->text = "播放声音 (" + std::to_string(*presses) + ")";
  });
  Label(w, "Hint", root, {0.5f, 0.f}, {0.f, 280.f}, {1000.f, 60.f}, "点击按钮试听音效 · Esc 暂停", 34,
        {1.f, 0.92f, 0.8f, 0.8f});
}

}  // namespace

void BuildDemoScene(World& w) {
  // The audio system is made now: made first by a click, inside the frame's
  // system hooks, it would change the world's list of systems under them.
  w.system<eng::Audio>();
  BuildWorld(w);
  BuildCanvas(w);
  w.system<eng::PauseControl>().offered = true;
}

void RegisterDemoScene() { World::RegisterScene("Demo", BuildDemoScene); }

}  // namespace scenes
