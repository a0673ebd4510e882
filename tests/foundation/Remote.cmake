# Tests of the remote configuration, the lifecycle services, the engine helpers, geolocation
# and the neighbours' stand-ins. The geolocation tests talk to a loopback HTTP server.
game_test(foundation_remote_tests
  SOURCES
    Remote/BaseRemoteConfigTest.cpp
    Remote/SpriteAtlasesContainerTest.cpp
    Remote/GeolocationTest.cpp
    Remote/HelpersTest.cpp
    Remote/LifecycleTest.cpp
    Remote/ServiceRemoteConfigTest.cpp
    Remote/StandInsTest.cpp
  DEPS foundation test_support_http)
