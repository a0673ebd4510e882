// SPDX-License-Identifier: MIT
#include "services/adsframework/Ads/Service/Utils/AdsAppEvents.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace Ads::Service::Utils {

AdsAppEvents::AdsAppEvents() {
  // Each event starts with one handler that does nothing, so a raise always finds one.
  ApplicationFocus.Subscribe([](bool) {});
  ApplicationPause.Subscribe([](bool) {});
}

void AdsAppEvents::Awake() { platform::Engine::Current().DontDestroyOnLoad(GetGameObject()); }
void AdsAppEvents::OnApplicationFocus(bool hasFocus) { ApplicationFocus.Invoke(hasFocus); }
void AdsAppEvents::OnApplicationPause(bool paused) { ApplicationPause.Invoke(paused); }

void DontDestroyComponent::Awake() { platform::Engine::Current().DontDestroyOnLoad(GetGameObject()); }

}  // namespace Ads::Service::Utils
