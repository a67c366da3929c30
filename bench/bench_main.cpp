// Entry point of the benchmark suites.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
