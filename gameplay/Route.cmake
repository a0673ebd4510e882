# The level's route with its points and triggers, and the player's run along it.
list(APPEND GAMEPLAY_SOURCES
  Game/Controllers/PlayerController.cpp
  Game/Movement/Triggers/DelayTrigger.cpp
  Game/Route/Route.cpp
  Game/Route/RoutePoint.cpp
  Game/Settings/PlayerSettings.cpp
  Game/Visual/PlayerEntityVisual.cpp)
