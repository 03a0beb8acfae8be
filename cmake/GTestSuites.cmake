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
# ctest tests "Suite/K-of-N", each a share of its cases named in its filter, so that no single
# test holds the whole run back while each share still starts the program (and whatever its
# cases share) once for many cases.
# A third figure ("Suite seconds most") bounds the cases of one share.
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

# A case's own figure ("Suite.Case seconds"), for a case far longer than its suite's others: it is
# dealt to a share first (pack_shares), so that it does not meet another long case in one share,
# and that share costs that much more, so that ctest starts it among the first.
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

# The `shards` shares of `suite`: the cases are dealt out longest first, each to the share that
# costs least so far (among those holding fewer than `most` cases, 0: no bound; of two that cost
# alike, the one holding fewer cases), so that a case with a figure of its own starts a share of
# its own and the short cases fill the others. A case without a figure costs the rest of the
# suite's seconds spread evenly (cases of equal cost go round the shares in the program's order,
# every N-th case into one share). Sets `out_filters` (one gtest filter a share, share 1 first)
# and `out_costs` (each share's seconds).
function(pack_shares suite secs shards most out_filters out_costs)
  suite_cases(${suite} cases)
  set(timed_total 0)
  set(untimed 0)
  foreach(case IN LISTS cases)
    if(DEFINED "case_seconds_${suite}.${case}")
      math(EXPR timed_total "${timed_total} + ${case_seconds_${suite}.${case}}")
    else()
      math(EXPR untimed "${untimed} + 1")
    endif()
  endforeach()
  # In milliseconds, so that a suite of many short cases does not round each to nothing.
  set(rest_ms 0)
  if(untimed GREATER 0 AND secs GREATER timed_total)
    math(EXPR rest_ms "(${secs} - ${timed_total}) * 1000 / ${untimed}")
  endif()
  # Sorted as text: the cost descending (as its difference from a bound), then the program's order.
  set(order "")
  set(index 0)
  foreach(case IN LISTS cases)
    if(DEFINED "case_seconds_${suite}.${case}")
      math(EXPR ms "${case_seconds_${suite}.${case}} * 1000")
    else()
      set(ms ${rest_ms})
    endif()
    math(EXPR key "999999999 - ${ms}")
    string(LENGTH "${key}" digits)
    math(EXPR digits "10 - ${digits}")
    string(REPEAT "0" ${digits} pad)
    string(LENGTH "${index}" digits)
    math(EXPR digits "6 - ${digits}")
    string(REPEAT "0" ${digits} pad2)
    list(APPEND order "${pad}${key}:${pad2}${index}:${ms}")
    math(EXPR index "${index} + 1")
  endforeach()
  list(SORT order)
  math(EXPR last "${shards} - 1")
  foreach(k RANGE ${last})
    set(load_${k} 0)
    set(count_${k} 0)
    set(members_${k} "")
  endforeach()
  foreach(item IN LISTS order)
    string(REPLACE ":" ";" fields "${item}")
    list(GET fields 1 at)
    list(GET fields 2 ms)
    math(EXPR at "${at}")
    list(GET cases ${at} case)
    set(best -1)
    foreach(k RANGE ${last})
      if(most GREATER 0 AND NOT count_${k} LESS most)
        continue()
      endif()
      # The least cost, then the fewest cases (cases of no cost spread too).
      if(best EQUAL -1 OR load_${k} LESS load_${best}
         OR (load_${k} EQUAL load_${best} AND count_${k} LESS count_${best}))
        set(best ${k})
      endif()
    endforeach()
    if(best EQUAL -1)
      message(FATAL_ERROR "${suite}: ${shards} shares of at most ${most} cases cannot hold its cases")
    endif()
    math(EXPR load_${best} "${load_${best}} + ${ms}")
    math(EXPR count_${best} "${count_${best}} + 1")
    list(APPEND members_${best} "${suite}.${case}")
  endforeach()
  set(filters "")
  set(costs "")
  foreach(k RANGE ${last})
    list(JOIN members_${k} ":" filter)
    if(filter STREQUAL "")
      message(FATAL_ERROR "${suite}: share ${k} of ${shards} holds no case")
    endif()
    list(APPEND filters "${filter}")
    math(EXPR cost "(${load_${k}} + 999) / 1000")
    list(APPEND costs ${cost})
  endforeach()
  set(${out_filters} "${filters}" PARENT_SCOPE)
  set(${out_costs} "${costs}" PARENT_SCOPE)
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
    set(most 0)
    if(DEFINED "most_${suite}")
      set(most ${most_${suite}})
    endif()
    pack_shares(${suite} ${secs} ${shards} ${most} filters costs)
    math(EXPR last "${shards} - 1")
    foreach(k RANGE ${last})
      list(GET costs ${k} cost)
      list(GET filters ${k} filter)
      math(EXPR number "${k} + 1")
      set(name "${suite}/${number}-of-${shards}")
      string(APPEND script
        "add_test([==[${name}]==] ${runner}[==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
        "set_tests_properties([==[${name}]==] PROPERTIES ${props} ENVIRONMENT [==[${TEST_ENVIRONMENT}]==] COST ${cost})\n")
    endforeach()
  endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")
