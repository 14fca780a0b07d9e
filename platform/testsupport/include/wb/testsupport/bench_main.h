#pragma once
// The benchmarks' main: runs them as Google Benchmark's own main does, and answers 1 when any
// stopped with an error (a plug-in, engine home or generated file missing, a peer that
// disagrees), so that a run without its inputs fails instead of passing a figure off as one.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace wb::testsupport {

// Benchmarks with a reporter of their own derive it from this one.
class ErrorNotingReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;
    bool failed = false;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.error_occurred) failed = true;
        ConsoleReporter::ReportRuns(runs);
    }
};

// The exit status after a run: 1 (said on stderr) when a benchmark stopped with an error.
inline int exitStatus(const ErrorNotingReporter& reporter) {
    if (reporter.failed) std::fprintf(stderr, "benchmark FAILED: a run stopped with an error (see above)\n");
    return reporter.failed ? 1 : 0;
}

inline int runBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ErrorNotingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return exitStatus(reporter);
}

}  // namespace wb::testsupport
