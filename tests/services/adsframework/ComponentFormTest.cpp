// SPDX-License-Identifier: MIT
// The framework as one scene component, and its small utilities, in a real engine scene.
#include <gtest/gtest.h>

#include "platform/Application.h"
#include "services/adsframework/Ads/Service/Display/AdsComponentService.h"
#include "services/adsframework/Ads/Service/Utils/AdsAppEvents.h"
#include "services/adsframework/Ads/Service/Utils/PlatformValue.h"
#include "tests/services/adsframework/AdsFrameworkFixture.h"

namespace {

// Drives the framework through one scene component, using the fixture's scripted adapter and
// recording sink, so a call made on the component is judged by what reaches those two. The
// component hands its own type to its base, which lets the static Instance() create and find
// exactly this type. Two smaller tests cover a value chosen by operating system and the relay of
// focus and pause changes.
class SceneAdsService : public Ads::Service::Display::AdsComponentService<SceneAdsService> {};

class ComponentFormTest : public ads_test::AdsFrameworkTest {};

}  // namespace

TEST_F(ComponentFormTest, TheSingletonIsMadeOnceAndThenFound) {
  auto& first = SceneAdsService::Instance();
  auto& second = SceneAdsService::Instance();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(first.GetGameObject().Name(), "SceneAdsService");
  int made = 0;
  // Equal addresses alone would not reveal a stray second component, so the whole active scene is
  // counted.
  for (auto* object : engine().ActiveScene().AllObjects()) made += object->GetComponent<SceneAdsService>() ? 1 : 0;
  EXPECT_EQ(made, 1);

  // Once destroyed, the next read makes a new one.
  engine().Destroy(first.GetGameObject());
  // The queued destroy is carried out here; after it, first and second refer to a dead component
  // and must not be used.
  engine().FlushDestroys();
  auto& third = SceneAdsService::Instance();
  EXPECT_EQ(third.GetGameObject().Name(), "SceneAdsService");
}

TEST_F(ComponentFormTest, TheComponentForwardsToTheSharedLogic) {
  Connect();
  InstallOpenConfig();
  adapter_->rewardedReady = true;
  auto& ads = SceneAdsService::Instance();
  EXPECT_TRUE(ads.IsRewardedAvailable("revive"));
  EXPECT_FALSE(ads.IsInterstitialAvailable("revive"));
  ads.LoadInterstitial();
  ads.LoadRewarded();  // ready: no load
  ads.Initialize();
  auto shown = ads.ShowRewardedAsync("revive");
  // The scripted adapter never ends a show by itself, so the test raises the failure, which
  // completes the pending show with false.
  adapter_->rewardedFail.Invoke("no fill");
  ASSERT_TRUE(shown.IsCompleted());
  EXPECT_FALSE(shown.Result());
  ads.Track("custom", std::nullopt);
  // The full list is compared, so a LoadRewarded call slipping through while the ad is ready would
  // fail here.
  EXPECT_EQ(adapter_->calls, (std::vector<std::string>{"LoadInterstitial", "Initialize", "ShowRewarded"}));
  EXPECT_EQ(sink_->Names(), (std::vector<std::string>{"ad_rewarded_start", "ad_rewarded_fail", "custom"}));
}

TEST_F(ComponentFormTest, PlatformValuesGiveTheAndroidValueOnlyOnAndroid) {
  Ads::Service::Utils::PlatformValue<int> value{1, 2};
  const std::string before = platform::Application::OperatingSystem();
  for (const auto& [os, expected] :
       std::vector<std::pair<std::string, int>>{{"iOS 17.2", 1}, {"Linux 6.1", 1}, {"Android OS 14 / API-34", 2}}) {
    platform::Application::SetOperatingSystem(os);
    EXPECT_EQ(value.Value(), expected) << os;
  }
  // The operating system name is process-wide, so it is put back for the tests that follow.
  platform::Application::SetOperatingSystem(before);
}

TEST_F(ComponentFormTest, AppEventsRelayFocusAndPauseAndSurviveSceneLoads) {
  auto& object = engine().ActiveScene().CreateGameObject("AdsAppEvents");
  auto& events = object.AddComponent<Ads::Service::Utils::AdsAppEvents>();
  std::vector<std::string> heard;
  events.ApplicationFocus.Subscribe([&heard](bool v) { heard.push_back(v ? "focus" : "blur"); });
  events.ApplicationPause.Subscribe([&heard](bool v) { heard.push_back(v ? "pause" : "resume"); });
  // The object was created in the active scene; adding the component is what moved it to the
  // persistent one.
  EXPECT_EQ(&object.GetScene(), &engine().PersistentScene());
  Frames(1);
  engine().SetApplicationPause(true);
  engine().SetApplicationFocus(false);
  engine().SetApplicationFocus(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"pause", "blur", "focus"}));
}
