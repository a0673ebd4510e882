# Tests of the game's signals, the signal installer and the preference-store helpers.
game_test(foundation_signal_tests
  SOURCES
    Signals/DateTimeHelperTest.cpp
    Signals/SignalInstallerTest.cpp
  DEPS foundation)
