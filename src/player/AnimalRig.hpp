#pragma once
// Draws one animal from its layered art (body, head, ears, eyes, limbs, tail,
// pickaxe) and poses the parts every frame by the state its animator is in:
// idle breathing, walk cycle, jump, side attack, down attack, die, victory,
// plus a falling look and the stun stars above the head while stunned.
//
// The model object is turned about y for facing (180 faces the camera, a
// negative angle faces left, a positive one right). Sprites lie in their
// object's x-y plane, so the parts hang under a child that undoes the turn,
// and the facing picks the front art or the side art (mirrored for left).
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Animator.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"

class PlayerMove;

class AnimalRig : public eng::Component {
 public:
  enum class View { Front, Left, Right };
  // Which parts are posed how: one per animation state of the character.
  enum class Pose { Idle, Walk, Jump, SideAttack, DownAttack, Die, Victory };

  // Folder of the animal's art under animals/: "rabbit", "cat" or "bear".
  std::string animal = "rabbit";
  // Draw order of the parts starts here (cubes draw at order 0 in the same plane).
  int baseSortingOrder = 100;
  // Shows the stun whatever the character does (a preview of the look).
  bool alwaysStunned = false;
  // How far behind the model's plane the ears stand (world units).
  static constexpr float kEarsBehind = 0.02f;

  // The character's state machine: the parameters CharactorControl sets and
  // one state per pose. One-shot states (jump, attacks) are entered by their
  // bool, which the transition consumes, and play to their end; idle, walk,
  // die and victory follow "StateNum".
  static std::shared_ptr<const eng::AnimatorController> CharacterController();
  static View ViewForAngle(float yDegrees);
  static Pose PoseForState(const std::string& animatorState);
  static const char* KindFolder(int kind);  // 0 rabbit, 1 cat, 2 bear

  void Awake() override;
  void LateUpdate() override;

  View view() const { return view_; }
  Pose pose() const { return pose_; }
  bool stunShown() const;

 private:
  struct Part {
    eng::Ref<eng::GameObject> obj;
    eng::Ref<eng::SpriteRenderer> sr;
  };
  enum PartId {
    Shadow, Tail, EarBack, ArmBack, LegBack, LegFront, Body, Head, EarFront, Eyes, Tool, ArmFront, Star0, Star1,
    Star2, Sweat, PartCount
  };
  Part& P(PartId id) { return parts_[size_t(id)]; }
  void MakePart(PartId id, const std::string& name, int order);
  // Places a part: pivot (model units), rotation (degrees), sprite size and
  // its centre relative to the pivot (before rotation).
  void Place(PartId id, glm::vec2 pivot, float deg, glm::vec2 size, glm::vec2 centreFromPivot, bool flip = false);
  void Hide(PartId id);

  // This frame's pose: angles in degrees (an arm at 0 hangs straight down),
  // offsets and bobs in model units, scales of the body, and which eyes and
  // whether the pickaxe show.
  struct Posture {
    float bodyBob = 0.f, bodySx = 1.f, bodySy = 1.f, headTilt = 0.f, headBob = 0.f, lean = 0.f;
    float armBack = 0.f, armFront = 0.f;
    float earSway = 0.f, tailWag = 0.f;
    glm::vec2 legBack{0.f}, legFront{0.f};
    std::string eyes = "open";
    bool tool = false;
    float toolExtra = 0.f;  // the pickaxe's turn beyond the arm's
  };
  // The steps of a frame, in order. Facing: the view for the model's turn,
  // and the turn undone on the parts (lying on the side when dead).
  void SetFacing(float modelY, float stateTime);
  // True while the feet go down; counts the time spent falling.
  bool TrackFall();
  Posture PostureFor(float stateTime, float now, bool side, bool falling, bool stunned) const;
  // The animal's art for the view, and the eyes of the posture.
  void ChooseSprites(bool side, const std::string& eyes);
  void PlaceParts(const Posture& p, float now, bool side, bool stunned);

  std::vector<Part> parts_;
  eng::Ref<eng::Animator> animator_;
  eng::Ref<eng::Transform> view_t_;
  eng::Ref<PlayerMove> player_;
  View view_ = View::Front;
  Pose pose_ = Pose::Idle;
  bool mirror_ = false;
  float lastY_ = 0.f;
  bool haveLastY_ = false;
  float fallTime_ = 0.f;
};
