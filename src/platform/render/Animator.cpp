/*
 * Runs a state machine over a shared, read-only controller, while each animator keeps its own
 * parameter values, current state name and time in that state. SetController fills these from the
 * controller's defaults, and the typed setters and getters reach them through Find and FindConst,
 * which check name and kind. Advance moves the time on, picks a transition by testing its
 * conditions with Holds, clears what that transition consumes and passes to Enter, which Play uses
 * too. Problems found on the way are logged through Complain and don't stop the machine.
 */
#include "platform/render/Animator.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"

namespace eng {

namespace {
using Type = AnimatorParameter::Type;

const char* TypeName(Type t) {
  switch (t) {
    case Type::Bool: return "bool";
    case Type::Int: return "int";
    case Type::Float: return "float";
    default: return "trigger";
  }
}

// A trigger fits If but not IfNot, the same split that Holds applies when the machine runs.
bool ModeFits(AnimatorCondition::Mode m, Type t) {
  using M = AnimatorCondition::Mode;
  if (m == M::If) return t == Type::Bool || t == Type::Trigger;
  if (m == M::IfNot) return t == Type::Bool;
  if (m == M::Equals || m == M::NotEqual) return t == Type::Int || t == Type::Float;
  return t == Type::Int || t == Type::Float;
}
}  // namespace

std::vector<std::string> AnimatorController::Validate() const {
  std::vector<std::string> out;
  const std::string who = "animator controller '" + name + "': ";
  // Filled before the other checks because the default state and both ends of each transition are
  // looked up in it.
  std::set<std::string> names;
  for (auto& s : states)
    if (!names.insert(s.name).second) out.push_back(who + "state '" + s.name + "' is listed twice");
  if (states.empty()) out.push_back(who + "has no states");
  if (!defaultState.empty() && !names.count(defaultState))
    out.push_back(who + "default state '" + defaultState + "' does not exist");
  std::map<std::string, Type> params;
  for (auto& p : parameters)
    if (!params.emplace(p.name, p.type).second) out.push_back(who + "parameter '" + p.name + "' is listed twice");
  for (size_t i = 0; i < transitions.size(); ++i) {
    const auto& t = transitions[i];
    const std::string at = who + "transition " + std::to_string(i) + " (" + (t.from.empty() ? "any" : t.from) +
                           " -> " + t.to + "): ";
    if (!t.from.empty() && !names.count(t.from)) out.push_back(at + "no state '" + t.from + "'");
    if (!names.count(t.to)) out.push_back(at + "no state '" + t.to + "'");
    if (t.conditions.empty() && !t.hasExitTime)
      out.push_back(at + "has neither conditions nor an exit time, so it fires every frame");
    for (auto& c : t.conditions) {
      auto it = params.find(c.parameter);
      if (it == params.end())
        out.push_back(at + "no parameter '" + c.parameter + "'");
      else if (!ModeFits(c.mode, it->second))
        out.push_back(at + "parameter '" + c.parameter + "' is a " + TypeName(it->second) +
                      " and cannot be tested that way");
    }
  }
  return out;
}

// The message text is the key, so the same problem is logged once per animator, even across a
// change of controller. The getters are const and report through here, which is why the list is
// mutable.
void Animator::Complain(const std::string& msg) const {
  if (std::find(complained_.begin(), complained_.end(), msg) != complained_.end()) return;
  complained_.push_back(msg);
  Debug::LogWarning("Animator on '" + gameObject().name + "': " + msg);
}

// The old values and state are dropped before the null test, so passing null leaves an empty
// parameter store with no current state. The change count and the listeners are kept.
void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
  controller_ = std::move(c);
  params_.clear();
  state_.clear();
  stateTime_ = 0;
  if (!controller_) return;
  for (auto& msg : controller_->Validate()) Complain(msg);
  for (auto& p : controller_->parameters) {
    Value v{p.type};
    v.f = p.defaultValue;
    // One float default fills all three fields and the type decides which is read: 2.5 gives f =
    // 2.5, i = 3 (lround takes halves away from zero) and b = true. A trigger with a non-zero
    // default therefore starts set.
    v.i = int(std::lround(p.defaultValue));
    v.b = p.defaultValue != 0.f;
    params_[p.name] = v;
  }
  // Assigned directly rather than through Enter, so the starting state is neither counted as a
  // change nor announced to listeners.
  if (!controller_->states.empty())
    state_ = controller_->defaultState.empty() ? controller_->states.front().name : controller_->defaultState;
}

// Returns a pointer into params_, which later insertions leave valid because map nodes don't move.
// Without a controller the first setter to use a name fixes its kind, so SetInteger on a name
// created by SetFloat is refused.
Animator::Value* Animator::Find(const std::string& name, Type type, const char* op) {
  auto it = params_.find(name);
  if (it == params_.end()) {
    if (controller_) {
      Complain(std::string(op) + ": no parameter '" + name + "'");
      return nullptr;
    }
    // Without a controller the animator is a plain store of parameters.
    return &params_.emplace(name, Value{type}).first->second;
  }
  if (it->second.type != type) {
    Complain(std::string(op) + ": parameter '" + name + "' is a " + TypeName(it->second.type) + ", not a " +
             TypeName(type));
    return nullptr;
  }
  return &it->second;
}

// Never inserts, unlike Find: without a controller an unknown name gives null silently, and the
// getters turn that into false or 0.
const Animator::Value* Animator::FindConst(const std::string& name, Type type, const char* op) const {
  auto it = params_.find(name);
  if (it == params_.end()) {
    if (controller_) Complain(std::string(op) + ": no parameter '" + name + "'");
    return nullptr;
  }
  if (it->second.type != type) {
    Complain(std::string(op) + ": parameter '" + name + "' is a " + TypeName(it->second.type) + ", not a " +
             TypeName(type));
    return nullptr;
  }
  return &it->second;
}

void Animator::SetBool(const std::string& n, bool v) {
  if (auto* p = Find(n, Type::Bool, "SetBool")) p->b = v;
}
bool Animator::GetBool(const std::string& n) const {
  auto* p = FindConst(n, Type::Bool, "GetBool");
  return p && p->b;
}
void Animator::SetInteger(const std::string& n, int v) {
  if (auto* p = Find(n, Type::Int, "SetInteger")) p->i = v;
}
int Animator::GetInteger(const std::string& n) const {
  auto* p = FindConst(n, Type::Int, "GetInteger");
  return p ? p->i : 0;
}
void Animator::SetFloat(const std::string& n, float v) {
  if (auto* p = Find(n, Type::Float, "SetFloat")) p->f = v;
}
float Animator::GetFloat(const std::string& n) const {
  auto* p = FindConst(n, Type::Float, "GetFloat");
  return p ? p->f : 0.f;
}
void Animator::SetTrigger(const std::string& n) {
  if (auto* p = Find(n, Type::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(const std::string& n) {
  if (auto* p = Find(n, Type::Trigger, "ResetTrigger")) p->b = false;
}
bool Animator::IsTriggerSet(const std::string& n) const {
  auto* p = FindConst(n, Type::Trigger, "IsTriggerSet");
  return p && p->b;
}
bool Animator::HasParameter(const std::string& n) const { return params_.count(n) != 0; }

// Looks the name up on each call; null when there is no controller or no state has that name, and
// Advance then does nothing.
const AnimatorState* Animator::CurrentState() const {
  if (!controller_) return nullptr;
  for (auto& s : controller_->states)
    if (s.name == state_) return &s;
  return nullptr;
}

float Animator::normalizedTime() const {
  const AnimatorState* s = CurrentState();
  // Guards the division; a state without a positive length stays at 0, so an exit time above 0 is
  // not reached in it.
  if (!s || s->length <= 0.f) return 0.f;
  return stateTime_ / s->length;
}

float Animator::phase() const {
  const AnimatorState* s = CurrentState();
  const float n = normalizedTime();
  if (!s || !s->loop) return std::min(n, 1.f);
  // At 2.25 cycles this gives 0.25; floor also keeps the result from going negative when the time
  // runs backwards, -0.25 giving 0.75.
  return n - std::floor(n);
}

bool Animator::Holds(const AnimatorCondition& c) const {
  using M = AnimatorCondition::Mode;
  auto it = params_.find(c.parameter);
  // A missing parameter fails every mode, IfNot and NotEqual included.
  if (it == params_.end()) return false;
  const Value& v = it->second;
  const bool isInt = v.type == Type::Int;
  const float x = isInt ? float(v.i) : v.f;
  switch (c.mode) {
    case M::If: return (v.type == Type::Bool || v.type == Type::Trigger) && v.b;
    case M::IfNot: return v.type == Type::Bool && !v.b;
    case M::Greater: return x > c.threshold;
    case M::Less: return x < c.threshold;
    // For an int the threshold is rounded first, so 2.6 matches 3; floats must be equal exactly.
    case M::Equals: return isInt ? v.i == int(std::lround(c.threshold)) : v.f == c.threshold;
    case M::NotEqual: return isInt ? v.i != int(std::lround(c.threshold)) : v.f != c.threshold;
  }
  return false;
}

void Animator::Enter(const std::string& to) {
  const std::string from = state_;
  state_ = to;
  stateTime_ = 0;
  ++changes_;
  // Iterates over a copy so that a listener can add or remove entries without upsetting the loop.
  // The state, time and count are already updated, so listeners read the new state.
  auto listeners = onStateChanged;
  for (auto& l : listeners)
    if (l) l(from, to);
}

void Animator::Play(const std::string& state) {
  if (controller_ && !std::any_of(controller_->states.begin(), controller_->states.end(),
                                  [&](const AnimatorState& s) { return s.name == state; })) {
    Complain("Play: no state '" + state + "'");
    return;
  }
  Enter(state);
}

void Animator::Advance(float dt) {
  const AnimatorState* s = CurrentState();
  if (!s) return;
  // Time moves before the tests: with length 2, both speeds 1, 1.5 seconds elapsed and dt 0.5, n
  // becomes 1 and an exit time of 1 is met in this same call.
  stateTime_ += dt * speed * s->speed;
  const float n = normalizedTime();
  const AnimatorTransition* chosen = nullptr;
  // Transitions from any state are tried before the current state's own.
  for (int pass = 0; pass < 2 && !chosen; ++pass) {
    for (auto& t : controller_->transitions) {
      const bool any = t.from.empty();
      if ((pass == 0) != any) continue;
      if (!any && t.from != state_) continue;
      // Without this, an any-state transition whose conditions stay true would re-enter its target
      // on each call and hold its time at 0.
      if (any && t.to == state_ && !t.canTransitionToSelf) continue;
      // n is not wrapped for looping states, so once an exit time of 0.75 is passed it stays
      // satisfied in later cycles too.
      if (t.hasExitTime && n < t.exitTime) continue;
      if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](auto& c) { return Holds(c); })) continue;
      chosen = &t;
      break;
    }
  }
  if (!chosen) return;
  // Only the chosen transition consumes, and it does so before Enter, so a trigger set by a
  // listener survives for the next call.
  for (auto& c : chosen->conditions) {
    auto it = params_.find(c.parameter);
    if (it == params_.end()) continue;
    if (it->second.type == Type::Trigger || (c.consume && it->second.type == Type::Bool)) it->second.b = false;
  }
  Enter(chosen->to);
}

void Animator::LateUpdate() { Advance(world().clock.deltaTime()); }

}  // namespace eng
