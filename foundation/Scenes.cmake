# The scene loader every scene change goes through.
list(APPEND FOUNDATION_SOURCES Core/Scenes/SceneLoader.cpp)
list(APPEND FOUNDATION_DEPS platform_scene)

# The sprite atlases of the interface.
list(APPEND FOUNDATION_SOURCES Core/Atlases/SpriteAtlasesContainer.cpp)
list(APPEND FOUNDATION_DEPS platform_render)
