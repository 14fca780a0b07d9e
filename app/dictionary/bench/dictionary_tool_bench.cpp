// The dictionary tool's Browser and the registration dialog on a user dictionary of 100,000
// translations made from the installed FreeDict entries (kept in the build folder between
// runs; making it is not measured), offscreen:
// - opening the Browser (the dictionary read and the table ready): at most 1.5 s and at most
//   1.5 times the bare getrecord listing of the same dictionary (ratio printed after the runs);
// - a keystroke in the search field: at most 30 ms;
// - a column sort: at most 300 ms;
// - the dialog's look-up of a headword of 128 lines: at most 10 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "freedict_source.h"
#include "wb/dicej/egdic.h"
#include "wb/dictionary/egdic_controller.h"
#include "wb/dictionary/trdicmain.h"
#include "wb/dictionary/trdicmain_window.h"
#include "wb/dictionary/trlexbench.h"
#include "wb/testsupport/bench_main.h"
#include "wb/trworkspace.h"

namespace {

constexpr size_t kTranslations = 100000;
constexpr int kManyLines = 128;
const char* const kManyLinesHeadword = "blorp";

// The user dictionary's path without extension, made on the first run of this build folder.
QString userDictionary() {
    static const QString base = [] {
        const QString folder = TRWorkspaceEJ::sharedWorkspace().userFolderPath();
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(QStringLiteral("user"));
        const QString made = path + QStringLiteral(".made");
        if (QFile::exists(made)) return path;
        QFile::remove(path + QStringLiteral(".udc"));
        QFile::remove(path + QStringLiteral(".key"));
        // The FreeDict translations, and one headword of many lines for the dialog.
        // A pair given twice is stored once: each is taken once, so that every line counts.
        std::set<std::pair<std::string, std::string>> taken;
        std::string tsv;
        for (const auto& row : wb::bench::freedictTranslations(kTranslations + kTranslations / 10)) {
            if (taken.size() == kTranslations - kManyLines) break;
            if (taken.insert(row).second) tsv += row.first + "\t" + row.second + "\n";
        }
        if (taken.size() < kTranslations - kManyLines) return QString();
        for (int i = 0; i < kManyLines; ++i)
            tsv += std::string(kManyLinesHeadword) + "\t" + wb::bench::sjis("ブロープ") + std::to_string(i) + "\n";
        const std::string source = (path + QStringLiteral(".tsv")).toStdString();
        std::ofstream(source, std::ios::binary) << tsv;
        IEGDic* d = DICEJ_open(path.toStdString().c_str(), 0);
        DicProcInfo_t info{};
        const int rc = d ? d->compile(source.c_str(), nullptr, info, EGDicConst::TSV) : -1;
        if (d) DICEJ_close(d);
        std::filesystem::remove(source);
        if (rc != 0) return QString();
        QFile stamp(made);
        if (stamp.open(QIODevice::WriteOnly)) stamp.write("made\n");
        return path;
    }();
    return base;
}

TRLexbenchWindowController* shownTool() {
    TRLexbenchWindowController* tool = TRLexbenchWindowController::sharedWindowController();
    if (tool && !tool->isVisible()) {
        tool->resize(900, 600);
        tool->show();
        QCoreApplication::processEvents();
    }
    return tool;
}

// What the Browser reads, without the window: every listing line of the dictionary through
// getrecord, as the Browser asks for them.
void BM_BareListing(benchmark::State& state) {
    const QString path = userDictionary();
    if (path.isEmpty()) return state.SkipWithError("no user dictionary (FreeDict not installed?)");
    EGDicController* controller = sharedEGDicController();
    int64_t lines = 0;
    for (auto _ : state) {
        EGDic dic;
        if (!controller->open(path, 2, &dic)) {
            controller->close(&dic);
            return state.SkipWithError("the dictionary does not open");
        }
        dic.count();
        const int n = dic.yakunum();
        std::vector<char> buffer(10000);
        for (int i = 0; i < n; ++i) {
            std::fill(buffer.begin(), buffer.end(), '\0');
            if (dic.getrecord(i == 0 ? 0 : -1, 1, buffer.data(), int(buffer.size())) >= 0) ++lines;
            benchmark::DoNotOptimize(buffer.data());
        }
        controller->close(&dic);
    }
    state.counters["lines"] = benchmark::Counter(double(lines) / double(state.iterations()));
}

void BM_BrowserOpen(benchmark::State& state) {
    if (userDictionary().isEmpty()) return state.SkipWithError("no user dictionary (FreeDict not installed?)");
    TRLexbenchWindowController* tool = shownTool();
    if (!tool) return state.SkipWithError("no dictionary tool");
    for (auto _ : state) {
        tool->refreshBrowser();
        QCoreApplication::processEvents();
    }
    const size_t rows = tool->userDicInfo().empty() ? 0 : tool->userDicInfo()[0].records.size();
    if (rows != kTranslations) state.SkipWithError("the Browser does not list every translation");
    state.counters["rows"] = benchmark::Counter(double(tool->dicTableView()->model()->rowCount()));
}

// Typing a prefix letter by letter, then taking it back, each a keystroke.
void BM_SearchKeystroke(benchmark::State& state) {
    if (userDictionary().isEmpty()) return state.SkipWithError("no user dictionary (FreeDict not installed?)");
    TRLexbenchWindowController* tool = shownTool();
    if (!tool) return state.SkipWithError("no dictionary tool");
    tool->refreshBrowser();
    const QStringList steps = {QStringLiteral("s"),   QStringLiteral("st"), QStringLiteral("sta"), QStringLiteral("star"),
                               QStringLiteral("sta"), QStringLiteral("st"), QStringLiteral("s"),   QString()};
    size_t i = 0;
    for (auto _ : state) {
        tool->searchField()->setText(steps[int(i++ % size_t(steps.size()))]);
        QCoreApplication::processEvents();
    }
    tool->searchField()->clear();
}

// The whole dictionary sorted by one column after another, each way.
void BM_ColumnSort(benchmark::State& state) {
    if (userDictionary().isEmpty()) return state.SkipWithError("no user dictionary (FreeDict not installed?)");
    TRLexbenchWindowController* tool = shownTool();
    if (!tool) return state.SkipWithError("no dictionary tool");
    tool->refreshBrowser();
    QTableView* table = tool->dicTableView();
    size_t i = 0;
    for (auto _ : state) {
        const int column = int(i % 5);
        table->sortByColumn(column, (i / 5) % 2 ? Qt::DescendingOrder : Qt::AscendingOrder);
        QCoreApplication::processEvents();
        ++i;
    }
    table->sortByColumn(0, Qt::AscendingOrder);
}

void BM_DialogLookUpOfManyLines(benchmark::State& state) {
    const QString path = userDictionary();
    if (path.isEmpty()) return state.SkipWithError("no user dictionary (FreeDict not installed?)");
    TRDicMain::setWritablePathProvider([path](const QString&) { return path; });
    TRDicMain& dialog = TRDicMain::sharedInstanse();
    dialog.setWindowTitle(QStringLiteral("Register"));
    dialog.setUserDicName(QStringLiteral("user"));
    dialog.setWord(QString(), 0);
    auto* window = dynamic_cast<TRDicMainWindow*>(dialog.view());
    if (!window) return state.SkipWithError("no registration window");
    window->show();
    QCoreApplication::processEvents();
    auto lookUp = [&](const QString& word) {
        window->headwordField()->setText(word);
        dialog.OnSanshouButton();
        dialog.runQueued();
        QCoreApplication::processEvents();
    };
    for (auto _ : state) {
        state.PauseTiming();
        lookUp(QStringLiteral("zzqx"));  // another headword, so that the next look-up reads
        state.ResumeTiming();
        lookUp(QString::fromLatin1(kManyLinesHeadword));
    }
    const int shown = window->lineTable()->model()->rowCount();
    if (shown != kManyLines) state.SkipWithError("the dialog does not show every line");
    state.counters["lines"] = benchmark::Counter(double(shown));
    window->hide();
    TRDicMain::setWritablePathProvider({});
}

BENCHMARK(BM_BareListing)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_BrowserOpen)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond)->Iterations(40)->UseRealTime();
BENCHMARK(BM_ColumnSort)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_DialogLookUpOfManyLines)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();

// Keeps each run's time per iteration so that the Browser's ratio can be printed.
class TimeReporter : public wb::testsupport::ErrorNotingReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        ErrorNotingReporter::ReportRuns(runs);
        for (const Run& r : runs) times[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Offscreen, with the dictionary in the build folder and settings in a folder of this run.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_DATA_HOME", WB_BENCH_CACHE);
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    TRDicMainWindow::install();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (userDictionary().isEmpty()) {
        std::fprintf(stderr, "dictionary_tool_bench: no user dictionary of %zu translations (FreeDict under "
                             "/usr/share/dictd?)\n", kTranslations);
        return 1;
    }
    TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.times.count("BM_BrowserOpen") && reporter.times["BM_BareListing"] > 0)
        std::printf("Browser open / bare getrecord listing: %.2f\n",
                    reporter.times["BM_BrowserOpen"] / reporter.times["BM_BareListing"]);
    benchmark::Shutdown();
    return wb::testsupport::exitStatus(reporter);
}
