# Tests of the victory effect, through the real engine.
game_test(gameplay_vfx_tests
  SOURCES
    Vfx/RootVfxControllerTest.cpp
  DEPS gameplay)
