// SPDX-License-Identifier: MIT
// A fixture for tests that run the game's own scenes: a fresh engine, data folder and
// preference store, a private copy of the assets folder (tests may change files in it), the
// vendor stand-ins answering at once.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneContext.h"
#include "platform/SceneManager.h"
#include "platform/Sdk.h"
#include "platform/SdkSettings.h"
#include "test_support/PrefsFixture.h"
#include "test_support/TempDir.h"

namespace test_support {

class GameAssetsTest : public PrefsEngineTest {
 protected:
  void SetUp() override {
    PrefsEngineTest::SetUp();
    originalAssets_ = platform::Assets::Root();
    std::filesystem::copy(originalAssets_, dir_ / "assets", std::filesystem::copy_options::recursive);
    platform::Assets::SetRoot(dir_ / "assets");
    platform::Sdk::Configure(platform::SdkSettings::Parse(R"({"remoteConfig": {"answerAfterMs": 0}})", "test"));
  }
  void TearDown() override {
    platform::Sdk::Reset();
    PrefsEngineTest::TearDown();
    platform::Assets::SetRoot(originalAssets_);
  }

  /// `{"$ref": "a"}, {"$ref": "b"}`: the ids as a scene file's list of references.
  static std::string RefList(const std::vector<std::string>& ids) {
    std::string refs;
    for (const auto& id : ids) refs += (refs.empty() ? "" : ", ") + ("{\"$ref\": \"" + id + "\"}");
    return refs;
  }

  /// Writes `sceneText` as the scene `name` of the assets copy and opens it next to the others;
  /// `scene` and `context` are then the open scene and its context. A failure quotes `log`.
  void OpenSceneFile(const std::string& name, const std::string& sceneText, const platform::ScopedLogCapture& log,
                     platform::Scene*& scene, platform::SceneContext*& context) {
    WriteFile(dir_ / "assets/Scenes" / (name + ".scene.json"), sceneText);
    const auto load = platform::SceneManager::LoadSceneAsync(name, platform::LoadSceneMode::Additive);
    ASSERT_TRUE(engine().RunUntil([&] { return load->IsDone(); }, 60, kFrame));
    ASSERT_FALSE(platform::Application::HasFatalError()) << testing::PrintToString(log.Texts());
    scene = platform::SceneManager::GetSceneByName(name);
    ASSERT_NE(scene, nullptr) << testing::PrintToString(log.Texts());
    context = scene->FindObjectOfType<platform::SceneContext>(true);
    ASSERT_NE(context, nullptr);
  }

  std::filesystem::path originalAssets_;
};

}  // namespace test_support
