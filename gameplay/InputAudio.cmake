# Touch input, the audio service and its settings asset, the haptics service.
list(APPEND GAMEPLAY_SOURCES
  Game/Controllers/GameInputController.cpp
  Game/Audio/AudioConfig.cpp
  Game/Audio/AudioController.cpp
  Game/Audio/AudioLinker.cpp
  Game/Haptics/HapticController.cpp)
list(APPEND GAMEPLAY_DEPS platform_input platform_audio platform_sdk platform_tween platform_assets platform_di
                          platform_reflect)
