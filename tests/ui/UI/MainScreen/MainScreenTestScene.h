// SPDX-License-Identifier: MIT
// The real game booted with the interface scene's window system, the main screen and the debug
// level widget, and a level table of a chosen length (the game's rows repeated): the fixture of
// the main screen's tests.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/Signals/StartGameSignal.h"
#include "gameplay/Game/Levels/LevelManager.h"
#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/Forget.h"
#include "platform/SignalBus.h"
#include "startup/Core/Startup/GameStartup.h"
#include "test_support/UiFixture.h"
#include "ui/UI/MainScreen/MainScreenWindowController.h"
#include "ui/UI/Windows/WindowsController/WindowsController.h"

namespace ui_tests {

class MainScreenTest : public test_support::UiGameTest {
 protected:
  void SetUp() override {
    UiGameTest::SetUp();
    WriteInterfaceScene();
  }

  /// The interface scene with its canvas, views root and debug widget.
  static void WriteInterfaceScene() {
    const nlohmann::json scene = nlohmann::json::parse(R"({
      "context": {
        "name": "UiSceneContext",
        "contractNames": ["UiContext"],
        "parentContractName": "GameContext",
        "installers": [
          {"$type": "Installers.UiSceneInstaller", "debugWidgetView": {"$ref": "debugWidget", "component": "UI.Widget.DebugWindget.DebugWidgetView"}},
          {"$type": "UI.Windows.WindowsController.WindowsSystemInstaller", "windowsViewContainer": "Resources/UI/WindowsViewContainer.json", "viewsRoot": {"$ref": "views", "component": "Platform.RectTransform"}}
        ]
      },
      "objects": [
        {"id": "canvas", "name": "UiCanvas", "components": [
          {"$type": "Platform.RectTransform"},
          {"$type": "Platform.Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5, "sortingOrder": 10}]},
        {"id": "safeArea", "name": "SafeArea", "parent": "canvas", "components": [
          {"$type": "Platform.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]},
        {"id": "views", "name": "Views", "parent": "safeArea", "components": [
          {"$type": "Platform.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]},
        {"id": "debugWidget", "name": "DebugWidget", "template": "UI/DebugWidget", "parent": "safeArea"}
      ]
    })");
    std::ofstream(platform::Assets::Root() / "Scenes/Ui.scene.json") << scene.dump(1);
  }

  /// Makes the ordinary level table `rows` long, the game's rows repeated in order; `edit` may
  /// change each row (index, row object).
  template <class F>
  static void WriteLevelTable(int rows, F edit) {
    const auto path = platform::Assets::Root() / "Resources/Data/LevelEntityData.json";
    nlohmann::ordered_json table = nlohmann::ordered_json::parse(std::ifstream(path));
    auto source = table["entities"]["$values"];
    nlohmann::ordered_json values = nlohmann::ordered_json::array();
    for (int i = 0; i < rows; ++i) {
      auto row = source[static_cast<std::size_t>(i) % source.size()];
      edit(i, row);
      values.push_back(row);
    }
    table["entities"]["$values"] = values;
    std::ofstream(path) << table.dump(1);
  }
  static void WriteLevelTable(int rows) {
    WriteLevelTable(rows, [](int, nlohmann::ordered_json&) {});
  }

  /// Starts the game and, once the interface scene and the level are open, shows the main screen
  /// as the interface scene's start does, then lets its show finish.
  void Boot() {
    Core::Startup::StartGame();
    const bool open = RunUntil(
        [&] {
          auto* ui = platform::SceneContext::FindByContractName("UiContext");
          auto* game = platform::SceneContext::FindByContractName("GameContext");
          if (!ui || !game) return false;
          auto* levels = game->Container().TryResolve<Game::Levels::LevelManager>();
          return levels && !levels->IsLoading() && !levels->OpenSceneName().empty();
        },
        1800);
    ASSERT_TRUE(open) << "the interface scene or the level did not open";
    Windows().SetHomeWindow<UI::MainScreen::MainScreenWindowController>();
    platform::Forget(Windows().ShowWindow<UI::MainScreen::MainScreenWindowController>());
    Step(60);
    ASSERT_FALSE(platform::Application::HasFatalError()) << platform::Application::FatalError();
  }

  UI::MainScreen::MainScreenWindowController& MainScreen() {
    auto* controller = Windows().Find<UI::MainScreen::MainScreenWindowController>();
    if (!controller) throw std::runtime_error("no main screen");
    return *controller;
  }
  bool MainScreenOnTop() {
    return !Windows().OpenedWindows().empty() && Windows().OpenedWindows().back() == &MainScreen();
  }
  /// Counts StartGameSignal from now on.
  void CountStarts() {
    starts_ = 0;
    startSubscription_ = Project<platform::SignalBus>().SubscribeScoped<Signals::StartGameSignal>([this] { ++starts_; });
  }

  int starts_ = 0;
  platform::ScopedSubscription startSubscription_;
};

}  // namespace ui_tests
