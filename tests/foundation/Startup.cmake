# The start-up chain, run through the real scenes of the assets folder.
game_test(foundation_startup_tests
  SOURCES
    Startup/StartupChainTest.cpp
  DEPS foundation_startup)
