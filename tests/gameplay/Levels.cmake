# Level loading through the real start-up and scene files, and the level progress store.
game_test(gameplay_levels_tests
  SOURCES
    Levels/LevelLoadingTest.cpp
    Levels/LevelProgressTest.cpp
  DEPS gameplay foundation_startup platform_prefs)
