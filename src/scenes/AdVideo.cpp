/*
 * Builds the short as a canvas with three stage-sized acts and fixed overlays on top, and hands
 * the lot to an AdVideoPlayer. Each act function creates its objects at once but leaves the motion
 * to an enter callback, so nothing animates until that callback is run. The callbacks hold Refs to
 * the objects and start tweens on unscaled time, with sequences timing the steps of the dig and
 * the roar. BuildAdVideo can serve as the world's advert presenter, or be driven by the preview
 * component at the end, which advances a showing of its own and rebuilds the short after a close.
 */
#include "scenes/AdVideo.hpp"

#include <array>
#include <string>
#include <vector>

#include "platform/ads/Ads.hpp"
#include "platform/ads/AdSettings.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/tween/Shortcuts.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/AdVideoPlayer.hpp"
#include "presentation/ProgressLink.hpp"
#include "scenes/SideFill.hpp"
#include "scenes/UiBuild.hpp"
#include "scenes/UiPuppet.hpp"
#include "platform/math/Maths.hpp"

namespace scenes {

namespace {

using eng::GameObject;
using eng::Transform;
using eng::World;
using ui::Img;
using ui::ShadowText;
using ui::Node;
using ui::Rect;

// Every scene of the short is a stage of 1080 x 2600 canvas units round the
// screen's centre: taller than any portrait screen, its middle 1920 what a
// 9:16 screen shows.
constexpr glm::vec2 kStage{1080.f, 2600.f};
// Five columns of 160 make a board 800 units wide, which leaves 140 units of the 1080 stage free
// on either side.
constexpr float kCube = 160.f;      // a cube of the dig scene
constexpr float kGrassY = 180.f;    // the meadow's grass line, above the stage's centre
constexpr float kAnimalUnit = 200.f;

// When each scene comes on, as a share of the video's length.
constexpr float kBossFrom = 0.45f, kEndFrom = 0.75f;

// Puts a tween on unscaled time, so it runs on even when the game behind the advert has its time
// scale at zero. Sequences set the same flag for themselves.
eng::Tween Unscaled(eng::Tween t) { return t.SetUpdate(true); }

// Plays a sound of the game's list on the short's own source.
void Sound(const eng::Ref<eng::AudioSource>& src, const char* clip) {
  // The sound setting is read at the moment of playing, so a change during the video counts from
  // the next sound on. A clip name that isn't found is passed over silently.
  if (!src || !ProgressLink::SoundOn()) return;
  if (const eng::AudioClip* c = eng::Audio::Clip(clip)) src->PlayOneShot(c);
}

// Colour index 0 to 3 picks the same colour in this table, in the marks below and in the shard
// tints of Burst. The three must keep one order, and the index isn't range-checked.
const char* const kCubeColours[] = {"red", "yellow", "blue", "green"};
const char* const kCubeMarks[] = {"marks/ring", "marks/star", "marks/diamond", "marks/leaf"};

// The mark is a child of the cube's face, at 0.42 of its size (67 units on a 160 cube), so it
// moves and scales with the face. Burst relies on this to find it. The face is what is returned.
eng::Image* Cube(World& w, Transform* parent, glm::vec2 pos, float size, int colour) {
  eng::Image* c = Img(w, "Cube", parent, "ads/cube", pos, {size, size}, kCubeColours[colour]);
  eng::Image* mark = Img(w, "Mark", &c->transform(), kCubeMarks[colour], {0.f, 0.f}, glm::vec2(size * 0.42f));
  // The board's marks: white on every colour but yellow, which has a dark one.
  mark->SetColor(colour == 1 ? glm::vec4(0.25f, 0.12f, 0.02f, 0.75f) : glm::vec4(1.f, 1.f, 1.f, 0.85f));
  return c;
}

// A cube breaking: shards fly out, the cube swells and fades, a coin rises.
void Burst(World& w, eng::Image* cube, int colour) {
  // The callers keep the cube as a Ref, which is null if the object has gone by the time the blow
  // lands.
  if (!cube) return;
  // Shards and coin become siblings of the cube, not children, so its swelling doesn't scale them
  // and its anchored position can be used for them unchanged.
  Transform* parent = cube->transform().parent();
  const glm::vec2 at = Rect(&cube->transform()).anchoredPosition();
  static const glm::vec4 kShard[] = {{0.91f, 0.25f, 0.24f, 1.f}, {0.96f, 0.73f, 0.12f, 1.f},
                                     {0.18f, 0.53f, 0.88f, 1.f}, {0.25f, 0.72f, 0.35f, 1.f}};
  // Six shards 60 degrees apart, starting at 30. For k = 2 the angle is 150 degrees, and the shard
  // ends 130 units left of the cube's centre and 75 above it.
  for (int k = 0; k < 6; ++k) {
    const float a = glm::radians(30.f + 60.f * float(k));
    eng::Image* s = Img(w, "Shard", parent, "fx/shard", at, glm::vec2(46.f));
    s->SetColor(kShard[colour]);
    s->transform().SetLocalEulerAngles({0.f, 0.f, 40.f * float(k)});
    Unscaled(eng::DOAnchorPos(Rect(&s->transform()), at + glm::vec2(eng::math::Cos(a), eng::math::Sin(a)) * 150.f, 0.45f)
                 .SetEase(eng::Ease::OutQuad));
    Unscaled(eng::DOFade(*s, 0.f, 0.45f).SetEase(eng::Ease::InQuad));
    // The delay is a little longer than the 0.45 s tweens, so the shard has faded out before it
    // goes.
    w.Destroy(&s->gameObject(), 0.5f);
  }
  // The cube is swollen and faded but not destroyed; it stays on the board at zero alpha.
  Unscaled(eng::DOScale(cube->transform(), 1.3f, 0.18f));
  Unscaled(eng::DOFade(*cube, 0.f, 0.18f));
  // A fade changes one image's own alpha, so the mark on the face needs a fade of its own or it
  // would be left hanging in the air.
  for (Transform* c : cube->transform().children())
    if (auto* m = c->gameObject().GetComponent<eng::Image>()) Unscaled(eng::DOFade(*m, 0.f, 0.18f));
  eng::Image* coin = Img(w, "Coin", parent, "hud/coin", at, glm::vec2(70.f));
  Unscaled(eng::DOAnchorPosY(Rect(&coin->transform()), at.y + 170.f, 0.6f).SetEase(eng::Ease::OutCubic));
  // InQuart holds the fade back: halfway through, at 0.3 s, just a sixteenth of the alpha is gone,
  // so the coin stays readable while it rises.
  Unscaled(eng::DOFade(*coin, 0.f, 0.6f).SetEase(eng::Ease::InQuart));
  w.Destroy(&coin->gameObject(), 0.65f);
}

// ---- the first scene: three animals dig down the column ----

AdVideoPlayer::Act DigAct(World& w, Transform* acts, float length, eng::Ref<eng::AudioSource> sfx) {
  // The caption hangs on the act and stays put, while meadow, cubes and diggers hang on the field
  // and slide up together. The field rises by 400 units, which takes the meadow's lower edge from
  // -1900 to -1500, still below the stage's edge at -1300.
  GameObject* act = Node(w, "Dig", acts, {0.f, 0.f}, kStage);
  // Everything that the "camera" follows down.
  GameObject* field = Node(w, "Field", &act->transform(), {0.f, 0.f}, kStage);
  // Taller than a stage: the ground goes on below the view that follows the diggers.
  Img(w, "Meadow", &field->transform(), "ads/meadow", {0.f, -300.f}, {kStage.x, 3200.f});
  // Cubes and diggers share this zero-sized parent, so a digger's y can be set straight from the
  // top face of the cube it stands on.
  GameObject* board = Node(w, "Board", &field->transform(), {0.f, 0.f}, {0.f, 0.f});

  constexpr int kCols = 5, kRows = 6;
  // Colours by row and column, a few same-colour groups as on a real board.
  static const int kColours[kRows][kCols] = {{0, 2, 1, 1, 3}, {0, 0, 3, 2, 3}, {1, 3, 3, 2, 0},
                                            {1, 2, 0, 0, 1}, {3, 2, 1, 3, 1}, {2, 0, 1, 3, 2}};
  // Indexed by column first, because a digger works down one column. The colour table above is
  // indexed by row first, so the two take their indices in opposite order.
  std::array<std::array<eng::Ref<eng::Image>, kRows>, kCols> cubes;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) {
      // Columns 0 to 4 lie at x = -320 to 320. Row 0 has its centre at 180 - 80 = 100, which puts
      // its top face exactly on the grass line; row 5 has its centre at -700.
      const glm::vec2 pos{(float(c) - 2.f) * kCube, kGrassY - kCube * (float(r) + 0.5f)};
      cubes[c][r] = Cube(w, &board->transform(), pos, kCube, kColours[r][c]);
    }
  const char* animals[] = {"rabbit", "cat", "bear"};
  // One column per entry of the animals list, in the same order. The gaps of one column leave the
  // cubes between the diggers standing as walls.
  const std::array<int, 3> columns{0, 2, 4};
  std::vector<UiAnimal> diggers;
  for (int i = 0; i < 3; ++i)
    diggers.push_back(BuildUiAnimal(w, &board->transform(), animals[i], {(float(columns[i]) - 2.f) * kCube, kGrassY},
                                    kAnimalUnit));
  eng::Text* caption = ShadowText(w, "Caption", &act->transform(), "点一点，一路挖到底！", 88, {0.f, 640.f}, {1000.f, 140.f},
                             {1.f, 1.f, 1.f, 1.f});

  AdVideoPlayer::Act out;
  out.root = act;
  out.from = 0.f;
  eng::Ref<GameObject> fieldRef(field);
  // The parent of the returned text is animated, not the text itself, so whatever ShadowText
  // places beside it under that parent scales along.
  eng::Ref<GameObject> captionRef(&caption->transform().parent()->gameObject());
  // Runs after DigAct has returned, so objects are held by Ref and plain data by value. The colour
  // table is captured as a pointer to its rows, which stays valid because the table is static. The
  // World is held by reference and must outlive the callback.
  out.enter = [&w, fieldRef, captionRef, diggers, cubes, columns, colours = kColours, length, sfx]() {
    // The dig is fitted to the share of the video before the boss comes on: 6.75 s of a 15 s
    // video.
    const float actSeconds = kBossFrom * length;
    if (captionRef) {
      // Set to zero before the delayed tween, or the caption would stand at full size for the
      // first 0.2 s and then jump.
      captionRef->transform().SetLocalScale(glm::vec3(0.f));
      Unscaled(eng::DOScale(captionRef->transform(), 1.f, 0.5f).SetEase(eng::Ease::OutBack).SetDelay(0.2f));
    }
    // The view follows the diggers down.
    if (fieldRef)
      Unscaled(eng::DOAnchorPosY(Rect(fieldRef.get()), 2.5f * kCube, actSeconds).SetEase(eng::Ease::InOutSine));
    for (int i = 0; i < int(diggers.size()); ++i) {
      // Copied so that the callbacks below carry their own handles; this loop is long over when
      // they fire.
      const UiAnimal a = diggers[i];
      const int col = columns[i];
      auto seq = eng::NewSequence();
      // The link ends the sequence together with the field, so a video closed midway fires no
      // further steps.
      seq.SetUpdate(true).SetLink(fieldRef.get());
      // The diggers start at 0.25, 0.65 and 1.05 s, so their blows don't fall together.
      float t = 0.25f + 0.4f * float(i);
      const float period = 1.25f;
      // A dig is scheduled when its full period ends no later than 0.3 s after the act. At 6.75 s
      // that limit is 7.05: the first two diggers get five digs, while the third's fifth would end
      // at 7.30 and is dropped. Stopping at kRows - 1 leaves the bottom row as ground to stand on.
      for (int row = 0; row < kRows - 1 && t + period <= actSeconds + 0.3f; ++row, t += period) {
        eng::Ref<eng::Image> cube = cubes[col][row];
        const int colour = colours[row][col];
        // First beat of a dig: the pickaxe comes out and the front arm swings up to 175 degrees in
        // 0.16 s, just in time for the strike.
        seq.InsertCallback(t, [a] {
          if (a.pickaxe) a.pickaxe->SetActive(true);
          a.Eyes("focus");
          if (a.armFront) {
            Unscaled(eng::DOLocalRotate(*a.armFront, {0.f, 0.f, 175.f}, 0.16f).SetEase(eng::Ease::OutQuad));
          }
          if (a.armBack) Unscaled(eng::DOLocalRotate(*a.armBack, {0.f, 0.f, -100.f}, 0.16f));
        });
        // The strike takes 0.09 s, so the arm is down at t + 0.25, the moment of the sound and the
        // cube's jolt in the next step.
        seq.InsertCallback(t + 0.16f, [a] {
          if (a.armFront) Unscaled(eng::DOLocalRotate(*a.armFront, {0.f, 0.f, 10.f}, 0.09f).SetEase(eng::Ease::InQuad));
          if (a.armBack) Unscaled(eng::DOLocalRotate(*a.armBack, {0.f, 0.f, -6.f}, 0.09f));
          if (a.body) Unscaled(eng::DOPunchScale(*a.body, {0.08f, -0.1f, 0.f}, 0.25f, 6, 0.5f));
        });
        seq.InsertCallback(t + 0.25f, [cube, sfx] {
          Sound(sfx, "drill");
          if (cube) Unscaled(eng::DOPunchPosition(cube->transform(), {10.f, -8.f, 0.f}, 0.15f, 12, 0.6f));
        });
        seq.InsertCallback(t + 0.38f, [&w, cube, colour] { Burst(w, cube.get(), colour); });
        // The digger drops once the cube has begun to vanish. After row 0 it goes from y = 180 to
        // 20, the top face of row 1. The 0.35 s fall is over at t + 0.85, before the arms come
        // down at t + 0.9.
        seq.InsertCallback(t + 0.5f, [a, row] {
          if (a.pickaxe) a.pickaxe->SetActive(false);
          if (a.armFront) Unscaled(eng::DOLocalRotate(*a.armFront, {0.f, 0.f, 150.f}, 0.12f));
          if (a.armBack) Unscaled(eng::DOLocalRotate(*a.armBack, {0.f, 0.f, -150.f}, 0.12f));
          a.Eyes("open");
          if (a.root)
            Unscaled(eng::DOAnchorPosY(Rect(a.root.get()), kGrassY - kCube * float(row + 1), 0.35f)
                         .SetEase(eng::Ease::OutBounce));
        });
        seq.InsertCallback(t + 0.9f, [a] {
          if (a.armFront) Unscaled(eng::DOLocalRotate(*a.armFront, {0.f, 0.f, 8.f}, 0.2f));
          if (a.armBack) Unscaled(eng::DOLocalRotate(*a.armBack, {0.f, 0.f, -8.f}, 0.2f));
        });
      }
      // Between swings the ears and tail keep moving.
      if (a.earFront)
        Unscaled(eng::DOLocalRotate(*a.earFront, {0.f, 0.f, -20.f}, 0.6f).SetEase(eng::Ease::InOutSine).SetLoops(-1, eng::LoopType::Yoyo));
      // Ears take 0.6 s a swing and the tail 0.4 s, so their combined pattern repeats after 2.4 s
      // and doesn't look locked together.
      if (a.tail)
        Unscaled(eng::DOLocalRotate(*a.tail, {0.f, 0.f, 10.f}, 0.4f).SetEase(eng::Ease::InOutSine).SetLoops(-1, eng::LoopType::Yoyo));
    }
  };
  return out;
}

// ---- the second scene: the boss roars in its lair ----

AdVideoPlayer::Act BossAct(World& w, Transform* acts, float length, eng::Ref<eng::AudioSource> sfx) {
  // What hangs on the lair node is shaken by the roar: cave, glow, dragon and roar waves. Boom,
  // shout, animals and caption hang on the act and hold still.
  GameObject* act = Node(w, "Boss", acts, {0.f, 0.f}, kStage);
  GameObject* shakeRoot = Node(w, "Lair", &act->transform(), {0.f, 0.f}, kStage);
  Img(w, "Cave", &shakeRoot->transform(), "ads/lair", {0.f, 0.f}, kStage);
  eng::Image* glow = Img(w, "Glow", &shakeRoot->transform(), "ads/sunburst", {0.f, 150.f}, {1300.f, 1300.f});
  glow->SetColor({1.f, 0.45f, 0.2f, 0.6f});
  // The dragon's size and the mouth's height both come from this unit: the mouth lies at -200 + 2
  // x 190 = -20 + 200 = 180. Changing it here keeps the roar waves on the jaw.
  const float u = 190.f;
  UiBoss dragon = BuildUiDragon(w, &shakeRoot->transform(), {0.f, -200.f}, u, "boss_red");
  // The roar leaves the mouth: the jaw's joint in stage units.
  const glm::vec2 mouth{0.f, -200.f + 2.0f * u};
  eng::Image* roar = Img(w, "Roar", &shakeRoot->transform(), "ads/roar", mouth, {600.f, 400.f});
  // Hidden through alpha because the waves are faded; boom and shout are switched off instead and
  // come on during the roar.
  roar->SetAlpha(0.f);
  eng::Image* boom = Img(w, "Boom", &act->transform(), "hud/boom", {0.f, 700.f}, {560.f, 560.f});
  boom->gameObject().SetActive(false);
  eng::Text* shout = ShadowText(w, "Shout", &act->transform(), "吼——！", 150, {0.f, 700.f}, {900.f, 220.f},
                           {1.f, 0.93f, 0.55f, 1.f}, {0.45f, 0.05f, 0.02f, 0.95f});
  GameObject* shoutObj = &shout->transform().parent()->gameObject();
  shoutObj->SetActive(false);

  // The three animals come in at the bottom with their pickaxes up.
  std::vector<UiAnimal> heroes;
  const char* animals[] = {"rabbit", "cat", "bear"};
  for (int i = 0; i < 3; ++i) {
    // The animals wait at y = -1500, under the stage's lower edge at -1300, spaced 260 units
    // apart, until the step at 2 s lifts them to -660.
    UiAnimal a = BuildUiAnimal(w, &act->transform(), animals[i], {(float(i) - 1.f) * 260.f, -1500.f}, 160.f);
    if (a.pickaxe) a.pickaxe->SetActive(true);
    // This raised pose is also one end of the later waving, which swings between 150 and 175
    // degrees.
    if (a.armFront) a.armFront->SetLocalEulerAngles({0.f, 0.f, 150.f});
    a.Eyes("focus");
    heroes.push_back(a);
  }
  eng::Text* caption = ShadowText(w, "Caption", &act->transform(), "勇闯魔王洞！", 88, {0.f, -330.f}, {1000.f, 140.f},
                             {1.f, 1.f, 1.f, 1.f});
  GameObject* captionObj = &caption->transform().parent()->gameObject();
  captionObj->SetActive(false);

  AdVideoPlayer::Act out;
  out.root = act;
  out.from = kBossFrom;
  // Refs, not pointers, since the steps run seconds later and test whether their object is still
  // there.
  eng::Ref<GameObject> shakeRef(shakeRoot), shoutRef(shoutObj), captionRef(captionObj), boomRef(&boom->gameObject());
  eng::Ref<eng::Image> roarRef(roar), glowRef(glow);
  out.enter = [dragon, shakeRef, shoutRef, captionRef, boomRef, roarRef, glowRef, heroes, sfx, length]() {
    if (dragon.root) {
      // The dragon grows from nothing in 0.55 s, so it stands at full size before it roars at 0.75
      // s.
      dragon.root->SetLocalScale(glm::vec3(0.f));
      Unscaled(eng::DOScale(*dragon.root, 1.f, 0.55f).SetEase(eng::Ease::OutBack));
    }
    if (dragon.body)
      Unscaled(eng::DOScale(*dragon.body, {1.03f, 0.96f, 1.f}, 0.8f).SetEase(eng::Ease::InOutSine).SetLoops(-1, eng::LoopType::Yoyo));
    if (dragon.wingL)
      Unscaled(eng::DOLocalRotate(*dragon.wingL, {0.f, 0.f, -12.f}, 0.35f).SetEase(eng::Ease::InOutSine).SetLoops(-1, eng::LoopType::Yoyo));
    if (dragon.wingR)
      Unscaled(eng::DOLocalRotate(*dragon.wingR, {0.f, 0.f, 12.f}, 0.35f).SetEase(eng::Ease::InOutSine).SetLoops(-1, eng::LoopType::Yoyo));
    if (dragon.tail)
      Unscaled(eng::DOLocalRotate(*dragon.tail, {0.f, 0.f, 8.f}, 0.6f).SetEase(eng::Ease::InOutSine).SetLoops(-1, eng::LoopType::Yoyo));
    // A relative full turn with linear ease joins the next one without a pause, a steady 30
    // degrees a second.
    if (glowRef) Unscaled(eng::DORotate(glowRef->transform(), {0.f, 0.f, 360.f}, 12.f).SetRelative().SetEase(eng::Ease::Linear).SetLoops(-1));
    auto seq = eng::NewSequence();
    // The steps here are in fixed seconds, unlike the dig, which scales with the length. The act
    // lasts 0.3 of the video, 4.5 s of 15, so the last step at 2.7 s comes within it when the
    // video is longer than 9 s.
    seq.SetUpdate(true).SetLink(shakeRef.get());
    seq.InsertCallback(0.75f, [dragon, shakeRef, shoutRef, boomRef, roarRef, sfx] {
      dragon.Roar(true);
      Sound(sfx, "boss_attack");
      // Six swings of 0.15 s last 0.9 s, as long as the shake, and an even count brings the head
      // back to where it began.
      if (dragon.head) Unscaled(eng::DOLocalRotate(*dragon.head, {0.f, 0.f, 6.f}, 0.15f).SetLoops(6, eng::LoopType::Yoyo));
      if (dragon.armL) Unscaled(eng::DOLocalRotate(*dragon.armL, {0.f, 0.f, -60.f}, 0.2f).SetEase(eng::Ease::OutBack));
      if (dragon.armR) Unscaled(eng::DOLocalRotate(*dragon.armR, {0.f, 0.f, 60.f}, 0.2f).SetEase(eng::Ease::OutBack));
      if (shakeRef) Unscaled(eng::DOShakePosition(shakeRef->transform(), 0.9f, glm::vec3(28.f, 22.f, 0.f), 18));
      if (roarRef) {
        roarRef->SetAlpha(1.f);
        roarRef->transform().SetLocalScale(glm::vec3(0.4f));
        // Three plain loops, not yoyo: scale and alpha jump back together after 0.45 s, which
        // gives three separate waves. The last ends at zero alpha, so no later step has to hide
        // the image.
        Unscaled(eng::DOScale(roarRef->transform(), 1.7f, 0.45f).SetEase(eng::Ease::OutQuad).SetLoops(3));
        Unscaled(eng::DOFade(*roarRef, 0.f, 0.45f).SetEase(eng::Ease::InQuad).SetLoops(3));
      }
      if (boomRef) {
        boomRef->SetActive(true);
        // The small scale has to be in place before the tween starts, because the tween takes the
        // current value as its beginning.
        boomRef->transform().SetLocalScale(glm::vec3(0.2f));
        Unscaled(eng::DOScale(boomRef->transform(), 1.f, 0.35f).SetEase(eng::Ease::OutBack));
        Unscaled(eng::DORotate(boomRef->transform(), {0.f, 0.f, 30.f}, 1.5f).SetRelative());
      }
      if (shoutRef) {
        shoutRef->SetActive(true);
        shoutRef->transform().SetLocalScale(glm::vec3(0.f));
        Unscaled(eng::DOScale(shoutRef->transform(), 1.f, 0.4f).SetEase(eng::Ease::OutBack));
        Unscaled(eng::DOPunchRotation(shoutRef->transform(), {0.f, 0.f, 8.f}, 0.8f, 8));
      }
    });
    // The roar is over: jaw and arms go back and the boom shrinks away. The animals rise 0.12 s
    // apart, so the third arrives at 2.0 + 0.24 + 0.5 = 2.74 s, about when the waving starts.
    seq.InsertCallback(2.0f, [dragon, heroes, captionRef, boomRef] {
      dragon.Roar(false);
      if (dragon.armL) Unscaled(eng::DOLocalRotate(*dragon.armL, {0.f, 0.f, 0.f}, 0.3f));
      if (dragon.armR) Unscaled(eng::DOLocalRotate(*dragon.armR, {0.f, 0.f, 0.f}, 0.3f));
      if (boomRef) Unscaled(eng::DOScale(boomRef->transform(), 0.f, 0.3f).SetEase(eng::Ease::InBack));
      for (int i = 0; i < int(heroes.size()); ++i)
        if (heroes[i].root)
          Unscaled(eng::DOAnchorPosY(Rect(heroes[i].root.get()), -660.f, 0.5f).SetEase(eng::Ease::OutBack).SetDelay(0.12f * float(i)));
      if (captionRef) {
        captionRef->SetActive(true);
        captionRef->transform().SetLocalScale(glm::vec3(0.f));
        Unscaled(eng::DOScale(captionRef->transform(), 1.f, 0.45f).SetEase(eng::Ease::OutBack).SetDelay(0.3f));
      }
    });
    seq.InsertCallback(2.7f, [heroes, sfx] {
      Sound(sfx, "skill_cast");
      for (const UiAnimal& a : heroes)
        if (a.armFront)
          Unscaled(eng::DOLocalRotate(*a.armFront, {0.f, 0.f, 175.f}, 0.25f).SetLoops(-1, eng::LoopType::Yoyo));
    });
    (void)length;
  };
  return out;
}

// ---- the last scene: the game's title ----

AdVideoPlayer::Act EndAct(World& w, Transform* acts, float length, eng::Ref<eng::AudioSource> sfx) {
  GameObject* act = Node(w, "Title", acts, {0.f, 0.f}, kStage);
  Img(w, "Sky", &act->transform(), "ads/endcard", {0.f, 0.f}, kStage);
  eng::Image* rays = Img(w, "Rays", &act->transform(), "ads/sunburst", {0.f, 520.f}, {1500.f, 1500.f});
  GameObject* coins = Node(w, "Coins", &act->transform(), {0.f, 0.f}, {0.f, 0.f});
  std::vector<eng::Ref<eng::Image>> rain;
  // Twelve coins 87 units apart span x = -480 to 477 and wait at y = 1100, above the middle 1920
  // units that a 9:16 screen shows.
  for (int i = 0; i < 12; ++i) {
    eng::Image* c = Img(w, "Coin", &coins->transform(), "hud/coin", {-480.f + 87.f * float(i), 1100.f}, glm::vec2(90.f));
    rain.push_back(c);
  }
  // The heap of cubes and the three animals cheering on it (the ground is at -500).
  GameObject* heap = Node(w, "Heap", &act->transform(), {0.f, 0.f}, {0.f, 0.f});
  const float c = 130.f;
  // Nine colours for rows of 4, 3 and 2 cubes. The k < 9 test in the loop keeps the index inside
  // this table if the heap's shape is changed.
  const int heapColours[] = {0, 2, 3, 1, 1, 0, 3, 2, 0};
  int k = 0;
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < 4 - row; ++i)
      if (k < 9) Cube(w, &heap->transform(), {(float(i) - (3.f - float(row)) / 2.f) * c, -500.f + c * (float(row) + 0.5f) - 20.f}, c, heapColours[k++]);
  std::vector<UiAnimal> fans;
  // The cat stands on the heap: the third row's top face is at -500 + 3 x 130 - 20 = -130, the
  // same sum as here. A change to the cube size or the 20-unit sink must be made in both places.
  const std::pair<const char*, glm::vec2> stand[] = {{"rabbit", {-330.f, -520.f}}, {"cat", {0.f, -500.f + 3.f * c - 20.f}},
                                                     {"bear", {330.f, -520.f}}};
  for (auto& [animal, at] : stand) {
    UiAnimal a = BuildUiAnimal(w, &act->transform(), animal, at, 190.f);
    a.Eyes("happy");
    if (a.armBack) a.armBack->SetLocalEulerAngles({0.f, 0.f, -160.f});
    if (a.armFront) a.armFront->SetLocalEulerAngles({0.f, 0.f, 160.f});
    fans.push_back(a);
  }

  // The name is a child of the logo, so one scale tween pops both in together.
  GameObject* logo = Node(w, "Logo", &act->transform(), {0.f, 520.f}, {900.f, 340.f});
  logo->AddComponent<eng::Image>()->sprite = eng::SpriteRef{"ads/logo", ""};
  logo->GetComponent<eng::Image>()->raycastTarget = false;
  ShadowText(w, "Name", &logo->transform(), "挖掘对决", 150, {0.f, 6.f}, {760.f, 200.f}, {1.f, 0.95f, 0.7f, 1.f},
        {0.16f, 0.05f, 0.3f, 0.95f});
  eng::Text* sub = ShadowText(w, "Tagline", &act->transform(), "挖方块 · 打魔王 · 赢金币", 60, {0.f, 290.f}, {1000.f, 100.f},
                         {1.f, 1.f, 1.f, 1.f}, {0.55f, 0.25f, 0.05f, 0.9f});
  // A picture of a button: no listener is attached, and the enter callback just makes it pulse.
  eng::Image* cta = Img(w, "Play", &act->transform(), "hud/button_green", {0.f, -690.f}, {560.f, 170.f});
  ShadowText(w, "Text", &cta->transform(), "免费畅玩", 76, {0.f, 6.f}, {520.f, 150.f}, {1.f, 1.f, 1.f, 1.f},
        {0.05f, 0.3f, 0.08f, 0.8f});

  AdVideoPlayer::Act out;
  out.root = act;
  out.from = kEndFrom;
  eng::Ref<GameObject> logoRef(logo), subRef(&sub->transform().parent()->gameObject());
  eng::Ref<eng::Image> raysRef(rays), ctaRef(cta);
  out.enter = [logoRef, subRef, raysRef, ctaRef, fans, rain, sfx, length]() {
    Sound(sfx, "win");
    if (raysRef) Unscaled(eng::DORotate(raysRef->transform(), {0.f, 0.f, -360.f}, 10.f).SetRelative().SetEase(eng::Ease::Linear).SetLoops(-1));
    if (logoRef) {
      logoRef->transform().SetLocalScale(glm::vec3(0.f));
      Unscaled(eng::DOScale(logoRef->transform(), 1.f, 0.6f).SetEase(eng::Ease::OutBack));
    }
    if (subRef) {
      subRef->transform().SetLocalScale(glm::vec3(0.f));
      // Starts while the logo is still growing, so the two overlap instead of appearing one after
      // the other.
      Unscaled(eng::DOScale(subRef->transform(), 1.f, 0.4f).SetEase(eng::Ease::OutBack).SetDelay(0.35f));
    }
    if (ctaRef)
      Unscaled(eng::DOScale(ctaRef->transform(), 1.08f, 0.45f).SetEase(eng::Ease::InOutSine).SetLoops(-1, eng::LoopType::Yoyo));
    for (int i = 0; i < int(fans.size()); ++i) {
      const UiAnimal& a = fans[i];
      if (!a.root) continue;
      // The hop is measured from where the animal was placed: the cat goes from -130 to -80, the
      // other two from -520 to -470.
      const float y = Rect(a.root.get()).anchoredPosition().y;
      Unscaled(eng::DOAnchorPosY(Rect(a.root.get()), y + 50.f, 0.32f).SetEase(eng::Ease::OutQuad).SetLoops(-1, eng::LoopType::Yoyo).SetDelay(0.11f * float(i)));
      // The arms swing 20 degrees inward from their built pose in the same 0.32 s as a hop.
      if (a.armFront)
        Unscaled(eng::DOLocalRotate(*a.armFront, {0.f, 0.f, 140.f}, 0.32f).SetLoops(-1, eng::LoopType::Yoyo));
      if (a.armBack)
        Unscaled(eng::DOLocalRotate(*a.armBack, {0.f, 0.f, -140.f}, 0.32f).SetLoops(-1, eng::LoopType::Yoyo));
    }
    for (int i = 0; i < int(rain.size()); ++i) {
      eng::Image* c = rain[i].get();
      if (!c) continue;
      auto& r = Rect(&c->transform());
      // Four fall times, 1.6 to 2.05 s, keep the coins from drifting into one line as they loop.
      const float fall = 1.6f + 0.15f * float(i % 4);
      // Since 5 and 12 share no factor, (i * 5) % 12 gives twelve different delays in shuffled
      // order: coins 0, 1, 2, 3 wait 0, 0.65, 1.3 and 0.39 s. The rain then doesn't sweep across
      // the screen from one side.
      Unscaled(eng::DOAnchorPosY(r, -700.f, fall).SetEase(eng::Ease::InQuad).SetDelay(0.13f * float((i * 5) % 12)).SetLoops(-1));
      Unscaled(eng::DORotate(c->transform(), {0.f, 0.f, 360.f}, fall).SetRelative().SetEase(eng::Ease::Linear).SetLoops(-1));
    }
    (void)length;
  };
  return out;
}

}  // namespace

// Siblings on a canvas are drawn in the order they are made, so the order here matters: black
// screen, acts, vignette, then labels, close button and progress bar. A null showing is accepted:
// the length falls back to 15 s and the close button does nothing.
GameObject* BuildAdVideo(World& w, const std::shared_ptr<eng::AdShowing>& showing) {
  // The video's canvas over every other, and its own picture at the sides of a wide window.
  GameObject* root = w.CreateObject("AdVideo");
  BuildSideFill(w, "Sides", "ads/sides", kAdSideLayer, 50.f, &root->transform());
  GameObject* canvas = eng::CreateUIObject(w, "AdCanvas", &root->transform());
  canvas->AddComponent<eng::Canvas>()->sortingOrder = 900;
  Transform* rt = &canvas->transform();
  // A black screen under everything: the game behind it takes no taps.
  GameObject* back = eng::CreateUIObject(w, "Screen", rt);
  Rect(back).StretchToParent();
  back->AddComponent<eng::Image>()->SetColor({0.f, 0.f, 0.f, 1.f});
  auto* sfx = canvas->AddComponent<eng::AudioSource>();
  eng::Ref<eng::AudioSource> sfxRef(sfx);

  w.BeginBuild();
  // The player's fields are filled in piece by piece from here down, and the last of them,
  // progress, is set before EndBuild.
  auto* player = canvas->AddComponent<AdVideoPlayer>();
  player->showing = showing;
  GameObject* acts = eng::CreateUIObject(w, "Acts", rt);
  Rect(acts).SetSizeDelta(kStage);
  const float length = showing ? showing->length : 15.f;
  // The acts go in by rising start: at 15 s they begin at 0, 6.75 and 11.25 s. They are built up
  // front, with the same length given to each.
  player->acts.push_back(DigAct(w, &acts->transform(), length, sfxRef));
  player->acts.push_back(BossAct(w, &acts->transform(), length, sfxRef));
  player->acts.push_back(EndAct(w, &acts->transform(), length, sfxRef));
  // The acts start switched off, so none of them covers another before the player picks one.
  for (auto& a : player->acts)
    if (a.root) a.root->SetActive(false);

  // ---- over the picture: what every advert shows ----
  GameObject* frame = eng::CreateUIObject(w, "Vignette", rt);
  Rect(frame).StretchToParent();
  auto* vig = frame->AddComponent<eng::Image>();
  vig->sprite = eng::SpriteRef{"ads/vignette", ""};
  // Overlays that are there just to be seen take no taps, so the vignette, though it spans the
  // screen, doesn't block the close button or the screen under it.
  vig->raycastTarget = false;

  GameObject* pill = eng::CreateUIObject(w, "Countdown", rt);
  auto& pr = Rect(pill);
  pr.SetAnchors({0.f, 1.f}, {0.f, 1.f});
  pr.SetPivot({0.f, 1.f});
  pr.SetSizeDelta({250.f, 100.f});
  // Measured from the top left corner. The pill ends at x = 286, 14 units before the tag at 300,
  // and its middle lies 90 units down, level with the middles of the tag and the close button.
  pr.SetAnchoredPosition({36.f, -40.f});
  auto* pillImg = pill->AddComponent<eng::Image>();
  pillImg->sprite = eng::SpriteRef{"ads/pill", ""};
  pillImg->raycastTarget = false;
  // Left empty here for the player to write into. The last colour has zero alpha, which leaves the
  // text without a visible shadow.
  player->countdown = ShadowText(w, "Seconds", &pill->transform(), "", 50, {0.f, 0.f}, {240.f, 96.f}, {1.f, 1.f, 1.f, 1.f},
                            {0.f, 0.f, 0.f, 0.f});

  GameObject* tag = eng::CreateUIObject(w, "AdTag", rt);
  auto& tr = Rect(tag);
  tr.SetAnchors({0.f, 1.f}, {0.f, 1.f});
  tr.SetPivot({0.f, 1.f});
  tr.SetSizeDelta({120.f, 64.f});
  tr.SetAnchoredPosition({300.f, -58.f});
  auto* tagImg = tag->AddComponent<eng::Image>();
  tagImg->sprite = eng::SpriteRef{"ads/tag", ""};
  tagImg->raycastTarget = false;
  ShadowText(w, "Text", &tag->transform(), "广告", 38, {0.f, -1.f}, {120.f, 64.f}, {0.42f, 0.26f, 0.05f, 1.f},
        {0.f, 0.f, 0.f, 0.f});

  GameObject* close = eng::CreateUIObject(w, "AdClose", rt);
  auto& cr = Rect(close);
  cr.SetAnchors({1.f, 1.f}, {1.f, 1.f});
  cr.SetPivot({0.5f, 0.5f});
  cr.SetSizeDelta({116.f, 116.f});
  cr.SetAnchoredPosition({-96.f, -90.f});
  close->AddComponent<eng::Image>()->sprite = eng::SpriteRef{"hud/close", ""};
  // The listener must not keep the showing alive, so it holds a weak pointer; once the showing is
  // gone, a tap does nothing.
  std::weak_ptr<eng::AdShowing> weak = showing;
  close->AddComponent<eng::Button>()->AddListener([weak] {
    if (auto s = weak.lock()) s->Close();
  });
  player->closeButton = &close->transform();

  GameObject* bar = eng::CreateUIObject(w, "CaptionBar", rt);
  auto& br = Rect(bar);
  br.SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
  br.SetSizeDelta({960.f, 110.f});
  // High enough to clear the 16-unit progress track at the bottom edge.
  br.SetAnchoredPosition({0.f, 130.f});
  auto* barImg = bar->AddComponent<eng::Image>();
  barImg->sprite = eng::SpriteRef{"ads/pill", ""};
  barImg->raycastTarget = false;
  player->caption = ShadowText(w, "Caption", &bar->transform(), "", 46, {0.f, 0.f}, {920.f, 100.f}, {1.f, 0.95f, 0.75f, 1.f},
                          {0.f, 0.f, 0.f, 0.f});

  // How much has played, along the bottom edge.
  GameObject* track = eng::CreateUIObject(w, "Progress", rt);
  auto& kr = Rect(track);
  kr.SetAnchors({0.f, 0.f}, {1.f, 0.f});
  kr.SetPivot({0.5f, 0.f});
  // With anchors at both sides a width of 0 means the full width of the canvas; the pivot at the
  // bottom makes the 16 units grow upwards.
  kr.SetSizeDelta({0.f, 16.f});
  kr.SetAnchoredPosition({0.f, 0.f});
  auto* trackImg = track->AddComponent<eng::Image>();
  trackImg->SetColor({1.f, 1.f, 1.f, 0.25f});
  trackImg->raycastTarget = false;
  GameObject* fill = eng::CreateUIObject(w, "Fill", &track->transform());
  Rect(fill).StretchToParent();
  auto* fillImg = fill->AddComponent<eng::Image>();
  fillImg->sprite = eng::SpriteRef{"ui/bar_fill", ""};
  // A filled image is cut off at the fill amount, from 0 to 1, instead of being squeezed, so
  // progress is shown without resizing the object.
  fillImg->type = eng::Image::Type::Filled;
  fillImg->fillMethod = eng::Image::FillMethod::Horizontal;
  fillImg->SetFillAmount(0.f);
  fillImg->raycastTarget = false;
  player->progress = fillImg;
  w.EndBuild();
  // The side pictures and the canvas both hang under this root, so destroying it takes the short
  // away whole.
  return root;
}

// BuildAdVideo is passed as it stands, so its parameters and the returned root have to match what
// the presenter expects.
void UseAdVideo(World& w) { w.system<eng::Ads>().SetPresenter(BuildAdVideo); }

namespace {
// The preview's own clock: plays the short's showing on, and starts a new one
// whenever the viewer closes it.
class AdVideoLoop : public eng::Component {
 public:
  // Shared with the player in the current view, and replaced by a new showing on a restart.
  std::shared_ptr<eng::AdShowing> showing;
  eng::Ref<GameObject> view;
  void Start() override { Begin(); }
  void Update() override {
    if (!showing) return;
    // No network drives the showing here, so this component moves it on, by unscaled time like the
    // tweens, which keeps picture and countdown in step.
    showing->Advance(world().clock.unscaledDeltaTime());
    if (showing->closeAsked()) {
      // The old view has to go before Begin, which overwrites the only handle this component has
      // to it.
      if (view) world().Destroy(view.get());
      Begin();
    }
  }

 private:
  void Begin() {
    // The length comes from default-constructed settings, so the preview follows a change to the
    // default video length.
    showing = std::make_shared<eng::AdShowing>("preview", "rewardedVideo", eng::AdSettings{}.primary.videoSeconds);
    view = BuildAdVideo(world(), showing);
  }
};
}  // namespace

void RegisterAdVideoScene() {
  // The scene holds just the loop object; the short itself is built when that component starts.
  World::RegisterScene("AdVideo", [](World& w) { w.CreateObject("AdVideoLoop")->AddComponent<AdVideoLoop>(); });
}

}  // namespace scenes
