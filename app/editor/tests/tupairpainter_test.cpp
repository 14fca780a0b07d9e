#include "wb/editor/tupairpainter.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>

#include "editor_test_support.h"
#include "wb/edition.h"
#include "wb/string_tables.h"

namespace wb::editor {
namespace {

using test::PairList;

// Paints into an image of the grid's size; keeps the rows each drawPair drew.
class RecordingPainter : public TUPairPainter {
public:
    using TUPairPainter::TUPairPainter;
    QList<int> drawnRows;
    void drawPair(QPainter& p, int row) override {
        drawnRows << row;
        TUPairPainter::drawPair(p, row);
    }
};

struct PainterTest : ::testing::Test {
    PairList rows;
    TUPairGeometry geo{rows};
    RecordingPainter painter{geo, rows};
    QImage image{470, 200, QImage::Format_ARGB32};
    const QColor selection{10, 20, 200};
    const QColor flash{200, 20, 10};
    const QColor row1{250, 230, 200};
    const QColor row2{200, 250, 230};

    void SetUp() override {
        rows.addRows({40, 40, 40, 40});
        geo.setFrameWidth(470);
        painter.setSelectionColor(selection);
        painter.setFlashColor(flash);
        TUAppearance a;
        a.showAlternativeColor = true;
        a.alternativeColor1 = row1;
        a.alternativeColor2 = row2;
        a.showHorizontalLine = true;
        painter.setAppearance(a);
    }
    void paint(const QRectF& r = QRectF(0, 0, 470, 200)) {
        QPainter p(&image);
        painter.drawRect(p, r);
    }
    QColor at(int x, int y) const { return image.pixelColor(x, y); }
};

TEST_F(PainterTest, SelectionRowColoursFlashFrameAndLines) {
    image.fill(Qt::transparent);
    painter.setSelection(TUMakeGRect(4, 1, 1, 1));  // translation cell of row 1 (odd)
    paint();
    EXPECT_EQ(at(370, 60), selection);      // selected: the selection colour, not the row colour
    EXPECT_EQ(at(170, 60), row2);           // odd row, not selected
    EXPECT_EQ(at(170, 20), row1);           // even row
    // An empty cell still gets the line under it (white 0.45) at y + height - 2 (the last row:
    // the next row's backdrop covers the line of the one above).
    EXPECT_EQ(at(170, 158).red(), qRound(0.45 * 255));
    EXPECT_EQ(at(170, 158).red(), at(170, 158).blue());

    painter.setNeedDrawGridFlushWhenJump(true);
    paint();
    EXPECT_EQ(at(370, 60), row2);  // the row colour inside the flash frame
    // The frame around (l.x, y - 1, l.width, h - 1) with l = the cell widened by 4: its left
    // edge at x = 273 - 4.
    EXPECT_EQ(at(269, 60), flash);
}

// The line under a row's number zone has the edition's colour.
TEST_F(PainterTest, TheNumberZoneLineHasTheEditionsColour) {
    const struct {
        wb::EditionKind edition;
        double red, green, blue;
    } cases[] = {{wb::EditionKind::EJ, 0.2, 0.3, 0.6}, {wb::EditionKind::JE, 0.5, 0.1, 0.1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(wb::Edition::suffix(c.edition).toStdString());
        wb::Edition::set(c.edition);
        image.fill(Qt::transparent);
        paint();
        // Under the last row (the next row's backdrop covers the line of the one above).
        const QColor line = at(30, 158);
        EXPECT_EQ(line.red(), qRound(c.red * 255));
        EXPECT_EQ(line.green(), qRound(c.green * 255));
        EXPECT_EQ(line.blue(), qRound(c.blue * 255));
    }
    wb::Edition::set(wb::EditionKind::EJ);
}

TEST_F(PainterTest, LocksKindLabelAndPrinting) {
    wb::Edition::set(wb::EditionKind::EJ);
    auto drawRowZero = [&](auto&& setUp) {
        image.fill(Qt::transparent);
        rows.pairs[0]->setLockWithType(0);
        rows.pairs[0]->setEnglishTrnsLock(false);
        rows.pairs[0]->setHint(0);
        setUp(*rows.pairs[0]);
        paint(QRectF(0, 0, 70, 40));
        return image.copy(0, 0, 70, 40);
    };
    const QImage plain = drawRowZero([](TUPair&) {});
    const QImage lock = drawRowZero([](TUPair& p) { p.setLock(true); });
    const QImage both = drawRowZero([](TUPair& p) {
        p.setLock(true);
        p.setEnglishTrnsLock(true);
    });
    const QImage english = drawRowZero([](TUPair& p) { p.setEnglishTrnsLock(true); });
    EXPECT_NE(plain, lock);
    EXPECT_EQ(lock, both);  // only the "Lock" mark
    EXPECT_NE(english, lock);
    EXPECT_NE(english, plain);
    const QImage titled = drawRowZero([](TUPair& p) { p.setHint(1); });
    EXPECT_NE(titled.copy(0, 12, 70, 12), plain.copy(0, 12, 70, 12));  // the label under the number
    EXPECT_EQ(TUTranKindLabelKey(1), QStringLiteral("Title Translation"));
    // Every kind label's text fits the box under the number (34 points in a 56-point zone).
    QFont small = QGuiApplication::font();
    small.setPointSizeF(10);
    const QFontMetricsF metrics(small);
    for (const char* key : {"Title Translation", "Item Translation", "Appending Subject",
                            "Passive Translation", "Omitting Subject"}) {
        const QString label = wb::localizedString(QStringLiteral("Localizable"), QString::fromUtf8(key));
        EXPECT_NE(label, QString::fromUtf8(key)) << key;
        EXPECT_LE(metrics.horizontalAdvance(label), 34.0) << key;
    }
    EXPECT_EQ(TUTranKindLabelKey(3), QString());
    wb::Edition::set(wb::EditionKind::JE);
    EXPECT_EQ(TUTranKindLabelKey(0x10), QStringLiteral("Appending Subject"));
    EXPECT_EQ(TUTranKindLabelKey(0xB0), QStringLiteral("Passive Translation"));
    EXPECT_EQ(TUTranKindLabelKey(0xF0), QStringLiteral("Omitting Subject"));
    EXPECT_EQ(TUTranKindLabelKey(0xA0), QString());
    wb::Edition::set(wb::EditionKind::EJ);

    // Printing: no grey zone, no row colours, no selection.
    image.fill(Qt::transparent);
    painter.setPrinting(true);
    painter.setSelection(TUMakeGRect(3, 0, 1, 1));
    paint();
    EXPECT_EQ(at(5, 35).alpha(), 0);
    EXPECT_EQ(at(170, 20), QColor(Qt::white));
    // Not printing: the grey zone's edge line at x = 69.
    painter.setPrinting(false);
    paint();
    EXPECT_EQ(at(69, 30).red(), qRound(0.6 * 255));
}

TEST_F(PainterTest, ARectangleRightOfTheZoneRepaintsWhiteAndOnlyTheRowsItMeets) {
    TUAppearance a;  // no row colours, no lines
    painter.setAppearance(a);
    image.fill(Qt::red);
    paint(QRectF(100, 45, 100, 30));
    EXPECT_EQ(painter.drawnRows, (QList<int>{1}));
    EXPECT_EQ(at(150, 60), QColor(Qt::white));
    EXPECT_EQ(at(150, 120), QColor(Qt::red));  // outside the rectangle: untouched
    EXPECT_TRUE(TUShouldRelayoutBeforeDrawing(true, 199));
    EXPECT_FALSE(TUShouldRelayoutBeforeDrawing(true, 200));
    EXPECT_TRUE(TUShouldRelayoutBeforeDrawing(false, 200));
}

// The left zone's backdrop is the "Back" image stretched down its row, and a row that grows
// keeps the pixels it had (only its new part is drawn again as it grows).
TEST_F(PainterTest, TheBackdropIsTheBackImageStretchedDownTheRow) {
    painter.setAppearance(TUAppearance());
    const QImage& back = TUPairImage(QStringLiteral("Back"));
    ASSERT_FALSE(back.isNull());
    QImage first;
    for (const float height : {40.0f, 77.5f}) {
        SCOPED_TRACE(height);
        rows.pairs[0]->setBounds({0, 0, 470, height});
        image.fill(Qt::transparent);
        paint(QRectF(0, 0, 70, 40));
        QImage stretched(70, 200, QImage::Format_ARGB32);
        stretched.fill(QColor::fromRgbF(0.9f, 0.9f, 0.9f));
        {
            QPainter p(&stretched);
            p.drawImage(QRectF(0, 0, 56, height), back);
        }
        // Below the row's number, above the next row.
        const QImage drawn = image.copy(0, 20, 56, 18).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(drawn, stretched.copy(0, 20, 56, 18).convertToFormat(QImage::Format_RGB32));
        if (first.isNull()) first = drawn;
        EXPECT_EQ(drawn, first);
    }
}

TEST(PairImagesTest, TheMarksAreThere) {
    for (const char* name : {"Back", "Lock", "EnglishTrnsLock", "Key", "bookmark"})
        EXPECT_FALSE(TUPairImage(QString::fromLatin1(name)).isNull()) << name;
}

}  // namespace
}  // namespace wb::editor
