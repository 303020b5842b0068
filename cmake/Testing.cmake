# How tests are registered with CTest: a GoogleTest program gives one CTest
# test per test case (window tests run on Qt's offscreen platform), and a
# command (a script, a validator) gives one test.
#
# Every test has a time limit, so that a test that hangs fails instead of
# holding CI for CTest's default 1500 s: TESSARIN_TEST_TIMEOUT seconds unless
# its registration gives a larger one, with the reason beside it. The CTest
# test test_time_limits checks that no test is registered another way.
#
# Labels: every test has its part of the tree (app, matrix, cli, layers...,
# so ctest -L app runs the window tests); "slow" marks what the quick inner
# loop, ctest -LE slow, leaves out (lint, the package, the placement under a
# window manager); "lint" the checks of the source itself.
include(GoogleTest)
find_package(GTest REQUIRED)
set(TESSARIN_TEST_TIMEOUT 120)

# The part of the tree (the folder under tests/) a registration is made in.
function(tessarin_test_part OUT)
  file(RELATIVE_PATH part ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" part "${part}")
  set(${OUT} ${part} PARENT_SCOPE)
endfunction()

#   tessarin_add_test(NAME SOURCES ... [LIBS ...] [TIMEOUT seconds])
function(tessarin_add_test NAME)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT ${TESSARIN_TEST_TIMEOUT})
  endif()
  tessarin_test_part(part)
  add_executable(${NAME} ${ARG_SOURCES})
  target_link_libraries(${NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  tessarin_target_warnings(${NAME})
  if(WIN32)
    tessarin_windows_resources(${NAME} "Tessarin test program")
  endif()
  if(CMAKE_CROSSCOMPILING)
    # A program started under an emulator (Wine) costs far more than a test
    # case: one CTest test per program, with the same limit.
    add_test(NAME ${NAME} COMMAND ${NAME})
    set_tests_properties(${NAME} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                         TIMEOUT ${ARG_TIMEOUT} LABELS ${part})
  else()
    gtest_discover_tests(${NAME} DISCOVERY_MODE PRE_TEST
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${ARG_TIMEOUT}
                                    LABELS ${part})
  endif()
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
  tessarin_test_part(part)
  set_tests_properties(${NAME} PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS "${part};${ARG_LABELS}")
endfunction()
