// Sentences per second of TRTranManager::translateSentence (memory off: the installed memory
// has no databases) against the bare engine messages it wraps (TS_translateSimple then
// TS_getInfo), each from an empty engine cache, on the same 10,000 sentences of English prose found
// on the machine (manual pages and licences), in the same run. The two are timed in alternating
// blocks of 500 sentences so that drift of the machine hits both alike. Counters: bare_sps,
// manager_sps and ratio (manager / bare; the target is at least 0.8).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "wb/apptest/real_engine.h"
#include "wb/testsupport/prose_corpus.h"
#include "wb/tdecoder.h"
#include "wb/trpreference.h"
#include "wb/trsentence.h"
#include "wb/trtranmanager.h"
#include "wb/trtransrvcontroller.h"
#include "wb/testsupport/bench_main.h"


namespace {

constexpr std::size_t kWanted = 10000;
constexpr std::size_t kBlock = 500;

std::vector<std::string> sentences() {
    return wb::testsupport::proseSentences({.wanted = kWanted, .minWords = 10, .maxWords = 30});
}

using Clock = std::chrono::steady_clock;

void BM_TranslateSentenceVsBareEngine(benchmark::State& state) {
    const std::vector<std::string> all = sentences();
    if (all.size() < kWanted) {
        state.SkipWithError("fewer than 10,000 sentences of English prose on this machine");
        return;
    }
    wb::apptest::RealEngineEJ engine(WB_ENGINE_HOME);
    if (!engine.started()) {
        state.SkipWithError("the engine does not start");
        return;
    }
    TRPreference pref;
    pref.setValues(wb::PlistDict{});
    TRTranManagerEJ manager;
    manager.setPref(&pref);
    manager.setTranMode();

    auto info = std::make_unique<TRInfo>();
    auto clearCache = [&] { engine.clearCache(); };
    double bareSeconds = 0, managerSeconds = 0;
    std::size_t failures = 0;
    for (auto _ : state) {
        for (std::size_t start = 0; start < all.size(); start += kBlock) {
            const std::size_t end = std::min(all.size(), start + kBlock);
            // The engine caches translations: each half starts from an empty cache.
            clearCache();
            auto t0 = Clock::now();
            for (std::size_t i = start; i < end; ++i) {
                TRText out;
                engine.translateBare(all[i].c_str(), out, info.get());
                benchmark::DoNotOptimize(out);
            }
            auto t1 = Clock::now();
            clearCache();
            const auto t1b = Clock::now();
            for (std::size_t i = start; i < end; ++i) {
                TRSentence s;
                s.setOrigText(all[i].c_str());
                if (manager.translateSentence(s, 0) < 0) ++failures;
                benchmark::DoNotOptimize(s.tranTextBuffer());
            }
            auto t2 = Clock::now();
            bareSeconds += std::chrono::duration<double>(t1 - t0).count();
            managerSeconds += std::chrono::duration<double>(t2 - t1b).count();
        }
    }
    const double n = double(all.size()) * double(state.iterations());
    state.counters["bare_sps"] = n / bareSeconds;
    state.counters["manager_sps"] = n / managerSeconds;
    state.counters["ratio"] = bareSeconds / managerSeconds;
    state.counters["failures"] = double(failures);
}
BENCHMARK(BM_TranslateSentenceVsBareEngine)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return wb::testsupport::runBenchmarks(argc, argv); }
