// The memory controller in the running program: the objects runWorkbench makes, offscreen.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "transmem/manager/tm_mgr.h"
#include "wb/alert.h"
#include "wb/app/trdocument_controller.h"
#include "wb/app/tuappdelegate.h"
#include "wb/editor/tupairwin.h"
#include "wb/tmwindow/tm_search_job.h"
#include "wb/tmwindow/tm_window.h"
#include <QPlainTextEdit>
#include <QTableWidget>
#include "wb/app/workbench_program.h"
#include "wb/edition.h"
#include "wb/editor/tupaircon.h"
#include "wb/textconv.h"
#include "wb/tmwindow/tm_helpers.h"
#include "wb/tmwindow/transmem_window_controller.h"
#include "wb/transmem_controller.h"
#include "wb/tudocument.h"
#include "wb/tupair.h"
#include "memory_fixture.h"

namespace {

using namespace wb;

QApplication& app() {
    static int argc = 1;
    static char name[] = "tmwindow_program_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

TEST(TransMemProgram, ATranslationRunTakesTheUserMemorysPair) {
    app();
    Edition::set(EditionKind::EJ);
    QStringList alerts;
    int answer = 0;
    setAlertPresenter([&alerts, &answer](const Alert& alert) {
        alerts << alert.message + u'|' + alert.informativeText;
        return answer;
    });
    QTemporaryDir dir;
    {
        WorkbenchProgram program;
        program.finishLaunching();
        auto* memory = dynamic_cast<tmwindow::TransMemWindowController*>(
            TransMemController::sharedTransMemController().get());
        ASSERT_TRUE(memory) << "runWorkbench's controller is installed";
        // A fresh install: the user memory the default style names is made, with no alert.
        ASSERT_TRUE(QFile::exists(memory->userDatabasePath()));
        EXPECT_TRUE(alerts.isEmpty()) << alerts.join(u'\n').toStdString();
        tmwindow::testing::storePairs(memory->userDatabasePath(),
                                      {{"The weather is fine today.", "今日は晴天です。"}});

        const QString source = dir.filePath("weather.txt");
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("The weather is fine today.\n");
        file.close();
        QString error;
        TUDocument* document =
            program.documents().openDocumentWithContentsOfFile(source, true, &error);
        ASSERT_TRUE(document) << error.toStdString();
        TUDocument::setCurrentDocument(document);
        auto& con = static_cast<editor::TUPairCon&>(*document->pairCon());
        // The menu's Translate All.
        ASSERT_TRUE(con.performMenuItem(QStringLiteral("doTranslate:"), 300));
        ASSERT_TRUE(QTest::qWaitFor([&con] { return !con.isLoop(); }, 20000));
        QTest::qWait(20);
        const TUPair& pair = document->pairByGridIndex(0);
        EXPECT_EQ(pair.tranString(), "今日は晴天です。");
        EXPECT_EQ(pair.status() & 0xF00, 512) << "an exact memory hit";
        EXPECT_TRUE(alerts.isEmpty()) << alerts.join(u'\n').toStdString();

        // The memory window from the menus: the selected pair's texts, an exact search.
        con.pairWin()->activateWindow();
        (void)QTest::qWaitForWindowActive(con.pairWin());
        TUDocument::documentWindowDidBecomeMain(document);
        TUAppDelegate& delegate = program.delegate();
        ASSERT_TRUE(delegate.validateMenuItem("tmShowTransMem:", 601));
        delegate.performMenuItem("tmShowTransMem:", 601);
        tmwindow::TransMemWindow* window = memory->window();
        ASSERT_TRUE(window && window->isVisible());
        EXPECT_EQ(window->originalEditor()->toPlainText(), "The weather is fine today.");
        ASSERT_TRUE(delegate.validateMenuItem("tmPerfectAgreeSearch:", 605));
        delegate.performMenuItem("tmPerfectAgreeSearch:", 605);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !memory->isSearching(); }, 20000));
        QTest::qWait(10);
        ASSERT_EQ(window->table()->rowCount(), 1);
        EXPECT_EQ(window->table()->item(0, 0)->text(), "100%");
        EXPECT_EQ(window->table()->item(0, 2)->text(), "今日は晴天です。");
        EXPECT_TRUE(alerts.isEmpty()) << alerts.join(u'\n').toStdString();

        // A search without hits after one with hits: an empty table, no alert.
        window->originalEditor()->setPlainText("Nothing like this is stored.");
        ASSERT_TRUE(delegate.validateMenuItem("tmPerfectAgreeSearch:", 605));
        delegate.performMenuItem("tmPerfectAgreeSearch:", 605);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !memory->isSearching(); }, 20000));
        QTest::qWait(10);
        EXPECT_EQ(window->table()->rowCount(), 0) << "the earlier search's hits are not shown again";
        EXPECT_TRUE(alerts.isEmpty()) << alerts.join(u'\n').toStdString();

        // The editors: pasted tabs and line feeds become spaces; Return searches.
        tmwindow::TMTextView* original = window->originalEditor();
        QGuiApplication::clipboard()->setText("a\tb\nc");
        original->clear();
        original->paste();
        EXPECT_EQ(original->toPlainText(), "a b c");
        EXPECT_EQ(original->document()->blockCount(), 1);
        original->setPlainText("weather");
        window->table()->setRowCount(0);
        QTest::keyClick(original, Qt::Key_Return);
        EXPECT_EQ(original->toPlainText(), "weather") << "Return adds no line";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !memory->isSearching(); }, 20000));
        QTest::qWait(10);
        ASSERT_GE(window->table()->rowCount(), 1) << "a keyword search ran";
        EXPECT_EQ(window->table()->item(0, 1)->text(), "The weather is fine today.");

        // Delete from the menu: Cancel keeps the row; OK removes the pair from the user memory.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        ASSERT_TRUE(window->deleteAction()->isEnabled());
        ASSERT_TRUE(delegate.validateMenuItem("tmDelete:", 615));
        answer = 1;
        delegate.performMenuItem("tmDelete:", 615);
        EXPECT_EQ(alerts.size(), 1) << "the question";
        EXPECT_EQ(window->table()->rowCount(), 1);
        answer = 0;
        delegate.performMenuItem("tmDelete:", 615);
        EXPECT_EQ(alerts.size(), 2) << alerts.join(u'\n').toStdString();
        EXPECT_EQ(window->table()->rowCount(), 0) << alerts.join(u'\n').toStdString();
        EXPECT_FALSE(delegate.validateMenuItem("tmDelete:", 615)) << "no row selected";
        EXPECT_FALSE(window->deleteAction()->isEnabled());
        alerts.clear();
        delegate.performMenuItem("tmKeywordSearch:", 603);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !memory->isSearching(); }, 20000));
        QTest::qWait(10);
        EXPECT_EQ(window->table()->rowCount(), 0) << "the deleted pair is no longer found";
        EXPECT_TRUE(alerts.isEmpty()) << alerts.join(u'\n').toStdString();

        window->close();
        TUDocument::setCurrentDocument(nullptr);
        document->updateChangeCount(DocumentBase::ChangeType::Cleared);
    }
    EXPECT_TRUE(dynamic_cast<TransMemControllerWithoutDatabases*>(
        TransMemController::sharedTransMemController().get()))
        << "removed with the program";
    setAlertPresenter({});
}

}  // namespace
