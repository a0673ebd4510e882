// SPDX-License-Identifier: MIT
#include "ui/Ads/Service/AdsDebugView.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Ads::Service {

// Passes taps on: a button's onClick raises the matching event of the view, and whoever subscribed
// to that event acts. The events exist from construction, so a listener may subscribe before or
// after this view's Awake.
AdsDebugView::AdsDebugView() {
  OnBannerClick.Subscribe([] {});
  OnInterClick.Subscribe([] {});
  OnRewardedClick.Subscribe([] {});
}

void AdsDebugView::Awake() {
  auto bind = [this](const platform::Ref<platform::Button>& button, platform::Event<>& event, const char* field) {
    // The inner callback outlives this call of bind. Its reference stays valid because event is a
    // member of the view, and OnDestroy drops the subscription.
    if (platform::Button* b = button.Get()) return b->onClick.SubscribeScoped([&event] { event.Invoke(); });
    platform::Log::Error("AdsDebugView on '{}' has no {}: that button does nothing", GetGameObject().Name(), field);
    // An empty subscription keeps both return types equal, and the remaining buttons are still
    // bound.
    return platform::ScopedSubscription{};
  };
  bannerClick_ = bind(bannerButton, OnBannerClick, "bannerButton");
  interClick_ = bind(interButton, OnInterClick, "interButton");
  rewardClick_ = bind(rewardButton, OnRewardedClick, "rewardButton");
}

void AdsDebugView::OnDestroy() {
  bannerClick_.Reset();
  interClick_.Reset();
  rewardClick_.Reset();
}

void AdsDebugView::Describe(platform::ClassBuilder<AdsDebugView>& c) {
  c.Name("Ads.Service.AdsDebugView", "Game");
  c.Field("bannerButton", &AdsDebugView::bannerButton);
  c.Field("interButton", &AdsDebugView::interButton);
  c.Field("rewardButton", &AdsDebugView::rewardButton);
}

}  // namespace Ads::Service
