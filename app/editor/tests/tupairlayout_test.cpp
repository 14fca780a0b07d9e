/*
 * Checks how pairs are stacked: a pair's height is its tallest shown area plus a margin, and its y
 * is the sum of the heights before it. Several tests count the measurer's calls to hold a pass to
 * the pairs it was given. A change of height may be left owed to the pairs behind: boundsOf
 * includes what is owed, bounds() returns what is stored, and flushPendingShift makes the two
 * agree. The last tests hold the Qt measurer to a plain text layout on one thread.
 */
#include "wb/editor/tupairlayout.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <vector>

#include "editor_test_support.h"
#include "wb/tudocument_context.h"

namespace wb::editor {
namespace {

using test::CountingMeasurer;
using test::PairList;

// The expected heights below rest on 10 per line from the measurer and a margin of 12, so a
// one-line pair is 22 high.
struct LayoutTest : ::testing::Test {
    PairList doc;
    CountingMeasurer measurer;
    TUPairLayout layout{measurer};
    void SetUp() override { layout.setViewWidth(470); }
};

TEST_F(LayoutTest, HeightsFollowTheTallestShownArea) {
    TUPair& empty = doc.add();
    EXPECT_EQ(layout.pairHeight(empty, doc), 12 + 10);
    TUPair& ignored = doc.add(QStringLiteral("a\nb\nc"), QString(), true);
    EXPECT_EQ(layout.pairHeight(ignored, doc), 0);
    TUPair& four = doc.add(QStringLiteral("a"), QStringLiteral("a\nb"));
    four.setHeadEdit(QStringLiteral("1\n2\n3\n4"), false);
    four.setTailEdit(QStringLiteral("1\n2\n3"), false);
    // Head and tail edits are hidden here, so the translation's two lines decide. Switching an
    // area on in doc changes the answer without a new text being set.
    EXPECT_EQ(layout.pairHeight(four, doc), 12 + 20);
    doc.head = true;
    EXPECT_EQ(layout.pairHeight(four, doc), 12 + 40);
    doc.head = false;
    doc.tail = true;
    EXPECT_EQ(layout.pairHeight(four, doc), 12 + 30);
}

TEST_F(LayoutTest, IgnoredPairsTakeNoRoomAndAGrowingPairMovesTheRest) {
    for (int i = 0; i < 5; ++i) doc.add(QStringLiteral("s"));
    doc.add(QStringLiteral("gap"), QString(), true);
    TULayoutResult r = layout.updateActBounds(doc, doc.actualAllRangeForTest());
    EXPECT_TRUE(r.reachedEnd);
    EXPECT_EQ(r.y, 5 * 22);
    EXPECT_EQ(doc.pairs[5]->bounds().height, 0);
    EXPECT_EQ(doc.pairs[5]->bounds().y, 110);

    // Pair 2 grows by 10: pairs 3 and 4 move down by 10, the view grows by 10.
    doc.pairs[1]->setOrigin(QStringLiteral("s\nt"), false);
    r = layout.updateActBounds(doc, {1, 1});
    EXPECT_TRUE(r.reachedEnd);
    EXPECT_EQ(r.y, 120);
    EXPECT_EQ(doc.pairs[1]->bounds().height, 32);
    // 22 + 32 = 54 for index 2, and two more pairs of 22 give 98 for index 4, which ends at 120.
    EXPECT_EQ(doc.pairs[2]->bounds().y, 54);
    EXPECT_EQ(doc.pairs[4]->bounds().y, 98);
    EXPECT_EQ(doc.pairs[4]->bounds().width, 470);

    // An unchanged height: the loop stops at the next pair, which is already in place.
    measurer.calls = 0;
    r = layout.updateActBounds(doc, {1, 1});
    EXPECT_FALSE(r.reachedEnd);
    EXPECT_EQ(r.y, 54);
    EXPECT_EQ(measurer.calls, 2);  // original and translation of pair 2 only
}

TEST_F(LayoutTest, UpdateBoundsWithPairsMeasuresOnlyThoseAndKeepsTheTrailingIgnoredPair) {
    for (int i = 0; i < 3; ++i) doc.add(QStringLiteral("s"));
    doc.add(QStringLiteral("gap"), QString(), true);
    doc.add(QStringLiteral("t"));
    layout.updateActBounds(doc, {0, 5});
    EXPECT_TRUE(layout.updateBoundsWithPairs(doc, {}).y == 0);
    doc.pairs[2]->setOrigin(QStringLiteral("a\nb\nc"), false);
    measurer.calls = 0;
    const TULayoutResult r = layout.updateBoundsWithPairs(doc, {doc.pairs[2].get()});
    // The two calls are the original and the translation of index 2. Index 4 moves as well, but
    // its height is taken as stored.
    EXPECT_EQ(measurer.calls, 2);
    EXPECT_EQ(doc.pairs[0]->bounds().height, 22);
    EXPECT_EQ(doc.pairs[2]->bounds().height, 42);
    // Index 3 is the ignored pair and adds nothing, so index 4 starts right under index 2, at 86.
    EXPECT_EQ(doc.pairs[4]->bounds().y, 22 + 22 + 42);
    EXPECT_TRUE(r.reachedEnd);
}

// Lines of a fixed height, whole or not.
class LineMeasurer : public TUTextMeasurer {
public:
    explicit LineMeasurer(double line) : line_(line) {}
    int calls = 0;
    double textHeight(const wb::AttributedText& text, const QFont&, double) override {
        ++calls;
        // Font and width are ignored, so nothing wraps: two lines of 10.3 give 20.6, and an empty
        // text is one line.
        return line_ * double(text.text().count(QChar(u'\n')) + 1);
    }

private:
    double line_;
};

// Opening a large document: the first 100 pairs laid out, the rest parked below them (not
// displayed, no height), then steps of 100. A step writes none of the pairs still waiting (the
// opening stays linear in the document's size), they read as lying below the laid-out ones,
// and the last step leaves the bounds one pass over the whole document gives.
TEST_F(LayoutTest, AStepOfOpeningMovesNoWaitingPairAndTheEndMatchesOnePass) {
    constexpr int kPairs = 1000, kStep = 100;
    // Each 50th pair is ignored, so each step of 100 ends on one; the two-line texts at multiples
    // of 7 keep the heights uneven.
    for (int i = 0; i < kPairs; ++i)
        doc.add(i % 7 == 0 ? QStringLiteral("a\nb") : QStringLiteral("s"), QString(), i % 50 == 49);
    layout.updateActBounds(doc, doc.actualAllRangeForTest());
    std::vector<TUPairRect> onePass;
    for (const auto& p : doc.pairs) onePass.push_back(p->bounds());

    const TUPairRect last = doc.pairs[kStep - 1]->bounds();
    // Pair 99 is ignored and has height 0, so this is the bottom of the first hundred: 84 pairs of
    // 22 and 14 of 32 make 2296.
    const float parkedAt = last.y + last.height;
    for (int i = kStep; i < kPairs; ++i) {
        doc.pairs[size_t(i)]->setDisplayed(false);
        doc.pairs[size_t(i)]->setBounds({last.x, parkedAt, last.width, 0});
    }
    // Index 998, since 999 is ignored. It waits until the last step, so its stored y can be
    // watched through the eight steps before.
    const TUPair& waiting = *doc.pairs[kPairs - 2];
    for (int from = kStep; from < kPairs; from += kStep) {
        for (int i = from; i < from + kStep; ++i) doc.pairs[size_t(i)]->setDisplayed(true);
        const TULayoutResult r = layout.updateActBounds(doc, {from, kStep});
        const TUPairRect bottom = onePass[size_t(from + kStep - 1)];
        EXPECT_TRUE(r.reachedEnd);
        EXPECT_EQ(r.y, bottom.y + bottom.height);
        if (from + kStep < kPairs) {
            EXPECT_EQ(waiting.bounds().y, parkedAt) << "step " << from;
            EXPECT_EQ(layout.boundsOf(waiting).y, bottom.y + bottom.height) << "step " << from;
        }
    }
    // Nothing is flushed here: the last step alone must leave the stored bounds final.
    for (int i = 0; i < kPairs; ++i) {
        EXPECT_EQ(doc.pairs[size_t(i)]->bounds().y, onePass[size_t(i)].y) << "pair " << i;
        EXPECT_EQ(doc.pairs[size_t(i)]->bounds().height, onePass[size_t(i)].height) << "pair " << i;
    }
}

// Typing changes one pair's height at a time (a new text clears the stored height); the pairs
// behind it owe the change until a pass writes it. Read through boundsOf meanwhile, and stored
// after the flush, every pair lies where a full layout of the same texts puts it.
TEST(EditedPairLayoutTest, OwedOffsetsGiveTheBoundsOfAFullLayout) {
    const QStringList texts{QStringLiteral("s"), QStringLiteral("s"), QString(), QStringLiteral("s"),
                            QStringLiteral("s"), QString()};
    struct Step {
        size_t pair;
        const char* text;
        bool moves;  // whether the pairs behind move
    };
    // Nothing is flushed between steps, so changes pile up: with a line of 10, pair 1 is 52 high
    // after the fifth step, and pair 3 lies at 74 instead of 44 when it is edited itself. Index 4
    // has only an ignored pair behind it, yet the bottom moves. The last step edits in front of
    // all earlier edits without a change of height.
    const Step steps[] = {
        {1, "a\nb", true}, {1, "a\nb\nc", true}, {1, "a\nb\nc", false}, {1, "a", true}, {1, "a\nb\nc\nd", true},
        {3, "x\ny", true}, {3, "x", true},      {4, "p\nq\nr", true},  {0, "s", false},
    };
    // 10.3 has no exact binary form, so sums taken in a different order can differ in the last
    // digits; whole numbers would hide that.
    for (const double line : {10.0, 10.3}) {
        SCOPED_TRACE(line);
        // The full layout needs a list of its own: it writes bounds into its pairs and would
        // overwrite the ones under test.
        test::PairList doc, reference;
        for (const QString& t : texts) {
            doc.add(t.isEmpty() ? QStringLiteral("gap") : t, QString(), t.isEmpty());
            reference.add(t.isEmpty() ? QStringLiteral("gap") : t, QString(), t.isEmpty());
        }
        LineMeasurer measurer(line), referenceMeasurer(line);
        TUPairLayout layout(measurer), full(referenceMeasurer);
        layout.setViewWidth(470);
        full.setViewWidth(470);
        layout.updateActBounds(doc, doc.actualAllRangeForTest());
        for (const Step& step : steps) {
            SCOPED_TRACE(step.text);
            const QString text = QString::fromUtf8(step.text);
            doc.pairs[step.pair]->setOrigin(text, false);
            reference.pairs[step.pair]->setOrigin(text, false);
            const TUPair* next = nullptr;
            // Finds the next pair that is not ignored: for index 1 that is 3, because 2 is a gap;
            // for index 4 there is none and next stays null.
            for (size_t i = step.pair + 1; i < doc.pairs.size() && !next; ++i) {
                if (!doc.pairs[i]->isIgnore()) next = doc.pairs[i].get();
            }
            measurer.calls = 0;
            const TULayoutResult r = layout.updateEditedPair(doc, *doc.pairs[step.pair], next);
            EXPECT_EQ(measurer.calls, 2);  // the edited pair's original and translation only
            const TULayoutResult expected =
                full.updateActBounds(reference, reference.actualAllRangeForTest());
            EXPECT_EQ(r.reachedEnd, step.moves);
            if (step.moves) {
                EXPECT_NEAR(r.y, expected.y, 1e-3);
            }
            for (size_t i = 0; i < doc.pairs.size(); ++i) {
                const TUPairRect owed = layout.boundsOf(*doc.pairs[i]);
                const TUPairRect want = reference.pairs[i]->bounds();
                EXPECT_NEAR(owed.y, want.y, 1e-3) << "pair " << i;
                EXPECT_EQ(owed.height, want.height) << "pair " << i;
            }
        }
        layout.flushPendingShift(doc);
        for (size_t i = 0; i < doc.pairs.size(); ++i) {
            // After the flush the whole rectangles are compared with ==, without the tolerance
            // used above, and boundsOf has nothing left to add.
            EXPECT_EQ(doc.pairs[i]->bounds(), reference.pairs[i]->bounds()) << "pair " << i;
            EXPECT_EQ(layout.boundsOf(*doc.pairs[i]), doc.pairs[i]->bounds());
        }
    }
}

// An area whose height is known (the editor's lines) is not measured; the others are.
TEST(EditedPairLayoutTest, AKnownAreaIsNotMeasuredAgain) {
    test::PairList doc;
    doc.add(QStringLiteral("a"), QStringLiteral("b"));
    doc.add(QStringLiteral("c"), QStringLiteral("d"));
    LineMeasurer measurer(10);
    TUPairLayout layout(measurer);
    layout.setViewWidth(470);
    layout.updateActBounds(doc, doc.actualAllRangeForTest());
    measurer.calls = 0;
    // The texts are unchanged and one line each, so measuring would give 22 again; 52 can only
    // come from the 40 handed in, which is the area's height without the margin.
    const TULayoutResult r = layout.updateEditedPair(doc, *doc.pairs[0], doc.pairs[1].get(),
                                                     TUPairLayout::KnownArea{kTUColumnOriginal, 40});
    EXPECT_EQ(measurer.calls, 1);  // the translation only
    EXPECT_EQ(doc.pairs[0]->bounds().height, 40 + kTUPairAreaMargin);
    EXPECT_EQ(layout.boundsOf(*doc.pairs[1]).y, 40 + kTUPairAreaMargin);
    EXPECT_TRUE(r.reachedEnd);
}

TEST(QtTextMeasurerTest, EmptyIsOneLineAndNarrowTextWraps) {
    TUQtTextMeasurer m;
    QFont font;
    font.setPointSize(12);
    const double line = QFontMetricsF(font).lineSpacing();
    EXPECT_DOUBLE_EQ(m.textHeight(wb::AttributedText(), font, 200), line);
    const wb::AttributedText text(QStringLiteral("one two three four five six seven eight"));
    const double wide = m.textHeight(text, font, 2000);
    const double narrow = m.textHeight(text, font, 60);
    EXPECT_NEAR(wide, line, 2);
    EXPECT_GT(narrow, 2 * line);
    EXPECT_GT(m.textHeight(wb::AttributedText(QStringLiteral("a\nb")), font, 2000), 1.5 * line);
}

// The plain measuring, on the calling thread: a layout of the whole text with a format for
// each run that has a font. The editor's measurer must give exactly its heights.
class PlainMeasurer : public TUTextMeasurer {
public:
    double textHeight(const wb::AttributedText& text, const QFont& font, double width) override {
        if (text.isEmpty()) return QFontMetricsF(font).lineSpacing();
        QString s = text.text();
        // QTextLayout breaks at a line separator, not at a newline. One character replaces one, so
        // the attribute ranges still fit.
        s.replace(QChar(u'\n'), QChar::LineSeparator);
        QTextLayout layout(s, font);
        QList<QTextLayout::FormatRange> formats;
        text.enumerateAttribute(QString::fromLatin1(kTUFontAttributeName),
                                [&](const QVariant& value, wb::TextRange range) {
                                    if (!value.canConvert<QFont>()) return;
                                    QTextLayout::FormatRange f;
                                    f.start = int(range.location);
                                    f.length = int(range.length);
                                    f.format.setFont(value.value<QFont>());
                                    formats << f;
                                });
        layout.setFormats(formats);
        QTextOption option;
        // Breaks at a word boundary, or inside a word where none fits; a long word without spaces
        // would otherwise run past the width and count as one line.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        double height = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width is set before the height is read because it decides which text falls into
            // the line. A width of 3 would give -1, so at least 1 is kept.
            line.setLineWidth(std::max(1.0, width - 4));
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout.endLayout();
        return height;
    }
};

// Lays the same pairs out with the Qt measurer and with the plain one, for 3 font sets, 3 widths
// and edit areas on or off: 18 rounds that must agree exactly.
TEST(ConcurrentLayoutTest, APassOverManyPairsPlacesThemAsThePlainMeasureOnOneThreadDoes) {
    TUDocumentContext& context = TUDocumentContext::instance();
    // The context is one shared instance; make_tuple copies its fonts so that the end of the test
    // can put them back.
    const auto saved = std::make_tuple(context.origFont, context.tranFont, context.headEditFont,
                                       context.tailEditFont);
    const QFont gothic(QStringLiteral("IPAGothic"), 14);
    QFont serif(QStringLiteral("DejaVu Serif"), 10);
    serif.setBold(true);
    QFont big;
    big.setPointSizeF(19.5);

    // Texts that wrap or not, Japanese, English and both, paragraphs, empty; in the area's
    // font, with a run in a font of its own, or in one font throughout; an ignored pair now
    // and then.
    const QStringList texts = {
        QString(),
        QStringLiteral("Hello."),
        QStringLiteral("The quick brown fox jumps over the lazy dog, again and again, until "
                       "the line is far too long for any narrow column."),
        QStringLiteral("これは日本語の文です。"),
        QStringLiteral("吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。何でも薄暗い"
                       "じめじめした所でニャーニャー泣いていた事だけは記憶している。"),
        QStringLiteral("Mixed 日本語 and English テキスト in one line of 2026 words."),
        QStringLiteral("First paragraph.\nSecond, longer paragraph that goes on.\n\nFourth."),
        QStringLiteral("Supercalifragilisticexpialidociousandthensomemorewithoutanyspace"),
    };
    test::PairList doc;
    // Four times the minimum, so the pass has enough pairs for concurrent measuring even with some
    // ignored.
    for (int i = 0; i < 4 * TUPairLayout::kConcurrentMeasureMinimum; ++i) {
        // The factors 1, 5 and 3 share no divisor with the 8 texts, so each area cycles through
        // all of them in an order of its own: index 1 joins text 1 to text 0, the empty one.
        TUPair& p = doc.add(texts[i % texts.size()], texts[(i * 5 + 3) % texts.size()], i % 17 == 5);
        p.setHeadEdit(texts[(i + 2) % texts.size()], false);
        p.setTailEdit(texts[(i * 3) % texts.size()], false);
        const QString fontKey = QString::fromLatin1(kTUFontAttributeName);
        // Multiples of 3 get a larger font on the first four characters, so fonts mix within one
        // line. An empty text has no range to mark.
        if (i % 3 == 0 && !p.originalString().isEmpty()) {
            wb::AttributedText t = p.originalString();
            t.addAttribute(fontKey, QVariant::fromValue(big), {0, std::min<qsizetype>(4, t.length())});
            p.setOrigin(t, false);
        }
        if (i % 3 != 2 && !p.translatedString().isEmpty()) {
            wb::AttributedText t = p.translatedString();
            const QFont& whole = i % 2 ? gothic : serif;
            t.addAttribute(fontKey, QVariant::fromValue(whole), {0, t.length()});
            p.setTranslate(t, false);
        }
    }

    const struct {
        QFont orig, tran, edits;
    } fontCases[] = {{QFont(), QFont(), QFont()}, {serif, gothic, big}, {gothic, serif, QFont()}};
    TUQtTextMeasurer concurrent;
    PlainMeasurer oneThread;
    for (const auto& fonts : fontCases) {
        TUPair::setOrigFont(fonts.orig);
        TUPair::setTranFont(fonts.tran);
        TUPair::setHeadEditFont(fonts.edits);
        TUPair::setTailEditFont(fonts.edits);
        for (double viewWidth : {230.0, 470.0, 1280.0}) {
            for (bool edits : {false, true}) {
                SCOPED_TRACE(testing::Message() << fonts.orig.family().toStdString() << " width " << viewWidth
                                                << " edit areas " << edits);
                doc.head = doc.tail = edits;
                TUPairLayout layout(concurrent);
                layout.setViewWidth(viewWidth);
                const TULayoutResult r = layout.updateActBounds(doc, doc.actualAllRangeForTest());
                QList<TUPairRect> bounds;
                for (const auto& p : doc.pairs) bounds << p->bounds();
                // Both layouts write into the same pairs. The first results are copied above and
                // then cleared, so a height left from the first pass cannot be taken for a result
                // of the second.
                for (const auto& p : doc.pairs) p->setBounds({});
                TUPairLayout plain(oneThread);
                plain.setViewWidth(viewWidth);
                const TULayoutResult expected =
                    plain.updateActBounds(doc, doc.actualAllRangeForTest());
                EXPECT_EQ(r.y, expected.y);
                EXPECT_EQ(r.reachedEnd, expected.reachedEnd);
                for (size_t i = 0; i < doc.pairs.size(); ++i) {
                    const TUPairRect want = doc.pairs[i]->bounds();
                    EXPECT_TRUE(bounds[qsizetype(i)].y == want.y &&
                                bounds[qsizetype(i)].height == want.height &&
                                bounds[qsizetype(i)].width == want.width)
                        << "pair " << i << ": y " << bounds[qsizetype(i)].y << " vs " << want.y
                        << ", height " << bounds[qsizetype(i)].height << " vs " << want.height;
                }
            }
        }
    }
    // A failed EXPECT does not leave the test, so this line is still reached and later tests find
    // the fonts as they were.
    std::tie(context.origFont, context.tranFont, context.headEditFont, context.tailEditFont) =
        saved;
}

}  // namespace
}  // namespace wb::editor
