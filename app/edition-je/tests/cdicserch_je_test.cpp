// The JE dictionary look-up over a scripted browse: what reaches the engine, what the buffer
// shows, and the two Shift-JIS trimming functions.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "wb/edition_je/cdicserch_je.h"
#include "wb/string_tables.h"
#include "wb/textconv.h"

namespace wb {
namespace {

// Builds the expected buffer text for a message key. The check fails when the lookup merely
// returns the key, so a missing table entry cannot pass unnoticed. Going through constData() ends
// the bytes at the first NUL, as a reader of the buffer would see them.
QByteArray message(const char* key) {
    const QString text = localizedString(QStringLiteral("DicSearch"), QString::fromLatin1(key));
    EXPECT_NE(text, QString::fromLatin1(key)) << key << ": authored";
    return QByteArray(unicode2sjis(text).constData());
}

// Each row runs one look-up and checks the return value, the buffer text, and whether and with
// what word the browse was called. In the row mixing full-width spaces and blanks, TrimLeft takes
// only the first full-width space and TrimRight clears the rest, so the browse is not called.
TEST(CDicSerchJE, LooksUpTheTrimmedWordAndShowsTheEnginesAnswerOrAMessage) {
    // Matches the eight marker bytes put into each buffer, showing that a failure without a
    // message wrote nothing.
    const QByteArray untouched(8, 'z');
    const struct {
        const char* name;
        const char* word;
        int engine;         // the scripted browse's answer
        const char* asked;  // what reached the engine; null: not asked
        QByteArray shown;   // the buffer's text afterwards
        int result;
    } cases[] = {
        {"no word", nullptr, 0, nullptr, message("Please set"), 1},
        {"empty", "", 0, nullptr, message("Please set"), 1},
        {"blanks", " \t ", 0, nullptr, message("Please set"), 1},
        {"full-width spaces and blanks", " \x81\x40 \x81\x40\t\x81\x40", 0, nullptr,
         message("Please set"), 1},
        {"between full-width spaces", "\x81\x40\x96\x7B\x81\x40", 0, "\x96\x7B", "entry", 0},
        {"blanks around", "  book\r\n", 0, "book", "entry", 0},
        {"trail byte before @", "\x8E\x81@", 0, "\x8E\x81@", "entry", 0},
        {"unknown word", "xyzzy", -4016, "xyzzy", message("No word"), 1},
        {"unsupported", "book", -20, "book", untouched, 1},
        {"no manager", "book", -1, "book", untouched, 1},
        {"positive code", "book", 3, "book", "entry", 0},
    };
    for (const auto& c : cases) {
        // The zeros behind the markers end the text, so an unwritten buffer reads as exactly eight
        // z.
        std::vector<char> buffer(CDicSerch::kBufferSize, '\0');
        std::memset(buffer.data(), 'z', 8);
        std::string asked;
        bool called = false;
        uint32_t capacity = 0;
        CDicSerchJE search([&](const char* word, uint32_t* length, char* result) {
            called = true;
            asked = word;
            capacity = *length;
            // A failing browse leaves result and length as they were.
            if (c.engine < 0) return c.engine;
            // No NUL is copied: without the one DicSerch adds at length, the leftover markers
            // would show as "entryzzz".
            std::memcpy(result, "entry", 5);
            *length = 5;
            return c.engine;
        });
        EXPECT_EQ(search.DicSerch(buffer.data(), c.word), c.result) << c.name;
        EXPECT_EQ(QByteArray(buffer.data()), c.shown) << c.name;
        // Tracked apart from the word, so a call with an empty word would still be noticed.
        EXPECT_EQ(called, c.asked != nullptr) << c.name;
        if (c.asked) {
            EXPECT_EQ(asked, c.asked) << c.name;
            EXPECT_EQ(capacity, CDicSerch::kBufferSize - 1) << c.name;
        }
    }
}

// The browse fills all the capacity it is offered and leaves length unchanged. As the buffer
// starts without any NUL, a text length of kBufferSize - 1 shows that DicSerch put the terminator
// into the very last byte.
TEST(CDicSerchJE, AFullAnswerKeepsTheLastByteForTheNul) {
    std::vector<char> buffer(CDicSerch::kBufferSize, 'z');
    CDicSerchJE search([](const char*, uint32_t* length, char* result) {
        std::memset(result, 'q', *length);
        return 0;
    });
    EXPECT_EQ(search.DicSerch(buffer.data(), "book"), 0);
    EXPECT_EQ(std::strlen(buffer.data()), CDicSerch::kBufferSize - 1);
}

// Both functions get the same input, with full-width trimming on or off. The rows with 0x8E 0x81
// guard against taking a trail byte and the "@" after it for the full-width space 0x81 0x40.
TEST(CDicSerchJE, TrimsShiftJisFromBothEnds) {
    const struct {
        const char* in;
        bool fullWidth;
        const char* left;   // after TrimLeft
        const char* right;  // after TrimRight
    } cases[] = {
        {"", true, "", ""},
        {"\x8E\x81@", true, "\x8E\x81@", "\x8E\x81@"},             // 氏@ stays whole
        {"\x8E\x81\x81\x40", true, "\x8E\x81\x81\x40", "\x8E\x81"},  // 氏 and a full-width space
        {"\x8E\x81\x81\x40", false, "\x8E\x81\x81\x40", "\x8E\x81\x81\x40"},
        {" \t\x81\x40 a \x81\x40 ", true, "a \x81\x40 ", " \t\x81\x40 a"},
        {"\x81\x40\x81\x40" "a", true, "\x81\x40" "a", "\x81\x40\x81\x40" "a"},  // one from the left
        {"a \x81\x40\x81\x40\r\n", true, "a \x81\x40\x81\x40\r\n", "a"},
        {"\x81\x40" "a", false, "\x81\x40" "a", "\x81\x40" "a"},
        {"a\x82", true, "a\x82", "a\x82"},  // a lead byte at the end is kept
    };
    for (const auto& c : cases) {
        // Separate copies, so the right trim is judged on the original input and not on what the
        // left trim left over.
        std::string left = c.in, right = c.in;
        TrimLeft(left.data(), c.fullWidth);
        TrimRight(right.data(), c.fullWidth);
        EXPECT_STREQ(left.c_str(), c.left) << c.in << " full width " << c.fullWidth;
        EXPECT_STREQ(right.c_str(), c.right) << c.in << " full width " << c.fullWidth;
    }
}

// With no manager to adapt, browsedict returns before it creates a dictionary, so buffer and
// length play no part.
TEST(CDicSerchJE, WithoutACurrentDocumentTheBrowseAnswersMinusOne) {
    std::vector<char> buffer(16, '\0');
    // One less than the buffer, the same room for a NUL that DicSerch leaves.
    uint32_t length = 15;
    EXPECT_EQ(browsedict("book", &length, buffer.data()), -1);
}

}  // namespace
}  // namespace wb
