// SPDX-License-Identifier: MIT
#include "platform/Light.h"

#include "platform/RenderSystem.h"

namespace platform {

// Lists the enabled lights held by the render system, which a light joins in OnEnable and leaves
// in OnDisable; without a render system the list is empty.
std::vector<Light*> Light::AllLights() {
  std::vector<Light*> out;
  if (auto* system = RenderSystem::Find())
    for (Light* l : system->Lights())
      if (l->IsActiveAndEnabled()) out.push_back(l);
  return out;
}

void Light::OnEnable() { RenderSystem::Current().Add(*this); }

void Light::OnDisable() {
  if (auto* system = RenderSystem::Find()) system->Remove(*this);
}

}  // namespace platform
