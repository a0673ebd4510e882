# Tests of slow motion and the level camera, through the real engine.
game_test(gameplay_camera_tests
  SOURCES
    Camera/TimeScaleControllerTest.cpp
    Camera/CameraControllerTest.cpp
  DEPS gameplay)
