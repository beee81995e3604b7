// The benchmarks' shared entry: quiet engine logs, then Google Benchmark's own options and run.
#include "bench/support/program.h"

int main(int argc, char** argv) { return Bench::RunBenchmarks(argc, argv); }
