/*
 * Checks the spelling search at two levels, first on plain strings and then in an open document. A
 * tiny Hunspell dictionary written to a temporary folder decides which words are right, so results
 * do not depend on the machine; one test uses the installed English dictionary and is skipped
 * without it. In the document tests a factory hands that tiny dictionary to English columns, and
 * each check starts from the current selection and leaves the next misspelled word selected. The
 * steps therefore build on one another and cannot be reordered.
 */
#include "wb/editor/tuspellchecker.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "pair_con_fixture.h"
#include "wb/editor/tueditview.h"
#include "wb/string_tables.h"

namespace wb::editor {
namespace {

// A fixture dictionary of a few words.
struct FixtureDictionary {
    // The folder and its files are deleted with this object, so it must live as long as checkers
    // are still to be made from it.
    QTemporaryDir dir;
    FixtureDictionary() {
        QFile aff(dir.filePath(QStringLiteral("xx_XX.aff")));
        EXPECT_TRUE(aff.open(QIODevice::WriteOnly));
        // SET gives the encoding of the word list, and TRY the letters Hunspell tries when it
        // makes suggestions.
        aff.write("SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n");
        aff.close();
        QFile dic(dir.filePath(QStringLiteral("xx_XX.dic")));
        EXPECT_TRUE(dic.open(QIODevice::WriteOnly));
        // The first line of a .dic file is the number of words, so it has to be changed along with
        // the list.
        dic.write("6\nthe\ncat\nsat\ndog\nok\nran\n");
        dic.close();
    }
    std::unique_ptr<TUSpellChecker> checker() const {
        return TUHunspellChecker::forLanguage(QStringLiteral("xx_XX"), dir.path());
    }
};

TEST(SpellCheckerTest, FindsTheFirstMisspelledWordAfterAPosition) {
    FixtureDictionary fixture;
    auto checker = fixture.checker();
    ASSERT_TRUE(checker);
    const QString text = QStringLiteral("the cta sat, teh dog");
    // "cta" starts at 4. Searching from 7, just behind it, finds "teh" at 13, and from 16 only
    // "dog" is left. Finding nothing is answered by an empty range at the end of the text, not by
    // a negative position.
    EXPECT_EQ(TUCheckSpellWithString(*checker, text, 0), (wb::TextRange{4, 3}));
    EXPECT_EQ(TUCheckSpellWithString(*checker, text, 7), (wb::TextRange{13, 3}));
    EXPECT_EQ(TUCheckSpellWithString(*checker, text, 16), (wb::TextRange{text.size(), 0}));
    // The last argument bounds the search: with 4 only "the " is looked at, and "cta" begins right
    // after it.
    EXPECT_EQ(TUCheckSpellWithString(*checker, text, 0, 4), (wb::TextRange{text.size(), 0}));
    EXPECT_FALSE(TUHunspellChecker::forLanguage(QStringLiteral("ko_KR"), fixture.dir.path()));
    EXPECT_EQ(TUSpellLanguage(true, 3, false, 0), QStringLiteral("en_US"));
    EXPECT_EQ(TUSpellLanguage(true, 2, true, 1), QStringLiteral("de_DE"));
    EXPECT_EQ(TUSpellLanguage(true, 2, true, 5), QString());  // Korean: none
    EXPECT_EQ(TUSpellLanguage(false, 4, false, 0), QStringLiteral("en_US"));
}

TEST(SpellCheckerTest, TheInstalledEnglishDictionary) {
    auto checker = TUHunspellChecker::forLanguage(QStringLiteral("en_US"));
    if (!checker) GTEST_SKIP() << "hunspell-en-us is not installed";
    EXPECT_TRUE(checker->isCorrect(QStringLiteral("the")));
    EXPECT_FALSE(checker->isCorrect(QStringLiteral("teh")));
    EXPECT_TRUE(checker->suggestions(QStringLiteral("teh")).contains(QStringLiteral("the")));
}

class SpellingTest : public PairDocTest {
protected:
    FixtureDictionary fixture;
    void SetUp() override {
        PairDocTest::SetUp();
        // Languages other than en_US get no checker, which lets the test reach the message for a
        // missing dictionary.
        TUPairCon::setSpellCheckerFactory([this](const QString& language) -> std::unique_ptr<TUSpellChecker> {
            if (language != QLatin1String("en_US")) return nullptr;
            return fixture.checker();
        });
    }
    void TearDown() override {
        TUPairCon::setSpellCheckerFactory({});
        PairDocTest::TearDown();
    }
};

TEST_F(SpellingTest, ALaterRowThenOneWrapThenFinished) {
    setPairs({QStringLiteral("the cat|"), QStringLiteral("ok|"), QStringLiteral("teh dog|"),
              QStringLiteral("dgo ran|")});
    view().startEditing(TUMakeGrid(3, 2), nullptr);
    view().setSelectedRange({8, 0});  // past "teh dog": the search goes on in the next rows
    con(doc()).checkSpelling();
    // "teh" in row 2 lies before the caret and is passed over, so "dgo" in row 3 comes first.
    EXPECT_TRUE(TUEqualGrids(view().editGrid(), TUMakeGrid(3, 3)));
    EXPECT_EQ(view().selectedRange(), (wb::TextRange{0, 3}));
    con(doc()).checkSpelling();  // wraps to row 0 and finds "teh" in row 2
    EXPECT_TRUE(TUEqualGrids(view().editGrid(), TUMakeGrid(3, 2)));
    EXPECT_EQ(view().selectedRange(), (wb::TextRange{0, 3}));
    // The user corrects the selected word; the check goes on from there.
    auto correct = [&](const QString& word) {
        QTextCursor c = view().editor()->textCursor();
        // Replaces the selected word and leaves the cursor behind it. The cursor is a copy, so it
        // must be set back for the next check to go on from there.
        c.insertText(word);
        view().editor()->setTextCursor(c);
    };
    correct(QStringLiteral("the"));
    con(doc()).checkSpelling();  // "dgo" of row 3 is next
    EXPECT_TRUE(TUEqualGrids(view().editGrid(), TUMakeGrid(3, 3)));
    correct(QStringLiteral("dog"));
    con(doc()).checkSpelling();
    EXPECT_EQ(con(doc()).messageText(),
              wb::localizedString(QStringLiteral("Message"), QStringLiteral("Finished checking")));
    // A column without a dictionary says so.
    view().startEditing(TUMakeGrid(4, 0), nullptr);
    // Column 4 asks for a language the factory refuses, so nothing is searched and the message
    // names the reason.
    con(doc()).checkSpelling();
    EXPECT_EQ(con(doc()).messageText(),
              wb::localizedString(QStringLiteral("Message"), QStringLiteral("NoSpellDictionary")));
}

}  // namespace
}  // namespace wb::editor
