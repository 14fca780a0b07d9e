// Printing: the collected pieces, measuring, the two layout passes with their page-break rules,
// page drawing, and whole prints to PDF read back with poppler.
#include "wb/editor/tuprintview.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <poppler-document.h>
#include <poppler-page.h>

#include <memory>

#include "pair_con_fixture.h"
#include "wb/editor/tuprintcon.h"
#include "wb/string_tables.h"

namespace wb::editor {
namespace {

// ---- Pieces ----

TEST(TUUtilForPrinting, RangeInArrayTakesFramesWhoseTopsLieInTheRectangle) {
    // The tops are given in rising order with one repeat, and only the tops matter for the lookup.
    // A frame counts when its top lies strictly below the rectangle's top and at or above its
    // bottom: for 40+60 the span runs from 40 to 100, so 50, 50 and 90 match and 10 and 130 do
    // not.
    TUUtilForPrinting d;
    for (double y : {10.0, 50.0, 50.0, 90.0, 130.0}) d.setFrame(QRectF(0, y, 10, 5));
    struct Case {
        double top, height;
        // The range is a first index and a count, so {4, 1} means just the frame at 130. When
        // nothing matches, the answer is {0, 0} wherever the rectangle lies, so callers have to
        // look at the count and not at the index.
        wb::TextRange want;
    } cases[] = {
        {40, 60, {1, 3}},   // 50, 50, 90
        {0, 200, {0, 5}},   // all
        {10, 40, {1, 2}},   // a top equal to the rectangle's top is not in it; the bottom is
        {0, 5, {0, 0}},     // the first frame below the top lies below the bottom
        {130, 50, {0, 0}},  // no frame below the top
        {90, 1000, {4, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(d.rangeInArray(QRectF(0, c.top, 100, c.height)), c.want) << c.top << "+" << c.height;
    }
    // One number and one text are added so that all three collections hold something before
    // CleaningDatas; otherwise the zero counts below would prove nothing for numbers and texts.
    // The lookup after it checks that an empty collection gives {0, 0} too.
    d.setNumber(3);
    d.setText(wb::AttributedText(QStringLiteral("x")));
    EXPECT_EQ(d.printFrameAtIndex(3), QRectF(0, 90, 10, 5));
    d.CleaningDatas();
    EXPECT_EQ(d.countFrames(), 0);
    EXPECT_EQ(d.countTextStorages(), 0);
    EXPECT_EQ(d.countNumbers(), 0);
    EXPECT_EQ(d.rangeInArray(QRectF(0, 0, 10, 10)), (wb::TextRange{0, 0}));
}

// The step is a whole number of points, so rows add up without fractions: 13 pt gives 19.5 and
// becomes 20, 10.5 pt gives 15.75 and becomes 16, while 12 pt is exactly 18 and stays. The layout
// tests below build their expected positions on that 18.
TEST(TUPrintMeasure, LineStepIsOneAndAHalfPointSizesRoundedUp) {
    for (auto [size, step] : {std::pair{12.0, 18.0}, {13.0, 20.0}, {11.0, 17.0}, {10.5, 16.0}}) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(size);
        EXPECT_EQ(TULineStep(f), step) << size;
    }
}

// Makes one short word per line, so lines(1, 3) is "w01", "w02", "w03" joined by line breaks. The
// padding to two digits keeps one word from being the start of another (w1 would also be found in
// w10), which the search through the printed PDF relies on. That holds up to 99.
QString lines(int from, int to) {
    QStringList words;
    for (int i = from; i <= to; ++i) words << QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0'));
    return words.join(u'\n');
}

// Ligatures, surrogate pairs and combining marks make the glyph count smaller than the character
// count, so a measurement that used one as an index into the other would run past the end or miss
// a line. The expected line counts depend only on the line breaks, because each text is far
// narrower than 300 points.
TEST(TUPrintMeasure, DisplayRectEndsOnTextsWithFewerGlyphsThanCharacters) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(12);
    struct Case {
        QString text;
        int lines;
    } cases[] = {
        {QString(), 0},
        {QStringLiteral("plain"), 1},
        {lines(1, 3), 3},
        {QStringLiteral("emoji \U0001F600\U0001F44D\U0001F3FD here"), 1},
        {QStringLiteral("\uFB01 ligature and fi ffi"), 1},
        {QStringLiteral("e\u0301e\u0301a\u0308o\u0302\u0323 marks"), 1},
        {QStringLiteral("\U0001F600\nx\u0301\n\uFB01"), 3},
    };
    for (const Case& c : cases) {
        // Position and width must come back as given, while the height of 30 passed in is replaced
        // by the lines times the step of 18 plus 12. Three lines give 66, and the empty text still
        // gives 12.
        const QRectF r = TUCostomPrintView::calcDisplayRect(QRectF(5, 7, 300, 30),
                                                            wb::AttributedText(c.text), f, 18);
        EXPECT_EQ(r.x(), 5);
        EXPECT_EQ(r.y(), 7);
        EXPECT_EQ(r.width(), 300);
        EXPECT_EQ(r.height(), c.lines * 18 + 12) << c.text.toStdString();
    }
}

// ---- Layout and printing with the real pair editor ----

class PrintTest : public PairConTest {
protected:
    // The application font, the panel switch and the fonts in TUPair are shared by the whole
    // process, so the fixture pins them. With the application font at 12 pt an empty table row is
    // 12 + 12 = 24 high on every machine, and with the panel off no print waits for somebody to
    // answer a dialog.
    void SetUp() override {
        PairConTest::SetUp();
        savedFont_ = QGuiApplication::font();
        QGuiApplication::setFont(font12());
        TUPrintCon::setShowsPrintPanel(false);
    }
    // Puts the shared settings back before the base fixture tears down. The panel switch is set to
    // true outright and not to a remembered value, so a test that runs after this one finds the
    // panel on.
    void TearDown() override {
        TUPrintCon::setShowsPrintPanel(true);
        QGuiApplication::setFont(savedFont_);
        PairConTest::TearDown();
    }
    static QFont font12() {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(12);
        return f;
    }
    // A document with its editor; "orig|tran|head" per pair, "" for an empty displayed pair.
    // Every area prints in 12 pt (a document takes the preferences' fonts when made).
    TUDocument& document(const QStringList& specs) {
        // The order matters: the fonts are set only after the document exists, because making it
        // overwrites them, and the old content is cleared before the test's pairs go in. Every
        // later row height and page break assumes the 12 pt set here.
        TUDocument& d = newDocument();
        d.makeWindowControllers();
        TUPair::setOrigFont(font12());
        TUPair::setTranFont(font12());
        TUPair::setHeadEditFont(font12());
        TUPair::setTailEditFont(font12());
        con(d).gridView()->endEditing();
        d.clearDocument();
        for (const QString& spec : specs) {
            // QList::value gives an empty string for an index past the end, so "a|b" leaves the
            // third and fourth texts empty and an empty spec makes a pair with four empty texts. A
            // fourth part is read as well, as in "o|t|h|e".
            const QStringList parts = spec.split(u'|');
            d.pairs().append(std::make_shared<TUPair>(TUPair::pairWithStrings(
                parts.value(0), parts.value(1), parts.value(2), parts.value(3))));
        }
        // The pairs were appended straight to the list, so the grid and the cached pair count are
        // brought up to date by hand before the document is handed out.
        d.updatePairsOfGrid();
        d.markNumOfPairsStale();
        return d;
    }
    // The caller owns the result and the print controller is given only its raw pointer. Tests
    // therefore keep it alive for the whole print and call setPrintInfo(nullptr) before it goes
    // out of scope, or the controller would be left with a dangling pointer.
    std::unique_ptr<TUPrintInfo> pdfInfo(const QString& name, const QPageSize& size = QPageSize(QPageSize::A4)) {
        auto info = std::make_unique<TUPrintInfo>();
        info->printer().setOutputFormat(QPrinter::PdfFormat);
        info->printer().setPageSize(size);
        info->printer().setOutputFileName(dir_.filePath(name));
        return info;
    }
    // The text of every page of a PDF.
    static QStringList pdfPages(const QString& path) {
        // A file that cannot be opened gives an empty list, so callers check the number of pages
        // before they index into it. Poppler hands over both the document and each page as raw
        // pointers to be freed by the caller, hence the unique_ptrs, and its UTF-8 bytes carry no
        // terminating zero, hence the explicit size.
        QStringList out;
        std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(path.toStdString()));
        if (!doc) return out;
        for (int i = 0; i < doc->pages(); ++i) {
            std::unique_ptr<poppler::page> page(doc->create_page(i));
            const std::vector<char> utf8 = page->text().to_utf8();
            out << QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        }
        return out;
    }
    QString path(const QString& name) const { return dir_.filePath(name); }
    static QString pieceText(TUUtilForPrinting& d, qsizetype k) { return d.printTextStorageAtIndex(k).text(); }

    // Googletest builds a new fixture for each test, so each test writes into its own directory,
    // which is removed with the fixture. File names may repeat between tests; within one test a
    // second print to the same name replaces the first.
    QTemporaryDir dir_;

private:
    QFont savedFont_;
};

TEST_F(PrintTest, APairTallerThanAPageContinuesAtWholeLines) {
    TUDocument& d = document({lines(1, 20) + QStringLiteral("|t")});
    TUCostomPrintView view(d, con(d), QRectF(0, 0, 400, 300));
    view.takeModeFlagsFromDocument();
    // P = 200, T = 40: 120 points between the bands hold 6 lines of 18.
    ASSERT_TRUE(view.layoutForPage(495, 200));
    EXPECT_EQ(view.contextStartOffsetY(), 40);
    EXPECT_EQ(view.frame().height(), 800);
    EXPECT_EQ(view.pageCount(), 4);
    TUUtilForPrinting& o = *view.printDatas(kTUColumnOriginal);
    TUUtilForPrinting& t = *view.printDatas(kTUColumnTranslation);
    // Both columns must have four pieces although the translation is a single letter: index k
    // names the same row in every column, so a column whose text has run out still gets a frame
    // for each continuation.
    ASSERT_EQ(o.countFrames(), 4);
    ASSERT_EQ(o.countNumbers(), 4);
    ASSERT_EQ(t.countFrames(), 4);
    // Only the first piece carries the pair's number; 0 marks a continuation. The split is 6 + 6 +
    // 6 + 2 lines, because a seventh line would need 126 of the 120 points.
    const QList<quint64> numbers = {1, 0, 0, 0};
    const QStringList texts = {lines(1, 6), lines(7, 12), lines(13, 18), lines(19, 20)};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(o.translateNumberAtIndex(k), numbers[k]);
        // Continuations start T below their page's top.
        EXPECT_EQ(o.printFrameAtIndex(k).y(), k * 200 + 40);
        EXPECT_EQ(t.printFrameAtIndex(k).y(), k * 200 + 40);
        // Line breaks count as characters of the line they end.
        EXPECT_EQ(pieceText(o, k).trimmed(), texts[k]) << k;
    }
    EXPECT_EQ(pieceText(t, 0), QStringLiteral("t"));
    // The 12 points of spacing belong to the end of the pair, so a piece that is continued has
    // just its lines: 6 * 18 = 108.
    EXPECT_EQ(o.printFrameAtIndex(0).height(), 108);
    EXPECT_EQ(o.printFrameAtIndex(3).height(), 48);  // 2 lines + 12
}

// With the margins taken off, A4 leaves 495 by 782 points, which is where the 495 in the other
// layout tests comes from. Scaling divides that area, so at scale 2 the layout works on 247.5 by
// 391 points and the drawing is enlarged to fill the same paper.
TEST_F(PrintTest, PrepStartSetsTheMarginsAndThePageSizeOverTheScale) {
    TUDocument& d = document({QStringLiteral("a|b")});
    for (double scale : {1.0, 2.0}) {
        auto info = pdfInfo(QStringLiteral("unused.pdf"));
        info->setScalingFactor(scale);
        TUCostomPrintView view(d, con(d), QRectF(0, 0, 300, 200));
        view.takeModeFlagsFromDocument();
        ASSERT_TRUE(view.prepStart(*info));
        const QMarginsF m = info->printer().pageLayout().margins(QPageLayout::Point);
        EXPECT_EQ(m, QMarginsF(50, 30, 50, 30));
        const QRectF a4 = QPageSize(QPageSize::A4).rect(QPageSize::Point);
        EXPECT_NEAR(view.paperwidth(), (a4.width() - 100) / scale, 0.01);
        EXPECT_NEAR(view.paperheight(), (a4.height() - 60) / scale, 0.01);
        EXPECT_NEAR(view.frame().width(), view.paperwidth(), 0.01);
        EXPECT_NEAR(view.frame().height(), view.paperheight(), 0.01);  // one page
    }
}

TEST_F(PrintTest, PageBreakRulesOfBothPasses) {
    // In the table, five lines take 5 * 18 + 12 = 102 from the top at 40, so the next pair would
    // start at 142. Adding its 12 pt size and the foot of 40 gives 194: a page of 194 breaks and
    // puts it at 194 + 40 = 234, a page of 195 keeps it at 142. Empty rows step by 24, and 64 + 12
    // + 40 = 116 still fits a page of 116 but not one of 115.
    const QString fiveLines = lines(1, 5);
    struct Case {
        bool single;
        QStringList pairs;
        double P;
        double secondY;  // the frame top of pair 2's first piece
    } cases[] = {
        // Full table, text: a break when y' + next size + T reaches the bottom (>=).
        {false, {fiveLines + QStringLiteral("|x"), QStringLiteral("a|b")}, 194, 234},
        {false, {fiveLines + QStringLiteral("|x"), QStringLiteral("a|b")}, 195, 142},
        // Full table, empty rows (system size 12 + 12 high): only beyond the bottom (>).
        {false, {QString(), QString(), QString()}, 116, 64},
        {false, {QString(), QString(), QString()}, 115, 155},
        // Single text: only beyond the bottom (>).
        {true, {fiveLines, QString()}, 142, 110},
        {true, {fiveLines, QString()}, 141, 161},
        // After an empty row that stays, no line of the next pair fits above the foot: the
        // pair starts on the next page with its number (no numbered empty piece).
        {false, {QString(), QStringLiteral("a|b")}, 116, 156},
        {true, {QString(), QStringLiteral("a")}, 70, 90},
    };
    // The single text has bands of 20 and no spacing of 12, so five lines end at 20 + 90 = 110,
    // and 110 + 12 + 20 = 142 is the limit. In the last case the empty row ends at 38; a line of
    // 18 would reach 56, past the foot at 70 - 20 = 50, so the pair moves to 70 + 20 = 90.
    for (const Case& c : cases) {
        TUDocument& d = document(c.pairs);
        std::unique_ptr<TUCostomPrintView> view;
        if (c.single) {
            // The text type exists only on the derived class, so it is set before the pointer is
            // moved into the base-class one.
            auto single = std::make_unique<TUCosPrOriginalView>(d, con(d), QRectF(0, 0, 400, 300));
            single->setPrintTextType(TUCosPrOriginalView::Original);
            view = std::move(single);
        } else {
            view = std::make_unique<TUCostomPrintView>(d, con(d), QRectF(0, 0, 400, 300));
        }
        view->takeModeFlagsFromDocument();
        ASSERT_TRUE(view->layoutForPage(495, c.P)) << c.P;
        // The single-text view keeps its pieces in one collection of its own, the table in one per
        // column. The downcast is valid only because c.single also decided which class was built
        // above.
        TUUtilForPrinting& datas = c.single ? static_cast<TUCosPrOriginalView&>(*view).prDatas()
                                            : *view->printDatas(kTUColumnOriginal);
        ASSERT_GE(datas.countFrames(), 2);
        EXPECT_EQ(datas.printFrameAtIndex(1).y(), c.secondY) << c.single << " P=" << c.P;
        EXPECT_EQ(datas.translateNumberAtIndex(1), 2u);
        // As many frames as pairs means that no pair was split and that no extra empty piece was
        // left behind at a page's foot.
        EXPECT_EQ(datas.countFrames(), c.pairs.size());
    }
}

TEST_F(PrintTest, TheLastPairOpensNoPageAndEmptyPairsTakeTheirHeights) {
    QStringList pairs;
    // arg() replaces both occurrences of %1, so original and translation share the number. The
    // pairs at 3, 10, 17, 24, 31 and 38 are empty, while the last one, 39, has text.
    for (int i = 0; i < 40; ++i) pairs << (i % 7 == 3 ? QString() : QStringLiteral("pair %1|tr %1").arg(i));
    TUDocument& d = document(pairs);
    for (bool single : {false, true}) {
        std::unique_ptr<TUCostomPrintView> view =
            single ? std::make_unique<TUCosPrOriginalView>(d, con(d), QRectF())
                   : std::make_unique<TUCostomPrintView>(d, con(d), QRectF());
        view->takeModeFlagsFromDocument();
        ASSERT_TRUE(view->layoutForPage(495, 300));
        TUUtilForPrinting& datas = single ? static_cast<TUCosPrOriginalView&>(*view).prDatas()
                                          : *view->printDatas(kTUColumnOriginal);
        ASSERT_EQ(datas.countFrames(), 40);
        const QRectF last = datas.printFrameAtIndex(39);
        // The page count must be that of the page the last pair starts on. A break taken after the
        // last pair, in preparation for a next one that does not exist, would add a blank page and
        // fail here.
        EXPECT_EQ(view->pageCount(), int(last.y() / 300) + 1) << single;
        EXPECT_EQ(view->frame().height(), view->pageCount() * 300.0);
        // An empty pair: system size + 12 in the table, one line step in the single text.
        EXPECT_EQ(datas.printFrameAtIndex(3).height(), single ? 18 : 24);
        EXPECT_EQ(datas.printTextStorageAtIndex(3).length(), 0);
    }
}

TEST_F(PrintTest, TextsWithFewerGlyphsThanCharactersPaginate) {
    // Four lines, repeated ten times, make 40 lines. At six lines of 18 to a page of 200 the text
    // has to be cut several times, so cuts fall next to emoji, ligatures and combining marks.
    const QString odd = QStringLiteral("\U0001F600 smile\n\uFB01 ligature\ne\u0301\u0323 marks\n\U0001F44D\U0001F3FD");
    QStringList many;
    for (int i = 0; i < 10; ++i) many << odd;
    const QString text = many.join(u'\n');
    TUDocument& d = document({text + QStringLiteral("|") + text});
    TUCostomPrintView view(d, con(d), QRectF());
    view.takeModeFlagsFromDocument();
    ASSERT_TRUE(view.layoutForPage(495, 200));
    EXPECT_GT(view.pageCount(), 4);
    for (int column : {kTUColumnOriginal, kTUColumnTranslation}) {
        TUUtilForPrinting& datas = *view.printDatas(column);
        // The pieces are joined without a separator because each keeps the line break that ends
        // it. Any cut that loses, repeats or splits a character makes the result differ from the
        // source text.
        QString joined;
        for (qsizetype k = 0; k < datas.countTextStorages(); ++k) joined += pieceText(datas, k);
        EXPECT_EQ(joined, text);  // every line once, in order
    }
}

TEST_F(PrintTest, APageTooShortForALineEndsWithTheErrorMessage) {
    TUDocument& d = document({QStringLiteral("one|two")});
    TUPairCon& c = con(d);
    // 100 points high: 40 printable, less than the bands.
    auto info = pdfInfo(QStringLiteral("short.pdf"), QPageSize(QSizeF(300, 100), QPageSize::Point));
    c.printCon().setPrintInfo(info.get());
    const QString error = wb::localizedString(QStringLiteral("Error"), QLatin1String(kTUPrintPageTooShortKey));
    // Makes sure the string table really has a message for this key. If the lookup just gave the
    // key back, the comparisons below would pass without any readable message being shown.
    ASSERT_NE(error, QLatin1String(kTUPrintPageTooShortKey));
    EXPECT_FALSE(c.printShowingPrintPanel(true));
    EXPECT_EQ(c.messageText(), error);
    EXPECT_EQ(c.printCon().lastError(), error);
    EXPECT_EQ(c.printCon().printView().printDatas(kTUColumnOriginal)->countFrames(), 0);
    // The first print's message is removed so that the next check can only be met by a message
    // that doPrintTranslate set itself. A failed print must also leave no pieces collected and no
    // file on disk.
    c.clearMessage();
    EXPECT_FALSE(c.doPrintTranslate());
    EXPECT_EQ(c.messageText(), error);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("short.pdf"))));
    c.printCon().setPrintInfo(nullptr);
}

TEST_F(PrintTest, SingleTextViewsPickTheirAreaPerEdition) {
    TUDocument& d = document({QStringLiteral("o|t|h|e")});
    struct Case {
        wb::EditionKind edition;
        bool multi, euro, asia;
        int column[4];  // original, translation, English translation, verified translation
    } cases[] = {
        {wb::EditionKind::EJ, false, false, false, {3, 4, 3, 5}},
        {wb::EditionKind::EJ, true, true, false, {2, 4, 3, 5}},
        {wb::EditionKind::EJ, true, false, true, {3, 4, 3, 5}},
        {wb::EditionKind::JE, false, false, false, {3, 4, 4, 5}},
        {wb::EditionKind::JE, true, true, false, {3, 5, 4, 5}},
        {wb::EditionKind::JE, true, false, true, {3, 4, 4, 5}},
    };
    // Each type from 0 to 3 is also the index into the row's column list. Only the European set
    // changes a choice: under EJ the original moves from column 3 to 2, and under JE the
    // translation moves from 4 to 5.
    for (const Case& c : cases) {
        wb::Edition::set(c.edition);
        TUCosPrOriginalView view(d, con(d), QRectF());
        view.setUseMultiLang(c.multi);
        view.setUseMultiLangEuro(c.euro);
        view.setUseMultiLangAsia(c.asia);
        for (int type = 0; type < 4; ++type) {
            view.setPrintTextType(type);
            EXPECT_EQ(view.printColumn(), c.column[type]) << int(c.edition) << c.multi << c.euro << type;
        }
    }
    // The edition is global and the loop ends on JE, so it is set back here, both for the check
    // that follows and for later tests.
    wb::Edition::set(wb::EditionKind::EJ);
    // And the text printed is that area's.
    TUCosPrOriginalView view(d, con(d), QRectF());
    view.setUseMultiLang(true);
    view.setUseMultiLangEuro(true);
    view.setPrintTextType(TUCosPrOriginalView::Original);
    ASSERT_TRUE(view.layoutForPage(495, 700));
    EXPECT_EQ(view.prDatas().printTextStorageAtIndex(0).text(), QStringLiteral("h"));
}

TEST_F(PrintTest, TheViewsColumnFlagsFollowTheEdition) {
    TUDocument& d = document({QStringLiteral("o")});
    TUCostomPrintView view(d, con(d), QRectF());
    // The steps build on each other, since the view keeps its flags. Under EJ the European set
    // shows the head area, and turning the Asian set on hides it again although the European flag
    // is still set. Under JE the European set uses the tail area instead, and verification alone
    // is enough to show it.
    view.setUseMultiLangEuro(true);
    EXPECT_TRUE(view.useHeadEditArea());
    EXPECT_FALSE(view.useTailEditArea());
    view.setUseMultiLangAsia(true);
    EXPECT_FALSE(view.useHeadEditArea());
    wb::Edition::set(wb::EditionKind::JE);
    view.setUseMultiLangAsia(false);
    EXPECT_FALSE(view.useHeadEditArea());
    EXPECT_TRUE(view.useTailEditArea());
    view.setUseMultiLangEuro(false);
    view.setUseVerifyTranslation(true);
    EXPECT_TRUE(view.useTailEditArea());
    wb::Edition::set(wb::EditionKind::EJ);
}

TEST_F(PrintTest, NumbersTakeTheColourOfTheirOwnPairsHint) {
    TUDocument& d = document({QStringLiteral("a|b"), QStringLiteral("c|d"), QStringLiteral("e|f")});
    d.pair(1)->setHint(1);  // only the second pair has a hint
    TUCostomPrintView view(d, con(d), QRectF());
    view.takeModeFlagsFromDocument();
    ASSERT_TRUE(view.layoutForPage(495, 700));
    QImage image(495, 700, QImage::Format_ARGB32);
    {
        // The inner scope ends the painter before the pixels are read, so all drawing has reached
        // the image by then. The image has the size of the one page laid out above.
        QPainter p(&image);
        view.drawRect(p, QRectF(0, 0, 495, 700));
    }
    TUUtilForPrinting& o = *view.printDatas(kTUColumnOriginal);
    // Looks only at the strip from x = 3, 64 points wide and as high as the pair's row, where the
    // number stands. Asking for strong blue with little red and green keeps the grey edges of
    // smoothed black digits from counting as blue.
    auto hasBlue = [&](int k) {
        const QRect zone = QRectF(3, o.printFrameAtIndex(k).y(), 64, o.printFrameAtIndex(k).height()).toRect();
        for (int y = zone.top(); y <= zone.bottom(); ++y)
            for (int x = zone.left(); x <= zone.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.blue() > 150 && c.red() < 120 && c.green() < 120) return true;
            }
        return false;
    };
    // Goes with the blue check: a first row without blue proves something only if its number was
    // drawn at all.
    auto hasInk = [&](int k) {
        const QRect zone = QRectF(3, o.printFrameAtIndex(k).y(), 64, o.printFrameAtIndex(k).height()).toRect();
        for (int y = zone.top(); y <= zone.bottom(); ++y)
            for (int x = zone.left(); x <= zone.right(); ++x)
                if (image.pixelColor(x, y).lightness() < 128) return true;
        return false;
    };
    EXPECT_FALSE(hasBlue(0));
    EXPECT_TRUE(hasInk(0));
    EXPECT_TRUE(hasBlue(1));
    EXPECT_FALSE(hasBlue(2));
}

// ---- Whole prints to PDF ----

TEST_F(PrintTest, ATallPairPrintsEachLineOnceInOrderWithPageNumbers) {
    // The printable height is 782, so lines may run down to 742. The first pair ends at 40 + 30 =
    // 70, which leaves room for 37 lines; the second page takes 39 and the third the last 14,
    // followed by the last pair.
    TUDocument& d = document({QStringLiteral("first|eins"), lines(1, 90) + QStringLiteral("|zwei"),
                              QStringLiteral("last|drei")});
    TUPairCon& c = con(d);
    auto info = pdfInfo(QStringLiteral("table.pdf"));
    c.printCon().setPrintInfo(info.get());
    ASSERT_TRUE(c.printShowingPrintPanel(true));
    const QStringList pages = pdfPages(path(QStringLiteral("table.pdf")));
    ASSERT_EQ(pages.size(), 3);
    const QString all = pages.join(u'\n');
    // Each word is searched from where the previous one was found, so a line printed out of order
    // is missed and indexOf gives -1. The max() keeps the position from falling back to -1 after
    // such a failure, so the remaining words are still checked from a valid place.
    qsizetype at = 0;
    for (int i = 1; i <= 90; ++i) {
        const QString word = QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(all.count(word), 1) << word.toStdString();
        const qsizetype next = all.indexOf(word, at);
        EXPECT_GT(next, at - 1) << word.toStdString();
        at = std::max(at, next);
    }
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(pages[n - 1].contains(QStringLiteral("- %1 -").arg(n))) << n;
        EXPECT_TRUE(pages[n - 1].contains(
            wb::localizedString(QStringLiteral("Localizable"), QStringLiteral("Original Text"))))
            << n;
    }
    EXPECT_TRUE(pages[2].contains(QStringLiteral("last")));
    // The collections are emptied when the print ends.
    EXPECT_EQ(c.printCon().printView().printDatas(kTUColumnOriginal)->countFrames(), 0);
    c.printCon().setPrintInfo(nullptr);
}

// Both prints go through the same controller and view, so pieces or page numbers left over from
// the first would show up in the second.
TEST_F(PrintTest, PrintingTwiceGivesTheSamePages) {
    QStringList pairs;
    for (int i = 0; i < 120; ++i) pairs << QStringLiteral("sentence number %1|Satz %1").arg(i);
    TUDocument& d = document(pairs);
    TUPairCon& c = con(d);
    auto first = pdfInfo(QStringLiteral("a.pdf"));
    auto second = pdfInfo(QStringLiteral("b.pdf"));
    c.printCon().setPrintInfo(first.get());
    ASSERT_TRUE(c.printShowingPrintPanel(true));
    c.printCon().setPrintInfo(second.get());
    ASSERT_TRUE(c.printShowingPrintPanel(true));
    const QStringList a = pdfPages(path(QStringLiteral("a.pdf")));
    // Needed because a file that cannot be read gives an empty list, and two empty lists would
    // compare equal.
    EXPECT_GT(a.size(), 1);
    EXPECT_EQ(a, pdfPages(path(QStringLiteral("b.pdf"))));
    c.printCon().setPrintInfo(nullptr);
}

TEST_F(PrintTest, EuropeanSetPrintsThreeColumnsAndAsianTwo) {
    struct Case {
        bool euro, asia;
        bool headPrinted;
    } cases[] = {{true, false, true}, {false, true, false}};
    for (const Case& k : cases) {
        TUDocument& d = document({QStringLiteral("orig|tran|headtext")});
        // The flags are set on the document and not on the view, so this also covers the print
        // taking them over from there. With the Asian set the third text is filled in but must not
        // be printed.
        d.setUseMultiLang(true);
        d.setUseMultiLangEuro(k.euro);
        d.setUseMultiLangAsia(k.asia);
        TUPairCon& c = con(d);
        auto info = pdfInfo(QStringLiteral("m.pdf"));
        c.printCon().setPrintInfo(info.get());
        ASSERT_TRUE(c.printShowingPrintPanel(true));
        TUCostomPrintView& view = c.printCon().printView();
        EXPECT_EQ(view.activeColumns().size(), k.headPrinted ? 3 : 2);
        const QStringList pages = pdfPages(path(QStringLiteral("m.pdf")));
        ASSERT_EQ(pages.size(), 1);
        EXPECT_EQ(pages[0].contains(QStringLiteral("headtext")), k.headPrinted);
        EXPECT_EQ(pages[0].contains(wb::localizedString(QStringLiteral("Localizable"),
                                                        QStringLiteral("English Translated Text"))),
                  k.euro);
        EXPECT_EQ(pages[0].contains(d.langString() + QStringLiteral(" Original Text")), k.euro);
        EXPECT_TRUE(pages[0].contains(QStringLiteral("orig")));
        EXPECT_TRUE(pages[0].contains(QStringLiteral("tran")));
        c.printCon().setPrintInfo(nullptr);
    }
}

TEST_F(PrintTest, OneSidePrintsPrintTheWindowsOwnDocument) {
    TUDocument& a = document({QStringLiteral("alpha original|alpha translation")});
    TUDocument& b = document({QStringLiteral("beta original|beta translation")});
    // The other document is made current on purpose: a print command that used the current
    // document instead of its own window's would print the beta texts.
    TUDocument::setCurrentDocument(&b);
    ASSERT_EQ(&TUDocument::currentDocument(), &b);
    struct Case {
        // A pointer to a member function lets both commands run through the same checks; the call
        // needs the parentheses around con(a).*k.command because the call operator binds more
        // tightly.
        bool (TUPairCon::*command)();
        const char* want;
        const char* notWanted;
    } cases[] = {{&TUPairCon::doPrintOriginal, "alpha original", "alpha translation"},
                 {&TUPairCon::doPrintTranslate, "alpha translation", "alpha original"}};
    for (const Case& k : cases) {
        auto info = pdfInfo(QStringLiteral("one.pdf"));
        con(a).printCon().setPrintInfo(info.get());
        ASSERT_TRUE((con(a).*k.command)());
        const QStringList pages = pdfPages(path(QStringLiteral("one.pdf")));
        ASSERT_EQ(pages.size(), 1);
        EXPECT_TRUE(pages[0].contains(QLatin1String(k.want))) << k.want;
        EXPECT_FALSE(pages[0].contains(QLatin1String(k.notWanted)));
        EXPECT_FALSE(pages[0].contains(QStringLiteral("beta")));
        EXPECT_TRUE(pages[0].contains(QStringLiteral("- 1 -")));
        con(a).printCon().setPrintInfo(nullptr);
    }
    // The current document is global too, so the override is taken back before the test ends.
    TUDocument::setCurrentDocument(nullptr);
}

TEST_F(PrintTest, MenuItemsReachThePrintCommands) {
    TUDocument& d = document({QStringLiteral("x|y")});
    TUPairCon& c = con(d);
    // The two basic prints are available at once, while the other texts depend on the document:
    // the verified translation becomes available only after its flag is set. The last step goes
    // through performMenuItem to show that the selector string really leads to a finished PDF.
    EXPECT_TRUE(c.validateMenuItem(QStringLiteral("printDocument:")));
    EXPECT_TRUE(c.validateMenuItem(QStringLiteral("doPrintOriginal:")));
    EXPECT_FALSE(c.validateMenuItem(QStringLiteral("doPrintEnglishTranslate:")));
    EXPECT_FALSE(c.validateMenuItem(QStringLiteral("doPrintVerifyTranslate:")));
    d.setUseVerifyTranslation(true);
    EXPECT_TRUE(c.validateMenuItem(QStringLiteral("doPrintVerifyTranslate:")));
    auto info = pdfInfo(QStringLiteral("menu.pdf"));
    c.printCon().setPrintInfo(info.get());
    EXPECT_TRUE(c.performMenuItem(QStringLiteral("doPrintOriginal:")));
    EXPECT_EQ(pdfPages(path(QStringLiteral("menu.pdf"))).size(), 1);
    c.printCon().setPrintInfo(nullptr);
}

// A printed page rendered to PNG with pdftoppm, kept as a test artefact to look at.
TEST_F(PrintTest, PrintedPageRendersToPng) {
    QStringList pairs;
    for (int i = 1; i <= 30; ++i) {
        pairs << QStringLiteral("Sentence %1 of the sample document, long enough to wrap inside its "
                                "column at least once on the page.|サンプル文書の%1番目の文です。")
                     .arg(i);
    }
    TUDocument& d = document(pairs);
    // Gives the fifth pair a hint so that the kept picture also shows a coloured number.
    d.pair(4)->setHint(1);
    TUPairCon& c = con(d);
    auto info = pdfInfo(QStringLiteral("page.pdf"));
    c.printCon().setPrintInfo(info.get());
    ASSERT_TRUE(c.printShowingPrintPanel(true));
    const QString artefacts = QStringLiteral(WB_TEST_ARTEFACT_DIR);
    QDir().mkpath(artefacts);
    const QString prefix = artefacts + QStringLiteral("/print-page");
    // The artefact directory outlives the test run, so a picture from an earlier run is removed
    // first; otherwise it could pass the checks below when nothing new was written.
    QFile::remove(prefix + QStringLiteral(".png"));
    // At 72 dpi one point becomes one pixel, which gives the A4 size checked below. With
    // -singlefile pdftoppm adds no page number to the name, so the result is exactly the prefix
    // plus ".png". A program that cannot be started gives a negative code and fails the check as
    // well.
    const int rc = QProcess::execute(QStringLiteral(WB_PDFTOPPM),
                                     {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                      QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                      QStringLiteral("1"), QStringLiteral("-singlefile"),
                                      path(QStringLiteral("page.pdf")), prefix});
    ASSERT_EQ(rc, 0);
    const QImage png(prefix + QStringLiteral(".png"));
    ASSERT_FALSE(png.isNull());
    // A4 at 72 dpi, with ink on it (rules, titles, text).
    EXPECT_EQ(png.width(), 595);
    EXPECT_EQ(png.height(), 842);
    // Every second pixel in both directions is sampled, about 125,000 in all, so 500 dark ones is
    // a low bar that a blank page still cannot reach.
    int dark = 0;
    for (int y = 0; y < png.height(); y += 2)
        for (int x = 0; x < png.width(); x += 2) dark += png.pixelColor(x, y).lightness() < 100 ? 1 : 0;
    EXPECT_GT(dark, 500);
    c.printCon().setPrintInfo(nullptr);
}

}  // namespace
}  // namespace wb::editor
