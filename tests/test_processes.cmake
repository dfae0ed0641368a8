# Read by CTest, not by the configure step: adds the CTest entries of a GoogleTest program
# and of the script tests. tests/CMakeLists.txt generates the calls (bw_test_program,
# bw_script_test).
#
# The tests of a program share one Wine process (or PARTS processes), but each test of the
# suites after FRESH_PROCESS and LONG gets one of its own; tests/sim/README.md ("Which tests
# share a process") says which suites, and why. What a test is selected by, and what a
# failure names, stays the single test: the environment selects tests by their full
# GoogleTest names, and GoogleTest's output names every failing test and case.
#
#   BW_TEST_REGEX       only the tests whose full names (Suite.Test, Prefix/Suite.Test/Case,
#                       or the script test's name) match this regular expression, in the
#                       syntax of ctest -R. Empty: every test.
#   BW_EACH_TEST_ALONE  when set and not 0: one entry, and one process, per test, named by
#                       the test's full name (how make list-tests lists the names).

cmake_policy(VERSION 3.25)

function(bw_test_selected name result)
  set(regex "$ENV{BW_TEST_REGEX}")
  if(regex STREQUAL "" OR name MATCHES "${regex}")
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

function(bw_each_test_alone result)
  if("$ENV{BW_EACH_TEST_ALONE}" STREQUAL "" OR "$ENV{BW_EACH_TEST_ALONE}" STREQUAL "0")
    set(${result} FALSE PARENT_SCOPE)
  else()
    set(${result} TRUE PARENT_SCOPE)
  endif()
endfunction()

# Adds an entry unless another program or script already has one of that name: two tests
# of the same full name in two programs would otherwise be one entry that runs either.
function(bw_add_entry name)
  get_property(taken GLOBAL PROPERTY BW_TEST_ENTRIES)
  if(name IN_LIST taken)
    message(FATAL_ERROR "Two CTest entries are named ${name}: give one of them another name")
  endif()
  set_property(GLOBAL APPEND PROPERTY BW_TEST_ENTRIES "${name}")
  add_test("${name}" ${ARGN})
endfunction()

# bw_add_script_test(NAME name COMMAND command args...)
function(bw_add_script_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME" "COMMAND")
  bw_test_selected("${arg_NAME}" selected)
  if(selected)
    bw_add_entry("${arg_NAME}" ${arg_COMMAND})
  endif()
endfunction()

# The program's tests as "Suite.Test" (full names, parameterised ones with their prefix and
# case), read from its --gtest_list_tests, which is run again only when the program changed.
function(bw_list_gtests program emulator working_directory list_file result)
  if(NOT EXISTS "${list_file}" OR NOT "${list_file}" IS_NEWER_THAN "${program}")
    execute_process(
      COMMAND ${emulator} "${program}" --gtest_list_tests
      WORKING_DIRECTORY "${working_directory}"
      TIMEOUT 120
      OUTPUT_VARIABLE listing
      ERROR_VARIABLE errors
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "Listing the tests of ${program} failed (${status}):\n${listing}\n${errors}")
    endif()
    file(WRITE "${list_file}" "${listing}")
  endif()
  file(READ "${list_file}" listing)
  # GoogleTest writes a parameter's value after the name as a comment ("  # GetParam() = ..."),
  # which is no part of the name; Wine ends lines with \r\n. No name holds ; [ or ], which
  # would upset CMake's lists.
  string(REGEX REPLACE "  # [^\n]*" "" listing "${listing}")
  string(REGEX REPLACE "[\r;]|\\[|\\]" "" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(names "")
  set(suite "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z0-9_/]+)\\.$")
      set(suite "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  ([A-Za-z0-9_/]+)$" AND NOT suite STREQUAL "")
      list(APPEND names "${suite}.${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(names STREQUAL "")
    message(FATAL_ERROR "${program} listed no tests")
  endif()
  set(${result} "${names}" PARENT_SCOPE)
endfunction()

# bw_add_gtest_processes(TEST_PROGRAM exe EMULATOR command... WORKING_DIRECTORY dir
#                        LIST_FILE file [PARTS n] FRESH_PROCESS suites... LONG suites...)
# One entry, named after the program, that runs its selected tests in one process, but for
# the suites after FRESH_PROCESS and LONG: each of their tests gets an entry and a process of
# its own, named after the test. PARTS n splits the shared tests over n entries and processes
# (GoogleTest's sharding), which CTest can run side by side. The LONG tests' entries are the
# pieces that let the cores finish together: CTest starts the entries that took longest in
# its earlier runs in this build first (CTestCostData.txt), each on the first free core.
function(bw_add_gtest_processes)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "TEST_PROGRAM;WORKING_DIRECTORY;LIST_FILE;PARTS" "EMULATOR;FRESH_PROCESS;LONG")
  get_filename_component(program_name "${arg_TEST_PROGRAM}" NAME_WE)
  if(NOT EXISTS "${arg_TEST_PROGRAM}")
    add_test("${program_name}_NOT_BUILT" "${program_name}_NOT_BUILT")
    return()
  endif()
  bw_list_gtests("${arg_TEST_PROGRAM}" "${arg_EMULATOR}" "${arg_WORKING_DIRECTORY}" "${arg_LIST_FILE}" names)

  set(suites "")
  foreach(name IN LISTS names)
    string(REGEX REPLACE "\\.[^.]*$" "" suite "${name}")
    list(APPEND suites "${suite}")
  endforeach()
  foreach(suite IN LISTS arg_FRESH_PROCESS arg_LONG)
    if(NOT suite IN_LIST suites)
      message(FATAL_ERROR "${program_name} has no suite ${suite}, which tests/CMakeLists.txt gives a process per test")
    endif()
  endforeach()

  bw_each_test_alone(each_alone)
  set(shared_tests "")    # selected tests that run in the program's one process
  set(shared_suites "")   # their suites
  set(partial_suites "")  # suites of which some test is not selected
  foreach(name suite IN ZIP_LISTS names suites)
    bw_test_selected("${name}" selected)
    if(NOT selected)
      list(APPEND partial_suites "${suite}")
    elseif(each_alone OR suite IN_LIST arg_FRESH_PROCESS OR suite IN_LIST arg_LONG)
      bw_add_entry("${name}" ${arg_EMULATOR} "${arg_TEST_PROGRAM}" "--gtest_filter=${name}")
      set_tests_properties("${name}" PROPERTIES WORKING_DIRECTORY "${arg_WORKING_DIRECTORY}")
    else()
      list(APPEND shared_tests "${name}")
      list(APPEND shared_suites "${suite}")
    endif()
  endforeach()
  if(shared_tests STREQUAL "")
    return()
  endif()

  # A whole suite as Suite.*, so that the command line stays short; otherwise test by test.
  set(patterns "")
  foreach(name suite IN ZIP_LISTS shared_tests shared_suites)
    if(NOT suite IN_LIST partial_suites)
      set(name "${suite}.*")
    endif()
    if(NOT name IN_LIST patterns)
      list(APPEND patterns "${name}")
    endif()
  endforeach()
  list(JOIN patterns ":" filter)

  list(LENGTH shared_tests parts)
  if(NOT arg_PARTS OR arg_PARTS LESS parts)
    set(parts ${arg_PARTS})
  endif()
  if(NOT parts GREATER 1)
    bw_add_entry("${program_name}" ${arg_EMULATOR} "${arg_TEST_PROGRAM}" "--gtest_filter=${filter}")
    set_tests_properties("${program_name}" PROPERTIES WORKING_DIRECTORY "${arg_WORKING_DIRECTORY}")
    return()
  endif()
  foreach(part RANGE 1 ${parts})
    set(entry "${program_name} (part ${part} of ${parts})")
    math(EXPR index "${part} - 1")
    bw_add_entry("${entry}" ${arg_EMULATOR} "${arg_TEST_PROGRAM}" "--gtest_filter=${filter}")
    set_tests_properties("${entry}" PROPERTIES
      WORKING_DIRECTORY "${arg_WORKING_DIRECTORY}"
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${parts};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()
