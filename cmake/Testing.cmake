# Registers a GoogleTest program with CTest, one CTest test per test case.
# Window tests run on Qt's offscreen platform.
include(GoogleTest)
find_package(GTest REQUIRED)
function(tessarin_add_test NAME)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${NAME} ${ARG_SOURCES})
  target_link_libraries(${NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  tessarin_target_warnings(${NAME})
  gtest_discover_tests(${NAME} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
