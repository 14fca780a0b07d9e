// The document file on the editor benchmark's document: 49,999 pairs of distinct English
// sentences of the machine's prose, each with its translation and analysis by the real engine
// (made once and kept in the build folder, shared with the editor benchmark):
//  - BM_SaveOpen/N: the first N pairs (5,000, 20,000, 49,999) saved to a file through
//    writeTranslationFile (its atomic write included) and opened from that file as the open
//    command reads it (target: each under 1 s at 49,999 pairs); the calling thread's processor
//    time of each and the page faults of the open; beside them libplist's own parse and write
//    of the same bytes in the same run; the file's size; the processors the run may use (run
//    under `taskset -c N` for one).
//  - BM_ImportText: dividing a plain text of the 49,999 sentences into a document through the
//    sentence divider plug-in.
// A missing engine, divider plug-in or document stops the run with an error.
#include <benchmark/benchmark.h>
#include <plist/plist.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>

#include "translated_document.h"
#include "wb/apptest/document_world.h"
#include "wb/parallel_for.h"
#include "wb/tdecoder.h"
#include "wb/trapppreference.h"
#include "wb/trsentence.h"
#include "wb/trtransrvcontroller.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/tudocument_divide.h"
#include "wb/tudocument_file.h"
#include "wb/tudocument_read.h"
#include "wb/testsupport/prose_corpus.h"
#include "wb/user_defaults.h"

namespace {

constexpr int kPairs = 49999;
using Clock = std::chrono::steady_clock;
double since(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}
// The processor time of this thread (its page faults included): on a machine other work
// loads, a steadier figure than the time on the clock.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The page faults of the process so far: taking fresh memory a page at a time is a large share
// of opening a large file (most on a virtual machine).
long pageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// The editor benchmark's sentences: 6 to 30 words, no long tokens, each once.
QStringList sentences() {
    QStringList out;
    for (const std::string& s : wb::testsupport::proseSentences({.wanted = std::size_t(kPairs),
                                                                 .minWords = 6,
                                                                 .maxWords = 30,
                                                                 .copyrightFiles = true,
                                                                 .maxWordLength = 20})) {
        out.append(QString::fromStdString(s));
    }
    for (qsizetype i = 0; !out.isEmpty() && out.size() < kPairs; ++i) out.append(out[i]);
    return out;
}

using World = wb::apptest::DocumentWorld;

void BM_SaveOpen(benchmark::State& state) {
    World world;
    const qsizetype n = state.range(0);
    // The translated document (translated the first time, which takes minutes; then read from
    // the build folder), cut to its first n pairs.
    TUDocument doc;
    QString how;
    {
        CurrentDocumentSaver current(&doc);
        const QStringList all = sentences();
        const bool made =
            all.size() == kPairs &&
            wb::editor::bench::fillWithTranslatedPairs(
                doc, all, QStringLiteral(WB_EDITOR_BENCH_CACHE "/pairs-49999.etf"), WB_ENGINE_HOME, how);
        if (!made || doc.pairs().size() != kPairs) {
            state.SkipWithError(qPrintable(QStringLiteral("no translated document: ") + how));
            return;
        }
        if (n < kPairs) doc.removePairsInRange({n, kPairs - n});
    }
    int withAnalysis = 0;
    for (const auto& p : doc.pairs()) withAnalysis += p->sentence().sData()._infoBufferLength > 0;
    if (withAnalysis == 0) {
        state.SkipWithError("the document holds no analysis data");
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.etf"));
    for (auto _ : state) {
        QString error;
        const double c0 = threadSeconds();
        const auto t0 = Clock::now();
        const bool saved = writeTranslationFile(doc, path, &error);
        const double save = since(t0);
        const double saveCpu = threadSeconds() - c0;
        TUDocument back;
        const long faults0 = pageFaults();
        const double c1 = threadSeconds();
        const auto t1 = Clock::now();
        bool ok = false;
        {
            CurrentDocumentSaver current(&back);
            ok = readFromFile(back, path, TUTypeForPath(path), &error);
        }
        const double open = since(t1);
        const double openCpu = threadSeconds() - c1;
        const long openFaults = pageFaults() - faults0;
        if (!saved || !ok || back.pairs().size() != doc.pairs().size()) {
            state.SkipWithError(qPrintable(QStringLiteral("save or open failed: ") + error));
            return;
        }

        // libplist alone on the same bytes.
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            state.SkipWithError("the saved file cannot be read");
            return;
        }
        QByteArray file = f.readAll();
        const qsizetype fileBytes = file.size();
        const auto t2 = Clock::now();
        plist_t root = nullptr;
        plist_from_xml(file.constData(), uint32_t(file.size()), &root);
        const double peerParse = since(t2);
        // The text is let go once parsed: the peer's write needs only the tree, and the text
        // held beside the tree and the text written from it would set the run's peak memory.
        file = QByteArray();
        const auto t3 = Clock::now();
        char* xml = nullptr;
        uint32_t length = 0;
        plist_to_xml(root, &xml, &length);
        const double peerWrite = since(t3);
        free(xml);
        plist_free(root);

        state.SetIterationTime(save + open);
        state.counters["processors"] = wb::usableProcessorCount();
        state.counters["pairs"] = double(back.pairs().size());
        state.counters["with_analysis"] = withAnalysis;
        state.counters["file_MiB"] = fileBytes / 1048576.0;
        state.counters["save_s"] = save;
        state.counters["open_s"] = open;
        state.counters["save_cpu_s"] = saveCpu;
        state.counters["open_cpu_s"] = openCpu;
        state.counters["open_page_faults"] = double(openFaults);
        state.counters["libplist_parse_s"] = peerParse;
        state.counters["libplist_write_s"] = peerWrite;
        state.counters["save_vs_libplist"] = save / peerWrite;
        state.counters["open_vs_libplist"] = open / peerParse;
    }
}
BENCHMARK(BM_SaveOpen)->Arg(5000)->Arg(20000)->Arg(kPairs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ImportText(benchmark::State& state) {
    World world;
    const QString text = sentences().join(QLatin1Char(' '));
    for (auto _ : state) {
        TUDocument doc;
        const auto t0 = Clock::now();
        const bool ok = loadString(doc, text);
        const double seconds = since(t0);
        if (!ok || doc.numOfPairs() == 0) {
            state.SkipWithError("the text was not divided (is the sentence divider plug-in built?)");
            return;
        }
        state.SetIterationTime(seconds);
        state.counters["loaded"] = ok ? 1 : 0;
        state.counters["pairs"] = doc.numOfPairs();
        state.counters["seconds"] = seconds;
    }
}
BENCHMARK(BM_ImportText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return wb::apptest::runBenchmarksWithApplication(argc, argv); }
