// A Japanese-to-English document of 10,000 Japanese sentences of the Japanese manual pages
// (and the programs' Japanese messages when the pages give fewer):
//  - BM_TranslateAllJE: translateAll through the JE translation manager on the real engine,
//    beside the bare engine messages (TS_translateSimple, TS_getInfo) on the same sentences in
//    the same run, each from an empty engine cache. Target: at least 60% of the bare engine's
//    sentences per second; the ratio is printed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>
#include <chrono>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "wb/apptest/document_world.h"
#include "wb/apptest/real_engine.h"
#include "wb/edition.h"
#include "wb/edition_je/install_engine.h"
#include "wb/testsupport/prose_corpus.h"
#include "wb/textconv.h"
#include "wb/trsentence.h"
#include "wb/tudocument.h"

namespace {

constexpr std::size_t kSentences = 10000;
using Clock = std::chrono::steady_clock;

// Sentences ending in a Japanese full stop, of 8 to 80 characters, each once; the list cycles
// when the machine has fewer.
QStringList sentences() {
    QStringList out;
    std::set<QString> seen;
    const QString prose = QString::fromStdString(wb::testsupport::japaneseProse());
    QString current;
    for (const QChar c : prose) {
        if (c == u'\n') continue;
        current += c;
        if (c != u'。' && c != u'？' && c != u'！') continue;
        const QString s = current.simplified();
        current.clear();
        if (s.size() < 8 || s.size() > 80 || !seen.insert(s).second) continue;
        out << s;
        if (std::size_t(out.size()) == kSentences) break;
    }
    for (qsizetype i = 0; !out.isEmpty() && std::size_t(out.size()) < kSentences; ++i) out << out[i];
    return out;
}

void BM_TranslateAllJE(benchmark::State& state) {
    wb::Edition::set(wb::EditionKind::JE);
    wb::installJeEngine();
    const QStringList texts = sentences();
    if (texts.isEmpty()) {
        state.SkipWithError("no Japanese prose on this machine (manpages-ja)");
        return;
    }
    wb::apptest::RealEngineJE engine(WB_ENGINE_HOME_JE);
    if (!engine.started()) {
        state.SkipWithError("the engine does not start");
        return;
    }
    wb::apptest::DocumentWorld world;
    std::vector<QByteArray> sjis;
    sjis.reserve(std::size_t(texts.size()));
    for (const QString& t : texts) sjis.push_back(unicode2sjis(t));
    auto info = std::make_unique<TRInfo>();
    auto bare = [&] {
        engine.clearCache();
        const auto t0 = Clock::now();
        for (const QByteArray& s : sjis) {
            TRText out;
            engine.translateBare(s.constData(), out, info.get());
            benchmark::DoNotOptimize(out);
        }
        return std::chrono::duration<double>(Clock::now() - t0).count();
    };
    for (auto _ : state) {
        const double bareBefore = bare();
        TUDocument doc;
        CurrentDocumentSaver current(&doc);
        doc.insertPairs(wb::apptest::pairsWithOriginals(texts), 0);
        engine.clearCache();
        const auto t0 = Clock::now();
        const int code = doc.translateAll();
        const double document = std::chrono::duration<double>(Clock::now() - t0).count();
        int translated = 0;
        for (const auto& p : doc.pairsOfGrid()) translated += p->translated() ? 1 : 0;
        // The bare run again after the document's, so that neither side alone meets a cold
        // engine or a fresh heap; the mean of the two.
        const double bareSeconds = (bareBefore + bare()) / 2;
        const double bareRate = double(sjis.size()) / bareSeconds;
        const double documentRate = translated / document;
        state.SetIterationTime(document);
        state.counters["result"] = code;
        state.counters["translated"] = translated;
        state.counters["bare_sps"] = bareRate;
        state.counters["document_sps"] = documentRate;
        state.counters["ratio"] = documentRate / bareRate;
        state.counters["distinct"] = double(std::set<QString>(texts.begin(), texts.end()).size());
        std::printf("JE translateAll: %d of %zu sentences, %.0f/s; bare engine %.0f/s; ratio %.2f "
                    "(target 0.60)\n",
                    translated, sjis.size(), documentRate, bareRate, documentRate / bareRate);
    }
}
BENCHMARK(BM_TranslateAllJE)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return wb::apptest::runBenchmarksWithApplication(argc, argv); }
