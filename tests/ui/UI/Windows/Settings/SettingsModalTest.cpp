// SPDX-License-Identifier: MIT
// The settings modal in the real game: the stored switches from a new installation to a
// restart, the pause when it opens from the game screen, switches and their saves, the event of
// every hide, the level restart, the compact look's toggles, the support mail, and the
// full-screen background that keeps touches from the game. Taps go through the real event
// system onto the real templates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Core/EmailManager.h"
#include "foundation/Gameplay/IHapticService.h"
#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/Signals/LoadLevelSignal.h"
#include "foundation/Signals/RestartLevelSignal.h"
#include "foundation/Signals/SetTimePauseSignal.h"
#include "foundation/UI/Windows/Settings/SettingsData.h"
#include "gameplay/Game/Audio/AudioConfig.h"
#include "gameplay/Game/Audio/AudioController.h"
#include "gameplay/Game/Haptics/HapticController.h"
#include "platform/Application.h"
#include "platform/AudioMixer.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/SignalBus.h"
#include "platform/Sprites.h"
#include "platform/Time.h"
#include "services/ads/Ads/Service/AdsPlayableController.h"
#include "services/analytics/Analytics/GameAnalytics.h"
#include "tests/ui/UI/Windows/Settings/SettingsUiFixture.h"
#include "ui/Core/UI/Control/SimpleToggle.h"
#include "ui/UI/Windows/Settings/SettingsMenuController.h"
#include "ui/UI/Windows/Settings/SettingsWindowView.h"

using QuillonCommon::SaveSystem::DataContainer;
using settings_test::CountedRecord;
using settings_test::SettingsUiTest;
using UI::Windows::Settings::SettingsData;
using UI::Windows::Settings::SettingsMenuController;

namespace {

// Taps the settings modal in the complete running game and checks what each tap leaves in the
// stored record, the audio mixer, the haptics, the signals and the analytics. A test starts the
// game, then Open reaches the modal from the main screen or from a running play, which decides
// whether it pauses the game. Record has to be called after the game has started, since it
// subscribes on the bus of the running project, and before the action whose signals matter.
// Services are looked up anew at every call, so the helpers keep working after a restart.
class SettingsModalTest : public SettingsUiTest {
 protected:
  void StartAndOpen(bool fromGameScreen) {
    Start();
    // A failed ASSERT inside Start leaves only Start itself, so the caller has to check before
    // going on.
    if (HasFatalFailure()) return;
    Open(fromGameScreen);
  }
  /// Taps the settings button of the main screen, or of the game screen after starting the
  /// play, and steps until the modal is usable.
  void Open(bool fromGameScreen) {
    if (fromGameScreen) {
      // The game screen and its settings button belong to a running play, so one is started before
      // the tap.
      StartPlay();
      if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(TapUi(fromGameScreen ? "GameScreen/SettingsButton" : "MainScreen/SettingsButton"));
    // Accepts either look, the full window or the compact widget, so the same helper serves both
    // fixtures. It gives up after 120 steps.
    ASSERT_TRUE(
        RunUntil([] { return IsTappable("Settings/CloseButton") || IsTappable("SettingsWidget/CloseButton"); }, 120));
  }
  // Returns the live record and not a copy, so it shows each change as soon as a tap has made it.
  SettingsData& Stored() { return *Service<DataContainer>().GetData<SettingsData>(); }
  static float Decibels(const char* parameter) {
    // Starts at a value that no test expects: if the parameter is missing, the result is neither 0
    // nor -80 and the caller's check fails too.
    float value = 1.f;
    EXPECT_TRUE(Service<Game::Audio::AudioConfig>().Mixer()->GetFloat(parameter, value));
    return value;
  }
  static bool HapticsOn() {
    // The interface has no way to ask for the state, so the real controller is needed. The cast
    // throws if another implementation is bound.
    return dynamic_cast<Game::Haptics::HapticController&>(Service<IHapticService>()).IsHapticOn();
  }
  template <class S>
  std::vector<S>& Record() {
    // The list lives on the heap and is shared by the handler and kept_. The returned reference
    // thus stays valid when more lists are recorded and kept_ grows.
    auto received = std::make_shared<std::vector<S>>();
    subscriptions_.push_back(
        Service<platform::SignalBus>().template SubscribeScoped<S>([received](const S& s) { received->push_back(s); }));
    kept_.push_back(received);
    return *received;
  }
  int SettingsEvents() {
    int count = 0;
    for (const auto& e : Service<Analytics::GameAnalytics>().SentEvents())
      count += e.eventName == "game_settings_saved";
    return count;
  }
  bool ModalOpen() { return !Windows().OpenedModalWindows().empty(); }
  template <class T>
  static T& Service() {
    // Goes through the current project instance. A reference obtained before Restart belongs to
    // the old project and must be fetched again.
    return platform::ProjectContext::Instance()->Container().Resolve<T>();
  }
  std::vector<platform::ScopedSubscription> subscriptions_;
  // Keeps the recorded lists alive whatever their signal type; a shared_ptr<void> still destroys
  // the vector it was made from correctly.
  std::vector<std::shared_ptr<void>> kept_;
};

// The parameter names come from the audio controller itself, so the tests read the very values it
// sets.
constexpr const char* kSfx = Game::Audio::AudioController::SfxVolumeParameter;
constexpr const char* kMusic = Game::Audio::AudioController::MusicVolumeParameter;

// Reduces the signals to their flags, so a whole sequence such as pause then resume can be
// compared in one check.
std::vector<bool> Pauses(const std::vector<Signals::SetTimePauseSignal>& signals) {
  std::vector<bool> paused;
  for (const auto& s : signals) paused.push_back(s.IsPaused);
  return paused;
}

}  // namespace

TEST_F(SettingsModalTest, TheServicesAreOffUntilLoadingEndsAndMusicTurnedOffStaysOffAfterARestart) {
  // Starts the game directly instead of through Start, to look at the services while loading is
  // still under way.
  Core::Startup::StartGame();
  Step(1);  // the splash scene
  // In these checks -80 decibels is a channel switched off and 0 decibels one switched on.
  EXPECT_EQ(Decibels(kSfx), -80.f);
  EXPECT_EQ(Decibels(kMusic), -80.f);
  EXPECT_FALSE(HapticsOn());
  WaitUntilStarted();  // loading ends: a new installation has everything on
  EXPECT_TRUE(Stored().SoundEnabled() && Stored().MusicEnabled() && Stored().HapticEnabled());
  EXPECT_EQ(Decibels(kSfx), 0.f);
  EXPECT_EQ(Decibels(kMusic), 0.f);
  EXPECT_TRUE(HapticsOn());

  Open(false);
  ASSERT_TRUE(TapUi("Settings/MusicButton"));
  // The record and the mixer are checked separately: a tap has to change what is stored and what
  // is heard.
  EXPECT_FALSE(Stored().MusicEnabled());
  EXPECT_EQ(Decibels(kMusic), -80.f);
  ASSERT_TRUE(TapUi("Settings/CloseButton"));

  // The services are off again in the new run, so the silent music below proves something only
  // together with the sound and haptics coming back on.
  Restart();
  Core::Startup::StartGame();
  Step(1);
  EXPECT_EQ(Decibels(kSfx), -80.f) << "off again until loading ends";
  WaitUntilStarted();
  EXPECT_TRUE(Stored().SoundEnabled());
  EXPECT_FALSE(Stored().MusicEnabled());
  EXPECT_TRUE(Stored().HapticEnabled());
  EXPECT_EQ(Decibels(kSfx), 0.f);
  EXPECT_EQ(Decibels(kMusic), -80.f);
  EXPECT_TRUE(HapticsOn());
}

TEST_F(SettingsModalTest, OpenedOverTheMainScreenOrAResultWindowItNeitherPausesNorOffersARestart) {
  Start();
  // Subscribed before the modal opens, so a pause sent by the opening would be caught.
  auto& pauses = Record<Signals::SetTimePauseSignal>();
  Open(false);
  ASSERT_NE(Find("Settings"), nullptr);
  EXPECT_EQ(Find("Settings/RestartButton"), nullptr);
  EXPECT_EQ(Find("Settings/RestorePurchasesButton"), nullptr) << "never shown";
  EXPECT_EQ(Find("Settings/PrivacyButton"), nullptr) << "no consent controller in this build";
  EXPECT_EQ(platform::Application::Version(),
            dynamic_cast<UI::Windows::Settings::SettingsWindowView&>(Windows().Find<SettingsMenuController>()->View())
                .BuildNumber());
  EXPECT_TRUE(IsTappable("Settings/RateUsButton"));
  ASSERT_TRUE(TapUi("Settings/RateUsButton"));  // does nothing
  EXPECT_TRUE(ModalOpen());

  ASSERT_TRUE(TapUi("Settings/CloseButton"));
  EXPECT_FALSE(ModalOpen());
  EXPECT_EQ(Find("Settings"), nullptr);
  // Empty also after closing: a modal that did not pause the game sends no resume either.
  EXPECT_TRUE(pauses.empty());
}

TEST_F(SettingsModalTest, OpenedFromTheGameScreenItPausesOffersARestartAndResumesOnceOnClose) {
  Start();
  auto& pauses = Record<Signals::SetTimePauseSignal>();
  Open(true);
  // Compares the whole sequence, so a second pause signal would fail as well.
  EXPECT_EQ(Pauses(pauses), std::vector<bool>{true});
  EXPECT_EQ(platform::Time::TimeScale(), 0.f) << "the game is paused";
  EXPECT_TRUE(IsTappable("Settings/RestartButton"));

  ASSERT_TRUE(TapUi("Settings/CloseButton"));
  EXPECT_EQ(Pauses(pauses), (std::vector<bool>{true, false}));
  // The flag that marks the modal as opened from the game screen is cleared on close, otherwise
  // the next opening would pause again.
  EXPECT_FALSE(Profile().WindowSettingsData().isPause);
  EXPECT_FALSE(ModalOpen());
  EXPECT_GT(platform::Time::TimeScale(), 0.f) << "the game runs again";

  // Opened again without the game screen's flag: the flag is clear, so no pause and no restart.
  ShowModal<SettingsMenuController>();
  EXPECT_EQ(Find("Settings/RestartButton"), nullptr);
  ASSERT_TRUE(TapUi("Settings/CloseButton"));
  // Still the two signals of the first round: neither this opening nor its close added one.
  EXPECT_EQ(Pauses(pauses).size(), 2u);
}

TEST_F(SettingsModalTest, TappingTheSoundButtonTwiceLeavesTheFlagAndWritesTheRecordsTwice) {
  StartAndOpen(false);
  // A save writes every registered record, so the writes of this extra one count the saves.
  // Earlier writes are taken off through the value in before.
  auto counted = std::make_shared<CountedRecord>();
  Service<DataContainer>().RegisterSaveable(counted);
  const int before = counted->writes;
  // Kept across both taps, because a tap exchanges the sprite of the same image and does not build
  // a new one.
  auto* icon = Find("Settings/SoundButton")->GetComponent<platform::Image>();

  ASSERT_TRUE(TapUi("Settings/SoundButton"));
  EXPECT_FALSE(Stored().SoundEnabled());
  EXPECT_EQ(Decibels(kSfx), -80.f);
  ASSERT_NE(icon->sprite, nullptr);
  EXPECT_EQ(platform::Sprites::PathOf(*icon->sprite), "Resources/UI/Settings/IconOff.sprite.json");
  ASSERT_TRUE(TapUi("Settings/SoundButton"));
  EXPECT_TRUE(Stored().SoundEnabled());
  EXPECT_EQ(Decibels(kSfx), 0.f);
  EXPECT_EQ(platform::Sprites::PathOf(*icon->sprite), "Resources/UI/Settings/IconOn.sprite.json");
  // Ending at the starting value does not skip a save: off is one write and on again is the
  // second.
  EXPECT_EQ(counted->writes - before, 2);
  EXPECT_TRUE(Stored().MusicEnabled() && Stored().HapticEnabled());
}

TEST_F(SettingsModalTest, EveryHideSendsTheStoredFlagsEvenWhenNothingChanged) {
  StartAndOpen(false);
  ASSERT_TRUE(TapUi("Settings/CloseButton"));
  EXPECT_EQ(SettingsEvents(), 1);
  // Read before the modal opens again, since it refers into the list that later events are added
  // to.
  const auto& last = Service<Analytics::GameAnalytics>().SentEvents().back();
  EXPECT_EQ(last.eventName, "game_settings_saved");
  // Compares the complete set of parameters, so an additional or missing one fails the test.
  EXPECT_EQ(last.parameters, (nlohmann::ordered_json{{"sound", true}, {"music", true}, {"haptic", true}}));

  Open(false);
  ASSERT_TRUE(TapUi("Settings/HapticButton"));
  ASSERT_TRUE(TapUi("Settings/CloseButton"));
  // Counts both hides: one with nothing changed, one after the haptics were switched off.
  EXPECT_EQ(SettingsEvents(), 2);
  EXPECT_EQ(Service<Analytics::GameAnalytics>().SentEvents().back().parameters["haptic"], false);
}

TEST_F(SettingsModalTest, RestartAsksForAnInterstitialReloadsTheLevelRevertsTheTriedSkinAndCloses) {
  Start();
  auto& loads = Record<Signals::LoadLevelSignal>();
  auto& restarts = Record<Signals::RestartLevelSignal>();
  auto& pauses = Record<Signals::SetTimePauseSignal>();
  Open(true);
  auto& progress = Profile().ProgressData();
  // A copy of the name, because the equipped hand is changed two lines further down.
  const std::string ownHand = progress.EquippedHandId();
  // Marks a hand skin as being tried and names the own hand as the one to go back to.
  progress.TemporarySkinData = {UI::Windows::ShopWindow::ShopCategory::ESkinType::Hands, true, ownHand};
  // Picks a hand that differs from the own one in either case, so the check after the restart
  // cannot pass without a real change back.
  progress.SetEquippedHandId(ownHand == "hand_robot" ? "hand_zombie" : "hand_robot");  // picked up in the level

  ASSERT_TRUE(TapUi("Settings/RestartButton"));
  Step(2);
  const auto& ads = Ui<Ads::Service::AdsPlayableController>().Calls();
  // Stops the test here if no call was made, because back() on an empty list is undefined.
  ASSERT_FALSE(ads.empty());
  EXPECT_EQ(ads.back().operation, "ShowInterstitial");
  EXPECT_EQ(ads.back().placement, "level_restart");
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].LevelIndex, Profile().LevelIndex());
  EXPECT_EQ(restarts.size(), 1u);
  EXPECT_EQ(progress.EquippedHandId(), ownHand);
  EXPECT_FALSE(progress.TemporarySkinData.Overriden);
  // The restart closes the modal with one resume, just as the close button does; a second resume
  // would show up here.
  EXPECT_EQ(Pauses(pauses), (std::vector<bool>{true, false}));
  EXPECT_FALSE(ModalOpen());
  EXPECT_TRUE(RunUntil([] { return IsTappable("MainScreen/SettingsButton"); }, 300)) << "back on the main screen";
}

TEST_F(SettingsModalTest, TheSupportMailOfflineCarriesTheAndroidLabelNotAvailableAndTheMissingIdentifier) {
  StartAndOpen(false);
  ASSERT_TRUE(TapUi("Settings/ContactButton"));
  // The mail waits for a region lookup in real time, so this steps the engine until the link
  // appears rather than for a fixed number of frames.
  ASSERT_TRUE(web_test::StepUntilRealTime(engine(), [] { return !OpenedLinks().empty(); }));
  const std::string link = OpenedLinks().back();
  const auto escaped = [](const std::string& t) { return Core::EmailManager::MyEscapeURL(t); };
  EXPECT_EQ(
      link.rfind("mailto:support@example.com?subject=" + escaped(platform::Application::ProductName()) + "&body=", 0),
      0u)
      << link;
  // The line breaks on both sides are part of the search, so the label has to fill a whole line of
  // the mail.
  EXPECT_NE(link.find(escaped("\nAndroid version: " + platform::Application::OperatingSystem() + "\n")),
            std::string::npos);
  EXPECT_NE(link.find(escaped("\nRegion: n/a\n")), std::string::npos) << link;
  EXPECT_NE(link.find(escaped("\nAdvertising ID: Platform doesn't support Advertising Identifiers\n")),
            std::string::npos);
  EXPECT_EQ(link.find('+'), std::string::npos) << "blanks are %20, never +";
  EXPECT_EQ(CallsOf("urlOpener").back()["args"]["result"], "recorded") << "a headless run starts no program";
  EXPECT_TRUE(ModalOpen()) << "the modal stays open";

  // The interface scene's support messenger has initialised as well (offline).
  auto& messenger = Ui<Core::SupportMessenger::SupportMessenger>();
  // The messenger initialises on its own, independently of the mail, and therefore needs its own
  // wait.
  ASSERT_TRUE(web_test::StepUntilRealTime(engine(), [&] { return messenger.IsInitialized(); }));
  EXPECT_EQ(messenger.AdvertisingId(), "Platform doesn't support Advertising Identifiers");
}

TEST_F(SettingsModalTest, TheModalCoversTheWholeScreenSoNoTouchUnderItReachesTheGame) {
  StartAndOpen(false);
  // Two points near opposite corners and one in the middle near an edge, places away from the
  // modal's own controls.
  for (const glm::vec2 point : {glm::vec2{5, 5}, glm::vec2{1075, 1915}, glm::vec2{540, 60}}) {
    platform::Graphic* hit = platform::EventSystem::Raycast(point);
    ASSERT_NE(hit, nullptr);
    // The name alone could belong to another screen's background, so the parent is checked too.
    EXPECT_EQ(hit->GetGameObject().Name(), "Background");
    EXPECT_EQ(hit->GetGameObject().GetTransform().Parent()->GetGameObject().Name(), "Settings");
  }
  Tap({5, 5});
  // Leaves time for a play to start, had the touch come through, before looking for the game
  // screen.
  Step(30);
  EXPECT_TRUE(ModalOpen());
  EXPECT_EQ(Find("GameScreen"), nullptr) << "the touch did not start the play";
}

// Runs the modal in its compact look by changing the settings asset. The edit happens in SetUp,
// before a test starts the game and the asset is read.
class CompactSettingsTest : public SettingsModalTest {
 protected:
  void SetUp() override {
    SettingsModalTest::SetUp();
    std::string asset = test_support::ReadFile(platform::Assets::Root() / "Settings/SettingsSO.json");
    const auto at = asset.find("\"UseWindow\": true");
    // Without this check a reworded asset would go unnoticed and the tests would run against the
    // full window. A failure here also keeps the test body from running.
    ASSERT_NE(at, std::string::npos);
    // 17 is the length of the text searched for above, from the opening quote to the end of true;
    // both must change together.
    asset.replace(at, 17, "\"UseWindow\": false");
    test_support::WriteFile(platform::Assets::Root() / "Settings/SettingsSO.json", asset);
  }
};

TEST_F(CompactSettingsTest, TheSoundToggleSwitchesSoundAloneOnceATapAndTheDataShownRaisesNothing) {
  StartAndOpen(false);
  // Shows that the compact look is really in use before its controls are tapped.
  ASSERT_EQ(Find("Settings"), nullptr);
  auto* sound = Find("SettingsWidget/SoundToggle")->GetComponent<Core::UI::Control::SimpleToggle>();
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->IsOn());
  // Registered once the widget is open, so the count covers the taps that follow.
  auto counted = std::make_shared<CountedRecord>();
  Service<DataContainer>().RegisterSaveable(counted);
  const int before = counted->writes;

  ASSERT_TRUE(TapUi("SettingsWidget/SoundToggle"));
  EXPECT_FALSE(Stored().SoundEnabled());
  EXPECT_TRUE(Stored().HapticEnabled()) << "the sound toggle is not the haptics toggle";
  EXPECT_TRUE(Stored().MusicEnabled());
  EXPECT_FALSE(sound->IsOn());
  EXPECT_EQ(Decibels(kSfx), -80.f);
  EXPECT_EQ(counted->writes - before, 1) << "one save per tap: showing the data raised no change";
  EXPECT_EQ(platform::Sprites::PathOf(*sound->targetGraphic->sprite), "Resources/UI/Settings/IconOff.sprite.json");

  ASSERT_TRUE(TapUi("SettingsWidget/SoundToggle"));
  EXPECT_TRUE(Stored().SoundEnabled());
  EXPECT_TRUE(sound->IsOn());
  // Two taps, two saves in total: setting the toggle back is one change and not an echo of the
  // first.
  EXPECT_EQ(counted->writes - before, 2);

  ASSERT_TRUE(TapUi("SettingsWidget/HapticToggle"));
  EXPECT_FALSE(Stored().HapticEnabled());
  // The mirror of the check above: the haptics toggle must leave the sound alone.
  EXPECT_TRUE(Stored().SoundEnabled());
  ASSERT_TRUE(TapUi("SettingsWidget/CloseButton"));
  EXPECT_FALSE(ModalOpen());
}
