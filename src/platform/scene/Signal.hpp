#pragma once
// A typed event with listeners held by weak handles.
//
// A listener is a function tied to an owner object (usually the component
// that subscribed): once the owner is destroyed the listener is never called
// again and its slot is dropped. Listeners are called in the order they were
// connected. During an emission a listener may connect, disconnect (itself or
// others) or destroy objects: a listener disconnected before its turn is not
// called, one connected during the emission is first called by the next one,
// and an emission started by a listener runs completely before the outer one
// goes on.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/scene/Ref.hpp"

namespace eng {

template <class... Args>
class Signal {
 public:
  // Identifies one connection, for Disconnect.
  using Id = uint64_t;

  Id Connect(const Object* owner, std::function<void(Args...)> fn) {
    if (depth_ == 0) Prune();
    const Id id = ++lastId_;
    slots_.push_back(Slot{id, owner ? owner->lifeToken() : LifePtr(), owner != nullptr, std::move(fn)});
    return id;
  }

  // A member function of the owner itself: `hub.scored.Connect(this, &UIDragon::OnScore)`.
  template <class T, class R, class... P>
  Id Connect(T* owner, R (T::*fn)(P...)) {
    return Connect(owner, [owner, fn](Args... a) { (owner->*fn)(a...); });
  }

  void Disconnect(Id id) {
    for (Slot& s : slots_)
      if (s.id == id) s.fn = nullptr;
  }

  // Every listener of this owner.
  void DisconnectAll(const Object* owner) {
    if (!owner) return;
    for (Slot& s : slots_)
      if (s.owned && s.life == owner->lifeToken()) s.fn = nullptr;
  }

  void Emit(Args... args) {
    ++depth_;
    // Only the listeners connected when the emission began; indices stay valid
    // because slots are only removed when no emission is running.
    const size_t n = slots_.size();
    for (size_t i = 0; i < n; ++i) {
      if (!Live(slots_[i])) continue;
      // A copy: the listener may disconnect itself while it runs.
      std::function<void(Args...)> fn = slots_[i].fn;
      fn(args...);
    }
    if (--depth_ == 0) Prune();
  }

  // Listeners that would be called now.
  size_t ListenerCount() const {
    size_t n = 0;
    for (const Slot& s : slots_)
      if (Live(s)) ++n;
    return n;
  }

 private:
  struct Slot {
    Id id;
    LifePtr life;
    bool owned;
    std::function<void(Args...)> fn;
  };
  static bool Live(const Slot& s) { return s.fn && (!s.owned || (s.life && s.life->alive)); }
  void Prune() {
    std::erase_if(slots_, [](const Slot& s) { return !Live(s); });
  }

  std::vector<Slot> slots_;
  Id lastId_ = 0;
  int depth_ = 0;
};

}  // namespace eng
