// Where raw text ends for the readers that take it in chunks (the matrix
// text reader, the table reader): at its first NUL. Nothing after it is
// read, in that chunk or any later one.
#pragma once

#include <cstring>
#include <string_view>

namespace tessarin::detail {

// Chunk up to its first NUL. Ended becomes true when there is one, and is
// left as it was otherwise.
//   "1 2\0 3" -> "1 2", Ended true;  "1 2" -> "1 2", Ended unchanged
[[nodiscard]] inline std::string_view UpToNul(std::string_view Chunk, bool& Ended) {
    const void* Nul = std::memchr(Chunk.data(), 0, Chunk.size());
    if (Nul == nullptr) return Chunk;
    Ended = true;
    return Chunk.substr(0, std::size_t(static_cast<const char*>(Nul) - Chunk.data()));
}

} // namespace tessarin::detail
