// Shows the Japanese-to-English registration dialog until SIGTERM, for a screenshot under a
// real X server (tools/screenshot): "noun", "verb" (pattern が に を) or "adjective", each with
// a word and its line; "features" (the feature window over the noun view) or "lexbench" (the
// dictionary tool with a user dictionary of this edition).
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <QTreeView>

#include "wb/apptest/demo_shell.h"
#include "wb/dictionary/egdic_controller.h"
#include "wb/dictionary/text_helpers.h"
#include "wb/dictionary/trdicfeatlist.h"
#include "wb/dictionary/trlexbench.h"
#include "wb/edition.h"
#include "wb/trworkspace.h"
#include "wb/je/dicreg_engine.h"
#include "wb/je/trdicmain_je.h"
#include "wb/je/trdicmain_je_window.h"
#include "wb/user_defaults.h"

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    wb::apptest::endOnSigterm(app, wb::apptest::OnSigterm::Exit);
    wb::dictionary::setTextEdition(wb::dictionary::TextEdition::JE);
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("noun");
    wb::je::initEngineDicBuffer("/nonexistent/", QDir(home.path()).filePath(QStringLiteral("user")).toStdString());

    if (what == QLatin1String("lexbench")) {
        wb::Edition::set(wb::EditionKind::JE);
        registerEGDicController(wb::EditionKind::JE, [] { return new EGDicControllerJE(); });
        const QString folder = TRWorkspaceJE::sharedWorkspace().userFolderPath();
        QDir().mkpath(folder);
        EGDic dic;
        if (!sharedEGDicController()->open(QDir(folder).filePath(QStringLiteral("user.jdc")), 0, &dic)) return 1;
        sharedEGDicController()->close(&dic);
        TRLexbenchWindowController* tool = TRLexbenchWindowController::sharedWindowController();
        if (!tool) return 1;
        tool->refreshBrowser();
        tool->move(40, 40);
        tool->show();
        return app.exec();
    }

    using wb::je::sj;
    wb::Edition::set(wb::EditionKind::JE);
    wb::je::TRDicMain::install();
    // The detailed layout: the slot's detail view, the fragments and the source line.
    wb::UserDefaults::standard().setObject(QStringLiteral("TRShousai"), wb::PlistValue(true));
    auto& controller = *wb::je::TRDicMain::shared();
    controller.setWindowTitle(QStringLiteral("JE Dictionary registration"));
    controller.setUserDicName(QStringLiteral("user"));
    wb::je::TRDicMainJE& model = controller.jeModel();
    // The English forms need an engine: the translation is put in after the slot is shown.
    if (what == QLatin1String("verb")) {
        controller.setWord(QStringLiteral("与える"), 0);
        model.selectSlot(2);
        model.yakugo = "give";
        model.verb().selectPattern(3);
    } else if (what == QLatin1String("adjective")) {
        controller.setWord(QStringLiteral("大きい"), 0);
        model.selectSlot(3);
        model.yakugo = "big";
        model.adj().selectPattern(2);
    } else {
        controller.setWord(QStringLiteral("魚"), 0);
        model.selectSlot(1);
        model.yakugo = "fish";
        model.noun().fImisoseiVw.OnAddFeat(sj("魚"));
        model.noun().fOptSetPopup[0].setChecked(true);
        model.noun().fJoshiCheck[0] = true;
        model.noun().fJoshiEdit[0] = "in water";
    }
    model.GetSetting();
    wb::je::TRDicMainJEWindow& dialog = *controller.window();
    dialog.refresh();
    controller.DoIdle();
    dialog.move(40, 40);
    dialog.show();
    if (what == QLatin1String("features")) {
        // The window the noun's add button runs, shown beside the dialog.
        TRDicFeatList& features = TRDicFeatList::sharedInstanse();
        features.outlineView()->expandAll();
        features.window()->move(dialog.geometry().right() + 20, 40);
        features.window()->show();
    }
    return app.exec();
}
