/*
 * Looks up strings in the test data tables while the language list and the edition change. Folder,
 * languages and log sink are set through static or free functions, so the fixture sets them up and
 * resets them around each test. A lookup that finds nothing returns its key, so an expected value
 * equal to the key means "not found".
 */
#include "wb/string_tables.h"

#include <gtest/gtest.h>

#include "wb/edition.h"
#include "wb/install_paths.h"
#include "wb/system_log.h"

namespace {

class StringTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        wb::StringTables::setFolder(QStringLiteral(WB_FOUNDATION_TEST_DATA "/strings"));
        wb::setSystemLogSinkForTesting([this](const QString& m) { log_ << m; });
    }
    void TearDown() override {
        // The sink captures this fixture, so it is removed before log_ is destroyed.
        wb::setSystemLogSinkForTesting({});
        wb::StringTables::setFolder({});
        wb::StringTables::setLanguages({});
    }
    QStringList log_;
};

}  // namespace

TEST_F(StringTablesTest, LooksUpByTableAndKeyInThePreferredLanguage) {
    wb::StringTables::setLanguages({"ja"});
    EXPECT_EQ(wb::localizedString("Message", "TestOpenError"),
              QStringLiteral("ファイルを開けませんでした。"));
    EXPECT_EQ(wb::localizedString("Message", "TestBaseOnly"), "Only in the base table.");
    // French comes first but the English text is expected: a language that yields nothing doesn't
    // end the search.
    wb::StringTables::setLanguages({"fr", "en"});
    EXPECT_EQ(wb::localizedString("Message", "TestOpenError"), "The file could not be opened.");
}

TEST_F(StringTablesTest, MissingKeyOrTableGivesTheKey) {
    EXPECT_EQ(wb::localizedString("Message", "NoSuchKey"), "NoSuchKey");
    EXPECT_EQ(wb::localizedString("NoSuchTable", "Key"), "Key");
    // The test folder itself ends in /strings, so this path would lead back to the real Message
    // table; getting the key shows that such a name is refused.
    EXPECT_EQ(wb::localizedString("../strings/Message", "TestOpenError"), "TestOpenError");
    EXPECT_EQ(wb::localizedString("", "K"), "K");
    EXPECT_TRUE(log_.isEmpty());
}

TEST_F(StringTablesTest, DamagedTableIsLoggedOnceAndTreatedAsMissing) {
    EXPECT_EQ(wb::localizedString("Damaged", "Broken"), "Broken");
    EXPECT_EQ(wb::localizedString("Damaged", "Broken"), "Broken");
    // ASSERT, since log_[0] below needs an entry; two failed lookups leave one.
    ASSERT_EQ(log_.size(), 1);
    EXPECT_TRUE(log_[0].startsWith("StringTables : cannot read the table"))
        << log_[0].toStdString();
}

TEST_F(StringTablesTest, DefaultFolderIsInTheDataFolder) {
    wb::StringTables::setFolder({});
    EXPECT_EQ(wb::StringTables::folder(), wb::dataFolder() + "/strings");
}

TEST_F(StringTablesTest, TheJapaneseToEnglishEditionReadsItsOwnTableFirst) {
    wb::StringTables::setLanguages({"ja"});
    wb::Edition::set(wb::EditionKind::JE);
    EXPECT_EQ(wb::localizedString("Message", "TestOpenError"), "The JE edition's own text.");
    EXPECT_EQ(wb::localizedString("Message", "TestBaseOnly"), "Only in the base table.");
    wb::Edition::set(wb::EditionKind::EJ);
    EXPECT_EQ(wb::localizedString("Message", "TestOpenError"),
              QStringLiteral("ファイルを開けませんでした。"));
}
