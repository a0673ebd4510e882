// SPDX-License-Identifier: MIT
#include "foundation/QuillonCommon/Common/Extensions/EngineExtensions.h"

#include "platform/GameObject.h"

namespace QuillonCommon::Common::Extensions {

void EngineExtensions::SetActive(platform::Transform& transform, bool active) {
  transform.GetGameObject().SetActive(active);
}

void EngineExtensions::SetParentWithResetPosition(platform::Transform& transform, platform::Transform* parent) {
  transform.SetParent(parent);
  transform.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  transform.SetLocalPosition(glm::vec3(0.f));
  transform.SetLocalScale(glm::vec3(1.f));
}

}  // namespace QuillonCommon::Common::Extensions
