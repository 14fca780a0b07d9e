// prefs_demo <text file> <EJ | JE> <app:N | doc:N | options:N | style | dbname>
// The program's objects (WorkbenchProgram) of one edition with the text file open, then one of
// the preference windows: the application window at tab N, the document's window at tab N, the
// options pane's page N, the style sheet on its renderings table, or the translation-memory
// pane's name dialog; until SIGTERM, for a screenshot under a real X server (tools/screenshot).
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "PageMemoryStore/trpagememorystore.h"
#include "wb/alert.h"
#include "wb/app/trdocument_controller.h"
#include "wb/app/tuprogram_subsystems.h"
#include "wb/app/workbench_program.h"
#include "wb/apptest/demo_shell.h"
#include "wb/edition.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tupairwin.h"
#include "wb/panes/trprefpane.h"
#include "wb/prefwindow/trpreferencecontroller.h"
#include "wb/prefwindow/trstylesetupwindowcontroller.h"
#include "wb/trdocpreference.h"
#include "wb/tudocument.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: prefs_demo <text file> <EJ | JE> <app:N | doc:N | options:N | style | dbname>\n");
        return 2;
    }
    wb::Edition::set(QString::fromLatin1(argv[2]) == QLatin1String("JE") ? wb::EditionKind::JE : wb::EditionKind::EJ);
    wb::apptest::endOnSigterm(app, wb::apptest::OnSigterm::Exit);
    wb::setAlertPresenter([](const wb::Alert&) { return 0; });
    wb::WorkbenchProgram program;
    program.finishLaunching();
    QString error;
    TUDocument* document =
        program.documents().openDocumentWithContentsOfFile(QString::fromLocal8Bit(argv[1]), true, &error);
    if (!document) {
        std::fprintf(stderr, "prefs_demo: %s\n", qPrintable(error));
        return 1;
    }
    auto& con = static_cast<wb::editor::TUPairCon&>(*document->pairCon());
    QMainWindow* window = con.pairWin();
    window->resize(1000, 720);
    window->move(10, 10);
    const QString what = QString::fromLocal8Bit(argv[3]);
    const int n = what.section(u':', 1).toInt();
    QTemporaryDir folder;
    std::unique_ptr<TRPageMemoryStore> memoryPane;
    // Shown before the first paint, so that the capture (taken shortly after the screen first
    // shows something) finds the window with what it shows.
    QTimer::singleShot(0, &app, [&] {
        auto* docWindow = dynamic_cast<wb::prefs::TRDocPrefController*>(&document->docPrefController());
        if (what.startsWith(QLatin1String("app:"))) {
            wb::prefs::TRAppPrefController* prefs = program.subsystems().preferenceWindow();
            prefs->showWindow();
            prefs->tabView()->setCurrentIndex(n);
            std::printf("shown: application window, tab %d of %d\n", prefs->tabView()->currentIndex(),
                        int(prefs->tabView()->count()));
        } else if (what.startsWith(QLatin1String("doc:")) && docWindow) {
            docWindow->showWindow(window, n);
            std::printf("shown: document window, tab %d of %d\n", docWindow->tabView()->currentIndex(),
                        int(docWindow->tabView()->count()));
        } else if (what.startsWith(QLatin1String("options:")) && docWindow) {
            docWindow->showWindow(window, 0);
            auto* pages = docWindow->paneAt(0) ? docWindow->paneAt(0)->view()->findChild<QTabWidget*>() : nullptr;
            if (pages) pages->setCurrentIndex(n);
            std::printf("shown: options page %d of %d\n", pages ? pages->currentIndex() : -1,
                        pages ? int(pages->count()) : 0);
        } else if (what == QLatin1String("style")) {
            auto* sheet = dynamic_cast<wb::prefs::TRStyleSetupWindowController*>(document->styleSetupSheet());
            if (!sheet) return;
            sheet->showWindow();
            sheet->window()->resize(760, 740);
            if (QComboBox* popup = sheet->translateEJPopup()) popup->setCurrentIndex(1);
            std::printf("shown: style sheet, %d templates\n", int(sheet->styleTableView()->rowCount()));
        } else if (what == QLatin1String("dbname")) {
            // The memory pane alone, over the document's store, asking for a new database's name.
            memoryPane = std::make_unique<TRPageMemoryStore>(&document->pref());
            memoryPane->loadUI();
            memoryPane->updateUI();
            memoryPane->view()->setParent(window, Qt::Window);
            memoryPane->view()->move(60, 120);
            memoryPane->view()->show();
            std::printf("shown: database name dialog\n");
            std::fflush(stdout);
            memoryPane->displayDataBaseDialog(folder.filePath(QStringLiteral("user")));
        }
        std::fflush(stdout);
    });
    const int status = app.exec();
    wb::setAlertPresenter({});
    return status;
}
