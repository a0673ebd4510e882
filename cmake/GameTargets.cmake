# Shared settings for our own targets: warnings as errors, sanitizers in the debug preset.

function(game_target_settings target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Werror)
  if(GAME_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# game_library(name SOURCES ... DEPS ...): a static library with include/ as its public API.
function(game_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  game_target_settings(${name})
endfunction()

# game_test(name SOURCES ... DEPS ...): a GoogleTest program registered with CTest.
function(game_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # Test helpers are found from the repository root: #include "tests/platform/json/JsonFixtures.h".
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gmock GTest::gtest GTest::gtest_main)
  game_target_settings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "GAME_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp")
endfunction()

# game_picture_test(name SOURCES ... DEPS ...): a GoogleTest program that draws with OpenGL. It
# renders without a display through SDL's offscreen video driver on Mesa's software rasteriser.
# Mesa's driver keeps a few allocations until the process ends, past where the leak checker can
# name them; the suppressions apply to these programs only. (The leak checker's slow unwinding
# must stay off here: it deadlocks inside the driver's shader compiler when that registers its
# generated code.)
function(game_picture_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gmock GTest::gtest GTest::gtest_main)
  game_target_settings(${name})
  set(env "GAME_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp" "SDL_VIDEODRIVER=offscreen" "SDL_AUDIODRIVER=dummy"
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/mesa-leaks.supp")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${env}" LABELS picture)
endfunction()
