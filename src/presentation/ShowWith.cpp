/*
 * Copies the target's visibility to its own graphics each frame; no target hides them.
 */
#include "presentation/ShowWith.hpp"

#include <vector>

void ShowWith::LateUpdate() {
  const bool shown = target && target->isActiveAndEnabled();
  std::vector<eng::Graphic*> own;
  gameObject().GetComponents(own);
  for (eng::Graphic* g : own) g->SetEnabled(shown);
}
