/*
 * Checks one text pair: its locks, length limit, colours, fonts, bookmark and property list. A
 * pair holds its own attributed texts beside an engine record, and syncSentence() copies the
 * former into the latter. Saving takes texts from the record, except that in the Asian modes the
 * pair's own text is kept for the side that Shift-JIS cannot hold. The flag at the end of the text
 * setters asks for formatting: with true the colours and fonts are applied at once. Fonts, the
 * overflow bracket and the current document are class-wide, so they affect more than one pair.
 */
#include "wb/tupair.h"

#include <QFont>

#include "document_fixture.h"
#include "wb/phrase_text.h"
#include "wb/textconv.h"

namespace {

using PairTest = DocumentTest;

const QString kFg = QString::fromLatin1(kTUForegroundColorAttributeName);
const QString kBg = QString::fromLatin1(kTUBackgroundColorAttributeName);

// Where the attribute is missing, the conversion yields an invalid QColor, which equals none of
// the colours compared here.
QColor fgAt(const wb::AttributedText& t, qsizetype i) {
    return t.attributeAt(kFg, i).value<QColor>();
}
QColor bgAt(const wb::AttributedText& t, qsizetype i) {
    return t.attributeAt(kBg, i).value<QColor>();
}

TEST_F(PairTest, NewPairDefaults) {
    TUPair p;
    EXPECT_TRUE(p.displayed());
    EXPECT_FALSE(p.translated());
    EXPECT_FALSE(p.isLock());
    EXPECT_FALSE(p.isEnglishTrnsLock());
    EXPECT_FALSE(p.hasBookmark());
    EXPECT_TRUE(p.bookmark().title().isEmpty());
    for (int column : {2, 3, 4, 5}) EXPECT_EQ(p.stringOfGridX(column), QString()) << column;
    // Columns 2 to 5 are the text areas and give an empty string in a new pair; a column outside
    // them gives no value at all, so callers can tell the two apart.
    EXPECT_FALSE(p.stringOfGridX(6).has_value());
    EXPECT_EQ(p.areaAttrStringOfGridX(1), nullptr);
    EXPECT_EQ(p.bounds(), TUPairRect{});
    EXPECT_EQ(TUPair::pairWithStrings(QStringLiteral("a"), QStringLiteral("b")).description(),
              QStringLiteral("[orig]:a\n[tran]:b"));
}

// Type 1 sets the plain lock, type 2 the English lock, and another value such as 5 clears both.
// The two locks exclude each other, so setting one has to remove the other.
TEST_F(PairTest, SetLockWithTypeFromEachLockState) {
    struct Case {
        bool lock, english;
        int type;
        bool lockAfter, englishAfter;
    };
    const Case cases[] = {
        {false, false, 1, true, false},  {true, false, 1, true, false},
        {false, true, 1, true, false},   {false, false, 2, false, true},
        {true, false, 2, false, true},   {false, true, 2, false, true},
        {false, false, 5, false, false}, {true, false, 5, false, false},
        {false, true, 5, false, false},
    };
    for (const Case& c : cases) {
        TUPair p;
        p.setStatus(0x100);
        p.setLock(c.lock);
        p.setEnglishTrnsLock(c.english);
        p.setLockWithType(c.type);
        EXPECT_EQ(p.isLock(), c.lockAfter) << c.lock << c.english << c.type;
        EXPECT_EQ(p.isEnglishTrnsLock(), c.englishAfter) << c.lock << c.english << c.type;
        // The plain lock is status bit 0x2, so it is masked out before checking that 0x100
        // survived.
        EXPECT_EQ(p.status() & ~0x2, 0x100) << "other status bits stay";
    }
}

TEST_F(PairTest, HeadEditKeeps3000CharactersAndAlertsOnceInsideTheBracket) {
    wb::AttributedText long3500(QString(3500, QLatin1Char('x')));
    long3500.addAttribute(QStringLiteral("TRPhraseLevel1Key"), 1, {0, 10});
    TUPair p;
    p.setHeadEdit(long3500, false);
    EXPECT_EQ(p.headEditString().length(), 3000);
    // The phrase attribute on the first ten characters is gone after the cut: a shortened head
    // edit keeps plain text only.
    EXPECT_TRUE(p.headEditString().attributesAt(0).isEmpty());
    EXPECT_EQ(alerts().shown().size(), 0) << "no alert outside the bracket";

    // Between begin and end, overflows share one alert: q and r are both cut, yet one message is
    // shown. This keeps a bulk change from raising an alert per pair.
    TUPair::beginHeadEditOverflowMessage();
    TUPair q, r;
    q.setHeadEdit(long3500, false);
    r.setHeadEdit(long3500, false);
    TUPair::endHeadEditOverflowMessage();
    EXPECT_EQ(r.stringHeadEdit().size(), 3000);
    ASSERT_EQ(alerts().shown().size(), 1);
    EXPECT_TRUE(alerts().shown()[0].informativeText.contains(QStringLiteral("3000")));

    // The tail edit and the two main texts are not limited.
    p.setTailEdit(long3500, false);
    p.setOrigin(long3500, false);
    EXPECT_EQ(p.tailEditString().length(), 3500);
    EXPECT_EQ(p.originalString().length(), 3500);
}

TEST_F(PairTest, HeadEditCutKeepsASurrogatePairWhole) {
    // Unit 2999 begins a surrogate pair: the cut goes before it.
    QString text(2999, QLatin1Char('a'));
    // The emoji takes units 2999 and 3000, so a plain cut at 3000 would end the text in half a
    // character. The limit gives way by one unit and 2999 remain.
    text += QString::fromUcs4(U"\U0001F600") + QStringLiteral("tail");
    TUPair p;
    p.setHeadEdit(text, false);
    EXPECT_EQ(p.stringHeadEdit().size(), 2999);
    EXPECT_FALSE(p.stringHeadEdit().back().isHighSurrogate());
}

// A status with an origin colours the whole text by that origin, separately for each side: 0x300
// gives the pattern colour to the translation and the machine colour to the original. With status
// 0 the dictionary ranges decide instead.
TEST_F(PairTest, ForegroundByStatusAndDictionaryRanges) {
    TUPair p = TUPair::pairWithStrings(QStringLiteral("a pen"), QStringLiteral("ペンです"));
    p.setStatus(0x300);
    p.setOrigColor();
    p.setTranColor();
    const QColor pattern = colorForPhraseKey(QStringLiteral("TRPattern"));
    const QColor machine = colorForPhraseKey(QStringLiteral("TRMachine"));
    ASSERT_NE(pattern, machine);
    for (qsizetype i = 0; i < 4; ++i) EXPECT_EQ(fgAt(p.translatedString(), i), pattern) << i;
    EXPECT_EQ(fgAt(p.originalString(), 0), machine);

    // Without an origin: dictionary 1 over all, then each dictionary range that lies inside.
    managers().dicColors = {{1, QColor(Qt::blue)}, {10, QColor(Qt::red)}};
    TUDocument& doc = newDocument();
    TUDocument::setCurrentDocument(&doc);
    p.setStatus(0);
    // Ranges are start and length, and the text has four characters. {0, 2} colours 0 and 1 red;
    // {3, 5} would end at 8, so it is skipped as a whole instead of being clipped; {0, 0} covers
    // nothing.
    p.sentence().setTranAttributes({{10, {0, 2}}, {10, {3, 5}}, {10, {0, 0}}});
    p.setTranColor();
    EXPECT_EQ(fgAt(p.translatedString(), 0), QColor(Qt::red));
    EXPECT_EQ(fgAt(p.translatedString(), 2), QColor(Qt::blue));
    EXPECT_EQ(fgAt(p.translatedString(), 3), QColor(Qt::blue)) << "range past the end skipped";
    // A dictionary without a colour of its own falls back to black.
    EXPECT_EQ(colorForDicID(99), QColor(Qt::black));
}

TEST_F(PairTest, NoTranslateRunsAndPhraseBackgrounds) {
    wb::AttributedText text(QStringLiteral("abcdef"));
    text.addAttribute(QStringLiteral("TRPhraseLevel1Key"), 1, {0, 4});
    // This range lies inside the level 1 range, and the deeper level must win there: character 0
    // shows level 1 and character 1 level 3. The no-translate run at 5 gets a foreground colour
    // and no background.
    text.addAttribute(QStringLiteral("TRPhraseLevel3Key"), 3, {1, 2});
    text.addAttribute(QStringLiteral("TRNoTranslateKey"), true, {5, 1});
    TUPair p;
    p.setOrigin(text, true);
    const wb::AttributedText& o = p.originalString();
    EXPECT_EQ(bgAt(o, 0), colorForPhraseKey(QStringLiteral("TRPhraseLevel1")));
    EXPECT_EQ(bgAt(o, 1), colorForPhraseKey(QStringLiteral("TRPhraseLevel3")));
    EXPECT_FALSE(o.attributeAt(kBg, 5).isValid());
    EXPECT_EQ(fgAt(o, 5), colorForPhraseKey(QStringLiteral("TRNoTranslate")));
    EXPECT_FALSE(o.attributeAt(kFg, 0).isValid());
}

TEST_F(PairTest, FontsAreClassWideAndReapplied) {
    QFont font(QStringLiteral("Sans"), 20);
    // Setting the class-wide font does not touch existing texts. A pair picks it up when its text
    // is next set with formatting on, as the two checks below show.
    TUPair::setOrigFont(font);
    TUPair p = TUPair::pairWithStrings(QStringLiteral("abc"), QString());
    EXPECT_FALSE(
        p.originalString().attributeAt(QString::fromLatin1(kTUFontAttributeName), 0).isValid());
    p.setOrigin(QStringLiteral("abc"), true);
    EXPECT_EQ(
        p.originalString().attributeAt(QString::fromLatin1(kTUFontAttributeName), 0).value<QFont>(),
        font);
    EXPECT_EQ(TUPair::fontOfArea(3), font);
    EXPECT_EQ(TUPair::fontOfArea(0).pointSizeF(), 12);
    EXPECT_FALSE(TUPair::tranFont().has_value());
    // Area 4 is the translation, as 3 is the original. Area 1 is not a text area, so the call for
    // it leaves the head edit font unset.
    TUPair::setAreaUserFont(4);
    EXPECT_TRUE(TUPair::tranFont().has_value());
    TUPair::setAreaUserFont(1);
    EXPECT_FALSE(TUPair::headEditFont().has_value());
}

TEST_F(PairTest, RecordRoundTripKeepsPhrasesAndLongTexts) {
    // 3,000 bytes of original: more than the engine's 2,048 and the old 2,048-byte copy.
    QString orig;
    // Each round adds two characters but three Shift-JIS bytes, which gives 2,000 characters and
    // 3,000 bytes.
    for (int i = 0; i < 1000; ++i) orig += QStringLiteral("a本");
    wb::AttributedText text(orig);
    // Character 3 begins at byte 4 (1 + 2 + 1), so a mix-up of characters and bytes would move the
    // range that is checked after the round trip.
    text.addAttribute(QStringLiteral("TRPhraseLevel1Key"), 2, {3, 4});
    TUPair p;
    p.setOrigin(text, false);
    p.setTranslate(QStringLiteral("訳"), false);
    p.syncSentence();
    EXPECT_EQ(std::strlen(p.sentence().origTextBuffer()), 3000u);

    TUPair q(TRSentence::sentenceWithPropertyList(p.makePropertyListRepEx(nullptr)));
    EXPECT_EQ(q.origString(), orig);
    EXPECT_EQ(q.tranString(), QStringLiteral("訳"));
    wb::TextRange r;
    EXPECT_EQ(q.originalString().attributeAt(QStringLiteral("TRPhraseLevel1Key"), 4, &r).toInt(),
              2);
    EXPECT_EQ(r, (wb::TextRange{3, 4}));

    // Empties the translation in the record's buffer.
    q.clearSentenceTran();
    EXPECT_STREQ(q.sentence().tranTextBuffer(), "");
}

TEST_F(PairTest, PropertyListKeepsEditsLocksBookmarkAndAsianOriginal) {
    TUDocument& doc = newDocument();
    doc.applyEditMode(7);  // Korean
    ASSERT_TRUE(doc.useMultiLangAsia());
    const QString korean = QStringLiteral("안녕하세요");
    TUPair p = TUPair::pairWithStrings(korean, QStringLiteral("こんにちは"), QStringLiteral("h"),
                                       QStringLiteral("t"));
    // Shift-JIS has no Hangul, so the record cannot hold this original. In mode 7 the property
    // list therefore has to carry the pair's own text.
    p.syncSentence();
    p.setEnglishTrnsLock(true);
    wb::PlistDict plist = p.makePropertyListRepEx(&doc);
    // The flag is put in by hand because the pair has no bookmark; loading it must be enough to
    // give q one.
    plist.set(QLatin1String(kTRSentBookmarkFlag), true);

    TUPair q;
    q.loadPropertyListRepEx(plist, &doc);
    EXPECT_EQ(q.origString(), korean);
    EXPECT_TRUE(q.isEnglishTrnsLock());
    EXPECT_EQ(q.stringHeadEdit(), QStringLiteral("h"));
    EXPECT_EQ(q.stringTailEdit(), QStringLiteral("t"));
    EXPECT_TRUE(q.hasBookmark());

    // In a normal document the record's (Shift-JIS) original is what is kept.
    TUDocument& normal = newDocument();
    normal.applyEditMode(0);
    TUPair r;
    // The same pair saved for a normal document uses the record's text, so the Korean does not
    // come back.
    r.loadPropertyListRepEx(p.makePropertyListRepEx(&normal), &normal);
    EXPECT_FALSE(r.hasBookmark());
    EXPECT_NE(r.sentence().origString(), korean);
}

// In JE the roles are swapped: the translation is the Asian text that bypasses the record, while
// loadPropertyListRepEx() does not put the original into the pair.
TEST_F(PairTest, JapaneseToEnglishKeepsTheAsianTranslationInThePropertyList) {
    wb::Edition::set(wb::EditionKind::JE);
    TUDocument& doc = newDocument();
    doc.applyEditMode(8);  // Chinese
    const QString chinese = QStringLiteral("你好，世界");
    TUPair p = TUPair::pairWithStrings(QStringLiteral("こんにちは"), chinese);
    p.syncSentence();
    const wb::PlistDict plist = p.makePropertyListRepEx(&doc);
    EXPECT_EQ(plist.value(QLatin1String(kTRSentTran)).toString(), chinese);
    TUPair q;
    q.loadPropertyListRepEx(plist, &doc);
    EXPECT_EQ(q.tranString(), chinese);
    EXPECT_TRUE(q.origString().isEmpty()) << "the original stays the record's";
}

TEST_F(PairTest, PropertyListValuesOfTheWrongTypeAreIgnored) {
    TUDocument& doc = newDocument();
    // Mode 7 is needed for the original's key to be read into the pair, so that the wrong type
    // gets a chance to do harm.
    doc.applyEditMode(7);
    wb::PlistDict plist;
    plist.set(QLatin1String(kTRSentOrig), qint64(5));
    plist.set(QLatin1String(kTRSentHeadEdit), wb::PlistDict());
    plist.set(QLatin1String(kTRSentTailEdit), QByteArray("\x01\x02"));
    plist.set(QLatin1String(kTRSentEnglishTrnsLock), wb::PlistArray());
    // The pair starts with texts of its own, so the checks can tell an ignored value from one that
    // was converted to something empty.
    TUPair p = TUPair::pairWithStrings(QStringLiteral("keep"), QString(), QStringLiteral("h"));
    p.loadPropertyListRepEx(plist, &doc);
    EXPECT_EQ(p.origString(), QStringLiteral("keep"));
    EXPECT_EQ(p.stringHeadEdit(), QStringLiteral("h"));
    EXPECT_TRUE(p.stringTailEdit().isEmpty());
    EXPECT_FALSE(p.isEnglishTrnsLock());
    EXPECT_FALSE(p.hasBookmark());
}

TEST_F(PairTest, BookmarkDisablingClearsItsData) {
    TUPair p;
    p.setBookmark(true);
    p.bookmark().setTitle(QStringLiteral("mine"));
    EXPECT_TRUE(p.hasBookmark());
    // Turning the bookmark off discards its data; bookmark() can still be called and then gives an
    // empty title.
    p.setBookmark(false);
    EXPECT_FALSE(p.hasBookmark());
    EXPECT_TRUE(p.bookmark().title().isEmpty());
}

}  // namespace
