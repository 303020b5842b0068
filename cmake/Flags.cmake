# Compiler settings, per target: every Tessarin target gets its warnings from
# tessarin_target_warnings; the sanitizers and assertions are build-wide modes.
option(TESSARIN_WERROR "Treat compiler warnings as errors" OFF)
option(TESSARIN_ASSERTIONS "Check stated preconditions (TESSARIN_ASSERT)" ${TESSARIN_SANITIZE})

option(TESSARIN_PEDANTIC "Stricter warnings on the toolkit-free layers (scripts/test.sh)" OFF)

function(tessarin_target_warnings TARGET)
  target_compile_options(${TARGET} PRIVATE -Wall -Wextra $<$<BOOL:${TESSARIN_WERROR}>:-Werror>)
  # MinGW's GCC 12 at -O3 warns falsely of overlapping copies (-Wrestrict)
  # inside libstdc++'s std::string wherever a literal and a string are joined
  # with + (about 40 places); the Linux builds keep the warning.
  if(WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${TARGET} PRIVATE -Wno-restrict)
  endif()
endfunction()

# The toolkit-free layers (base to cli) also pass the pedantic tier: no
# shadowed names, no silent narrowing or change of sign, no C casts, no
# polymorphic class without a virtual destructor, nothing beyond ISO C++.
# FLINT's and Arb's headers come in as SYSTEM, so their own warnings do not
# count; Qt's layer is held to -Wall -Wextra.
function(tessarin_target_pedantic TARGET)
  if(TESSARIN_PEDANTIC)
    target_compile_options(${TARGET} PRIVATE -Wshadow -Wconversion -Wsign-conversion
                           -Wold-style-cast -Wnon-virtual-dtor -Wpedantic)
  endif()
endfunction()

# Element arithmetic must round every operation on its own: no fused
# multiply-add, no fast-math reassociation. The engine and the text layer
# pass this on (PUBLIC) to whatever computes with their inline functions.
function(tessarin_exact_rounding TARGET)
  target_compile_options(${TARGET} PUBLIC -ffp-contract=off -fno-fast-math)
endfunction()

if(TESSARIN_ASSERTIONS)
  add_compile_definitions(TESSARIN_ASSERTIONS)
endif()

if(TESSARIN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The engine frees its aligned tables with the sized delete, which clang
# (before version 19) declares only when asked to.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options(-fsized-deallocation)
endif()

if(TESSARIN_TSAN)
  if(TESSARIN_SANITIZE)
    message(FATAL_ERROR "TESSARIN_TSAN and TESSARIN_SANITIZE cannot be combined")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
