// Sentences per second of the whole engine (TS_translateSimple then TS_getInfo per sentence)
// on English prose found on the machine (manual pages and licences), the time to load the
// system dictionary and the resident memory once it is loaded.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "wb/engine/tran_engine_ej.h"
#include "wb/testsupport/prose_corpus.h"
#include "wb/testsupport/bench_main.h"

using wb::engine::TRTranEngineEJ;

namespace {

constexpr std::size_t kWanted = 12000;

// Gathered on the first call and kept, so a caller that fetches the list before its timing loop
// leaves that work out of the measurement.
const std::vector<std::string>& sentences() {
    static const std::vector<std::string> all =
        wb::testsupport::proseSentences({.wanted = kWanted, .minWords = 10, .maxWords = 30});
    return all;
}

// Resident size from the VmRSS line, or 0 when the file or the line is missing. The label is six
// characters, hence substr(6); stol skips the blanks after it and stops at the unit.
long residentKiB() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

const std::string kHome = WB_ENGINE_HOME;

void BM_LoadSystemDictionary(benchmark::State& state) {
    const long before = residentKiB();
    int rc = 0;
    std::unique_ptr<TRTranEngineEJ> engine;
    for (auto _ : state) {
        // The assignment destroys the previous pass's engine after the new one is constructed but
        // before TS_init, so from the second pass on the time includes that teardown.
        engine = std::make_unique<TRTranEngineEJ>();
        rc = engine->TS_init(kHome);
        benchmark::DoNotOptimize(rc);
    }
    // Holds the result of the last pass only.
    if (rc != 0) {
        state.SkipWithError("the engine does not start (is the system dictionary built?)");
        return;
    }
    state.counters["init_result"] = rc;
    // The last engine is still alive here, so its memory is counted; 1024 turns KiB into MiB.
    state.counters["rss_after_load_MB"] = residentKiB() / 1024.0;
    state.counters["rss_growth_MB"] = (residentKiB() - before) / 1024.0;
}
BENCHMARK(BM_LoadSystemDictionary)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TranslateSentences(benchmark::State& state) {
    const auto& all = sentences();
    if (all.size() < 10000) {
        state.SkipWithError("fewer than 10,000 sentences of English prose on this machine");
        return;
    }
    TRTranEngineEJ engine;
    // Loading happens before the loop and is not timed.
    if (engine.TS_init(kHome) != 0) {
        state.SkipWithError("the engine does not start (is the system dictionary built?)");
        return;
    }
    auto info = std::make_unique<TRInfo>();
    TRText out;
    std::size_t i = 0, translated = 0;
    for (auto _ : state) {
        // Passed by pointer, so it is set back to the full buffer size for each sentence.
        uint32_t length = sizeof(out);
        TRPhrase a{}, b{};
        engine.TS_translateSimple(0, 0, all[i].c_str(), "", &length, out, &a, &b);
        uint32_t infoLength = 64004;
        engine.TS_getInfo(0, &infoLength, info.get(), &a, &b);
        benchmark::DoNotOptimize(out);
        // Wraps round: with 10,000 sentences, the last 2,000 of the 12,000 iterations repeat the
        // first 2,000.
        i = (i + 1) % all.size();
        ++translated;
    }
    state.SetItemsProcessed(int64_t(translated));
    state.counters["sentences"] = double(all.size());
    state.counters["rss_MB"] = residentKiB() / 1024.0;
}
// At least one pass over the 10,000+ sentences.
BENCHMARK(BM_TranslateSentences)->Unit(benchmark::kMicrosecond)->Iterations(kWanted);

}  // namespace

int main(int argc, char** argv) { return wb::testsupport::runBenchmarks(argc, argv); }
