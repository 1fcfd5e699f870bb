// The boss models as the rig draws them: the compiled parts agree with the
// rig manifest, every move names parts that are there and ends at rest, the
// boss's state machine plays each trigger once, and the rig's look follows
// the state (hurt, dead, dizzy eyes, the stun ring, the fade of death, the
// skin, the head flash).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "battle/UIDragon.hpp"
#include "boss/BossCatalogue.hpp"
#include "boss/BossModels.hpp"
#include "boss/BossMotions.hpp"
#include "boss/BossRig.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"

namespace fs = std::filesystem;

namespace {
// Reads the manifest from the source tree through the DIGDUEL_SOURCE_DIR path. If the file can't
// be opened the text stays empty and parse throws, so the test using it fails instead of comparing
// against nothing.
nlohmann::json Rigs() {
  std::ifstream in(fs::path(DIGDUEL_SOURCE_DIR) / "assets" / "art" / "boss" / "rigs.json");
  std::stringstream ss;
  ss << in.rdbuf();
  return nlohmann::json::parse(ss.str());
}

// A boss model as the boss components make it, in a world of its own.
struct RigFixture {
  // The world makes the object and its components; the pointers below only borrow them and must
  // not outlive the fixture.
  eng::World world{1};
  eng::GameObject* model = nullptr;
  eng::Animator* animator = nullptr;
  BossRig* rig = nullptr;

  // Everything the rig is told (kind, headFlash, the model's place and scale) is set between
  // BeginBuild and EndBuild. The head flash test reads the flash without a single Step, so the rig
  // has to have placed it by the time the build ends.
  explicit RigFixture(int kind, glm::vec3 at = glm::vec3(0.f), float scale = 1.f, bool withFlash = false) {
    eng::Debug::SetEcho(false);
    world.BeginBuild();
    model = world.CreateObject("model");
    model->transform().SetPosition(at);
    model->transform().SetLocalScale(glm::vec3(scale));
    animator = model->AddComponent<eng::Animator>();
    animator->SetController(BossRig::BossController());
    rig = model->AddComponent<BossRig>();
    rig->kind = kind;
    if (withFlash) rig->headFlash = world.CreateObject("headFlash")->AddComponent<eng::SpriteRenderer>();
    world.EndBuild();
  }
  void Step(int n = 1) { world.StepFrames(n); }
  void Seconds(double s) { world.StepSeconds(s); }
};
}  // namespace

TEST(BossModels, AgreeWithTheRigManifest) {
  const nlohmann::json rigs = Rigs();
  for (int kind = 0; kind < BossCatalogue::kKinds; ++kind) {
    const BossModels::Model* m = BossModels::Of(kind);
    ASSERT_NE(m, nullptr) << kind;
    SCOPED_TRACE(std::string(m->name));
    // The kind number indexes both tables, so equal names here show that the catalogue and the
    // compiled models are in the same order.
    EXPECT_EQ("boss/" + std::string(m->name), BossCatalogue::ModelFolder(kind)) << "kind order";
    const nlohmann::json& j = rigs["models"][std::string(m->name)];
    // The manifest may leave out floating, flipX and states; a missing one counts as false or as
    // an empty set.
    EXPECT_EQ(m->floating, j.value("floating", false));
    // Parts are compared by index, so their order must match as well as their content. The count
    // is asserted first because the loop indexes the manifest by the compiled count.
    ASSERT_EQ(m->parts.size(), j["parts"].size());
    for (size_t i = 0; i < m->parts.size(); ++i) {
      const BossModels::Part& p = m->parts[i];
      const nlohmann::json& q = j["parts"][i];
      SCOPED_TRACE(std::string(p.name));
      EXPECT_EQ(p.name, q["name"].get<std::string>());
      EXPECT_EQ(p.file, q["file"].get<std::string>());
      // A part without a parent is null in the manifest and an empty name in the compiled model.
      EXPECT_EQ(p.parent, q["parent"].is_null() ? std::string() : q["parent"].get<std::string>());
      EXPECT_EQ(p.z, q["z"].get<int>());
      for (int a = 0; a < 2; ++a) {
        EXPECT_FLOAT_EQ(p.pivot[a], q["pivot"][a].get<float>());
        EXPECT_FLOAT_EQ(p.size[a], q["size"][a].get<float>());
        EXPECT_FLOAT_EQ(p.offset[a], q["offset"][a].get<float>());
      }
      EXPECT_EQ(p.flipX, q.value("flipX", false));
      const nlohmann::json states = q.value("states", nlohmann::json::object());
      // The loop below walks only the compiled states, so a state that is only in the manifest
      // shows up through this count.
      ASSERT_EQ(p.states.size(), states.size());
      for (const BossModels::StateFile& s : p.states)
        EXPECT_EQ(s.file, states[std::string(s.state)].get<std::string>()) << s.state;
    }
  }
}

TEST(BossMotions, EveryMoveNamesItsModelsPartsAndEndsAtRest) {
  for (int kind = 0; kind < BossCatalogue::kKinds; ++kind) {
    const BossModels::Model& m = *BossModels::Of(kind);
    for (const char* state : {"StoneDown", "BallFire", "LittleAtk"}) {
      SCOPED_TRACE(std::string(m.name) + " " + state);
      const BossMotions::Clip* clip = BossMotions::Attack(kind, state);
      ASSERT_NE(clip, nullptr);
      EXPECT_FALSE(clip->tracks.empty());
      // Gathered over all tracks of the clip. Keys that all sit at the rest value would pass both
      // end checks, so one sample away from rest is demanded too.
      bool moves = false;
      for (const BossMotions::Track& t : clip->tracks) {
        // A track may have an empty part name; it has no part to look up, but its ends are still
        // checked.
        if (!t.part.empty()) {
          EXPECT_NE(BossModels::FindPart(m, t.part), nullptr) << "no part " << t.part;
          if (t.twin) {
            // A twin track names the left part only, and its partner is found by swapping the last
            // letter: "armL" gives "armR".
            const std::string right = std::string(t.part.substr(0, t.part.size() - 1)) + "R";
            EXPECT_NE(BossModels::FindPart(m, right), nullptr) << "no twin of " << t.part;
          }
        }
        const float rest = BossMotions::RestValue(t.channel);
        // For a rotation the distance from rest is taken modulo 360, so a spin ending at 360
        // leaves 0 and counts as rest. An angle a rounding error short of the turn, such as
        // 359.99994, leaves nearly 360, which the second comparison accepts.
        auto same = [&](float v) {
          // A whole turn is the rest pose of a turned part.
          const float d = t.channel == BossMotions::Channel::Rot ? std::fmod(std::fabs(v - rest), 360.f) : v - rest;
          return std::fabs(d) < 1e-4f || std::fabs(d - 360.f) < 1e-4f;
        };
        EXPECT_TRUE(same(BossMotions::Sample(t, 0.f, clip->length))) << t.part << " starts away from rest";
        EXPECT_TRUE(same(BossMotions::Sample(t, clip->length, clip->length))) << t.part << " ends away from rest";
        for (float s = 0.f; s < clip->length; s += 0.05f) moves = moves || !same(BossMotions::Sample(t, s, clip->length));
      }
      EXPECT_TRUE(moves) << "nothing moves";
    }
  }
}

TEST(BossMotions, SampleEasesBetweenKeysFromAndToRest) {
  // With a length of 0.8 this goes from 0 to -60 by 0.2, holds until 0.6 and is back at 0 at 0.8.
  // The first and last stretches have no key of their own at the rest end; Sample supplies it.
  const BossMotions::Track t{"armL", BossMotions::Channel::Rot, {{0.2f, -60.f}, {0.6f, -60.f}}, false};
  EXPECT_FLOAT_EQ(BossMotions::Sample(t, 0.f, 0.8f), 0.f);
  // 0.1 is the middle of the stretch from 0 to 0.2, where an ease that is symmetric in and out has
  // covered exactly half of the 60 degrees.
  EXPECT_NEAR(BossMotions::Sample(t, 0.1f, 0.8f), -30.f, 1e-4f) << "half way, eased in and out";
  EXPECT_FLOAT_EQ(BossMotions::Sample(t, 0.4f, 0.8f), -60.f) << "held";
  EXPECT_NEAR(BossMotions::Sample(t, 0.7f, 0.8f), -30.f, 1e-4f);
  EXPECT_FLOAT_EQ(BossMotions::Sample(t, 0.8f, 0.8f), 0.f);
  // The key lies on the clip's end, so no stretch is left for a return to 0. The previous test
  // accepts such an end because a whole turn looks like rest.
  const BossMotions::Track spin{"halo", BossMotions::Channel::Rot, {{0.8f, 360.f}}, false};
  EXPECT_FLOAT_EQ(BossMotions::Sample(spin, 0.8f, 0.8f), 360.f) << "a last key at the end is the end value";
  const BossMotions::Track grow{"orb", BossMotions::Channel::Scale, {{0.2f, 1.2f}}, false};
  EXPECT_FLOAT_EQ(BossMotions::Sample(grow, 0.f, 0.7f), 1.f) << "scales rest at 1";
}

TEST(BossController, EachTriggerPlaysItsStateOnceAndDeathIsHeld) {
  struct Case {
    const char* trigger;
    float length;
  };
  // Each trigger has the same name as the state it starts, which is why the checks compare
  // currentState with the trigger.
  const Case cases[] = {{"StoneDown", BossMotions::kStoneDown}, {"BallFire", BossMotions::kBallFire},
                        {"LittleAtk", BossMotions::kLittleAtk}, {"Take Damage", BossMotions::kTakeDamage}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger);
    RigFixture f(0);
    f.Step();
    f.animator->SetTrigger(c.trigger);
    f.Step();
    EXPECT_EQ(f.animator->currentState(), c.trigger);
    EXPECT_FALSE(f.animator->IsTriggerSet(c.trigger)) << "used up";
    // Half the clip is played before the second trigger, so a state that simply ran on would show
    // a time near half the length instead of one under 0.05.
    f.Seconds(c.length / 2.f);
    f.animator->SetTrigger(c.trigger);
    f.Step();
    EXPECT_LT(f.animator->stateTime(), 0.05f) << "a second one starts the state again";
    // Counted from the restart, this runs just past the clip's end, where the controller must have
    // gone back to idle by itself.
    f.Seconds(c.length + 0.05);
    EXPECT_EQ(f.animator->currentState(), BossRig::kIdle);
  }
  RigFixture f(0);
  f.Step();
  f.animator->SetTrigger("Die");
  f.Step();
  EXPECT_EQ(f.animator->currentState(), "Die");
  // Both triggers are set while Die is playing, and three seconds give either of them time to take
  // the boss out of it.
  f.animator->SetTrigger("Take Damage");
  f.animator->SetTrigger("StoneDown");
  f.Seconds(3.0);
  EXPECT_EQ(f.animator->currentState(), "Die") << "a dead boss stays dead";
}

TEST(BossRig, TheLookFollowsTheStateForEveryModel) {
  for (int kind = 0; kind < BossCatalogue::kKinds; ++kind) {
    const BossModels::Model& m = *BossModels::Of(kind);
    SCOPED_TRACE(std::string(m.name));
    // A model need not have a mouth, so the mouth checks run only where the part exists. Eyes and
    // a head are required of every kind.
    const bool hasMouth = BossModels::FindPart(m, "mouth") != nullptr;
    RigFixture f(kind);
    f.Step(2);
    // Fetched once and used to the end: the rig changes the sprite and colour on this same
    // renderer as the state changes.
    eng::SpriteRenderer* eyes = f.rig->PartRenderer("eyes");
    ASSERT_NE(eyes, nullptr);
    EXPECT_EQ(f.rig->eyesState(), "open");
    EXPECT_EQ(eyes->sprite.art, BossModels::FileIn(*BossModels::FindPart(m, "eyes"), "open"));

    f.animator->SetTrigger("Take Damage");
    f.Step(3);
    EXPECT_EQ(f.rig->eyesState(), "hurt");
    EXPECT_EQ(eyes->sprite.art, BossModels::FileIn(*BossModels::FindPart(m, "eyes"), "hurt"));
    // A red tint lowers green, so green below 0.9 shows it without fixing the exact shade.
    EXPECT_LT(eyes->color().g, 0.9f) << "tinted red";
    if (hasMouth)
      EXPECT_EQ(f.rig->PartRenderer("mouth")->sprite.art, BossModels::FileIn(*BossModels::FindPart(m, "mouth"), "open"));
    // Long enough for the hit to be over; the eyes must be open again and the colour exactly
    // white, with no tint left behind.
    f.Seconds(0.6);
    EXPECT_EQ(f.rig->eyesState(), "open");
    EXPECT_EQ(eyes->color(), glm::vec4(1.f));

    f.animator->SetTrigger("StoneDown");
    // 0.45 seconds into StoneDown falls within the slam, when the pose root is pressed below 95%
    // of its height.
    f.Seconds(0.45);
    if (hasMouth) EXPECT_TRUE(f.rig->mouthOpen()) << "roars at the slam";
    EXPECT_LT(f.rig->poseRoot()->localScale().y, 0.95f) << "squashed by the slam";
    f.Seconds(0.5);

    f.rig->alwaysStunned = true;
    f.Step();
    EXPECT_EQ(f.rig->eyesState(), "dizzy");
    EXPECT_EQ(f.rig->PartTransform("head")->Find("swoonRing")->gameObject().GetComponent<eng::SpriteRenderer>()
                  ->enabled(), true);
    f.rig->alwaysStunned = false;
    f.Step();
    // The ring remains a child of the head after the stun and only its renderer is switched off,
    // so Find must still return it here.
    EXPECT_FALSE(f.rig->PartTransform("head")->Find("swoonRing")->gameObject().GetComponent<eng::SpriteRenderer>()
                     ->enabled());

    f.animator->SetTrigger("Die");
    f.Seconds(1.2);
    EXPECT_EQ(f.rig->eyesState(), "dead");
    EXPECT_LT(eyes->color().a, 0.01f) << "faded away";
  }
}

TEST(BossRig, AStunEffectShowsTheDizzyLookWhileItIsActive) {
  RigFixture f(8);
  eng::GameObject* stun = f.world.CreateObject("stun");
  // Switched off before the rig is given it, so the first check shows that an assigned but
  // inactive effect doesn't count as a stun.
  stun->SetActive(false);
  f.rig->stunEffect = stun;
  f.Step();
  EXPECT_FALSE(f.rig->stunShown());
  stun->SetActive(true);
  f.Step();
  EXPECT_EQ(f.rig->eyesState(), "dizzy");
  // The stun object is still active here, so both looks apply at once and the check settles which
  // one wins.
  f.animator->SetTrigger("Die");
  f.Step(2);
  EXPECT_EQ(f.rig->eyesState(), "dead") << "death over the stun";
}

TEST(BossRig, EveryPartTakesThePaletteOfTheFightsSkin) {
  for (int skin = 0; skin < BossCatalogue::kSkins; ++skin) {
    SCOPED_TRACE(skin);
    RigFixture f(14);
    // Made after the rig's build has ended, so the skin can reach the parts only during the one
    // frame stepped below.
    UIDragon* ui = f.world.CreateObject("UIDragon")->AddComponent<UIDragon>();
    ui->skinMonster_Index = skin;
    f.Step();
    for (const BossModels::Part& p : BossModels::Of(14)->parts)
      EXPECT_EQ(f.rig->PartRenderer(p.name)->sprite.variant, BossCatalogue::SkinPalette(skin)) << p.name;
  }
}

TEST(BossRig, TheHeadFlashSitsOnTheHeadFromTheStartAndKeepsItsRestingSize) {
  RigFixture f(0, {2.f, 10.f, 0.f}, 3.f, true);
  eng::SpriteRenderer* flash = f.rig->headFlash.get();
  const BossModels::Part& head = *BossModels::FindPart(*BossModels::Of(0), "head");
  // The head's pivot and offset are in model units, so they are scaled by 3 and then moved to the
  // model's place. If they summed to (0, 1), the centre would be (2, 13).
  const glm::vec3 centre = glm::vec3(2.f, 10.f, 0.f) + 3.f * glm::vec3(head.pivot + head.offset, 0.f);
  EXPECT_NEAR(flash->transform().position().x, centre.x, 1e-4f);
  EXPECT_NEAR(flash->transform().position().y, centre.y, 1e-4f) << "placed when the model is made";
  // The flash is 1.2 head widths across, times the model's scale of 3, so 3.6 times the head's own
  // width.
  EXPECT_NEAR(flash->size.x, 1.2f * head.size.x * 3.f, 1e-4f);
  EXPECT_EQ(flash->sprite.art, "boss/common/head_flash.svg");
  // Shrinking to hide, the model leaves the flash at the resting size.
  f.model->transform().SetLocalScale(glm::vec3(0.5f));
  // Following the new scale of 0.5 would give 0.6 head widths; the flash has to stay at 3.6.
  f.Step();
  EXPECT_NEAR(flash->size.x, 1.2f * head.size.x * 3.f, 1e-4f);
}
