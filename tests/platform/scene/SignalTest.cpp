// The report channel: listeners in connection order, held weakly, and safe to
// change while an emission runs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Signal.hpp"
#include "platform/scene/World.hpp"

using namespace eng;

namespace {
// log must be set before Heard can run, which is why Make fills it in before connecting.
struct Listener : Component {
  std::vector<std::string>* log = nullptr;
  std::string tag;
  void Heard(int v) { log->push_back(tag + std::to_string(v)); }
};

// Holds a world, a signal and the log its listeners write to. The signal is declared last and so
// destroyed first, while the listeners still exist.
struct Rig {
  World world{1};
  std::vector<std::string> log;
  Signal<int> signal;
  Listener* Make(const std::string& tag, bool connect = true) {
    auto* l = world.CreateObject(tag)->AddComponent<Listener>();
    l->log = &log;
    l->tag = tag;
    if (connect) signal.Connect(l, &Listener::Heard);
    return l;
  }
  // The log is emptied first, so the result holds just this emission, including emissions nested
  // inside it.
  std::string Emit(int v) {
    log.clear();
    signal.Emit(v);
    std::string s;
    for (auto& x : log) s += (s.empty() ? "" : " ") + x;
    return s;
  }
};
}  // namespace

TEST(Signal, CallsListenersInConnectionOrderWithTheArguments) {
  Rig r;
  r.Make("a");
  r.Make("b");
  // A null owner ties the function to no component, yet it keeps its place in the order, between b
  // and c.
  r.signal.Connect(nullptr, [&](int v) { r.log.push_back("free" + std::to_string(v)); });
  r.Make("c");
  EXPECT_EQ(r.Emit(7), "a7 b7 free7 c7");
  EXPECT_EQ(r.signal.ListenerCount(), 4u);
}

TEST(Signal, ADestroyedListenerIsNeverCalledAgain) {
  Rig r;
  r.Make("a");
  Listener* b = r.Make("b");
  r.Make("c");
  r.world.Destroy(&b->gameObject());
  EXPECT_EQ(r.Emit(1), "a1 b1 c1") << "destruction takes effect at the end of the frame";
  r.world.Step();
  EXPECT_EQ(r.Emit(2), "a2 c2");
  EXPECT_EQ(r.signal.ListenerCount(), 2u);
}

// Changes made by a listener while the signal is emitting, one case each.
TEST(Signal, ChangesDuringAnEmission) {
  struct Case {
    const char* name;
    // Runs after a, b and c are connected, so whatever it connects comes behind c.
    std::function<void(Rig&, Listener* a, Listener* b, Listener* c)> wire;
    const char* first;
    const char* second;
  };
  const std::vector<Case> cases = {
      {"a listener disconnects itself",
       [](Rig& r, Listener* a, Listener*, Listener*) {
         // The id is known only once Connect returns, after the function has been made. Both share
         // this box, which is filled by then. The function still uses its captures after
         // disconnecting itself, so it has to stay alive until it returns.
         auto id = std::make_shared<Signal<int>::Id>(0);
         *id = r.signal.Connect(a, [&r, id](int) {
           r.signal.Disconnect(*id);
           r.log.push_back("once");
         });
       },
       "a1 b1 c1 once", "a2 b2 c2"},
      {"a listener disconnects one after it, which is not called",
       [](Rig& r, Listener* a, Listener*, Listener* c) {
         // The cutter takes a's place but lands behind b and c. Once c is connected again the
         // order is b, cutter, c, so c is cut off before its turn.
         r.signal.DisconnectAll(a);
         r.signal.Connect(a, [&r, c](int) { r.signal.DisconnectAll(c); r.log.push_back("cut"); });
         // Connected after c: move c's slot behind the cutter.
         r.signal.DisconnectAll(c);
         r.signal.Connect(c, &Listener::Heard);
       },
       "b1 cut", "b2 cut"},
      {"a listener connects another, first called by the next emission",
       [](Rig& r, Listener* a, Listener*, Listener*) {
         // done lives in the function object and must last from one emission to the next, or a
         // further late listener would join each time.
         r.signal.Connect(a, [&r, a, done = false](int) mutable {
           if (!done) r.signal.Connect(a, [&r](int v) { r.log.push_back("late" + std::to_string(v)); });
           done = true;
         });
       },
       "a1 b1 c1", "a2 b2 c2 late2"},
      {"a listener emits again: the inner emission runs whole first",
       [](Rig& r, Listener* a, Listener*, Listener*) {
         r.signal.DisconnectAll(a);
         r.signal.Connect(a, [&r](int v) {
           r.log.push_back("a" + std::to_string(v));
           // The condition ends the nesting: 1 leads to an inner 10, and 10 leads to nothing more.
           // Since a was moved to the end, b1 c1 a1 come before b10 c10 a10.
           if (v == 1 || v == 2) r.signal.Emit(v * 10);
         });
       },
       "b1 c1 a1 b10 c10 a10", "b2 c2 a2 b20 c20 a20"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rig r;
    Listener* a = r.Make("a");
    Listener* b = r.Make("b");
    Listener* c = r.Make("c");
    k.wire(r, a, b, c);
    EXPECT_EQ(r.Emit(1), k.first);
    // The second emission shows whether the change made during the first one lasted.
    EXPECT_EQ(r.Emit(2), k.second);
  }
}
