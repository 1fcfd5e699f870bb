#pragma once
// The battle controller of the game scene: the fight's rules and its head-up
// display. It holds the boss's health and takes every hit on it, pays the
// combos of chain clears, counts the cleared colours toward the skill being
// charged and drops its skill cubes, fires the skills, rewrites rows of the
// board for the skills and the boss, runs the boss's accumulator, shields and
// stuns the character, and throws the hammer.
//
// One class, written one concern per source file:
//   UIDragon.cpp              the hub's reports, the life cycle, the start tap, pause, screen points
//   UIDragonHealth.cpp        health, damage numbers, combos, the win
//   UIDragonSkills.cpp        colour counters, the skill kinds, skill cubes, skill effects
//   UIDragonBoardEffects.cpp  recolouring, stone and lock rows, the locked reminder, the win's clearing
//   UIDragonAccumulator.cpp   accumulator, boss showing, shield, stun, spikes, hammer
//
// Canvas positions are canvas units measured from the canvas's centre. The
// points near the boss are those of the 1080 x 1920 reference screen and keep
// their distance from the top edge on a taller or shorter screen (BandPoint).
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Art.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

class CubeBase;
class CreatCubeLevel;
class DragonMove;

class UIDragon : public eng::Component {
 public:
  using ObjectList = std::vector<eng::Ref<eng::GameObject>>;

  static inline eng::Ref<UIDragon> uiDragonInstance;

  // ---------------------------------------------------------------- the hub and the life cycle
  eng::Ref<eng::RectTransform> canvasDragonTrans;  // the HUD canvas, for the screen-point conversion
  eng::Ref<eng::Camera> cameraUI_Dragon;           // the camera whose viewport the conversion uses
  eng::Ref<eng::GameObject> mask_Star;             // the start mask; its tap calls TouchGameStar
  eng::Ref<DragonMove> dragon_MoveMy;
  int32_t skinMonster_Index = 0;  // the boss's colour skin: 0 red, 1 yellow, 2 blue
  eng::Ref<eng::Transform> skillMonsterPoolTrans;  // parent of the boss's fireballs
  eng::Ref<CreatCubeLevel> creatLevel;
  eng::Template rotateBallObj;  // the fireball
  eng::Ref<eng::GameObject> backMonster;
  ObjectList backMonsterArr;  // the 16 background monsters

  // ---------------------------------------------------------------- health, damage numbers, combos, the win
  int32_t bloodBossNow = 0;
  int32_t bloodBossMax = 0;
  eng::Ref<eng::RectTransform> bloodBossRect;  // the health bar's fill
  eng::Ref<eng::Image> bloodBossImage;
  glm::vec4 bloodBossColor{1.f};  // the bar's resting colour
  eng::Ref<eng::Text> bloodBossNum_Text;
  eng::Ref<eng::GameObject> bloodEffect;  // a hit flash of the combo result and of skill kind 1
  eng::Ref<eng::Text> bloodReduceBossText;  // the first health-loss text
  eng::Template bloodReducePrefeb;          // makes further health-loss texts like the first
  bool comboOpen = false;
  bool comboHit = false;
  eng::Ref<eng::Text> combomText;
  eng::Ref<eng::Text> combomDamageText;
  int32_t comboNumDamage = 0;
  eng::Ref<eng::RectTransform> cavans_Effect;  // parent of damage numbers and health-loss texts
  eng::Template damageMonsterPrefeb;  // a damage number of the head kind (red and blue groups)
  eng::Template damagStarPrefeb;      // a damage number of the magic kind (yellow and green groups)
  eng::Ref<eng::GameObject> uiheadAtk;  // hidden while head-kind numbers fly
  int32_t atkNumhead = 0;  // the damage the next activated number carries
  ObjectList poolHeadAtkObj;
  eng::Ref<eng::GameObject> targetHeadAtkObj;
  ObjectList poolmagicAtkObj;
  eng::Ref<eng::GameObject> targetagicAtkObj;
  bool headShowTimeOpen = false;
  float headAtkTime = 0.71f;  // seconds left before uiheadAtk shows again
  int32_t comboNum = 0;       // chain clears in the running combo
  int32_t combomDesNum = 0;   // their cubes
  eng::Ref<eng::GameObject> vicParticle;
  std::vector<eng::Ref<eng::Text>> bloodBossReduceObjArr;  // the pool of health-loss texts
  // The defeat of a boss whose health ran out while the run was off waits for
  // the run; the win sequence has run.
  bool bossDefeatWaiting = false;
  bool winStarted = false;

  // ---------------------------------------------------------------- colour counters and skills
  std::array<eng::Ref<eng::Image>, 4> colorIconArr;  // filled images, one per colour
  std::array<eng::Ref<eng::Text>, 4> colorTextArr;   // labels; each one's parent is the counter shown
  // 0 to 3 the icon of each skill kind (its picture also goes on skill cubes
  // and flying icons); 4 the lock picture.
  static constexpr int kLockIcon = 4;
  std::array<eng::Ref<eng::Image>, 5> atkIconArr;
  eng::Ref<eng::GameObject> boomEffect;
  int32_t nowSkillNum = 0;
  bool similarityNum = false;  // one repeat of a kind has been allowed
  std::array<int32_t, 4> colorCubeMaxArr{};
  std::array<int32_t, 4> colorNumArr{};
  bool coolingSkill = false;  // the panel spins: cleared cubes do not count
  eng::Ref<eng::RectTransform> back_SkillTrans;
  std::array<eng::Template, 4> particleHitArr;
  eng::Ref<eng::Transform> hitOverParticleparent;
  ObjectList hitOverRedPool, hitOverYellowPool, hitOverBluePool, hitOverGreenPool;
  ObjectList skillWorldIconArr;
  eng::Template skillPrefeb;    // a flying skill icon in the world (a sprite renderer)
  eng::Template skillUIPrefeb;  // a HUD skill icon (an image; its first child a smoke)
  ObjectList skillUIArr;
  eng::Ref<eng::Transform> skillUIIconParent;  // parent of HUD skill icons and hammers
  // The pictures of the kind 0 and kind 1 icons in flight (their kinds' own
  // pictures when not set).
  std::array<eng::SpriteRef, 2> flyIconArr;
  int32_t skillMyMaxNum = 1;  // unlocked kinds
  eng::Ref<eng::GameObject> particle_ChangeColor;

  // ---------------------------------------------------------------- board effects
  eng::Ref<eng::RectTransform> skillStone_bomb;  // the stone skill's falling icon
  eng::Ref<eng::GameObject> skillStone_bombParticle;
  eng::Ref<eng::Text> remindLocked;
  eng::Ref<eng::RectTransform> skilLockIcon;  // the lock skill's falling icon
  eng::Sequence squeNew;

  // ---------------------------------------------------------------- accumulator, shield, stun, hammer
  eng::Ref<eng::GameObject> hitMyEffect;  // a fireball's hit
  eng::SpriteRef hammerSprite;
  int32_t timeAccumulator = 0;
  int32_t timeAccumulatorMax = 20;
  eng::Ref<eng::RectTransform> bossAccumulatorRect;  // the accumulator bar (an image)
  eng::Ref<eng::GameObject> sandGlassObj;  // its parent is the accumulator panel
  eng::Ref<eng::Text> AccumulatorRemindText;
  eng::Ref<eng::GameObject> particleSmoke;
  eng::Ref<eng::GameObject> pointerImage;
  eng::Ref<eng::GameObject> particle_Accumulator;
  eng::Ref<eng::GameObject> particle_AccumulatorOver;
  bool needAccumulatorBool = false;
  eng::Ref<eng::SpriteRenderer> shield_Show;
  float timeShieldNum = 0.f;  // seconds
  bool godState = false;      // shielded: hits do not stun
  eng::Ref<eng::Image> shieldImage;
  eng::Ref<eng::GameObject> stabParentObj;  // the spike row
  eng::Ref<eng::GameObject> swoonObj;       // the stun effect on the character
  eng::Ref<eng::GameObject> ui_ReplayWindow;

  // Seconds and distances of the rules.
  static constexpr float kDamageWait = 0.7f;      // a drilled group's wait before its number drops
  static constexpr float kComboGap = 2.f;         // a combo pays this long after its last chain clear
  static constexpr int kComboCap = 500;
  static constexpr float kSpikesAbove = 6.5f;     // a stun or a revival keeps the spikes this far above
  static constexpr float kShieldSeconds = 8.f;
  static constexpr float kHammerSpeed = 1500.f;   // canvas units per second
  static constexpr int kHammerDamage = 100;
  static constexpr float kBarLineHealth = 1000.f;  // canvas units of the health bar's fill
  static constexpr float kBarLineAccumulator = 600.f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // ---- the hub and the life cycle (UIDragon.cpp)
  void TouchGameStar();
  void PauseGameFunc(bool pauseBool);
  void SetBackMonsterAll(int levelAll);
  // The slot of backMonsterArr a level shows; -1 for none (the editor's own).
  static int BackMonsterSlot(int levelAll);
  glm::vec2 WorldToUGUIPosition(glm::vec3 worldPosition) const;
  glm::vec3 GetPlayer_toUI() const;
  // The same points as they show on the 1080 x 1920 reference screen, on
  // whatever window the game runs in: the fight's times read these, never
  // the window's own geometry, which only places what is drawn.
  glm::vec2 WorldToReferencePoint(glm::vec3 worldPosition) const;
  glm::vec2 PlayerReferencePoint() const;
  // A point of the reference screen near the boss, kept at its distance from
  // the top edge of this screen.
  glm::vec2 BandPoint(glm::vec2 reference) const;
  void SetDragonDepth(int numDepth) {}
  void DragonStoneDestroy() {}

  // ---- health, damage numbers, combos, the win (UIDragonHealth.cpp)
  void IntBloodNum_And_OtherSet();
  void SetUIBossHpSlider(int nowBossHp, int fullBossHp);
  void SetBloodMove(eng::RectTransform* rectTarget, float bloodNowNum, float fullBloodNum = 100.f,
                    int maxNumLine = 500);
  void ReduceBossBlood(int reduceNum);
  void AddBloodBoss();
  eng::Text* GetBossReduceObj();
  void BloodEffectText(int reduceNum, eng::Text* targetText, bool addTrue = false);
  void BloodLight(eng::Image* targetImage, glm::vec4 bloodColor);
  void SetDragonScore(int addnum, int type);
  void PlayHitDamegeControl(int damageNum);
  void PlayMagicDamegeControl(int damageNum);
  // The first inactive number of a pool; when every one is in flight, a new
  // one made from the pool's template (a hit is never lost).
  eng::GameObject* Get_Head_MagicAtkPool(ObjectList& arrAtkMyPoll, const eng::Template& prefeb);
  void Inst_Get_Head_magic_AtkPool();
  void OpenHeadAtkUI(bool false_HeadUI = true);
  void DragonScore(int desNum);
  void ComBoRunDragon(int numAddDes);
  void ReConbomIn(int numAddDesMy);
  void CombomResult(int combomNum, int combomDesNumMy);
  void AddCombomDesNum(int numDes) { combomDesNum += numDes; }
  void SetCombomHit() { comboHit = true; }
  void GameWinChangeSence();
  // The beaten boss's model, shown at its size for its death.
  void ShowBossToDie();

  // ---- colour counters and skills (UIDragonSkills.cpp)
  void IntSkillMaxNum();
  static int SkillKindsOfLevel(int level);
  void RandSkill();
  void RandSkillFunc();
  void GetNumSkill();
  // The kind after a draw r while now is charged; similarity is the repeat
  // allowed so far, updated.
  static int NextSkillKind(int now, int r, bool& similarity);
  void ColorTextInt();
  void ColorTextIntFunc(int type, int numMax);
  void ColorImageReset(int types);
  void Cube_IntNum();
  void ColorNumAdd(int typeIndex);
  void SetCubeColor(int typrIndex, float nowNum, float maxNum);
  void JudgeSkillFire();
  void SetSkillIconShow(int iType);
  void SetTextNumEfect(int type);
  void SetShowEffectCommon(eng::Transform* showTrans);
  void CreatSkillIcon(int typeNum);
  // Where the skill cubes of a kind land: from column x, five rows below row,
  // each step columns on (wrapping past 3 to the left) and drop rows lower.
  static std::vector<glm::vec3> SkillCubePoints(int typeNum, int row, int step, int drop, int x);
  void SkillMoveToPoint(int type, glm::vec3 targetPos);
  void FireRayChangeCube(glm::vec3 posRay, int typeSkill);
  // Turns a cube into a skill cube of a kind: its body hidden, the kind's
  // picture shown.
  void SetSkillSprite(CubeBase* baseMy, int typeNum);
  void SkillType(int skillType = -1);
  void JumpAtkIcon(int iType);
  void SkillEffectFunc(int type) { JumpAtkIcon(type); }
  void IntSetIconFire(eng::GameObject* objSkill, const eng::SpriteRef& skilSprite);
  void EffectParticleShow(int typenum, glm::vec3 pos);
  eng::GameObject* GetOverParticle(ObjectList& colorOverList, const eng::Template& prefeb,
                                   eng::Transform* parent = nullptr);
  // The picture of a skill kind's icon (slot 4: the lock).
  eng::SpriteRef IconPicture(int slot) const;

  // ---- board effects (UIDragonBoardEffects.cpp)
  int GetYMin_Max(int resetNUM = -4) const;
  void ItemChangeAllCube();
  // The three rows 4 to 6 below a row take one colour (skill cubes excepted).
  void RecolourRows(int row, int colour);
  void SetChangeColor(CubeBase* hitBaseMy, const std::vector<eng::MaterialPtr>& colorMatArr, int typeItem,
                      int colorNum = 0);
  void SetChangeStoneIcon();
  void ItemChangeStone(int player_Y_Floor);
  void SetChangeLockIcon();
  void ItemChangeLock();
  // The win: stone and lock rows on their way change nothing.
  void StopRowAttacks();
  // Locks the row's cubes but for columns a and b.
  void LockRowExcept(int y, int a, int b);
  // Locks a cube: it keeps its colour and body under the lock picture, and
  // cannot be drilled until the generator reuses it.
  void SetSkillSprite(CubeBase* baseMy);
  // Virtual so that a test can record what reaches the controller.
  virtual void Locke_CubeRemind();
  void ItemChangedestroy();

  // ---- accumulator, shield, stun, hammer (UIDragonAccumulator.cpp)
  void OpenKillAccumulator();
  void SetColorImageA(bool showImage = false);
  void SetMonsterShowEffect(bool showBool = false);
  void SetMonsterState();
  void IntSetAccumulator();
  void SetAccumulator();
  void SetAccumulatorFunc(int nowBossAcc, int fullBossAcc);
  void ReduceAcc(int accNum);
  // A falling cube, a falling stone or a fireball reached the character.
  virtual void DragonCubeHit();
  // A fireball's burst, on the character.
  void ShowFireballHit();
  void Charctor_Swoon();
  void SetStab_Pos();
  void SetStabPosReLife();
  void Shield_TimeShow();
  void ShieldLightRemind(eng::SpriteRenderer* spriteIcon);
  void SwoonHitDrangen();
  // The hammer's flight from its place, taken as a point of the reference screen.
  void MoveHammerObj(eng::RectTransform* trans_Rect);
  // The same for a hammer drawn elsewhere on this window: its flight lasts as
  // long as it does from the reference screen's point from.
  void MoveHammerObj(eng::RectTransform* trans_Rect, glm::vec2 from);
  void BigShieldEffect(eng::Image* shield);
  void LightEffect(eng::SpriteRenderer* spriteMy);
  // Seconds of protection left, the closing blink included; 0 when off.
  float ShieldSecondsLeft() const;

  // The flight of a hammer from a canvas point, in seconds.
  static float HammerFlightSeconds(glm::vec2 from);

 private:
  void ListenToHub();
  // The hub's reports, with the conditions under which they reach the fight.
  void OnColorCubeAdded(int type);
  void OnPeopleHit(int typeIndex, glm::vec3 pos);
  void OnRunStarted();
  void OpenReplayWindow();
  void ShowStartMask();

  eng::Routine Monster_Back();
  eng::Routine OpenHeadWait();
  eng::Routine StartComboWait();
  eng::Routine WaitChangeAni();
  eng::Routine WaitAddAccumulator();
  eng::Routine SetShieldTimeReduce();

  // The accumulator panel: the parent of AccumulatorRemindText.
  eng::GameObject* AccumulatorPanel() const;
  eng::Sequence FallingIcon(eng::RectTransform& icon, float punch);
  // Cube of the cell (x, y), or none.
  static CubeBase* CellCube(int x, int y);
  // The shield's closing blink.
  eng::Tween shieldBlink_;
  // The boss model's own size, once seen; it shows and dies at it.
  glm::vec3 ModelRestScale(const eng::Transform& model);
  glm::vec3 modelScale_{0.f};
};
