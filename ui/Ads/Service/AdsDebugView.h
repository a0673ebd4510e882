// SPDX-License-Identifier: MIT
// The advertisement check screen's view: three buttons, banner, interstitial and rewarded, each
// raising its own event when tapped. Each event starts with one handler that does nothing, so
// raising it never meets an empty list.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Selectable.h"
#include "platform/TypeOf.h"

namespace Ads::Service {

class AdsDebugView : public platform::Component {
 public:
  platform::Ref<platform::Button> bannerButton;
  platform::Ref<platform::Button> interButton;
  platform::Ref<platform::Button> rewardButton;

  platform::Event<> OnBannerClick;
  platform::Event<> OnInterClick;
  platform::Event<> OnRewardedClick;

  AdsDebugView();

  static void Describe(platform::ClassBuilder<AdsDebugView>& c);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::ScopedSubscription bannerClick_;
  platform::ScopedSubscription interClick_;
  platform::ScopedSubscription rewardClick_;
};

}  // namespace Ads::Service
