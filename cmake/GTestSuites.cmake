# Run after a test program is linked (cmake -P): lists its test cases and writes a ctest file
# with one ctest test per test suite (the program run with --gtest_filter=Suite.*).
# Variables: TEST_EXECUTABLE, TEST_WORKING_DIR, TEST_ENVIRONMENT, CTEST_FILE, DISCOVERY_TIMEOUT,
# SUITES_ROOT (the folder below which every test program's list of suites is written), DESK_RUNNER
# (the script that runs a command on an X server of its own).
# A suite whose name begins with "Desk" sends real X events to the windows it shows: it runs
# through DESK_RUNNER, on a virtual X server started for it alone, rather than offscreen.
cmake_policy(SET CMP0057 NEW)
execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${TEST_WORKING_DIR}"
  TIMEOUT ${DISCOVERY_TIMEOUT}
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}\n${errors}")
endif()

# A suite line is the suite's name and a dot, perhaps followed by "  # TypeParam = ..."; the
# cases below it are indented.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.( .*)?$")
    list(APPEND suites "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES suites)
if(NOT suites)
  message(FATAL_ERROR "${TEST_EXECUTABLE} lists no tests:\n${listing}")
endif()

# ctest knows a test by its name alone: a suite of the same name in another test program would
# be two entries under one name (`ctest -R` would run both, a failure would not tell which).
if(SUITES_ROOT)
  file(GLOB_RECURSE others "${SUITES_ROOT}/*_suites.cmake")
  list(REMOVE_ITEM others "${CTEST_FILE}")
  foreach(other IN LISTS others)
    file(STRINGS "${other}" registered REGEX "^add_test\\(\\[==\\[")
    foreach(line IN LISTS registered)
      # The program is the last word before the filter (a Desk suite's runner comes first).
      if(line MATCHES "^add_test\\(\\[==\\[([A-Za-z0-9_/-]+)\\]==\\] (\\[==\\[[^]]+\\]==\\] )?\\[==\\[([^]]+)\\]==\\] \\[==\\[--gtest_filter")
        set(program "${CMAKE_MATCH_3}")
        # A share of a long suite ("Suite/2-of-5") is that suite.
        string(REGEX REPLACE "/[0-9]+-of-[0-9]+$" "" name "${CMAKE_MATCH_1}")
        if(NOT program STREQUAL TEST_EXECUTABLE AND name IN_LIST suites)
          message(FATAL_ERROR "${TEST_EXECUTABLE} holds the test suite ${name}, which ${program} holds too: "
                              "ctest knows a suite by its name alone, so give one of them another name.")
        endif()
      endif()
    endforeach()
  endforeach()
endif()

# The long suites' seconds (SUITE_TIMES, "Suite seconds" a line): ctest starts the longest first
# where it has no figures of its own, and a suite of more than `share` seconds runs as several
# ctest tests "Suite/K-of-N", each the K-th share of its cases (the test program's own sharding,
# GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX), so that no single test holds the whole run back.
# A third figure ("Suite seconds most") bounds the cases of one share: a suite of a few cases
# far longer than the others, which the sharding (every N-th case into one share) could put
# together in one share however many shares there are.
set(share 25)
set(seconds_of "")
if(SUITE_TIMES AND EXISTS "${SUITE_TIMES}")
  file(STRINGS "${SUITE_TIMES}" timed REGEX "^[A-Za-z0-9_/]+ [0-9]+( [0-9]+)?$")
  foreach(line IN LISTS timed)
    string(REPLACE " " ";" pair "${line}")
    list(GET pair 0 name)
    list(GET pair 1 secs)
    set("seconds_${name}" ${secs})
    list(LENGTH pair fields)
    if(fields EQUAL 3)
      list(GET pair 2 most)
      set("most_${name}" ${most})
    endif()
  endforeach()
endif()

# A case's own figure ("Suite.Case seconds"), for a case far longer than its suite's others: the
# share that holds it (gtest puts the suite's N-th runnable case into share N modulo the shares)
# costs that much more, so that ctest starts it among the first rather than among the short shares.
set(timed_cases "")
if(SUITE_TIMES AND EXISTS "${SUITE_TIMES}")
  file(STRINGS "${SUITE_TIMES}" timed_cases REGEX "^[A-Za-z0-9_/]+\\.[A-Za-z0-9_/]+ [0-9]+$")
endif()
foreach(line IN LISTS timed_cases)
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.([A-Za-z0-9_/]+) ([0-9]+)$")
    set("case_seconds_${CMAKE_MATCH_1}.${CMAKE_MATCH_2}" ${CMAKE_MATCH_3})
  endif()
endforeach()

# The runnable cases of `suite`, in the order the program lists (and shards) them.
function(suite_cases suite out)
  set(cases "")
  set(in_suite FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z0-9_/]+)\\.( .*)?$")
      if(CMAKE_MATCH_1 STREQUAL suite)
        set(in_suite TRUE)
      else()
        set(in_suite FALSE)
      endif()
    elseif(in_suite AND NOT line MATCHES "^  DISABLED_" AND line MATCHES "^  ([A-Za-z0-9_/]+)")
      list(APPEND cases "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${out} "${cases}" PARENT_SCOPE)
endfunction()

# The cost of each of the `shards` shares of `suite` (a list, share 1 first): the seconds of the
# timed cases it holds, and the rest of the suite's seconds spread evenly.
function(share_costs suite secs shards out)
  set(listed "")
  foreach(k RANGE 1 ${shards})
    list(APPEND listed 0)
  endforeach()
  set(timed_total 0)
  set(index 0)
  suite_cases(${suite} cases)
  foreach(case IN LISTS cases)
    if(DEFINED "case_seconds_${suite}.${case}")
      math(EXPR k "${index} % ${shards}")
      list(GET listed ${k} before)
      math(EXPR after "${before} + ${case_seconds_${suite}.${case}}")
      list(REMOVE_AT listed ${k})
      list(INSERT listed ${k} ${after})
      math(EXPR timed_total "${timed_total} + ${case_seconds_${suite}.${case}}")
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  math(EXPR rest "(${secs} - ${timed_total}) / ${shards}")
  if(rest LESS 0)
    set(rest 0)
  endif()
  set(costs "")
  foreach(c IN LISTS listed)
    math(EXPR c "${c} + ${rest}")
    list(APPEND costs ${c})
  endforeach()
  set(${out} "${costs}" PARENT_SCOPE)
endfunction()

set(script "")
foreach(suite IN LISTS suites)
  set(runner "")
  if(suite MATCHES "^Desk" AND DESK_RUNNER)
    set(runner "[==[${DESK_RUNNER}]==] ")
  endif()
  set(props "WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==] SKIP_RETURN_CODE 77")
  set(shards 1)
  set(secs 0)
  if(DEFINED "seconds_${suite}")
    set(secs ${seconds_${suite}})
    math(EXPR shards "(${secs} + ${share} - 1) / ${share}")
    suite_cases(${suite} listed_cases)
    list(LENGTH listed_cases cases)
    if(DEFINED "most_${suite}" AND most_${suite} GREATER 0)
      math(EXPR fewest "(${cases} + ${most_${suite}} - 1) / ${most_${suite}}")
      if(fewest GREATER shards)
        set(shards ${fewest})
      endif()
    endif()
    if(shards GREATER cases)
      set(shards ${cases})
    endif()
    if(shards LESS 1)
      set(shards 1)
    endif()
  endif()
  if(shards EQUAL 1)
    string(APPEND script
      "add_test([==[${suite}]==] ${runner}[==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${suite}]==] PROPERTIES ${props} ENVIRONMENT [==[${TEST_ENVIRONMENT}]==] COST ${secs})\n")
  else()
    math(EXPR last "${shards} - 1")
    share_costs(${suite} ${secs} ${shards} costs)
    foreach(k RANGE ${last})
      list(GET costs ${k} cost)
      math(EXPR number "${k} + 1")
      set(name "${suite}/${number}-of-${shards}")
      set(environment "${TEST_ENVIRONMENT}")
      if(environment)
        string(APPEND environment ";")
      endif()
      string(APPEND environment "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${k}")
      string(APPEND script
        "add_test([==[${name}]==] ${runner}[==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
        "set_tests_properties([==[${name}]==] PROPERTIES ${props} ENVIRONMENT [==[${environment}]==] COST ${cost})\n")
    endforeach()
  endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")
