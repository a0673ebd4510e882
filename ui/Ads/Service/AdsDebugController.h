// SPDX-License-Identifier: MIT
// The advertisement check screen: each button of the view on the same object asks the ads
// framework directly, for the placement "main_screen", and writes the outcome to the log:
//   banner:       when available, shows it and logs "Banner is available --- show" (else nothing);
//   interstitial: "Inter is unavailable", or the show's "Inter result : True|False";
//   rewarded:     "Rewarded is unavailable", or the show's "Rewarded result : True|False".
// Booleans are written "True" / "False", as the framework's other log lines write them. At its
// creation it starts the ad SDK itself (Initialize, ShareData(true), RunSDK), so the screen works
// in a scene of its own, without the game's ads entry. A button pressed while its previous show
// runs starts a second request; the framework's own rules decide what happens to it. Main thread.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Injectable.h"
#include "platform/Task.h"
#include "platform/TypeOf.h"
#include "services/adsframework/Ads/Service/Accessibility/IAdsAvailableService.h"
#include "services/adsframework/Ads/Service/Display/IAdsDisplayService.h"

namespace Ads::Service {

class AdsDebugView;

class AdsDebugController : public platform::Component, public platform::Injectable<AdsDebugController> {
 public:
  static constexpr const char* kPlacement = "main_screen";

  void Construct(Display::IAdsDisplayService& displayService, Accessibility::IAdsAvailableService& availableService);

  void OnBannerHandler();
  platform::Task<void> OnInterHandler();
  platform::Task<void> OnRewardedHandler();

  static void Describe(platform::ClassBuilder<AdsDebugController>& c) {
    c.Name("Ads.Service.AdsDebugController", "Game");
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Accessibility::IAdsAvailableService* adsAvailableService_ = nullptr;
  Display::IAdsDisplayService* adsDisplayService_ = nullptr;
  platform::ScopedSubscription banner_;
  platform::ScopedSubscription inter_;
  platform::ScopedSubscription rewarded_;
};

}  // namespace Ads::Service
