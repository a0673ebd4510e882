// SPDX-License-Identifier: MIT
// The real game (splash, loading, game and interface scenes, stepped headless) with the settings
// modal's pieces in its interface scene: the window system over the game's view container and
// templates, the support messenger as the interface scene's installer binds it, and the
// geolocation service pointed at a loopback port where nobody answers (offline). The interface
// scene of the private assets copy holds just that, so the modal is tested before the screens
// that open it exist; the modal is opened through the window system's command, as they do.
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

// What the interface scene's installer binds for the settings area.
class SettingsUiInstaller : public platform::Installer {
 public:
  void InstallBindings() override {
    Container().Bind<QuillonCommon::Common::Geolocation::GeolocationManager>().AsSingle();
    Container()
        .Bind<Core::SupportMessenger::SupportMessenger, platform::IInitializable>()
        .To<Core::SupportMessenger::AndroidSupportMessenger>()
        .AsSingle()
        .NonLazy();
  }
  static void Describe(platform::ClassBuilder<SettingsUiInstaller>& c) { c.Name("Test.SettingsUiInstaller", "Game"); }
};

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
    platform::InstallerRegistry::Register<SettingsUiInstaller>();
    const auto assets = platform::Assets::Root();
    test_support::WriteFile(assets / "Scenes/Ui.scene.json", R"({
      "context": {"name": "UiSceneContext", "contractNames": ["UiContext"], "parentContractName": "GameContext",
        "installers": [
          {"$type": "Test.SettingsUiInstaller"},
          {"$type": "UI.Windows.WindowsController.WindowsSystemInstaller",
           "windowsViewContainer": "Resources/UI/WindowsViewContainer.json",
           "viewsRoot": {"$ref": "views", "component": "Platform.RectTransform"}}]},
      "objects": [
        {"id": "canvas", "name": "UiCanvas", "components": [
          {"$type": "Platform.RectTransform"},
          {"$type": "Platform.Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5, "sortingOrder": 10}]},
        {"id": "views", "name": "Views", "parent": "canvas", "components": [
          {"$type": "Platform.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]}]})");
    test_support::WriteFile(assets / "Settings/GeolocationSettings.json",
                            R"({"$type": "Core.GeoLocation.GeolocationSettings", "url": "http://127.0.0.1:)" +
                                std::to_string(web_test::UnusedPort()) + R"(/json/", "timeoutSeconds": 5})");
  }

  /// Starts the game and steps until the level is open and the interface scene's window system
  /// is there.
  void Start() {
    Core::Startup::StartGame();
    WaitUntilStarted();
  }
  /// Steps a game already started until the level is open and the window system is there.
  void WaitUntilStarted() {
    ASSERT_TRUE(RunUntil(
        [] {
          auto* ui = platform::SceneContext::FindByContractName("UiContext");
          auto* game = platform::SceneContext::FindByContractName("GameContext");
          if (!ui || !game) return false;
          auto* levels = game->Container().TryResolve<Game::Levels::LevelManager>();
          return levels && !levels->IsLoading() && !levels->OpenSceneName().empty() &&
                 ui->Container().TryResolve<UI::Windows::WindowsController::WindowsController>();
        },
        1800))
        << "the game did not start";
    Step(2);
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
