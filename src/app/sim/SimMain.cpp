#include "app/sim/SimMain.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/FileAccess.hpp"
#include "app/InputText.hpp"
#include "app/sim/BoardFile.hpp"
#include "app/sim/CampaignBot.hpp"
#include "app/sim/GreedyBot.hpp"
#include "app/sim/InvariantCheck.hpp"
#include "app/sim/RoundFlow.hpp"
#include "app/sim/RandomBot.hpp"
#include "app/sim/Replay.hpp"
#include "app/sim/SimDataDir.hpp"
#include "app/sim/SimLimits.hpp"
#include "app/sim/SimOptions.hpp"
#include "app/sim/SimScript.hpp"
#include "app/sim/Simulator.hpp"
#include "app/sim/StateDump.hpp"
#include "core/MainParameter.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/HeadlessAudio.hpp"
#include "platform/audio/WavFile.hpp"
#include "platform/scene/Debug.hpp"
#include "progress/GameLevelState.hpp"
#include "progress/WriteInfo.hpp"
#include "scenes/Scenes.hpp"

namespace {

struct BadInput {
  std::string message;
};

// A file as the messages about its content name it.
std::string Named(const std::string& path) { return path == "-" ? "standard input" : InputText::ShownPath(path); }

std::string ReadFile(const std::string& path, const char* what, std::istream& in) {
  std::string text, error;
  if (!FileAccess::Read(path, what, in, SimLimits::kFileBytes, text, error)) throw BadInput{error};
  return text;
}

void WriteRecord(const std::string& path, const Replay& r) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << r.Write();
  f.close();
  if (!f) throw BadInput{"cannot write the replay file '" + InputText::ShownPath(path) + "'"};
}

// The time of every logic step of a run, for --profile: the slowest and the
// 99th percentile as fields of the summary, by the clock on the wall and by
// the time this thread ran (which a busy machine does not inflate by
// running others in between).
class StepProfile {
 public:
  struct Mark {
    std::chrono::steady_clock::time_point wall;
    double cpu;  // ms
  };
  static Mark Now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return {std::chrono::steady_clock::now(), double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6};
  }
  void Add(const Mark& from) {
    const Mark to = Now();
    wall_.push_back(std::chrono::duration<float, std::milli>(to.wall - from.wall).count());
    cpu_.push_back(float(to.cpu - from.cpu));
  }
  std::string Fields() const {
    return Of("step", wall_) + ", " + Of("step_cpu", cpu_) + ", \"steps\": " + std::to_string(wall_.size());
  }

 private:
  static std::string Of(const std::string& name, std::vector<float> v) {
    float max = 0, p99 = 0;
    if (!v.empty()) {
      const size_t k = std::min(v.size() - 1, size_t(std::ceil(0.99 * double(v.size()))) - 1);
      std::nth_element(v.begin(), v.begin() + long(k), v.end());
      p99 = v[k];
      max = *std::max_element(v.begin(), v.end());
    }
    auto ms = [](float x) { return nlohmann::json(std::round(double(x) * 1000.0) / 1000.0).dump(); };
    return "\"" + name + "_max_ms\": " + ms(max) + ", \"" + name + "_p99_ms\": " + ms(p99);
  }
  std::vector<float> wall_, cpu_;
};

// Steps the run until its time limit, which is never more than an hour of
// game time (a bot without --seconds stops there too: a board without a boss
// cannot be won). The frame bound holds even if game time stood still.
class Run {
 public:
  // source names the file the inputs come from, for an input that fails.
  Run(Simulator& sim, double limit, std::string source = "", InvariantCheck* check = nullptr,
      StepProfile* profile = nullptr)
      : sim_(sim), limit_(std::min(limit, SimLimits::kSeconds)), source_(std::move(source)), check_(check),
        profile_(profile) {}
  // False once the time limit is reached.
  bool Step() {
    if (Over()) return false;
    if (profile_) {
      const StepProfile::Mark from = StepProfile::Now();
      sim_.Step();
      profile_->Add(from);
    } else {
      sim_.Step();
    }
    FailedInput(sim_, source_);
    if (check_) check_->Check(sim_.world());
    return true;
  }
  // An input of the file that could not be carried out ends the run.
  static void FailedInput(const Simulator& sim, const std::string& source) {
    if (sim.inputError().empty()) return;
    throw BadInput{source + " line " + std::to_string(sim.inputErrorLine()) + ": " + sim.inputError()};
  }
  bool Over() const {
    return sim_.world().clock.time >= limit_ - 1e-9 || sim_.world().clock.frameCount >= SimLimits::kFrames;
  }
  void Frames(long long n) {
    for (long long i = 0; i < n && Step(); ++i) {
    }
  }
  // Game time; while the game is paused (also from a pause that takes effect
  // during the wait), the frames that would make that time.
  void Seconds(double s) {
    eng::World& w = sim_.world();
    const long long frames = (long long)std::ceil(s * 60.0 - 1e-9);
    const double end = w.clock.time + s - 1e-9;
    for (long long n = 0; w.clock.time < end; ++n) {
      if (w.clock.timeScale <= 0.f && n >= frames) break;
      if (!Step()) break;
    }
  }

 private:
  Simulator& sim_;
  double limit_;
  std::string source_;
  InvariantCheck* check_;
  StepProfile* profile_;
};

// The bot plays the level, --rounds times through the scenes after it, and
// the state and a summary of the last round are printed. With the invariant
// checks each round's start is noted for the leak check.
struct BotEnd {
  std::string state, summary;  // the summary's fault count, with the checks on, is filled in last
};
BotEnd PlayBot(const SimOptions& o, Simulator& sim, Run& run, InvariantCheck* check) {
  const double perRound = o.seconds >= 0 ? o.seconds : SimLimits::kSeconds;
  RoundFlow flow(o.level, o.difficulty, SimOptions::IsBossLevel(o.level));
  std::unique_ptr<SimBot> bot;
  std::string path = "first", stuck;
  int round = 1;
  double roundStart = sim.world().clock.time;
  bool noted = false, over = false;
  for (;;) {
    if (o.bot == "greedy")
      bot = std::make_unique<GreedyBot>();
    else
      bot = std::make_unique<RandomBot>(o.seed + uint64_t(round - 1));
    while (!sim.Won() && !sim.Lost()) {
      if (!noted && check)
        if (auto* hub = MainParameter::parameterInstance.get(); hub && hub->gameStateOpen) {
          check->NoteRoundStart(sim.world(), round, path);
          noted = true;
        }
      bot->Think(sim);
      if (!run.Step() || sim.world().clock.time - roundStart >= perRound - 1e-9) {
        over = true;
        break;
      }
    }
    if (over || round >= o.rounds) break;
    flow.Begin(sim);
    RoundFlow::State st = RoundFlow::State::Going;
    while ((st = flow.Think(sim)) == RoundFlow::State::Going)
      if (!run.Step()) break;
    if (st != RoundFlow::State::InGame) {
      stuck = flow.stuck().empty() ? "the run's time ran out between rounds" : flow.stuck();
      break;
    }
    ++round;
    path = flow.path();
    roundStart = sim.world().clock.time;
    noted = false;
    sim.ResetDepth();
  }
  if (check && !stuck.empty())
    check->Report(sim.world().clock.frameCount, "round flow", "round " + std::to_string(round) + " " + flow.path(),
                  "the way back into the level got stuck " + stuck);
  BotEnd end;
  end.state = sim.StateLine();
  // The summary keeps the spacing its documented form shows.
  const char* result = sim.Won() ? "win" : sim.Lost() ? "lose" : "timeout";
  std::ostringstream s;
  s << "{\"result\": \"" << result << "\", \"time\": "
    << nlohmann::json(StateDump::Round3(sim.world().clock.time - roundStart)).dump()
    << ", \"depth\": " << nlohmann::json(StateDump::Round3(sim.depth())).dump()
    << ", \"frames\": " << sim.world().clock.frameCount
    << ", \"idle\": " << nlohmann::json(StateDump::Round3(bot->IdleSeconds(sim))).dump()
    << ", \"boss_hp\": " << sim.BossHealth();
  if (o.rounds > 1) s << ", \"rounds\": " << round;
  end.summary = s.str();  // closed by the caller
  return end;
}

// The run's time limit as the messages name it.
std::string Limit(const SimOptions& o) {
  if (o.seconds < 0 || o.seconds >= SimLimits::kSeconds || o.rounds > 1) return "one hour of game time";
  std::ostringstream s;
  s << "--seconds " << o.seconds;
  return s.str();
}

// A save name that is not a regular file is left alone by the game; a run on it would
// save nothing, so the simulator refuses it.
void RefuseSavesNotRegular() {
  WriteInfo* save = WriteInfo::writeInfoInstance.get();
  if (!save) return;
  std::string message;
  for (const std::string& line : save->NotRegularFiles())
    message += (message.empty() ? "" : "; ") + InputText::Shown(line, InputText::kShownPathLength + 40);
  if (!message.empty()) throw BadInput{message};
}

void Begin(Simulator& sim) {
  std::string error;
  if (!sim.Begin(error)) throw std::runtime_error(error);
  RefuseSavesNotRegular();
}

int RunReplay(const SimOptions& o, std::ostream& out, std::istream& in) {
  std::string error;
  auto replay = Replay::Parse(ReadFile(o.replayFile, "the replay file", in), error);
  if (!replay) throw BadInput{Named(o.replayFile) + ": " + error};
  auto sim = Simulator::ForReplay(*replay, error, {o.windowWidth, o.windowHeight});
  if (!sim) throw std::runtime_error(error);
  RefuseSavesNotRegular();
  while (sim->runner().frame() < replay->endFrame) {
    sim->Step();
    Run::FailedInput(*sim, Named(o.replayFile) + ": replay");
  }
  out << sim->StateLine() << "\n";
  return 0;
}

int RunGame(const SimOptions& o, std::ostream& out, std::istream& in) {
  std::string error;
  Simulator::Setup setup;
  setup.seed = o.seed;
  setup.level = o.level;
  setup.difficulty = o.difficulty;
  setup.scene = o.scene;
  setup.levelGiven = o.levelGiven || o.difficultyGiven;
  setup.tutorial = o.tutorial;
  setup.window = {o.windowWidth, o.windowHeight};
  // Rounds come back to the level through the map, which offers only open levels.
  if (o.rounds > 1) setup.opened = o.level;
  setup.keepRecord = !o.recordFile.empty();
  setup.keepSoundLog = !o.soundFile.empty();
  if (!o.boardFile.empty()) {
    setup.board = BoardFile::Parse(ReadFile(o.boardFile, "the board file", in), error);
    if (!setup.board) throw BadInput{Named(o.boardFile) + ": " + error};
  }
  std::optional<SimScript> script;
  std::optional<BotEnd> botEnd;
  std::string lastState;  // a script's or plain run's final state line
  if (!o.scriptFile.empty()) {
    script = SimScript::Parse(ReadFile(o.scriptFile, "the script file", in), error);
    if (!script) throw BadInput{Named(o.scriptFile) + ": " + error};
  }
  if (!o.recordFile.empty() && !FileAccess::CheckWritable(o.recordFile, "the replay file", error)) throw BadInput{error};
  if (!o.soundFile.empty() && !FileAccess::CheckWritable(o.soundFile, "the sound file", error)) throw BadInput{error};

  std::unique_ptr<InvariantCheck> check;
  if (o.invariants) {
    check = std::make_unique<InvariantCheck>();
    check->NoteFilesBefore();  // before this run's start reads the saves
  }
  auto owned = std::make_unique<Simulator>(setup);
  Simulator& sim = *owned;
  Begin(sim);
  eng::Debug::Take();  // what the scene wrote while it was built belongs to no dump
  // Rounds each have --seconds; the hour bounds them all.
  const double limit = o.rounds > 1 ? SimLimits::kSeconds : o.seconds >= 0 ? o.seconds : SimLimits::kSeconds;
  std::unique_ptr<StepProfile> profile;
  if (o.profile) profile = std::make_unique<StepProfile>();
  Run run(sim, limit, o.scriptFile.empty() ? "" : Named(o.scriptFile) + ": script", check.get(), profile.get());

  if (script) {
    for (size_t i = 0; i < script->commands.size(); ++i) {
      const SimCommand& c = script->commands[i];
      if (run.Over()) {
        // The bound stops the script; what it did not run is said, not hidden.
        out << "{\"stopped\": " << nlohmann::json("the run's time limit, " + Limit(o)).dump()
            << ", \"script_line\": " << c.line << ", \"commands_not_run\": " << script->commands.size() - i
            << ", \"frame\": " << sim.world().clock.frameCount
            << ", \"time\": " << nlohmann::json(StateDump::Round3(sim.world().clock.time)).dump() << "}\n";
        break;
      }
      switch (c.op) {
        case SimOp::Wait: run.Seconds(c.x); break;
        case SimOp::Frames: run.Frames(c.n); break;
        case SimOp::Dump: out << sim.StateLine() << "\n"; break;
        default: sim.Input(c); break;
      }
    }
    if (o.seconds >= 0) run.Seconds(o.seconds);  // the rest of the time asked for
  } else if (o.bot == "campaign") {
    CampaignBot bot;
    do bot.Think(sim);
    while (run.Step());
    out << sim.StateLine() << "\n";
    out << "{\"result\": \"campaign\", \"time\": " << nlohmann::json(StateDump::Round3(sim.world().clock.time)).dump()
        << ", \"frames\": " << sim.world().clock.frameCount << ", \"wins\": " << bot.wins()
        << ", \"losses\": " << bot.losses() << ", \"shop\": " << bot.shopVisits();
    if (profile) out << ", " << profile->Fields();
    out << "}\n";
  } else if (!o.bot.empty()) {
    botEnd = PlayBot(o, sim, run, check.get());
  } else {
    if (o.seconds > 0) run.Seconds(o.seconds);
    lastState = sim.StateLine();
  }

  if (!o.soundFile.empty()) {
    eng::HeadlessAudio* heard = sim.world().system<eng::Audio>().headless();
    const auto samples = eng::MixHeard(heard ? heard->log() : std::vector<eng::HeadlessAudio::Event>{}, 0.0,
                                       sim.world().clock.unscaledTime + 2.0);
    if (!eng::WriteWav(o.soundFile, samples, eng::AudioClip::kSampleRate, error))
      throw BadInput{"cannot write the sound file '" + InputText::ShownPath(o.soundFile) + "'"};
  }
  if (!o.recordFile.empty()) {
    Replay r = sim.record();
    // Inputs given for frames the run never reached are not part of it.
    while (!r.inputs.empty() && r.inputs.back().frame > sim.runner().frame()) r.inputs.pop_back();
    r.endFrame = sim.runner().frame();
    WriteRecord(o.recordFile, r);
  }
  if (check) {
    // The run's game goes before its saves are loaded afresh.
    const int64_t frame = sim.world().clock.frameCount;
    WriteInfo* save = WriteInfo::writeInfoInstance.get();
    std::optional<GameLevelState> expected;
    if (save) expected = save->gameLevelStatus;
    owned.reset();
    if (expected) check->CheckSaves(*expected, frame);
    for (const std::string& l : check->Lines()) out << l << "\n";
  }
  if (!lastState.empty()) out << lastState << "\n";
  if (botEnd) {
    std::string summary = botEnd->summary;
    if (check) summary += ", \"faults\": " + std::to_string(check->count());
    if (profile) summary += ", " + profile->Fields();
    out << botEnd->state << "\n" << summary << "}\n";
  } else if (profile && o.bot != "campaign") {
    out << "{" << profile->Fields() << "}\n";
  }
  return 0;
}

}  // namespace

int SimMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, std::istream& in) {
  std::string error;
  auto opts = SimOptions::Parse(args, error);
  if (!opts) {
    err << "digduel sim: " << error << "\n";
    return 2;
  }
  if (opts->help) {
    out << SimOptions::Usage();
    return 0;
  }
  if (!opts->dataDir.empty() && !FileAccess::CheckDataDir(opts->dataDir, error)) {
    err << "digduel sim: " << error << "\n";
    return 2;
  }
  // Nobody hears the run: its effects are made only for a sound file.
  struct Samples {
    bool was;
    ~Samples() { eng::Audio::SetSamplesWanted(was); }
  } samples{eng::Audio::SetSamplesWanted(!opts->soundFile.empty())};
  try {
    SimDataDir data(opts->dataDir);
    eng::Debug::SetEcho(false);
    eng::Debug::Take();
    if (!eng::World::HasScene(Simulator::kGameScene)) RegisterAllScenes();
    int rc = opts->replayFile.empty() ? RunGame(*opts, out, in) : RunReplay(*opts, out, in);
    out.flush();
    return rc;
  } catch (const BadInput& b) {
    out.flush();
    err << "digduel sim: " << b.message << "\n";
    return 2;
  } catch (const SimDataDir::Refused& r) {
    err << "digduel sim: " << r.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    out.flush();
    err << "digduel sim: internal error: " << e.what() << "\n";
    return 1;
  }
}
