# Helpers shared by every framework's CMakeLists.txt.
#
# kdn_add_library(<target> SHARED|STATIC DIRS <dir>... [PUBLIC_INCLUDES <dir>...]
#                 [PRIVATE_INCLUDES <dir>...] [LINKS <lib>...] [PRIVATE_LINKS <lib>...])
#   Builds the sources found in <dir>/src of each module directory.
# kdn_add_test_support(<target> DIR <dir> LINKS <lib>...)
#   The stubs, fakes and helpers shared by a framework's test programs (compiled once),
#   from the sources in <dir>; its headers are found by every program that links it.
# kdn_add_tests(<target> DIRS <dir>... LINKS <lib>... [INCLUDES <dir>...] [SHARDS <n>] [COST <c>])
#   One GoogleTest executable from the sources in each <dir>, registered with CTest
#   and listed in the global property KDN_TEST_PROGRAMS;
#   with SHARDS, as <n> entries <target>-<i>of<n>, each a GoogleTest shard of its tests;
#   COST tells CTest to start the entries early (it runs the costliest first).
# kdn_add_fuzzer(<target> SOURCES <file>... LINKS <lib>... SEEDS <dir> SECONDS <n> [DICT <file>])
#   A libFuzzer target, run as a test for <n> seconds from the seed folder.
# kdn_add_fuzzers(LINKS <lib>... SECONDS <n>)
#   One fuzz target for each fuzz/<Name>Fuzz.cpp of the current framework, with its
#   seeds in fuzz/<Name>Fuzz/ and an optional dictionary fuzz/<Name>Fuzz.dict.

function(kdn_add_library target kind)
  cmake_parse_arguments(A "" "" "DIRS;PUBLIC_INCLUDES;PRIVATE_INCLUDES;LINKS;PRIVATE_LINKS" ${ARGN})
  set(sources)
  foreach(d ${A_DIRS})
    file(GLOB s CONFIGURE_DEPENDS ${d}/src/*.cpp ${d}/src/*.c)
    list(APPEND sources ${s})
  endforeach()
  if(NOT sources)
    # Headers only, so far.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${A_PUBLIC_INCLUDES})
    target_link_libraries(${target} INTERFACE ${A_LINKS})
    return()
  endif()
  add_library(${target} ${kind} ${sources})
  target_include_directories(${target} PUBLIC ${A_PUBLIC_INCLUDES} PRIVATE ${A_PRIVATE_INCLUDES})
  foreach(d ${A_DIRS})
    if(EXISTS ${d}/LocalInterfaces)
      target_include_directories(${target} PRIVATE ${d}/LocalInterfaces)
    endif()
  endforeach()
  target_link_libraries(${target} PUBLIC ${A_LINKS} PRIVATE ${A_PRIVATE_LINKS})
  set_property(TARGET ${target} PROPERTY KDN_LIBRARY ON)
endfunction()

# The code the fuzz targets explore carries the fuzzer's coverage instrumentation.
function(kdn_fuzz_coverage target)
  if(KDN_BUILD_FUZZERS)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# The libraries of the project that a fuzz target loads (the libraries it
# links, and theirs) carry the coverage too; no other does, since no fuzz
# target reads it there, and it slows every test program and the host, and
# their start, by a fifth. Run once every library and fuzz target is known.
function(kdn_fuzz_coverage_of_fuzzed_libraries)
  get_property(pending GLOBAL PROPERTY KDN_FUZZ_TARGETS)
  set(seen)
  while(pending)
    list(POP_FRONT pending target)
    if(NOT TARGET ${target} OR target IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${target})
    get_target_property(aliased ${target} ALIASED_TARGET)
    if(aliased)
      list(APPEND pending ${aliased})
      continue()
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${target} LINK_LIBRARIES)
      get_target_property(library ${target} KDN_LIBRARY)
      if(library)
        kdn_fuzz_coverage(${target})
      endif()
    endif()
    if(links)
      list(APPEND pending ${links})
    endif()
  endwhile()
endfunction()
if(KDN_BUILD_FUZZERS)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kdn_fuzz_coverage_of_fuzzed_libraries)
endif()

# Test code itself is never optimised: in an optimised build the libraries
# under test are, and compiling the test bodies at -O0 nearly halves their cost.
# GoogleTest's assertions guard themselves against a dangling else; gcc still
# warns when one is the body of an unbraced if.
function(kdn_test_code_options target)
  target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O0>)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-dangling-else)
  endif()
endfunction()

# Every test unit parses GoogleTest and much of the standard library: the test
# programs share one precompiled copy, made by a program of their own that is
# compiled exactly as they are.
function(kdn_test_precompiled_headers target)
  if(NOT KDN_PRECOMPILE_TEST_HEADERS)
    return()
  endif()
  if(NOT TARGET KDNTestHeaders)
    set(main ${CMAKE_BINARY_DIR}/KDNTestHeaders.cpp)
    if(NOT EXISTS ${main})
      file(WRITE ${main} "int main() { return 0; }\n")
    endif()
    add_executable(KDNTestHeaders ${main})
    kdn_test_code_options(KDNTestHeaders)
    target_link_libraries(KDNTestHeaders PRIVATE GTest::gtest)
    target_precompile_headers(KDNTestHeaders PRIVATE
      <gtest/gtest.h> <algorithm> <functional> <map> <memory> <set> <sstream> <string> <vector>)
  endif()
  target_precompile_headers(${target} REUSE_FROM KDNTestHeaders)
endfunction()

function(kdn_add_test_support target)
  if(NOT KDN_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "DIR" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${A_DIR}/*.cpp)
  if(sources)
    # Objects, not an archive: every program gets every fake, so that fakes
    # registered at load time (late types) exist whichever ones it names.
    add_library(${target} OBJECT ${sources})
    kdn_test_code_options(${target})
    target_include_directories(${target} PUBLIC ${A_DIR})
    target_link_libraries(${target} PUBLIC ${A_LINKS} GTest::gtest)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${A_DIR})
    target_link_libraries(${target} INTERFACE ${A_LINKS} GTest::gtest)
  endif()
endfunction()

# Every CTest entry runs as a user of its own: its settings folder
# (CATUserSettingPath) and its home are folders of the build, emptied before
# each run by the entry KDNTestUserFolders, and no administrator's folder
# applies unless a test names one. So a test never reads the options the
# machine's user saved, and never writes into that user's home. A test
# program started without them makes a user of its own
# (KDNTestProgramEnvironment.cpp); KDN_TEST_USER tells it that it has one.
set(KDN_TEST_USER_ROOT ${CMAKE_BINARY_DIR}/test-users)
if(KDN_BUILD_TESTS OR KDN_BUILD_FUZZERS)
  add_test(NAME KDNTestUserFolders COMMAND ${CMAKE_COMMAND} -E rm -rf ${KDN_TEST_USER_ROOT})
  set_tests_properties(KDNTestUserFolders PROPERTIES FIXTURES_SETUP KDNTestUsers)
endif()

# Sets KDN_TEST_USER_ENVIRONMENT, in the caller's scope, to the environment of
# the CTest entry <name> as a user of its own, and makes the entry wait for the
# folders to be emptied.
function(kdn_test_user_folders name)
  set(user ${KDN_TEST_USER_ROOT}/${name})
  set(KDN_TEST_USER_ENVIRONMENT
      "KDN_TEST_USER=${user};CATUserSettingPath=${user}/settings;HOME=${user}/home;CATReferenceSettingPath="
      PARENT_SCOPE)
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED KDNTestUsers)
endfunction()

function(kdn_add_tests target)
  if(NOT KDN_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "SHARDS;COST" "DIRS;LINKS;INCLUDES" ${ARGN})
  set(sources)
  foreach(d ${A_DIRS})
    file(GLOB s CONFIGURE_DEPENDS ${d}/*.cpp)
    list(APPEND sources ${s})
  endforeach()
  if(NOT sources)
    return()
  endif()
  foreach(l ${A_LINKS})
    if(NOT TARGET ${l})
      message(STATUS "${target}: ${l} is not built yet, tests skipped")
      return()
    endif()
  endforeach()
  # Run alone, the program finds the source tree and the build by itself and
  # makes its own user (see KDNTestProgramEnvironment.cpp, compiled once).
  if(NOT TARGET KDNTestProgramEnvironment)
    add_library(KDNTestProgramEnvironment OBJECT ${PROJECT_SOURCE_DIR}/cmake/KDNTestProgramEnvironment.cpp)
    target_compile_definitions(KDNTestProgramEnvironment PRIVATE
      KDN_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KDN_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
  endif()
  add_executable(${target} ${sources} $<TARGET_OBJECTS:KDNTestProgramEnvironment>)
  set_property(GLOBAL APPEND PROPERTY KDN_TEST_PROGRAMS ${target})
  kdn_test_code_options(${target})
  kdn_test_precompiled_headers(${target})
  target_include_directories(${target} PRIVATE ${A_INCLUDES})
  target_link_libraries(${target} PRIVATE ${A_LINKS} GTest::gtest GTest::gtest_main)
  set(environment "KDN_SOURCE_DIR=${CMAKE_SOURCE_DIR};KDN_BINARY_DIR=${CMAKE_BINARY_DIR}")
  if(NOT A_SHARDS OR A_SHARDS LESS 2)
    add_test(NAME ${target} COMMAND ${target} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    kdn_test_user_folders(${target})
    set_tests_properties(${target} PROPERTIES ENVIRONMENT "${environment};${KDN_TEST_USER_ENVIRONMENT}")
    if(A_COST)
      set_tests_properties(${target} PROPERTIES COST ${A_COST})
    endif()
    return()
  endif()
  # A long program runs as several CTest entries, each one GoogleTest shard of
  # its tests, so that they run beside each other and beside the other
  # programs. Its tests mostly wait for the programs they start: the shards
  # overlap those waits even on two cores.
  math(EXPR last "${A_SHARDS} - 1")
  foreach(i RANGE ${last})
    math(EXPR n "${i} + 1")
    set(name ${target}-${n}of${A_SHARDS})
    add_test(NAME ${name} COMMAND ${target} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    kdn_test_user_folders(${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
      "${environment};GTEST_TOTAL_SHARDS=${A_SHARDS};GTEST_SHARD_INDEX=${i};${KDN_TEST_USER_ENVIRONMENT}")
    if(A_COST)
      set_tests_properties(${name} PROPERTIES COST ${A_COST})
    endif()
  endforeach()
endfunction()

function(kdn_add_fuzzer target)
  if(NOT KDN_BUILD_FUZZERS)
    return()
  endif()
  cmake_parse_arguments(A "" "SEEDS;SECONDS;DICT" "SOURCES;LINKS" ${ARGN})
  add_executable(${target} ${A_SOURCES})
  target_link_libraries(${target} PRIVATE ${A_LINKS})
  kdn_fuzz_coverage(${target})
  set_property(GLOBAL APPEND PROPERTY KDN_FUZZ_TARGETS ${A_LINKS})
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  # New inputs go to a folder of the build; the seeds stay untouched.
  set(work ${CMAKE_BINARY_DIR}/fuzz-corpus/${target})
  file(MAKE_DIRECTORY ${work})
  set(dict)
  if(A_DICT)
    set(dict -dict=${A_DICT})
  endif()
  add_test(NAME ${target}
           COMMAND ${target} -max_total_time=${A_SECONDS} -timeout=20 -rss_limit_mb=3000
                   -print_final_stats=1 ${dict} ${work} ${A_SEEDS}
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  # A fuzz run takes its fixed time: start it first, beside the unit tests.
  kdn_test_user_folders(${target})
  set_tests_properties(${target} PROPERTIES TIMEOUT 600 COST 10000 ENVIRONMENT
    "KDN_SOURCE_DIR=${CMAKE_SOURCE_DIR};KDN_BINARY_DIR=${CMAKE_BINARY_DIR};${KDN_TEST_USER_ENVIRONMENT}")
endfunction()

function(kdn_add_fuzzers)
  cmake_parse_arguments(A "" "SECONDS" "LINKS" ${ARGN})
  file(GLOB fuzzers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*Fuzz.cpp)
  foreach(f ${fuzzers})
    get_filename_component(name ${f} NAME_WE)
    set(dict)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${name}.dict)
      set(dict DICT ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${name}.dict)
    endif()
    kdn_add_fuzzer(${name}
      SOURCES ${f}
      LINKS ${A_LINKS}
      SEEDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${name}
      ${dict}
      SECONDS ${A_SECONDS})
  endforeach()
endfunction()
