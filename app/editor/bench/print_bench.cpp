// Printing a document of 49,999 pairs of real English sentences (manual pages, licences and
// copyright files found on the machine) with the real pair editor, offscreen:
//  - BM_PrintLayout: the full-table layout pass for A4 (target under 10 s), with the pages it
//    makes;
//  - BM_PrintPages: drawing the first pages of that layout into a PDF, in pages per second.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

#include "wb/apptest/fake_document_managers.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tuprintview.h"
#include "wb/edition.h"
#include "wb/testsupport/prose_corpus.h"
#include "wb/trapppreference.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/user_defaults.h"

namespace {

using wb::editor::TUCostomPrintView;
using wb::editor::TUPairEditorFactory;
using wb::editor::TUPrintInfo;
using wb::editor::TURunPrintOperation;
using EditorCon = wb::editor::TUPairCon;
using Clock = std::chrono::steady_clock;

constexpr int kPairs = 49999;
constexpr int kPrintedPages = 200;
constexpr double kLayoutTargetSeconds = 10;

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

// The document with its editor, made once for the run.
struct World {
    QTemporaryDir dir;
    wb::UserDefaults defaults{dir.path() + QStringLiteral("/prefs.plist")};
    TRAppPreference app{defaults};
    TUPairEditorFactory editors;
    wb::apptest::FakeManagerFactory managers;
    std::unique_ptr<TUDocument> doc;

    World() {
        wb::Edition::set(wb::EditionKind::EJ);
        TUDocumentContext& c = TUDocumentContext::instance();
        c.reset();
        c.appPreference = &app;
        c.editorFactory = &editors;
        c.managerFactory = &managers;
        doc = std::make_unique<TUDocument>();
        doc->makeWindowControllers();
        static_cast<EditorCon&>(*doc->pairCon()).gridView()->endEditing();
        doc->clearDocument();
        for (const QString& s : sentences(kPairs)) {
            doc->pairs().append(std::make_shared<TUPair>(TUPair::pairWithStrings(s, QString())));
        }
        doc->updatePairsOfGrid();
        doc->markNumOfPairsStale();
    }
    ~World() {
        doc.reset();
        TUDocumentContext::instance().reset();
    }
    EditorCon& con() { return static_cast<EditorCon&>(*doc->pairCon()); }
    // Made on first use; released before the application object goes.
    static std::unique_ptr<World>& held() {
        static std::unique_ptr<World> world;
        return world;
    }
    static World& instance() {
        if (!held()) held() = std::make_unique<World>();
        return *held();
    }
};

std::unique_ptr<TUPrintInfo> a4Pdf(const QString& path) {
    auto info = std::make_unique<TUPrintInfo>();
    info->printer().setOutputFormat(QPrinter::PdfFormat);
    info->printer().setPageSize(QPageSize(QPageSize::A4));
    info->printer().setOutputFileName(path);
    return info;
}

void BM_PrintLayout(benchmark::State& state) {
    World& w = World::instance();
    QTemporaryDir out;
    auto info = a4Pdf(out.filePath(QStringLiteral("layout.pdf")));
    for (auto _ : state) {
        TUCostomPrintView view(*w.doc, w.con(), QRectF(0, 0, 800, 600));
        view.takeModeFlagsFromDocument();
        const auto t0 = Clock::now();
        const bool ok = view.prepStart(*info);
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        if (!ok) {
            state.SkipWithError("the layout failed");
            return;
        }
        state.SetIterationTime(seconds);
        state.counters["pairs"] = w.doc->numOfPairs();
        state.counters["pages"] = view.pageCount();
        state.counters["seconds"] = seconds;
        state.counters["target_s"] = kLayoutTargetSeconds;
        state.counters["within_target"] = seconds <= kLayoutTargetSeconds ? 1 : 0;
        view.cleanPrintDatas();
    }
}
BENCHMARK(BM_PrintLayout)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PrintPages(benchmark::State& state) {
    World& w = World::instance();
    QTemporaryDir out;
    auto info = a4Pdf(out.filePath(QStringLiteral("pages.pdf")));
    TUCostomPrintView view(*w.doc, w.con(), QRectF(0, 0, 800, 600));
    view.takeModeFlagsFromDocument();
    if (!view.prepStart(*info)) {
        state.SkipWithError("the layout failed");
        return;
    }
    const int pages = std::min(kPrintedPages, view.pageCount());
    info->printer().setPrintRange(QPrinter::PageRange);
    info->printer().setFromTo(1, pages);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const bool ok = TURunPrintOperation(view, *info);
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        if (!ok) {
            state.SkipWithError("printing failed");
            return;
        }
        state.SetIterationTime(seconds);
        state.counters["pages"] = pages;
        state.counters["pages_per_s"] = pages / seconds;
    }
}
BENCHMARK(BM_PrintPages)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    World::held().reset();
    return 0;
}
