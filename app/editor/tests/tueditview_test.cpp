/*
 * Checks the text editor that opens inside a grid cell: its line layout against the grid's
 * measurement, typing beside a phrase, the head column's limit, pasting, and the mouse. Most tests
 * set the document's pairs, open the editor on a cell with edit(), act on it, and then read the
 * pair, the selection or the recorded command names. Layout and the click decision are tested
 * without a document. Sentence division goes through static hooks, so tests that install one clear
 * it again at their end.
 */
#include "wb/editor/tueditview.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "pair_con_fixture.h"
#include "wb/server_services.h"
#include "wb/editor/tuphrase.h"
#include "wb/editor/tupairlayout.h"
#include "wb/tupair.h"

namespace wb::editor {
namespace {

class EditViewTest : public PairDocTest {
protected:
    // Opens the editor on a cell with an empty selection at the caret. Editing is ended first, so
    // an edit still open elsewhere is finished before the new one starts. Columns 2, 3 and 4 are
    // the head edit, the original and the translation. Take the reference anew after each change
    // of cell or pairs, as the tests here do.
    TUEditView& edit(int column, int row, qsizetype caret) {
        view().endEditing();
        view().startEditing(TUMakeGrid(column, row), nullptr);
        view().setSelectedRange({caret, 0});
        return *view().editor();
    }
    // "the cat sat on it" in a shown window (clicks land on laid-out text), its original edited.
    TUEditView& editShownSentence() {
        setPairs({QStringLiteral("the cat sat on it|")});
        con(doc()).pairWin()->resize(800, 400);
        con(doc()).showWindow();
        return edit(3, 0, 0);
    }
    // The middle of the caret's rectangle in front of a character, in viewport coordinates, so a
    // click there lands on that index. The cursor is a separate one on the same document, so the
    // editor's own caret does not move.
    static QPoint centreOf(TUEditView& e, int index) {
        QTextCursor c(e.document());
        c.setPosition(index);
        return e.cursorRect(c).center();
    }
};

// The editor, given a cell's width, breaks lines as the grid measures the cell: its lines'
// height is the measured height, whatever the editor's own whole-point width.
TEST(EditViewLayoutTest, TheLinesLaidOutInTheCellsWidthHaveTheMeasuredHeight) {
    const QString prose = QStringLiteral(
        "The quick brown fox jumps over the lazy dog, and the dog, who had seen it all before, "
        "went back to sleep in the warm afternoon sun while the fox ran off into the woods. ");
    // A run 1.6 times larger, on 30 characters from index 40, makes some lines taller than the
    // rest, so a height of line count times line height would be wrong.
    QFont big = TUPair::fontOfArea(kTUColumnOriginal);
    big.setPointSizeF(big.pointSizeF() * 1.6);
    wb::AttributedText mixed(prose + prose);
    mixed.addAttribute(QString::fromLatin1(kTUFontAttributeName), QVariant::fromValue(big), {40, 30});
    // The cases differ in how lines come about: breaks at spaces, breaks between Japanese
    // characters, empty paragraphs, an empty last line, a word with no place to break, and lines
    // of unequal height.
    const struct {
        const char* name;
        wb::AttributedText text;
        int column;
    } cases[] = {
        {"prose", wb::AttributedText(prose.repeated(4)), kTUColumnOriginal},
        {"japanese", wb::AttributedText(QStringLiteral("吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。").repeated(5)),
         kTUColumnTranslation},
        {"paragraphs", wb::AttributedText(prose + QStringLiteral("\n\n") + prose + QStringLiteral("\nend")),
         kTUColumnOriginal},
        {"trailing break", wb::AttributedText(prose + QStringLiteral("\n")), kTUColumnOriginal},
        {"one long word", wb::AttributedText(QString(300, QChar(u'w'))), kTUColumnOriginal},
        {"a run in a larger font", mixed, kTUColumnOriginal},
    };
    // Two of the widths are fractional, because rounding a cell's width can send a word to another
    // line and so change the height by a whole line.
    for (const double width : {591.0, 300.5, 200.333}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " in " << width);
            const QFont font = TUPair::fontOfArea(c.column);
            TUEditView editor;
            // For example 300.5 gives an editor 301 wide. If the lines followed the widget instead
            // of the layout width, they could break differently.
            editor.resize(int(width) + 1, 100);  // its own width is not the cell's
            editor.setLayoutWidth(width);
            editor.setAttributedText(c.text, font);
            const std::optional<double> height = editor.laidOutTextHeight(width);
            ASSERT_TRUE(height);
            // The comparison is exact: the grid's row and the editor's text must agree with no
            // rounding between them.
            EXPECT_EQ(*height, TUQtTextMeasurer().textHeight(c.text, font, width));
            // The height is given just for the width the text was laid out in. For another width
            // the result is empty, and the caller has to measure.
            EXPECT_FALSE(editor.laidOutTextHeight(width + 1));  // laid out in another width
        }
    }
    // An editor without text gives no height either, even in its own layout width.
    TUEditView empty;
    empty.setLayoutWidth(300);
    EXPECT_FALSE(empty.laidOutTextHeight(300));  // the measured height of no text is the font's
}

TEST_F(EditViewTest, TypingNextToAPhraseExtendsIt) {
    setPairs({QStringLiteral("the cat sat|")});
    // The phrase starts at 4 and is 3 long, so it ends at 7, which is where the caret is placed
    // for the first key.
    TUPutPhrase(doc().pair(0)->originalString(), {4, 3}, 5, false);  // "cat"
    QTest::keyClicks(&edit(3, 0, 7), QStringLiteral("s"));
    EXPECT_EQ(doc().pair(0)->origString(), QStringLiteral("the cats sat"));
    EXPECT_EQ(TUGetPhrase(doc().pair(0)->originalString(), 4).range, (wb::TextRange{4, 4}));
    // After the space that follows it: plain.
    QTest::keyClicks(&edit(3, 0, 9), QStringLiteral("x"));
    // "the cats " is 9 characters long, so the x lands at index 9. The space between keeps it out
    // of the phrase, whose range stays {4, 4}.
    EXPECT_EQ(doc().pair(0)->origString(), QStringLiteral("the cats xsat"));
    EXPECT_EQ(TUGetPhrase(doc().pair(0)->originalString(), 9).level, 0);
    EXPECT_EQ(TUGetPhrase(doc().pair(0)->originalString(), 4).range, (wb::TextRange{4, 4}));
}

TEST_F(EditViewTest, TheHeadEditKeepsItsLimitAtACharacterBoundary) {
    // The head column needs both settings. The ASSERT stops the test if it is absent, since column
    // 2 is edited below.
    doc().setUseMultiLang(true);
    doc().setUseMultiLangEuro(true);
    ASSERT_TRUE(doc().useHeadEditArea());
    // "|" is an empty pair that can be edited, whereas "" would make an ignored one.
    setPairs({QStringLiteral("|")});
    // The limit is 3000 UTF-16 units. From 2998 there is room for two of "xyz". From 2999 there is
    // room for one unit, but the emoji takes two, so it is left out whole. A text that is cut or
    // refused brings one alert, and one that fits brings none.
    const struct { int length; QString typed; QString added; int alerts; } cases[] = {
        {2998, QStringLiteral("xyz"), QStringLiteral("xy"), 1},
        {3000, QStringLiteral("a"), QString(), 1},
        {2999, QStringLiteral("\U0001F600"), QString(), 1},  // no lone surrogate
        {2990, QStringLiteral("ab"), QStringLiteral("ab"), 0},
    };
    for (const auto& c : cases) {
        const QString start(c.length, u'h');
        doc().pair(0)->setHeadEdit(start, false);
        // The alerts add up over the cases, so each case counts from here.
        const qsizetype before = alerts().shown().size();
        edit(2, 0, c.length).insertTyped(c.typed);
        EXPECT_EQ(doc().pair(0)->stringHeadEdit(), start + c.added) << c.length;
        EXPECT_EQ(alerts().shown().size() - before, c.alerts) << c.length;
    }
    // A cut at 2 would fall between the two halves of the emoji, so it moves back to 1.
    EXPECT_EQ(TUCutAtCharBoundary(QStringLiteral("a\U0001F600"), 2), QStringLiteral("a"));
}

TEST_F(EditViewTest, PasteInsertsCleanedTextAndLeavesTheClipboardAlone) {
    setPairs({QStringLiteral("|")});
    auto* data = new QMimeData;
    data->setText(QStringLiteral("it\u2019s"));
    data->setHtml(QStringLiteral("<b>it\u2019s</b>"));
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    // The plain text is used and the HTML ignored. Cleaning turns the curly apostrophe into a
    // straight one, in the inserted text and not on the clipboard.
    edit(4, 0, 0).paste();
    EXPECT_EQ(doc().pair(0)->tranString(), QStringLiteral("it's"));
    const QMimeData* after = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->text(), QStringLiteral("it\u2019s"));
    EXPECT_TRUE(after->hasHtml());

    // In the original column, the leading spaces go and the line break becomes a space, which
    // joins the lines into one sentence.
    QGuiApplication::clipboard()->setText(QStringLiteral("  Hello\nworld."));
    edit(3, 0, 0).paste();
    EXPECT_EQ(doc().pair(0)->origString(), QStringLiteral("Hello world."));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("  Hello\nworld."));
}

TEST_F(EditViewTest, PastedSentencesBecomePairsAndOneSentenceGoesIntoTheCell) {
    // A stand-in for the document's sentence division: one pair per ". "-ended piece.
    TUPairCon::setPlainTextDivider([](TUDocument&, const QString& text) {
        // Splitting removes the ". " itself, so "One. Two" gives "One" and "Two" without a full
        // stop, which is why the expected pairs have none.
        QList<std::shared_ptr<TUPair>> pairs;
        for (const QString& s : text.split(QStringLiteral(". "), Qt::SkipEmptyParts))
            pairs << std::make_shared<TUPair>(TUPair::pairWithStrings(s.trimmed(), QString()));
        return pairs;
    });
    setPairs({QStringLiteral("a|"), QStringLiteral("b|")});
    QGuiApplication::clipboard()->setText(QStringLiteral("One. Two"));
    // Two sentences become two new pairs after the edited one. "a" keeps its text and "b" moves
    // down.
    edit(3, 0, 1).paste();
    EXPECT_EQ(pairs(), (QStringList{QStringLiteral("a|"), QStringLiteral("One|"),
                                    QStringLiteral("Two|"), QStringLiteral("b|")}));
    QGuiApplication::clipboard()->setText(QStringLiteral("Three"));
    // One sentence makes no new pair: it goes in at the caret, after the "a".
    edit(3, 0, 1).paste();
    EXPECT_EQ(doc().pair(0)->origString(), QStringLiteral("aThree"));
    // The divider is static and would stay in force for later tests, so an empty function takes it
    // out.
    TUPairCon::setPlainTextDivider({});
}

TEST_F(EditViewTest, TheHeadColumnAndTheAsianModesTakeOnePastedSentenceAsItStands) {
    // The fake managers write to this log, and the factory below holds a reference to it. The
    // factory is therefore cleared before the function returns.
    wb::apptest::CallLog soapLog;
    SoapTranManager::setFactory([&](TRDocPreference&) {
        auto soap = std::make_unique<wb::apptest::FakeSoapTranManager>(soapLog);
        // The fake service divides at " | ", which none of the single sentences below contains.
        // They come back whole, and the pasted pair of sentences at the end comes back as two.
        soap->divide = [](const QString& text) { return text.split(QStringLiteral(" | ")); };
        return soap;
    });
    // The other divider returns the text untouched in one pair, so any change seen in a cell was
    // made by the paste itself.
    TUPairCon::setPlainTextDivider([](TUDocument&, const QString& text) {
        return QList<std::shared_ptr<TUPair>>{
            std::make_shared<TUPair>(TUPair::pairWithStrings(text, QString()))};
    });
    // Two cases must keep their text exactly, one in the head column and one in the original
    // column of an Asian mode. The third shows that the original column is still cleaned in a
    // European mode.
    const struct {
        int language;  // 1 German, 5 Korean
        int column;
        QString pasted, kept;
    } cases[] = {
        {1, kTUColumnHeadEdit, QStringLiteral("Die Straße ist schön."),
         QStringLiteral("Die Straße ist schön.")},
        {5, kTUColumnOriginal, QStringLiteral("세계 안녕."), QStringLiteral("세계 안녕.")},
        // The English column goes on being cleaned.
        {1, kTUColumnOriginal, QStringLiteral("  it\u2019s ok"), QStringLiteral("it's ok")},
    };
    for (const auto& c : cases) {
        // The mode is set before the pairs, so the grid is laid out with the right columns when
        // edit() opens a cell. Languages under 5 use the European setting, the others the Asian
        // one.
        doc().setUseMultiLang(true);
        doc().setUseMultiLangEuro(c.language < 5);
        doc().setUseMultiLangAsia(c.language >= 5);
        doc().setIndexOfLang(c.language);
        setPairs({QStringLiteral("|")});
        QGuiApplication::clipboard()->setText(c.pasted);
        edit(c.column, 0, 0).paste();
        const TUPair& pair = *doc().pair(0);
        // Only the column that was pasted into is compared, so the head text is read for the head
        // column and the original for the other.
        EXPECT_EQ(c.column == kTUColumnHeadEdit ? pair.stringHeadEdit() : pair.origString(), c.kept)
            << c.pasted.toStdString();
        EXPECT_EQ(doc().pairs().size(), 1) << c.pasted.toStdString();
    }
    // Two sentences become two pairs, as they stand too.
    doc().setUseMultiLangAsia(false);
    doc().setUseMultiLangEuro(true);
    doc().setIndexOfLang(1);
    setPairs({QStringLiteral("|")});
    QGuiApplication::clipboard()->setText(QStringLiteral("Die Straße ist schön. | Sie ist groß."));
    // The sentences are spread over the pairs in the column of the paste: each pair gets its own
    // head text.
    edit(kTUColumnHeadEdit, 0, 0).paste();
    QStringList heads;
    for (const auto& p : doc().pairs()) heads << p->stringHeadEdit();
    EXPECT_EQ(heads, (QStringList{QStringLiteral("Die Straße ist schön."),
                                  QStringLiteral("Sie ist groß.")}));
    TUPairCon::setPlainTextDivider({});
    SoapTranManager::setFactory({});
}

TEST_F(EditViewTest, ADoubleClickPastTheEndSelectsAll) {
    setPairs({QStringLiteral("short|")});
    con(doc()).pairWin()->resize(800, 400);
    con(doc()).showWindow();
    TUEditView& e = edit(3, 0, 0);
    // The click is aimed at a point, so the window has to be on screen with its text laid out
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(con(doc()).pairWin()));
    // The point is 5 from the right edge on the first line, well past the end of "short".
    QTest::mouseDClick(e.viewport(), Qt::LeftButton, {}, QPoint(e.viewport()->width() - 5, 8));
    EXPECT_EQ(view().selectedRange(), (wb::TextRange{0, 5}));
}

TEST(EditViewClickDrag, AClickChoosesInACorrespondenceElseStartsASelection) {
    // Two ranges, 4 to 7 and 12 to 14, with the ends excluded. Index 4 therefore hits and index 7
    // misses.
    const QList<wb::TextRange> shown{{4, 3}, {12, 2}};
    const struct {
        qsizetype index;
        bool shift;
        QList<wb::TextRange> correspondence;
        bool choose, drop;
        wb::TextRange anchor;
    } cases[] = {
        {5, false, shown, true, false, {5, 0}},
        {4, true, shown, true, false, {4, 0}},     // start included
        {7, false, shown, false, true, {7, 0}},    // end excluded
        {13, false, shown, true, false, {13, 0}},  // the second range
        {1, false, {}, false, false, {1, 0}},
        {1, true, {}, false, false, {1, 8}},  // Shift: grows the previous selection
        {20, true, {}, false, false, {3, 17}},
        {5, true, {}, false, false, {3, 6}},  // inside it: the previous selection stays
        {-1, false, {}, false, false, {0, 0}},
    };
    for (const auto& c : cases) {
        // The previous selection is {3, 6} in every case, that is 3 to 9. With Shift, a click at 1
        // gives 1 to 9 = {1, 8}, and one at 20 gives 3 to 20 = {3, 17}. A click on a
        // correspondence chooses even with Shift, and an index of -1, no character, gives an empty
        // anchor at 0.
        const TUClickDrag d = TUStartDragDecision(c.index, c.shift, {3, 6}, c.correspondence);
        EXPECT_EQ(d.chooseYakugo, c.choose) << c.index;
        EXPECT_EQ(d.dropCorrespondence, c.drop) << c.index;
        EXPECT_EQ(d.anchor, c.anchor) << c.index;
    }
    // A drag covers the anchor and the pointer, whichever comes first: from 5 to 9 is {5, 4}, back
    // to 2 is {2, 3}. An anchor with a length is kept whole, so a pointer inside it changes
    // nothing.
    EXPECT_EQ(TUDragSelection({5, 0}, 9), (wb::TextRange{5, 4}));
    EXPECT_EQ(TUDragSelection({5, 0}, 2), (wb::TextRange{2, 3}));
    EXPECT_EQ(TUDragSelection({3, 6}, 6), (wb::TextRange{3, 6}));
    EXPECT_EQ(TUDragSelection({3, 6}, 12), (wb::TextRange{3, 9}));
}

TEST_F(EditViewTest, APressOnSelectedTextStartsANewSelectionAndACorrespondenceClickChooses) {
    TUEditView& e = editShownSentence();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(con(doc()).pairWin()));
    QStringList commands;
    // Records each command name and answers true, so a command counts as handled and nothing is
    // looked up.
    e.setCommandHandler([&](const QString& selector) {
        commands << selector;
        return true;
    });
    const auto pointAt = [&](int index) { return centreOf(e, index); };
    // The events are built by hand because a drag needs the held button in its state. A move names
    // no button as its cause but still lists the left one as down; a release names the left one
    // and lists none.
    const auto send = [&](QEvent::Type type, int index, Qt::MouseButtons buttons) {
        const QPoint p = pointAt(index);
        QMouseEvent event(type, p, e.viewport()->mapToGlobal(p),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(e.viewport(), &event);
    };

    // "cat" selected; a press inside it and a move select from the press to the pointer
    // (the text edit would have dragged "cat" away instead).
    e.setSelectedRange({4, 3});
    send(QEvent::MouseButtonPress, 5, Qt::LeftButton);
    EXPECT_TRUE(e.isSelecting());
    EXPECT_EQ(e.selectedRange(), (wb::TextRange{5, 0}));
    send(QEvent::MouseMove, 10, Qt::LeftButton);
    EXPECT_EQ(e.selectedRange(), (wb::TextRange{5, 5}));
    // The caret follows the pointer, so it is at the right end here and at the left end once the
    // pointer has crossed the press at 5.
    EXPECT_EQ(e.textCursor().position(), 10);
    send(QEvent::MouseMove, 2, Qt::LeftButton);
    EXPECT_EQ(e.selectedRange(), (wb::TextRange{2, 3}));
    EXPECT_EQ(e.textCursor().position(), 2);
    send(QEvent::MouseButtonRelease, 2, Qt::NoButton);
    EXPECT_FALSE(e.isSelecting());
    EXPECT_EQ(e.selectedRange(), (wb::TextRange{2, 3}));
    // No correspondence was shown during the drag, so there was none to choose or drop.
    EXPECT_TRUE(commands.isEmpty());

    // A shown correspondence: a click in it chooses the word, a click elsewhere drops it.
    e.setTaiou(QList<wb::TextRange>{wb::TextRange{8, 3}});
    // Index 9 lies in the range 8 to 11. The press sends the command and begins no selection, so a
    // following move would not drag one out.
    send(QEvent::MouseButtonPress, 9, Qt::LeftButton);
    EXPECT_EQ(commands, QStringList{QStringLiteral("doChooseYakugo:")});
    EXPECT_EQ(e.selectedRange(), (wb::TextRange{9, 0}));
    EXPECT_FALSE(e.isSelecting());
    send(QEvent::MouseButtonRelease, 9, Qt::NoButton);
    commands.clear();
    // Index 1 is outside the range: the correspondence is dropped, and the same press starts a
    // selection.
    send(QEvent::MouseButtonPress, 1, Qt::LeftButton);
    EXPECT_EQ(commands, QStringList{QStringLiteral("noTaiou:")});
    EXPECT_TRUE(e.isSelecting());
    send(QEvent::MouseButtonRelease, 1, Qt::NoButton);
}

// Qt reports no triple click: the editor counts a press soon after a double click and close to
// it as the third click. It chooses the word's translation (the correspondence then selected),
// or without a correspondence selects the word and looks it up.
TEST_F(EditViewTest, AThirdPressSoonAfterADoubleClickAndCloseToItIsATripleClick) {
    TUEditView& e = editShownSentence();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(con(doc()).pairWin()));
    QStringList commands;
    // When set, the handler acts like a successful search by showing two ranges, 4 to 7 and 12 to
    // 14, while doChooseYakugo: is being handled. The editor then finds them as soon as the
    // command returns.
    bool correspondence = false;
    e.setCommandHandler([&](const QString& selector) {
        commands << selector;
        if (correspondence && selector == QLatin1String("doChooseYakugo:"))
            e.setTaiou({{4, 3}, {12, 2}});
        return true;
    });
    const auto pointAt = [&](int index) { return centreOf(e, index); };
    const auto click = [&](QPoint p) {
        QTest::mousePress(e.viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(e.viewport(), Qt::LeftButton, {}, p);
    };
    const QStringList doubleClick{QStringLiteral("yakugoTaiou:"),
                                  QStringLiteral("searchKeywordWithSelectedText:")};
    // Without a correspondence the third click asks for the translation, then selects the word and
    // looks it up again. With one, the list ends at doChooseYakugo:.
    const QStringList triple = doubleClick + QStringList{QStringLiteral("doChooseYakugo:"),
                                                         QStringLiteral("searchKeywordWithSelectedText:")};
    // The limit is the platform's own double click time, so the pause is derived from it rather
    // than fixed.
    const int interval = QApplication::doubleClickInterval();
    // The selection with a correspondence runs from the first range's start to the last one's end:
    // 4 to 14 is {4, 10}. In the fourth-press case two presses follow the double click. The first
    // completes the triple, and the second adds no command and just puts the caret at 5.
    const struct {
        const char* name;
        bool correspondence;
        int pauseMs;    // before the third press
        int lastIndex;  // where the third press lands
        int presses;    // after the double click
        QStringList commands;
        wb::TextRange selection;
    } cases[] = {
        {"at once, same place: the word", false, 0, 5, 1, triple, {4, 3}},
        {"a correspondence found: its ranges", true, 0, 5, 1,
         doubleClick + QStringList{QStringLiteral("doChooseYakugo:")}, {4, 10}},
        {"after the interval: a single click", false, interval + 150, 5, 1, doubleClick, {5, 0}},
        {"far from the double click: a single click", false, 0, 13, 1, doubleClick, {13, 0}},
        {"a fourth press: a single click again", false, 0, 5, 2, triple, {5, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        correspondence = c.correspondence;
        // Ranges left from the case before would make the first click a choice instead of a plain
        // click, so they are removed, and the command list is emptied after that.
        e.resetTaiou();
        e.setSelectedRange({0, 0});
        commands.clear();
        // Index 5 is inside "cat", so the double click must select {4, 3} before the third press
        // is tried.
        const QPoint at = pointAt(5);
        click(at);
        QTest::mousePress(e.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(e.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(e.viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(e.selectedRange(), (wb::TextRange{4, 3}));  // the double click's word
        if (c.pauseMs > 0) QTest::qWait(c.pauseMs);
        // The presses follow each other without a pause, so the fourth would also be in time. It
        // counts as single because the third click has used up the double click.
        for (int i = 0; i < c.presses; ++i) click(pointAt(c.lastIndex));
        EXPECT_EQ(commands, c.commands);
        EXPECT_EQ(e.selectedRange(), c.selection);
        // Whatever the last press was taken for, its release must leave no selection in progress.
        EXPECT_FALSE(e.isSelecting());
    }
}

}  // namespace
}  // namespace wb::editor
