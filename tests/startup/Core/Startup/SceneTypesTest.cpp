// SPDX-License-Identifier: MIT
// Every scene and object template of the assets folder, read as a load reads it, against the
// types the libraries' registration lists hold: a type that its library does not list fails
// here, naming the file, the object and the type.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/SceneError.h"
#include "platform/SceneFileCheck.h"
#include "platform/SceneManager.h"
#include "startup/Core/Startup/GameStartup.h"

namespace fs = std::filesystem;

TEST(SceneTypesTest, EverySceneAndTemplateOfTheAssetsNamesOnlyListedTypes) {
  Core::Startup::RegisterSceneTypes();
  Core::Startup::RegisterSceneTypes();  // a second call changes nothing

  std::vector<std::string> scenes;
  int templates = 0;
  const fs::path root = platform::Assets::Root();
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = entry.path().filename().string();
    const bool isScene = name.ends_with(".scene.json");
    if (!entry.is_regular_file() || (!isScene && !name.ends_with(".prefab.json"))) continue;
    const std::string path = entry.path().lexically_relative(root).generic_string();
    SCOPED_TRACE(path);
    try {
      platform::CheckSceneFile(path);
    } catch (const platform::SceneError& e) {
      ADD_FAILURE() << e.what();
    }
    if (isScene)
      scenes.push_back(path);
    else
      ++templates;
  }

  // The walk found the files the game runs: the scenes of the build list, the levels and the
  // templates.
  for (const std::string& scene : platform::SceneManager::BuildSceneNames())
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), platform::SceneManager::ScenePath(scene)), scenes.end()) << scene;
  EXPECT_GE(scenes.size(), 7u);
  EXPECT_GE(templates, 2);
}
