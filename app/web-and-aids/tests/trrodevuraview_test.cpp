// The reading aid's word blocks and result view, apart from the engine: block sizes, the
// candidate menu, hover marks and what is drawn.
#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include "wb/string_tables.h"
#include "wb/webaids/aids/trrodevuratextview.h"
#include "wb/webaids/aids/turodevuraviewcontroller.h"

namespace wb::webaids::aids {
namespace {

// Starts from the application font and changes only the size, so the metrics a test works out
// match those of the cells built below.
QFont font(int points) {
    QFont f = QApplication::font();
    f.setPointSize(points);
    return f;
}

// The original is set in 14 points and the ruby in 10; the tests that work out sizes rely on these
// two values.
std::shared_ptr<TURodevuraTextAttachmentCell> block(const QString& org, const QString& ruby,
                                                    bool blockLayout,
                                                    QColor rubyColor = Qt::black) {
    return std::make_shared<TURodevuraTextAttachmentCell>(
        TRRodevuraStyledText{org, font(14), Qt::black},
        TRRodevuraStyledText{ruby, font(10), rubyColor}, blockLayout);
}

// Pixels of `image` inside `rect` that are close to `color`.
int pixelsNear(const QImage& image, const QRect& rect, const QColor& color, int tolerance = 40) {
    // The differences of red, green and blue are added up and must stay below the tolerance. With
    // 40, a pixel that is off by 10 in each channel gives 30 and counts, while one off by 20, 10
    // and 10 gives 40 and does not.
    int n = 0;
    // Cutting the rectangle to the image keeps pixelColor() within valid coordinates.
    const QRect r = rect.intersected(image.rect());
    // QRect::bottom() and right() name the last row and column inside the rectangle, so the loops
    // include them; an empty rectangle is passed over.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - color.red()) + std::abs(c.green() - color.green()) +
                    std::abs(c.blue() - color.blue()) <
                tolerance)
                ++n;
        }
    return n;
}

TEST(RodevuraCellTest, SizesOfGapAndWordBlocks) {
    const QFontMetricsF org(font(14));
    const QFontMetricsF ruby(font(10));
    struct Case {
        const char* name;
        QString org, ruby;
        bool blockLayout;
        bool hasRuby;
        double width, height;
    };
    const QString word = QStringLiteral("house");
    const QString yaku = QStringLiteral("いえ ~ 家屋");
    // The two lines are stacked, so the wider one decides the width and the two heights add up.
    const double wordWidth = std::max(org.horizontalAdvance(word), ruby.horizontalAdvance(yaku));
    const Case cases[] = {
        {"gap block, ruby one space", QStringLiteral("the"), QStringLiteral(" "), true, false,
         std::max(org.horizontalAdvance(QStringLiteral("the")), ruby.horizontalAdvance(u'#')),
         org.height() + ruby.height()},
        {"empty gap block takes the width of #", QString(), QStringLiteral(" "), true, false,
         ruby.horizontalAdvance(u'#'), org.height() + ruby.height()},
        {"word in block layout: 4.0 wider", word, yaku, true, true, wordWidth + 4.0,
         org.height() + ruby.height()},
        {"word in line layout", word, yaku, false, true, wordWidth, org.height() + ruby.height()},
    };
    for (const Case& c : cases) {
        const auto cell = block(c.org, c.ruby, c.blockLayout);
        // A ruby of a single space counts as none. Such a block still gets the height of both
        // lines, and a width of at least one "#" in the ruby font, so it does not collapse when
        // its original is empty.
        EXPECT_EQ(cell->hasRuby(), c.hasRuby) << c.name;
        EXPECT_DOUBLE_EQ(cell->cellSize().width(), c.width) << c.name;
        EXPECT_DOUBLE_EQ(cell->cellSize().height(), c.height) << c.name;
    }
}

TEST(RodevuraCellTest, CandidateMenuNamesDictionariesAndKeepsPositions) {
    auto cell = block(QStringLiteral("cat"), QStringLiteral("ねこ"), true);
    // Each entry is a two-digit dictionary number followed by the word. "15" has no word after its
    // number, so it gets no menu item.
    cell->setYakugoArray({QStringLiteral("01cat"), QStringLiteral("02dog"), QStringLiteral("15"),
                          QStringLiteral("07pet")});
    // Only "07" has a name here. "02" shows the localized "learn" title without help from this
    // function, and "01" shows the word alone.
    const auto names = [](const QString& id) {
        return id == QLatin1String("07") ? QStringLiteral("Pets") : QString();
    };
    // The test takes over the returned menu and deletes it.
    std::unique_ptr<QMenu> menu(cell->makeYakugoMenu(names, nullptr));
    const QString learn = wb::localizedString(QStringLiteral("DictName"), QStringLiteral("learn"));
    QStringList titles;
    QList<int> tags;
    for (QAction* a : menu->actions()) {
        titles << a->text();
        tags << a->data().toInt();
    }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("cat"), QStringLiteral("dog << ") + learn,
                                   QStringLiteral("pet << Pets")}));
    // The tags are positions in the candidate array and not in the menu: "07pet" is the third item
    // but keeps 3, because the entry left out before it still counts.
    EXPECT_EQ(tags, (QList<int>{0, 1, 3}));
    EXPECT_EQ(menu->font().pointSize(), 11);

    // Without candidates: one item that does nothing.
    cell->setYakugoArray({});
    std::unique_ptr<QMenu> none(cell->makeYakugoMenu(names, nullptr));
    ASSERT_EQ(none->actions().size(), 1);
    EXPECT_FALSE(none->actions().first()->isEnabled());

    // A choice without a reading aid is only recorded.
    cell->didSelectYakugo(3);
    // The candidate list is empty by now, so the index is stored as given and not looked up in the
    // list.
    EXPECT_EQ(cell->selectedYakugoIndex(), 3);
}

// Shows the view in a real window, because cell positions, hover marks and clicks need a finished
// layout.
class RodevuraViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(500, 160);
        // The window is the parent and deletes the view, so the raw pointer is not deleted here.
        view = new TRRodevuraTextView(&window);
        view->setGeometry(0, 0, 500, 160);
        window.show();
        window.activateWindow();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // against an inactive window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void show(const std::vector<std::shared_ptr<TURodevuraTextAttachmentCell>>& cells) {
        std::vector<TRRodevuraResultBlock> blocks;
        // The view's blocks share the cells with the test, which can therefore compare raw cell
        // pointers and read the hover state directly.
        for (const auto& c : cells) blocks.push_back({c, true});
        view->setResultBlocks(blocks, {QStringLiteral(" "), font(14), Qt::black});
        // Pending events are handled here so that layout and painting are done before a test asks
        // for cell rectangles.
        QApplication::processEvents();
    }
    // Grabbing the viewport and not the whole view keeps the image in the same coordinates as
    // cellRect().
    QImage pixels() { return view->viewport()->grab().toImage(); }
    QWidget window;
    TRRodevuraTextView* view = nullptr;
};

TEST_F(RodevuraViewTest, HoverMarksOneBlockAndRedrawsOnlyOnAChange) {
    const auto gap = block(QStringLiteral("the"), QStringLiteral(" "), true);
    const auto first = block(QStringLiteral("house"), QStringLiteral("いえ"), false);
    const auto second = block(QStringLiteral("stands"), QStringLiteral("立つ"), false);
    show({gap, first, second});
    const QRectF a = view->cellRect(first.get());
    const QRectF b = view->cellRect(second.get());
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());
    // Both words have to stand on one line with the first to the left, or the steps below would
    // not cross from one to the other.
    EXPECT_LT(a.right(), b.left());
    EXPECT_EQ(view->getAttachmentCellOnMouse(a.center().toPoint()), first.get());
    EXPECT_EQ(view->getAttachmentCellOnMouse(b.center().toPoint()), second.get());

    const QColor mark = view->palette().color(QPalette::Highlight);
    const QRect frameB = b.toAlignedRect();
    // Counted before anything is hovered, so pixels that resemble the highlight colour anyway are
    // not taken for the mark.
    const int before = pixelsNear(pixels(), frameB, mark);
    struct Step {
        const char* name;
        QPoint at;
        bool redraw;
        const TURodevuraTextAttachmentCell* hovered;
    };
    // The order matters, since each step starts from the hover state the one before left. Moving
    // from the second word to the gap block takes a mark away and so redraws; moving on past the
    // text changes nothing, as no block is marked by then.
    const Step steps[] = {
        {"into the first block", a.center().toPoint(), true, first.get()},
        {"within the first block", a.center().toPoint() + QPoint(1, 1), false, first.get()},
        {"on to the second block", b.center().toPoint(), true, second.get()},
        {"within the second block", b.center().toPoint() - QPoint(1, 0), false, second.get()},
        {"a gap block has no mark", view->cellRect(gap.get()).center().toPoint(), true, nullptr},
        {"past the text", QPoint(480, 140), false, nullptr},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(view->handleMouseMoved(s.at), s.redraw) << s.name;
        // Checking all three cells at each step shows that the old mark goes when a new one comes.
        // With a null pointer as the expected cell, none may be marked.
        for (const auto* c : {gap.get(), first.get(), second.get()})
            EXPECT_EQ(c->isHovered(), c == s.hovered) << s.name;
        if (s.hovered == second.get()) {
            // The mark is drawn around the block.
            QApplication::processEvents();
            // The margin of 10 pixels over the first count makes a few stray matches too little to
            // pass.
            EXPECT_GT(pixelsNear(pixels(), frameB, mark), before + 10) << s.name;
        }
    }
}

TEST_F(RodevuraViewTest, AClickOnAWordOpensItsCandidatesAndNowhereElse) {
    const auto gap = block(QStringLiteral("the"), QStringLiteral(" "), true);
    const auto word = block(QStringLiteral("house"), QStringLiteral("いえ"), true);
    word->setYakugoArray({QStringLiteral("01いえ"), QStringLiteral("01家屋")});
    show({gap, word});
    const struct {
        const char* name;
        QPoint at;
        QStringList items;
    } cases[] = {
        {"a word with ruby", view->cellRect(word.get()).center().toPoint(),
         {QStringLiteral("いえ"), QStringLiteral("家屋")}},
        {"a gap block", view->cellRect(gap.get()).center().toPoint(), {}},
        {"past the text", QPoint(480, 140), {}},
    };
    for (const auto& c : cases) {
        // The click returns while the menu is still open, which lets the test look for it as the
        // active popup.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, c.at);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QStringList items;
        // Without a popup the list stays empty, which is the expected result for the gap block and
        // for the empty area.
        if (menu) {
            for (QAction* a : menu->actions()) items << a->text();
            // The menu has to close before the next case, or it would still be the active popup
            // there.
            menu->close();
        }
        EXPECT_EQ(items, c.items) << c.name;
    }
}

TEST_F(RodevuraViewTest, RubyDrawnInItsColourAboveTheOriginal) {
    const QColor brown = TRRodevuraRubyColorButtonCell::rubyColorAtIndex(5);
    // Filled squares give large areas of pure ruby colour, where thin strokes would mostly leave
    // blended edge pixels outside the tolerance.
    const auto word = block(QStringLiteral("HOUSE"), QStringLiteral("■■■■"), true, brown);
    show({word});
    const QRectF r = view->cellRect(word.get());
    ASSERT_FALSE(r.isEmpty());
    const QImage image = pixels();
    // The cell is the ruby line on top of the original line, so the ruby font's height is where
    // the rectangle is split in two.
    const double rubyHeight = QFontMetricsF(font(10)).height();
    const QRect rubyLine = QRectF(r.left(), r.top(), r.width(), rubyHeight).toAlignedRect();
    const QRect orgLine =
        QRectF(r.left(), r.top() + rubyHeight, r.width(), r.height() - rubyHeight).toAlignedRect();
    EXPECT_GT(pixelsNear(image, rubyLine, brown, 30), 20);
    // Not one pixel of the ruby colour may appear in the lower part, so the ruby does not reach
    // into the original's line and the original is not drawn in its colour.
    EXPECT_EQ(pixelsNear(image, orgLine, brown, 30), 0);
    EXPECT_GT(pixelsNear(image, orgLine, Qt::black, 30), 10);
}

}  // namespace
}  // namespace wb::webaids::aids
