# The scene loader every scene change goes through.
list(APPEND FOUNDATION_SOURCES Core/Scenes/SceneLoader.cpp)
list(APPEND FOUNDATION_DEPS platform_scene)
