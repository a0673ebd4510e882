# Tests of the foundation's async helpers, through the real engine.
game_test(foundation_async_tests
  SOURCES
    Async/ExtendedTasksTest.cpp
    Async/TweenExtensionsTest.cpp
  DEPS foundation)
