// The pair clipboard: copied rows as our own type and plain text, pasted as pairs in another
// document of either edition; a paste needs an edited cell.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

#include "pair_con_fixture.h"
#include "wb/editor/tueditview.h"
#include "wb/plist_xml.h"
#include "wb/tudocument_export.h"

namespace wb::editor {
namespace {

// The clipboard belongs to the whole application and outlives a test, so each test here puts its
// own content on it before pasting.
class ClipboardTest : public PairDocTest {
protected:
    void TearDown() override {
        // The edition is a program-wide setting, and the loop in the first test ends with it at
        // JE; the next test must start from EJ again.
        wb::Edition::set(wb::EditionKind::EJ);
        PairDocTest::TearDown();
    }
    // Another document with its editor, editing its one empty pair's original.
    TUDocument& otherDocument() {
        TUDocument& other = newDocument();
        other.makeWindowControllers();
        con(other).gridView()->startEditing(TUMakeGrid(kTUColumnOriginal, 0), nullptr);
        return other;
    }
    // Gives one string per grid row, original and translation joined by a bar. An empty side keeps
    // the bar, so "One.|" says that no translation came along.
    static QStringList texts(TUDocument& d) {
        QStringList out;
        for (const auto& p : d.pairsOfGrid()) out << p->origString() + u'|' + p->tranString();
        return out;
    }
};

TEST_F(ClipboardTest, CopiedOriginalsPasteAsPairsInAnotherDocumentOfEitherEdition) {
    // The empty string makes a pair that takes no grid row. The three rows selected from row 0 are
    // therefore One., Two. and Three., with no blank line in the copied text, and Four. stays
    // outside.
    setPairs({QStringLiteral("One.|ichi"), QString(), QStringLiteral("Two.|ni"),
              QStringLiteral("Three.|san"), QStringLiteral("Four.|yon")});
    view().endEditing();
    view().setPairSelection(TUMakeGRect(kTUColumnOriginal, 0, 1, 3));  // originals of 3 rows
    con(doc()).performMenuItem(QStringLiteral("copy:"));

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data && data->hasFormat(QLatin1String(kTRContentsMimeType)));
    const wb::PlistValue list = wb::readPlistXml(data->data(QLatin1String(kTRContentsMimeType)));
    ASSERT_TRUE(list.isDict());
    EXPECT_EQ(list.toDict().value(QStringLiteral("TRSideBit")).toInt(), 2);
    // The last row ends in a line break too.
    EXPECT_EQ(data->text(), QStringLiteral("One.\nTwo.\nThree.\n"));

    for (wb::EditionKind edition : {wb::EditionKind::EJ, wb::EditionKind::JE}) {
        // The edition is set before the document is made, so creation and paste both run under it.
        // The clipboard keeps the one copy made above for both rounds.
        wb::Edition::set(edition);
        TUDocument& other = otherDocument();
        con(other).performMenuItem(QStringLiteral("paste:"));  // into an empty pair: replaces it
        // Three rows and no leading "|" show that the empty pair was replaced rather than kept in
        // front.
        EXPECT_EQ(texts(other), (QStringList{QStringLiteral("One.|"), QStringLiteral("Two.|"),
                                             QStringLiteral("Three.|")}))
            << int(edition);
    }
}

TEST_F(ClipboardTest, CopiedPairsGoBehindAFilledPairAndDamagedDataStaysText) {
    setPairs({QStringLiteral("A.|a"), QStringLiteral("B.|b")});
    view().endEditing();
    view().setPairSelection(TUMakeGRect(kTUColumnLock, 1, 7, 1));  // the whole second row
    con(doc()).performMenuItem(QStringLiteral("copy:"));
    // Row 0 already has text, so the copied pair goes in behind it: A, the pasted B, then the old
    // B.
    view().startEditing(TUMakeGrid(kTUColumnOriginal, 0), nullptr);
    con(doc()).performMenuItem(QStringLiteral("paste:"));
    EXPECT_EQ(pairs(), (QStringList{QStringLiteral("A.|a"), QStringLiteral("B.|b"),
                                    QStringLiteral("B.|b")}));

    // Damaged data of our type: its text goes into the cell like any text.
    auto* bad = new QMimeData;
    bad->setData(QLatin1String(kTRContentsMimeType), QByteArray("<plist><string>x"));
    bad->setText(QStringLiteral("plain"));
    // The clipboard takes ownership of the object, so the test must not delete it.
    QGuiApplication::clipboard()->setMimeData(bad);
    view().startEditing(TUMakeGrid(kTUColumnTranslation, 0), nullptr);
    // The caret stands behind "a", which is why the pasted text gives "aplain".
    view().setSelectedRange({1, 0});
    con(doc()).performMenuItem(QStringLiteral("paste:"));
    view().endEditing();
    EXPECT_EQ(doc().pair(0)->tranString(), QStringLiteral("aplain"));
    // The count is still that of the first paste: the fallback to text adds no pair.
    EXPECT_EQ(doc().numOfPairs(), 3);
}

TEST_F(ClipboardTest, PasteWithoutAnEditedCellDoesNothing) {
    setPairs({QStringLiteral("A.|a")});
    view().endEditing();
    view().setPairSelection(TUMakeGRect(kTUColumnOriginal, 0, 2, 1));
    con(doc()).performMenuItem(QStringLiteral("copy:"));
    view().endEditing();
    // The refusal comes from the missing cell and not from an empty clipboard, as the read further
    // down proves.
    EXPECT_FALSE(con(doc()).validateMenuItem(QStringLiteral("paste:")));
    con(doc()).performMenuItem(QStringLiteral("paste:"));
    EXPECT_EQ(pairs(), (QStringList{QStringLiteral("A.|a")}));
    EXPECT_TRUE(con(doc()).pasteTaiyaku(kTUColumnOriginal).has_value());  // the data was there

    QGuiApplication::clipboard()->clear();
    // With the clipboard emptied the same call returns no value, which tells "no data" apart from
    // "no cell to paste into".
    EXPECT_FALSE(con(doc()).pasteTaiyaku(kTUColumnOriginal).has_value());
}

}  // namespace
}  // namespace wb::editor
