# Start-up composition: the scene flow, the scene initers and the installers that bind services
# of every subsystem.
add_library(foundation_startup STATIC
  Core/Scenes/GameSceneInstaller.cpp
  Core/Scenes/LoadingSceneIniter.cpp
  Core/Scenes/SceneInstallers.cpp
  Core/Scenes/SplashSceneIniter.cpp
  Core/Startup/GameStartup.cpp
  Installers/LevelSystemInstaller.cpp
  Installers/ProjectInstaller.cpp
  Installers/SettingsInstaller.cpp)
target_include_directories(foundation_startup PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(foundation_startup PUBLIC gameplay foundation ui platform_scene platform_scene_builtins)
game_target_settings(foundation_startup)
