// Counts the bytes the program holds on the heap, through the global
// operator new and delete of the benchmark program, and the peak since the
// last reset: the extra memory an operation needs is its peak less what was
// held before it.
#pragma once

#include <cstddef>

namespace tessarin::bench {

std::size_t HeldBytes();
// Starts a new peak at the bytes held now.
void ResetPeak();
std::size_t PeakBytes();
// How many allocations the program has made so far.
std::size_t Allocations();

} // namespace tessarin::bench
