// SPDX-License-Identifier: MIT
// An installer that is a component placed in a scene, so that its fields can be set in the scene
// data (scene objects to bind as instances, for example).
#pragma once

#include "platform/Component.h"
#include "platform/InstallerBase.h"

namespace platform {

class MonoInstaller : public Component, public InstallerBase {};

}  // namespace platform
