// SPDX-License-Identifier: MIT
#include "platform/RenderSettings.h"

#include "platform/RenderSystem.h"

namespace platform {

// Registers settings with the render system while they are enabled; lookup and removal go through
// Find, which does not create a system.
const RenderSettings* RenderSettings::Active() {
  if (auto* system = RenderSystem::Find()) return system->ActiveSettings();
  return nullptr;
}

void RenderSettings::OnEnable() { RenderSystem::Current().Add(*this); }

void RenderSettings::OnDisable() {
  if (auto* system = RenderSystem::Find()) system->Remove(*this);
}

}  // namespace platform
