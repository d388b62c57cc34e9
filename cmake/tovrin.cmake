# Helpers shared by the library folders.

# Real files of outside formats, beside the repository; tests skip when absent.
get_filename_component(TOVRIN_TESTDATA_DIR "${CMAKE_SOURCE_DIR}/../shared/testdata" ABSOLUTE)

set(TOVRIN_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

# What every test program and their shared precompiled header are built with.
function(tovrin_test_settings target)
  target_link_libraries(${target} PRIVATE GTest::gmock GTest::gtest)
  # The programs' main (tests/test_main.cpp), one of each program's own files.
  if(NOT TARGET tovrin_test_main)
    add_library(tovrin_test_main OBJECT ${CMAKE_SOURCE_DIR}/tests/test_main.cpp)
    target_link_libraries(tovrin_test_main PRIVATE GTest::gmock GTest::gtest common)
    target_include_directories(tovrin_test_main PRIVATE ${CMAKE_SOURCE_DIR})
    tovrin_test_optimisation(tovrin_test_main)
  endif()
  if(NOT target STREQUAL "tovrin_test_pch")
    target_link_libraries(${target} PRIVATE tovrin_test_main common)
  endif()
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE
    TOVRIN_TESTDATA_DIR="${TOVRIN_TESTDATA_DIR}"
    TOVRIN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    TOVRIN_BINARY_DIR="${CMAKE_BINARY_DIR}")
  tovrin_test_optimisation(${target})
endfunction()

# A test program's own files, and the fakes, compile unoptimised in the
# release build: what it tests is the libraries it links, compiled as they
# ship, and its own code only drives them, and compiling it at -O3 would
# take twice the time. Fortification needs optimisation, so it is off for
# them.
# In the sanitizer build they carry no debug information (about 7 % less
# compile time): GoogleTest names the file and line of a failed check
# itself, and the libraries' frames in a sanitizer's report keep theirs.
function(tovrin_test_optimisation target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-O0 -U_FORTIFY_SOURCE> $<$<CONFIG:Debug>:-g0>)
  # Its precompiled header must be made with the same flags (tovrin_std_pch).
  set_target_properties(${target} PROPERTIES TOVRIN_UNOPTIMISED ON)
endfunction()

# A folder whose code waits on the network, the disk or the player calls
# this: its files compile at -O2 in the release build, as Debian builds its
# packages, which takes a tenth to a fifth less time over them. The
# readers and the renderer, where the long loops are, keep CMake's -O3.
function(tovrin_plain_optimisation)
  add_compile_options($<$<CONFIG:Release>:-O2>)
endfunction()

# The standard headers most files include, precompiled for the test programs
# and every other target (tovrin_std_pch). A file that lacks one of their
# includes fails the include check all the same (cmake/include_check.cmake).
set(TOVRIN_STD_HEADERS
  <algorithm> <array> <atomic> <charconv> <chrono> <cstdint> <cstring> <deque> <expected>
  <filesystem> <functional> <map> <memory> <mutex> <optional> <set> <span> <sstream> <string>
  <string_view> <system_error> <thread> <tuple> <unordered_map> <utility> <variant> <vector>)

# tests/isolated.sh runs a test in PID and network namespaces of its own,
# where it meets no other program's ports or processes. TOVRIN_ISOLATION
# says whether this machine gives them (checked at configure time); the
# locks that keep tests apart by their ports and process names are needed
# only without.
set(TOVRIN_ISOLATED ${CMAKE_SOURCE_DIR}/tests/isolated.sh)
execute_process(COMMAND ${TOVRIN_ISOLATED} --check RESULT_VARIABLE isolation_missing OUTPUT_QUIET ERROR_QUIET)
if(isolation_missing EQUAL 0)
  set(TOVRIN_ISOLATION ON)
else()
  set(TOVRIN_ISOLATION OFF)
  message(STATUS "No PID and network namespaces for the tests here: the tests that start programs run unisolated")
endif()

# tovrin_unisolated_lock(<lock> <test>...): the tests take the lock where
# they run unisolated.
function(tovrin_unisolated_lock lock)
  if(NOT TOVRIN_ISOLATION)
    set_property(TEST ${ARGN} APPEND PROPERTY RESOURCE_LOCK ${lock})
  endif()
endfunction()

# tovrin_start_early(<test>...): the long browser and desktop tests, which
# ctest starts before the rest (the ONE_PROCESS programs included): started
# last, they would run alone at the end while the other cores stand idle.
function(tovrin_start_early)
  set_tests_properties(${ARGN} PROPERTIES COST 20000)
endfunction()

# tovrin_unity(<target>... [BATCH <files>] [ALONE <source>...])
# Compiles each target's sources in batches (a unity build): the headers a
# batch shares are read, and their templates and inline functions made, once
# per batch instead of once per file. Off with -DTOVRIN_UNITY=OFF, which
# names the single file an error is in. BATCH sets the files of a batch
# (TOVRIN_UNITY_BATCH otherwise). The ALONE sources (paths as the targets
# list them) keep a compile of their own: a file too heavy to share a batch,
# or one that must not see its neighbours. A source with its own compile
# options is always compiled alone.
function(tovrin_unity)
  if(NOT TOVRIN_UNITY)
    return()
  endif()
  cmake_parse_arguments(arg "" "BATCH" "ALONE" ${ARGN})
  if(NOT arg_BATCH)
    set(arg_BATCH ${TOVRIN_UNITY_BATCH})
  endif()
  foreach(target IN LISTS arg_UNPARSED_ARGUMENTS)
    if(TARGET ${target})
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${arg_BATCH})
    endif()
  endforeach()
  if(arg_ALONE)
    set_source_files_properties(${arg_ALONE} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()

# tovrin_tests(<name> SOURCES ... [LIBS ...] [ONE_PROCESS [WAITS]] [EACH_CASE <suite>...] [EARLY <suite>...] [ISOLATED] [LOCK <name>])
# One GoogleTest program per library, registered with CTest: each suite as
# one test, one process for its cases (cmake/gtest_suites.cmake), or with
# ONE_PROCESS the whole program as one test, for cases that share a costly
# set-up (the software GPU device). The cases of the EACH_CASE suites are
# tests of their own: cases that fork or change what the whole process shares
# (environment, limits), and cases that may skip (without the real test data,
# or as root), so that CTest shows each skip. ISOLATED runs each test under
# tests/isolated.sh: programs whose tests start servers and programs (game
# servers take the first free port from 27015, which anything else may take
# between the probe and the server's bind). The tests of programs with one
# LOCK never run at the same time; with ISOLATED, only where they run
# unisolated. The EARLY suites' tests, and a ONE_PROCESS program that WAITS,
# start first of all: they last long, mostly waiting, so they run beside the
# rest; started last they would leave the cores idle.
function(tovrin_tests name)
  if(NOT TOVRIN_TESTS OR TOVRIN_FUZZ)
    return()
  endif()
  cmake_parse_arguments(arg "ONE_PROCESS;WAITS;ISOLATED" "LOCK" "SOURCES;LIBS;EACH_CASE;EARLY" ${ARGN})
  set(launcher "")
  if(arg_ISOLATED)
    set(launcher ${TOVRIN_ISOLATED})
    if(TOVRIN_ISOLATION)
      set(arg_LOCK "")
    endif()
  endif()
  # GoogleTest's headers are the heaviest part of most test files: one
  # precompiled header, made once, serves every test program.
  if(NOT TARGET tovrin_test_pch)
    add_library(tovrin_test_pch OBJECT ${TOVRIN_CMAKE_DIR}/test_pch.cpp)
    tovrin_test_settings(tovrin_test_pch)
    target_precompile_headers(tovrin_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h> ${TOVRIN_STD_HEADERS})
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS})
  tovrin_test_settings(${name})
  target_precompile_headers(${name} REUSE_FROM tovrin_test_pch)
  # A position-independent test program has millions of relocations (most of
  # them the sanitizers' tables) for the loader to apply at every start.
  target_link_options(${name} PRIVATE -no-pie)
  if(arg_ONE_PROCESS)
    # Started first, beside the many short cases of the other programs.
    add_test(NAME ${name} COMMAND ${launcher} $<TARGET_FILE:${name}> WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES TIMEOUT 900 COST 10000)
    if(arg_WAITS)
      set_tests_properties(${name} PROPERTIES COST 40000)
    endif()
    if(arg_LOCK)
      set_tests_properties(${name} PROPERTIES RESOURCE_LOCK ${arg_LOCK})
    endif()
    return()
  endif()
  # The cases are listed when ctest starts, once for each new build of the
  # program.
  set(tests ${CMAKE_CURRENT_BINARY_DIR}/${name}_tests.cmake)
  file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake CONTENT
"if(EXISTS [==[$<TARGET_FILE:${name}>]==])
  if(NOT EXISTS [==[${tests}]==] OR
     NOT [==[${tests}]==] IS_NEWER_THAN [==[$<TARGET_FILE:${name}>]==] OR
     NOT [==[${tests}]==] IS_NEWER_THAN [==[${TOVRIN_CMAKE_DIR}/gtest_suites.cmake]==] OR
     NOT [==[${tests}]==] IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")
    include([==[${TOVRIN_CMAKE_DIR}/gtest_suites.cmake]==])
    tovrin_write_suite_tests(
      PROGRAM [==[$<TARGET_FILE:${name}>]==]
      LAUNCHER [==[${launcher}]==]
      WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==]
      CASE_TIMEOUT 300
      EACH_CASE ${arg_EACH_CASE}
      EARLY ${arg_EARLY}
      LOCK [==[${arg_LOCK}]==]
      OUT [==[${tests}]==])
  endif()
  include([==[${tests}]==])
else()
  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
endfunction()

# tovrin_fuzz_target(<name> SOURCES ... [LIBS ...] [SEEDS dir...] [SECONDS n])
# A fuzz entry (LLVMFuzzerTestOneInput) and a short run of it registered with
# CTest. With TOVRIN_LIBFUZZER (the sanitizer and fuzz builds) it links
# libFuzzer and grows a corpus from the starting inputs in the build folder, for
# SECONDS; elsewhere it links the project's own mutation driver. The target
# `fuzz_targets` builds every one of them.
# A demo used as a starting input takes seconds to read under the sanitizers.
set(TOVRIN_FUZZ_INPUT_SECONDS 30)  # time-out of one input
set(TOVRIN_FUZZ_RSS_MB 2048)  # memory limit of a run
# Without libFuzzer (the release build) the run is our driver's: every seed
# input, then a second of mutations, a smoke test of the optimised code;
# the fuzzing is the sanitizer build's, which runs each target with libFuzzer
# for its own SECONDS.
set(TOVRIN_DRIVER_SECONDS 1)
# The most seconds any target's libFuzzer run under CTest may take (empty:
# its own SECONDS); the sanitizer build's short runs set it.
set(TOVRIN_FUZZ_RUN_CAP "" CACHE STRING "longest CTest run of a fuzz target, in seconds")
function(tovrin_fuzz_target name)
  if(NOT TOVRIN_TESTS)
    return()
  endif()
  cmake_parse_arguments(arg "" "SECONDS" "SOURCES;LIBS;SEEDS" ${ARGN})
  if(NOT arg_SECONDS)
    set(arg_SECONDS 15)
  endif()
  if(TOVRIN_FUZZ_RUN_CAP AND arg_SECONDS GREATER TOVRIN_FUZZ_RUN_CAP)
    set(arg_SECONDS ${TOVRIN_FUZZ_RUN_CAP})
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  set(out ${CMAKE_BINARY_DIR}/fuzz/${name})
  file(MAKE_DIRECTORY ${out}/corpus ${out}/found)
  if(TOVRIN_LIBFUZZER)
    target_link_libraries(${name} PRIVATE ${arg_LIBS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_property(GLOBAL APPEND PROPERTY TOVRIN_FUZZ_TARGETS ${name})
    add_test(NAME fuzz.${name}
      COMMAND ${name} -max_total_time=${arg_SECONDS} -timeout=${TOVRIN_FUZZ_INPUT_SECONDS}
              -rss_limit_mb=${TOVRIN_FUZZ_RSS_MB} -print_final_stats=1 -artifact_prefix=${out}/found/
              ${out}/corpus ${arg_SEEDS})
  else()
    tovrin_test_optimisation(${name})
    target_link_libraries(${name} PRIVATE ${arg_LIBS} common_fuzz_driver)
    add_test(NAME fuzz.${name}
      COMMAND ${name} --seconds ${TOVRIN_DRIVER_SECONDS} --timeout ${TOVRIN_FUZZ_INPUT_SECONDS}
              --found ${out}/found ${arg_SEEDS})
  endif()
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 120)
  if(NOT TARGET fuzz_targets)
    add_custom_target(fuzz_targets)
  endif()
  add_dependencies(fuzz_targets ${name})
  set(kind driver)
  if(TOVRIN_LIBFUZZER)
    set(kind libfuzzer)
  endif()
  string(REPLACE ";" " " seeds "${arg_SEEDS}")
  set_property(GLOBAL APPEND PROPERTY TOVRIN_FUZZ_LIST "${name}\t${kind}\t$<TARGET_FILE:${name}>\t${seeds}\n")
endfunction()

# Writes <build>/fuzz/targets.tsv (name, kind, program, seeds) for
# scripts/fuzz.sh; called once, after every folder.
function(tovrin_write_fuzz_list)
  get_property(list GLOBAL PROPERTY TOVRIN_FUZZ_LIST)
  string(REPLACE ";" "" list "${list}")
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzz/targets.tsv CONTENT "${list}")
endfunction()

# With TOVRIN_LIBFUZZER: libFuzzer's coverage (TOVRIN_FUZZ_COVERAGE, all of
# -fsanitize=fuzzer-no-link unless set) in every library the fuzz targets
# link, and nowhere else: it slows a compile by a sixth, and the other test
# programs gain nothing from it. Called once, after every folder.
function(tovrin_fuzz_coverage)
  if(NOT TOVRIN_LIBFUZZER)
    return()
  endif()
  get_property(queue GLOBAL PROPERTY TOVRIN_FUZZ_TARGETS)
  set(seen "")
  while(queue)
    list(POP_FRONT queue target)
    if(NOT TARGET ${target})
      continue()
    endif()
    get_target_property(aliased ${target} ALIASED_TARGET)
    if(aliased)
      set(target ${aliased})
    endif()
    if(target IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${target})
    get_target_property(imported ${target} IMPORTED)
    if(imported)
      continue()
    endif()
    get_target_property(type ${target} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      target_compile_options(${target} PRIVATE ${TOVRIN_FUZZ_COVERAGE})
      set_property(GLOBAL APPEND PROPERTY TOVRIN_FUZZ_COVERED ${target})
      get_target_property(links ${target} LINK_LIBRARIES)
    endif()
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    foreach(item IN LISTS links interface)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
      if(item AND NOT item MATCHES "^(\\$<|::@)" AND TARGET ${item})
        list(APPEND queue ${item})
      endif()
    endforeach()
  endwhile()
endfunction()

# Sets <out> to every target the project's folders define.
function(tovrin_all_targets out)
  set(dirs ${CMAKE_SOURCE_DIR})
  set(targets "")
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    get_property(here DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND dirs ${subdirs})
    list(APPEND targets ${here})
  endwhile()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Every C++ target without a precompiled header of its own takes
# TOVRIN_STD_HEADERS precompiled once (they cost about 2 s a file at -O0).
# clang takes a header only where it was made with the file's own
# optimisation, fortification and coverage, so there is one for the
# libraries, one for the unoptimised test code (tovrin_test_optimisation)
# and one with libFuzzer's coverage for the targets that have it. Called
# once, after every folder and tovrin_fuzz_coverage().
function(tovrin_std_pch)
  get_property(covered GLOBAL PROPERTY TOVRIN_FUZZ_COVERED)
  tovrin_all_targets(targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    get_target_property(sources ${target} SOURCES)
    if(own OR reused OR NOT sources MATCHES "\\.(cpp|cc|cxx)(;|$)")
      continue()
    endif()
    get_target_property(unoptimised ${target} TOVRIN_UNOPTIMISED)
    if(target IN_LIST covered)
      set(kind fuzz)
    elseif(unoptimised AND CMAKE_BUILD_TYPE STREQUAL "Release")
      set(kind unoptimised)
    else()
      set(kind plain)
    endif()
    if(NOT TARGET tovrin_std_pch_${kind})
      add_library(tovrin_std_pch_${kind} OBJECT ${TOVRIN_CMAKE_DIR}/std_pch.cpp)
      target_precompile_headers(tovrin_std_pch_${kind} PRIVATE ${TOVRIN_STD_HEADERS})
      # Threads::Threads compiles with -pthread, which a header must match:
      # every target that takes one compiles with it.
      target_compile_options(tovrin_std_pch_${kind} PRIVATE -pthread)
      if(kind STREQUAL "fuzz")
        target_compile_options(tovrin_std_pch_${kind} PRIVATE ${TOVRIN_FUZZ_COVERAGE})
      elseif(kind STREQUAL "unoptimised")
        tovrin_test_optimisation(tovrin_std_pch_${kind})
      endif()
    endif()
    target_precompile_headers(${target} REUSE_FROM tovrin_std_pch_${kind})
    target_compile_options(${target} PRIVATE -pthread)
  endforeach()
endfunction()

# With mold, every program names the project's static libraries it links
# before its own files as well as after: mold keeps an inline or template
# function from the first file on the line that defines it, so that a test
# program runs the libraries' copies of the header code, compiled as they
# ship, not its own unoptimised ones (tovrin_test_optimisation), nor the
# copies in GoogleTest's libraries. tools.header_copies checks it. Called
# once, after every folder.
function(tovrin_link_libraries_first)
  if(NOT TOVRIN_MOLD)
    return()
  endif()
  tovrin_all_targets(targets)
  set(programs "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND programs ${target})
    endif()
  endforeach()
  foreach(program IN LISTS programs)
    get_target_property(queue ${program} LINK_LIBRARIES)
    set(seen "")
    set(archives "")
    while(queue)
      list(POP_FRONT queue item)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
      if(NOT item OR item MATCHES "^(\\$<|::@)" OR NOT TARGET ${item} OR item IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${item})
      get_target_property(aliased ${item} ALIASED_TARGET)
      if(aliased)
        list(APPEND queue ${aliased})
        continue()
      endif()
      get_target_property(imported ${item} IMPORTED)
      if(imported)
        continue()
      endif()
      get_target_property(type ${item} TYPE)
      set(links "")
      if(type STREQUAL "STATIC_LIBRARY")
        list(APPEND archives $<TARGET_FILE:${item}>)
        get_target_property(links ${item} LINK_LIBRARIES)
      endif()
      get_target_property(interface ${item} INTERFACE_LINK_LIBRARIES)
      foreach(next IN LISTS links interface)
        if(next)
          list(APPEND queue ${next})
        endif()
      endforeach()
    endwhile()
    if(archives)
      target_link_options(${program} PRIVATE ${archives})
    endif()
  endforeach()
endfunction()
