#pragma once
// The game hub: lives across scene loads, holds the run switch and the choices
// the level map makes for the next fight, and is the one door through which
// the lower layers report upward. The board and the character call its
// operations; each operation emits a signal, and whoever must hear of it (the
// battle controller, the character, the sound player, later the save and the
// tutorial) subscribes when it wakes. The hub knows none of them.
//
// The report operations are virtual so that a test can put a recording hub in
// its place; a recording hub that does not call the base emits nothing.
#include <glm/glm.hpp>

#include "core/Grid.hpp"
#include "core/PlayerView.hpp"
#include "core/SaveView.hpp"
#include "platform/scene/Signal.hpp"
#include "platform/scene/World.hpp"

class MainParameter : public eng::Component {
 public:
  static inline eng::Ref<MainParameter> parameterInstance;

  bool gameStateOpen = false;  // the run switch
  int32_t senceNum = 1;        // 1 is the battle
  int32_t monsterTypeland = 0;
  int32_t resultLifeIndex = 2;
  int32_t clearCoinNum = 0;
  int32_t bossLevelStarNum = 0;
  // The level being fought (0 to 47): the level map writes it with
  // monsterTypeland; the fight reads it for the skill kinds it unlocks and the
  // background monster.
  int32_t nowLevelNum = 0;

  void Awake() override;

  // The run switch. Switching it on is reported (a boss that fell while the
  // run was off is defeated then).
  void RunGameTrue();
  void RunGameFalse();
  void IntMainFunc();

  // ---- reports of the board and the touch input ----
  // A colour cube was drilled or cleared: its kind counts for the skills.
  virtual void AddCubeColorNum(int type);
  // A cleared cube's effect flies from posInstance to the character.
  virtual void EffectPeopleHit(int typeIndex, glm::vec3 posInstance);
  // A group of numScore cubes of one kind was drilled or cleared.
  virtual void SetScoreNum(int numScore, int type);
  // A chain clear of desNum cubes.
  virtual void MainConBom(int desNum);
  // The character collected a skill cube (its kind) or the hammer (-1).
  virtual void GetAIR_Or_Life(int typeNum);
  // A falling cube reached the character.
  virtual void SetCubeHitPlayer();
  // A stone broke under the drill.
  virtual void StoneDestroy();
  // The character drilled a locked cube.
  virtual void Locke_CubeRemind();
  // A falling stone or a fireball of the boss reached the character.
  virtual void DragonCubeHit();

  // ---- what the board asks of the character ----
  // The character registers itself when it wakes (a holder that is never woken
  // is registered by whoever places it); the hub holds it weakly through its
  // component. Like the singletons, this needs no hub object yet.
  static void RegisterPlayer(eng::Component* owner, const PlayerView* view);
  // Where the character's feet are, when there is a character.
  static bool PlayerPosition(glm::vec3& out);
  static bool PlayerStunned();
  // The save registers itself the same way; the character's look reads the
  // chosen character from it (a first run's save chooses the bear; without a
  // save, as in a scene made for looking at the board, the rabbit plays).
  static void RegisterSave(eng::Component* owner, const SaveView* view);
  static int SavedCharacter();
  // A cube went from the board: the character falls if its footing went with it.
  void CheckPlayerFooting();

  // ---- requests of the character ----
  // The character died for the first time: the revival window opens.
  virtual void OpenReplayWindow();
  // The character was revived: the window closes and the spikes move away
  // from it; then the start mask is shown again.
  virtual void SetStabPosReLife();
  virtual void ShowStartMask();
  // A rewarded video of the given kind (0 the revival): true when one is on
  // screen, whose outcome follows later; false when none could be shown.
  bool AdsShowReward(int rewardType);

  // ---- sounds of the board and the character ----
  void PlayHitAudio(COLOR_TYPE kind);  // a drill, a stone break or a collected skill cube
  void SwoonAudio();
  void DieAudio();
  void RedieAudio();

  // The signals, one per operation above, in the operation's own terms.
  eng::Signal<int> colorCubeAdded;             // AddCubeColorNum
  eng::Signal<int, glm::vec3> peopleHit;       // EffectPeopleHit
  eng::Signal<int, int> scoreSet;              // SetScoreNum (count, kind)
  eng::Signal<int> chainCleared;               // MainConBom
  eng::Signal<int> skillCollected;             // GetAIR_Or_Life
  eng::Signal<> cubeHitPlayer;                 // SetCubeHitPlayer
  eng::Signal<> stoneDestroyed;                // StoneDestroy
  eng::Signal<> lockedCubeDrilled;             // Locke_CubeRemind
  eng::Signal<> bossHitPlayer;                 // DragonCubeHit
  eng::Signal<> footingChanged;                // CheckPlayerFooting
  eng::Signal<> runStarted;                    // RunGameTrue
  eng::Signal<> replayWindowOpened;            // OpenReplayWindow
  eng::Signal<> revivalPlaced;                 // SetStabPosReLife
  eng::Signal<> startMaskShown;                // ShowStartMask
  // A listener that puts the video on screen sets the flag.
  eng::Signal<int, bool&> rewardAsked;         // AdsShowReward
  eng::Signal<COLOR_TYPE> hitAudio;            // PlayHitAudio
  eng::Signal<> swoonAudio, dieAudio, redieAudio;

 private:
  static const PlayerView* LivePlayer() { return playerOwner_ ? playerView_ : nullptr; }
  static inline eng::Ref<eng::Component> playerOwner_;
  static inline const PlayerView* playerView_ = nullptr;
  static inline eng::Ref<eng::Component> saveOwner_;
  static inline const SaveView* saveView_ = nullptr;
};
