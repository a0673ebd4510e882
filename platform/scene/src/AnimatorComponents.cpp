// SPDX-License-Identifier: MIT
// Animators in scene and template files:
//   {"$type": "Platform.Animator", "controller": "Animators/Npc.controller.json",
//    "updateMode": "UnscaledTime", "speed": 1}
// "controller" is an asset path, written back as the same path ("" for none); a controller that
// is refused leaves the animator doing nothing (logged), and the rest of the file still builds.
// "updateMode" is "Normal" (the game clock) or "UnscaledTime" (the real clock); a negative or
// non-finite "speed" is logged and the old one kept. "$enabled" works as for every component.
#include <string>

#include "platform/Animator.h"
#include "platform/BuiltInComponents.h"

namespace platform {

void Describe(EnumBuilder<AnimatorUpdateMode>& e) {
  e.Name("Platform.AnimatorUpdateMode", "Platform");
  e.Value("Normal", AnimatorUpdateMode::Normal);
  e.Value("UnscaledTime", AnimatorUpdateMode::UnscaledTime);
}

void Describe(ClassBuilder<Animator>& c) {
  c.Name("Platform.Animator", "Platform");
  c.Property("controller", &Animator::ControllerPath,
             [](Animator& animator, const std::string& path) { animator.SetControllerPath(path); });
  c.Property("updateMode", &Animator::UpdateMode, &Animator::SetUpdateMode);
  c.Property("speed", &Animator::Speed, &Animator::SetSpeed);
}

}  // namespace platform
