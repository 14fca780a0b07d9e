// Pattern tags typed into the window's editors: names, where they may go, setting and removing.
#include "wb/tmwindow/tm_tags.h"

#include <gtest/gtest.h>

using namespace wb::tmwindow;

// The marker is looked up as plain text, beginning with "<$1", and the first number not found is
// taken. Gaps are therefore filled: a text holding only "<$2" gets 1. "<$12" counts as 1 being
// taken, which makes the next name 2.
TEST(TMTags, TheNextNameIsTheSmallestAbsentMarker) {
    const struct {
        const char* text;
        const char* name;
    } cases[] = {{"A big dog.", "1"},
                 {"<$1=A> <$2=big> dog.", "3"},
                 {"<$2=A> dog.", "1"},
                 {"A <$12=big> dog.", "2"}};  // "<$1" is found at the start of "<$12"
    for (const auto& c : cases)
        EXPECT_EQ(nextTagName(QString::fromUtf8(c.text)), c.name) << c.text;
}

// Offsets count characters. In "A <$1=big> dog." the tag covers 2 to 9, so a selection may neither
// start at 4 nor end at 5, while 11 with length 3 is "dog", clear of the tag. A selection of 5
// from 8 would end at 13 in a text of 10.
TEST(TMTags, WhereATagMayGo) {
    const QString tagged = QStringLiteral("A <$1=big> dog.");
    const struct {
        const char* text;
        int start, length;
        bool can;
    } cases[] = {{"A big dog.", 2, 7, true},
                 {"A big dog.", 2, 0, false},   // empty selection
                 {"A big dog.", 8, 5, false},   // past the text
                 {"A <$1=big> dog.", 4, 5, false},  // starts inside a tag
                 {"A <$1=big> dog.", 0, 5, false},  // ends inside a tag
                 {"A <$1=big> dog.", 11, 3, true}};
    for (const auto& c : cases)
        EXPECT_EQ(canSetTag(QString::fromUtf8(c.text), c.start, c.length), c.can)
            << c.text << " " << c.start << "+" << c.length;
    // Position 7 is the "i" of "big"; 1 and 13 lie before and after the tag.
    EXPECT_TRUE(isInTag(tagged, 7));
    EXPECT_FALSE(isInTag(tagged, 1));
    EXPECT_FALSE(isInTag(tagged, 13));
}

// The new tag takes the next free number, so with 1 and 2 present "bone" becomes <$3=bone>. Start
// and length are characters here as well: 3 and 3 select "大きな", though each of those takes two
// bytes in Shift-JIS.
TEST(TMTags, SettingATag) {
    QString message;
    const struct {
        const char* text;
        int start, length;
        const char* result;
    } cases[] = {{"A big dog.", 2, 7, "A <$1=big dog>."},
                 {"<$1=A> big <$2=dog> ate the bone.", 28, 4, "<$1=A> big <$2=dog> ate the <$3=bone>."},
                 {"日本の大きな犬。", 3, 3, "日本の<$1=大きな>犬。"}};
    for (const auto& c : cases) {
        const std::optional<TagEdit> edit =
            setTag(QString::fromUtf8(c.text), c.start, c.length, &message);
        ASSERT_TRUE(edit) << c.text << ": " << message.toStdString();
        EXPECT_EQ(edit->text, QString::fromUtf8(c.result));
        EXPECT_EQ(edit->caret, c.start) << "the caret at the tag's \"<\"";
    }
    // Two tags with only a blank between them are refused with the library's message.
    message.clear();
    EXPECT_FALSE(setTag(QStringLiteral("<$1=A> big dog."), 7, 3, &message));
    EXPECT_FALSE(message.isEmpty());
}

TEST(TMTags, RemovingATagPutsTheCaretOnItsTextByCharacters) {
    // Position 13 is the closing ">" and still counts as inside. The caret goes to where the tag's
    // "<" stood, which is where its text begins once the marker is gone: 3 in the Japanese case,
    // where a Shift-JIS byte count would give 6.
    const struct {
        const char* text;
        int position;
        const char* result;
        int caret;
    } cases[] = {{"A <$1=big dog>.", 8, "A big dog.", 2},
                 {"A <$1=big dog>.", 13, "A big dog.", 2},
                 {"日本の<$1=大きな>犬。", 8, "日本の大きな犬。", 3}};
    for (const auto& c : cases) {
        const std::optional<TagEdit> edit = removeTag(QString::fromUtf8(c.text), c.position);
        ASSERT_TRUE(edit) << c.text << " at " << c.position;
        EXPECT_EQ(edit->text, QString::fromUtf8(c.result));
        EXPECT_EQ(edit->caret, c.caret) << c.text;
    }
    EXPECT_FALSE(removeTag(QStringLiteral("A <$1=big dog>."), 0)) << "outside any tag";
    EXPECT_FALSE(removeTag(QStringLiteral("A big dog."), 4));
}
