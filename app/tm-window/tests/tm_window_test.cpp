// The memory window's hit table: which characters of a hit's original are underlined.
#include <QApplication>
#include <QPoint>
#include <gtest/gtest.h>

#include "wb/edition.h"
#include "wb/tmwindow/tm_helpers.h"
#include "wb/tmwindow/tm_window.h"
#include "wb/tmwindow/tm_result_table.h"
#include <QFontMetricsF>
#include <QAction>
#include <QHeaderView>
#include <QToolBar>
#include <QToolButton>

namespace {

using namespace wb;
using namespace wb::tmwindow;

// Widgets need a QApplication before the first of them is created, and a process may have only
// one. The argument variables are static because Qt goes on using them after this function
// returns.
void ensureApp() {
    static int argc = 1;
    static char name[] = "tmwindow_program_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

// The edition is shared by the whole process. Restoring it in a destructor also covers the exit by
// a failed ASSERT, which returns from the test early.
struct EditionGuard {
    EditionKind saved = Edition::current();
    ~EditionGuard() { Edition::set(saved); }
};

TEST(TransMemWindow, UnderlinesExactlyTheMatchedCharactersOfTheOriginal) {
    ensureApp();
    EditionGuard guard;
    // Byte ranges (start, end inclusive) of the shown original; "東京" and "大阪" are four
    // Shift-JIS bytes and two characters each.
    const struct {
        EditionKind edition;
        const char* original;
        bool adapted;  // the ranges belong to the adapted text, not the stored one
        unsigned short kind;
        std::vector<std::pair<int, int>> bytes;
        // Worked example: in "東京はtokyoです" the three leading characters take bytes 0 to 5, so bytes
        // 6 to 10 are characters 3 to 7, given as (3, 5). In "東京と大阪" byte 6 is the first half of
        // "大", so bytes 4 to 6 cover two whole characters from 2 on.
        QList<QPoint> underlined;  // location, length in characters
    } cases[] = {
        // Two-byte characters before the match: the match alone, not shifted by them.
        {EditionKind::JE, "東京はtokyoです", true, 0x400, {{6, 10}}, {{3, 5}}},
        {EditionKind::JE, "東京と大阪", false, 0x200, {{0, 3}, {6, 9}}, {{0, 2}, {3, 2}}},
        // An end inside a two-byte character covers it; a start past the text gives nothing.
        {EditionKind::JE, "東京と大阪", true, 0x400, {{4, 6}, {40, 42}}, {{2, 2}}},
        // Single-byte originals: the byte ranges stand as they are.
        {EditionKind::EJ, "I live in Tokyo.", true, 0x400, {{10, 14}}, {{10, 5}}},
        // A keyword hit and an exact hit are shown without underlines.
        {EditionKind::JE, "東京はtokyoです", true, 0x10, {{6, 10}}, {}},
        {EditionKind::JE, "東京はtokyoです", true, 0x100, {{6, 10}}, {}},
    };
    for (const auto& c : cases) {
        // Set before the window is built and the hit is shown, because the edition differs from
        // case to case.
        Edition::set(c.edition);
        TaiyakuInfo hit;
        hit.kind = c.kind;
        hit.point = 85;
        const std::string sjis = String2SJIS(QString::fromUtf8(c.original)).toStdString();
        // The ranges have to go into the table that belongs to the shown text: the adapted text
        // and the stored one each have their own.
        short* table = c.adapted ? hit.orgSearchResultPhrs : hit.orgPhrs;
        (c.adapted ? hit.orgSearchResult : hit.orgSent) = sjis;
        // A different stored text, so that showing the wrong one of the two fails the comparison
        // of the cell's text.
        if (c.adapted) hit.orgSent = "stored";
        // The table's layout is the number of ranges, then three entries for each: a number, the
        // first byte and the last byte, inclusive. The second range therefore fills entries 4, 5
        // and 6.
        table[0] = short(c.bytes.size());
        for (std::size_t i = 0; i < c.bytes.size(); ++i) {
            table[1 + 3 * i] = 1;
            table[2 + 3 * i] = short(c.bytes[i].first);
            table[3 + 3 * i] = short(c.bytes[i].second);
        }
        TransMemWindow window;
        std::vector<TMResultItem> items;
        items.emplace_back(hit, nullptr);
        window.showHits(std::move(items));
        window.resize(600, 400);
        // Column 1 is the original; column 0 holds the similarity.
        const QModelIndex cell = window.results()->index(0, 1);
        ASSERT_TRUE(cell.isValid());
        EXPECT_EQ(cell.data().toString(), QString::fromUtf8(c.original));
        QList<QPoint> shown;
        for (const QVariant& v : cell.data(TransMemWindow::kUnderlineRole).toList())
            shown << v.toPoint();
        EXPECT_EQ(shown, c.underlined) << c.original << " kind " << c.kind;
        // The underlined row is drawn (the table's delegate paints the ranges).
        EXPECT_FALSE(window.grab().isNull());
    }
}

TEST(TransMemWindow, ShownColumnsAndTheirWidths) {
    ensureApp();
    // Without the registration columns 400 is given to the sentences, all to the original or 200
    // each when the translation is shown too. With them each shown sentence column gets 300.
    const struct {
        bool translate, regist;
        QStringList keys;
        int original, translated;  // widths, -1 when not shown
    } cases[] = {
        {false, false, {"RUIJI", "ORIGINAL"}, 400, -1},
        {true, false, {"RUIJI", "ORIGINAL", "TRANSLATED"}, 200, 200},
        {true, true, TMResultItem::columnKeys(), 300, 300},
        {false, true,
         {"RUIJI", "ORIGINAL", "MEMORY", "DATE", "CREATOR", "DOCUMENT", "COMMENT", "FLAG"}, 300, -1},
    };
    // One view goes through all the cases, so each also checks that the columns of the previous
    // one are properly replaced.
    TMResultTableView view;
    for (const auto& c : cases) {
        view.updateColumns(c.translate, c.regist);
        TMResultTblViewCtrl& model = *view.results();
        EXPECT_EQ(model.shownKeys(), c.keys) << c.translate << c.regist;
        EXPECT_EQ(view.columnWidth(int(c.keys.indexOf("ORIGINAL"))), c.original);
        // A key that is not shown has index -1, which must not be passed to columnWidth; the test
        // puts -1 in place of a width.
        const qsizetype t = c.keys.indexOf("TRANSLATED");
        EXPECT_EQ(t < 0 ? -1 : view.columnWidth(int(t)), c.translated);
    }
}

TEST(TransMemWindow, HeaderClicksSortSimilarityHighestFirst) {
    ensureApp();
    TMResultTableView view;
    view.updateColumns(true, true);
    std::vector<TMResultItem> items;
    for (const auto& [point, original] : std::vector<std::pair<short, const char*>>{
             {60, "b"}, {95, "c"}, {80, "a"}}) {
        TaiyakuInfo hit;
        hit.kind = 0x400;
        hit.point = point;
        hit.orgSent = original;
        items.emplace_back(hit, nullptr);
    }
    view.results()->setResults(std::move(items));
    // Reads a column in the model's present row order, so the result shows the sorting itself.
    const auto column = [&](int c) {
        QStringList out;
        for (int r = 0; r < view.results()->count(); ++r)
            out << view.results()->index(r, c).data().toString();
        return out;
    };
    QHeaderView* header = view.horizontalHeader();
    // The header's signal is emitted directly, which needs neither a shown window nor a mouse
    // event.
    emit header->sectionClicked(0);
    EXPECT_EQ(column(0), (QStringList{"95%", "80%", "60%"})) << "the first click: highest first";
    emit header->sectionClicked(0);
    EXPECT_EQ(column(0), (QStringList{"60%", "80%", "95%"}));
    // Changing the column starts a new direction: ascending here, although the similarity column
    // began with its highest value.
    emit header->sectionClicked(1);
    EXPECT_EQ(column(1), (QStringList{"a", "b", "c"})) << "other columns: ascending first";
    EXPECT_FALSE(view.results()->flags(view.results()->index(0, 1)) & Qt::ItemIsEditable);
}

TEST(TransMemWindow, KeywordsColourTheOriginalOnly) {
    ensureApp();
    TaiyakuInfo hit;
    hit.kind = 0x10;
    hit.orgSent = "The big dog.";
    hit.traSent = String2SJIS("大きな犬。").toStdString();
    // One range, bytes 4 to 6, which is "big" in "The big dog.". The cell reports it as start 4
    // and length 3.
    hit.orgPhrs[0] = 1;
    hit.orgPhrs[1] = 1;
    hit.orgPhrs[2] = 4;
    hit.orgPhrs[3] = 6;
    // The translation gets a valid range as well, bytes 0 to 5 for "大きな", so its empty lists below
    // show that it was ignored and not that there was nothing to mark.
    hit.traPhrs[0] = 1;
    hit.traPhrs[1] = 1;
    hit.traPhrs[2] = 0;
    hit.traPhrs[3] = 5;
    TMResultTableView view;
    view.updateColumns(true, false);
    std::vector<TMResultItem> items;
    items.emplace_back(hit, nullptr);
    view.results()->setResults(std::move(items));
    const QModelIndex original = view.results()->index(0, 1), translation = view.results()->index(0, 2);
    EXPECT_EQ(original.data(TMResultTblViewCtrl::kKeywordRole).toList(),
              (QVariantList{QPoint(4, 3)}));
    // A keyword hit is coloured and not underlined, so the same range must not turn up under both
    // roles.
    EXPECT_TRUE(original.data(TMResultTblViewCtrl::kUnderlineRole).toList().isEmpty());
    EXPECT_TRUE(translation.data(TMResultTblViewCtrl::kKeywordRole).toList().isEmpty());
    EXPECT_TRUE(translation.data(TMResultTblViewCtrl::kUnderlineRole).toList().isEmpty());
    view.resize(500, 200);
    EXPECT_FALSE(view.grab().isNull());
}

TEST(TransMemWindow, SentenceCellsBreakIntoTwoLines) {
    ensureApp();
    const QFont font;
    const QFontMetricsF m(font);
    // English: after the last word that fits, the blank taken by the break.
    const QString english = QStringLiteral("alpha beta gamma delta");
    // The width has room for the "g" of "gamma", but the break goes back to the blank at index 10.
    // That blank belongs to neither line, so the second begins at 11. Only its start is compared,
    // because its end may be elided.
    SentenceLines lines = sentenceLines(english, true, m.horizontalAdvance("alpha beta g"), font);
    EXPECT_EQ(lines.first, "alpha beta");
    EXPECT_EQ(lines.breakIndex, 10);
    EXPECT_TRUE(lines.second.startsWith("gamma")) << lines.second.toStdString();
    // Japanese: after the last character that fits.
    const QString japanese = QStringLiteral("日本語の文章です");
    // The flag false breaks between characters instead of words. The extra half pixel keeps
    // rounding from pushing the third character out of the line.
    lines = sentenceLines(japanese, false, m.horizontalAdvance(QStringLiteral("日本語")) + 0.5, font);
    EXPECT_EQ(lines.first, "日本語");
    EXPECT_EQ(lines.breakIndex, 3);
    // The second line elided at its end; a text that fits is one line.
    lines = sentenceLines(QStringLiteral("one two three four five six seven"), true,
                          m.horizontalAdvance("one two "), font);
    EXPECT_EQ(lines.first, "one two");
    EXPECT_TRUE(lines.second.endsWith(QChar(0x2026))) << lines.second.toStdString();
    lines = sentenceLines(QStringLiteral("short"), true, 1000, font);
    EXPECT_EQ(lines.first, "short");
    EXPECT_TRUE(lines.second.isEmpty());
    // A first word wider than the cell: one elided line.
    lines = sentenceLines(QStringLiteral("Extraordinarily long"), true, m.horizontalAdvance("Extra"), font);
    // Index 0 stands for no break: no whole word fits, so there is no place to divide the text.
    EXPECT_EQ(lines.breakIndex, 0);
    EXPECT_TRUE(lines.second.isEmpty());
}

TEST(TransMemWindow, ToolbarItemsShowTheirOwnPictureAndKeepTheirWords) {
    ensureApp();
    TransMemWindow window;
    const TMCommand commands[] = {TMCommand::Agree,     TMCommand::Like,     TMCommand::Keyword,
                                  TMCommand::Stop,      TMCommand::Decision, TMCommand::Translate,
                                  TMCommand::Tag,       TMCommand::TagDelete, TMCommand::Regist,
                                  TMCommand::Delete};
    const auto* bar = window.findChild<QToolBar*>(QStringLiteral("TransMemToolbar"));
    ASSERT_TRUE(bar);
    QList<QImage> pictures;
    for (const TMCommand command : commands) {
        const QAction* item = window.action(command);
        ASSERT_TRUE(item);
        EXPECT_FALSE(item->text().isEmpty());
        EXPECT_EQ(item->toolTip(), item->text());
        // The cast is needed only because widgetForAction takes a non-const pointer; the action is
        // not changed.
        const auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(const_cast<QAction*>(item)));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->text(), item->text()) << "the button is named for screen readers";
        // Drawn to an image of one fixed size so that the pictures can be compared pixel by pixel.
        const QImage picture = item->icon().pixmap(24, 24).toImage();
        EXPECT_FALSE(picture.isNull()) << item->text().toStdString();
        // Each picture is compared with those before it, which covers every pair once. One picture
        // is added per command, so the index also finds the command to name in the message.
        for (qsizetype i = 0; i < pictures.size(); ++i)
            EXPECT_NE(picture, pictures[i])
                << item->text().toStdString() << " looks like " << window.action(commands[i])->text().toStdString();
        pictures << picture;
    }
}

}  // namespace
