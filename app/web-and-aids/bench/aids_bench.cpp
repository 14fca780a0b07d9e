// The reading aid's worker on the real engine: 1,000 sentences of English prose found on the
// machine (10 to 30 words), each run as the worker runs it (the translation with forced machine
// translation and the word links of every prefix, in one engine session), beside the bare
// translateSentence of the same sentences in the same run, in alternating blocks of 100.
// Counters: aid_ms and bare_ms (mean per sentence), ratio (aid / bare), max_aid_ms, blocks
// (word blocks per sentence). The target is a mean aid_ms of at most 50.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "wb/tdecoder.h"
#include "wb/testsupport/bench_main.h"
#include "wb/testsupport/prose_corpus.h"
#include "wb/trpreference.h"
#include "wb/trsentence.h"
#include "wb/trtranmanager.h"
#include "wb/trtransrvcontroller.h"
#include "wb/tupair.h"
#include "wb/webaids/aids/trrodevuracontroller.h"

namespace {

constexpr std::size_t kSentences = 1000;
constexpr std::size_t kBlock = 100;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_ReadingAidWorker(benchmark::State& state) {
    wb::testsupport::ProseOptions options;
    options.wanted = kSentences;
    const auto sentences = wb::testsupport::proseSentences(options);
    if (sentences.size() < kSentences) {
        state.SkipWithError("fewer than 1,000 sentences of English prose on this machine");
        return;
    }
    auto& holder = TRTranSrvControllerEJ::sharedTranSrvController();
    holder.setHomePath(QStringLiteral(WB_ENGINE_HOME));
    if (td_init_ej(WB_ENGINE_HOME) != 0 || holder.connect() != 0) {
        state.SkipWithError("the engine does not start (engine home missing?)");
        return;
    }
    TRPreference pref;
    pref.setValues(wb::PlistDict{});
    TRTranManagerEJ manager;
    manager.setPref(&pref);
    manager.setTranMode();

    double aid = 0, bare = 0, maxAid = 0, blocks = 0;
    int failed = 0;
    for (auto _ : state) {
        aid = bare = maxAid = blocks = 0;
        failed = 0;
        for (std::size_t begin = 0; begin < sentences.size(); begin += kBlock) {
            const std::size_t end = std::min(sentences.size(), begin + kBlock);
            for (std::size_t i = begin; i < end; ++i) {
                TRSentence s;
                s.setOrigString(QString::fromStdString(sentences[i]));
                auto session = manager.session();
                char pattern[kTRTextSize] = {};
                const auto start = Clock::now();
                if (manager.translateSentence(session, s, pattern, -1, true) != 0) ++failed;
                bare += msSince(start);
            }
            for (std::size_t i = begin; i < end; ++i) {
                wb::webaids::aids::TRRodevuraRequest request{
                    wb::AttributedText(QString::fromStdString(sentences[i])), &manager, nullptr};
                const auto start = Clock::now();
                const auto result = wb::webaids::aids::TRRodevuraTranslate(request);
                const double ms = msSince(start);
                aid += ms;
                maxAid = std::max(maxAid, ms);
                if (result.infos.isEmpty()) ++failed;
                if (result.workPair)
                    blocks += double(wb::webaids::TRLayoutRodevuraBlocks(
                                         result.workPair->origString(),
                                         result.workPair->tranString(), result.infos)
                                         .size());
            }
        }
    }
    const double n = double(sentences.size());
    state.counters["aid_ms"] = aid / n;
    state.counters["bare_ms"] = bare / n;
    state.counters["ratio"] = bare > 0 ? aid / bare : 0;
    state.counters["max_aid_ms"] = maxAid;
    state.counters["blocks"] = blocks / n;
    state.counters["unlinked"] = failed;
    std::printf("reading aid %.2f ms/sentence, bare translateSentence %.2f ms/sentence, ratio %.2f"
                " (target: at most 50 ms)\n",
                aid / n, bare / n, bare > 0 ? aid / bare : 0.0);
    holder.disconnect();
    td_end_ej();
}
BENCHMARK(BM_ReadingAidWorker)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The work pair's texts keep fonts: a GUI application, without a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return wb::testsupport::runBenchmarks(argc, argv);
}
