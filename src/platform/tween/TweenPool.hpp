#pragma once
// The storage under the Tweens system, one pool for each kind of slot
// (tweens, sequences). A slot keeps its index and its address for good; a
// handle names it by index and generation, and the generation moves on when
// the slot dies, so a handle to a dead slot never finds its successor. Dead
// slots wait on the dead list until the end of the frame's advance (their
// callbacks may still be on the stack), then go back to the free list.
//
// A Slot has `index` (set here), `gen`, `state` and Release(), which drops
// everything it refers to.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/scene/Debug.hpp"

namespace eng::tween_detail {

enum class State : uint8_t { Free, Live, Dead };

template <class Slot>
class TweenPool {
 public:
  // what: "tweens" or "sequences", for the message when the pool grows; it
  // grows by half, by at least minGrowth slots.
  TweenPool(const char* what, size_t minGrowth) : what_(what), minGrowth_(minGrowth) {}

  // At least n slots, with room on the free and dead lists for every slot.
  void Reserve(size_t n) {
    while (slots_.size() < n) {
      const uint32_t i = uint32_t(slots_.size());
      slots_.emplace_back().index = i;
      free_.push_back(i);
    }
    free_.reserve(slots_.size());
    dead_.reserve(slots_.size());
  }

  // A free slot, now live; with none free the pool grows and says so.
  uint32_t Take() {
    if (free_.empty()) {
      const size_t old = slots_.size();
      const size_t grown = old + std::max(minGrowth_, old / 2);
      Debug::LogWarning("Tweens: more than " + std::to_string(old) + " " + what_ +
                        " alive at once; the pool grows to " + std::to_string(grown) +
                        " (reserve more with SetCapacity)");
      Reserve(grown);
    }
    const uint32_t i = free_.back();
    free_.pop_back();
    slots_[i].state = State::Live;
    return i;
  }

  // Dead from now on: handles to it stop finding it.
  void Retire(uint32_t i) {
    Slot& s = slots_[i];
    s.state = State::Dead;
    ++s.gen;
    dead_.push_back(i);
  }

  // Every slot retired since the last call, free again (in the order retired).
  void FreeDead() {
    for (uint32_t i : dead_) {
      Slot& s = slots_[i];
      s.Release();
      s.state = State::Free;
      free_.push_back(i);
    }
    dead_.clear();
  }

  Slot* Live(uint32_t i, uint32_t gen) {
    if (i >= slots_.size()) return nullptr;
    Slot& s = slots_[i];
    return (s.state == State::Live && s.gen == gen) ? &s : nullptr;
  }
  Slot& operator[](uint32_t i) { return slots_[i]; }
  const Slot& operator[](uint32_t i) const { return slots_[i]; }
  uint32_t size() const { return uint32_t(slots_.size()); }
  int live() const {
    int n = 0;
    for (const Slot& s : slots_) n += s.state == State::Live;
    return n;
  }

 private:
  std::deque<Slot> slots_;  // deque: slots keep their address as the pool grows
  std::vector<uint32_t> free_;
  std::vector<uint32_t> dead_;
  const char* what_;
  size_t minGrowth_;
};

}  // namespace eng::tween_detail
