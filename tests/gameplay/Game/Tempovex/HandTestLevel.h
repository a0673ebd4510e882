// SPDX-License-Identifier: MIT
// A level scene opened by itself under the game's project context (a copy of the assets
// folder), with the player's visual made from its real template, the hand found in it, and
// touches scripted through the real input layer. The right edge of the screen (x >= 900)
// stands for an interface element.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "foundation/Signals/StartGameSignal.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "gameplay/Game/Tempovex/HandController.h"
#include "gameplay/Game/Visual/PlayerEntityVisual.h"
#include "gameplay/Game/Weapon/WeaponController.h"
#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/ProjectContext.h"
#include "platform/SceneContext.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/SignalBus.h"
#include "platform/Time.h"
#include "platform/TouchScriptSource.h"
#include "startup/Core/Startup/GameStartup.h"
#include "test_support/GameAssetsFixture.h"
#include "test_support/TempDir.h"

namespace hand_test {

inline constexpr float kInterfaceLeft = 900.f;

class HandLevelTest : public test_support::GameAssetsTest {
 protected:
  void SetUp() override {
    GameAssetsTest::SetUp();
    platform::Input::SetPointerOverInterfaceProvider([](int finger) {
      for (const platform::Touch& t : platform::Input::Touches())
        if (t.fingerId == finger) return t.position.x >= kInterfaceLeft;
      return false;
    });
  }
  void TearDown() override {
    platform::Screen::Reset();
    GameAssetsTest::TearDown();
  }

  /// Merges `values` over the hand controller's fields in the player's visual template.
  void SetHandValues(const nlohmann::json& values) {
    const auto path = platform::Assets::Root() / "Resources/Player/PlayerVisual.prefab.json";
    auto file = nlohmann::json::parse(test_support::ReadFile(path));
    for (auto& object : file["objects"])
      if (object.contains("components"))
        for (auto& component : object["components"])
          if (component["$type"] == "Game.Tempovex.HandController") component.update(values);
    test_support::WriteFile(path, file.dump(2));
    platform::Assets::ClearCache();
  }

  void StartProject() {
    if (!project_) project_ = &Core::Startup::StartGame(false);
  }

  /// Opens the level scene by itself; its hand is then initialized.
  void Open(const std::string& name = "Level_1") {
    StartProject();
    const auto load = platform::SceneManager::LoadSceneAsync(name, platform::LoadSceneMode::Additive);
    ASSERT_TRUE(engine().RunUntil([&] { return load->IsDone(); }, 60, test_support::kFrame)) << name;
    ASSERT_FALSE(platform::Application::HasFatalError());
    auto* scene = platform::SceneManager::GetSceneByName(name);
    ASSERT_NE(scene, nullptr) << name << " did not open: " << testing::PrintToString(log_.Texts());
    context_ = scene->FindObjectOfType<platform::SceneContext>(true);
    ASSERT_NE(context_, nullptr);
    visual_ = &context_->Container().Resolve<Game::Visual::PlayerEntityVisual>();
    hand_ = visual_->handController.Get();
    ASSERT_NE(hand_, nullptr);
  }

  platform::SignalBus& Bus() { return project_->Container().Resolve<platform::SignalBus>(); }
  UserProfile::UserProgressData& Progress() {
    return project_->Container().Resolve<UserProfile::ProfileModel>().ProgressData();
  }
  RemoteConfig::GameRemoteConfig& Remote() { return project_->Container().Resolve<RemoteConfig::GameRemoteConfig>(); }
  void Play() { Bus().Fire(Signals::StartGameSignal{}); }

  Game::Tempovex::HandController& Hand() { return *hand_; }
  Game::Weapon::WeaponController& Weapon() {
    auto* weapon = hand_->weapon.Get();
    if (!weapon) throw std::runtime_error("the hand holds no weapon");
    return *weapon;
  }
  platform::Transform& RotationHand() { return hand_->rotationHand->GetTransform(); }

  /// Installs touch lines whose frame numbers count from the next frame ("1 down 0 100 100"
  /// happens in the next frame). Each touch must begin and end within one script.
  void Script(const std::vector<std::string>& lines) {
    std::string script;
    const auto now = platform::Time::FrameCount();
    for (const std::string& line : lines) {
      const auto space = line.find(' ');
      script += fmt::format("frame {} {}\n", now + std::stoll(line.substr(0, space)), line.substr(space + 1));
    }
    platform::Input::SetTouchSource(
        std::make_shared<platform::TouchScriptSource>(platform::TouchScript::Parse(script)));
  }
  /// Script(lines), then `frames` frames.
  void Touch(const std::vector<std::string>& lines, int frames) {
    Script(lines);
    Frames(frames);
  }

  platform::ScopedLogCapture log_{true};
  platform::ProjectContext* project_ = nullptr;
  platform::SceneContext* context_ = nullptr;
  Game::Visual::PlayerEntityVisual* visual_ = nullptr;
  Game::Tempovex::HandController* hand_ = nullptr;
};

}  // namespace hand_test
