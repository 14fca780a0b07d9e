/*
 * Checks finding and replacing from the bottom up: first the two plain string functions, then the
 * document-wide search and replace of the pair editor, then the find panel and the tool strip that
 * drive them. A search starts from the edited cell's selection, stays in that column and moves the
 * selection to the hit. A replacement first settles its scope, which is the whole document,
 * selected rows or the editor's selection. Panel and tool strip exchange their find string through
 * a shared buffer, which the panel reads when told to load it.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "pair_con_fixture.h"
#include "wb/editor/tueditview.h"
#include "wb/editor/trfindctlr.h"
#include "wb/editor/trtoolsearch.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include "wb/editor/tufind.h"

namespace wb::editor {
namespace {

TEST(FindStringTest, DirectionsAndWrap) {
    // Lower-case abc stands at 0 and 6, upper-case at 3, so each result tells which occurrence was
    // taken.
    const QString t = QStringLiteral("abcABCabc");
    // A forward search starts behind the selection and a backward one ends before it: from {0, 3}
    // forward the next hit is 6, or 3 when case is ignored. No hit gives {0, 0}; callers must look
    // at the length, because location 0 is also a real place.
    const struct {
        wb::TextRange sel;
        int options;
        bool wrap;
        wb::TextRange want;
    } cases[] = {
        {{0, 0}, 0, false, {0, 3}},
        {{0, 3}, 0, false, {6, 3}},
        {{0, 3}, kTUFindCaseInsensitive, false, {3, 3}},
        {{7, 0}, 0, false, {0, 0}},
        {{7, 0}, 0, true, {0, 3}},
        {{6, 3}, kTUFindBackwards, false, {0, 3}},
        {{0, 0}, kTUFindBackwards, false, {0, 0}},
        {{0, 0}, kTUFindBackwards, true, {6, 3}},
        {{9, 0}, kTUFindBackwards | kTUFindCaseInsensitive, false, {6, 3}},
        {{50, 4}, 0, true, {0, 3}},  // a selection past the end is clamped
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TUFindString(t, QStringLiteral("abc"), c.sel, c.options, c.wrap), c.want)
            << c.sel.location << "," << c.sel.length << " opt " << c.options;
    }
    // An empty search string finds nothing, even with wrapping on.
    EXPECT_EQ(TUFindString(t, QString(), {0, 0}, 0, true).length, 0);
}

TEST(ReplaceStringTest, GoesOnAfterEachReplacement) {
    // In "aaaa" the search goes on behind the inserted "aaa", so two hits give six letters and the
    // new text is never searched again. With the range {1, 4}, "a-a-a" keeps its first letter and
    // loses the other two, though the text gets shorter on the way. An empty search string or an
    // empty range replaces nothing.
    const struct {
        QString text, find, by;
        wb::TextRange range;
        int options;
        int count;
        QString after;
    } cases[] = {
        {QStringLiteral("aaaa"), QStringLiteral("aa"), QStringLiteral("aaa"), {0, 4}, 0, 2, QStringLiteral("aaaaaa")},
        {QStringLiteral("abAB"), QStringLiteral("ab"), QStringLiteral("x"), {0, 4}, 0, 1, QStringLiteral("xAB")},
        {QStringLiteral("abAB"), QStringLiteral("ab"), QStringLiteral("x"), {0, 4}, kTUFindCaseInsensitive, 2, QStringLiteral("xx")},
        {QStringLiteral("a-a-a"), QStringLiteral("a"), QString(), {1, 4}, 0, 2, QStringLiteral("a--")},
        {QStringLiteral("abc"), QString(), QStringLiteral("x"), {0, 3}, 0, 0, QStringLiteral("abc")},
        {QStringLiteral("abc"), QStringLiteral("a"), QStringLiteral("x"), {0, 0}, 0, 0, QStringLiteral("abc")},
    };
    for (const auto& c : cases) {
        // The replacement works in place, so each case gets a text of its own.
        wb::AttributedText text(c.text);
        EXPECT_EQ(TUReplaceString(text, c.find, c.by, c.range, c.options), c.count) << c.text.toStdString();
        EXPECT_EQ(text.text(), c.after);
    }
}

class FindTest : public PairDocTest {
protected:
    // The caret set here is where the next search starts from; the open edit is ended first.
    void edit(int column, int row, qsizetype caret) {
        view().endEditing();
        view().startEditing(TUMakeGrid(column, row), nullptr);
        view().setSelectedRange({caret, 0});
    }
    TUGrid at() { return view().editGrid(); }
};

TEST_F(FindTest, SearchesTheEditColumnAndWrapsOnce) {
    setPairs({QStringLiteral("key one|t0"), QStringLiteral("two|key"), QStringLiteral("|"),
              QStringLiteral("three|t3")});
    // Forward from the last cell: wraps to row 0.
    edit(kTUColumnOriginal, 3, 0);
    // The second argument searches backwards, the third ignores case.
    EXPECT_TRUE(con(doc()).findString(QStringLiteral("key"), false, false));
    EXPECT_TRUE(TUEqualGrids(at(), TUMakeGrid(kTUColumnOriginal, 0)));
    EXPECT_EQ(view().selectedRange(), (wb::TextRange{0, 3}));
    // Only one occurrence in the column: the next search comes round to it again once.
    EXPECT_TRUE(con(doc()).findString(QStringLiteral("key"), false, false));
    EXPECT_EQ(at().y, 0);
    // A string nowhere in the column: NO after one pass, the selection unchanged.
    EXPECT_FALSE(con(doc()).findString(QStringLiteral("t3"), false, false));
    EXPECT_EQ(at().y, 0);
    // The translation column never looks at originals.
    edit(kTUColumnTranslation, 3, 0);
    EXPECT_TRUE(con(doc()).findString(QStringLiteral("KEY"), false, true));
    EXPECT_TRUE(TUEqualGrids(at(), TUMakeGrid(kTUColumnTranslation, 1)));
    EXPECT_FALSE(con(doc()).findString(QStringLiteral("one"), false, false));
    // Backwards from row 0 wraps to the last row.
    edit(kTUColumnTranslation, 0, 0);
    EXPECT_TRUE(con(doc()).findString(QStringLiteral("t"), true, false));
    EXPECT_EQ(at().y, 3);
    // Several strings: the first that hits.
    edit(kTUColumnOriginal, 0, 0);
    // The empty string is passed over and "zzz" has no hit, so "hre" decides: it begins at 1 in
    // "three".
    EXPECT_TRUE(con(doc()).findStringArray({QString(), QStringLiteral("zzz"), QStringLiteral("hre")}, false, false));
    EXPECT_EQ(at().y, 3);
    EXPECT_EQ(view().selectedRange(), (wb::TextRange{1, 3}));
}

TEST_F(FindTest, ACancelEndsTheSearch) {
    setPairs({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("hit")});
    edit(kTUColumnOriginal, 0, 0);
    int polls = 0;
    // The callback is asked during the search and says stop at the second call, before row 3 is
    // reached; the edited cell stays put. The same search with a callback that never stops finds
    // the hit.
    EXPECT_FALSE(con(doc()).findString(QStringLiteral("hit"), false, false, [&] { return ++polls >= 2; }));
    EXPECT_EQ(at().y, 0);
    EXPECT_TRUE(con(doc()).findString(QStringLiteral("hit"), false, false, [] { return false; }));
}

TEST_F(FindTest, ReplaceAllCoversTheRightColumns) {
    // Whole document, normal mode: originals and translations.
    setPairs({QStringLiteral("xa|xb"), QStringLiteral("x|y")});
    doc().pair(0)->setHeadEdit(QStringLiteral("xh"), false);
    // The three hits are "xa", "xb" and the lone "x". The head text also holds an x but is left
    // alone in normal mode.
    EXPECT_EQ(con(doc()).replaceAll(QStringLiteral("x"), QStringLiteral("Z"), false, true), 3);
    EXPECT_EQ(pairs(), QStringList({QStringLiteral("Za|Zb"), QStringLiteral("Z|y")}));
    EXPECT_EQ(doc().pair(0)->stringHeadEdit(), QStringLiteral("xh"));

    // A head-area document: head edit texts only.
    doc().setUseMultiLang(true);
    doc().setUseMultiLangEuro(true);
    ASSERT_TRUE(doc().useHeadEditArea());
    // The field is a set of bits: 0x1 head, 0x2 original, 0x4 translation, 0x8 tail. A head-area
    // document asks for the first alone.
    EXPECT_EQ(con(doc()).findSelectedRange(true).which, 0x1);
    EXPECT_EQ(con(doc()).replaceAll(QStringLiteral("x"), QStringLiteral("Q"), false, true), 1);
    EXPECT_EQ(doc().pair(0)->stringHeadEdit(), QStringLiteral("Qh"));
    EXPECT_EQ(doc().pair(1)->origString(), QStringLiteral("Z"));
    doc().setUseMultiLang(false);
    doc().setUseMultiLangEuro(false);

    // Rows selected over columns 3 to 5: original, translation and tail edit.
    view().endEditing();
    view().setPairSelection(TUMakeGRect(kTUColumnOriginal, 1, 3, 1));
    const TUFindSelection sel = con(doc()).findSelectedRange(false);
    EXPECT_EQ(sel.range, (wb::TextRange{1, 1}));
    EXPECT_EQ(sel.which, 0x2 | 0x4 | 0x8);
}

TEST_F(FindTest, AReplacedTranslationBecomesTheUsersText) {
    setPairs({QStringLiteral("a|engine words"), QStringLiteral("b|other")});
    TUPair& p = *doc().pair(0);
    p.setStatus(0x100);
    p.setTranslated(true);
    // Something undoable on the stack before.
    edit(kTUColumnTranslation, 1, 0);
    QTest::keyClicks(view().editor(), QStringLiteral("z"));
    view().endEditing();
    ASSERT_GT(undo().count(), 0);
    // The mark left by the typing is cleared, so that an edited document further down can only
    // come from the replacement.
    doc().updateChangeCount(wb::DocumentBase::ChangeType::Cleared);

    EXPECT_EQ(con(doc()).replaceAll(QStringLiteral("engine"), QStringLiteral("my"), false, true), 1);
    EXPECT_EQ(p.tranString(), QStringLiteral("my words"));
    // A replaced translation is treated like a typed one: locked, its status bits under 0x1F00
    // cleared and no longer marked as translated.
    EXPECT_TRUE(p.isLock());
    EXPECT_EQ(p.status() & 0x1F00, 0);
    EXPECT_FALSE(p.translated());
    EXPECT_TRUE(doc().isDocumentEdited());
    // One undo step gives the pair back whole; the typing before it stays undoable.
    const int steps = undo().count();
    undo().undo();
    EXPECT_EQ(p.tranString(), QStringLiteral("engine words"));
    EXPECT_FALSE(p.isLock());
    EXPECT_EQ(p.status(), 0x100);
    EXPECT_TRUE(p.translated());
    undo().redo();
    EXPECT_EQ(p.tranString(), QStringLiteral("my words"));
    EXPECT_TRUE(p.isLock());
    undo().undo();
    undo().undo();
    EXPECT_EQ(doc().pair(1)->tranString(), QStringLiteral("other"));
    EXPECT_EQ(undo().index(), steps - 2);
    // Nothing found: nothing changes.
    doc().updateChangeCount(wb::DocumentBase::ChangeType::Cleared);
    EXPECT_EQ(con(doc()).replaceAll(QStringLiteral("absent"), QStringLiteral("x"), false, true), 0);
    EXPECT_FALSE(doc().isDocumentEdited());
}

TEST_F(FindTest, ReplaceInTheEditorsSelection) {
    setPairs({QStringLiteral("aaa aaa|t")});
    edit(kTUColumnOriginal, 0, 0);
    view().setSelectedRange({0, 3});
    EXPECT_EQ(con(doc()).findSelectedRange(false).which, kTUFindWhichEditorSelection);
    // Only the selected "aaa" is changed: three of the six letters.
    EXPECT_EQ(con(doc()).replaceAll(QStringLiteral("a"), QStringLiteral("b"), false, false), 3);
    EXPECT_EQ(doc().pair(0)->origString(), QStringLiteral("bbb aaa"));
    ASSERT_TRUE(view().editor());
    // The open editor must show the new text too, or it would differ from the pair it is editing.
    EXPECT_EQ(view().editor()->toPlainText(), QStringLiteral("bbb aaa"));
}

class FindPanelTest : public FindTest {
protected:
    void SetUp() override {
        FindTest::SetUp();
        // The provider is global and captures this fixture, so it is taken away again before the
        // base fixture is torn down.
        TRFindCtlr::setEditorProvider([this] { return &con(doc()); });
    }
    void TearDown() override {
        TRFindCtlr::setEditorProvider({});
        FindTest::TearDown();
    }
    TRFindCtlr& panel() { return TRFindCtlr::sharedInstance(); }
};

TEST_F(FindPanelTest, FindsReportsAndSharesTheFindString) {
    setPairs({QStringLiteral("alpha|a"), QStringLiteral("beta|b")});
    edit(kTUColumnOriginal, 0, 0);
    panel().findTextField()->setText(QStringLiteral("beta"));
    panel().findNext();
    EXPECT_TRUE(panel().lastFindWasSuccessful());
    EXPECT_EQ(at().y, 1);
    EXPECT_TRUE(panel().statusField()->text().isEmpty());
    // Searching from the panel also puts the string into the shared buffer.
    EXPECT_EQ(TRFindPasteboardString(), QStringLiteral("beta"));
    panel().findTextField()->setText(QStringLiteral("gamma"));
    panel().findPrevious();
    EXPECT_FALSE(panel().lastFindWasSuccessful());
    EXPECT_EQ(panel().statusField()->text(), QStringLiteral("Not found"));
    // A failed search leaves the edited cell where the last hit put it.
    EXPECT_EQ(at().y, 1);
    // A string from the buffer (another program's, or the tool strip's) is taken on loading.
    TRSetFindPasteboardString(QStringLiteral("alpha"));
    panel().loadFindStringFromPasteboard();
    EXPECT_EQ(panel().findString(), QStringLiteral("alpha"));
    EXPECT_EQ(panel().findTextField()->text(), QStringLiteral("alpha"));
    // The editor's selection becomes the find string.
    edit(kTUColumnOriginal, 1, 0);
    // Three characters from 1 in "beta" give "eta".
    view().setSelectedRange({1, 3});
    panel().loadFindText();
    EXPECT_EQ(panel().findString(), QStringLiteral("eta"));
}

TEST_F(FindPanelTest, ReplaceAndReplaceAll) {
    setPairs({QStringLiteral("one cat|x"), QStringLiteral("two cats|y")});
    edit(kTUColumnOriginal, 0, 0);
    panel().findTextField()->setText(QStringLiteral("cat"));
    panel().replaceTextField()->setText(QStringLiteral("dog"));
    panel().findNext();
    ASSERT_EQ(view().selectedRange(), (wb::TextRange{4, 3}));
    // Replaces the hit selected by findNext() and goes on to the next one, so the edit moves to
    // "cats" in row 1.
    panel().replaceAndFind();
    EXPECT_EQ(doc().pair(0)->origString(), QStringLiteral("one dog"));
    EXPECT_EQ(at().y, 1);
    panel().replaceAllScopeMatrix()->button(TRFindCtlr::kScopeWholeDocument)->setChecked(true);
    // One "cat" is left by now, so the count is 1; the second run finds none and reports that like
    // a failed search.
    panel().replaceAll();
    EXPECT_EQ(doc().pair(1)->origString(), QStringLiteral("two dogs"));
    EXPECT_EQ(panel().statusField()->text(), QStringLiteral("1 replaced"));
    panel().replaceAll();
    EXPECT_EQ(panel().statusField()->text(), QStringLiteral("Not found"));
}

TEST(RecentSearchesTest, OneEntryPerTextAtTheFront) {
    QStringList r = TRUpdateRecentSearches({QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("b"), 5);
    EXPECT_EQ(r, QStringList({QStringLiteral("b"), QStringLiteral("a")}));
    QStringList many;
    // A limit of -1 stands for the default of ten: of fifteen entries the newest ten stay, the
    // latest in front.
    for (int i = 0; i < 15; ++i) many = TRUpdateRecentSearches(many, QString::number(i), -1);
    EXPECT_EQ(many.size(), 10);
    EXPECT_EQ(many.first(), QStringLiteral("14"));
    EXPECT_EQ(TRUpdateRecentSearches(many, QStringLiteral("x"), 3).size(), 3);
}

TEST_F(FindPanelTest, AToolStripSearchBecomesTheFindString) {
    setPairs({QStringLiteral("alpha|a"), QStringLiteral("Beta|b")});
    edit(kTUColumnOriginal, 0, 0);
    QStringList recents = {QStringLiteral("Beta"), QStringLiteral("old")};
    // The failed search is remembered too. The list compares with case, so "beta" gets its own
    // entry beside "Beta", and the next search only moves "Beta" back to the front.
    EXPECT_FALSE(TRSearchFromToolStrip(con(doc()), QStringLiteral("beta"), false, recents, -1));  // case-sensitive
    EXPECT_TRUE(TRSearchFromToolStrip(con(doc()), QStringLiteral("Beta"), false, recents, -1));
    EXPECT_EQ(at().y, 1);
    EXPECT_EQ(recents, QStringList({QStringLiteral("Beta"), QStringLiteral("beta"), QStringLiteral("old")}));
    panel().loadFindStringFromPasteboard();
    EXPECT_EQ(panel().findString(), QStringLiteral("Beta"));
    // An empty search does nothing.
    EXPECT_FALSE(TRSearchFromToolStrip(con(doc()), QString(), false, recents, -1));
    EXPECT_EQ(recents.size(), 3);
}

}  // namespace
}  // namespace wb::editor
