// SPDX-License-Identifier: MIT
#include "foundation/QuillonCommon/Common/Extensions/EngineExtensions.h"

#include <chrono>
#include <stdexcept>

#include "platform/AnimatorController.h"
#include "platform/Canvas.h"
#include "platform/Delay.h"
#include "platform/GameObject.h"

namespace QuillonCommon::Common::Extensions {

// Static helpers over transforms, animators and canvases that keep no state of their own and work
// directly on the objects passed in.
void EngineExtensions::SetActive(platform::Transform& transform, bool active) {
  transform.GetGameObject().SetActive(active);
}

void EngineExtensions::SetParentWithResetPosition(platform::Transform& transform, platform::Transform* parent) {
  transform.SetParent(parent);
  // These are values relative to the parent, so they are set after SetParent: whatever pose the
  // change of parent leaves is overwritten.
  transform.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  transform.SetLocalPosition(glm::vec3(0.f));
  transform.SetLocalScale(glm::vec3(1.f));
}

platform::Task<void> EngineExtensions::PlayAwaitable(platform::Animator& animator, const std::string& clipName) {
  animator.Play(clipName);
  float length = -1.f;
  // A negative length means "not found", so a clip of length 0 still counts as found. The first
  // match in layer order wins, and a matching state without a clip is passed over.
  if (const auto& controller = animator.Controller())
    for (const auto& layer : controller->layers) {
      for (const auto& state : layer.states)
        if (state.name == clipName && state.clip) {
          length = state.clip->length;
          break;
        }
      if (length >= 0.f) break;
    }
  if (length < 0.f)
    return platform::FromException<void>(std::make_exception_ptr(
        std::runtime_error("Not found clip : " + clipName + " in animator : " + animator.GetGameObject().Name())));
  const auto milliseconds = static_cast<long long>(length * animator.Speed() * 1000.f);
  return platform::Delay(std::chrono::milliseconds(milliseconds));
}

glm::vec2 EngineExtensions::FitIntoView(platform::RectTransform& viewport, const platform::Transform& child) {
  // The refresh comes before the positions are read, so that they reflect the current layout. A
  // viewport at (10, -20) and a child at (0, -300) then give (-10, 320).
  for (platform::Canvas* canvas : platform::Canvas::AllInDrawOrder()) canvas->Refresh();
  const glm::vec3 sum = viewport.GetTransform().LocalPosition() + child.LocalPosition();
  return -glm::vec2(sum.x, sum.y);
}

}  // namespace QuillonCommon::Common::Extensions
