// Shows WorkbenchJE's objects at work until SIGTERM, for a screenshot under a real X server
// (tools/screenshot). The program (as runWorkbench makes it, with the edition's engine and its
// own services) opens a Japanese text and translates it on the real engine; the stage argument
// says what is shown with it:
//   editor     verify mode (the back-translations under "Verified Translation"), a pair with a
//              subject option and its tool tip;
//   drawer     the side drawer with a word's candidates and a dictionary look-up;
//   menu       the Translate menu's options;
//   clipboard  the clipboard panel of a Services translation;
//   chooser    the multi-language mode chooser over the document's window.
// A line "ready: <stage>" is printed once the stage is up.
#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "wb/alert.h"
#include "wb/app/trclipboardpanel.h"
#include "wb/app/trdocument_controller.h"
#include "wb/app/tuappdelegate.h"
#include "wb/app/workbench_program.h"
#include "wb/apptest/demo_shell.h"
#include "wb/edition.h"
#include "wb/edition_je/install_edition.h"
#include "wb/edition_je/install_engine.h"
#include "wb/edition_je/tuselectmultilang_window.h"
#include "wb/editor/tudicview.h"
#include "wb/editor/tumenus.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tupairgeometry.h"
#include "wb/editor/tupairview.h"
#include "wb/editor/tupairwin.h"
#include "wb/editor/tusidepanel.h"
#include "wb/editor/tuyakugoview.h"
#include "wb/textconv.h"
#include "wb/tudocument.h"
#include "wb/tugrid.h"
#include "wb/webaids/verify/trjeverifytransexecutor.h"

namespace {

void ready(const QString& stage, const QString& detail = {}) {
    std::printf("ready: %s %s\n", qPrintable(stage), qPrintable(detail));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const QString stage = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("editor");
    // Settings of its own: the mode chosen here must not become the new documents' mode of
    // whatever runs next.
    QTemporaryDir home;
    if (!home.isValid()) return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    QApplication app(argc, argv);
    wb::apptest::endOnSigterm(app, wb::apptest::OnSigterm::Exit);
    wb::Edition::set(wb::EditionKind::JE);
    wb::setAlertPresenter([](const wb::Alert& alert) {
        std::fprintf(stderr, "alert: %s %s\n", qPrintable(alert.message), qPrintable(alert.informativeText));
        return 0;
    });
    wb::installJeEngine();
    wb::WorkbenchProgram::setEditionInstaller(wb::installJeEdition);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return 1;
        for (const QString& s : {QStringLiteral("私は本を読みます。"), QStringLiteral("彼は学校に行きます。"),
                                 QStringLiteral("本を読みます。"), QStringLiteral("このファイルを開きます。"),
                                 QStringLiteral("猫が好きです。")}) {
            file.write(unicode2sjis(s).constData());
            file.write("\n\n");
        }
    }
    int status = 0;
    {
        wb::WorkbenchProgram program;
        program.finishLaunching();
        QString error;
        TUDocument* document = program.documents().openDocumentWithContentsOfFile(path, true, &error);
        if (!document) {
            std::fprintf(stderr, "je_workbench_demo: %s\n", qPrintable(error));
            return 1;
        }
        TUDocument::setCurrentDocument(document);
        auto& con = static_cast<wb::editor::TUPairCon&>(*document->pairCon());
        if (stage == QLatin1String("editor")) con.changeEditMode(11);
        document->translateAll();
        // "You" as the omitted subject of the third sentence.
        document->translate(2, 3);
        con.pairWin()->resize(1000, 560);
        con.pairWin()->move(0, 0);
        con.widthWasChanged(true);
        wb::editor::TUPairView& view = *con.gridView();
        wb::TUSelectMultiLangWindowController chooser;
        QMenu* options = nullptr;

        auto show = [&] {
            if (stage == QLatin1String("editor")) {
                // The tool tip of the pair with the option, over its number zone.
                const QRectF bounds = view.geometry().pairBounds(2);
                const QPoint at(int(wb::editor::kTULockZoneEnd) + 8, int(bounds.center().y()));
                QHelpEvent help(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
                QApplication::sendEvent(view.viewport(), &help);
                ready(stage, document->pair(2)->stringTailEdit());
            } else if (stage == QLatin1String("drawer")) {
                if (!con.sidePanel()->isDrawerOpen()) con.performMenuItem(QStringLiteral("toggleSidePanel:"));
                view.startEditing(TUMakeGrid(kTUColumnOriginal, 0));
                view.setSelectedRange({2, 1});  // 本
                con.textViewDoCommandBySelector(view, QStringLiteral("yakugoTaiou:"));
                con.sidePanel()->dicViewAgent()->searchFromDicWithString(QStringLiteral("本"));
                ready(stage, QStringLiteral("candidates: %1").arg(con.sidePanel()->yakugoViewAgent()->countYakugo()));
            } else if (stage == QLatin1String("menu")) {
                QMenuBar* bar = con.pairWin()->menuBar();
                QMenu* translate = bar ? wb::editor::TUSubmenuWithTag(*bar, 3, 302) : nullptr;
                options = translate;
                if (!options) {
                    std::fprintf(stderr, "je_workbench_demo: no options submenu\n");
                    return;
                }
                // Without a window manager the window is never made the key window: say so as
                // activating it would.
                program.delegate().tmKeyWindowChangeNotification(&con);
                view.startEditing(TUMakeGrid(kTUColumnOriginal, 2));  // the options apply to it
                // The items are validated as the Translate menu opens.
                for (QAction* top : bar->actions())
                    if (top->property("tag").toInt() == 3 && top->menu()) emit top->menu()->aboutToShow();
                options->popup(con.pairWin()->mapToGlobal(QPoint(120, 60)));
                // The subjects beside it, as hovering would open them.
                QMenu* subjects = options->actions().isEmpty() ? nullptr : options->actions().front()->menu();
                if (subjects) {
                    options->setActiveAction(options->actions().front());
                    subjects->popup(options->geometry().topRight());
                }
                ready(stage, QStringLiteral("items: %1").arg(options->actions().size()));
            } else if (stage == QLatin1String("clipboard")) {
                auto& panel = wb::TRClipboardPanelController::sharedClipboardPanelController();
                panel.showTranslation(document->pair(0)->tranString(), 0);
                panel.window()->move(560, 120);
                ready(stage);
            } else if (stage == QLatin1String("chooser")) {
                chooser.beginSheet(con.pairWin(), [](std::optional<int>) {});
                chooser.selectMode(3);
                ready(stage, chooser.modePopUp()->currentText());
            }
        };
        QTimer::singleShot(400, &app, show);
        status = app.exec();
        wb::webaids::verify::TRJEVerifyTransExecutor::quitEJServerIfNeed();
        document->updateChangeCount(wb::DocumentBase::ChangeType::Cleared);
        TUDocument::setCurrentDocument(nullptr);
    }
    wb::WorkbenchProgram::setEditionInstaller({});
    return status;
}
