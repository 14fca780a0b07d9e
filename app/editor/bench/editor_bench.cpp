// The pair editor on a document of 49,999 pairs of real English sentences with their Japanese
// translations by our engine, offscreen. The document is made once (not timed) and kept as a
// document file in the build folder; the run prints how it was made. Timed:
//  - BM_FirstScreen: opening the document (setDisplay) to its first screen painted (target
//    100 ms);
//  - BM_WholeLayout: opening it until every pair is laid out, the display steps run back to back
//    instead of on their timer (targets 2.5 s, 50 us a pair), with the number of processors
//    the run may use (the layout measures on as many threads);
//  - BM_JumpToLast: once laid out, a jump to the last row with the screen painted (50 ms);
//  - BM_HitPair: the row under a y anywhere in the document (1 us);
//  - BM_Keystroke: keystrokes typed in row 25,000, at the top of the screen, that make its row
//    taller (the row measured again, the 24,999 rows below moved, and the window's repaint of
//    what changed, run through its backing store as the event loop runs it), mean and slowest
//    (target 5 ms, aimed at 1 ms); beside it a full drawing of the grid's viewport at the same
//    state, for scale;
//  - BM_Heights: the heights of every pair through the editor's layout against the same heights
//    with one QTextLayout per cell, laid out with the editor's margins and wrapping, with the
//    ratio; beside it the earlier peer, one QTextDocument per cell (setPlainText, setTextWidth,
//    size()), which computes other heights.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>

#include "pair_document.h"
#include "translated_document.h"
#include "wb/editor/tueditview.h"
#include "wb/editor/tupairgeometry.h"
#include "wb/editor/tupairlayout.h"
#include "wb/editor/tupairview.h"
#include "wb/editor/tupairwin.h"
#include "wb/parallel_for.h"
#include "wb/testsupport/bench_main.h"

namespace {

using wb::editor::TUPairView;
using wb::editor::bench::PairDocument;
using Clock = std::chrono::steady_clock;

constexpr double kFirstScreenTargetMs = 100;
constexpr double kWholeLayoutTargetS = 2.5;
constexpr double kPerPairTargetUs = 50;
constexpr double kJumpTargetMs = 50;
constexpr double kHitPairTargetUs = 1;
constexpr double kKeystrokeTargetMs = 5;
constexpr double kKeystrokeAimMs = 1;
constexpr int kEditedRow = 24999;  // row 25,000
constexpr int kGrowingKeystrokes = 20;

double secondsSince(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Made before the benchmarks run (main), so that a failure stops the run with its reason.
QString howMade;
bool documentMade = false;

PairDocument& translatedDocument() {
    return PairDocument::instance([](TUDocument& doc) {
        documentMade = wb::editor::bench::fillWithTranslatedPairs(
            doc, wb::editor::bench::sentences(wb::editor::bench::kPairs),
            QStringLiteral(WB_EDITOR_BENCH_CACHE "/pairs-49999.etf"), WB_ENGINE_HOME, howMade);
    });
}

// The window shown at a fixed size, so that every run lays out the same widths.
PairDocument& shownDocument() {
    PairDocument& d = translatedDocument();
    if (!d.con().isWindowVisible()) {
        d.con().pairWin()->resize(1280, 800);
        d.con().showWindow();
        QApplication::processEvents();
    }
    return d;
}

// What the user sees: the grid's viewport painted once.
void paintScreen(TUPairView& view) { benchmark::DoNotOptimize(view.viewport()->grab()); }

// Runs the display steps that remain back to back (the timer would space them 10 ms apart).
void finishDisplay(TUDocument& doc) {
    doc.forceStopDisplayPairsAsync();
    while (doc.asyncNeedDisplayPairsRange().length > 0) doc.asyncDisplayPairsTask();
}

PairDocument& laidOutDocument() {
    PairDocument& d = shownDocument();
    static bool opened = false;
    if (!opened) {
        d.doc->setDisplay();
        opened = true;
    }
    finishDisplay(*d.doc);
    return d;
}

void BM_FirstScreen(benchmark::State& state) {
    PairDocument& d = shownDocument();
    TUPairView& view = *d.con().gridView();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        d.doc->setDisplay();
        paintScreen(view);
        const double ms = secondsSince(t0) * 1e3;
        state.SetIterationTime(ms / 1e3);
        finishDisplay(*d.doc);
        state.counters["first_screen_ms"] = ms;
        state.counters["target_ms"] = kFirstScreenTargetMs;
        state.counters["within_target"] = ms <= kFirstScreenTargetMs ? 1 : 0;
    }
}
BENCHMARK(BM_FirstScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WholeLayout(benchmark::State& state) {
    PairDocument& d = shownDocument();
    TUPairView& view = *d.con().gridView();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        d.doc->setDisplay();
        finishDisplay(*d.doc);
        const double s = secondsSince(t0);
        state.SetIterationTime(s);
        const int pairs = d.doc->numOfPairs();
        const double perPairUs = s * 1e6 / pairs;
        state.counters["pairs"] = pairs;
        // The layout measures on this many threads at most (the processors the run may use).
        state.counters["processors"] = wb::usableProcessorCount();
        state.counters["displayed"] = d.doc->numOfDisplayedPairs();
        state.counters["content_height"] = view.contentHeight();
        state.counters["seconds"] = s;
        state.counters["target_s"] = kWholeLayoutTargetS;
        state.counters["us_per_pair"] = perPairUs;
        state.counters["target_us_per_pair"] = kPerPairTargetUs;
        state.counters["within_target"] = s <= kWholeLayoutTargetS && perPairUs <= kPerPairTargetUs ? 1 : 0;
    }
}
BENCHMARK(BM_WholeLayout)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_JumpToLast(benchmark::State& state) {
    PairDocument& d = laidOutDocument();
    TUPairView& view = *d.con().gridView();
    const int last = d.con().countPairs() - 1;
    for (auto _ : state) {
        d.con().jumpTo(TUMakeGrid(kTUColumnOriginal, 0), 0, false);
        paintScreen(view);
        const auto t0 = Clock::now();
        d.con().jumpTo(TUMakeGrid(kTUColumnOriginal, last), 0, false);
        paintScreen(view);
        const double ms = secondsSince(t0) * 1e3;
        state.SetIterationTime(ms / 1e3);
        if (view.editGrid().y != last) {
            state.SkipWithError("the jump did not reach the last row");
            return;
        }
        state.counters["jump_ms"] = ms;
        state.counters["target_ms"] = kJumpTargetMs;
        state.counters["within_target"] = ms <= kJumpTargetMs ? 1 : 0;
    }
}
BENCHMARK(BM_JumpToLast)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_HitPair(benchmark::State& state) {
    PairDocument& d = laidOutDocument();
    TUPairView& view = *d.con().gridView();
    wb::editor::TUPairGeometry& geometry = view.geometry();
    const double height = view.contentHeight();
    constexpr int kCalls = 1000000;
    for (auto _ : state) {
        // The y values jump about the whole document, so the kept index rarely helps.
        std::uint64_t seed = 88172645463325252ull;
        const auto t0 = Clock::now();
        for (int i = 0; i < kCalls; ++i) {
            seed ^= seed << 13;
            seed ^= seed >> 7;
            seed ^= seed << 17;
            benchmark::DoNotOptimize(geometry.hitPair(double(seed % 1000000) / 1e6 * height));
        }
        const double s = secondsSince(t0);
        state.SetIterationTime(s);
        const double us = s * 1e6 / kCalls;
        state.counters["us_per_call"] = us;
        state.counters["target_us"] = kHitPairTargetUs;
        state.counters["within_target"] = us <= kHitPairTargetUs ? 1 : 0;
    }
}
BENCHMARK(BM_HitPair)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Keystroke(benchmark::State& state) {
    PairDocument& d = laidOutDocument();
    TUPairView& view = *d.con().gridView();
    for (auto _ : state) {
        d.con().jumpTo(TUMakeGrid(kTUColumnOriginal, kEditedRow), -1, false);
        // The row at the top of the screen, wherever the runs before left the view: the rows
        // below it fill the screen and move.
        view.scrollPoint(QPointF(0, view.geometry().pairBounds(kEditedRow).y()));
        paintScreen(view);
        if (!view.editor() || view.editGrid().y != kEditedRow) {
            state.SkipWithError("row 25,000 is not being edited");
            return;
        }
        const QString typed = QStringLiteral(" and the row grows");
        int growing = 0, typedKeys = 0;
        double sumMs = 0, maxMs = 0, allMs = 0, fullDrawMs = 0;
        while (growing < kGrowingKeystrokes && typedKeys < 5000) {
            const QChar c = typed[typedKeys % typed.size()];
            const double before = view.contentHeight();
            QKeyEvent press(QEvent::KeyPress, c == u' ' ? Qt::Key_Space : Qt::Key(c.toUpper().unicode()),
                            Qt::NoModifier, QString(c));
            const auto t0 = Clock::now();
            QApplication::sendEvent(view.editor(), &press);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            const double ms = secondsSince(t0) * 1e3;
            ++typedKeys;
            allMs += ms;
            if (view.contentHeight() > before) {
                ++growing;
                sumMs += ms;
                maxMs = std::max(maxMs, ms);
                const auto t1 = Clock::now();
                paintScreen(view);
                fullDrawMs += secondsSince(t1) * 1e3;
            }
        }
        if (growing == 0) {
            state.SkipWithError("no keystroke made the row taller");
            return;
        }
        const double meanMs = sumMs / growing;
        state.SetIterationTime(sumMs / 1e3);
        state.counters["growing_keystrokes"] = growing;
        state.counters["growing_mean_ms"] = meanMs;
        state.counters["growing_max_ms"] = maxMs;
        state.counters["any_keystroke_mean_ms"] = allMs / typedKeys;
        state.counters["full_viewport_draw_mean_ms"] = fullDrawMs / growing;
        state.counters["target_ms"] = kKeystrokeTargetMs;
        state.counters["aim_ms"] = kKeystrokeAimMs;
        state.counters["within_target"] = maxMs <= kKeystrokeTargetMs ? 1 : 0;
        state.counters["within_aim"] = meanMs <= kKeystrokeAimMs ? 1 : 0;
    }
}
BENCHMARK(BM_Keystroke)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// One QTextLayout per shown cell in the area's font, wrapped as the editor wraps (at word
// boundaries, else anywhere) in the container width less 2 pt of padding on each side; an
// empty cell one line high; the row the tallest cell + the area margin.
double layoutPeerHeights(TUDocument& doc, double width, double& total) {
    const QFont orig = TUPair::fontOfArea(kTUColumnOriginal);
    const QFont tran = TUPair::fontOfArea(kTUColumnTranslation);
    constexpr double kPadding = 2;
    const double lineWidth = std::max(1.0, width - 2 * kPadding);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const auto t0 = Clock::now();
    total = 0;
    for (const auto& p : doc.pairsOfGrid()) {
        if (p->isIgnore()) continue;
        double tallest = 0;
        for (const auto& [text, font] : {std::pair{p->origString(), orig}, std::pair{p->tranString(), tran}}) {
            if (text.isEmpty()) {
                tallest = std::max(tallest, QFontMetricsF(font).lineSpacing());
                continue;
            }
            QString s = text;
            s.replace(QChar(u'\n'), QChar::LineSeparator);
            QTextLayout layout(s, font);
            layout.setTextOption(option);
            double height = 0;
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(lineWidth);
                line.setPosition(QPointF(0, height));
                height += line.height();
            }
            layout.endLayout();
            tallest = std::max(tallest, height);
        }
        total += tallest + wb::editor::kTUPairAreaMargin;
    }
    return secondsSince(t0);
}

// The earlier peer: one QTextDocument per shown cell, the tallest cell + the area margin.
double documentPeerHeights(TUDocument& doc, double width, double& total) {
    const QFont orig = TUPair::fontOfArea(kTUColumnOriginal);
    const QFont tran = TUPair::fontOfArea(kTUColumnTranslation);
    const auto t0 = Clock::now();
    total = 0;
    for (const auto& p : doc.pairsOfGrid()) {
        if (p->isIgnore()) continue;
        double tallest = 0;
        for (const auto& [text, font] : {std::pair{p->origString(), orig}, std::pair{p->tranString(), tran}}) {
            QTextDocument cell;
            cell.setDefaultFont(font);
            cell.setPlainText(text);
            cell.setTextWidth(width);
            tallest = std::max(tallest, cell.size().height());
        }
        total += tallest + wb::editor::kTUPairAreaMargin;
    }
    return secondsSince(t0);
}

void BM_Heights(benchmark::State& state) {
    PairDocument& d = laidOutDocument();
    TUPairView& view = *d.con().gridView();
    view.endEditing();
    // The container width the layout gives each area: its width less 3 pt on each side.
    const double width = view.geometry().areaWidth() - 6;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const double ours = d.con().updateActBoundsAndHeight(d.doc->actualAllRange());
        const double oursS = secondsSince(t0);
        double peerTotal = 0, documentPeerTotal = 0;
        const double peerS = layoutPeerHeights(*d.doc, width, peerTotal);
        const double documentPeerS = documentPeerHeights(*d.doc, width, documentPeerTotal);
        state.SetIterationTime(oursS);
        const int pairs = d.doc->numOfPairs();
        state.counters["ours_us_per_pair"] = oursS * 1e6 / pairs;
        state.counters["peer_us_per_pair"] = peerS * 1e6 / pairs;
        state.counters["peer_over_ours"] = peerS / oursS;
        state.counters["ours_total_height"] = ours;
        state.counters["peer_total_height"] = peerTotal;
        state.counters["processors"] = wb::usableProcessorCount();
        // The earlier peer, for one release beside the fair one.
        state.counters["docpeer_over_ours"] = documentPeerS / oursS;
        state.counters["docpeer_total_height"] = documentPeerTotal;
        state.counters["container_width"] = width;
    }
}
BENCHMARK(BM_Heights)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// A find without a hit over the whole edit column (one wrap), against QString::indexOf over
// the column's texts joined into one string, in the same run.
constexpr double kFindTargetMs = 100.0;

void BM_FindWithoutHit(benchmark::State& state) {
    PairDocument& d = laidOutDocument();
    TUPairView& view = *d.con().gridView();
    const QString missing = QStringLiteral("zqxjv-not-in-any-sentence");
    QString column;
    for (const auto& pair : d.doc->pairsOfGrid()) {
        column += pair->originalString().text();
        column += QChar(u'\n');
    }
    for (auto _ : state) {
        d.con().jumpTo(TUMakeGrid(kTUColumnOriginal, 0), 0, false);
        auto t0 = Clock::now();
        const bool found = d.con().findString(missing, false, false);
        const double ms = secondsSince(t0) * 1e3;
        state.SetIterationTime(ms / 1e3);
        if (found || view.editGrid().y != 0) {
            state.SkipWithError("the find found something or moved");
            return;
        }
        t0 = Clock::now();
        const qsizetype at = column.indexOf(missing, 0, Qt::CaseInsensitive);
        const double peerMs = secondsSince(t0) * 1e3;
        benchmark::DoNotOptimize(at);
        state.counters["find_ms"] = ms;
        state.counters["peer_indexOf_ms"] = peerMs;
        state.counters["ratio_to_peer"] = peerMs > 0 ? ms / peerMs : 0;
        state.counters["target_ms"] = kFindTargetMs;
        state.counters["within_target"] = ms <= kFindTargetMs ? 1 : 0;
    }
}
BENCHMARK(BM_FindWithoutHit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    translatedDocument();
    std::fprintf(stderr, "editor_bench: the document: %s\n", qPrintable(howMade));
    if (!documentMade) {
        PairDocument::held().reset();
        return 1;
    }
    wb::testsupport::ErrorNotingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PairDocument::held().reset();
    return wb::testsupport::exitStatus(reporter);
}
