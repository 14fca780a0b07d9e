// A document of 49,999 pairs of real English sentences (manual pages, licences and copyright
// files found on the machine):
//  - BM_BuildModel: pairs made from sentence records and inserted into a document (target
//    under 1 s);
//  - BM_TranslateAll: translateAll through the translation manager on the real engine, beside
//    the bare engine messages (TS_translateSimple, TS_getInfo) on the same sentences in the same
//    run, each from an empty engine cache (targets: 1,000 sentences per second and 60% of the
//    bare engine); resident memory after translating all;
//  - BM_Display: setDisplay's first screen (target under 50 ms) and the incremental display to
//    its last tick (target under 2 s), with the recording fake of the pair editor.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "wb/apptest/document_world.h"
#include "wb/apptest/real_engine.h"
#include "wb/testsupport/prose_corpus.h"
#include "wb/tdecoder.h"
#include "wb/trapppreference.h"
#include "wb/trsentence.h"
#include "wb/trtransrvcontroller.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/user_defaults.h"

namespace {

constexpr int kPairs = 49999;
using Clock = std::chrono::steady_clock;

// Sentences of 6 to 30 words of printable ASCII, each once, without long tokens (paths,
// addresses, lists of files); the list cycles when the machine has fewer than n.
QStringList sentences(int n) {
    QStringList out;
    for (const std::string& s : wb::testsupport::proseSentences({.wanted = std::size_t(n),
                                                                 .minWords = 6,
                                                                 .maxWords = 30,
                                                                 .copyrightFiles = true,
                                                                 .maxWordLength = 20})) {
        out.append(QString::fromStdString(s));
    }
    for (qsizetype i = 0; !out.isEmpty() && out.size() < n; ++i) out.append(out[i]);
    return out;
}

const QStringList& corpus() {
    static const QStringList all = sentences(kPairs);
    return all;
}

long residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// The dictionary manager answers with colours, so that display recolours.
struct World : wb::apptest::DocumentWorld {
    World() : DocumentWorld({{1, QColor(Qt::darkBlue)}, {2, QColor(Qt::darkGreen)}}) {}
};

void BM_BuildModel(benchmark::State& state) {
    const QStringList& texts = corpus();
    World world;
    for (auto _ : state) {
        TUDocument doc;
        CurrentDocumentSaver current(&doc);
        const auto t0 = Clock::now();
        const int inserted = doc.insertPairs(wb::apptest::pairsWithOriginals(texts), 0);
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(seconds);
        state.counters["pairs"] = inserted;
        state.counters["seconds"] = seconds;
    }
}
BENCHMARK(BM_BuildModel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TranslateAll(benchmark::State& state) {
    const QStringList& texts = corpus();
    wb::apptest::RealEngineEJ engine(WB_ENGINE_HOME);
    if (!engine.started()) {
        state.SkipWithError("the engine does not start");
        return;
    }
    World world;
    auto clearCache = [&] { engine.clearCache(); };
    std::vector<QByteArray> sjis;
    sjis.reserve(texts.size());
    for (const QString& t : texts) sjis.push_back(t.toLatin1());
    auto info = std::make_unique<TRInfo>();
    auto bareBlock = [&](std::size_t from, std::size_t to) {
        clearCache();
        const auto t0 = Clock::now();
        for (std::size_t i = from; i < to; ++i) {
            TRText out;
            engine.translateBare(sjis[i].constData(), out, info.get());
            benchmark::DoNotOptimize(out);
        }
        return std::chrono::duration<double>(Clock::now() - t0).count();
    };
    for (auto _ : state) {
        // The whole run: translateAll against the bare engine over all sentences, each from an
        // empty engine cache.
        const double bareBefore = bareBlock(0, sjis.size());
        TUDocument doc;
        CurrentDocumentSaver current(&doc);
        doc.insertPairs(wb::apptest::pairsWithOriginals(texts), 0);
        clearCache();
        const auto t0 = Clock::now();
        const int code = doc.translateAll();
        const double document = std::chrono::duration<double>(Clock::now() - t0).count();
        int translated = 0;
        for (const auto& p : doc.pairsOfGrid()) translated += p->translated() ? 1 : 0;
        if (code != 0 && translated < doc.numOfPairs()) {
            const QString failed = doc.pair(translated)->origString();
            std::fprintf(stderr, "translateAll stopped with %d at pair %d: %s\n", code, translated,
                         failed.toLocal8Bit().constData());
        }
        // The bare run again after the document's, so that neither side alone meets a cold
        // engine or a fresh heap; the mean of the two.
        const double bare = (bareBefore + bareBlock(0, sjis.size())) / 2;
        state.SetIterationTime(document);
        state.counters["result"] = code;
        state.counters["translated"] = translated;
        state.counters["bare_sps"] = double(sjis.size()) / bare;
        state.counters["document_sps"] = translated / document;
        state.counters["ratio"] = (translated / document) / (double(sjis.size()) / bare);
        state.counters["rss_MiB"] = residentKiB() / 1024.0;

        // The same step translateAll takes, timed in blocks of 500 alternating with the bare
        // engine on the same sentences, so that the machine's drift hits both alike.
        TUDocument again;
        CurrentDocumentSaver current2(&again);
        again.insertPairs(wb::apptest::pairsWithOriginals(texts), 0);
        double bareBlocks = 0, stepBlocks = 0;
        for (std::size_t from = 0; from < sjis.size(); from += 500) {
            const std::size_t to = std::min(sjis.size(), from + 500);
            bareBlocks += bareBlock(from, to);
            clearCache();
            const auto s0 = Clock::now();
            for (std::size_t g = from; g < to; ++g) again.translate(qsizetype(g), 0xFFFF);
            stepBlocks += std::chrono::duration<double>(Clock::now() - s0).count();
        }
        state.counters["ratio_interleaved"] = bareBlocks / stepBlocks;
    }
}
BENCHMARK(BM_TranslateAll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Display(benchmark::State& state) {
    const QStringList& texts = corpus();
    World world;
    for (auto _ : state) {
        TUDocument doc;
        CurrentDocumentSaver current(&doc);
        doc.insertPairs(wb::apptest::pairsWithOriginals(texts), 0);
        for (const auto& p : doc.pairs()) p->setTranslate(p->origString(), false);
        const auto t0 = Clock::now();
        doc.setDisplay();
        const double first = std::chrono::duration<double>(Clock::now() - t0).count();
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!doc.hasDisplayTimer()) loop.quit();
        });
        poll.start(0);
        loop.exec();
        const double all = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(all);
        state.counters["first_screen_ms"] = first * 1000;
        state.counters["whole_display_ms"] = all * 1000;
    }
}
BENCHMARK(BM_Display)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return wb::apptest::runBenchmarksWithApplication(argc, argv); }
