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

#include "pair_document.h"
#include "wb/editor/tuprintview.h"
#include "wb/testsupport/bench_main.h"

namespace {

using wb::editor::TUCostomPrintView;
using wb::editor::TUPrintInfo;
using wb::editor::TURunPrintOperation;
using World = wb::editor::bench::PairDocument;
using Clock = std::chrono::steady_clock;

constexpr int kPrintedPages = 200;
constexpr double kLayoutTargetSeconds = 10;

// The output path is fixed here, before any layout or drawing uses the info. Both callers declare
// their QTemporaryDir before the info, so the folder is removed only after the printer object is
// gone.
std::unique_ptr<TUPrintInfo> a4Pdf(const QString& path) {
    auto info = std::make_unique<TUPrintInfo>();
    info->printer().setOutputFormat(QPrinter::PdfFormat);
    info->printer().setPageSize(QPageSize(QPageSize::A4));
    info->printer().setOutputFileName(path);
    return info;
}

void BM_PrintLayout(benchmark::State& state) {
    // Whichever benchmark runs first pays for filling the shared document here, outside the
    // measured time.
    World& w = World::instance();
    QTemporaryDir out;
    auto info = a4Pdf(out.filePath(QStringLiteral("layout.pdf")));
    for (auto _ : state) {
        TUCostomPrintView view(*w.doc, w.con(), QRectF(0, 0, 800, 600));
        view.takeModeFlagsFromDocument();
        // The clock spans prepStart alone; making the view and copying the mode flags stay out of
        // the figure.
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
        // Exactly 10 s still counts as within the target. A slower layout only sets this counter
        // to 0 and does not fail the benchmark.
        state.counters["within_target"] = seconds <= kLayoutTargetSeconds ? 1 : 0;
        view.cleanPrintDatas();
    }
}
// With manual time, the benchmark reports what SetIterationTime was given. The counters are
// assigned, not summed, so they describe this single iteration.
BENCHMARK(BM_PrintLayout)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PrintPages(benchmark::State& state) {
    World& w = World::instance();
    QTemporaryDir out;
    auto info = a4Pdf(out.filePath(QStringLiteral("pages.pdf")));
    TUCostomPrintView view(*w.doc, w.con(), QRectF(0, 0, 800, 600));
    view.takeModeFlagsFromDocument();
    // Layout runs once, before the timed loop, because the page count is needed to choose the
    // range.
    if (!view.prepStart(*info)) {
        state.SkipWithError("the layout failed");
        return;
    }
    // A layout of 80 pages prints 80, one of 1500 prints 200; the rate below divides by this same
    // number.
    const int pages = std::min(kPrintedPages, view.pageCount());
    info->printer().setPrintRange(QPrinter::PageRange);
    // Page numbers start at 1 and both ends are included, so 1 to 200 is 200 pages.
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
    // Qt picks its platform plugin while QApplication is constructed, so the variable must be set
    // first. A value already in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    wb::testsupport::ErrorNotingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The holder is a function-local static, which would otherwise be destroyed after main
    // returns, when app no longer exists.
    World::held().reset();
    return wb::testsupport::exitStatus(reporter);
}
