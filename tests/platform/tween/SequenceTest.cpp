// Sequences: placement of steps, callbacks, loops, control.
#include "TweenFixture.hpp"

using namespace eng;
using namespace tweentest;

// On the sequence's time line x runs 0 to 0.5 s, y 0 to 0.25, the scale 0.25 to 0.75, and the
// interval ends at 1. The world steps 60 frames a second, so a callback at 0.1 s is logged as
// frame 6.
TEST_F(TweenTest, SequenceTimingWithJoinInsertIntervalsAndCallbacks) {
  std::vector<std::string> log;
  // what is captured by value because the returned callback outlives this call; log and w are
  // test-scope objects and can be held by reference.
  auto at = [&](const char* what) { return [&, what] { log.push_back(std::string(what) + "@" + std::to_string(w.clock.frameCount)); }; };
  GameObject* other = w.CreateObject("other");
  Transform& o = other->transform();
  Sequence s = NewSequence();
  s.Append(DOLocalMoveX(tr(), 1.f, 0.5f).SetEase(Ease::Linear).OnComplete(at("x-done")))
      .Join(DOLocalMoveY(tr(), 1.f, 0.25f).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .AppendCallback(at("end-step"))
      .Insert(0.25f, DOScale(o, 2.f, 0.5f).SetEase(Ease::Linear))
      .InsertCallback(0.1f, at("early"))
      .OnComplete(at("seq-done"));
  // Joined and inserted steps lengthen a sequence only if they end last; here the inserted scale
  // ends at 0.75, inside the 1 s.
  EXPECT_FLOAT_EQ(s.Duration(), 1.f);
  w.StepFrames(15);
  EXPECT_NEAR(tr().localPosition().x, 0.5f, 1e-4);
  EXPECT_EQ(tr().localPosition().y, 1.f);  // the joined tween is done
  EXPECT_NEAR(o.localScale().x, 1.f, 1e-5);
  w.StepFrames(15);
  EXPECT_NEAR(o.localScale().x, 1.5f, 1e-4);
  w.StepFrames(30);
  EXPECT_EQ(o.localScale(), glm::vec3(2.f));
  // Two callbacks fall on frame 60, and the step at the end has to run before the sequence's own
  // completion.
  EXPECT_EQ(log, (std::vector<std::string>{"early@6", "x-done@30", "end-step@60", "seq-done@60"}));
  EXPECT_FALSE(s.IsActive());
}

// Each relative move must read its start when its turn comes. If all four read it at creation, the
// later sides would start from the wrong corner.
TEST_F(TweenTest, SequenceStepsTakeTheirStartWhenTheirTurnComesAndLoopsRestart) {
  // A ball circling a unit square: four relative moves, five loops.
  tr().SetPosition({1.f, 2.f, -0.6f});
  Counts c;
  int updates = 0;
  Sequence s = NewSequence();
  s.Append(DOMoveY(tr(), -1.f, 0.8f).SetRelative().SetEase(Ease::InSine))
      .Append(DOMoveX(tr(), 1.f, 0.8f).SetRelative().SetEase(Ease::InSine))
      .Append(DOMoveY(tr(), 1.f, 0.8f).SetRelative().SetEase(Ease::InSine))
      .Append(DOMoveX(tr(), -1.f, 0.8f).SetRelative().SetEase(Ease::InSine))
      .SetLoops(5)
      .OnUpdate([&] { ++updates; })
      .OnComplete([&] { ++c.complete; });
  // A side takes 0.8 * 60 = 48 frames and a loop 192. After 72 frames the first side has taken y
  // from 2 to 1 and the second is at half its time.
  w.StepFrames(48 + 24);  // one side and a half
  const glm::vec3 p1 = tr().position();
  EXPECT_NEAR(p1.y, 1.f, 1e-4);
  EXPECT_NEAR(p1.x, 1.f + EaseValue(Ease::InSine, 0.5f), 1e-4);
  w.StepFrames(3 * 192);  // three loops later: the same point of the square
  EXPECT_NEAR(tr().position().x, p1.x, 1e-4);
  EXPECT_NEAR(tr().position().y, p1.y, 1e-4);
  w.StepFrames(192 * 5 - 72 - 3 * 192);
  EXPECT_EQ(c.complete, 1);
  // One update a frame, the completing frame included: 5 * 192 = 960.
  EXPECT_EQ(updates, 960);
  EXPECT_NEAR(tr().position().x, 1.f, 1e-5);
  EXPECT_NEAR(tr().position().y, 2.f, 1e-5);
  EXPECT_FALSE(s.IsActive());
}

// Two yoyo loops are one pass forward and one back, 60 frames each. Backwards the steps run in
// reverse order: the scale returns from 3 to 1 in 30 frames, then x from 2 to 0.
TEST_F(TweenTest, YoyoSequenceRunsBackAndCallbacksFireGoingForward) {
  int calls = 0;
  Sequence s = NewSequence()
                   .Append(DOLocalMoveX(tr(), 2.f, 0.5f).SetEase(Ease::Linear))
                   .AppendCallback([&] { ++calls; })
                   .Append(DOScale(tr(), 3.f, 0.5f).SetEase(Ease::Linear))
                   .SetLoops(2, LoopType::Yoyo);
  w.StepFrames(60);
  EXPECT_NEAR(tr().localScale().x, 3.f, 1e-4);
  w.StepFrames(15);  // going back: the scale first
  EXPECT_NEAR(tr().localScale().x, 2.f, 1e-4);
  EXPECT_EQ(tr().localPosition().x, 2.f);
  w.StepFrames(30);
  EXPECT_NEAR(tr().localPosition().x, 1.f, 1e-4);
  w.StepFrames(15);
  EXPECT_EQ(tr().localPosition().x, 0.f);
  EXPECT_EQ(tr().localScale(), glm::vec3(1.f));
  // The callback's place is passed twice, but only the forward pass counts.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(s.IsActive());
}

// Killing from inside the sequence's own update must stop the remaining steps and loops and fire
// the kill callback once.
TEST_F(TweenTest, SequenceKilledFromItsOwnUpdateStopsAtOnce) {
  Counts c;
  Sequence s = NewSequence();
  s.Append(DOLocalMoveX(tr(), 1.f, 1.f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++c.update; })
      .OnComplete([&] { ++c.complete; })
      .OnKill([&] { ++c.kill; })
      .SetLoops(5);
  // Set apart from the chain because the lambda copies the handle s, which must exist first;
  // mutable lets it call Kill on that copy.
  s.OnUpdate([&, s]() mutable {
    if (tr().localPosition().x > 0.5f) s.Kill();
  });
  w.StepFrames(120);
  // Frame 30 gives 0.5, which is not above the limit, so the kill comes on frame 31 and x stays
  // there.
  EXPECT_NEAR(tr().localPosition().x, 31 / 60.f, 1e-4);
  EXPECT_EQ(c.complete, 0);
  // c.update counts the appended callback here, not updates; its place at 1 s is never reached.
  EXPECT_EQ(c.update, 0);
  EXPECT_EQ(c.kill, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceCompletePlaysTheRestAndRewindGoesBackToTheStart) {
  int steps = 0, done = 0;
  tr().SetLocalScale(glm::vec3(1.f));
  Sequence a = NewSequence()
                   .Append(DOScale(tr(), 2.f, 1.f))
                   .AppendCallback([&] { ++steps; })
                   .Append(DOLocalMoveX(tr(), 5.f, 1.f))
                   .OnComplete([&] { ++done; });
  w.StepFrames(10);
  a.Complete();
  EXPECT_EQ(tr().localScale(), glm::vec3(2.f));
  EXPECT_EQ(tr().localPosition().x, 5.f);
  EXPECT_EQ(steps, 1);  // the step passed over still happened
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(a.IsActive());

  Sequence b = NewSequence().PrependInterval(0.5f);
  // The second PrependInterval shifts the steps already placed: 0.5 + 0.5 + 1 + 1 = 3 s, with the
  // scale starting at 1 s and the move at 2 s.
  b.Append(DOScale(tr(), 4.f, 1.f).SetEase(Ease::Linear)).Append(DOLocalMoveX(tr(), 0.f, 1.f)).PrependInterval(0.5f);
  EXPECT_FLOAT_EQ(b.Duration(), 3.f);
  w.StepFrames(59);
  EXPECT_EQ(tr().localScale(), glm::vec3(2.f));  // still in the two half-second gaps
  w.StepFrames(91);
  EXPECT_NEAR(tr().localScale().x, 4.f, 1e-4);
  EXPECT_LT(tr().localPosition().x, 5.f);
  // Rewinding restores what b found at its start, scale 2 and x 5 as left by a, and leaves b alive
  // but paused until Play.
  b.Rewind();
  EXPECT_EQ(tr().localScale(), glm::vec3(2.f));
  EXPECT_EQ(tr().localPosition().x, 5.f);
  EXPECT_TRUE(b.IsActive());
  EXPECT_FALSE(b.IsPlaying());
  w.StepFrames(200);
  EXPECT_EQ(tr().localScale(), glm::vec3(2.f));
  b.Play();
  w.StepFrames(180);
  EXPECT_EQ(tr().localPosition().x, 0.f);
  EXPECT_FALSE(b.IsActive());
}

TEST_F(TweenTest, SequenceDelayEmptySequencesAndStepsAddedWhilePlaying) {
  int done = 0, late = 0;
  NewSequence().OnComplete([&] { ++done; });  // nothing in it: done on its first frame
  Sequence s = NewSequence().SetDelay(0.5f).Append(DOLocalMoveX(tr(), 1.f, 0.5f).SetEase(Ease::Linear));
  // Fires on frame 45 (0.5 s delay plus 0.25 s) and appends a step at the sequence's end, which
  // must still be reached on frame 60.
  s.InsertCallback(0.25f, [&, s]() mutable { s.AppendCallback([&] { ++late; }); });
  w.Step();
  EXPECT_EQ(done, 1);
  w.StepFrames(44);
  EXPECT_NEAR(tr().localPosition().x, 0.5f, 1e-4);
  w.StepFrames(15);
  EXPECT_EQ(tr().localPosition().x, 1.f);
  EXPECT_EQ(late, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, TweensInASequenceAreDrivenByIt) {
  Tween inner = DOLocalMoveX(tr(), 1.f, 1.f).SetEase(Ease::Linear);
  Sequence s = NewSequence().Append(inner);
  inner.Kill();   // the sequence owns it now
  inner.Pause();
  w.StepFrames(30);
  EXPECT_TRUE(inner.IsActive());
  EXPECT_NEAR(tr().localPosition().x, 0.5f, 1e-4);
  // Pausing the sequence pauses its inner tween too, while the inner handle's own Kill and Pause
  // above had no effect.
  s.Pause();
  EXPECT_FALSE(inner.IsPlaying());
  w.StepFrames(30);
  EXPECT_NEAR(tr().localPosition().x, 0.5f, 1e-4);
  // A tween cannot be in two sequences; an endless one plays once.
  NewSequence().Append(inner);
  // Take also empties the log, so the check further down can only see the message about the
  // endless tween.
  EXPECT_FALSE(Debug::Take().empty());
  Sequence once = NewSequence().Append(DOScale(tr(), 2.f, 0.5f).SetLoops(-1));
  EXPECT_FLOAT_EQ(once.Duration(), 0.5f);
  EXPECT_FALSE(Debug::Take().empty());
}

TEST_F(TweenTest, TweensAndSequencesUpdateInOneOrderTheOrderMade) {
  // A tween in a sequence plays when the sequence does, wherever it was made;
  // one made during the frame's advance starts on the next frame.
  std::string log;
  auto note = [&log](const char* what) { return [&log, what] { log += what; }; };
  Tween inner = DOLocalMoveZ(tr(), 1.f, 1.f).OnUpdate(note("i"));
  DOLocalMoveX(tr(), 1.f, 1.f).OnUpdate(note("a"));
  NewSequence().Append(inner).OnUpdate(note("S"));
  DOLocalMoveY(tr(), 1.f, 1.f).OnUpdate(note("b"));
  bool made = false;
  DOScale(tr(), 2.f, 1.f).OnUpdate([&] {
    log += "c";
    if (!made) DOVirtualFloat(0.f, 1.f, 1.f, nullptr).OnUpdate(note("d"));
    made = true;
  });
  w.Step();
  // inner was made first but plays in the sequence's place, after a, and its update comes before
  // the sequence's own.
  EXPECT_EQ(log, "aiSbc");
  log.clear();
  w.Step();
  EXPECT_EQ(log, "aiSbcd");
}
