# Tests of the save container, its files and the serializable dictionaries.
game_test(foundation_save_tests
  SOURCES
    SaveSystem/DataContainerTest.cpp
    SaveSystem/SerializableDictionaryTest.cpp
  DEPS foundation)
