# Slow motion (the time-scale controller and its settings asset) and the level's camera.
list(APPEND GAMEPLAY_SOURCES
  Game/Settings/TimeScaleSettings.cpp
  Game/Controllers/CameraController.cpp
  Game/Controllers/TimeScaleController.cpp)
list(APPEND GAMEPLAY_DEPS platform_render platform_physics platform_tween platform_animation platform_assets platform_di
                          platform_reflect)
