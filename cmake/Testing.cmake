# Registers a GoogleTest program with CTest, one CTest test per test case.
# Window tests run on Qt's offscreen platform.
#
# Every test has a time limit, so that a test that hangs fails instead of
# holding CI for CTest's default 1500 s: TESSARIN_TEST_TIMEOUT seconds unless
# its registration gives a larger one, with the reason beside it. The CTest
# test test_time_limits checks that none is left without.
include(GoogleTest)
find_package(GTest REQUIRED)
set(TESSARIN_TEST_TIMEOUT 120)

#   tessarin_add_test(NAME SOURCES ... [LIBS ...] [TIMEOUT seconds])
function(tessarin_add_test NAME)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT ${TESSARIN_TEST_TIMEOUT})
  endif()
  add_executable(${NAME} ${ARG_SOURCES})
  target_link_libraries(${NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  tessarin_target_warnings(${NAME})
  gtest_discover_tests(${NAME} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${ARG_TIMEOUT})
endfunction()

# A test that runs a command (a script, a validator) rather than a GoogleTest
# program, with the same default limit:
#   tessarin_add_command_test(NAME COMMAND ... [TIMEOUT seconds] [LABELS ...])
function(tessarin_add_command_test NAME)
  cmake_parse_arguments(ARG "" "TIMEOUT" "COMMAND;LABELS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT ${TESSARIN_TEST_TIMEOUT})
  endif()
  add_test(NAME ${NAME} COMMAND ${ARG_COMMAND})
  set_tests_properties(${NAME} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  if(ARG_LABELS)
    set_tests_properties(${NAME} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()
