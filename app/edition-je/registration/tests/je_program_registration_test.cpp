// WorkbenchJE's real objects (the program runWorkbench makes) with what main_je.cpp installs:
// the dictionary tool's menu item is enabled and opens the tool over the edition's
// dictionaries.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "wb/alert.h"
#include "wb/app/trdocument_controller.h"
#include "wb/app/workbench_program.h"
#include "wb/dictionary/egdic_controller.h"
#include "wb/dictionary/trlexbench.h"
#include "wb/edition.h"
#include "wb/edition_je/install_engine.h"
#include "wb/edition_je/install_registration.h"
#include "wb/editor/tumenus.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tupairwin.h"
#include "wb/trworkspace.h"
#include "wb/tudocument.h"

namespace wb {
namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "edition_je_registration_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

QAction* findItem(QMenuBar& bar, const char* selector) {
    std::function<QAction*(const QList<QAction*>&)> find = [&](const QList<QAction*>& actions) -> QAction* {
        for (QAction* a : actions) {
            if (a->menu()) {
                emit a->menu()->aboutToShow();
                if (QAction* found = find(a->menu()->actions())) return found;
            } else if (editor::TUMenuItemSelector(*a) == QLatin1String(selector)) {
                return a;
            }
        }
        return nullptr;
    };
    return find(bar.actions());
}

TEST(WorkbenchJE, TheDictionaryToolListsTheEditionsDictionaries) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    app();
    Edition::set(EditionKind::JE);
    QStringList alerts;
    setAlertPresenter([&](const Alert& alert) {
        alerts << alert.message;
        return 0;
    });
    installJeEngine();
    installJeRegistration();
    ASSERT_TRUE(dynamic_cast<EGDicControllerJE*>(sharedEGDicController()));
    auto program = std::make_unique<WorkbenchProgram>();
    program->finishLaunching();
    const QString text = home.filePath(QStringLiteral("notes.txt"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("本を読みます。\n");
    file.close();
    QString error;
    TUDocument* document = program->documents().openDocumentWithContentsOfFile(text, true, &error);
    ASSERT_TRUE(document) << error.toStdString();
    QCoreApplication::processEvents();
    TUDocument::documentWindowDidBecomeMain(document);
    auto& con = static_cast<editor::TUPairCon&>(*document->pairCon());
    QAction* item = findItem(*con.pairWin()->menuBar(), "showLexbench:");
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isEnabled());

    // Two user dictionaries of this edition and files that are none.
    const QString folder = TRWorkspaceJE::sharedWorkspace().userFolderPath();
    ASSERT_TRUE(QDir().mkpath(folder));
    EGDic dic;
    for (const char* name : {"zeta.jdc", "Alpha.jdc"}) {
        ASSERT_TRUE(sharedEGDicController()->open(QDir(folder).filePath(QString::fromLatin1(name)), 0, &dic));
        sharedEGDicController()->close(&dic);
    }
    QFile::rename(QDir(folder).filePath(QStringLiteral("Alpha.jdc")), QDir(folder).filePath(QStringLiteral("Alpha.JDC")));
    for (const char* name : {"other.udc", "notes.txt"}) {
        QFile f(QDir(folder).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QStringList listed;
    for (const QString& path : sharedEGDicController()->dicNameArrayInDirectory(folder))
        listed << QFileInfo(path).fileName();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Alpha"), QStringLiteral("zeta")}));
    bool ran = false;
    TRLexbenchWindowController* shown = nullptr;
    auto* timer = new QTimer(&app());
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        auto* tool = qobject_cast<TRLexbenchWindowController*>(QApplication::activeModalWidget());
        if (!tool || !tool->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        ran = true;
        shown = tool;
        tool->closeWindow();
    });
    timer->start();
    item->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran && !QApplication::activeModalWidget(); }, 10000));
    EXPECT_EQ(shown, TRLexbenchWindowController::sharedWindowController());
    document->updateChangeCount(DocumentBase::ChangeType::Cleared);
    program.reset();
    setAlertPresenter({});
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join('\n').toStdString();
}

}  // namespace
}  // namespace wb
