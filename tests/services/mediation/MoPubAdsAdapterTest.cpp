// SPDX-License-Identifier: MIT
// The mediation adapter over the real SDK stand-in, stepped headless: start-up, consent before
// the first request, the contract's event order for every scripted outcome, loads, banners,
// unit ids and the tablet test, and no account id in the calls file or the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/Log.h"
#include "services/mediation/Ads/Service/MoPubAdapter/MoPubAdapterTestKeys.h"
#include "services/mediation/Ads/Service/MoPubAdapter/MoPubAdsKeyStorage.h"
#include "services/mediation/Ads/Service/Utils/DeviceChecker.h"
#include "tests/services/mediation/MediationTestSupport.h"

using namespace mediation_test;
using Ads::Service::MoPubAdapter::MoPubAdapterFactory;
using Ads::Service::MoPubAdapter::MoPubAdapterTestKeys;
using Ads::Service::MoPubAdapter::MoPubAdsKeyStorage;
using Ads::Service::MoPubAdapter::MoPubAdsSettings;

namespace {

// Drives the adapter through scripted SDK behaviour and compares the raised events and the
// recorded SDK calls with exact lists, counts and positions. Most tests build an adapter, call
// RunAdapter, step a few frames so the start and the first loads are answered, clear the events
// and then act. Frames matter because answers arrive while the engine is stepped, not inside the
// request. The helper here returns the position of the first match, or -1 when the name is absent,
// and -1 sorts before every real position.
std::ptrdiff_t IndexOf(const std::vector<std::string>& names, const std::string& name) {
  const auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : it - names.begin();
}

TEST_F(MediationTest, BeforeTheSdkStartsNothingIsReadyAndNothingIsRequested) {
  // With a start delay of -1 the SDK never reports that it has started: InitializeSdk is recorded,
  // yet the adapter stays uninitialized through all 30 frames.
  auto& adapter = MakeAdapter(R"({"mediation": {"initAfterMs": -1}})");
  adapter.RunAdapter();
  adapter.LoadRewarded();
  adapter.LoadInterstitial();
  adapter.LoadBanner();
  adapter.ShowRewarded();
  adapter.ShowInterstitial();
  adapter.ShowBanner();
  Frames(30);
  EXPECT_FALSE(adapter.IsAdapterInitialized());
  EXPECT_FALSE(adapter.IsRewardedReady());
  EXPECT_FALSE(adapter.IsInterstitialReady());
  EXPECT_FALSE(adapter.IsBannerReady());
  // Show calls made too early are dropped silently; they do not even raise a fail event.
  EXPECT_TRUE(events.empty());
  // The whole list is compared, so a single request or show call slipping through would fail here.
  // The units must also be registered before InitializeSdk.
  EXPECT_EQ(CallNames(),
            (std::vector<std::string>{"RegisterRewardedUnits", "RegisterInterstitialUnits", "RegisterBannerUnits",
                                      "InitializeSdk", "ReportApplicationOpen", "EnableLocationSupport"}));
}

// The stored choice reaches the SDK before the first request, whichever it is; a later choice
// goes at once.
TEST_F(MediationTest, ConsentIsAppliedBeforeTheFirstLoad) {
  for (const bool share : {true, false}) {
    SCOPED_TRACE(share);
    events.clear();
    auto& adapter = MakeAdapter("{}");
    adapter.ShareData(share);
    // In the second round this also relies on the calls file starting anew with the new adapter's
    // setup, as the first round did record GrantConsent.
    EXPECT_EQ(IndexOf(CallNames(), "GrantConsent"), -1) << "waits for the SDK to start";
    adapter.RunAdapter();
    adapter.RunAdapter();  // asked again while starting: the SDK still starts once
    Frames(1);
    ASSERT_TRUE(adapter.IsAdapterInitialized());
    const auto names = CallNames();
    const auto consent = IndexOf(names, share ? "GrantConsent" : "RevokeConsent");
    // An absent call has position -1 and would pass the comparison below, so its presence is
    // asserted first.
    ASSERT_NE(consent, -1);
    EXPECT_LT(consent, IndexOf(names, "RequestRewarded"));
    EXPECT_LT(IndexOf(names, "RequestRewarded"), IndexOf(names, "RequestInterstitial"));
    EXPECT_EQ(std::count(names.begin(), names.end(), "RequestRewarded"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "RequestInterstitial"), 1);
    EXPECT_EQ(platform::Sdk::Mediation().ConsentStatus(),
              share ? platform::MediationConsentStatus::Granted : platform::MediationConsentStatus::Revoked);

    // The status is read with no frame in between, so the change must happen inside ShareData
    // itself.
    adapter.ShareData(!share);
    EXPECT_EQ(platform::Sdk::Mediation().ConsentStatus(),
              share ? platform::MediationConsentStatus::Revoked : platform::MediationConsentStatus::Granted)
        << "applied at once once the SDK runs";
    Frames(1);
    // Both loads have answered by the second frame, in the order they were requested, and the
    // change of consent has caused no further event.
    EXPECT_EQ(events, (Events{"rewardedAvailable", "interReady"}));
  }
}

TEST_F(MediationTest, WithoutAnSdkManagerTheSdkIsNeverStarted) {
  // Two ways to lack a manager: the SDK has none although the adapter was given settings, or the
  // adapter was given no settings.
  for (const auto& [settings, withManager] :
       {std::pair{R"({"mediation": {"manager": false}})", true}, std::pair{"{}", false}}) {
    SCOPED_TRACE(settings);
    auto& adapter = MakeAdapter(settings, withManager);
    adapter.RunAdapter();
    adapter.ShareData(true);
    Frames(5);
    EXPECT_FALSE(adapter.IsAdapterInitialized());
    EXPECT_EQ(IndexOf(CallNames(), "InitializeSdk"), -1);
    // A choice made after RunAdapter is held back as well, since the SDK never starts.
    EXPECT_EQ(IndexOf(CallNames(), "GrantConsent"), -1);
  }
}

// After a show call: interstitial open (never, with this SDK), then exactly one of close or
// fail; rewarded success at most once and exactly one of close or fail, a late success within
// 1000 ms after the close.
TEST_F(MediationTest, ShowsRaiseTheContractEventsInOrder) {
  struct Case {
    const char* settings;
    Events interstitial;
    Events rewarded;
  };
  // In the last case the show ends after 300 ms and the reward follows 900 ms later, at 1200 ms.
  // That is 72 frames at 60 a second, within the 90 stepped below and under the 1000 ms limit for
  // a late success.
  const Case cases[] = {
      {R"({})", {"interClose"}, {"rewardedSuccess", "rewardedClose"}},
      {R"({"mediation": {"interstitial": {"show": "closedEarly"}, "rewarded": {"show": "closedEarly"}}})",
       {"interClose"},
       {"rewardedClose"}},
      {R"({"mediation": {"interstitial": {"show": "fails"}, "rewarded": {"show": "fails"}, "showError": "E42"}})",
       {"interFail:E42"},
       {"rewardedFail:E42"}},
      {R"({"mediation": {"rewarded": {"rewardLateMs": 900, "showAfterMs": 300}, "interstitial": {"showAfterMs": 300}}})",
       {"interClose"},
       {"rewardedClose", "rewardedSuccess"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    auto& adapter = MakeAdapter(c.settings);
    adapter.RunAdapter();
    Frames(2);
    ASSERT_TRUE(adapter.IsInterstitialReady());
    ASSERT_TRUE(adapter.IsRewardedReady());
    // Drops the two ready events of the first loads, so the lists below hold only what the show
    // raised.
    events.clear();

    adapter.ShowInterstitial();
    Frames(90);
    // An exact match also shows that no new load is started after the show, as its answer would
    // add a ready event.
    EXPECT_EQ(events, c.interstitial);
    EXPECT_FALSE(adapter.IsInterstitialReady()) << "a shown advertisement is used up";

    events.clear();
    adapter.ShowRewarded();
    Frames(90);
    EXPECT_EQ(events, c.rewarded);
    // This holds for the failing case too: a show that fails still uses up the loaded
    // advertisement.
    EXPECT_FALSE(adapter.IsRewardedReady());
    const auto names = CallNames();
    EXPECT_LT(IndexOf(names, "SelectReward"), IndexOf(names, "ShowRewarded")) << "the reward is selected first";
  }
}

// The late success comes in time for the display logic: its show completes true.
TEST_F(MediationTest, ALateRewardStillCountsThroughTheDisplayLogic) {
  struct Case {
    const char* settings;
    bool rewarded;
  };
  const Case cases[] = {
      {R"({"mediation": {"rewarded": {"rewardLateMs": 500}}})", true},
      {R"({"mediation": {"rewarded": {"show": "closedEarly"}}})", false},
      {R"({"mediation": {"rewarded": {"show": "fails"}}})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    auto& adapter = MakeAdapter(c.settings);
    adapter.RunAdapter();
    Frames(2);
    // Clears what the previous round left in the display service before this round's adapter is
    // installed.
    Ads::Service::Display::InternalAdsDisplayService::Reset();
    // The display service is handed no adapter directly; it works with the one installed in the
    // ads model.
    Ads::Service::Model::InternalAdsServiceModel::InstallAdsAdapter(adapter_);
    auto show = Ads::Service::Display::InternalAdsDisplayService::ShowRewardedAwaitable("revive");
    // 120 frames are 2 seconds, well past the reward that comes 500 ms late (30 frames).
    Frames(120);
    // Completion is asserted before the result is read. An early close and a failed show both
    // complete normally with false instead of ending in an error.
    ASSERT_TRUE(show.IsCompletedSuccessfully());
    EXPECT_EQ(show.Result(), c.rewarded);
  }
}

TEST_F(MediationTest, LoadFailuresReachTheContractWithTheSdkError) {
  auto& adapter = MakeAdapter(
      R"({"mediation": {"rewarded": {"load": "failed"}, "interstitial": {"load": "failed"}, "loadError": "no fill"}})");
  adapter.RunAdapter();
  Frames(2);
  EXPECT_EQ(events, (Events{"rewardedFail:no fill", "interFail:no fill"}));
  EXPECT_FALSE(adapter.IsRewardedReady());

  // A request after a failure goes out again and each answers once.
  events.clear();
  adapter.LoadRewarded();
  Frames(2);
  // Only the requested kind answers; the failed interstitial is not retried along with it.
  EXPECT_EQ(events, Events{"rewardedFail:no fill"});
  const auto names = CallNames();
  // One request came from RunAdapter and one from LoadRewarded, so a failure alone triggers no
  // retry.
  EXPECT_EQ(std::count(names.begin(), names.end(), "RequestRewarded"), 2);
  adapter.ShowRewarded();
  EXPECT_EQ(IndexOf(CallNames(), "ShowRewarded"), -1) << "nothing ready, nothing shown";
}

TEST_F(MediationTest, BannerIsShownOrHiddenWhenItLoads) {
  struct Case {
    bool hideBeforeLoad;
    bool shownAtLoad;
  };
  for (const auto c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.hideBeforeLoad);
    // 200 ms are 12 frames, so HideBanner, called in the same frame as ShowBanner, surely comes
    // before the load, and the 20 frames below reach past it.
    auto& adapter = MakeAdapter(R"({"mediation": {"banner": {"loadAfterMs": 200}}})");
    adapter.RunAdapter();
    Frames(2);
    // A banner counts as ready once the SDK runs, before one has been loaded; the other two kinds
    // become ready only with a load.
    ASSERT_TRUE(adapter.IsBannerReady());
    events.clear();
    adapter.ShowBanner();
    if (c.hideBeforeLoad) adapter.HideBanner();
    Frames(20);
    EXPECT_EQ(events, Events{"bannerLoaded"});
    const auto calls = Calls();
    // Showing and hiding go through the same SDK call, told apart by its "shown" argument, so a
    // banner hidden before its load still ends with a ShowBanner entry.
    ASSERT_EQ(calls.back()["call"], "ShowBanner");
    EXPECT_EQ(calls.back()["args"]["shown"], c.shownAtLoad);
    EXPECT_EQ(calls.back()["args"]["unit"], kBannerPhone);

    // Once loaded, no new request; showing again when shown does nothing.
    adapter.ShowBanner();
    adapter.ShowBanner();
    adapter.LoadBanner();
    Frames(2);
    const auto names = CallNames();
    // The one request is that of the first ShowBanner; the explicit LoadBanner above finds the
    // banner loaded and sends none.
    EXPECT_EQ(std::count(names.begin(), names.end(), "RequestBanner"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "ShowBanner"), c.hideBeforeLoad ? 3 : 1);
  }
}

TEST_F(MediationTest, AFailedBannerLoadsAgainOnTheNextShow) {
  auto& adapter = MakeAdapter(R"({"mediation": {"banner": {"load": "failed"}}})");
  adapter.RunAdapter();
  Frames(2);
  events.clear();
  adapter.ShowBanner();
  Frames(2);
  adapter.ShowBanner();
  Frames(2);
  EXPECT_EQ(events, (Events{"bannerFail:No fill", "bannerFail:No fill"}));
  const auto names = CallNames();
  // Both requests come from the two ShowBanner calls; start-up requests no banner.
  EXPECT_EQ(std::count(names.begin(), names.end(), "RequestBanner"), 2);
}

TEST_F(MediationTest, TheTabletTestFollowsTheScreenDiagonal) {
  struct Case {
    int width, height;
    float dpi;
    bool tablet;
  };
  // The diagonal in pixels is divided by the density. For 360 by 480 it is 600 pixels: 600 / 100 =
  // 6.0 inches is still a phone, 600 / 99 = 6.06 is a tablet, so the limit itself is excluded. A
  // density of 0 must count as a phone and not reach the division, which would give infinity.
  const Case cases[] = {
      {1536, 2048, 264.f, true},   // about 9.7 in
      {1080, 1920, 420.f, false},  // about 5.2 in
      {1080, 1920, 0.f, false},    // unknown density
      {360, 480, 100.f, false},    // exactly 6.0 in
      {360, 480, 99.f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "@" << c.dpi);
    platform::Screen::SetResolution(c.width, c.height);
    platform::Screen::SetDpi(c.dpi);
    EXPECT_EQ(Ads::Service::Utils::DeviceChecker::IsTablet(), c.tablet);
    // Built anew for each case after the screen is set. The choice of banner unit needs neither a
    // manager nor Initialize.
    const MoPubAdsAdapter adapter(kAppKey, kBannerPhone, kBannerTablet, kRewarded, kInter, std::nullopt);
    EXPECT_EQ(adapter.BannerUnit(), c.tablet ? kBannerTablet : kBannerPhone);
  }
}

TEST_F(MediationTest, UnitIdsComeFromThePreferencesOrTheTestUnits) {
  const auto& test = MoPubAdapterTestKeys::Collection().at("ALL");
  // The preferences were emptied in SetUp, so no unit is stored and the factory falls back to the
  // test units.
  auto adapter = MoPubAdapterFactory::ResolveMoPubAdapter();
  EXPECT_EQ(adapter->BannerUnit(), test.BannerUnits);
  EXPECT_EQ(adapter->RewardedUnit(), test.RewardedUnits);
  EXPECT_EQ(adapter->InterUnit(), test.InterUnits);
  EXPECT_EQ(MoPubAdsKeyStorage::GetAppId(), "");
  EXPECT_EQ(MoPubAdapterFactory::ResolveMoPubAdapter(), adapter) << "one adapter per process";

  // Without this reset the factory would hand out the adapter it already made, with the test
  // units, and the stored ones would go unnoticed.
  MoPubAdapterFactory::Reset();
  MoPubAdsKeyStorage::SetSettingsKeys(MoPubAdsSettings(kAppKey, kBannerPhone, kBannerTablet, kRewarded, kInter));
  // The values are read back by literal key, so renaming a key in the storage fails here.
  EXPECT_EQ(platform::PlayerPrefs::GetString("APP_ID"), kAppKey);
  EXPECT_EQ(platform::PlayerPrefs::GetString("BANNER_UNITS"), kBannerPhone);
  EXPECT_EQ(platform::PlayerPrefs::GetString("BANNER_TABLET_UNITS"), kBannerTablet);
  EXPECT_EQ(platform::PlayerPrefs::GetString("REWARDED_UNITS"), kRewarded);
  EXPECT_EQ(platform::PlayerPrefs::GetString("INTER_UNITS"), kInter);
  adapter = MoPubAdapterFactory::ResolveMoPubAdapter();
  EXPECT_EQ(adapter->BannerUnit(), kBannerPhone);
  EXPECT_EQ(adapter->RewardedUnit(), kRewarded);
  EXPECT_EQ(adapter->InterUnit(), kInter);
}

TEST_F(MediationTest, NoAccountIdReachesTheCallsFileOrTheLog) {
  // Capturing starts before the adapter is built, so lines logged during set-up and start-up are
  // searched too.
  platform::ScopedLogCapture log(true);
  platform::PlayerPrefs::SetString("APP_ID", kAppKey);
  auto& adapter = MakeAdapter("{}");
  adapter.ShareData(true);
  adapter.RunAdapter();
  Frames(2);
  adapter.ShowRewarded();
  adapter.ShowBanner();
  Frames(5);
  // Read as raw text and not parsed, so an id is found in whatever field it might appear.
  const std::string calls = test_support::ReadFile(platform::Sdk::CallsFilePath());
  // Only the account-level ids must stay out; the advertisement unit ids are written openly, as
  // the banner test reads one from the file.
  for (const auto& secret : {kAppKey, kInitUnit, kStoreAppId}) {
    SCOPED_TRACE(secret);
    EXPECT_EQ(calls.find(secret), std::string::npos);
    EXPECT_FALSE(log.Contains(secret));
  }
  // Shows that an ad unit was recorded in masked form, so the searches above did not pass merely
  // because nothing was written.
  EXPECT_NE(calls.find("\"adUnitId\":\"<set>\""), std::string::npos);
}

// The manager's settings file: the repository's own parses (with empty placeholders); a broken
// one means no manager, with an error naming the file and the key but no value.
TEST_F(MediationTest, ManagerSettingsFileIsReadOrRefused) {
  const auto repo = MoPubManagerSettings::Load();
  ASSERT_TRUE(repo.has_value());
  EXPECT_FALSE(repo->autoInitialize);
  EXPECT_EQ(repo->logLevel, "debug");

  platform::ScopedLogCapture log(true);
  // A number where text is expected is refused and not converted. The second argument only names
  // the source for the error message; the text itself is passed in directly.
  EXPECT_FALSE(MoPubManagerSettings::Parse(R"({"storeAppId": 12345})", "x.json").has_value());
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "'storeAppId'"));
  EXPECT_FALSE(log.Contains("12345"));
  EXPECT_FALSE(MoPubManagerSettings::Parse(R"({"networks": {"secretKey": "abc"}})", "x.json").has_value());
  EXPECT_FALSE(MoPubManagerSettings::Parse("not json", "x.json").has_value());

  MoPubManagerSettings defaults;
  // The temporary wrapper writes through to the settings it was given, so the restored values are
  // still there after it is gone.
  Ads::Service::MoPubAdapter::MoPubManagerDefaultConfig(defaults).RestoreDefaults();
  EXPECT_EQ(defaults.logLevel, "debug");
  EXPECT_FALSE(defaults.autoInitialize);
  EXPECT_TRUE(defaults.consentAutoShowDialog);
  EXPECT_EQ(defaults.consentLocationText, "Your location is used to provide more targeted advertising.");
}

}  // namespace
