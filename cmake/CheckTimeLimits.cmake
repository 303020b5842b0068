# Checks that every test of the tree gets a time limit: tests are registered
# only through tessarin_add_test and tessarin_add_command_test
# (cmake/Testing.cmake), which always set one.
#   cmake -DROOT=<source folder> -P cmake/CheckTimeLimits.cmake
# Prints each add_test or gtest_discover_tests call made elsewhere; fails
# when there is one.
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source folder> -P CheckTimeLimits.cmake")
endif()

file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/CMakeLists.txt ${ROOT}/*/CMakeLists.txt
     ${ROOT}/*.cmake)
list(FILTER files EXCLUDE REGEX "^(build|\\.git)/")
list(REMOVE_ITEM files cmake/Testing.cmake cmake/CheckTimeLimits.cmake)
set(found 0)
foreach(file IN LISTS files)
  file(STRINGS ${ROOT}/${file} lines REGEX "(^|[^_a-z])(add_test|gtest_discover_tests|gtest_add_tests)[ \t]*\\(")
  foreach(line IN LISTS lines)
    message("${file}: a test without the tree's time limit: ${line}")
    math(EXPR found "${found} + 1")
  endforeach()
endforeach()
if(found GREATER 0)
  message(FATAL_ERROR "${found} tests registered without a time limit")
endif()
message("Every test is registered with a time limit")
