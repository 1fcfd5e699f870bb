/*
 * Starts the countdown at each activation; when it ends, needReGet picks deactivation over
 * destruction.
 */
#include "board/DesPartical.hpp"

void DesPartical::OnEnable() { StartCoroutine("LifeEnd", LifeEnd()); }

eng::Routine DesPartical::LifeEnd() {
  co_await eng::WaitSeconds(kLifeSeconds);
  if (needReGet)
    gameObject().SetActive(false);
  else
    world().Destroy(&gameObject());
}
