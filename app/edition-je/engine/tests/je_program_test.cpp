// WorkbenchJE's real objects (the program runWorkbench makes) with the edition's engine
// installed: the engine connects without a "no JE engine" line or an alert, and a Japanese
// document translates into English, with the dictionary attributes the decoder gives.

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "wb/alert.h"
#include "wb/app/trdocument_controller.h"
#include "wb/app/workbench_program.h"
#include "wb/edition.h"
#include "wb/edition_je/install_engine.h"
#include "wb/editor/tupaircon.h"
#include "wb/system_log.h"
#include "wb/tudocument.h"

namespace wb {
namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "edition_je_engine_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

TEST(WorkbenchJE, ConnectsItsEngineAndTranslatesADocument) {
    app();
    Edition::set(EditionKind::JE);
    QStringList alerts, log;
    setAlertPresenter([&](const Alert& alert) {
        alerts << alert.message + u'|' + alert.informativeText;
        return 0;
    });
    setSystemLogSinkForTesting([&](const QString& line) { log << line; });
    installJeEngine();
    {
        auto program = std::make_unique<WorkbenchProgram>();
        program->finishLaunching();
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("notes.txt"));
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("私は本を読みます。\n\n本を読みます。\n");
        file.close();
        QString error;
        TUDocument* document = program->documents().openDocumentWithContentsOfFile(source, true, &error);
        ASSERT_TRUE(document) << error.toStdString();
        QCoreApplication::processEvents();
        auto& con = static_cast<editor::TUPairCon&>(*document->pairCon());
        ASSERT_GE(document->pairsOfGrid().size(), 1);
        con.translateRange({0, 1}, -1);
        (void)QTest::qWaitFor([&] { return !con.isLoop(); }, 10000);
        QTest::qWait(50);
        const auto pair = document->pairsOfGrid().front();
        EXPECT_EQ(pair->tranString(), QStringLiteral("I read a book.")) << log.join('\n').toStdString();
        // Hint 3 reaches the engine as kind 48: the omitted subject is "you".
        ASSERT_GE(document->pairsOfGrid().size(), 2);
        const int last = int(document->pairsOfGrid().size()) - 1;
        con.translateRange({last, 1}, 3);
        (void)QTest::qWaitFor([&] { return !con.isLoop(); }, 10000);
        QTest::qWait(50);
        EXPECT_EQ(document->pairsOfGrid().back()->tranString(), QStringLiteral("You read a book."))
            << document->pairsOfGrid().back()->origString().toStdString();
        document->updateChangeCount(DocumentBase::ChangeType::Cleared);
        program.reset();
    }
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join('\n').toStdString();
    for (const QString& line : log) {
        EXPECT_FALSE(line.contains(QStringLiteral("no JE engine installed"))) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("TS_init"))) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("setTranAttributeWithSentence"))) << line.toStdString();
        // The default mode string and every other message answered without an error.
        EXPECT_FALSE(line.contains(QStringLiteral("error!"))) << line.toStdString();
    }
    setSystemLogSinkForTesting({});
    setAlertPresenter({});
}

}  // namespace
}  // namespace wb
