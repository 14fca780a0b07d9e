// The dictionary tool's Browser over real user dictionaries in a fresh user folder.
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QTest>
#include <QToolBar>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "wb/alert.h"
#include "wb/dicej/egdic.h"
#include "wb/dictionary/trlexbench.h"
#include "wb/sjis_convert.h"
#include "wb/trworkspace.h"

namespace {

std::string S(std::string_view utf8) {
    std::string s = wb::text::utf8ToSjis(utf8);
    if (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

class LexbenchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        // The user folder of the workspace lies in the data folder: a fresh one per test.
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        static int argc = 1;
        static char name[] = "dictionary_widgets_tests";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QApplication(argc, argv);
        folder = TRWorkspaceEJ::sharedWorkspace().userFolderPath();
        ASSERT_TRUE(QDir().mkpath(folder));
        tool = TRLexbenchWindowController::sharedWindowController();
        ASSERT_TRUE(tool);
    }
    void makeDictionary(const char* name, std::initializer_list<std::pair<const char*, const char*>> entries) {
        const std::string base = QDir(folder).filePath(QString::fromLatin1(name)).toStdString();
        DICEJ_close(DICEJ_open(base.c_str(), 0));
        IEGDic* d = DICEJ_open(base.c_str(), 1);
        for (const auto& [headword, text] : entries) ASSERT_EQ(DICEJ_putword(d, headword, S(text).c_str(), nullptr), 0);
        DICEJ_close(d);
    }
    QStringList shown(int column) {
        QStringList out;
        auto* model = tool->dicTableView()->model();
        for (int r = 0; r < model->rowCount(); ++r) out << model->index(r, column).data().toString();
        return out;
    }

    // Whether a shown translation begins with text (the listing adds the part of speech).
    bool showsTranslation(const char* text) {
        for (const QString& t : shown(3))
            if (t.startsWith(QString::fromUtf8(text))) return true;
        return false;
    }

    QTemporaryDir home;
    QString folder;
    TRLexbenchWindowController* tool = nullptr;
};

TEST_F(LexbenchTest, TheBrowserCoversAnEmptyFolderAndListsSearchesAndDeletesTranslations) {
    tool->refreshBrowser();
    EXPECT_FALSE(tool->shadeMessageView()->isHidden());
    EXPECT_FALSE(tool->registerUserDicButton()->isEnabled());
    EXPECT_FALSE(tool->searchField()->isEnabled());

    makeDictionary("words", {{"ABC", "ABC(n,*):エービーシー\n"},
                             {"abroad", "abroad(adv):外国へ\n"},
                             {"a", "a(n,*):エー\n"},
                             {"cat", "cat(n,*):猫\ncat(n,*):ねこ\n"}});
    tool->refreshBrowser();
    EXPECT_TRUE(tool->shadeMessageView()->isHidden());
    EXPECT_TRUE(tool->registerUserDicButton()->isEnabled());
    ASSERT_EQ(tool->userDicInfo().size(), 1u);
    ASSERT_EQ(tool->dicTableView()->model()->rowCount(), 5);
    for (const auto& r : tool->userDicInfo()[0].records) EXPECT_TRUE(r.fourFields) << r.number;
    EXPECT_TRUE(shown(1).contains(QStringLiteral("cat")));
    EXPECT_TRUE(showsTranslation("猫"));

    // "ab" finds the headwords beginning so, in any letter case, and not "a".
    tool->searchField()->setText(QStringLiteral("ab"));
    QStringList found = shown(1);
    found.sort();
    EXPECT_EQ(found, (QStringList{"ABC", "abroad"}));
    EXPECT_TRUE(tool->recordCountText()->text().contains(u'2')) << tool->recordCountText()->text().toStdString();
    // Else the translation.
    tool->searchField()->setText(QString::fromUtf8("ね"));
    ASSERT_EQ(shown(3).size(), 1);
    EXPECT_TRUE(showsTranslation("ねこ"));

    // Deleting the selected translation, after the question; Cancel keeps it.
    wb::ScriptedAlerts alerts;
    tool->dicTableView()->selectRow(0);
    ASSERT_TRUE(tool->deleteRecordButton()->isEnabled());
    alerts.answer(1);
    tool->deleteRecordButton()->click();
    ASSERT_EQ(tool->userDicInfo()[0].records.size(), 5u);
    tool->dicTableView()->selectRow(0);
    alerts.answer(0);
    tool->deleteRecordButton()->click();
    EXPECT_EQ(tool->userDicInfo()[0].records.size(), 4u);
    EXPECT_EQ(tool->dicTableView()->model()->rowCount(), 0);  // the search still applies
    tool->searchField()->clear();
    EXPECT_TRUE(showsTranslation("猫"));
    EXPECT_FALSE(showsTranslation("ねこ"));
    EXPECT_EQ(alerts.shown().size(), 2);
}

// Source export from the toolbar's pane: the method's extension offered for a name without
// one or with another, the job on the worker with the window's controls disabled until its
// result, and the failures reported as such.
TEST_F(LexbenchTest, TheSourceExportPaneWritesTheChosenFormatAndAsksAboutExtensions) {
    makeDictionary("words", {{"cat", "cat(n,*):猫\n"}, {"dog", "dog(n,*):犬\n"}});
    tool->refreshBrowser();
    QAction* item = tool->toolbarItem(QStringLiteral("LexbenchSrcExport"));
    ASSERT_TRUE(item);
    item->trigger();
    EXPECT_EQ(tool->selectedPaneIdentifier(), QStringLiteral("LexbenchSrcExport"));
    EXPECT_FALSE(tool->srcExportButton()->isEnabled());  // no dictionary yet
    tool->setInputDicPathForSrcExport(QDir(folder).filePath(QStringLiteral("words.udc")));
    EXPECT_TRUE(tool->srcExportButton()->isEnabled());

    const QString out = home.filePath(QStringLiteral("out"));
    struct Case {
        int method;
        const char* chosen;   // the name given in the save panel
        int questions;        // extension questions asked
        int answer;           // 0 take the method's extension, 1 keep the name
        const char* written;
    } cases[] = {
        {0, "a", 1, 0, "a.opt"},  {1, "b", 1, 1, "b"},         {2, "c.txt", 1, 0, "c.csv"},
        {1, "d.TSV", 0, 0, "d.TSV"}, {2, "e.txt", 1, 1, "e.txt"},
    };
    ASSERT_TRUE(QDir().mkpath(out));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        tool->srcExportMethodMatrix()->button(c.method)->setChecked(true);
        wb::ScriptedAlerts alerts;
        alerts.answer(c.answer);
        ASSERT_TRUE(tool->exportSourceTo(QDir(out).filePath(QString::fromLatin1(c.chosen))));
        // The worker has the dictionary: nothing else of the window can be used.
        EXPECT_TRUE(tool->isJobRunning());
        EXPECT_FALSE(tool->toolbar()->isEnabled());
        EXPECT_FALSE(tool->srcExportButton()->isEnabled());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tool->isJobRunning(); }, 10000));
        EXPECT_TRUE(tool->toolbar()->isEnabled());
        EXPECT_TRUE(tool->srcExportButton()->isEnabled());
        ASSERT_EQ(alerts.shown().size(), c.questions + 1);
        EXPECT_EQ(alerts.shown().last().message, QStringLiteral("The export has finished."));
        EXPECT_TRUE(alerts.shown().last().informativeText.contains(QLatin1String("2 headwords")))
            << alerts.shown().last().informativeText.toStdString();
        QFile written(QDir(out).filePath(QString::fromLatin1(c.written)));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray text = written.readAll();
        EXPECT_TRUE(text.contains("cat") && text.contains("dog")) << text.toStdString();
    }

    // A name changed to one that exists is not written over unasked.
    {
        QFile existing(QDir(out).filePath(QStringLiteral("keep.opt")));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("mine");
        existing.close();
        tool->srcExportMethodMatrix()->button(0)->setChecked(true);
        wb::ScriptedAlerts alerts;
        alerts.answer(0);  // append the extension
        alerts.answer(1);  // but do not replace
        EXPECT_FALSE(tool->exportSourceTo(QDir(out).filePath(QStringLiteral("keep"))));
        EXPECT_EQ(alerts.shown().size(), 2);
        ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
        EXPECT_EQ(existing.readAll(), QByteArray("mine"));
    }
    // A target that cannot be written is a failure, not an end.
    {
        wb::ScriptedAlerts alerts;
        ASSERT_TRUE(tool->exportSourceTo(home.filePath(QStringLiteral("no/such/folder/x.opt"))));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tool->isJobRunning(); }, 10000));
        ASSERT_EQ(alerts.shown().size(), 1);
        EXPECT_EQ(alerts.shown().first().message, QStringLiteral("The source could not be exported."));
    }
    // A dictionary that cannot be opened: the alert, and no job.
    {
        tool->setInputDicPathForSrcExport(QDir(folder).filePath(QStringLiteral("missing.udc")));
        wb::ScriptedAlerts alerts;
        EXPECT_FALSE(tool->exportSourceTo(QDir(out).filePath(QStringLiteral("m.opt"))));
        EXPECT_FALSE(tool->isJobRunning());
        ASSERT_EQ(alerts.shown().size(), 1);
        EXPECT_EQ(alerts.shown().first().informativeText, QStringLiteral("The user dictionary could not be opened."));
    }
    tool->changeToolbarSelection(QStringLiteral("LexbenchBrowser"));
    tool->setInputDicPathForSrcExport(QString());
}

}  // namespace
