// Shows the pair editor at work until SIGTERM, for a screenshot under a real X server
// (tools/screenshot): a document translated by our own EJ engine in a window with its toolbar
// and tool strip, the side drawer listing the candidates of a word chosen in a translated pair,
// the work space open under the grid, the find panel and the bookmark palette.
//
// The word is chosen once the windows are up, and "candidates: N" is printed when its list is
// in (within a few tens of milliseconds, well before the screen is grabbed).
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "wb/apptest/demo_shell.h"
#include "wb/apptest/real_engine.h"
#include "wb/apptest/fake_document_managers.h"
#include "wb/apptest/fake_webaids.h"
#include "wb/document_engine_adapters.h"
#include "wb/editor/trbookmarkmanager.h"
#include "wb/editor/trbookmarkmenu.h"
#include "wb/editor/trfindctlr.h"
#include "wb/editor/trworkspace.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tupaircon_window.h"
#include "wb/editor/tupanewiring.h"
#include "wb/editor/tusidepanel.h"
#include "wb/editor/tusidepanel_engine.h"
#include "wb/editor/tuwordengine_tran.h"
#include "wb/editor/tuyakugoview.h"
#include "wb/tdecoder.h"
#include "wb/trapppreference.h"
#include "wb/trtransrvcontroller.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/user_defaults.h"
#include "wb/webaids/webaids_services.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    wb::apptest::endOnSigterm(app);
    wb::apptest::RealEngineEJ engine(WB_DEMO_ENGINE_HOME);
    if (!engine.started()) {
        std::fprintf(stderr, "editor_workbench_demo: the engine does not start\n");
        return 1;
    }
    QTemporaryDir dir;
    wb::UserDefaults defaults(dir.path() + QStringLiteral("/prefs.plist"));
    TRAppPreference prefs(defaults);
    // The work space opens 180 points high.
    prefs.setInt(180, QStringLiteral("TRWorkSpace"), QStringLiteral("TRViewHeight"));

    wb::apptest::CallLog dicLog;
    TRDocumentEngineFactory managers{[&dicLog] { return std::make_unique<wb::apptest::FakeDicManager>(dicLog); }};
    wb::apptest::RecordingWebAndAidsServices aids;
    wb::webaids::TRWebAndAidsServices::install(&aids);
    wb::editor::TUPairEditorFactory editors;
    TUDocumentContext& c = TUDocumentContext::instance();
    c.appPreference = &prefs;
    c.editorFactory = &editors;
    c.managerFactory = &managers;
    wb::editor::TUInstallTranManagerWordEngine();
    wb::editor::TUInstallEngineSidePanes();
    wb::editor::TUInstallDrawerWordHooks();
    wb::editor::TUInstallEditorPaneServices();
    wb::editor::TUInstallWindowToolbarHooks();
    int status = 0;
    {
        TUDocument document;
        const QStringList originals{
            QStringLiteral("The program reads the file."),
            QStringLiteral("Save the document before you close the window."),
            QStringLiteral("The user opens a new file."),
            QStringLiteral("This sentence is locked."),
            QStringLiteral("The bookmark marks the sentence."),
        };
        for (const QString& o : originals)
            document.pairs().append(std::make_shared<TUPair>(TUPair::pairWithStrings(o, QString())));
        document.updatePairsOfGrid();
        document.markNumOfPairsStale();
        document.makeWindowControllers();
        {
            CurrentDocumentSaver current(&document);
            document.translateAll();
        }
        document.pairs()[3]->setLock(true);
        document.pairs()[1]->setBookmark(true);
        document.pairs()[4]->setBookmark(true);
        auto& con = static_cast<wb::editor::TUPairCon&>(*document.pairCon());
        con.pairWin()->resize(960, 590);
        con.pairWin()->move(0, 0);
        con.widthWasChanged(true);
        wb::editor::TUYakugoViewAgent* pane = con.sidePanel()->yakugoViewAgent();
        // "file" in the first pair: its correspondence, and its candidates in the drawer.
        auto chooseWord = [&con] {
            wb::editor::TUPairView& view = *con.gridView();
            view.startEditing(TUMakeGrid(kTUColumnOriginal, 0));
            view.setSelectedRange({23, 0});
            con.textViewDoCommandBySelector(view, QStringLiteral("yakugoTaiou:"));
        };
        auto showAll = [&] {
            document.showWindows();  // the work space reads its stored state
            c.currentDocument = &document;
            // The drawer and the work space open as their commands open them.
            if (!con.sidePanel()->isDrawerOpen()) con.performMenuItem(QStringLiteral("toggleSidePanel:"));
            if (!con.baseSplitView()->isShowWorkSpace()) con.performMenuItem(QStringLiteral("toggleWorkSpace:"));
            if (auto* list = dynamic_cast<wb::editor::TRBookmarkManager*>(document.bookmarkManager()))
                list->reloadDataTask();
            auto& palette = wb::editor::TRBookmarkPaletteController::sharedPaletteController();
            palette.showWindow();
            auto& find = wb::editor::TRFindCtlr::sharedInstance();
            find.setFindString(QStringLiteral("file"), false);
            find.showWindow();
            find.move(0, con.pairWin()->frameGeometry().bottom() + 12);
        };
        showAll();
        // Once the work space has opened (three 10-ms steps, then editing starts again), the word
        // is chosen; its list is read on a 0-s timer.
        auto* poll = new QTimer(&app);
        int ticks = 0;
        QObject::connect(poll, &QTimer::timeout, &app, [&] {
            ++ticks;
            if (ticks == 5) chooseWord();
            if (ticks <= 5 || (pane->countYakugo() == 0 && ticks < 150)) return;
            poll->stop();
            std::printf("candidates: %d\n", pane->countYakugo());
            std::fflush(stdout);
        });
        poll->start(20);
        status = app.exec();
    }
    c.reset();
    wb::webaids::TRWebAndAidsServices::install(nullptr);
    td_end_ej();
    return status;
}
