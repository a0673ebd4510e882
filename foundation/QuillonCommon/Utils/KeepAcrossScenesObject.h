// SPDX-License-Identifier: MIT
// Keeps its scene object alive across every scene load.
#pragma once

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace QuillonCommon::Utils {

class KeepAcrossScenesObject : public platform::Component {
 protected:
  void Awake() override { platform::Engine::Current().DontDestroyOnLoad(GetGameObject()); }
};

}  // namespace QuillonCommon::Utils
