// Timing an exact answer that may be refused by the limits of exact values:
// the refusal is then what is timed, named in the benchmark's label.
#pragma once

#include "exact/ExactLimits.h"
#include "exact/ExactMatrix.h"

#include <benchmark/benchmark.h>

#include <string>

namespace tessarin {

template <typename TWork> void Timed(benchmark::State& State, const TExactMatrix& A, TWork Work) {
    for (auto _ : State) {
        try {
            benchmark::DoNotOptimize(Work(A));
        } catch (const EExactLimit& E) {
            State.SetLabel(std::string("refused: ") + E.what());
        }
    }
}

} // namespace tessarin
