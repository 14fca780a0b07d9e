// The document file on a document of 49,999 pairs of real English sentences (the licence
// texts of the system, repeated) translated by the real engine, so that analysis data is
// present:
//  - BM_SaveOpen: writing the file and reading it back (target: each under 1 s; also the
//    calling thread's processor time of each), beside libplist's own parse and write of the
//    same file in the same run; the file's size; the processors the run may use (reading and
//    writing share work out over them: run under `taskset -c N` for one).
//  - BM_ImportText: dividing a plain text of 49,999 sentences into a document.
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

#include "wb/apptest/document_world.h"
#include "wb/apptest/real_engine.h"
#include "wb/parallel_for.h"
#include "wb/tdecoder.h"
#include "wb/trapppreference.h"
#include "wb/trsentence.h"
#include "wb/trtransrvcontroller.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/tudocument_divide.h"
#include "wb/tudocument_file.h"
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

QStringList sentences() {
    QStringList out;
    static const QRegularExpression space(QStringLiteral(R"(\s+)"));
    static const QRegularExpression boundary(QStringLiteral(R"((?<=[.?!]) (?=[A-Z]))"));
    const QDir dir(QStringLiteral("/usr/share/common-licenses"));
    for (const QString& name : dir.entryList(QDir::Files)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(f.readAll()).replace(space, QStringLiteral(" "));
        for (const QString& s : text.split(boundary)) {
            const QString t = s.trimmed();
            const qsizetype words = t.count(QLatin1Char(' ')) + 1;
            if (words >= 6 && words <= 30 && t.size() < 400) out << t;
        }
    }
    if (out.isEmpty()) out << QStringLiteral("The program reads the file and writes a report.");
    for (qsizetype i = 0; out.size() < kPairs; ++i) out.append(out[i]);
    out.resize(kPairs);
    return out;
}

using World = wb::apptest::DocumentWorld;

void BM_SaveOpen(benchmark::State& state) {
    wb::apptest::RealEngineEJ engine(WB_ENGINE_HOME);
    if (!engine.started()) {
        state.SkipWithError("the engine does not start");
        return;
    }
    World world;
    TUDocument doc;
    {
        CurrentDocumentSaver current(&doc);
        TUDocument::PairList pairs;
        for (const QString& t : sentences()) {
            TRSentence s;
            s.setOrigString(t);
            pairs.append(std::make_shared<TUPair>(std::move(s)));
        }
        doc.insertPairs(pairs, 0);
        doc.translateAll();
    }
    int withAnalysis = 0;
    for (const auto& p : doc.pairs()) withAnalysis += p->sentence().sData()._infoBufferLength > 0;
    for (auto _ : state) {
        const double c0 = threadSeconds();
        const auto t0 = Clock::now();
        const QByteArray file = translationFileDataForPairs(doc);
        const double save = since(t0);
        const double saveCpu = threadSeconds() - c0;
        TUDocument back;
        const double c1 = threadSeconds();
        const auto t1 = Clock::now();
        const bool ok = loadTranslationFileData(back, file);
        const double open = since(t1);
        const double openCpu = threadSeconds() - c1;

        // libplist alone on the same bytes.
        const auto t2 = Clock::now();
        plist_t root = nullptr;
        plist_from_xml(file.constData(), uint32_t(file.size()), &root);
        const double peerParse = since(t2);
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
        state.counters["loaded"] = ok ? 1 : 0;
        state.counters["file_MiB"] = file.size() / 1048576.0;
        state.counters["save_s"] = save;
        state.counters["open_s"] = open;
        state.counters["save_cpu_s"] = saveCpu;
        state.counters["open_cpu_s"] = openCpu;
        state.counters["libplist_parse_s"] = peerParse;
        state.counters["libplist_write_s"] = peerWrite;
        state.counters["save_vs_libplist"] = save / peerWrite;
        state.counters["open_vs_libplist"] = open / peerParse;
    }
}
BENCHMARK(BM_SaveOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ImportText(benchmark::State& state) {
    World world;
    const QString text = sentences().join(QLatin1Char(' '));
    for (auto _ : state) {
        TUDocument doc;
        const auto t0 = Clock::now();
        const bool ok = loadString(doc, text);
        const double seconds = since(t0);
        state.SetIterationTime(seconds);
        state.counters["loaded"] = ok ? 1 : 0;
        state.counters["pairs"] = doc.numOfPairs();
        state.counters["seconds"] = seconds;
    }
}
BENCHMARK(BM_ImportText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return wb::apptest::runBenchmarksWithApplication(argc, argv); }
