# Level loading and the level progress store.
list(APPEND GAMEPLAY_SOURCES
  Core/LevelSystem/Installer/LevelProgressInstaller.cpp
  Core/LevelSystem/LevelCompletionChecker.cpp
  Core/LevelSystem/Saves/LevelProgressData.cpp
  Game/Controllers/GameSceneController.cpp
  Game/Levels/LevelManager.cpp
  Game/Levels/LevelSceneTypes.cpp
  Installers/GameLevelInstaller.cpp
  Installers/GameLevelSceneContextHelper.cpp)
