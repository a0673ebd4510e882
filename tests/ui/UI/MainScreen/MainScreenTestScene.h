// SPDX-License-Identifier: MIT
// The real game booted through its interface scene, with a level table of a chosen length (the
// game's rows repeated): the fixture of the main screen's tests.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/Signals/StartGameSignal.h"
#include "platform/Assets.h"
#include "platform/SignalBus.h"
#include "test_support/UiFixture.h"
#include "ui/UI/MainScreen/MainScreenWindowController.h"
#include "ui/UI/Windows/WindowsController/WindowsController.h"

namespace ui_tests {

class MainScreenTest : public test_support::UiGameTest {
 protected:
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

  /// Starts the game through the real interface scene and lets the main screen's show finish.
  void Boot() { UiGameTest::Boot(); }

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
