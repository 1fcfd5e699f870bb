#pragma once
// Draws one boss from its layered art and poses the parts every frame by the
// state its animator is in: the idle loop (breathing, swaying limbs, swinging
// tails and hats, the bob of a floating boss, a blink now and then), the three
// attacks, the flinch of "Take Damage" (hurt eyes, a knock and a red flash),
// the death (dead eyes, a droop, a fade) and, while the boss is stunned, dizzy
// eyes, a wobbling head and a ring of stars over it.
//
// The model's own object carries the animator and this rig; its scale is the
// model's size in the world (one model unit at scale 1 is one world unit),
// which showing and hiding tween. The parts hang under a child that the whole
// model's moves (slams, knocks, the death's tip) turn and squash about the
// model's anchor, the ground under its middle.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "boss/BossModels.hpp"
#include "boss/BossMotions.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"

class BossRig : public eng::Component {
 public:
  // The monster kind, 0 to 14 (catalogue index / 3): which model.
  int kind = 0;
  // Draw order of the parts starts here.
  int baseSortingOrder = 100;
  // The palettes of the three skins, for every part's SetSkinMonster.
  std::array<std::string, 3> skinPalettes{"boss_red", "boss_yellow", "boss_blue"};
  // Shows the stun whatever the boss does (a preview of the look).
  bool alwaysStunned = false;
  // The boss's stun effect: the boss looks stunned while it is active.
  eng::Ref<eng::GameObject> stunEffect;
  // The head flash of the boss clock: kept centred on this model's head, 1.2
  // times the head's width, in the model's skin.
  eng::Ref<eng::SpriteRenderer> headFlash;

  // The boss's state machine: the triggers "StoneDown", "BallFire",
  // "LittleAtk", "Take Damage" and "Die". Each trigger plays its state once,
  // from any living state and again from itself, and then the idle loop goes
  // on; "Die" is held.
  static std::shared_ptr<const eng::AnimatorController> BossController();
  static constexpr const char* kIdle = "idle";
  static constexpr const char* kTriggers[5] = {"StoneDown", "BallFire", "LittleAtk", "Take Damage", "Die"};

  void Awake() override;
  // A model shown again starts from its idle loop, with no trigger left over
  // from while it was hidden.
  void OnEnable() override;
  void LateUpdate() override;

  bool stunShown() const;
  // This frame's look, for tests and previews.
  const std::string& eyesState() const { return eyes_; }
  bool mouthOpen() const { return mouthOpen_; }
  eng::Transform* PartTransform(std::string_view name) const;
  eng::SpriteRenderer* PartRenderer(std::string_view name) const;
  eng::Transform* poseRoot() const { return pose_.get(); }

 private:
  // How a part moves in the idle loop.
  enum class Idle { Still, Breathe, Hem, Head, Sway, Swing, Buzz, Spin, Bob, Hang };
  struct Part {
    const BossModels::Part* data = nullptr;
    int parent = -1;  // index, -1 for a root
    int twin = -1;    // the right twin of a left part
    bool right = false;  // a right twin: mirrored moves
    Idle idle = Idle::Still;
    float phase = 0.f;  // of its idle swing, radians
    eng::Ref<eng::GameObject> obj;
    eng::Ref<eng::SpriteRenderer> sr;
  };
  // A part's change from rest this frame.
  struct Delta {
    float rot = 0.f;
    glm::vec2 pos{0.f};
    glm::vec2 scale{1.f};
  };
  struct Look {
    std::string eyes = "open";
    bool mouth = false;
    bool blink = false;
    glm::vec3 tint{1.f};
    float alpha = 1.f;
    bool stunned = false;
  };

  int Find(std::string_view name) const;
  static Idle IdleOf(const BossModels::Model& m, const BossModels::Part& p);
  void AddIdle(float now, std::vector<Delta>& d, Delta& whole) const;
  void AddTrack(const BossMotions::Track& track, float t, float length, std::vector<Delta>& d, Delta& whole) const;
  void AddState(const std::string& state, float t, std::vector<Delta>& d, Delta& whole, Look& look) const;
  void Apply(const std::vector<Delta>& d, const Delta& whole, const Look& look, float now);
  void PlaceStun(bool shown, float now, float alpha);
  void PlaceHeadFlash();

  const BossModels::Model* model_ = nullptr;
  std::vector<Part> parts_;
  int head_ = -1;
  eng::Ref<eng::Animator> animator_;
  eng::Ref<eng::Transform> pose_;
  eng::Ref<eng::SpriteRenderer> shadow_, ring_;
  std::array<eng::Ref<eng::SpriteRenderer>, 3> stars_;
  glm::vec3 restScale_{1.f};
  std::string eyes_ = "open";
  bool mouthOpen_ = false;
};
