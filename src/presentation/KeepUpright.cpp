/*
 * Resets the rotation to identity when shown and in each LateUpdate.
 */
#include "presentation/KeepUpright.hpp"

#include <glm/gtc/quaternion.hpp>

void KeepUpright::OnEnable() { LateUpdate(); }

void KeepUpright::LateUpdate() { transform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f)); }
