# The victory particle effect: the effect views, their scene object and the service over it.
list(APPEND GAMEPLAY_SOURCES
  Game/Vfx/EffectView.cpp
  Game/Vfx/RootVfxView.cpp
  Game/Vfx/RootVfxController.cpp
  Game/Vfx/RootVfxInstaller.cpp)
list(APPEND GAMEPLAY_DEPS platform_render platform_di platform_reflect)
