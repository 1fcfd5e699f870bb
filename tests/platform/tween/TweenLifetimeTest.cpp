// Tweens and the life of their targets; by-target control; handles; the pool.
#include <atomic>
#include <cstdlib>
#include <new>

#include "TweenFixture.hpp"

using namespace eng;
using namespace tweentest;

// Counts every allocation of the test program, to show that a frame of
// running tweens allocates nothing.
namespace {
std::atomic<long> g_allocations{0};
}
void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

TEST_F(TweenTest, DeactivatingTheTargetKillsItsTransformTweensWithoutCompleting) {
  FakeImage* img = obj->AddComponent<FakeImage>();
  Counts move, shake;
  Tween m = DOLocalMoveX(tr(), 1.f, 1.f).SetEase(Ease::Linear);
  Count(m, move);
  Tween s = DOShakePosition(tr(), 1.f, glm::vec3(0.03f, 0.05f, 0.f), 10, 1.f, false);
  Count(s, shake);
  Tween f = DOFade(*img, 0.f, 1.f);  // targets the image, not the transform
  // In a sequence, the step on the deactivated transform stops; the rest plays on.
  GameObject* other = w.CreateObject("other");
  int after = 0;
  Sequence seq = NewSequence()
                     .Append(DOScale(tr(), 2.f, 1.f))
                     .Join(DOScale(other->transform(), 3.f, 1.f))
                     .AppendCallback([&] { ++after; });
  w.StepFrames(30);
  const glm::vec3 scaleThen = tr().localScale();
  const float xThen = tr().localPosition().x;
  obj->SetActive(false);
  EXPECT_FALSE(m.IsActive());
  EXPECT_FALSE(s.IsActive());
  EXPECT_TRUE(f.IsActive());
  EXPECT_EQ(move.kill + move.complete + shake.kill + shake.complete, 0);
  obj->SetActive(true);  // coming back does not bring them back
  w.StepFrames(40);
  EXPECT_EQ(tr().localPosition().x, xThen);
  EXPECT_EQ(tr().localScale(), scaleThen);
  EXPECT_EQ(other->transform().localScale(), glm::vec3(3.f));
  EXPECT_EQ(after, 1);
  EXPECT_EQ(img->c.a, 0.f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, ATweenCanDeactivateItsTargetAndRewindWhenItCompletes) {
  // Hide a model: shrink, then deactivate it and put its scale back for the next showing.
  tr().SetLocalScale(glm::vec3(1.5f));
  Counts c;
  Tween shrink = DOScale(tr(), 0.f, 1.f).SetEase(Ease::InBack).SetDelay(1.f);
  Count(shrink, c);
  shrink.OnComplete([&] {
    ++c.complete;
    obj->SetActive(false);
    DORewind(tr());
  });
  w.StepFrames(120);
  EXPECT_EQ(c.complete, 1);
  EXPECT_FALSE(obj->activeSelf());
  EXPECT_EQ(tr().localScale(), glm::vec3(1.5f));
  EXPECT_FALSE(shrink.IsActive());
  EXPECT_EQ(c.kill, 1);
}

TEST_F(TweenTest, DestroyedTargetsDropTheirTweensQuietly) {
  FakeImage* img = obj->AddComponent<FakeImage>();
  Counts a, b, c, d;
  Tween ta = DOLocalMoveX(tr(), 1.f, 1.f);
  Count(ta, a);
  Tween tb = DOColor(*img, glm::vec4(0.f), 1.f);
  Count(tb, b);
  GameObject* holder = w.CreateObject("holder");
  float sink = 0.f;
  Tween tc = DOVirtualFloat(0.f, 1.f, 1.f, [&](float v) { sink = v; }).SetLink(obj);
  Count(tc, c);
  Sequence s = NewSequence().Append(DOLocalMoveY(tr(), 1.f, 1.f)).SetLink(holder);
  w.StepFrames(10);
  w.Destroy(obj);
  w.Step();  // gone at the end of this frame
  const float sinkThen = sink;
  EXPECT_FALSE(ta.IsActive());
  EXPECT_FALSE(tb.IsActive());
  EXPECT_FALSE(tc.IsActive());
  EXPECT_TRUE(s.IsActive());  // linked to another object; its step on the dead one just stops
  w.StepFrames(60);
  EXPECT_EQ(sink, sinkThen);
  for (Counts* k : {&a, &b, &c}) {
    EXPECT_EQ(k->complete, 0);
    EXPECT_EQ(k->kill, 0);
    EXPECT_EQ(k->update, 11);
  }
  EXPECT_FALSE(s.IsActive());

  // A component destroyed on its own: its tween stops touching it.
  GameObject* o2 = w.CreateObject("o2");
  FakeImage* img2 = o2->AddComponent<FakeImage>();
  Counts e;
  Tween te = DOFillAmount(*img2, 1.f, 1.f);
  Count(te, e);
  w.StepFrames(5);
  w.Destroy(img2);
  w.StepFrames(5);
  EXPECT_FALSE(te.IsActive());
  EXPECT_EQ(e.update, 6);
  EXPECT_EQ(e.complete + e.kill, 0);
  // So does a getter / setter tween with a target.
  Counts g;
  Sequence linked = NewSequence().AppendInterval(1.f).SetLink(holder);
  Tween tg = DOTo([] { return 0.f; }, [](float) {}, 1.f, 1.f).SetTarget(&holder->transform());
  Count(tg, g);
  w.Destroy(holder);
  w.StepFrames(3);
  EXPECT_FALSE(tg.IsActive());
  EXPECT_FALSE(linked.IsActive());
  EXPECT_EQ(g.complete + g.kill, 0);
}

TEST_F(TweenTest, KillCompleteAndRewindByTarget) {
  FakeImage* img = obj->AddComponent<FakeImage>();
  GameObject* other = w.CreateObject("other");
  Counts c;
  DOLocalMoveX(tr(), 1.f, 1.f);
  DOScale(tr(), 2.f, 1.f);
  Tween fade = DOFade(*img, 0.f, 1.f);
  Tween moveOther = DOLocalMoveX(other->transform(), 5.f, 1.f);
  Count(moveOther, c);
  w.StepFrames(10);
  EXPECT_EQ(tweens().PlayingCount(&tr()), 2);
  EXPECT_EQ(tweens().Kill(&tr()), 2);  // the transform's tweens only
  EXPECT_TRUE(fade.IsActive());
  EXPECT_EQ(tweens().Complete(&other->transform()), 1);
  EXPECT_EQ(other->transform().localPosition().x, 5.f);
  EXPECT_EQ(c.complete, 1);
  EXPECT_EQ(tweens().Kill(obj), 1);  // a GameObject: every tween on it or its parts
  EXPECT_FALSE(fade.IsActive());

  // The fade that rewinds itself when done: its opacity comes back, and it ends.
  img->c.a = 1.f;
  Tween pulse = DOFade(*img, 0.5f, 0.5f).SetEase(Ease::InBack);
  pulse.OnComplete([&] { DORewind(*img); });
  w.StepFrames(30);
  EXPECT_EQ(img->c.a, 1.f);
  EXPECT_FALSE(pulse.IsActive());

  // KillAll ends everything, sequences too, with their kill callbacks.
  int killed = 0;
  DOLocalMoveY(tr(), 1.f, 1.f).OnKill([&] { ++killed; });
  NewSequence().Append(DOScale(tr(), 1.f, 1.f)).OnKill([&] { ++killed; });
  DOVirtualFloat(0.f, 1.f, 1.f, nullptr).OnKill([&] { ++killed; });
  EXPECT_EQ(tweens().KillAll(), 3);
  EXPECT_EQ(killed, 3);
  EXPECT_EQ(tweens().liveTweens(), 0);
  EXPECT_EQ(tweens().liveSequences(), 0);
}

TEST_F(TweenTest, HandlesAreSafeAfterTheirTweenAndTheirWorldAreGone) {
  Tween none;
  none.SetEase(Ease::OutBack).SetDelay(1.f).OnComplete([] {}).Kill();
  EXPECT_FALSE(none.IsActive());
  EXPECT_EQ(none.Elapsed(), 0.f);

  Tween old = DOLocalMoveX(tr(), 1.f, 0.1f);
  w.StepFrames(10);
  ASSERT_FALSE(old.IsActive());
  Tween fresh = DOLocalMoveY(tr(), 1.f, 1.f);  // may reuse the old one's slot
  old.Kill();
  old.SetLoops(-1);
  old.Complete();
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_TRUE(fresh.IsPlaying());

  Tween orphan;
  Sequence orphanSeq;
  {
    World gone;
    Transform& t = gone.CreateObject("x")->transform();
    orphan = DOLocalMoveX(t, 1.f, 1.f);
    orphanSeq = NewSequence();
    EXPECT_TRUE(orphan.IsActive());
  }
  orphan.Kill();
  orphanSeq.Append(fresh).Kill();
  EXPECT_FALSE(orphan.IsActive());
  EXPECT_FALSE(orphanSeq.IsActive());
  EXPECT_TRUE(fresh.IsActive());
}

TEST_F(TweenTest, ThePoolDoesNotGrowInSteadyStateAndAFrameAllocatesNothing) {
  tweens().SetCapacity(400, 50);
  ASSERT_EQ(tweens().tweenPoolSize(), 400u);
  ASSERT_EQ(tweens().sequencePoolSize(), 50u);
  std::vector<GameObject*> cubes;
  for (int i = 0; i < 40; ++i) cubes.push_back(w.CreateObject("cube"));
  float sink = 0.f;
  // Every frame: new tweens of each kind start and older ones end; about
  // 300 tweens and 20 sequences are alive at any time.
  for (int f = 0; f < 400; ++f) {
    Transform& t = cubes[size_t(f) % cubes.size()]->transform();
    DOLocalMoveX(t, float(f % 7), 1.f);
    DOShakePosition(t, 1.f, 0.1f);
    DOPunchScale(t, glm::vec3(0.2f), 1.f);
    DOJump(t, glm::vec3(1.f), 1.f, 2, 1.f);
    DOVirtualFloat(0.f, 1.f, 1.f, [&sink](float v) { sink += v; });
    if (f % 3 == 0)
      NewSequence().Append(DOScale(t, 1.5f, 0.5f)).AppendInterval(0.3f).AppendCallback([&sink] { sink += 1; });
    w.Step();
  }
  EXPECT_GT(tweens().liveTweens(), 250);
  EXPECT_EQ(tweens().tweenPoolSize(), 400u);
  EXPECT_EQ(tweens().sequencePoolSize(), 50u);
  EXPECT_TRUE(Debug::Take().empty());

  // A frame that only advances the running tweens allocates nothing.
  const long before = g_allocations.load();
  for (int i = 0; i < 10; ++i) tweens().Advance(Clock::kFrame, Clock::kFrame);
  EXPECT_EQ(g_allocations.load(), before);

  // Beyond the capacity the pool grows and says so.
  for (int i = 0; i < 200; ++i) DOLocalMoveY(cubes[0]->transform(), 1.f, 5.f);
  EXPECT_GT(tweens().tweenPoolSize(), 400u);
  auto log = Debug::Take();
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log[0].find("SetCapacity"), std::string::npos);
}
