#include "scenes/TutorialScene.hpp"

#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/HudEffect.hpp"
#include "scenes/SceneUi.hpp"
#include "scenes/UiBuild.hpp"
#include "tutorial/HandsRotate.hpp"
#include "tutorial/TeacherImageBase.hpp"
#include "tutorial/TeacherImageManage.hpp"
#include "tutorial/TeacherUI.hpp"

namespace scenes {

namespace {

using eng::GameObject;

// The page pictures are 900 x 1150 canvas units; their cream part, below the
// picture's window, takes the caption.
constexpr glm::vec2 kPage{900.f, 1150.f};
// The captions' colour, a dark brown for the cream part of the page.
const glm::vec4 kInk{0.35f, 0.2f, 0.1f, 1.f};

using ui::Node;
using ui::Rect;

// A point of a page picture (pixels from its top-left corner) in the page's
// own units (from its centre, y up).
glm::vec2 OnPage(float x, float y) { return {x - kPage.x / 2.f, kPage.y / 2.f - y}; }

// With an empty art name the Image has no sprite and shows as a plain coloured area, which is how
// the shade, the mask and the tap areas are made. Pictures let taps through unless catches is
// true.
eng::Image* Picture(GameObject* o, const std::string& art, bool catches = false) {
  auto* im = o->AddComponent<eng::Image>();
  if (!art.empty()) im->sprite = eng::SpriteRef{art, {}};
  im->raycastTarget = catches;
  return im;
}

// Adds a Text to an object that has been placed already; the object's rectangle is the box the
// words are laid out in.
eng::Text* Words(GameObject* o, const std::string& text, int size, glm::vec4 colour, bool bold = true) {
  auto* t = o->AddComponent<eng::Text>();
  t->text = text;
  t->fontSize = size;
  t->bold = bold;
  t->SetColor(colour);
  return t;
}

// The pointing hand, its fingertip on a point of the page, tapping there.
GameObject* Hand(eng::World& w, eng::Transform* page, glm::vec2 tip, bool slideIn) {
  GameObject* h = eng::CreateUIObject(w, "Hand", page);
  auto& r = Rect(h);
  r.SetSizeDelta({170.f, 187.f});
  // The tip is 78 of 200 pixels from the left and 12 of 220 from the top. A pivot counts up from
  // the bottom, hence the 1 minus: about (0.39, 0.945). Position and rotation then act on the
  // fingertip and not on the picture's middle.
  r.SetPivot({78.f / 200.f, 1.f - 12.f / 220.f});  // the fingertip of the hand's art
  r.SetAnchoredPosition(tip + glm::vec2(8.f, -10.f));
  Picture(h, "hud/start_hand");
  h->AddComponent<HandsRotate>()->handMoveClick = slideIn;
  // Made hidden so that it does not show on other pages. SkillTry turns its own hand on again,
  // because there the parent object is the one that is hidden.
  h->SetActive(false);
  return h;
}

// Set 3's second page: the skill cube to try. A tap on it knocks 30 off the
// boss's gauge with its "-30"; until it has been tried, a mask keeps the
// taps from turning the page.
GameObject* SkillTry(eng::World& w, eng::Transform* page) {
  GameObject* o = eng::CreateUIObject(w, "TrySkill", page);
  Rect(o).SetSizeDelta(kPage);
  auto* ui = o->AddComponent<TeacherUI>();
  // Far larger than the 900 x 1150 page, so it also covers the tap area around it. It is made
  // before the cube, which therefore lies above it and can still be pressed.
  GameObject* mask = Node(w, "TryMask", &o->transform(), {0.f, 0.f}, {4000.f, 6000.f});
  Picture(mask, "", true)->SetColor({0.f, 0.f, 0.f, 0.f});
  ui->MaskClickObj = mask;

  // Comes to (0, 483) in page units: 450 - 900 / 2 across and 1150 / 2 - 92 up.
  const glm::vec2 bar = OnPage(450.f, 92.f);
  GameObject* gauge = Node(w, "Gauge", &o->transform(), bar, {500.f, 34.f});
  Picture(Node(w, "Back", &gauge->transform(), {0.f, 0.f}, {500.f, 34.f}), "hud/health_back");
  GameObject* fill = eng::CreateUIObject(w, "Fill", &gauge->transform());
  Rect(fill).SetAnchors({0.f, 0.f}, {1.f, 1.f});
  Rect(fill).StretchToParent();
  Picture(fill, "hud/health_fill");
  // TeacherUI gets the fill's rectangle, the number and the "-30" text as pointers, so these three
  // have to be set before the first tap on the cube.
  ui->airColorRect = &Rect(fill);
  Picture(Node(w, "Frame", &gauge->transform(), {-20.f, 0.f}, {560.f, 54.f}), "hud/health_frame");
  ui->airNumText = Words(Node(w, "Number", &gauge->transform(), {0.f, 2.f}, {300.f, 50.f}), "100", 32, glm::vec4(1.f));
  eng::Text* change = Words(Node(w, "Change", &o->transform(), bar + glm::vec2(330.f, -6.f), {200.f, 70.f}), "-30", 52,
                            {1.f, 0.32f, 0.26f, 1.f});
  // The text component is switched off, not its object, so it stays unseen until it is enabled.
  change->SetEnabled(false);
  ui->airGetShowText = change;

  // The button is an invisible area over the glowing cube that is part of the page's picture; move
  // it if the art moves. Its centre comes to (0, -45).
  GameObject* cube = Node(w, "SkillCube", &o->transform(), OnPage(450.f, 620.f), {110.f, 110.f});
  Picture(cube, "", true)->SetColor({1.f, 1.f, 1.f, 0.f});
  // The handler holds a Ref and tests it, so a tap after the gauge is gone does nothing.
  eng::Ref<TeacherUI> gaugeRef(ui);
  cube->AddComponent<eng::Button>()->AddListener([gaugeRef] {
    if (!gaugeRef) return;
    gaugeRef->ReduceAirNum();
    gaugeRef->MaskClose();
  });
  Hand(w, &o->transform(), OnPage(462.f, 640.f), true)->SetActive(true);
  o->SetActive(false);
  return o;
}

// The objects of a page beyond its picture: by picture.
GameObject* PageObjects(eng::World& w, eng::Transform* page, const std::string& art) {
  // The choice goes by the picture's name, so a picture used in two sets brings its objects to
  // both: "s0_tap" has its hand in set 0 and in set 1. Renaming a picture in TutorialSets without
  // changing it here loses them.
  if (art == "tutorial/s0_tap") return Hand(w, page, OnPage(556.f, 288.f), false);
  if (art == "tutorial/s0_walk") return Hand(w, page, OnPage(556.f, 588.f), true);
  if (art == "tutorial/s3_skill") return SkillTry(w, page);
  return nullptr;
}

eng::Template SetTemplate(int index) {
  return [index](eng::World& w) {
    const auto& pages = TutorialSets()[size_t(index)];
    GameObject* root = eng::CreateUIObject(w, "Set" + std::to_string(index));
    Rect(root).SetSizeDelta(kPage);
    Rect(root).SetAnchoredPosition({0.f, 40.f});
    auto* set = root->AddComponent<TeacherImageBase>();
    GameObject* page = Node(w, "Page", &root->transform(), {0.f, 0.f}, kPage);
    set->imageBaseTeacher = Picture(page, pages.front().art);
    set->captionText = Words(Node(w, "Caption", &page->transform(), {0.f, -400.f}, {780.f, 190.f}), "", 46, kInk);
    set->pageNumText = Words(Node(w, "PageNum", &page->transform(), {330.f, -522.f}, {160.f, 50.f}), "", 32,
                             {0.45f, 0.3f, 0.18f, 1.f}, false);
    // What the next tap does, breathing so that it is seen.
    GameObject* hint = Node(w, "Hint", &page->transform(), {0.f, -522.f}, {420.f, 50.f});
    set->hintText = Words(hint, "点击屏幕继续", 34, {0.62f, 0.3f, 0.08f, 1.f}, true);
    auto* breathe = hint->AddComponent<HudEffect>();
    breathe->look = HudEffect::Look::Pulse;
    breathe->seconds = 0.7f;
    breathe->lifeSeconds = 0.f;
    breathe->amount = 1.12f;
    breathe->unscaled = true;
    for (const TutorialPage& p : pages) {
      set->teacherSprite.push_back(eng::SpriteRef{p.art, {}});
      set->teacherCaption.push_back(p.caption);
      set->pageObjArr.push_back(PageObjects(w, &page->transform(), p.art));
    }
    return root;
  };
}

}  // namespace

const std::vector<std::vector<TutorialPage>>& TutorialSets() {
  static const std::vector<std::vector<TutorialPage>> sets = {
      {
          // Two pages only: the first drill comes a few taps after the game opens.
          {"tutorial/s0_tap", "点击小动物旁边的方块，它就会挥起镐子把方块挖掉；点击远处的方块，它会自己走过去挖。"},
          {"tutorial/s0_boss", "相连的同色方块一起挖掉，挖得越多，对上面怪兽的伤害越高。把它的血打光，就能过关！"},
      },
      {
          {"tutorial/s0_tap", "点击方块：旁边的方块马上挖掉，远处的方块小动物会自己走过去挖。"},
          {"tutorial/s0_chain", "同色相连的方块一起消除；方块落下后四个以上同色相连，会打出连击。"},
          {"tutorial/s3_counters", "消除方块会填满颜色计数，集满后掉下技能方块，挖掉它就能释放技能。"},
          {"tutorial/s2_hammer", "挖到锤子方块，锤子会飞去砸晕怪兽，还能造成伤害。"},
          {"tutorial/s2_fall", "被掉下的方块、石块或火球砸中，小动物会晕倒两秒。"},
          {"tutorial/s2_spikes", "上方的尖刺会一直往下压，快往下挖，别被追上！"},
      },
      {
          {"tutorial/s2_fall", "小心头顶掉下来的方块和石块！被砸中会晕倒两秒，什么也做不了。"},
          {"tutorial/s2_spikes", "上方的尖刺会一直往下压。被砸晕时尖刺会逼近，快往下挖，别被追上！"},
          {"tutorial/s2_hammer", "挖到锤子方块，锤子会飞去砸晕怪兽两秒，还能打掉它100点血。"},
      },
      {
          {"tutorial/s3_counters", "消除方块会填满上方的颜色计数，全部集满后，技能方块就会掉下来。"},
          {"tutorial/s3_skill", "挖掉技能方块就能攻击怪兽！试试点击发光的技能方块。"},
          {"tutorial/s3_bomb", "新技能：魔法球！集满黄色和蓝色，就能对怪兽造成魔法伤害。"},
          {"tutorial/s3_charge", "有的怪兽会蓄力：能量条满了，它就会现身，使出更厉害的技能。"},
      },
      {
          {"tutorial/s4_recolour", "新技能：变色！挖掉它，小动物脚下的三行方块会变成同一种颜色。"},
          {"tutorial/s4_stones", "怪兽会扔下石块。石块要挖三下才会碎开。"},
          {"tutorial/s4_locks", "被锁住的方块挖不动，先挖开它旁边的方块吧。"},
      },
      {
          {"tutorial/s5_shield_drop", "新技能：护盾！集满红色和绿色，就会掉下护盾方块。"},
          {"tutorial/s5_shield", "护盾能保护小动物8秒，方块、石块和火球都伤不到它。"},
          {"tutorial/s5_shield_end", "护盾快要消失时会闪烁，这时要赶紧躲开掉落的方块！"},
      },
      {
          {"tutorial/s6_fireball", "这只怪兽会发射火球，火球绕着小动物飞，被打中就会晕倒！"},
          {"tutorial/s6_rows", "它还会把方块变成石块，或者把方块锁住，记得绕开它们。"},
          {"tutorial/s6_dig", "不停往下挖，远离尖刺，用四种技能打败怪兽吧！"},
      },
  };
  return sets;
}

TeacherImageManage* BuildTutorial(eng::World& w) {
  // Over the HUD and the start mask: the start tap comes after the reading.
  GameObject* canvas = eng::CreateCanvasObject(w, "TutorialCanvas", ui::kTutorialCanvas);
  GameObject* root = eng::CreateUIObject(w, "Tutorial", &canvas->transform());
  Rect(root).StretchToParent();
  GameObject* shade = eng::CreateUIObject(w, "Shade", &root->transform());
  Rect(shade).StretchToParent();
  eng::Image* shadeImage = Picture(shade, "");
  shadeImage->SetColor({0.05f, 0.03f, 0.02f, 0.72f});
  shadeImage->fillsWindow = true;
  // The tap area lies under the pages, so the try-it controls on a page are
  // pressed before it; the pictures themselves let taps through to it.
  GameObject* tap = eng::CreateUIObject(w, "TutorialTap", &root->transform());
  Rect(tap).StretchToParent();
  Picture(tap, "", true)->SetColor({0.f, 0.f, 0.f, 0.f});
  auto* manage = tap->AddComponent<TeacherImageManage>();
  GameObject* sets = eng::CreateUIObject(w, "Sets", &root->transform());
  Rect(sets).StretchToParent();
  manage->caversParent = &sets->transform();
  manage->shadeImage = shadeImage;
  for (int i = 0; i < int(TutorialSets().size()); ++i) manage->teacherBaseArr.push_back(SetTemplate(i));
  eng::Ref<TeacherImageManage> m(manage);
  auto* button = tap->AddComponent<eng::Button>();
  button->pressedTint = glm::vec4(1.f);
  button->keys = {eng::Key::Space, eng::Key::Enter};
  button->AddListener([m] {
    if (m) m->PlayTouchChangeImage();
  });
  return manage;
}

}  // namespace scenes
