// aids_demo <text file> <rodevura | colours | another>
// The program's objects (WorkbenchProgram) with the text file open, a sentence being edited and
// the work space opened from the View menu on the reading-aid pane (block layout, brown ruby;
// "colours": with the ruby colour button's menu open) or the another-interpretation pane, with
// its result from the real engine, until SIGTERM, for a screenshot under a real X server
// (tools/screenshot).
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "wb/alert.h"
#include "wb/app/trdocument_controller.h"
#include "wb/app/workbench_program.h"
#include "wb/apptest/demo_shell.h"
#include "wb/editor/trworkspace.h"
#include "wb/editor/tumenus.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tupairview.h"
#include "wb/editor/tupairwin.h"
#include "wb/tudocument.h"
#include "wb/tupair.h"
#include "wb/webaids/aids/tranotherinterpretcontroller.h"
#include "wb/webaids/aids/trrodevuracontroller.h"
#include "wb/webaids/aids/trrodevuratextview.h"
#include "wb/webaids/aids/turodevuraviewcontroller.h"

namespace {

// Searches the menus depth first and returns the first item with this selector, or null if there
// is none. An action that opens a submenu is searched but never matched itself.
QAction* itemWithSelector(QMenuBar& bar, const QString& selector) {
    std::function<QAction*(const QList<QAction*>&)> find = [&](const QList<QAction*>& actions) -> QAction* {
        for (QAction* a : actions) {
            if (a->menu()) {
                if (QAction* inner = find(a->menu()->actions())) return inner;
            } else if (wb::editor::TUMenuItemSelector(*a) == selector) {
                return a;
            }
        }
        return nullptr;
    };
    return find(bar.actions());
}

// Waits for a worker without running the event loop: nothing is drawn before the result is in.
template <typename Busy>
void waitWhile(Busy busy) {
    // Waits at most 600 times 50 ms, about 30 seconds, and then returns even if the worker is
    // still busy.
    for (int i = 0; i < 600 && busy(); ++i) QThread::msleep(50);
}

}  // namespace

// Opens the file, puts a sentence into editing, opens the wanted pane through its menu item and
// waits for the result before the event loop starts. Returns 2 for missing arguments and 1 when a
// step before the event loop fails.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: aids_demo <text file> <rodevura | colours | another>\n");
        return 2;
    }
    wb::apptest::endOnSigterm(app, wb::apptest::OnSigterm::Exit);
    // Answers every alert with 0 at once, so that no dialog holds up the run.
    wb::setAlertPresenter([](const wb::Alert&) { return 0; });
    wb::WorkbenchProgram program;
    program.finishLaunching();
    QString error;
    TUDocument* document = program.documents().openDocumentWithContentsOfFile(
        QString::fromLocal8Bit(argv[1]), true, &error);
    if (!document) {
        std::fprintf(stderr, "aids_demo: %s\n", qPrintable(error));
        return 1;
    }
    const bool another = QString::fromLocal8Bit(argv[2]) == QLatin1String("another");
    auto& con = static_cast<wb::editor::TUPairCon&>(*document->pairCon());
    QMainWindow* window = con.pairWin();
    window->resize(1100, 720);
    window->move(20, 20);

    const auto& pairs = document->pairsOfGrid();
    int row = 0;
    for (int r = 0; r < pairs.size(); ++r) {
        const QString orig = pairs[r]->origString();
        // Takes the first full sentence of 61 to 139 characters that starts with "The ", long
        // enough to give the aids some work. If none fits, row stays 0 and the first pair is used.
        if (orig.startsWith(QLatin1String("The ")) && orig.endsWith(u'.') && orig.size() > 60 &&
            orig.size() < 140) {
            row = r;
            break;
        }
    }
    con.forceDisplayPairAtIndex(row);
    // Editing starts before the pane is opened, so that the pane finds a current sentence to work
    // on.
    con.gridView()->startEditing(TUMakeGrid(kTUColumnOriginal, row), nullptr);

    QAction* open = itemWithSelector(*window->menuBar(), another ? QStringLiteral("toggleAnotherInterpret:")
                                                                 : QStringLiteral("toggleRodevura:"));
    auto* workSpace = con.workSpaceViewController();
    if (!open || !workSpace) {
        std::fprintf(stderr, "aids_demo: no work space item\n");
        return 1;
    }
    open->trigger();
    // The item is a toggle: if the work space was open already, the first trigger closed it and a
    // second one is needed to bring it back.
    if (!workSpace->isShowWorkSpace()) open->trigger();
    if (auto* split = con.baseSplitView()) split->setSizes({400, 260});

    if (another) {
        auto* pane = dynamic_cast<wb::webaids::aids::TRAnotherInterpretController*>(workSpace->activeController());
        if (!pane) return 1;
        // Opening the pane may have started a translation already; a new one is forced only when
        // none is running.
        if (!pane->isNowTranslating()) pane->forceTranslate();
        waitWhile([pane] { return pane->isNowTranslating(); });
        // The event loop has not run during the wait, so no timer can have fired; the task is
        // called by hand before the rows are counted.
        pane->observingTask();
        std::printf("rows: %d\n", pane->tableView()->rowCount());
    } else {
        auto* pane = dynamic_cast<wb::webaids::aids::TURodevuraViewController*>(workSpace->activeController());
        auto* aid = dynamic_cast<wb::webaids::aids::TRRodevuraController*>(&con.rodevuraController());
        if (!pane || !aid) return 1;
        // A click flips the box, so it is made only when block layout is off.
        if (!pane->isBlockLayout()) pane->blockLayoutCheckBox()->click();
        pane->rubyColorButton()->changeColor(5);
        // The pane starts the translation, but the controller behind it does the work and is the
        // one to ask whether it is still busy.
        if (!aid->isNowTranslating()) pane->forceTranslate();
        waitWhile([aid] { return aid->isNowTranslating(); });
        // Called by hand for the same reason as in the other branch: the result has to be taken
        // over before the cells are counted.
        aid->timerTask();
        std::printf("blocks: %zu\n", pane->resultTextView()->cells().size());
        if (QString::fromLocal8Bit(argv[2]) == QLatin1String("colours")) {
            // The colour menu as a click on the button opens it, once the window is up.
            auto* button = pane->rubyColorButton();
            // A zero timeout fires only once app.exec() is running. With the button as context,
            // the call is dropped if the button is destroyed first.
            QTimer::singleShot(0, button, [button] {
                button->click();
                const QMenu& menu = button->rubyColorMenu();
                // Counts the ticked colours, so the printed line shows whether the menu marks the
                // current one.
                int checked = 0;
                for (const QAction* item : menu.actions()) checked += item->isChecked() ? 1 : 0;
                std::printf("menu items: %lld, checked: %d, shown: %s\n",
                            static_cast<long long>(menu.actions().size()), checked,
                            menu.isVisible() ? "yes" : "no");
                std::fflush(stdout);
            });
        }
    }
    // Brings the counts out before the event loop, which runs until the program is told to stop.
    std::fflush(stdout);
    const int status = app.exec();
    wb::setAlertPresenter({});
    return status;
}
