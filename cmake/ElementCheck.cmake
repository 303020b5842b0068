# Every element is the 80-bit x87 extended real. Refuse to build where
# long double is anything else (a double, or a 128-bit quad).
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([[
#include <limits>
static_assert(std::numeric_limits<long double>::digits == 64, "");
int main() { return 0; }
]] TESSARIN_HAS_X87_LONG_DOUBLE)
if(NOT TESSARIN_HAS_X87_LONG_DOUBLE)
  message(FATAL_ERROR
    "Tessarin needs long double to be the 80-bit extended type with a 64-bit "
    "significand (x86/x86-64 with g++ or clang). This compiler and target do not provide it.")
endif()
