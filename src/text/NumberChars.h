// Byte classes for the matrix text scanners: a table lookup per byte keeps
// the scanning loops short.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tessarin::detail {

enum TCharClass : uint8_t { ccSeparator = 0, ccNumber = 1, ccLineBreak = 2 };

// Number characters, with CR and LF as separators (a line read whole).
inline constexpr std::array<uint8_t, 256> LineClasses = [] {
    std::array<uint8_t, 256> T{};
    for (std::size_t C = '0'; C <= '9'; ++C)
        T[C] = ccNumber;
    T['+'] = T['-'] = T['.'] = ccNumber;
    return T;
}();

// The same, with CR and LF as line breaks (raw text).
inline constexpr std::array<uint8_t, 256> TextClasses = [] {
    std::array<uint8_t, 256> T = LineClasses;
    T['\r'] = T['\n'] = ccLineBreak;
    return T;
}();

inline uint8_t ClassOf(const std::array<uint8_t, 256>& Table, char C) {
    return Table[static_cast<unsigned char>(C)];
}

} // namespace tessarin::detail
