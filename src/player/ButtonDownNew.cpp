/*
 * Turns transParent about y while the button is held: the press starts a coroutine and the release
 * stops it by the same name.
 */
#include "player/ButtonDownNew.hpp"

#include "platform/ui/PointerListener.hpp"

void ButtonDownNew::Awake() {
  auto& l = eng::PointerListener::Get(gameObject());
  // The callbacks test this Ref on each call before using the component.
  eng::Ref<ButtonDownNew> self(this);
  l.onDown = [self](eng::GameObject* go) {
    if (self) self->OnClickDown(go);
  };
  l.onUp = [self](eng::GameObject* go) {
    if (self) self->OnClickUp(go);
  };
}

void ButtonDownNew::OnClickDown(eng::GameObject*) { StartCoroutine("RoteteCharactor", RoteteCharactor()); }
void ButtonDownNew::OnClickUp(eng::GameObject*) { StopCoroutine("RoteteCharactor"); }

eng::Routine ButtonDownNew::RoteteCharactor() {
  // The direction is read once per press, so changing isLeft mid-hold waits for the next press.
  const float speed = isLeft ? kTurnSpeed : -kTurnSpeed;
  while (true) {
    co_await eng::NextFrame();
    if (eng::Transform* t = transParent.get()) {
      glm::vec3 e = t->localEulerAngles();
      t->SetLocalEulerAngles({e.x, e.y + speed * eng::DeltaTime(), e.z});
    }
  }
}
