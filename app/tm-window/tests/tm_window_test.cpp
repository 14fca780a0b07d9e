// The memory window's hit table: which characters of a hit's original are underlined.
#include <QApplication>
#include <QPoint>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "wb/edition.h"
#include "wb/tmwindow/tm_helpers.h"
#include "wb/tmwindow/tm_window.h"

namespace {

using namespace wb;
using namespace wb::tmwindow;

void ensureApp() {
    static int argc = 1;
    static char name[] = "tmwindow_program_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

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
        Edition::set(c.edition);
        TaiyakuInfo hit;
        hit.kind = c.kind;
        hit.point = 85;
        const std::string sjis = String2SJIS(QString::fromUtf8(c.original)).toStdString();
        short* table = c.adapted ? hit.orgSearchResultPhrs : hit.orgPhrs;
        (c.adapted ? hit.orgSearchResult : hit.orgSent) = sjis;
        if (c.adapted) hit.orgSent = "stored";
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
        QTableWidgetItem* cell = window.table()->item(0, 1);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->text(), QString::fromUtf8(c.original));
        QList<QPoint> shown;
        for (const QVariant& v : cell->data(TransMemWindow::kUnderlineRole).toList())
            shown << v.toPoint();
        EXPECT_EQ(shown, c.underlined) << c.original << " kind " << c.kind;
        // The underlined row is drawn (the table's delegate paints the ranges).
        EXPECT_FALSE(window.grab().isNull());
    }
}

}  // namespace
