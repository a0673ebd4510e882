# The route, its points and triggers, and the player's run, through real level scenes.
game_test(gameplay_route_tests
  SOURCES
    Route/RouteRunTest.cpp
  DEPS gameplay foundation_startup platform_prefs)
