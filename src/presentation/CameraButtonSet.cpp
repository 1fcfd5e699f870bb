/*
 * CameraButton hides the controls and shows the label, waits one second on a tween, then pops the
 * message and swaps the two back. SetObjdisappear always sets the label and the controls to
 * opposite states.
 */
#include "presentation/CameraButtonSet.hpp"

#include "platform/tween/Shortcuts.hpp"
#include "presentation/EffectPops.hpp"

void CameraButtonSet::CameraButton() {
  SetObjdisappear(false);
  eng::Ref<CameraButtonSet> self(this);
  // The wait is a tween, as the text pop's is.
  eng::DOVirtualFloat(0.f, 1.f, 1.f, [](float) {}).SetLink(&gameObject()).OnComplete([self] {
    // The component may be gone by the time the wait ends.
    if (!self) return;
    self->EffectText(self->remindText.get());
    self->SetObjdisappear(true);
  });
}

void CameraButtonSet::SetObjdisappear(bool stateBool) {
  if (ShowText) ShowText->SetActive(!stateBool);
  for (auto& o : disappearObjArr)
    if (o) o->SetActive(stateBool);
}

void CameraButtonSet::EffectText(eng::Text* targetText) { EffectPops::PopText(targetText, false); }
