// The document's preference window with its six panes, offscreen, over a style naming 20 user
// dictionaries and 10 memories:
// - making the controller with its panes and the document's hand-over (after the first, the
//   plug-ins already loaded): at most 5 ms;
// - the first showing (the tabs built): at most 300 ms, beside the same six panes linked into
//   this program;
// - a later showing: at most 50 ms;
// - OK with every pane committing: at most 20 ms, beside writing the same values straight into
//   the store with its setters.
// After the runs the ratios of each pair are printed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "PageEntryMeta/trpageentrymeta.h"
#include "PageLexicon/trpagelexicon.h"
#include "PageLookupMode/trpagelookupmode.h"
#include "PageMemoryStore/trpagememorystore.h"
#include "PageOutputMethod/trpageoutputmethod.h"
#include "PageRenderEJ/trpagerenderej.h"
#include "wb/alert.h"
#include "wb/document_engine_adapters.h"
#include "wb/edition.h"
#include "wb/prefwindow/trpreferencecontroller.h"
#include "wb/testsupport/bench_main.h"
#include "wb/testsupport/recording_transrv.h"
#include "wb/tmwindow/tm_helpers.h"
#include "wb/trapppreference.h"
#include "wb/trdicmanager.h"
#include "wb/trdocpreference.h"
#include "wb/trtranmanager_dict.h"
#include "wb/trworkspace.h"
#include "wb/user_defaults.h"

namespace {

// Answers every user dictionary's kind.
class DictionaryEngine : public wb::testsupport::RecordingTranSrv {
public:
    // Calls the base first and drops its result, then decides by the file name alone: a path
    // ending in ".dbs" is kind 1, any other is kind 2. The dictionaries made below, such as
    // d0.udc, therefore answer 2.
    int TS_getDicKind(int client, const char* path) override {
        RecordingTranSrv::TS_getDicKind(client, path);
        return QString::fromUtf8(path).endsWith(QLatin1String(".dbs")) ? 1 : 2;
    }
};

// A pane class linked into this program, registered in place of the plug-in.
template <class Pane>
class LinkedPane : public TRPrefPanePlugin {
public:
    explicit LinkedPane(QString name) : name_(std::move(name)) {}
    QString paneClassName() const override { return name_; }
    std::unique_ptr<TRPrefPane> makePane(TRPreference* pref) override { return std::make_unique<Pane>(pref); }

private:
    QString name_;
};
// Separate from LinkedPane because this pane's constructor takes a second argument,
// TRPageLexicon::ej(), which the template's make_unique<Pane>(pref) cannot pass. The class name it
// reports also carries the EJ ending that the C++ class lacks.
class LinkedLexicon : public TRPrefPanePlugin {
public:
    QString paneClassName() const override { return QStringLiteral("TRPageLexiconEJ"); }
    std::unique_ptr<TRPrefPane> makePane(TRPreference* pref) override {
        return std::make_unique<TRPageLexicon>(pref, TRPageLexicon::ej());
    }
};

// Makes the parent folders first, since QFile::open does not create them. An existing file is
// truncated and rewritten with the same three bytes.
void touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write("dic");
}

// The folders, the store and the dictionary manager every run shares.
struct World {
    QTemporaryDir dir;
    std::unique_ptr<wb::UserDefaults> defaults;
    std::unique_ptr<TRAppPreference> app;
    std::unique_ptr<TRDocPreference> pref;
    DictionaryEngine engine;
    // The lambda captures this World and hands out the address of its engine, so the object has to
    // stay where it was built; world() keeps it on the heap.
    TRTranManagerDict dict{[this] { return &engine; }};
    TRWorkspaceEJ workspace;
    std::unique_ptr<TRDicManagerDocumentAdapter> dicManager;
    wb::ScriptedAlerts alerts;

    World() {
        // Both locations are redirected before any workspace path is asked for below, so that the
        // dictionaries are created under the temporary folder and not among the user's own data.
        qputenv("XDG_DATA_HOME", dir.filePath("xdg").toUtf8());
        TRWorkspace::setDataRoot(dir.filePath("root"));
        defaults = std::make_unique<wb::UserDefaults>(dir.filePath("defaults.plist"));
        app = std::make_unique<TRAppPreference>(*defaults);
        pref = std::make_unique<TRDocPreference>(nullptr, *app);
        auto manager = std::make_unique<TRDicManagerEJ>(&workspace);
        touch(manager->defaultSystemDic());
        // Each dictionary is a pair of files sharing a base name, d0.udc with d0.key up to d19.udc
        // with d19.key, so 40 files stand for 20 dictionaries.
        for (int i = 0; i < 20; ++i) {
            touch(workspace.userFolderPath() + QStringLiteral("/d%1.udc").arg(i));
            touch(workspace.userFolderPath() + QStringLiteral("/d%1.key").arg(i));
        }
        // Wired up before the move into the adapter, after which the local manager pointer is
        // null.
        manager->setTranManager(&dict);
        manager->setPref(pref.get());
        dicManager = std::make_unique<TRDicManagerDocumentAdapter>(std::move(manager));
        // Each memory is a database created on disk plus two numbered entries, its path and its
        // kind, under the same index from 0 to 9. Index 0 gets kind 2 and the other nine get kind
        // 1.
        for (int i = 0; i < 10; ++i) {
            const QString path = dir.filePath(QStringLiteral("m%1.ty2").arg(i));
            wb::tmwindow::createNewDataBase(path, QStringLiteral("m%1").arg(i), QString());
            pref->setObject(wb::PlistValue(path), "TRDataBase", TRPreference::numberedEntry("TRDataBaseItemPath", i));
            pref->setInt(i == 0 ? 2 : 1, "TRDataBase", TRPreference::numberedEntry("TRDataBaseItemKind", i));
        }
    }
};

World& world() {
    // Built on the first call and never deleted, so its destructors do not run at exit after the
    // QApplication is gone. Each benchmark reaches it first outside its timed part, which keeps
    // this setup out of the figures.
    static World* w = new World;
    return *w;
}

// The document's hand-over, as the document makes it.
std::unique_ptr<wb::prefs::TRDocPrefController> makeController() {
    World& w = world();
    auto controller = std::make_unique<wb::prefs::TRDocPrefController>(*w.pref);
    // A pane that is not found is skipped here without a message; firstShowing() checks the pane
    // count for that reason. The dictionary manager is lent, not given: World owns it and outlives
    // the controller.
    if (TRDocPrefPane* lexicon = controller->prefPaneWithDescription(QStringLiteral("TRPageLexiconEJ"))) {
        lexicon->setOption(QStringLiteral("__EDITOR__"), QStringLiteral("TRUE"));
        lexicon->setDicManager(w.dicManager.get());
    }
    if (TRDocPrefPane* memory = controller->prefPaneWithDescription(QStringLiteral("TRPageMemoryStore"))) {
        memory->setOption(QStringLiteral("__ALT__"), QStringLiteral("FALSE"));
        memory->initDB();
    }
    return controller;
}

// The label cache is shared by the whole process, so each benchmark that makes a controller first
// chooses its panes and does not inherit those of the previous one.
void usePlugins() { wb::prefs::TRPreferenceController::resetPrefPaneClassesForTesting(); }

void useLinkedPanes() {
    // Static because the cache holds plain pointers to these objects, which must stay valid after
    // this function returns.
    static LinkedPane<TRPageRenderEJ> render(QStringLiteral("TRPageRenderEJ"));
    static LinkedLexicon lexicon;
    static LinkedPane<TRPageOutputMethod> output(QStringLiteral("TRPageOutputMethod"));
    static LinkedPane<TRPageLookupMode> lookup(QStringLiteral("TRPageLookupMode"));
    static LinkedPane<TRPageEntryMeta> meta(QStringLiteral("TRPageEntryMeta"));
    static LinkedPane<TRPageMemoryStore> memory(QStringLiteral("TRPageMemoryStore"));
    wb::prefs::TRPreferenceController::resetPrefPaneClassesForTesting();
    using C = wb::prefs::TRPreferenceController;
    // The key is the pane's label, which is the class name without its leading "TR": PageRenderEJ
    // for TRPageRenderEJ.
    C::registerPrefPaneClass(QStringLiteral("PageRenderEJ"), &render);
    C::registerPrefPaneClass(QStringLiteral("PageLexiconEJ"), &lexicon);
    C::registerPrefPaneClass(QStringLiteral("PageOutputMethod"), &output);
    C::registerPrefPaneClass(QStringLiteral("PageLookupMode"), &lookup);
    C::registerPrefPaneClass(QStringLiteral("PageEntryMeta"), &meta);
    C::registerPrefPaneClass(QStringLiteral("PageMemoryStore"), &memory);
}

void BM_MakeControllerWithHandOver(benchmark::State& state) {
    usePlugins();
    makeController();  // the plug-ins loaded once
    for (auto _ : state) {
        // The controller is destroyed at the end of each pass with the timer running, so the
        // figure covers making, hand-over and teardown.
        auto controller = makeController();
        benchmark::DoNotOptimize(controller.get());
    }
}

void firstShowing(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // A new controller for each pass, because a controller keeps its window once made and a
        // second showing would no longer build the tabs.
        auto controller = makeController();
        state.ResumeTiming();
        controller->showWindow(nullptr, QString());
        state.PauseTiming();
        controller->cancelButton()->click();
        controller.reset();
        state.ResumeTiming();
    }
    // With fewer panes the showing would be quicker and mean nothing, so the run is marked as
    // failed, which also keeps it out of the ratios.
    if (makeController()->paneCount() != 6) state.SkipWithError("the six panes did not load");
}

void BM_FirstShowingPlugins(benchmark::State& state) {
    usePlugins();
    firstShowing(state);
}

void BM_FirstShowingLinkedPanes(benchmark::State& state) {
    useLinkedPanes();
    firstShowing(state);
    // Puts the plug-ins back, since the registrations would otherwise outlast this benchmark.
    usePlugins();
}

void BM_LaterShowing(benchmark::State& state) {
    usePlugins();
    auto controller = makeController();
    // This untimed first showing builds the window and tabs; the loop then measures only showing
    // them again.
    controller->showWindow(nullptr, QString());
    controller->cancelButton()->click();
    for (auto _ : state) {
        controller->showWindow(nullptr, QString());
        state.PauseTiming();
        controller->cancelButton()->click();
        state.ResumeTiming();
    }
}

void BM_OKEveryPaneCommits(benchmark::State& state) {
    usePlugins();
    auto controller = makeController();
    for (auto _ : state) {
        state.PauseTiming();
        // OK ends the showing, so the window is shown again, untimed, before each click.
        controller->showWindow(nullptr, QString());
        state.ResumeTiming();
        controller->okButton()->click();
    }
}

// The same values written straight into the store: every entry of the panes' sections.
void BM_OKStoreSetters(benchmark::State& state) {
    TRDocPreference& pref = *world().pref;
    const QStringList sections = {"TRTranslateEJ", "TRDictionaryEJ", "TRTranslateGenerateMethod",
                                  "TRSearchMode",  "TRRegistInfo",   "TRDataBase"};
    // Copied out before the loop, so that reading the store is not timed. Writing the same values
    // back leaves the store's contents as they were, and every pass does equal work.
    std::vector<std::pair<QString, std::vector<std::pair<QString, wb::PlistValue>>>> values;
    for (const QString& section : sections) {
        std::vector<std::pair<QString, wb::PlistValue>> entries;
        const wb::PlistDict dict = pref.objectForSection(section).toDict();
        for (const QString& entry : dict.keys()) entries.emplace_back(entry, dict.value(entry));
        values.emplace_back(section, std::move(entries));
    }
    for (auto _ : state) {
        for (const auto& [section, entries] : values)
            for (const auto& [entry, value] : entries) pref.setObject(value, section, entry);
    }
}

BENCHMARK(BM_MakeControllerWithHandOver)->Unit(benchmark::kMillisecond);
// The library appends the fixed count to the name, giving "BM_FirstShowingPlugins/iterations:20".
// ratios() looks up that full name, so change the count in both places.
BENCHMARK(BM_FirstShowingPlugins)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FirstShowingLinkedPanes)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LaterShowing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OKEveryPaneCommits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OKStoreSetters)->Unit(benchmark::kMillisecond);

// Notes each run's time and prints the ratios of the pairs at the end.
class RatioReporter : public wb::testsupport::ErrorNotingReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Failed runs leave no time behind, and a repeated name overwrites the earlier one. Times
        // are in each benchmark's own unit, so the two of a pair must share it, here milliseconds.
        for (const Run& run : runs)
            if (!run.error_occurred) times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ErrorNotingReporter::ReportRuns(runs);
    }
    void ratios() const {
        const auto ratio = [this](const char* a, const char* b) {
            const auto x = times.find(a), y = times.find(b);
            // Prints nothing when either half is absent, as when a filter left it out or it
            // failed, and avoids dividing by zero. For example, 30 ms against 24 ms prints 1.25.
            if (x == times.end() || y == times.end() || y->second <= 0) return;
            std::printf("%s / %s = %.2f\n", a, b, x->second / y->second);
        };
        ratio("BM_FirstShowingPlugins/iterations:20", "BM_FirstShowingLinkedPanes/iterations:20");
        ratio("BM_OKEveryPaneCommits", "BM_OKStoreSetters");
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform when constructed. A value
    // already in the environment wins, so the windows can still be shown on a real display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Set before the first controller is made, because a label list may be divided by edition.
    wb::Edition::set(wb::EditionKind::EJ);
    // Removes the flags the library knows from argv; whatever is left is reported as unrecognized
    // and ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.ratios();
    benchmark::Shutdown();
    return wb::testsupport::exitStatus(reporter);
}
