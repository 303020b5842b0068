# Element arithmetic must round every operation on its own: no fused
# multiply-add, no fast-math reassociation.
add_compile_options(-Wall -Wextra -ffp-contract=off -fno-fast-math)

if(TESSARIN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(TESSARIN_TSAN)
  if(TESSARIN_SANITIZE)
    message(FATAL_ERROR "TESSARIN_TSAN and TESSARIN_SANITIZE cannot be combined")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Registers a GoogleTest program with CTest, one CTest test per test case.
include(GoogleTest)
find_package(GTest REQUIRED)
function(tessarin_add_test NAME)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${NAME} ${ARG_SOURCES})
  target_link_libraries(${NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${NAME} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
