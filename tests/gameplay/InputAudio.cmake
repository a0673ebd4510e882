# Tests of touch input, the audio service and the haptics service, through the real engine.
game_test(gameplay_inputaudio_tests
  SOURCES
    InputAudio/GameInputControllerTest.cpp
    InputAudio/AudioControllerTest.cpp
    InputAudio/HapticControllerTest.cpp
  DEPS gameplay)
