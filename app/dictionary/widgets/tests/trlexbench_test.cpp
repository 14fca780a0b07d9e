// The dictionary tool's Browser over real user dictionaries in a fresh user folder.
#include <QApplication>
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

}  // namespace
