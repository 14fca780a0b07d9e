/*
 * Checks the sentence record that holds an original text, its translation, their phrase tables and
 * the analysis data. The tests fill a record through its setters, a segmenter record or a property
 * list, then read it back through buffers, strings and data blocks. Much of the checking is about
 * limits: texts are cut at 2,048 bytes without splitting a character, phrase tables stop at 32
 * entries and analysis data at 64,000 bytes, whatever length the input claims.
 */
#include "wb/trsentence.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "phrase_table.h"
#include "wb/plist_xml.h"

namespace {

// A stored phrase block as the property list holds it: the count, then the entries present.
QByteArray phraseBlock(int16_t count, int entriesPresent) {
    // Two bytes of count, then six per entry. The count is written as given, even when it
    // disagrees with the entries present, so that a test can build a block that claims more than
    // it holds.
    QByteArray b(2 + entriesPresent * 6, '\0');
    std::memcpy(b.data(), &count, 2);
    for (int i = 0; i < entriesPresent; ++i) {
        // Level 1, with start and end both at the entry's index.
        const int16_t e[3] = {1, static_cast<int16_t>(i), static_cast<int16_t>(i)};
        std::memcpy(b.data() + 2 + i * 6, e, 6);
    }
    return b;
}

}  // namespace

TEST(TRSentence, EmptyRecord) {
    TRSentence s = TRSentence::sentence();
    TRText text;
    EXPECT_EQ(s.getTranText(text), 0);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(s.tranString(), "");
    // A null QString also compares equal to "", so the line above cannot tell the two apart.
    EXPECT_FALSE(s.tranString().isNull());
    TRPhrase p;
    s.getTranPhrase(&p);
    EXPECT_EQ(p.count, 0);
    auto info = TRTranInfo::tranInfo();
    EXPECT_EQ(s.getInfo(info->info()), 0);
    EXPECT_TRUE(s.infoData().isEmpty());
    EXPECT_TRUE(s.makePropertyListRep().isEmpty());
}

TEST(TRSentence, TextsAreCutAtACharacter) {
    // 3,000 bytes: 2,047 ASCII, then two-byte characters.
    std::string orig(2047, 'a');
    while (orig.size() < 3000) orig += "\x82\xA0";
    // A two-byte character starting at byte 2,047 would end at 2,049, past the limit of 2,048, so
    // the whole character goes and 2,047 bytes remain.
    TRSentence s;
    s.setOrigTextBuffer(orig.data(), orig.size());
    TRText text;
    EXPECT_EQ(s.getOrigText(text), 2047);
    EXPECT_EQ(std::strlen(text), 2047u);

    // Here the limit falls exactly between two characters, so all 2,048 ASCII bytes stay.
    std::string even(2048, 'b');
    even += "\x82\xA0";
    s.setTranText(even.c_str());
    EXPECT_EQ(s.getTranText(text), 2048);

    // The copy constructor cuts the same way and leaves the analysis data behind.
    s.setPrimText("prim");
    // Set before the copy is made, so that the empty data in the copy shows it was left behind and
    // not merely never there.
    s.setInfoBuffer(reinterpret_cast<const unsigned char*>("xyz"), 3);
    s.setTranStatus(256);
    s.setTranForm(7);
    TRSentence copy(&s);
    EXPECT_EQ(std::strlen(copy.origTextBuffer()), 2047u);
    EXPECT_EQ(std::strlen(copy.tranTextBuffer()), 2048u);
    EXPECT_STREQ(copy.primTextBuffer(), "prim");
    EXPECT_EQ(copy.tranStatus(), 256);
    EXPECT_EQ(copy.tranForm(), 7);
    EXPECT_TRUE(copy.infoData().isEmpty());
}

TEST(TRSentence, StringsAndPhraseTables) {
    TRSentence s;
    // The byte 0x5C is stored as it is but reads back as a yen sign, so the string that comes out
    // is not the one that went in.
    s.setOrigString(QStringLiteral("I love NY\\"));
    EXPECT_STREQ(s.origTextBuffer(), "I love NY\x5C");
    EXPECT_EQ(s.origString(), QString::fromUtf16(u"I love NY\u00A5"));
    s.setOrigText(nullptr);
    EXPECT_EQ(s.origTextBuffer(), nullptr);

    TRPhrase p = table({{1, 0, 3}});
    s.setTranPhrase(&p);
    // Two bytes of count plus one entry of six.
    EXPECT_EQ(s.tranPhraseData().size(), 8);
    // Storing a table of count zero has to remove the earlier one, and reading it back then gives
    // count 0.
    TRPhrase zero{};
    s.setTranPhrase(&zero);
    EXPECT_TRUE(s.tranPhraseData().isEmpty());
    TRPhrase out;
    s.getTranPhrase(&out);
    EXPECT_EQ(out.count, 0);

    s.setOrigText("abcd");
    s.setOrigPhrase(&p);
    TRText text;
    EXPECT_EQ(s.getOrigText(text, &out), 4);
    EXPECT_EQ(out.count, 1);
    EXPECT_EQ(out.entries[0].end, 3);
}

TEST(TRSentence, FromSegmenterRecord) {
    TRSData* d = newSData();
    // The empty translation is skipped by setSData, which is why the sentence has a null buffer
    // for it and not an empty string.
    setSData(d, "orig", "", 0x8, 3, 2, "prim");
    d->_form = 9;
    TRSentence s = TRSentence::sentenceWithSData(d);
    // The record is freed before any check, so the sentence must hold copies of the texts.
    freeSData(d);
    EXPECT_STREQ(s.origTextBuffer(), "orig");
    EXPECT_EQ(s.tranTextBuffer(), nullptr);
    EXPECT_STREQ(s.primTextBuffer(), "prim");
    EXPECT_EQ(s.tranStatus(), 0x8);
    EXPECT_EQ(s.tranKind(), 3);
    EXPECT_EQ(s.tranType(), 2);
    EXPECT_EQ(s.tranForm(), 0);  // the form is not taken over
}

TEST(TRSentence, PropertyListRoundTripIsLossless) {
    const TRPhrase op = table({{1, 0, 5}, {2, 7, 12}, {-1, -1, -1}});
    const TRPhrase tp = table({{4, 0, 3}, {6, 4, 9}});
    TRSentence s("The pen is on the desk~ C:\\tmp", "\x83\x79\x83\x93\x82\xCD\x8A\xF7\x82\xCC",
                 "\x88\xA4\x87\x40", &op, &tp, 5, 256, 2, 1);
    std::string info;
    // Steps of 7 run through all 256 byte values, NUL included, so the data survives only if it is
    // handled by length and not as a string.
    for (int i = 0; i < 5000; ++i) info.push_back(static_cast<char>(i * 7));
    s.setInfoBuffer(reinterpret_cast<const unsigned char*>(info.data()),
                    static_cast<uint32_t>(info.size()));

    const wb::PlistDict plist = s.makePropertyListRep();
    EXPECT_EQ(plist.size(), 11);
    // Through the XML form the document file stores.
    const wb::PlistValue reread = xmlPropertyList(xmlDescription(plist));
    ASSERT_TRUE(reread.isDict());
    TRSentence back = TRSentence::sentenceWithPropertyList(reread.toDict());

    EXPECT_STREQ(back.origTextBuffer(), s.origTextBuffer());
    EXPECT_STREQ(back.tranTextBuffer(), s.tranTextBuffer());
    EXPECT_STREQ(back.primTextBuffer(), s.primTextBuffer());
    EXPECT_EQ(back.origPhraseData(), s.origPhraseData());
    EXPECT_EQ(back.tranPhraseData(), s.tranPhraseData());
    EXPECT_EQ(back.infoData(), s.infoData());
    EXPECT_EQ(back.tranKind(), 5);
    EXPECT_EQ(back.tranStatus(), 256);
    EXPECT_EQ(back.tranType(), 2);
    EXPECT_EQ(back.tranForm(), 1);
    // Writing the reloaded record again must give an equal list, which also covers items the
    // checks above do not read.
    EXPECT_EQ(back.makePropertyListRep(), plist);
}

TEST(TRSentence, LoadingKeepsAbsentItemsAndIgnoresWrongTypes) {
    TRSentence s;
    s.setTranStatus(512);
    s.setOrigText("keep");
    // One item of the right type, one of the wrong type and no status, to tell a replaced value
    // from one that is kept.
    wb::PlistDict plist{{"TRSentKind", 3}, {"TRSentOrig", 5}, {"TRSentTran", "abc"}};
    s.loadPropertyListRep(plist);
    EXPECT_EQ(s.tranStatus(), 512);  // absent: left as it was
    EXPECT_EQ(s.tranKind(), 3);
    EXPECT_STREQ(s.origTextBuffer(), "keep");  // a number where a string belongs
    EXPECT_STREQ(s.tranTextBuffer(), "abc");
    EXPECT_EQ(TRSentence::sentenceWithPropertyList({}).tranStatus(), 0);
}

TEST(TRSentence, UntrustedBlocksAreClampedToTheirBytes) {
    struct Case {
        const char* name;
        int16_t count;
        int entriesPresent;
        int expectedCount;
    };
    // The count that results is the smallest of the claimed count, the entries present and 32. A
    // block that ends up with none is stored as no data at all, not as a bare count.
    const Case cases[] = {
        {"claims 40, holds 40", 40, 40, 32},
        {"claims 40, holds 5", 40, 5, 5},
        {"claims 3, holds 3", 3, 3, 3},
        {"claims 0", 0, 4, 0},
        {"count only", 6, 0, 0},
    };
    for (const Case& c : cases) {
        TRSentence s;
        const QByteArray block = phraseBlock(c.count, c.entriesPresent);
        s.loadPropertyListRep({{"TRSentOrigPhrase", block}, {"TRSentTranPhrase", block}});
        TRPhrase p;
        s.getOrigPhrase(&p);
        EXPECT_EQ(p.count, c.expectedCount) << c.name;
        s.getTranPhrase(&p);
        EXPECT_EQ(p.count, c.expectedCount) << c.name;
        EXPECT_EQ(s.origPhraseData().size(), c.expectedCount ? 2 + 6 * c.expectedCount : 0)
            << c.name;
    }

    TRSentence s;
    // The stored length can shorten the data but not extend it: 100000 over six bytes gives six,
    // and 2 gives "ab". Without a length the data counts in full, up to 64,000 bytes.
    s.loadPropertyListRep({{"TRSentInfo", QByteArray("abcdef")}, {"TRSentInfoLength", 100000}});
    EXPECT_EQ(s.infoData(), QByteArray("abcdef"));
    s.loadPropertyListRep({{"TRSentInfo", QByteArray("abcdef")}, {"TRSentInfoLength", 2}});
    EXPECT_EQ(s.infoData(), QByteArray("ab"));
    s.loadPropertyListRep({{"TRSentInfo", QByteArray(70000, 'x')}});
    EXPECT_EQ(s.infoData().size(), 64000);
    // The record still holds 64,000 bytes from the step before, so a negative length must clear
    // them and not just be ignored.
    s.loadPropertyListRep({{"TRSentInfo", QByteArray("abc")}, {"TRSentInfoLength", -4}});
    EXPECT_TRUE(s.infoData().isEmpty());
}

TEST(TRSentence, AnalysisDataAndAttributes) {
    TRSentence s;
    auto info = TRTranInfo::tranInfo();
    std::memcpy(info->info()->data, "DATA", 4);
    info->info()->length = 4;
    s.setInfo(info->info());
    auto out = TRTranInfo::tranInfo();
    EXPECT_EQ(s.getInfo(out->info()), 4);
    EXPECT_EQ(std::memcmp(out->info()->data, "DATA", 4), 0);
    // Only the length is raised, not the data behind it, so setInfo has to limit the length before
    // it copies.
    info->info()->length = 70000;  // more than a TRInfo holds
    s.setInfo(info->info());
    EXPECT_EQ(s.infoData().size(), 64000);
    s.setInfo(nullptr);
    EXPECT_TRUE(s.infoData().isEmpty());
    s.setInfoData(QByteArray("abc"), 10);
    EXPECT_EQ(s.infoData(), QByteArray("abc"));

    s.setTranAttributes({{10, {0, 3}}, {1, {4, 2}}});
    EXPECT_EQ(s.tranAttributes().size(), 2);
    EXPECT_EQ(s.tranAttributes()[0].dicID, 10);
    // The attributes and the analysis data must both arrive with the move, unlike the copy
    // constructor, which leaves the analysis data behind.
    TRSentence moved = std::move(s);
    EXPECT_EQ(moved.tranAttributes().size(), 2);
    EXPECT_EQ(moved.infoData(), QByteArray("abc"));
}
