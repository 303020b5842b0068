# Registers a GoogleTest program with CTest, one CTest test per test case.
# Window tests run on Qt's offscreen platform.
include(GoogleTest)
find_package(GTest REQUIRED)
function(tessarin_add_test NAME)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${NAME} ${ARG_SOURCES})
  target_link_libraries(${NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  tessarin_target_warnings(${NAME})
  if(WIN32)
    tessarin_windows_resources(${NAME} "Tessarin test program")
  endif()
  if(CMAKE_CROSSCOMPILING)
    # A program started under an emulator (Wine) costs far more than a test
    # case: one CTest test per program.
    add_test(NAME ${NAME} COMMAND ${NAME})
    set_tests_properties(${NAME} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  else()
    gtest_discover_tests(${NAME} DISCOVERY_MODE PRE_TEST
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()
