// Shows the memory window of the running program in one scene until SIGTERM, for a screenshot
// under a real X server (tools/screenshot): "hits" (pattern and similar hits with their marks),
// "keyword" (a keyword search), "regist" (the registration sheet), "bulk" (bulk registration at
// its first pair), "overwrite" (the import's question for a stored pair), "export" (the export
// dialog and its save dialog with the list of formats open). A line saying what is shown is printed once
// the scene is up.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "memory_fixture.h"
#include "wb/apptest/demo_shell.h"
#include "wb/app/trdocument_controller.h"
#include "wb/app/tuappdelegate.h"
#include "wb/app/workbench_program.h"
#include "wb/edition.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tupairwin.h"
#include "wb/tmwindow/tm_port_windows.h"
#include "wb/tmwindow/tm_regist_windows.h"
#include "wb/tmwindow/tm_window.h"
#include "wb/tmwindow/transmem_window_controller.h"
#include "wb/trdocpreference.h"
#include "wb/tudocument.h"
#include "wb/tupair.h"

namespace {

using namespace wb;

// The flush matters when stdout is a pipe or a file: it is then buffered in blocks, and the line
// would stay in the buffer while the event loop keeps the program running.
void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    // A home of its own: the user memory and preferences the scene makes.
    QTemporaryDir home;
    // Set before QApplication and the program exist, so that whatever looks up these folders finds
    // the temporary ones. Each variable's name also serves as its folder's name, and the folders
    // go when home is destroyed.
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(name, home.filePath(QString::fromLatin1(name)).toLocal8Bit());
    QApplication app(argc, argv);
    apptest::endOnSigterm(app, apptest::OnSigterm::Exit);
    const QString scene = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("hits");
    // The edition is chosen before the program object is built, so its construction and launch
    // already run under it.
    Edition::set(EditionKind::EJ);
    WorkbenchProgram program;
    program.finishLaunching();
    // The shared controller is handed out as its base type. The window, the database path and the
    // toolbar actions used below need the derived one, so any other kind ends the demo with status
    // 1.
    auto* memory = dynamic_cast<tmwindow::TransMemWindowController*>(
        TransMemController::sharedTransMemController().get());
    if (!memory) return 1;
    // The pairs are chosen for the scenes. The searched sentence has 1,500 where the first pair
    // has 1,200, the second holds its number as a <$1=900> mark, and the third differs in "old".
    // Two pairs contain "weather", and the cat pair is the one the overwrite scene asks about.
    tmwindow::testing::storePairs(
        memory->userDatabasePath(),
        {{"Sales of the new model were 1,200 units in March.", "新型の3月の売上は1200台でした。"},
         {"Sales of the new model were <$1=900> units in April.", "新型の4月の売上は<$1=900>台でした。"},
         {"Sales of the old model were 1,500 units in March.", "旧型の3月の売上は1500台でした。"},
         {"The weather is fine today.", "今日は晴天です。"},
         {"The weather will change tomorrow.", "明日は天気が変わるでしょう。"},
         {"The cat sleeps.", "猫が眠る。"}});

    const QString source = home.filePath("report.txt");
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    // Three lines for the pairs that the bulk scene addresses by index 0 to 2. The weather
    // sentence is already in the memory word for word, the other two are not.
    file.write("Sales of the new model were 1,500 units in March.\nThe weather is fine today.\n"
               "The dog barks.\n");
    file.close();
    QString error;
    TUDocument* document = program.documents().openDocumentWithContentsOfFile(source, true, &error);
    if (!document) return 1;
    TUDocument::setCurrentDocument(document);
    // An unchecked cast: it holds only while the document's pair controller is the editor's own
    // class.
    auto& con = static_cast<editor::TUPairCon&>(*document->pairCon());
    con.pairWin()->move(20, 20);
    TUDocument::documentWindowDidBecomeMain(document);
    TUAppDelegate& delegate = program.delegate();
    // The memory window is opened through the menu action, as a user would, and only then asked
    // for and checked for null.
    delegate.performMenuItem(QStringLiteral("tmShowTransMem:"), 601);
    tmwindow::TransMemWindow* window = memory->window();
    if (!window) return 1;
    window->setGeometry(420, 60, 820, 620);
    window->activateWindow();

    // The search goes on after the button call returns, so a timer looks every 20 ms until it has
    // ended. The timer belongs to the window and goes with it. The label is captured as a bare
    // pointer, so callers must pass text that outlives the search, such as a literal.
    const auto whenSearched = [memory, window](const char* what) {
        auto* poll = new QTimer(window);
        QObject::connect(poll, &QTimer::timeout, window, [=] {
            if (memory->isSearching()) return;
            poll->stop();
            // Reached once, because the timer was stopped just before; the count is read only
            // after the search has ended.
            say(QStringLiteral("%1: rows: %2").arg(QLatin1String(what)).arg(window->results()->count()));
        });
        poll->start(20);
    };
    int status = 0;
    if (scene == QLatin1String("hits")) {
        memory->setOriginalText(QStringLiteral("Sales of the new model were 1,500 units in March."));
        memory->likeTBarBtn();
        whenSearched("hits");
    } else if (scene == QLatin1String("keyword")) {
        memory->setOriginalText(QStringLiteral("weather"));
        memory->keywordTBarBtn();
        whenSearched("keyword");
    } else if (scene == QLatin1String("regist")) {
        // Written before the button is pressed, so that the registration already runs with this
        // setting.
        document->pref().setBool(false, "TRRegistInfo", "TRRegistConfirmChkBtn");
        memory->setOriginalText(QStringLiteral("The dog barks."));
        memory->setTranslateText(QStringLiteral("犬が吠える。"));
        memory->registTBarBtn();
        say(QStringLiteral("regist: sheet %1").arg(memory->registSheet() && memory->registSheet()->isVisible()
                                                       ? "shown" : "missing"));
    } else if (scene == QLatin1String("bulk")) {
        // The bound, the translations array and the lines written to report.txt must agree: index
        // 0 is the sales sentence, 1 the weather, 2 the dog.
        for (int i = 0; i < 3; ++i) {
            TUPair& pair = document->pairByGridIndex(i);
            const char* translations[] = {"新型の3月の売上は1500台でした。", "今日は晴天です。",
                                          "犬が吠える。"};
            // As the editor's commands change a pair: the record and area in step, the row
            // laid out again.
            pair.setTranslate(QString::fromUtf8(translations[i]), false);
            pair.setLock(true);
            pair.syncSentence();
            con.forceDisplayPairAtIndex(i);
        }
        con.display();
        // Started first but due last: the command below runs at 100 ms and this report at 300 ms.
        // Being a timer of its own, it also fires if the command is still inside an event loop of
        // its own.
        QTimer::singleShot(300, &app, [memory] {
            say(QStringLiteral("bulk: %1").arg(memory->allRegWin()
                                                   ? memory->allRegWin()->allRegPageStr()->text()
                                                   : QStringLiteral("missing")));
        });
        // Asked from the editor's window, as its menu does.
        con.pairWin()->activateWindow();
        // The delay lets the event loop handle the activation requested above. The document is
        // then made the main one again, since the memory window was activated after it.
        QTimer::singleShot(100, &app, [&delegate, document] {
            TUDocument::documentWindowDidBecomeMain(document);
            delegate.performMenuItem(QStringLiteral("tmAllLockRegist:"), 612);
        });
    } else if (scene == QLatin1String("overwrite")) {
        QTimer::singleShot(0, &app, [] {
            tmwindow::ImportOverwriteMessageWindowController::sharedWindowController().ask(
                QStringLiteral("The cat sleeps.\r猫が眠る。"));
        });
        // A separate timer, so the question is looked at even if ask() does not return until it is
        // answered. The two halves of the pair in the question are split by a carriage return.
        QTimer::singleShot(200, &app, [] {
            say(QStringLiteral("overwrite: question %1")
                    .arg(tmwindow::ImportOverwriteMessageWindowController::sharedWindowController().isVisible()
                             ? "shown" : "missing"));
        });
    } else if (scene == QLatin1String("export")) {
        // Runs after the zero timer below has opened the export window, which is found as the
        // active modal widget.
        QTimer::singleShot(100, &app, [memory] {
            auto* w = qobject_cast<tmwindow::TMExportWindow*>(QApplication::activeModalWidget());
            if (!w) return say(QStringLiteral("export: missing"));
            // Table rows follow the order of rows(), so the index found there selects the user
            // memory in the table.
            for (int r = 0; r < w->rows().size(); ++r)
                if (w->rows()[r].dbItemPath == memory->userDatabasePath()) w->dbTableView()->selectRow(r);
            w->move(40, 120);
            // The save dialog with its list of the three formats open (the timer runs once the
            // dialog's own loop does, the dialog shown).
            QTimer::singleShot(0, w, [w] {
                // The combo box is looked up by the object name Qt gives it inside its own file
                // dialog. A platform's native dialog would not offer it, and the scene then
                // reports the formats as missing.
                auto* save = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                auto* formats = save ? save->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))
                                     : nullptr;
                if (!formats || formats->count() != 3)
                    return say(QStringLiteral("export: formats missing"));
                save->move(w->x() + 60, w->y() + 40);
                formats->showPopup();
                // A combo box shows its list in a separate top-level window, so that window's
                // visibility tells whether the list is open.
                QWidget* list = formats->view() ? formats->view()->window() : nullptr;
                say(QStringLiteral("export: dialog shown, formats %1")
                        .arg(list && list->isVisible() ? QStringLiteral("open") : QStringLiteral("closed")));
            });
            // Called last, because the save dialog may hold this call in its own loop; the timer
            // queued above then works on the dialog from inside that loop.
            w->createBtn();
        });
        QTimer::singleShot(0, &app, [&delegate] {
            delegate.performMenuItem(QStringLiteral("tmShowExportWindow:"), 613);
        });
    } else {
        // Here argv[1] is certain to exist: without an argument the scene is "hits", which was
        // handled above. Status 2 tells an unknown scene from the failed set-up that returns 1.
        std::fprintf(stderr, "tmwindow_demo: no scene %s\n", argv[1]);
        return 2;
    }
    status = app.exec();
    // The current document is unset and its changes are marked as cleared while the program object
    // still lives; as a local of main, it is destroyed on return.
    TUDocument::setCurrentDocument(nullptr);
    document->updateChangeCount(DocumentBase::ChangeType::Cleared);
    return status;
}
