// menus_demo <text file> <menu title | about | find>
// The program's objects (WorkbenchProgram) with the text file open, then one menu of the
// document window open, the About window or the find panel over the document, until SIGTERM,
// for a screenshot under a real X server (tools/screenshot).
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <cstdio>

#include "wb/alert.h"
#include "wb/app/application.h"
#include "wb/app/trdocument_controller.h"
#include "wb/app/tuappdelegate.h"
#include "wb/app/workbench_program.h"
#include "wb/apptest/demo_shell.h"
#include "wb/editor/trfindctlr.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tupairwin.h"
#include "wb/tudocument.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: menus_demo <text file> <menu title | about | find>\n");
        return 2;
    }
    wb::apptest::endOnSigterm(app, wb::apptest::OnSigterm::Exit);
    wb::setAlertPresenter([](const wb::Alert&) { return 0; });
    wb::WorkbenchProgram program;
    program.finishLaunching();
    QString error;
    TUDocument* document =
        program.documents().openDocumentWithContentsOfFile(QString::fromLocal8Bit(argv[1]), true, &error);
    if (!document) {
        std::fprintf(stderr, "menus_demo: %s\n", qPrintable(error));
        return 1;
    }
    auto& con = static_cast<wb::editor::TUPairCon&>(*document->pairCon());
    QMainWindow* window = con.pairWin();
    window->resize(1100, 700);
    window->move(20, 20);
    const QString what = QString::fromLocal8Bit(argv[2]);
    QTimer::singleShot(500, &app, [&program, window, what] {
        if (what == QLatin1String("about")) {
            program.delegate().showAboutPanel();
            return;
        }
        if (what == QLatin1String("find")) {
            wb::editor::TRFindCtlr::sharedInstance().orderFrontFindPanel();
            return;
        }
        for (QAction* a : window->menuBar()->actions()) {
            if (!a->menu() || a->text().remove(u'&') != what) continue;
            window->menuBar()->setActiveAction(a);
            std::printf("menu: %s, %lld items\n", qPrintable(what), static_cast<long long>(a->menu()->actions().size()));
            std::fflush(stdout);
        }
    });
    const int status = app.exec();
    wb::setAlertPresenter({});
    return status;
}
