// SPDX-License-Identifier: MIT
// A golden run: the real game started through its start-up entry, Level_1 opened by the scene
// flow and played for a fixed number of frames with no touches. The state it ends in (every
// scene object's pose, its particle systems' particle counts and whether its sounds play, the
// player's place on the route, the clocks) is hashed and compared with a stored value, so that
// a change of behaviour anywhere in the frame shows here. Runs are deterministic: the same
// frames give the same state whether they run in one call (RunFrames) or one Step at a time,
// and in the debug and the release build alike.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "foundation/Signals/StartGameSignal.h"
#include "gameplay/Game/Controllers/PlayerController.h"
#include "gameplay/Game/Levels/LevelManager.h"
#include "platform/Application.h"
#include "platform/AudioSource.h"
#include "platform/DiContainer.h"
#include "platform/Engine.h"
#include "platform/ParticleSystem.h"
#include "platform/ProjectContext.h"
#include "platform/SceneContext.h"
#include "platform/SignalBus.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "startup/Core/Startup/GameStartup.h"
#include "test_support/GameAssetsFixture.h"
#include "test_support/StateHash.h"

namespace {

/// The hash of the state after kPlayFrames frames of play. When a deliberate change of behaviour
/// alters the run, the failure message gives the new value to put here.
constexpr std::uint64_t kGoldenHash = 0xed5effabad55e7db;
/// 16 s: the run reaches the finish (in about 14.5 s) and the victory begins.
constexpr int kPlayFrames = 960;

using test_support::StateHash;

enum class Stepping { OneRunOfN, NSingleSteps };

class LevelRunGoldenTest : public test_support::GameAssetsTest, public testing::WithParamInterface<Stepping> {
 protected:
  /// Starts the game and steps until the scene flow has opened the first level.
  void StartTheGame() {
    project_ = &Core::Startup::StartGame();
    const bool opened = engine().RunUntil(
        [&] {
          auto* game = platform::SceneContext::FindByContractName("GameContext");
          auto* levels = game ? game->Container().TryResolve<Game::Levels::LevelManager>() : nullptr;
          return levels && !levels->IsLoading() && levels->OpenSceneName() == "Level_1";
        },
        900, test_support::kFrame);
    ASSERT_TRUE(opened) << "the scene flow did not open Level_1";
    ASSERT_FALSE(platform::Application::HasFatalError()) << platform::Application::FatalError();
  }

  Game::Controllers::PlayerController* Player() const {
    for (platform::Scene* scene : engine_->Scenes())
      for (platform::GameObject* object : scene->AllObjects())
        if (auto* context = object->GetComponent<platform::SceneContext>())
          if (auto* player = context->Container().TryResolve<Game::Controllers::PlayerController>()) return player;
    return nullptr;
  }

  std::uint64_t HashState(std::string& summary) const {
    StateHash hash;
    std::vector<platform::Scene*> scenes = engine_->Scenes();
    scenes.push_back(&engine_->PersistentScene());
    std::size_t objects = 0;
    for (platform::Scene* scene : scenes) {
      hash.Add(scene->Name());
      for (platform::GameObject* object : scene->AllObjects()) {
        ++objects;
        hash.Add(object->Name());
        hash.Add(object->ActiveInHierarchy() ? "on" : "off");
        hash.Add(object->GetTransform().Position());
        hash.Add(object->GetTransform().Rotation());
        hash.Add(object->GetTransform().LocalScale());
        for (auto* particles : object->GetComponents<platform::ParticleSystem>())
          hash.Add(fmt::format("particles {}", particles->ParticleCount()));
        for (auto* source : object->GetComponents<platform::AudioSource>())
          hash.Add(source->IsPlaying() ? "sounding" : "silent");
      }
    }
    auto* player = Player();
    hash.Add(player ? fmt::format("route {}", player->CurrentRouteIndex()) : "no player");
    if (player) {
      hash.Add(player->Position());
      hash.Add(player->IsJumping() ? "jumping" : "running");
      hash.Add(player->HasReachedFinish() ? "finished" : "on the way");
    }
    hash.Add(platform::Time::GameTime());
    hash.Add(platform::Time::UnscaledTime());
    hash.Add(platform::Time::TimeScale());
    hash.Add(fmt::format("frame {}", platform::Time::FrameCount()));
    summary =
        fmt::format("frame {}, {} scenes, {} objects, route index {}, player at ({}, {}, {}), game time {:.4f}",
                    platform::Time::FrameCount(), scenes.size(), objects, player ? player->CurrentRouteIndex() : -99,
                    player ? player->Position().x : 0.f, player ? player->Position().y : 0.f,
                    player ? player->Position().z : 0.f, platform::Time::GameTime());
    return hash.Value();
  }

  platform::ProjectContext* project_ = nullptr;
};

}  // namespace

TEST_P(LevelRunGoldenTest, Level1RunEndsInTheStoredState) {
  ASSERT_NO_FATAL_FAILURE(StartTheGame());
  ASSERT_NE(Player(), nullptr);
  project_->Container().Resolve<platform::SignalBus>().Fire(Signals::StartGameSignal{});
  if (GetParam() == Stepping::OneRunOfN) {
    engine().RunFrames(kPlayFrames, test_support::kFrame);
  } else {
    for (int i = 0; i < kPlayFrames; ++i) engine().Step(test_support::kFrame);
  }
  ASSERT_NE(Player(), nullptr);
  EXPECT_TRUE(Player()->HasReachedFinish()) << "the run covers the whole route";
  std::string summary;
  const std::uint64_t hash = HashState(summary);
  EXPECT_EQ(hash, kGoldenHash) << fmt::format(
      "The state after {} frames of Level_1 ({}) hashes to {:#018x}, the stored value is {:#018x}. If a change "
      "of behaviour is meant to alter the run, set kGoldenHash in tests/startup/Core/Startup/LevelRunGoldenTest.cpp "
      "to {:#018x}; otherwise the change broke the run.",
      kPlayFrames, summary, hash, kGoldenHash, hash);
}

INSTANTIATE_TEST_SUITE_P(Stepping, LevelRunGoldenTest, testing::Values(Stepping::OneRunOfN, Stepping::NSingleSteps),
                         [](const testing::TestParamInfo<Stepping>& p) {
                           return p.param == Stepping::OneRunOfN ? "RunFramesOnce" : "StepEachFrame";
                         });
