/*
 * Checks how the guess panel picks a language for the edited column and how it walks a document
 * for misspelled words. The panel is one shared object, so a document's controller makes itself
 * the panel's target when it shows it. The first request only opens the panel and clears it; a
 * request while the panel is visible searches from the edited cell, and a change replaces the word
 * and searches on. A small dictionary written to a temporary folder makes the guesses predictable.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "pair_con_fixture.h"
#include "wb/editor/tueditview.h"
#include "wb/editor/tuguesspanel.h"
#include "wb/string_tables.h"

namespace wb::editor {
namespace {

// The index counts only with multiLang on and in one column: 2 when ej is true, 5 when it is
// false. So index 1 gives "de" in column 2 but "en" in column 3. Indexes 6 and 7 both give "zh".
TEST(GuessPanelLanguage, ByTheEditedColumnAndTheLanguageIndex) {
    const struct {
        bool ej;
        int column;
        bool multiLang;
        int index;
        const char* language;
    } cases[] = {
        {true, 3, false, 0, "en"},  {true, 2, false, 0, "en"},  {true, 2, true, 0, "fr"},
        {true, 2, true, 1, "de"},   {true, 2, true, 2, "es"},   {true, 2, true, 3, "pt"},
        {true, 2, true, 4, "it"},   {true, 2, true, 5, "ko"},   {true, 2, true, 6, "zh"},
        {true, 2, true, 7, "zh"},   {true, 3, true, 1, "en"},   {false, 5, true, 1, "de"},
        {false, 2, true, 1, "en"},  {false, 4, false, 0, "en"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TUGuessPanelLanguage(c.ej, c.column, c.multiLang, c.index), QString::fromLatin1(c.language))
            << c.ej << " column " << c.column << " index " << c.index;
    EXPECT_EQ(TUGuessDictionaryForLanguage(QStringLiteral("de")), QStringLiteral("de_DE"));
    EXPECT_TRUE(TUGuessDictionaryForLanguage(QStringLiteral("ko")).isEmpty());
    EXPECT_TRUE(TUGuessDictionaryForLanguage(QStringLiteral("zh")).isEmpty());
}

class GuessPanelTest : public PairDocTest {
protected:
    QTemporaryDir dir;
    void SetUp() override {
        PairDocTest::SetUp();
        QFile aff(dir.filePath(QStringLiteral("xx_XX.aff")));
        ASSERT_TRUE(aff.open(QIODevice::WriteOnly));
        aff.write("SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n");
        aff.close();
        QFile dic(dir.filePath(QStringLiteral("xx_XX.dic")));
        ASSERT_TRUE(dic.open(QIODevice::WriteOnly));
        dic.write("4\nthe\ncat\nsat\ndog\n");
        dic.close();
        // Answers a request for en_US with the four-word dictionary and refuses other languages,
        // so results don't depend on dictionaries installed on the machine. The lambda holds this,
        // hence the reset in TearDown.
        TUPairCon::setSpellCheckerFactory([this](const QString& language) -> std::unique_ptr<TUSpellChecker> {
            if (language != QLatin1String("en_US")) return nullptr;
            return TUHunspellChecker::forLanguage(QStringLiteral("xx_XX"), dir.path());
        });
    }
    void TearDown() override {
        // The panel outlives the test; left visible, it would make the next test's first
        // showGuessPanel search instead of open.
        TUGuessPanel::sharedGuessPanel().hide();
        TUPairCon::setSpellCheckerFactory({});
        PairDocTest::TearDown();
    }
};

TEST_F(GuessPanelTest, ShowsThePanelThenFindsTheNextWordWithItsGuesses) {
    setPairs({QStringLiteral("the cat|"), QStringLiteral("teh dog|")});
    view().startEditing(TUMakeGrid(3, 0), nullptr);
    con(doc()).message(QStringLiteral("old"));
    TUGuessPanel& panel = TUGuessPanel::sharedGuessPanel();
    // Leftovers from earlier use, to show that opening clears the word.
    panel.setWord(QStringLiteral("stale"), {QStringLiteral("x")});
    con(doc()).showGuessPanel();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(con(doc()).messageText().isEmpty());
    EXPECT_TRUE(panel.word().isEmpty());
    EXPECT_EQ(panel.language(), QStringLiteral("en"));
    EXPECT_EQ(panel.target(), &con(doc()));
    // Visible: the next request checks on.
    con(doc()).showGuessPanel();
    // "the" and "cat" are in the dictionary, so the search passes row 0 and stops at "teh" in row
    // 1.
    EXPECT_TRUE(TUEqualGrids(view().editGrid(), TUMakeGrid(3, 1)));
    EXPECT_EQ(panel.word(), QStringLiteral("teh"));
    EXPECT_TRUE(panel.guesses().contains(QStringLiteral("the")));
    // Change puts the guess in place and checks on: nothing is left.
    panel.change(QStringLiteral("the"));
    EXPECT_EQ(view().editor()->toPlainText(), QStringLiteral("the dog"));
    EXPECT_EQ(con(doc()).messageText(),
              wb::localizedString(QStringLiteral("Message"), QStringLiteral("Finished checking")));
}

TEST_F(GuessPanelTest, AForeignColumnWithoutDictionarySaysSo) {
    setPairs({QStringLiteral("the cat|")});
    doc().setUseMultiLang(true);
    doc().setIndexOfLang(5);  // Korean
    // Column 2 is the one that follows the language index here; column 3 would give "en".
    view().startEditing(TUMakeGrid(2, 0), nullptr);
    TUGuessPanel& panel = TUGuessPanel::sharedGuessPanel();
    panel.hide();
    con(doc()).showGuessPanel();
    EXPECT_EQ(panel.language(), QStringLiteral("ko"));
    con(doc()).showGuessPanel();
    EXPECT_EQ(con(doc()).messageText(),
              wb::localizedString(QStringLiteral("Message"), QStringLiteral("NoSpellDictionary")));
    EXPECT_TRUE(panel.word().isEmpty());
}

TEST_F(GuessPanelTest, APanelWhoseWindowIsGoneWorksForNobody) {
    TUGuessPanel& panel = TUGuessPanel::sharedGuessPanel();
    auto other = std::make_unique<TUDocument>();
    other->makeWindowControllers();
    panel.setTarget(&con(*other));
    EXPECT_EQ(panel.target(), &con(*other));
    // Destroying the document must reset the panel's target, or the two calls below would reach a
    // controller that no longer exists.
    other.reset();
    EXPECT_EQ(panel.target(), nullptr);
    panel.findNext();  // nothing to do
    panel.change(QStringLiteral("x"));
}

}  // namespace
}  // namespace wb::editor
