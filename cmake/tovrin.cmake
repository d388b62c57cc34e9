# Helpers shared by the library folders.

# Real files of outside formats, beside the repository; tests skip when absent.
get_filename_component(TOVRIN_TESTDATA_DIR "${CMAKE_SOURCE_DIR}/../shared/testdata" ABSOLUTE)

# tovrin_tests(<name> SOURCES ... [LIBS ...])
# One GoogleTest program per library, registered with CTest.
function(tovrin_tests name)
  if(NOT TOVRIN_TESTS)
    return()
  endif()
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} GTest::gmock GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  # GoogleTest's headers are the heaviest part of most test files.
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h> <string> <vector> <optional>)
  target_compile_definitions(${name} PRIVATE
    TOVRIN_TESTDATA_DIR="${TOVRIN_TESTDATA_DIR}"
    TOVRIN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    TOVRIN_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # Listing a program's tests may open the software GPU device; on a loaded
  # machine that takes longer than the default five seconds.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES TIMEOUT 300)
endfunction()

# tovrin_fuzz_target(<name> SOURCES ... [LIBS ...] [SEEDS dir] [SECONDS n])
# A fuzz entry (LLVMFuzzerTestOneInput) linked with the project's own bounded
# mutation driver, and a short run of it registered with CTest.
function(tovrin_fuzz_target name)
  if(NOT TOVRIN_TESTS)
    return()
  endif()
  cmake_parse_arguments(arg "" "SEEDS;SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT arg_SECONDS)
    set(arg_SECONDS 15)
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} common_fuzz_driver)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  set(seed_args)
  if(arg_SEEDS)
    set(seed_args ${arg_SEEDS})
  endif()
  add_test(NAME fuzz.${name}
    COMMAND ${name} --seconds ${arg_SECONDS} ${seed_args})
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 120)
endfunction()
