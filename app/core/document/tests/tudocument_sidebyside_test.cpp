// Side-by-side text: writing, reading back, the language-mode line, limits and bad text.

#include "wb/tudocument_sidebyside.h"

#include "document_fixture.h"
#include "wb/trsdata.h"
#include "wb/trsentence.h"
#include "wb/tudocument_file.h"

namespace {

// Compares the text written from a document with an expected string, or looks at what a read
// leaves in a fresh document.
class SideBySideTest : public DocumentTest {
protected:
    // The clear-on-load flag is static and outlives a document, so resetting it here covers a test
    // that stops early with the flag on.
    void TearDown() override {
        TUDocument::setClearDocumentFlagOnLoadingData(false);
        DocumentTest::TearDown();
    }
    // The status is set afterwards because pairWithStrings takes only texts; the writer turns this
    // status into the "--/M" marker.
    static TUDocument::PairPtr machinePair(const QString& orig, const QString& tran,
                                           const QString& head = QString()) {
        auto p = std::make_shared<TUPair>(TUPair::pairWithStrings(orig, tran, head, QString()));
        p->setStatus(kTRStatusMachine);
        return p;
    }
    static QList<uint16_t> statuses(const TUDocument& doc) {
        QList<uint16_t> list;
        for (const auto& p : const_cast<TUDocument&>(doc).pairs()) list << p->status();
        return list;
    }
};

TEST_F(SideBySideTest, OneMachinePairIsThreeLinesAndReadsBackLockedFromAFile) {
    TUDocument& doc = newDocument();
    load(doc, {machinePair(QStringLiteral("The cat."), QStringLiteral("猫。"))});
    const QString text = makePairText(doc);
    EXPECT_EQ(text, QStringLiteral("--/M\nThe cat.\n猫。\n"));

    TUDocument& back = newDocument();
    // The added "--/H" group gives a second status to compare: the machine pair comes back as
    // 0x1002 and the other as 0x2, so they differ only in bit 0x1000.
    ASSERT_TRUE(loadSideBySideFileString(back, text + QStringLiteral("--/H\nA.\nB.\n"), false));
    EXPECT_EQ(statuses(back), (QList<uint16_t>{0x1002, 0x2}));
    EXPECT_EQ(back.pairs().front()->origString(), QStringLiteral("The cat."));
    EXPECT_EQ(back.pairs().front()->tranString(), QStringLiteral("猫。"));
    // Read back as "--/M", written again as "--/M".
    EXPECT_TRUE(makePairText(back).startsWith(QLatin1String("--/M\n")));
}

TEST_F(SideBySideTest, FrenchDocumentWritesItsModeAndHeadEdits) {
    TUDocument& doc = newDocument();
    // Index 0 together with the Euro flag selects French. That puts the "FrEnJa" line on top and
    // makes the group four lines, with the head text before the original.
    doc.setUseMultiLang(true);
    doc.setUseMultiLangEuro(true);
    doc.setIndexOfLang(0);
    load(doc, {machinePair(QStringLiteral("The cat."), QStringLiteral("猫。"),
                           QStringLiteral("Le chat."))});
    const QString text = makePairText(doc);
    EXPECT_EQ(text, QStringLiteral("--LanguageMode--/FrEnJa\n--/M\nLe chat.\nThe cat.\n猫。\n"));

    TUDocument& back = newDocument();
    ASSERT_TRUE(loadSideBySideFileString(back, text, false));
    EXPECT_TRUE(back.useMultiLang());
    EXPECT_TRUE(back.useMultiLangEuro());
    EXPECT_EQ(back.indexOfLang(), 0);
    ASSERT_EQ(back.pairs().size(), 1);
    EXPECT_EQ(back.pairs().front()->stringHeadEdit(), QStringLiteral("Le chat."));
}

TEST_F(SideBySideTest, InnerLineBreaksAreFoldedAndReported) {
    TUDocument& doc = newDocument();
    // A lone LF and a CRLF each become one space. An unfolded break would add a line to the group,
    // and the reader counts lines to find the next marker.
    load(doc, {machinePair(QStringLiteral("One\ntwo."), QStringLiteral("a\r\nb"))});
    bool folded = false;
    const QString text = makePairText(doc, &folded);
    EXPECT_TRUE(folded);
    EXPECT_EQ(text, QStringLiteral("--/M\nOne two.\na b\n"));
    TUDocument& back = newDocument();
    EXPECT_TRUE(loadSideBySideFileString(back, text, false));
    EXPECT_EQ(back.pairs().size(), 1);
}

TEST_F(SideBySideTest, ReadingTable) {
    struct Case {
        const char* name;
        QString text;
        bool result;
        int pairs;
    };
    const QString nul(QChar(0));
    // The line-break row splits into the six lines --/H, A, B, --/M, C, D and so gives two pairs,
    // although the last line has no break. The missing-translation row has two lines where a group
    // needs three, so the read fails.
    const Case cases[] = {
        {"empty", QString(), false, 0},
        {"CR and CRLF and U+2028", QStringLiteral("--/H\rA\r\nB\u2028--/M\u2029C\nD"), true, 2},
        {"final U+0000", QStringLiteral("--/H\nA\nB\n") + nul, true, 1},
        {"empty middle line", QStringLiteral("--/H\nA\nB\n\n--/H\nC\nD\n"), false, 0},
        {"no marker", QStringLiteral("Hello\nworld\n"), false, 0},
        {"missing translation", QStringLiteral("--/H\nA\n"), false, 0},
        {"unknown code is a marker", QStringLiteral("--LanguageMode--/XxYy\nA\nB\n"), true, 1},
        {"short marker", QStringLiteral("--\nA\nB\n"), true, 1},
    };
    // Each text is read into two separate documents. With true the call only reports whether the
    // text is valid; with false it gives the same answer and also stores the pairs.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TUDocument& check = newDocument();
        EXPECT_EQ(loadSideBySideFileString(check, c.text, true), c.result);
        EXPECT_TRUE(check.pairs().isEmpty());
        EXPECT_FALSE(check.useMultiLang());
        TUDocument& doc = newDocument();
        EXPECT_EQ(loadSideBySideFileString(doc, c.text, false), c.result);
        EXPECT_EQ(doc.pairs().size(), c.pairs);
    }
}

TEST_F(SideBySideTest, AFailingReadLeavesTheDocumentAsItWas) {
    // A good French group, then a bad one: neither the mode nor the first pair may land,
    // in an open document or in an untitled one reused with clearing on.
    const QString bad =
        QStringLiteral("--LanguageMode--/FrEnJa\n--/H\nLe chat.\nThe cat.\n猫。\nstray\n");
    for (const bool clear : {false, true}) {
        SCOPED_TRACE(clear);
        TUDocument& doc = newDocument();
        load(doc, makePairs(3));
        // The written bytes serve as a snapshot, so a changed text or status shows up even when
        // the pair count stays at 3.
        const QByteArray before = translationFileDataForPairs(doc);
        TUDocument::setClearDocumentFlagOnLoadingData(clear);
        EXPECT_FALSE(loadSideBySideFileString(doc, bad, false));
        // The flag is shared by the whole class, so it goes off again before the next round
        // creates and loads its document.
        TUDocument::setClearDocumentFlagOnLoadingData(false);
        EXPECT_FALSE(doc.useMultiLang());
        EXPECT_EQ(doc.pairs().size(), 3);
        EXPECT_EQ(translationFileDataForPairs(doc), before);
    }
}

TEST_F(SideBySideTest, OnlyCheckChangesNotEvenTheMode) {
    TUDocument& doc = newDocument();
    // A KoJa group has no head line: marker, original and translation make three lines, where
    // FrEnJa needs four.
    EXPECT_TRUE(loadSideBySideFileString(
        doc, QStringLiteral("--LanguageMode--/KoJa\n--/H\n안녕\n안녕하세요\n"), true));
    EXPECT_FALSE(doc.useMultiLang());
    EXPECT_TRUE(doc.pairs().isEmpty());
    ASSERT_TRUE(loadSideBySideFileString(
        doc, QStringLiteral("--LanguageMode--/KoJa\n--/H\n안녕\nこんにちは\n"), false));
    EXPECT_TRUE(doc.useMultiLangAsia());
    EXPECT_EQ(doc.indexOfLang(), 5);
    EXPECT_EQ(doc.pairs().front()->origString(), QStringLiteral("안녕"));
}

TEST_F(SideBySideTest, SentenceMaximum) {
    QString text;
    text.reserve(50000 * 12);
    for (int i = 0; i < 50000; ++i) text += QStringLiteral("--/H\nA\nB\n");
    TUDocument& doc = newDocument();
    EXPECT_TRUE(loadSideBySideFileString(doc, text, false));
    // 50000 groups are one more than the limit of 49999. The surplus is dropped with a single
    // alert, and the read still counts as a success.
    EXPECT_EQ(doc.pairs().size(), kTUMaxSentenceCount);
    EXPECT_EQ(alerts().shown().size(), 1);
}

}  // namespace
