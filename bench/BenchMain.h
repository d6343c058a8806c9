#pragma once

#include <benchmark/benchmark.h>

namespace bench {

// The benchmarks' main: the Qt application object the measured code needs
// (core, GUI or widgets) lives for the whole run.
template <class Application>
int runBenchmarks(int argc, char** argv)
{
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
