/*
 * Builds tap-driven talk for canvas objects and holds the lines it shows. BuildMapDialogue makes a
 * full-screen catcher whose button calls PlayTalkShow on the TalkManage beside it, and hangs the
 * box, its words and the tap hint below that catcher. AddSpeaker does the same on a smaller scale:
 * a tap on the character calls TouchTalk on its PeopleTouchTalk, which writes into a hidden
 * bubble's text. The line lists are function-local statics, so the references handed out stay
 * valid for the whole run.
 */
#include "scenes/DialogueScene.hpp"

#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/HudEffect.hpp"
#include "scenes/UiBuild.hpp"
#include "tutorial/PeopleTouchTalk.hpp"
#include "tutorial/TalkBase.hpp"
#include "tutorial/TalkManage.hpp"

namespace scenes {

namespace {
using eng::GameObject;
const glm::vec4 kInk{0.35f, 0.2f, 0.1f, 1.f};

using ui::Node;
using ui::Rect;

// Adds the text in the shared bold ink style but leaves its string unset; the caller fills it in,
// or hands the pointer to the component that will.
eng::Text* Words(GameObject* o, int size, eng::TextAnchor align) {
  auto* t = o->AddComponent<eng::Text>();
  t->fontSize = size;
  t->bold = true;
  t->alignment = align;
  t->lineSpacing = 1.15f;
  t->SetColor(kInk);
  return t;
}
}  // namespace

// One box: the map opens for the first level after a single line.
const std::vector<std::string>& FirstTalkCn() {
  static const std::vector<std::string> lines = {
      "喵～欢迎来到地底王国！怪兽把宝藏藏到了地底深处，挖下去打败它们吧！点击第一关，出发！",
  };
  return lines;
}

const std::vector<std::string>& FirstTalkEn() {
  static const std::vector<std::string> lines = {
      "Meow~ Welcome to the Underground Kingdom! Monsters hid the treasure deep below: dig down and beat them! "
      "Tap the first level and off we go!",
  };
  return lines;
}

const std::vector<std::string>& MarkerLines() {
  static const std::vector<std::string> lines = {
      "喵～今天也要加油挖矿！", "听说地底最深处藏着超级宝藏……", "金币攒够了就去商店逛逛吧！",
      "首领关卡可以选择难度哦。", "被尖刺追上可就糟啦，快往下挖！", "顶着红色小恶魔的是首领关卡，难度越高星星越多！",
      "路边的宝箱里装着金币，可以去商店买新装扮哦！",
  };
  return lines;
}

const std::vector<std::string>& ShopLines(int animal) {
  static const std::vector<std::string> rabbit = {"我的长耳朵能听见宝藏的声音！", "换顶新帽子怎么样？",
                                                  "胡萝卜才是最好的宝藏！"};
  static const std::vector<std::string> cat = {"喵！这件好看吗？", "我的爪子挖得可快了！", "金币够了就买下它吧～"};
  static const std::vector<std::string> bear = {"嗯……我的力气最大！", "听说矿洞里有蜂蜜？", "穿上新装备，去打怪兽！"};
  // Only 0 and 1 are tested, so 2 and every other number, negative ones too, get the bear's lines.
  return animal == 0 ? rabbit : animal == 1 ? cat : bear;
}

TalkManage* BuildMapDialogue(eng::World& w) {
  GameObject* canvas = eng::CreateCanvasObject(w, "DialogueCanvas", 30);
  // The catcher covers the map; it lets taps through until a dialogue runs.
  GameObject* catcher = eng::CreateUIObject(w, "Dialogue", &canvas->transform());
  Rect(catcher).StretchToParent();
  auto* shade = catcher->AddComponent<eng::Image>();
  shade->SetColor({0.f, 0.f, 0.f, 0.f});
  shade->raycastTarget = false;
  auto* manage = catcher->AddComponent<TalkManage>();
  // The listener holds a checked reference instead of the raw pointer, so a press after the
  // manager is gone does nothing.
  eng::Ref<TalkManage> m(manage);
  auto* button = catcher->AddComponent<eng::Button>();
  // A white tint leaves the colour as it is, so a press shows no change.
  button->pressedTint = glm::vec4(1.f);
  button->keys = {eng::Key::Space, eng::Key::Enter};
  button->AddListener([m] {
    if (m) m->PlayTalkShow();
  });

  GameObject* box = eng::CreateUIObject(w, "TalkBox", &catcher->transform());
  auto& r = Rect(box);
  // Both anchors sit on one point, the bottom centre, so the size delta is the box's real size.
  r.SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
  r.SetSizeDelta({960.f, 360.f});
  r.SetAnchoredPosition({0.f, 330.f});
  box->AddComponent<eng::Image>()->sprite = eng::SpriteRef{"dialogue/box", {}};
  // The picture takes no taps itself, which leaves a tap on the box to the catcher behind it.
  box->GetComponent<eng::Image>()->raycastTarget = false;
  // The box's cream face right of the portrait: x 300 to 900 of its 960.
  GameObject* lines = Node(w, "Lines", &box->transform(), {120.f, 0.f}, {580.f, 250.f});
  auto* talk = lines->AddComponent<TalkBase>();
  talk->chaTalk = FirstTalkCn();
  talk->engTalk = FirstTalkEn();
  talk->talkTextMy = Words(lines, 40, eng::TextAnchor::MiddleLeft);
  // One talk is the whole dialogue; its lines come from the two lists set above.
  manage->talkArr = {talk};

  // Above the box, breathing: what the tap does, also before the first line.
  GameObject* hint = Node(w, "TapHint", &catcher->transform(), {0.f, 0.f}, {520.f, 84.f});
  Rect(hint).SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
  // The box reaches up to 330 + 180 = 510 and the hint down to 570 - 42 = 528, a gap of 18; move
  // both together.
  Rect(hint).SetAnchoredPosition({0.f, 570.f});
  auto* pill = hint->AddComponent<eng::Image>();
  pill->SetColor({0.1f, 0.06f, 0.03f, 0.7f});
  pill->raycastTarget = false;
  eng::Text* hintText = Words(Node(w, "Words", &hint->transform(), {0.f, 0.f}, {520.f, 84.f}), 44,
                              eng::TextAnchor::MiddleCenter);
  hintText->text = "点击屏幕继续";
  hintText->SetColor(glm::vec4(1.f));
  auto* breathe = hint->AddComponent<HudEffect>();
  breathe->look = HudEffect::Look::Pulse;
  breathe->seconds = 0.7f;
  breathe->lifeSeconds = 0.f;
  breathe->amount = 1.08f;
  // The hint starts hidden and is handed to the manager.
  hint->SetActive(false);
  manage->tapHint = hint;
  return manage;
}

// Call it once for each character: every call adds another bubble, speaker and button.
PeopleTouchTalk* AddSpeaker(eng::World& w, GameObject* who, const std::vector<std::string>& lines,
                            glm::vec2 bubbleOffset) {
  GameObject* bubble = Node(w, "Bubble", &who->transform(), bubbleOffset, {460.f, 230.f});
  auto* im = bubble->AddComponent<eng::Image>();
  im->sprite = eng::SpriteRef{"dialogue/bubble", {}};
  im->raycastTarget = false;
  // The words over the bubble's round part, above its tail.
  GameObject* words = Node(w, "Words", &bubble->transform(), {0.f, 18.f}, {410.f, 140.f});
  eng::Text* text = Words(words, 34, eng::TextAnchor::MiddleCenter);
  bubble->SetActive(false);
  auto* speaker = who->AddComponent<PeopleTouchTalk>();
  speaker->talkMain = lines;
  speaker->showText = text;
  eng::Ref<PeopleTouchTalk> s(speaker);
  // The tap lands on the character's own graphic, so add that before calling this; without one,
  // nothing is switched on here.
  if (auto* g = who->GetComponent<eng::Graphic>()) g->raycastTarget = true;
  auto* button = who->AddComponent<eng::Button>();
  button->pressedTint = glm::vec4(1.f);
  button->AddListener([s] {
    if (s) s->TouchTalk();
  });
  return speaker;
}

}  // namespace scenes
