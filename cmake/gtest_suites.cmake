# Run by ctest before the tests (see tovrin_tests): lists a GoogleTest
# program's cases and writes the CTest tests that run them. A suite is one
# test, one process for all its cases, named "<Suite>.*"; a suite of one case
# keeps the case's name. Each case is a test of its own for the suites named
# EACH_CASE and for value- or type-parameterised suites, whose names show the
# parameter, as gtest_discover_tests names them. The tests of the EARLY
# suites, which mostly wait, start first of all.
cmake_minimum_required(VERSION 3.25)

# A group reports skipped only when every one of its cases skipped: gtest's
# summary then ends with the list of skipped cases.
set(TOVRIN_SUITE_SKIPPED [==[\[  PASSED  \] 0 tests\.
\[  SKIPPED \] [0-9]+ tests?, listed below:
(\[  SKIPPED \] [^
]*
)*$]==])

function(tovrin_write_suite_tests)
  cmake_parse_arguments(arg "" "PROGRAM;LAUNCHER;WORKING_DIRECTORY;CASE_TIMEOUT;OUT;LOCK" "EACH_CASE;EARLY" ${ARGN})
  # The tests run the program through the launcher, when one is given.
  set(run "[==[${arg_PROGRAM}]==]")
  if(arg_LAUNCHER)
    set(run "[==[${arg_LAUNCHER}]==] ${run}")
  endif()
  # Tests of one LOCK never run at the same time.
  set(lock "")
  if(arg_LOCK)
    set(lock " RESOURCE_LOCK [==[${arg_LOCK}]==]")
  endif()
  execute_process(
    COMMAND "${arg_PROGRAM}" --gtest_list_tests
    WORKING_DIRECTORY "${arg_WORKING_DIRECTORY}"
    TIMEOUT 120
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the cases of ${arg_PROGRAM} failed (${result}):\n${listing}${errors}")
  endif()
  foreach(char "[" "]" ";")
    string(FIND "${listing}" "${char}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "A case name of ${arg_PROGRAM} holds \"${char}\", which these tests do not quote")
    endif()
  endforeach()

  set(script "")
  set(suites "")
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    if(line STREQUAL "" OR line MATCHES "^Running main\\(\\)")
      continue()
    endif()
    if(NOT line MATCHES "^  ")
      # "Suite." or "Suite/0.  # TypeParam = T"
      string(REGEX REPLACE "\\.( *#.*)?$" "" suite "${line}")
      set(pretty_suite "${suite}")
      set(typed OFF)
      if(line MATCHES "#")
        string(REGEX REPLACE "/.*" "" pretty_suite "${line}")
        string(REGEX REPLACE ".*/[0-9]+[ .#]+TypeParam = (.*)" "<\\1>" type "${line}")
        set(typed ON)
      endif()
      string(REGEX REPLACE "^DISABLED_" "" pretty_suite "${pretty_suite}")
      list(APPEND suites "${suite}")
      set(cases_${suite} "")
      set(names_${suite} "")
      set(apart_${suite} OFF)
      if(typed OR suite IN_LIST arg_EACH_CASE)
        set(apart_${suite} ON)
      endif()
    else()
      # "  case" or "  case/0  # GetParam() = value"
      string(STRIP "${line}" test)
      if(test MATCHES "#")
        set(apart_${suite} ON)
        string(REGEX REPLACE "/[0-9]+[ #]+GetParam\\(\\) = " "/" pretty_test "${test}")
        string(REGEX REPLACE " +#.*" "" test "${test}")
      else()
        set(pretty_test "${test}")
      endif()
      string(REGEX REPLACE "^DISABLED_" "" pretty_test "${pretty_test}")
      set(name "${pretty_suite}.${pretty_test}")
      if(typed)
        set(name "${pretty_suite}.${pretty_test}${type}")
      endif()
      list(APPEND cases_${suite} "${test}")
      list(APPEND names_${suite} "${name}")
    endif()
  endforeach()

  foreach(suite IN LISTS suites)
    set(early "")
    if(suite IN_LIST arg_EARLY)
      set(early " COST 40000")
    endif()
    # Disabled cases stay tests of their own, shown as disabled.
    set(enabled "")
    foreach(test name IN ZIP_LISTS cases_${suite} names_${suite})
      if(suite MATCHES "^DISABLED_" OR test MATCHES "^DISABLED_" OR apart_${suite})
        string(APPEND script
          "add_test([==[${name}]==] ${run} [==[--gtest_filter=${suite}.${test}]==]"
          " --gtest_also_run_disabled_tests)\n"
          "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${arg_WORKING_DIRECTORY}]==]"
          " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==] TIMEOUT ${arg_CASE_TIMEOUT}${lock}${early})\n")
        if(suite MATCHES "^DISABLED_" OR test MATCHES "^DISABLED_")
          string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES DISABLED TRUE)\n")
        endif()
      else()
        list(APPEND enabled "${test}")
        set(only "${name}")
      endif()
    endforeach()
    list(LENGTH enabled count)
    if(count EQUAL 0)
      continue()
    endif()
    if(count EQUAL 1)
      string(APPEND script
        "add_test([==[${only}]==] ${run} [==[--gtest_filter=${suite}.${enabled}]==])\n"
        "set_tests_properties([==[${only}]==] PROPERTIES WORKING_DIRECTORY [==[${arg_WORKING_DIRECTORY}]==]"
        " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==] TIMEOUT ${arg_CASE_TIMEOUT}${lock}${early})\n")
      continue()
    endif()
    # A case's time limit for the first five, then a minute for each further
    # case; the larger groups start first (the EARLY ones before them).
    math(EXPR timeout "${arg_CASE_TIMEOUT} + 60 * (${count} - 5)")
    if(timeout LESS arg_CASE_TIMEOUT)
      set(timeout ${arg_CASE_TIMEOUT})
    endif()
    set(name "${suite}.*")
    set(cost " COST ${count}")
    if(early)
      set(cost "${early}")
    endif()
    string(APPEND script
      "add_test([==[${name}]==] ${run} [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${arg_WORKING_DIRECTORY}]==]"
      " SKIP_REGULAR_EXPRESSION [==[${TOVRIN_SUITE_SKIPPED}]==] TIMEOUT ${timeout}${cost}${lock})\n")
  endforeach()
  file(WRITE "${arg_OUT}" "${script}")
endfunction()
