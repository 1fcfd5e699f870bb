// Timing of single tweens: completion, delay, loops, control, time scale.
#include "TweenFixture.hpp"

using namespace eng;
using namespace tweentest;

// The end is compared exactly, with no tolerance: adding 1.6 to 0.1 in floats need not give 1.7,
// so the last step has to leave the end value itself and not a rounded sum.
TEST_F(TweenTest, ReachesTheEndValueExactlyWhenItsDurationHasPlayed) {
  tr().SetPosition({0.1f, 0.2f, 0.3f});
  Counts c;
  Tween t = DOMove(tr(), {1.7f, -2.3f, 0.9f}, 1.f);
  Count(t, c);
  w.StepFrames(59);
  EXPECT_TRUE(t.IsActive());
  EXPECT_NE(tr().position(), glm::vec3(1.7f, -2.3f, 0.9f));
  EXPECT_EQ(c.complete, 0);
  w.Step();  // 60 frames of 1/60 s
  EXPECT_EQ(tr().position(), glm::vec3(1.7f, -2.3f, 0.9f));
  EXPECT_EQ(c.complete, 1);
  EXPECT_EQ(c.kill, 1);
  EXPECT_EQ(c.update, 60);
  EXPECT_FALSE(t.IsActive());
  w.StepFrames(10);
  EXPECT_EQ(c.complete, 1);
}

TEST_F(TweenTest, EasesBetweenStartAndEndOnTheDefaultCurve) {
  Tween t = DOLocalMoveX(tr(), 10.f, 1.f);
  w.StepFrames(30);
  // No ease was set, so the default has to be OutQuad: at half time it has covered 1 - 0.5 * 0.5 =
  // 0.75 of the way, so x is near 7.5 and not 5.
  EXPECT_NEAR(tr().localPosition().x, 10.f * EaseValue(Ease::OutQuad, 0.5f), 1e-3);
  t.Kill();
  DOLocalMoveY(tr(), 4.f, 1.f).SetEase(Ease::InBack);
  w.StepFrames(15);
  EXPECT_NEAR(tr().localPosition().y, 4.f * EaseValue(Ease::InBack, 0.25f), 1e-3);
  EXPECT_LT(tr().localPosition().y, 0.f);  // backs off first
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsTakenWhenItEnds) {
  Counts c;
  Tween t = DOMoveX(tr(), 10.f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f);
  Count(t, c);
  w.StepFrames(20);
  EXPECT_EQ(tr().position().x, 0.f);
  EXPECT_EQ(c.update, 0);
  tr().SetPosition({4.f, 0.f, 0.f});  // moved by someone else while waiting
  // Ten frames use up the rest of the 0.5 s delay and 30 more play half of the 1 s move. Starting
  // from 4, the middle is 4 + (10 - 4) / 2 = 7; a start read when the tween was made would give 5.
  w.StepFrames(10 + 30);               // delay over, half way
  EXPECT_NEAR(tr().position().x, 7.f, 1e-3);
  EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-4);
  w.StepFrames(29);
  EXPECT_EQ(c.complete, 0);
  w.Step();
  EXPECT_EQ(c.complete, 1);
  EXPECT_EQ(tr().position().x, 10.f);
}

TEST_F(TweenTest, LoopsRestartOrRunBackAndForth) {
  struct Case {
    int loops;
    LoopType type;
    int frame;  // 1 s loops
    float expected;
  };
  // Frame 75 is 15 frames into the second loop: Restart reads 0.25 again, Yoyo runs back and reads
  // 1 - 0.25 = 0.75. For the endless Yoyo, 675 = 11 * 60 + 15, and the twelfth loop runs
  // backwards, so 0.75 again. Two Yoyo loops finish at the start, 0.
  const Case cases[] = {
      {3, LoopType::Restart, 15, 0.25f},  {3, LoopType::Restart, 75, 0.25f}, {3, LoopType::Yoyo, 75, 0.75f},
      {3, LoopType::Yoyo, 135, 0.25f},    {3, LoopType::Restart, 180, 1.f},  {3, LoopType::Yoyo, 180, 1.f},
      {2, LoopType::Yoyo, 120, 0.f},      {-1, LoopType::Yoyo, 675, 0.75f},  {-1, LoopType::Restart, 615, 0.25f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("loops " + std::to_string(k.loops) + (k.type == LoopType::Yoyo ? " yoyo" : " restart") +
                 " frame " + std::to_string(k.frame));
    // Each case gets its own world, so an endless tween from one case cannot run on in the next
    // and x starts at 0.
    World world;
    GameObject* o = world.CreateObject("o");
    Counts c;
    Tween t = DOLocalMoveX(o->transform(), 1.f, 1.f).SetEase(Ease::Linear).SetLoops(k.loops, k.type);
    Count(t, c);
    world.StepFrames(k.frame);
    EXPECT_NEAR(o->transform().localPosition().x, k.expected, 1e-4);
    // The loops > 0 test is needed for the endless cases: with -1 the frame check alone would read
    // 675 >= -60 and call them finished.
    const bool finished = k.loops > 0 && k.frame >= 60 * k.loops;
    EXPECT_EQ(c.complete, finished ? 1 : 0);
    EXPECT_EQ(t.IsActive(), !finished);
  }
}

TEST_F(TweenTest, KillCompleteAndRewind) {
  tr().SetLocalScale(glm::vec3(1.f));
  // Kill: the value stays, no completion.
  Counts a;
  Tween ta = DOScale(tr(), 3.f, 1.f).SetEase(Ease::Linear);
  Count(ta, a);
  w.StepFrames(30);
  ta.Kill();
  EXPECT_NEAR(tr().localScale().x, 2.f, 1e-4);
  w.StepFrames(40);
  EXPECT_NEAR(tr().localScale().x, 2.f, 1e-4);
  EXPECT_EQ(a.complete, 0);
  EXPECT_EQ(a.kill, 1);
  EXPECT_FALSE(ta.IsActive());

  // Complete: the end value of the last loop (a Yoyo of two ends where it began).
  Counts b;
  // Begins at 2, where the killed tween left the scale, so out to 5 and back ends at 2.
  Tween tb = DOScale(tr(), 5.f, 1.f).SetLoops(2, LoopType::Yoyo);
  Count(tb, b);
  w.StepFrames(10);
  tb.Complete();
  EXPECT_EQ(tr().localScale(), glm::vec3(2.f));
  EXPECT_EQ(b.complete, 1);
  EXPECT_EQ(b.kill, 1);
  EXPECT_FALSE(tb.IsActive());

  // Kill(true) completes; an endless tween completes onto its end value.
  Counts c;
  Tween tc = DOScale(tr(), 4.f, 1.f).SetLoops(-1, LoopType::Yoyo);
  Count(tc, c);
  // 75 frames is 15 into the second loop, on the way back from 4 to 2. There is no last loop to
  // work out, so Kill(true) lands on the end value 4.
  w.StepFrames(75);
  tc.Kill(true);
  EXPECT_EQ(tr().localScale(), glm::vec3(4.f));
  EXPECT_EQ(c.complete, 1);

  // Rewind: the start value back, paused, alive; Play goes on from the start.
  Tween td = DOScale(tr(), 8.f, 1.f).SetEase(Ease::Linear);
  w.StepFrames(30);
  td.Rewind();
  EXPECT_EQ(tr().localScale(), glm::vec3(4.f));
  EXPECT_TRUE(td.IsActive());
  EXPECT_FALSE(td.IsPlaying());
  w.StepFrames(30);
  EXPECT_EQ(tr().localScale(), glm::vec3(4.f));
  td.Play();
  // Half of the way from 4 to 8 is 6. Had Play kept the half second played before Rewind, the
  // tween would be done and read 8.
  w.StepFrames(30);
  EXPECT_NEAR(tr().localScale().x, 6.f, 1e-4);
}

TEST_F(TweenTest, PausedTweensHoldAndResume) {
  Tween t = DOLocalMoveX(tr(), 1.f, 1.f).SetEase(Ease::Linear);
  w.StepFrames(15);
  t.Pause();
  w.StepFrames(100);
  EXPECT_NEAR(tr().localPosition().x, 0.25f, 1e-4);
  EXPECT_TRUE(t.IsActive());
  t.Play();
  w.StepFrames(45);
  EXPECT_EQ(tr().localPosition().x, 1.f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheTimeScaleIsZero) {
  GameObject* other = w.CreateObject("other");
  FakeImage* img = other->AddComponent<FakeImage>();
  w.clock.timeScale = 0.f;
  DOLocalMoveX(tr(), 1.f, 0.5f);
  Counts c;
  Tween u = DOFillAmount(*img, 1.f, 0.5f).SetUpdate(true);
  Count(u, c);
  // Only the sequence is marked as unscaled; the move inside it has to follow the sequence's
  // clock, or y would stay at 0.
  Sequence s = NewSequence().Append(DOLocalMoveY(other->transform(), 2.f, 0.25f)).SetUpdate(true);
  w.StepFrames(30);
  EXPECT_EQ(tr().localPosition().x, 0.f);
  EXPECT_EQ(img->fill, 1.f);
  EXPECT_EQ(c.complete, 1);
  EXPECT_EQ(other->transform().localPosition().y, 2.f);
  EXPECT_FALSE(s.IsActive());
  w.clock.timeScale = 0.5f;  // game time runs at half speed: 0.5 s takes 60 frames
  w.StepFrames(59);
  EXPECT_LT(tr().localPosition().x, 1.f);
  w.Step();
  EXPECT_EQ(tr().localPosition().x, 1.f);
}

TEST_F(TweenTest, FromAndRelativeValues) {
  tr().SetLocalPosition({2.f, 0.f, 0.f});
  tr().SetLocalScale(glm::vec3(1.f));
  // From a given value: the target takes it at once and plays to where it was.
  Tween s = DOScale(tr(), tr().localScale(), 0.6f).SetEase(Ease::InOutBack).From(glm::vec3(0.f));
  EXPECT_EQ(tr().localScale(), glm::vec3(0.f));
  // From the end value given: the target jumps there and comes back.
  DOLocalMoveX(tr(), 5.f, 1.f).From();
  EXPECT_EQ(tr().localPosition().x, 5.f);
  // Relative: the end is an offset from the start.
  DOLocalMoveY(tr(), 3.f, 1.f).SetRelative().SetDelay(0.5f);
  // This lands within the half second delay of the relative move, so that move starts from y = 1
  // and ends at 1 + 3 = 4. The x written here equals the value From already set.
  tr().SetLocalPosition({5.f, 1.f, 0.f});
  w.StepFrames(30);
  s.Rewind();  // a From tween rewinds to its from value
  EXPECT_EQ(tr().localScale(), glm::vec3(0.f));
  s.Play();
  w.StepFrames(60);
  EXPECT_EQ(tr().localScale(), glm::vec3(1.f));
  EXPECT_EQ(tr().localPosition().x, 2.f);
  EXPECT_EQ(tr().localPosition().y, 4.f);
  // A single number stands for every part; a relative From starts off the current value.
  tr().SetLocalScale(glm::vec3(2.f));
  DOScale(tr(), 2.f, 1.f).From(1.f);
  EXPECT_EQ(tr().localScale(), glm::vec3(1.f));
  DOLocalMoveY(tr(), 0.f, 1.f).SetRelative().From(-100.f);
  EXPECT_EQ(tr().localPosition().y, -96.f);
}

TEST_F(TweenTest, RotationTurnsThroughEveryDegree) {
  DOLocalRotate(tr(), {0.f, 0.f, 720.f}, 2.f).SetEase(Ease::Linear);
  w.StepFrames(60);
  // 720 degrees in 2 s is 6 a frame. The angle reads 360, not 0, so turns are kept as written and
  // not wrapped.
  EXPECT_NEAR(tr().localEulerAngles().z, 360.f, 1e-2);
  w.StepFrames(15);
  EXPECT_NEAR(tr().localEulerAngles().z, 450.f, 1e-2);
  glm::vec3 up = tr().localRotation() * glm::vec3(1, 0, 0);
  EXPECT_NEAR(up.y, 1.f, 1e-4);  // really turned a quarter past the full turn
  w.StepFrames(45);
  EXPECT_EQ(tr().localEulerAngles().z, 720.f);

  GameObject* hud = w.CreateObject("panel");
  hud->transform().SetLocalEulerAngles({0.f, 0.f, 30.f});
  DORotate(hud->transform(), {0.f, 0.f, 720.f}, 2.f).SetRelative();
  w.StepFrames(120);
  EXPECT_EQ(hud->transform().eulerAngles().z, 750.f);
}

TEST_F(TweenTest, PlainNumbersAndGetterSetterPairs) {
  std::vector<float> seen;
  Tween v = DOVirtualFloat(0.f, 1080.f, 3.f, [&](float a) { seen.push_back(a); }).SetEase(Ease::OutQuad);
  glm::vec2 p{1.f, 1.f};
  DOTo([&] { return p; }, [&](glm::vec2 q) { p = q; }, glm::vec2(3.f, -1.f), 1.f).SetEase(Ease::Linear);
  float f = 10.f;
  // From(20) takes the place of the given end: f jumps to 20 and plays to the 10 it held, so the 0
  // is never reached.
  DOTo([&] { return f; }, [&](float q) { f = q; }, 0, 0.5f).From(20.f);
  EXPECT_EQ(f, 20.f);
  w.StepFrames(30);
  EXPECT_NEAR(p.x, 2.f, 1e-4);
  EXPECT_NEAR(p.y, 0.f, 1e-4);
  EXPECT_EQ(f, 10.f);  // from 20 back to where it was
  w.StepFrames(150);
  ASSERT_EQ(seen.size(), 180u);
  EXPECT_EQ(seen.back(), 1080.f);
  // Index 89 is the 90th call, 1.5 s into 3 s: 1080 * 0.75 = 810.
  EXPECT_NEAR(seen[89], 1080.f * EaseValue(Ease::OutQuad, 0.5f), 0.05f);
  EXPECT_FALSE(v.IsActive());
  // A virtual From swaps its ends.
  float g = -1.f;
  DOVirtualFloat(0.f, 5.f, 0.5f, [&](float x) { g = x; }).From().SetEase(Ease::Linear);
  w.StepFrames(15);
  EXPECT_NEAR(g, 2.5f, 1e-4);
  w.StepFrames(15);
  EXPECT_EQ(g, 0.f);
}

TEST_F(TweenTest, DuckTypedColourFadeFillAndRectangles) {
  FakeImage* img = obj->AddComponent<FakeImage>();
  FakeRect* rect = obj->AddComponent<FakeRect>();
  DOFade(*img, 0.f, 1.f).SetEase(Ease::Linear);
  DOFillAmount(*img, 0.8f, 0.5f);
  // This move and the next run at once on one vector, so each must write only its own part;
  // writing back a whole stored vector would undo the other.
  DOAnchorPosY(*rect, 40.f, 1.f);
  DOAnchorPosX(*rect, -10.f, 1.f);
  DOOffsetMax(*rect, {-250.f, 0.f}, 0.5f);
  DOOffsetMin(*rect, {5.f, 6.f}, 0.5f);
  w.StepFrames(30);
  EXPECT_NEAR(img->c.a, 0.5f, 1e-4);
  EXPECT_EQ(glm::vec3(img->c), glm::vec3(1.f, 0.5f, 0.25f));  // fade leaves the colour
  EXPECT_EQ(img->fill, 0.8f);
  EXPECT_EQ(rect->omax, glm::vec2(-250.f, 0.f));
  EXPECT_EQ(rect->omin, glm::vec2(5.f, 6.f));
  w.StepFrames(30);
  EXPECT_EQ(rect->anchored, glm::vec2(-10.f, 40.f));
  // Three loops of 0.2 s are 3 * 12 = 36 frames.
  DOColor(*img, {0.7f, 0.7f, 0.7f, 1.f}, 0.2f).SetLoops(3);
  DOAnchorPos(*rect, {1.f, 2.f}, 0.2f);
  w.StepFrames(36);
  EXPECT_EQ(img->c, glm::vec4(0.7f, 0.7f, 0.7f, 1.f));
  EXPECT_EQ(rect->anchored, glm::vec2(1.f, 2.f));
}

TEST_F(TweenTest, BadDurationsAreReportedAndTakenAsZero) {
  Counts c;
  Tween t = DOLocalMoveX(tr(), 3.f, -1.f);
  // The callbacks are attached after the tween is made, so a tween of zero length must not
  // complete inside DOLocalMoveX: the count would miss it. It ends on the next step.
  Count(t, c);
  auto log = Debug::Take();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("DOLocalMoveX"), std::string::npos);
  EXPECT_NE(log[0].find("-1"), std::string::npos);
  w.Step();
  EXPECT_EQ(tr().localPosition().x, 3.f);
  EXPECT_EQ(c.complete, 1);
}
