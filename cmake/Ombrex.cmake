# Helpers shared by every folder.

# ombrex_library(NAME SOURCES ... DEPS ...): the folder's library, as ombrex::NAME.
function(ombrex_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(ombrex_${name} STATIC ${ARG_SOURCES})
  add_library(ombrex::${name} ALIAS ombrex_${name})
  target_include_directories(ombrex_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(ombrex_${name} PUBLIC ${ARG_DEPS})
endfunction()

# What every test runs with: the pinned fonts (only those scripts/install-deps.sh installs, so
# fonts a machine has beyond them change no result), the test data and the headless backend.
set(OMBREX_TEST_ENVIRONMENT
  "FONTCONFIG_FILE=${PROJECT_SOURCE_DIR}/tests/fonts.conf"
  "OMBREX_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data"
  "OMBREX_BACKEND=headless")

# ombrex_test(NAME SOURCES ... DEPS ...): a GoogleTest executable registered with CTest.
function(ombrex_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
  # The test launcher is the one command that both the listing of the tests at build time and
  # every run under CTest go through, so both see the same environment.
  set_target_properties(${name} PROPERTIES
    CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${OMBREX_TEST_ENVIRONMENT}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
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
