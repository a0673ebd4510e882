# Tests of the remote configuration, the lifecycle services, the engine helpers, geolocation
# and the neighbours' stand-ins. The geolocation tests use the web tests' loopback server.
game_test(foundation_remote_tests
  SOURCES
    Remote/BaseRemoteConfigTest.cpp
    Remote/GeolocationTest.cpp
    Remote/HelpersTest.cpp
    Remote/LifecycleTest.cpp
    Remote/ServiceRemoteConfigTest.cpp
    Remote/StandInsTest.cpp
  DEPS foundation test_support_http)
target_include_directories(foundation_remote_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../platform/web)
