#pragma once
// One boss of the game scene (there is one per monster kind; the boss clock
// activates the level's). It loads the level's catalogue entry into the fight
// (health, coin reward, skills, accumulator, colour skin), makes the boss's
// animated model, chooses and starts its special skills, launches its
// fireballs, and plays its death.
//
// Only its three kinds, DragonAtk, MonsterBat and SuccubaMonster, are placed
// on boss objects; which kind carries which boss is scene data, and they all
// behave the same.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "boss/BossCatalogue.hpp"
#include "platform/render/Animator.hpp"
#include "platform/scene/World.hpp"

class MonsterBase : public eng::Component {
 public:
  using MonsterType = BossCatalogue::MonsterType;
  using CallBackFireSkill = std::function<void(int)>;
  using ObjectList = std::vector<eng::Ref<eng::GameObject>>;

  // The boss's animated model (an animator with the boss's triggers).
  eng::Template prefebObjMonster;
  eng::Ref<eng::Animator> monsterAni;  // the model made by InstantMonster
  int32_t bloodMax = 1000;             // full health of the loaded entry
  int32_t skill_Common = 0;
  int32_t skill_MaxNum = 0;
  CallBackFireSkill CallMoveOver;  // a fireball has landed: its index
  int32_t origenType = 0;          // the special skill used last

  // The catalogue, one field per entry, in index order.
  MonsterType batRed = Entry(0), batYellow = Entry(1), batBlue = Entry(2);
  MonsterType spiderRed = Entry(3), spiderYellow = Entry(4), spiderBlue = Entry(5);
  MonsterType scarecrowRed = Entry(6), scarecrowYellow = Entry(7), scarecrowBlue = Entry(8);
  MonsterType spiderBigRed = Entry(9), spiderBigYellow = Entry(10), spiderBigBlue = Entry(11);
  MonsterType skeeterRed = Entry(12), skeeterYellow = Entry(13), skeeterBlue = Entry(14);
  MonsterType masterRed = Entry(15), masterYellow = Entry(16), masterBlue = Entry(17);
  MonsterType cobraRed = Entry(18), cobraYellow = Entry(19), cobraBlue = Entry(20);
  MonsterType eyeRed = Entry(21), eyeYellow = Entry(22), eyeBlue = Entry(23);
  MonsterType dragonRed = Entry(24), dragonYellow = Entry(25), dragonBlue = Entry(26);
  MonsterType pumpkinRed = Entry(27), pumpkinYellow = Entry(28), pumpkinBlue = Entry(29);
  MonsterType doubleBroadswordRed = Entry(30), doubleBroadswordYellow = Entry(31), doubleBroadswordBlue = Entry(32);
  MonsterType pikemanRed = Entry(33), pikemanYellow = Entry(34), pikemanBlue = Entry(35);
  MonsterType master2Red = Entry(36), master2Yellow = Entry(37), master2Blue = Entry(38);
  MonsterType enchantressRed = Entry(39), enchantressYellow = Entry(40), enchantressBlue = Entry(41);
  MonsterType warcraftRed = Entry(42), warcraftYellow = Entry(43), warcraftBlue = Entry(44);
  std::vector<MonsterType> monsterArr;  // the same, made by IntBase

  // Every fireball this boss has made; none until its first fireball skill.
  std::optional<ObjectList> ballRotateListAll;
  ObjectList ballRotaterRealArr;  // the balls of the running fireball skill
  int32_t maxCreat = 3;           // balls per fireball skill

  static constexpr float kBallHeight = 3.f;        // launched this far above the character
  static constexpr float kBallZ = -0.6f;
  static constexpr float kBallJumpSeconds = 0.5f;  // two hops of height 1 to the landing cell
  static constexpr float kBallWait = 1.f;          // from the skill to the launch
  static constexpr int kSkillDrain = 3;            // accumulator points a special skill costs

  virtual int GetBloodMAX() { return 0; }

  // Once per level, when the boss clock has activated this boss.
  void IntBase();
  void MonsterTypeSet(const MonsterType& monsterMy);
  void InstantMonster();
  // The special timer's skill: a draw from 0 to skill_MaxNum - 1.
  void MonsterAtkSkill();
  // The same for a given draw: a repeat of the last skill (but 0) moves on to
  // the next one, 3 wrapping to 0.
  void MonsterAtkSkill(int r);
  static int NextSpecialSkill(int r, int lastSkill);
  void SkillRotateBall();
  void Skill_ChangeAllCubeStone();
  void Skill_LockCube();
  void SetBossDie();
  // The boss is beaten: a fireball skill about to launch never does, and
  // every ball in the air or circling goes back to the pool.
  void StopAttacks();

  // Makes or reuses maxCreat fireballs and launches them at their landing cells.
  void CreatRotateBall();
  // Where the balls land around a character at feet position p: slots of the
  // cycle 0, 5, 2, 1, 4, 3 from position start on; slot s is row s / 2 below
  // (y − 4.5 − s / 2), left half for even s (columns −3 to −1) and right half
  // for odd s (0 to 2); column is the draw within the half (0 to 2).
  static std::vector<int> LandingSlots(int start, int count);
  static glm::vec3 LandingCell(int slot, int column, glm::vec3 p);

 protected:
  MonsterBase() = default;

 private:
  static MonsterType Entry(int index) { return BossCatalogue::Find(index)->type; }
  eng::Routine WaitActiveObjTrue();
  void PoolGet();
  eng::GameObject* NewBall();
  std::vector<glm::vec3> RandomPosArr();
  void SetCallBack_StartMove();
  void MoveRotateBall(const std::vector<glm::vec3>& landing);
  void RotateBallCallBack(int i);
};
