/*
 * Turns calls on a component into calls on the world that runs it. The world is reached through
 * the owner, so the coroutine methods need a component already attached to an object.
 */
#include "platform/scene/Component.hpp"

#include "platform/scene/World.hpp"

namespace eng {

Component::~Component() { Kill(); }

void Component::SetEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  // The flag is already stored here, so a component that is unattached, still being built or on an
  // inactive object changes state without a callback.
  if (!owner_ || initPending_ || !owner_->activeInHierarchy()) return;
  if (e) {
    world().MayStart(*this);
    world().DeliverEnable(*this);
  } else {
    world().DeliverDisable(*this);
  }
}

bool Component::StartCoroutine(Routine r) { return world().StartRoutine(*this, "", std::move(r)); }
bool Component::StartCoroutine(const std::string& name, Routine r) {
  return world().StartRoutine(*this, name, std::move(r));
}
void Component::StopCoroutine(const std::string& name) { world().StopRoutine(*this, name); }
void Component::StopAllCoroutines() { world().StopRoutines(*this); }
bool Component::IsCoroutineRunning(const std::string& name) const { return world().HasRoutine(*this, name); }

}  // namespace eng
