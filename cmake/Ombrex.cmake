# SPDX-License-Identifier: MIT
# Helpers shared by every folder.

# ombrex_library(NAME SOURCES ... DEPS ... [PRIVATE_DEPS ...] [NOINSTALL]): the folder's library,
# as ombrex::NAME in the tree and Ombrex::NAME in the installed package. Static or shared by
# BUILD_SHARED_LIBS; static libraries are position-independent so that they link into shared
# ones. The folder's headers (all but internal/) install under include/<folder>/, the same path
# as in the tree, so that every include reads <ombrex/...> with the one root include/.
function(ombrex_library name)
  cmake_parse_arguments(ARG "NOINSTALL" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(ARG_NOINSTALL)
    add_library(ombrex_${name} STATIC ${ARG_SOURCES})  # stays inside the programs using it
  else()
    add_library(ombrex_${name} ${ARG_SOURCES})
  endif()
  add_library(ombrex::${name} ALIAS ombrex_${name})
  add_library(Ombrex::${name} ALIAS ombrex_${name})
  set_target_properties(ombrex_${name} PROPERTIES
    EXPORT_NAME ${name}
    POSITION_INDEPENDENT_CODE ON
    VERSION ${PROJECT_VERSION}
    SOVERSION ${OMBREX_SOVERSION})
  target_include_directories(ombrex_${name} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_link_libraries(ombrex_${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  if(NOT ARG_NOINSTALL)
    set_property(GLOBAL APPEND PROPERTY OMBREX_INSTALLED_LIBRARIES ombrex_${name})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set_property(GLOBAL APPEND PROPERTY OMBREX_HEADER_FOLDERS ${folder})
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
