// SPDX-License-Identifier: MIT
// The real game (splash, loading, game and interface scenes, stepped headless) for the settings
// modal and the app-update prompt, with the geolocation service pointed at a loopback port
// where nobody answers (offline).
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/QuillonCommon/Common/Geolocation/GeolocationManager.h"
#include "foundation/QuillonCommon/SaveSystem/SaveableBase.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "gameplay/Game/Levels/LevelManager.h"
#include "platform/Assets.h"
#include "platform/DiContainer.h"
#include "platform/IInitializable.h"
#include "platform/Installer.h"
#include "platform/InstallerRegistry.h"
#include "platform/Sdk.h"
#include "platform/TypeOf.h"
#include "startup/Core/Startup/GameStartup.h"
#include "test_support/LoopbackHttpServer.h"
#include "test_support/TempDir.h"
#include "test_support/UiFixture.h"
#include "ui/Core/SupportMessenger/AndroidSupportMessenger.h"
#include "ui/UI/Windows/WindowsController/Commands/WindowCommandProviders.h"
#include "ui/UI/Windows/WindowsController/WindowsController.h"

namespace settings_test {

// A record that counts how often the save container writes it.
class CountedRecord : public QuillonCommon::SaveSystem::SaveableBase {
 public:
  mutable int writes = 0;
  void InitDefaultData() override {}
  static void Describe(platform::ClassBuilder<CountedRecord>& c) {
    c.Name("SettingsTests.CountedRecord", "Game");
    c.Property(
        "value",
        [](const CountedRecord& r) {
          ++r.writes;
          return 0;
        },
        [](CountedRecord&, int) {});
  }
};

class SettingsUiTest : public test_support::UiGameTest {
 protected:
  void SetUp() override {
    UiGameTest::SetUp();
    // Offline: the geolocation lookups ask a loopback port where nobody listens.
    test_support::WriteFile(platform::Assets::Root() / "Settings/GeolocationSettings.json",
                            R"({"$type": "Core.GeoLocation.GeolocationSettings", "url": "http://127.0.0.1:)" +
                                std::to_string(web_test::UnusedPort()) + R"(/json/", "timeoutSeconds": 5})");
  }

  /// Starts the game and steps until the main screen has been shown.
  void Start() { Boot(); }
  /// Steps a game already started (Core::Startup::StartGame) until the main screen has been
  /// shown, as Boot does.
  void WaitUntilStarted() {
    ASSERT_TRUE(RunUntil(
        [] {
          auto* ui = platform::SceneContext::FindByContractName("UiContext");
          auto* game = platform::SceneContext::FindByContractName("GameContext");
          if (!ui || !game) return false;
          auto* levels = game->Container().TryResolve<Game::Levels::LevelManager>();
          auto* windows = ui->Container().TryResolve<UI::Windows::WindowsController::WindowsController>();
          return levels && !levels->IsLoading() && !levels->OpenSceneName().empty() && windows &&
                 !windows->OpenedWindows().empty() && IsTappable("MainScreen/SettingsButton");
        },
        1800))
        << "the main screen was not shown";
    Step(60);
  }
  /// From the main screen: a touch outside its buttons starts the play and the game screen
  /// shows.
  void StartPlay() {
    Tap({540.f, 1100.f});
    ASSERT_TRUE(RunUntil([] { return IsTappable("GameScreen/SettingsButton"); }, 600)) << "no game screen";
    Step(30);
  }

  /// Shows the window as a modal window, as the screens' settings buttons do, and steps until
  /// it has been shown.
  template <class W>
  void ShowModal() {
    auto shown =
        Ui<UI::Windows::WindowsController::Commands::ShowModalWindowCommandProvider>().Create()->template Execute<W>();
    ASSERT_TRUE(RunUntil([&] { return shown.IsCompleted(); }, 120));
    shown.Result();
    Step(1);
  }

  /// Every call of the vendor stand-ins' calls file of one service.
  static std::vector<nlohmann::json> CallsOf(const std::string& service) {
    std::vector<nlohmann::json> calls;
    std::istringstream lines(test_support::ReadFile(platform::Sdk::CallsFilePath()));
    for (std::string line; std::getline(lines, line);) {
      auto call = nlohmann::json::parse(line, nullptr, false);
      if (call.is_object() && call["service"] == service) calls.push_back(call);
    }
    return calls;
  }
  static std::vector<std::string> OpenedLinks() {
    std::vector<std::string> links;
    for (const auto& call : CallsOf("urlOpener")) links.push_back(call["args"]["url"]);
    return links;
  }
};

}  // namespace settings_test
