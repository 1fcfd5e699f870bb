#pragma once
// An animation state machine: named parameters (bool, int, float, trigger)
// and a small graph of states whose transitions fire on conditions over them.
// A renderer or a view component reads the current state's name and its
// normalised time to pose the art.
//
// Every frame, after the routines (with the tweens), each active animator
// advances by the frame's game time times its speed, then takes at most one
// transition: transitions from any state first, then those of the current
// state, each in the order listed; the first whose conditions all hold and
// whose exit time (if any) is reached wins. A transition consumes the
// triggers it tests, and the bools it tests that are marked `consume`.
// A trigger set and not used stays set until a transition uses it or
// ResetTrigger clears it.
//
// Deterministic: advanced only on the frame clock.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"

namespace eng {

struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  Mode mode = Mode::If;
  std::string parameter;
  float threshold = 0;   // for Greater / Less / Equals / NotEqual (ints compare exactly)
  bool consume = false;  // If on a bool: set it false when the transition fires
};

struct AnimatorTransition {
  std::string from;  // a state name, or "" for any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.f;       // normalised time in the source state
  bool canTransitionToSelf = false;  // any-state transitions into the current state
};

struct AnimatorState {
  std::string name;
  float length = 1.f;  // seconds of one cycle
  bool loop = true;
  float speed = 1.f;
};

struct AnimatorParameter {
  enum class Type { Bool, Int, Float, Trigger };
  std::string name;
  Type type = Type::Bool;
  float defaultValue = 0;
};

// A state machine description, shared by every animator that uses it.
struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;  // "" means the first state

  // Problems that would make the machine misbehave (unknown states or
  // parameters, a condition of the wrong kind), one message each.
  std::vector<std::string> Validate() const;
};

class Animator : public Component {
 public:
  // Without a controller the animator only stores parameters.
  void SetController(std::shared_ptr<const AnimatorController> c);
  const AnimatorController* controller() const { return controller_.get(); }

  // Setting an unknown parameter, or one of another kind, logs a message
  // naming it and the object and changes nothing (when a controller is set).
  void SetBool(const std::string& name, bool v);
  bool GetBool(const std::string& name) const;
  void SetInteger(const std::string& name, int v);
  int GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float v);
  float GetFloat(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;
  bool HasParameter(const std::string& name) const;

  const std::string& currentState() const { return state_; }
  bool IsInState(const std::string& name) const { return state_ == name; }
  // Time in the current state over the state's length (looping states keep
  // growing past 1; the fraction is the phase).
  float normalizedTime() const;
  float stateTime() const { return stateTime_; }
  // Where in the cycle: the fraction of normalizedTime for a looping state,
  // normalizedTime clamped to 1 for one that plays once.
  float phase() const;
  // Counts state changes (including re-entering the same state).
  uint64_t stateChanges() const { return changes_; }

  // Jumps straight to a state, from its start.
  void Play(const std::string& state);

  float speed = 1.f;

  // Called with (from, to) whenever a transition is taken or Play changes state.
  std::vector<std::function<void(const std::string&, const std::string&)>> onStateChanged;

  // Advances by dt seconds and takes at most one transition (the system calls
  // it once a frame; tests may call it).
  void Advance(float dt);

  // Advances on the frame's game time; the state and the parameters are kept
  // while the object is inactive.
  void LateUpdate() override;

 private:
  struct Value {
    AnimatorParameter::Type type;
    float f = 0;
    int i = 0;
    bool b = false;
  };
  Value* Find(const std::string& name, AnimatorParameter::Type type, const char* op);
  const Value* FindConst(const std::string& name, AnimatorParameter::Type type, const char* op) const;
  void Complain(const std::string& msg) const;
  bool Holds(const AnimatorCondition& c) const;
  void Enter(const std::string& state);
  const AnimatorState* CurrentState() const;

  std::shared_ptr<const AnimatorController> controller_;
  std::map<std::string, Value> params_;
  std::string state_;
  float stateTime_ = 0;
  uint64_t changes_ = 0;
  mutable std::vector<std::string> complained_;  // each problem is reported once
};

}  // namespace eng
