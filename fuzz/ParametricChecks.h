// The check of entries with parameters (exact/Parametric.h), run on
// arbitrary bytes by its fuzz target and by the corpus replay test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tessarin::fuzz {

// The bytes are one entry's text ("(k+1)/(k-1)", "2a*b"). It reads as a
// value, as no number (EError) or past a limit (EExactLimit), never anything
// else; a value's text (unless longer than the reader takes) and its
// factored text each read back as the same value, and its 2 x 2 matrix [x 1 / 1 x] has the
// determinant x^2-1.
std::string CheckParametricText(const uint8_t* Data, size_t Size);

} // namespace tessarin::fuzz
