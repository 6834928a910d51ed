// The main of every benchmark program, after its application object.
#pragma once

#include "platform/ui/MessageBox.h"

#include <benchmark/benchmark.h>

namespace bench {

// Runs the benchmarks the command line names, every message box answered by
// the seam (a box on the offscreen platform would wait for no one).
inline int rodaBenchmarks(int& argc, char** argv) {
    platform::ui::MessageBoxSeam::arm();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
