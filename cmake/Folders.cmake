# Each top-level folder is one static library made of every source below it, so that
# adding a file needs no edit of a shared list.
function(estate_folder_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  file(GLOB_RECURSE qrcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  if(NOT srcs)
    set(srcs ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${srcs} ${qrcs})
  set_target_properties(${name} PROPERTIES AUTORCC ON)
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  estate_unity_batches(${name})
endfunction()

# One test program per folder of tests/: every *.cpp below it, linked with GoogleTest.
# Each test suite is registered with ctest (see estate_test_suites below).
function(estate_folder_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} testsupport GTest::gtest)
  # Tables of cases name only the fields a case sets; the rest take their defaults. The
  # assertion macros expand to if/else, so an assertion under a plain if is not ambiguous.
  target_compile_options(${name} PRIVATE -Wno-missing-field-initializers -Wno-dangling-else)
  # The test programs' own sources are half of the source text: at -O1 their batches compile in a
  # quarter less time than at -O2, and the product's code they test keeps the build type's -O2
  # (its libraries; the benches are built as the product is).
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O1>)
  # Tests that read files of the source tree (templates, schema) find them through SourceTreeDir()
  # (platform/sourcetree.h), never through __FILE__, which the compiler cache may make relative,
  # nor through a definition on the compile line, which would make every source of a fresh clone
  # miss the cache.
  estate_unity_batches(${name})
  estate_test_suites(${name} "QT_QPA_PLATFORM=offscreen")
endfunction()

# Registers each test suite of the test program `target` with ctest as one test: the program
# run with --gtest_filter=Suite.*, in the target's build folder, with `environment` (one
# VAR=VALUE). The suites are listed once the program is linked. One process per suite rather
# than per case: starting a test program (loading Qt and its libraries, the fonts) takes longer
# than most cases, and a suite's cases share what they start once (a PostgreSQL server, the
# office suite's profile). A failing case is named in the test's output; one case alone runs
# with `build/tests/FOLDER/test_FOLDER --gtest_filter=Suite.Case`. A suite whose every case was
# skipped exits with 77, which ctest reports as skipped. A suite named Desk... runs on an X server
# of its own (scripts/on-x-display).
function(estate_test_suites target environment)
  set(ctest_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    BYPRODUCTS "${ctest_file}"
    COMMAND "${CMAKE_COMMAND}"
      -D "TEST_EXECUTABLE=$<TARGET_FILE:${target}>"
      -D "TEST_WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}"
      -D "TEST_ENVIRONMENT=${environment}"
      -D "CTEST_FILE=${ctest_file}"
      -D "SUITES_ROOT=${CMAKE_BINARY_DIR}/tests"
      -D "DESK_RUNNER=${CMAKE_SOURCE_DIR}/scripts/on-x-display"
      -D "DISCOVERY_TIMEOUT=60"
      -D "SUITE_TIMES=${CMAKE_SOURCE_DIR}/tests/suite-times.txt"
      -P "${CMAKE_SOURCE_DIR}/cmake/GTestSuites.cmake"
    VERBATIM)
  # The list is written after each link: a change of the suites' seconds, or of the script that
  # writes the list, links the program again.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/tests/suite-times.txt"
                                                             "${CMAKE_SOURCE_DIR}/cmake/GTestSuites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
  file(WRITE "${include_file}"
    "if(EXISTS \"${ctest_file}\")\n"
    "  include(\"${ctest_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# Sources compiled on their own, outside the batches of their target (see ESTATE_UNITY_BUILD in
# the top-level CMakeLists): they keep file-local helpers (anonymous namespaces, statics) named
# like another source's of the same folder, which one translation unit cannot hold twice.
# Paths are relative to the calling folder.
function(estate_compile_alone)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# Sources kept out of the batches of their target for the same reason, which do not clash with
# each other: compiled together in one batch of their own (a batch costs as much again as its
# sources for the headers it parses and their inline code).
function(estate_batch_apart first)
  get_filename_component(group ${first} NAME_WE)
  set_source_files_properties(${first} ${ARGN} PROPERTIES UNITY_GROUP "apart_${group}")
endfunction()

# Cuts the batched sources of `target` into batches of about ESTATE_UNITY_BATCH_KB kilobytes
# each, all of about the same size, in name order. Runs when its folder's CMakeLists.txt is
# done, so the sources that folder compiles on their own (estate_compile_alone) or apart
# (estate_batch_apart) are left out.
function(estate_unity_batches target)
  if(ESTATE_UNITY_BUILD)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL estate_unity_batches_now [[${target}]])")
  endif()
endfunction()

function(estate_unity_batches_now target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(batched "")
  set(total 0)
  foreach(src IN LISTS sources)
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    get_source_file_property(alone ${src} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(apart ${src} UNITY_GROUP)
    if(alone OR apart)
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY "${source_dir}" OUTPUT_VARIABLE path)
    file(SIZE "${path}" size)
    list(APPEND batched "${src}")
    math(EXPR total "${total} + ${size}")
  endforeach()
  list(LENGTH batched count)
  if(count EQUAL 0)
    return()
  endif()
  set(batches 1)
  if(ESTATE_UNITY_BATCH_KB GREATER 0)
    math(EXPR batches "(${total} + ${ESTATE_UNITY_BATCH_KB} * 1024 - 1) / (${ESTATE_UNITY_BATCH_KB} * 1024)")
  endif()
  # Source i of the name order goes to the batch its running total falls in.
  list(SORT batched)
  set(running 0)
  foreach(src IN LISTS batched)
    list(FIND sources "${src}" at)
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY "${source_dir}" OUTPUT_VARIABLE path)
    file(SIZE "${path}" size)
    math(EXPR batch "(${running} + ${size} / 2) * ${batches} / ${total}")
    set_source_files_properties(${src} PROPERTIES UNITY_GROUP "batch${batch}")
    math(EXPR running "${running} + ${size}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()
