# SPDX-License-Identifier: MIT
# Helpers shared by every folder.

# ombrex_library(NAME SOURCES ... DEPS ... [PRIVATE_DEPS ...] [HEADERS ...] [INTO LIB] [NOINSTALL]):
# the folder's part as ombrex::NAME, a static, position-independent library that the tests, tools
# and the demo link in every build: they reach symbols the installed library keeps hidden. The
# same objects make up the installed library LIB (ombrex unless said, cmake/Library.cmake).
# HEADERS are the folder's public headers: they and what they include install.
function(ombrex_library name)
  cmake_parse_arguments(ARG "NOINSTALL" "INTO" "SOURCES;DEPS;PRIVATE_DEPS;HEADERS" ${ARGN})
  add_library(ombrex_${name} STATIC ${ARG_SOURCES})
  add_library(ombrex::${name} ALIAS ombrex_${name})
  set_target_properties(ombrex_${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_include_directories(ombrex_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(ombrex_${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  if(NOT ARG_NOINSTALL)
    if(NOT ARG_INTO)
      set(ARG_INTO ombrex)
    endif()
    set_property(GLOBAL APPEND PROPERTY OMBREX_PARTS_${ARG_INTO} ombrex_${name})
    set_property(GLOBAL APPEND PROPERTY OMBREX_DEPS_${ARG_INTO} ${ARG_PRIVATE_DEPS})
    foreach(h ${ARG_HEADERS})
      set_property(GLOBAL APPEND PROPERTY OMBREX_PUBLIC_HEADERS ${CMAKE_CURRENT_SOURCE_DIR}/${h})
    endforeach()
  endif()
endfunction()

# What every test runs with: the pinned fonts (only those scripts/install-deps.sh installs, so
# fonts a machine has beyond them change no result), the test data and the headless backend.
# The user's own configuration folder is one of the build's, holding nothing, so a font setting
# of whoever runs the tests (fontconfig reads it through the system's rules) changes no result;
# nor does a text rendering override left in the environment.
set(OMBREX_TEST_ENVIRONMENT
  "FONTCONFIG_FILE=${PROJECT_SOURCE_DIR}/tests/fonts.conf"
  "OMBREX_TEXT="
  "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config"
  "OMBREX_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data"
  "OMBREX_BACKEND=headless")

# ombrex_test(NAME SOURCES ... DEPS ... [PROPERTIES ...]): a GoogleTest executable registered
# with CTest; PROPERTIES go to every test it holds.
function(ombrex_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
  # The test launcher is the one command that both the listing of the tests at build time and
  # every run under CTest go through, so both see the same environment.
  set_target_properties(${name} PROPERTIES
    CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${OMBREX_TEST_ENVIRONMENT}")
  if(ARG_PROPERTIES)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${ARG_PROPERTIES})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# ombrex_bench(NAME SOURCES ... DEPS ...): a Google Benchmark executable.
function(ombrex_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# ombrex_fuzzer(NAME SOURCES ... DEPS ...): a libFuzzer target.
function(ombrex_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/Resources.cmake)
