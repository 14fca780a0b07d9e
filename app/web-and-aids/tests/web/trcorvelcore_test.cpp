// The page translator's sentence callback over a recording translation manager.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "wb/webaids/web/trcorvelcore.h"

namespace {

using wb::webaids::web::TRCorvelCore;
using wb::webaids::web::TRCorvelTranslator;

// Answers "T:" + the sentence; records what the memory and the engine were given.
class RecordingTranslator : public TRCorvelTranslator {
public:
    // Below zero means that the memory has no match; zero or more counts as a hit and also fills
    // in the pattern.
    int memoryAnswer = -1;
    std::string translation;  // when set, the engine's answer
    std::vector<std::string> memoryOriginals;
    std::vector<std::string> engineOriginals;
    std::vector<TRPhrase> engineOrigPhrases;

    int tmTranslateOrigText(const char* orig, char*, char* pttn, TRPhrase*, TRPhrase*,
                            uint16_t*) override {
        memoryOriginals.emplace_back(orig);
        if (memoryAnswer >= 0) std::strcpy(pttn, "PATTERN");
        return memoryAnswer;
    }
    int translateSimple(const char* orig, const char*, int, char* tran, TRPhrase* origPhrase,
                        TRPhrase*) override {
        engineOriginals.emplace_back(orig);
        // Copied by value, because the table behind the pointer need not last beyond the call.
        engineOrigPhrases.push_back(*origPhrase);
        const std::string answer = translation.empty() ? "T:" + std::string(orig) : translation;
        // Cuts the answer to fit a buffer of kTRTextSize bytes, terminator included.
        std::snprintf(tran, kTRTextSize, "%s", answer.c_str());
        return 0;
    }
};

// The output record points at the two phrase tables in the same object, so a copied Fixture would
// still write to the tables of the first.
struct Fixture {
    std::shared_ptr<RecordingTranslator> translator = std::make_shared<RecordingTranslator>();
    TRCorvelCore core;
    TRPhrase orig{};
    TRPhrase tran{};
    CorvelOutParam out;
    Fixture() {
        core.setTranManager(translator);
        out.origPhrase = &orig;
        out.tranPhrase = &tran;
    }
};

// Tests both sides of the limit: 2048 bytes reach the engine once, while 2049 give -1 without the
// engine being called.
TEST(TRCorvelCoreTest, SentencesUpTo2048BytesAreTranslated) {
    for (std::size_t length : {std::size_t(2048), std::size_t(2049)}) {
        Fixture f;
        const std::string sentence(length, 'a');
        const long result = f.core.translateSimple(sentence.c_str(), &f.out, nullptr);
        const bool fits = length <= 2048;
        EXPECT_EQ(f.out.ok, fits ? 1 : 0) << length;
        EXPECT_EQ(result, fits ? 0 : -1) << length;
        EXPECT_EQ(f.translator->engineOriginals.size(), fits ? 1u : 0u) << length;
    }
}

TEST(TRCorvelCoreTest, NoManagerNoTranslation) {
    TRCorvelCore core;
    CorvelOutParam out;
    // Starts as 1 so that the check shows the call clearing it, and not a value that was 0
    // already.
    out.ok = 1;
    EXPECT_EQ(core.translateSimple("Hello.", &out, nullptr), -1);
    EXPECT_EQ(out.ok, 0);
}

TEST(TRCorvelCoreTest, QuotationReferencesReachTheMemoryAsMarks) {
    Fixture f;
    f.core.setUseTranslationMemory(true);
    f.core.translateSimple("&ldquo;Hi&rdquo;", &f.out, nullptr);
    ASSERT_EQ(f.translator->memoryOriginals.size(), 1u);
    // Each seven-byte reference arrives as one two-byte mark, so the 16 bytes of the sentence
    // shrink to 6.
    EXPECT_EQ(f.translator->memoryOriginals[0], "\x81\x67Hi\x81\x68");
    // The memory had nothing: the engine gets the sentence as it came.
    EXPECT_EQ(f.translator->engineOriginals.at(0), "&ldquo;Hi&rdquo;");
    // Without the memory the references stay.
    Fixture plain;
    plain.core.translateSimple("&ldquo;Hi&rdquo;", &plain.out, nullptr);
    EXPECT_TRUE(plain.translator->memoryOriginals.empty());
    EXPECT_EQ(plain.translator->engineOriginals.at(0), "&ldquo;Hi&rdquo;");
}

// With a hit the engine gets the converted sentence, where a miss gives it the untouched one. The
// numeric references used here lead to the same marks as the named ones.
TEST(TRCorvelCoreTest, MemoryHitGoesToTheEngineConverted) {
    Fixture f;
    f.core.setUseTranslationMemory(true);
    f.translator->memoryAnswer = 0;
    f.core.translateSimple("&#8220;Hi&#8221;", &f.out, nullptr);
    EXPECT_EQ(f.translator->engineOriginals.at(0), "\x81\x67Hi\x81\x68");
}

// Every recognised reference is 7 bytes long and becomes 2, so positions after it move back by 5:
// a phrase at 7 to 8 lands on 2 to 3, and behind two references 14 becomes 4. A phrase end is the
// index of its last byte: four references, 0 to 27, become 0 to 7.
TEST(TRCorvelCoreTest, ConvertEscapeTextShiftsPhrases) {
    struct Case {
        const char* name;
        const char* text;
        int16_t start, end;
        const char* expected;
        int16_t expectedStart, expectedEnd;
    };
    const Case cases[] = {
        {"phrase after the first", "&ldquo;Hi&rdquo;", 7, 8, "\x81\x67Hi\x81\x68", 2, 3},
        {"two in a row", "&#8220;&#8220;x", 14, 14, "\x81\x67\x81\x67x", 4, 4},
        {"every form", "&#8216;&lsquo;&#8217;&rsquo;", 0, 27,
         "\x81\x65\x81\x65\x81\x66\x81\x66", 0, 7},
        {"case matters", "&LDQUO;", 0, 6, "&LDQUO;", 0, 6},
        {"cut short", "x&ldquo", 0, 7, "x&ldquo", 0, 7},
    };
    for (const Case& c : cases) {
        // The conversion works in place, so each case gets its own writable buffer of full size.
        char text[kTRTextSize] = {};
        std::strcpy(text, c.text);
        TRPhrase phrase{};
        phrase.count = 1;
        phrase.entries[0] = {1, c.start, c.end};
        TRCorvelCore::convertEscapeText(text, &phrase);
        EXPECT_STREQ(text, c.expected) << c.name;
        EXPECT_EQ(phrase.entries[0].start, c.expectedStart) << c.name;
        EXPECT_EQ(phrase.entries[0].end, c.expectedEnd) << c.name;
    }
    TRCorvelCore::convertEscapeText(nullptr, nullptr);  // nothing happens
}

// The first phrase ends at 4 and the second starts at 5, so the first is stretched to 9. The third
// starts at 12, which leaves a gap after 9, and it stays apart.
TEST(TRCorvelCoreTest, AdjoiningPhrasesAreJoinedForTheEngine) {
    Fixture f;
    f.orig.count = 3;
    f.orig.entries[0] = {1, 0, 4};
    f.orig.entries[1] = {1, 5, 9};
    f.orig.entries[2] = {1, 12, 13};
    f.core.translateSimple("aaaaabbbbbccdd", &f.out, nullptr);
    const TRPhrase& sent = f.translator->engineOrigPhrases.at(0);
    EXPECT_EQ(sent.entries[0].end, 9);
    EXPECT_EQ(sent.entries[1].end, 9);
    EXPECT_EQ(sent.entries[2].end, 13);
    // The joining must work on a copy, since the caller still needs the phrases as they were.
    EXPECT_EQ(f.orig.entries[0].end, 4);  // the record's table stays
}

TEST(TRCorvelCoreTest, TranslationTooLongForTheRecordIsRefused) {
    for (std::size_t length : {std::size_t(4095), std::size_t(4096)}) {
        Fixture f;
        // Capped at 4095, so the engine's answer is the same in both rounds and only the parser
        // can bring the text to 4096.
        f.translator->translation.assign(std::min<std::size_t>(length, 4095), 'x');
        // A parser stand-in that grows the text as bracket conversion can.
        struct Growing : TRSgmlIntfProtocol {
            std::size_t to;
            explicit Growing(std::size_t n) : to(n) {}
            void SetLanguage(int) override {}
            int GetLanguage() const override { return 0; }
            void SetFilterFiles(const char*, const char*, const char*) override {}
            void SetExtraFiles(const char*, const char*, const char*, const char*) override {}
            void SetDataFile(const char*, bool) override {}
            void SetPageData(std::string, bool) override {}
            void Parse(std::vector<std::string>&) override {}
            // Passes the sentence through unchanged, as AddTagsToTran() does, which leaves
            // ConvertBracket() as the one step that alters the length.
            std::string TagToPhrase(const char* s, TRPhrase*) override { return s; }
            void TrimLeftRight(std::string&, TRPhrase*) override {}
            std::string AddTagsToTran(const char* s, TRPhrase*) override { return s; }
            void ConvertBracket(std::string& text) override { text.resize(to, 'x'); }
        } parser(length);
        f.core.translateSimple("Hello.", &f.out, &parser);
        EXPECT_EQ(f.out.ok, length < 4096 ? 1 : 0) << length;
        // strnlen() gives the full size when it meets no terminator, so this checks that the
        // record's text is terminated even after a refusal.
        EXPECT_LT(strnlen(f.out.text, sizeof f.out.text), sizeof f.out.text) << length;
    }
}

}  // namespace
