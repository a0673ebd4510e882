// SPDX-License-Identifier: MIT
#include "foundation/Core/AppEventsBroadcaster.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace Core {

AppEventsBroadcaster::AppEventsBroadcaster() {
  // Each event starts with one handler that does nothing, so a raise always finds one.
  ApplicationFocus.Subscribe([](bool) {});
  ApplicationPause.Subscribe([](bool) {});
}

void AppEventsBroadcaster::Awake() { platform::Engine::Current().DontDestroyOnLoad(GetGameObject()); }

void AppEventsBroadcaster::OnApplicationFocus(bool hasFocus) { ApplicationFocus.Invoke(hasFocus); }

void AppEventsBroadcaster::OnApplicationPause(bool paused) { ApplicationPause.Invoke(paused); }

}  // namespace Core
