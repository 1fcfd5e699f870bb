#include "app/sim/Simulator.hpp"

#include <algorithm>
#include <cmath>

#include "app/sim/SimLimits.hpp"
#include "app/sim/SimOptions.hpp"
#include "app/sim/StateDump.hpp"
#include "battle/UIDragon.hpp"
#include "board/CreatCubeLevel.hpp"
#include "board/CubeBase.hpp"
#include "boss/DragonMove.hpp"
#include "boss/MonsterBase.hpp"
#include "core/MainParameter.hpp"
#include "app/InputText.hpp"
#include "platform/ads/AdSettings.hpp"
#include "platform/ads/Ads.hpp"
#include "platform/backend/headless/PauseControl.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/input/Screen.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/HeadlessAudio.hpp"
#include "platform/scene/Debug.hpp"
#include "tutorial/TalkManage.hpp"
#include "tutorial/TeacherImageManage.hpp"
#include "player/PlayerMove.hpp"
#include "progress/WheelPlayManage.hpp"
#include "presentation/ProgressLink.hpp"
#include "progress/WriteInfo.hpp"

Simulator::Simulator(const Setup& setup) : setup_(setup), runner_(setup.seed) {
  record_.seed = setup.seed;
  record_.level = setup.level;
  record_.difficulty = setup.difficulty;
  record_.tutorial = setup.tutorial;
  record_.board = setup.board;
  record_.scene = setup.scene;
  record_.levelGiven = setup.levelGiven;
  // After every frame, also when the desktop window steps the world itself.
  runner_.afterFrame = [this] { AfterFrame(); };
  record_.opened = setup.opened;
}

Simulator::~Simulator() {
  if (windowBefore_) eng::Screen::SetSize(windowBefore_->x, windowBefore_->y);
}

std::unique_ptr<Simulator> Simulator::ForReplay(const Replay& r, std::string& error, glm::ivec2 window) {
  auto sim = std::make_unique<Simulator>(
      Setup{r.seed, r.level, r.difficulty, r.board, r.scene, r.levelGiven, r.tutorial, r.opened, window});
  if (!sim->Begin(error)) return nullptr;
  eng::Debug::Take();  // as the recorded run did
  for (const auto& input : r.inputs) sim->InputOn(input.command, input.frame);
  return sim;
}

PlayerMove* Simulator::Player() { return PlayerMove::playMoveInstance.get(); }

CreatCubeLevel* Simulator::Generator() const { return runner_.worldConst().FindObjectOfType<CreatCubeLevel>(true); }

bool Simulator::Begin(std::string& error) {
  const std::string& scene = setup_.scene;
  if (!eng::World::HasScene(scene)) {
    error = "the scene \"" + scene + "\" is not in this build";
    return false;
  }
  // Each run is a fresh start of the game: no tutorial read yet.
  ProgressLink::Reset();
  if (setup_.window.x > 0 && setup_.window.y > 0) {
    if (!windowBefore_) windowBefore_ = eng::Screen::windowSize();
    eng::Screen::SetSize(setup_.window.x, setup_.window.y);
  }
  // Both built-in networks, offline until an `ad` command (their loads never
  // answer): every reward is given with its notice, as in a game without
  // adverts, and nothing of theirs reaches the log. They draw from random
  // sources of their own.
  eng::Ads& ads = world().system<eng::Ads>();
  const char* names[2] = {"primary", "secondary"};
  for (int i = 0; i < 2; ++i) {
    eng::SimulatedAdNetwork::Settings quiet{false, 1e9f, 0.f, eng::AdSettings{}.primary.videoSeconds};
    auto net = std::make_unique<eng::SimulatedAdNetwork>(names[i], quiet, setup_.seed ^ (0x5eedad00ull + uint64_t(i)));
    adNetworks_[i] = net.get();
    ads.Install(i == 0 ? eng::Ads::Slot::Primary : eng::Ads::Slot::Secondary, std::move(net));
  }
  if (!runner_.LoadScene(scene)) {
    error = "the scene \"" + scene + "\" could not be built";
    return false;
  }
  if (!setup_.keepSoundLog)
    if (auto* audio = world().findSystem<eng::Audio>())
      if (eng::HeadlessAudio* heard = audio->headless()) heard->KeepLast(kSoundsKept);
  // The level map's choice for the fight, as the hub and the save carry it.
  if (setup_.levelGiven || scene == kGameScene) {
    if (auto* hub = MainParameter::parameterInstance.get()) {
      hub->monsterTypeland = SimOptions::MonsterIndex(setup_.level, setup_.difficulty);
      hub->bossLevelStarNum = setup_.difficulty;
      hub->nowLevelNum = setup_.level;
    }
    if (auto* save = WriteInfo::writeInfoInstance.get()) save->gameLevelStatus.nowLevelNum = setup_.level;
  }
  if (setup_.opened >= 0)
    if (auto* save = WriteInfo::writeInfoInstance.get()) {
      for (int n = 0; n <= setup_.opened && n < GameLevelState::kLevels; ++n)
        save->gameLevelStatus.levelOpenArr[size_t(n)] = true;
      save->Save_Game_NewLevel();
    }
  if (!setup_.tutorial) StripTeaching();
  scene_ = world().sceneName();
  if (scene != kGameScene) return true;
  PlayerMove* pm = Player();
  if (!pm) {
    error = "the game scene has no character (PlayerMove)";
    return false;
  }
  if (setup_.board) {
    if (!Generator()) {
      error = "the game scene has no generator (CreatCubeLevel) to take the board's cubes from";
      return false;
    }
    PlaceBoard(*setup_.board);
  }
  NoteDepth();
  return true;
}

void Simulator::PlaceBoard(const BoardFile& b) {
  CreatCubeLevel* gen = Generator();
  // Nothing further is generated: the generator never starts, and the
  // character never goes below the row that asks for the next chunk.
  gen->SetEnabled(false);
  gen->origenNextY = -1e9f;
  if (!gen->playerTransMy) gen->playerTransMy = Player()->playerTrans;
  for (const auto& c : b.cubes()) {
    CubeBase* cube = gen->GetOrCreatCube({float(c.x), float(c.y)}, false);
    if (c.kind == COLOR_TYPE::Air) {
      gen->CreatAirSprite(cube);
      cube->SetMyBaseColor(c.kind, nullptr);
      cube->typeAir_OrSkill = c.skill;
    } else {
      cube->SetMyBaseColor(c.kind, gen->MaterialOf(c.kind));
    }
    cube->lockedObj = c.locked;
  }
  glm::ivec2 at = b.player();
  Player()->playerTrans->SetPosition({float(at.x), float(at.y), PlayerMove::kRestZ});
}

bool Simulator::StartMaskShown() const {
  UIDragon* ui = UIDragon::uiDragonInstance.get();
  eng::GameObject* m = ui ? ui->mask_Star.get() : nullptr;
  return m && m->activeInHierarchy();
}

int64_t Simulator::Input(const SimCommand& c) {
  int64_t frame = runner_.nextFrame();
  const bool press = c.op == SimOp::Start || c.op == SimOp::Tap || c.op == SimOp::Cell || c.op == SimOp::Key ||
                     c.op == SimOp::Press;
  if (press) frame = std::max(frame, pointerFreeFrom_);
  InputOn(c, frame);
  return frame;
}

void Simulator::InputOn(const SimCommand& c, int64_t frame) {
  // No run reaches a later frame: the input could never land.
  if (frame > SimLimits::kFrames) return;
  SimCommand rec = c;
  const int line = c.line;
  if (c.op == SimOp::Cell) {
    // A cell is a tap at its centre.
    rec.op = SimOp::Tap;
    rec.y = c.y + 0.5;
  }
  rec.line = 0;
  if (setup_.keepRecord) record_.inputs.push_back({frame, rec});
  // Down on the frame, up on the next: the next press may start after that.
  if (rec.op == SimOp::Start || rec.op == SimOp::Tap || rec.op == SimOp::Key || rec.op == SimOp::Press)
    pointerFreeFrom_ = std::max(pointerFreeFrom_, frame + 2);
  runner_.At(frame, [this, rec, frame, line] { Execute(rec, frame, line); });
}

void Simulator::Press(const std::string& name, int64_t frame, int line) {
  std::vector<eng::Button*> shown = StateDump::VisibleButtons(world());
  for (eng::Button* b : shown)
    if (b->gameObject().name == name) {
      // As a tap at its centre: whatever lies over it there takes the press.
      auto& rect = b->gameObject().transformAs<eng::RectTransform>();
      runner_.PressScreen(rect.ScreenRect().center(), frame);
      return;
    }
  if (!inputError_.empty()) return;
  std::string names;
  for (eng::Button* b : shown) names += (names.empty() ? "" : ", ") + b->gameObject().name;
  inputError_ = "press: no button named '" + InputText::Shown(name) + "' on the screen (" +
                (names.empty() ? std::string("none is") : "shown: " + names) + ")";
  inputErrorLine_ = line;
}

void Simulator::Advert(const std::string& word) {
  using Viewer = eng::SimulatedAdNetwork::Viewer;
  if (word == "none") {
    adsOn_ = false;
  } else if (word == "watched" || word == "skipped") {
    adsOn_ = true;
    adViewer_ = word == "watched" ? Viewer::WatchesToEnd : Viewer::ClosesHalfWay;
  } else {
    adsOn_ = true;
    adReady_[0] = word != "secondary";
    adReady_[1] = word != "primary";
  }
  for (int i = 0; i < 2; ++i) {
    eng::SimulatedAdNetwork* n = adNetworks_[i];
    if (!n) continue;
    const bool has = adsOn_ && adReady_[i];
    n->settings.available = has;
    n->settings.loadSeconds = 0.f;  // online from the first `ad` command: loads answer at once
    n->viewer = adViewer_;
    // A network that has videos has one ready now; one that has none loses its own.
    if (has)
      n->FillAll();
    else
      n->DropAll();
  }
}

void Simulator::Execute(const SimCommand& c, int64_t frame, int line) {
  UIDragon* ui = UIDragon::uiDragonInstance.get();
  switch (c.op) {
    case SimOp::Start:
      if (StartMaskShown())
        runner_.PressScreen(eng::Screen::size() * 0.5f, frame);
      else
        eng::Debug::Log("sim: start: the start mask is not shown");
      break;
    case SimOp::Tap:
      if (!runner_.PressWorld({float(c.x), float(c.y), 0.f}, frame))
        eng::Debug::Log("sim: tap: there is no camera to tap through");
      break;
    case SimOp::Key:
      runner_.PressKey(c.word == "left" ? eng::Key::Left : c.word == "right" ? eng::Key::Right : eng::Key::Down, frame);
      break;
    case SimOp::Press: Press(c.word, frame, line); break;
    // The fight's own entries, as the board, a fireball or a drilled skill cube would call them.
    case SimOp::Hit:
      if (auto* hub = MainParameter::parameterInstance.get()) hub->DragonCubeHit();
      break;
    case SimOp::Damage:
      if (ui) ui->ReduceBossBlood(int(c.n));
      break;
    case SimOp::Skill:
      if (auto* hub = MainParameter::parameterInstance.get()) hub->GetAIR_Or_Life(int(c.n));
      break;
    case SimOp::Ad: Advert(c.word); break;
    case SimOp::Wheel: WheelPlayManage::nextAngle = int(c.n); break;
    // The boss's skills start now, through the code its timers call; the stun is the hammer's.
    case SimOp::Boss: {
      DragonMove* dm = DragonMove::dragon_MoveInstance.get();
      MonsterBase* boss = dm ? dm->baseMy.get() : nullptr;
      if (!boss) {
        eng::Debug::Log("sim: boss: the level has no boss");
        break;
      }
      if (c.word == "stones") dm->StoneDownSkill();
      else if (c.word == "fireballs") boss->SkillRotateBall();
      else if (c.word == "stone-rows") boss->Skill_ChangeAllCubeStone();
      else if (c.word == "lock-row") boss->Skill_LockCube();
      else if (c.word == "stun") dm->DragonSwoon();
      break;
    }
    case SimOp::Pause: {
      // The scene's own pause, as Esc in the window.
      auto& pause = world().system<eng::PauseControl>();
      if (pause.paused() != (c.word == "on")) pause.Toggle();
      break;
    }
    default:
      // Commands of systems not built yet never get here: the reader refuses them.
      break;
  }
}

void Simulator::Step() { runner_.Step(); }

void Simulator::AfterFrame() {
  if (UIDragon* ui = UIDragon::uiDragonInstance.get()) lastBossHealth_ = ui->bloodBossNow;
  if (world().sceneName() != scene_) {
    scene_ = world().sceneName();
    if (!setup_.tutorial) StripTeaching();
  }
  NoteDepth();
}

void Simulator::StripTeaching() {
  eng::GameObject* gone[2] = {nullptr, nullptr};
  if (auto* t = world().FindObjectOfType<TeacherImageManage>(true))
    if (eng::Transform* root = t->transform().parent()) gone[0] = &root->gameObject();
  if (auto* d = world().FindObjectOfType<TalkManage>(true)) gone[1] = &d->gameObject();
  for (eng::GameObject* o : gone)
    if (o) {
      o->SetActive(false);
      world().Destroy(o);
    }
}

void Simulator::NoteDepth() {
  PlayerMove* pm = Player();
  if (!pm) return;
  const double y = pm->transform().position().y;
  if (!started_) {
    // The character comes down onto the column first; that drop is no digging.
    if (pm->stateMy != CubeState::static_My) return;
    started_ = true;
    startY_ = lowestY_ = y;
  }
  lowestY_ = std::min(lowestY_, y);
}

double Simulator::depth() const {
  if (!started_) return 0;
  return std::floor(startY_ - lowestY_ + 1e-3);
}

void Simulator::StepFrames(int64_t n) {
  for (int64_t i = 0; i < n; ++i) Step();
}

void Simulator::StepSeconds(double s) {
  if (s <= 0) return;
  eng::World& w = world();
  if (w.clock.timeScale <= 0.f) {
    StepFrames(int64_t(std::ceil(s * 60.0 - 1e-9)));
    return;
  }
  const double end = w.clock.time + s - 1e-9;
  while (w.clock.time < end) Step();
}

std::string Simulator::StateLine() { return StateDump::Line(world()); }

bool Simulator::Won() const {
  const eng::World& w = runner_.worldConst();
  return w.sceneName() == "WinSceneNew" || w.pendingScene() == "WinSceneNew";
}

bool Simulator::Lost() const {
  const eng::World& w = runner_.worldConst();
  return w.sceneName() == "LoseDragon" || w.pendingScene() == "LoseDragon";
}

int Simulator::BossHealth() const {
  if (UIDragon* ui = UIDragon::uiDragonInstance.get()) return ui->bloodBossNow;
  return lastBossHealth_;
}
