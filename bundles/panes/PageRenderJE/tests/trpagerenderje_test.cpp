// The Japanese-to-English options pane over a document's store: the subject and object lists
// with the user's own word, the subject choice and its omitted forms, the number styles, and
// the separators the boxes refuse.
#include "../trpagerenderje.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "pane_test.h"
#include "wb/trpreference.h"

namespace {

const QString kSection = QStringLiteral("TRTranslateJE");

// pref comes from a base class, so it exists before pane takes its address and outlives the pane.
class RenderJETest : public ::testing::Test, protected wb::panetest::DocStore {
protected:
    void SetUp() override {
        // The user's own subject is stored before updateUI runs, so item 0 of the subject box
        // starts as "folks".
        pref.setObject(wb::PlistValue(QStringLiteral("folks")), kSection, "TRNotSubjectString");
        pane.loadUI();
        pane.updateUI();
    }
    // The stored subjects, the user's slot first.
    QStringList subjects() {
        QStringList items;
        for (const wb::PlistValue& v : pref.objectForSection(kSection, "TRNotSubjectArray").toArray())
            items.append(v.toString());
        return items;
    }
    // Sends one key press per character, because text set by code would bypass the validator.
    // Clearing the line edit does not reset currentIndex, so a commit has to go by the text.
    void type(QComboBox* box, const QString& typed) {
        box->lineEdit()->clear();
        for (QChar c : typed) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box->lineEdit(), &press);
        }
    }
    TRPageRenderJE pane{&pref};
};

}  // namespace

// Item 0 does not count as a match: "you" stands at 0 and 3 and gives 3, while "folks" is absent
// and gives 0. The last check shows that a match at item 0 alone gives that same 0.
TEST(RenderJEList, IsIncludedComparesFromTheSecondItem) {
    const QStringList items = {"you", "I", "we", "you"};
    EXPECT_EQ(isIncluded("we", items), 2);
    EXPECT_EQ(isIncluded("you", items), 3);
    EXPECT_EQ(isIncluded("folks", items), 0);
    EXPECT_EQ(isIncluded("", {""}), 0);
}

TEST_F(RenderJETest, TypedSubjectsAreAListItemOrTheUsersOwn) {
    const QStringList list = subjects();
    ASSERT_GT(list.size(), 3);
    struct Case {
        QString typed;
        int index;
        QString own;  // the user's own subject after OK
    };
    // The cases build on each other in one store. A list word changes only the index, so "folks"
    // survives the first case; "the team" then replaces it and is still stored after the third.
    const Case cases[] = {
        {list[3], 3, "folks"},
        {"the team", 0, "the team"},
        {list[1], 1, "the team"},
    };
    for (const Case& c : cases) {
        type(pane.notSubjectComboBox(), c.typed);
        pane.ok();
        EXPECT_EQ(pref.intForSection(kSection, "TRNotSubjectIndex"), c.index) << c.typed.toStdString();
        EXPECT_EQ(pref.stringForSection(kSection, "TRNotSubjectString"), c.own) << c.typed.toStdString();
        // Loading again shows that the user's own word returns to item 0 even while a list word is
        // selected.
        pane.updateUI();
        EXPECT_EQ(pane.notSubjectComboBox()->itemText(0), c.own);
        EXPECT_EQ(pane.notSubjectComboBox()->currentIndex(), c.index);
    }
    // The list itself is never written.
    EXPECT_EQ(subjects().mid(1), list.mid(1));
}

TEST_F(RenderJETest, TheSubjectChoiceIsTheCellOrTwoPlusTheOmittedForm) {
    pref.setObject(wb::PlistArray{wb::PlistValue("Be/Take"), wb::PlistValue("Am/Take"), wb::PlistValue("Are/Take")},
                   kSection, "TROmitSubjectArray");
    struct Case {
        int stored, cell, item;
        bool comboEnabled, kindEnabled;
    };
    // Stored 4 means cell 2 with form 4 - 2 = 2, and stored 2 is the same cell with form 0. For 0
    // and 1 the form list shows item 0 and is disabled.
    const Case cases[] = {{0, 0, 0, true, false}, {1, 1, 0, false, false}, {4, 2, 2, false, true}, {2, 2, 0, false, true}};
    for (const Case& c : cases) {
        pref.setInt(c.stored, kSection, "TRNotSubject");
        pane.updateUI();
        EXPECT_TRUE(pane.notSubjectCell(c.cell)->isChecked()) << c.stored;
        EXPECT_EQ(pane.notSubjectTypePopup()->currentIndex(), c.item) << c.stored;
        EXPECT_EQ(pane.notSubjectComboBox()->isEnabled(), c.comboEnabled) << c.stored;
        EXPECT_EQ(pane.notSubjectTypePopup()->isEnabled(), c.kindEnabled) << c.stored;
        // A commit with nothing touched has to give back the number it was loaded from.
        pane.ok();
        EXPECT_EQ(pref.intForSection(kSection, "TRNotSubject"), c.stored);
    }
    // Another form chosen by the user.
    pane.notSubjectTypePopup()->setCurrentIndex(1);
    // The last case left cell 2 checked, so form 1 is stored as 1 + 2 = 3.
    pane.ok();
    EXPECT_EQ(pref.intForSection(kSection, "TRNotSubject"), 3);
}

TEST_F(RenderJETest, NumberStylesAndTheDisabledObjectBox) {
    // "roman" is not a known style, so the pop-up falls back to item 0 and the first commit stores
    // "auto" in its place.
    pref.setObject(wb::PlistValue(QStringLiteral("roman")), kSection, "TRDigitTranType");
    pref.setBool(true, kSection, "TRNotObject");
    pane.updateUI();
    EXPECT_EQ(pane.digitTranTypePopup()->currentIndex(), 0);
    // An object typed, then the box turned off: disabled, and still committed.
    type(pane.notObjectComboBox(), "the things");
    pane.notObjectBox()->click();
    EXPECT_FALSE(pane.notObjectComboBox()->isEnabled());
    pane.ok();
    EXPECT_FALSE(pref.boolForSection(kSection, "TRNotObject"));
    EXPECT_EQ(pref.stringForSection(kSection, "TRDigitTranType"), "auto");
    EXPECT_EQ(pref.intForSection(kSection, "TRNotObjectIndex"), 0);
    EXPECT_EQ(pref.stringForSection(kSection, "TRNotObjectString"), "the things");
    pane.notObjectBox()->click();
    EXPECT_TRUE(pane.notObjectComboBox()->isEnabled());
    pane.digitTranTypePopup()->setCurrentIndex(3);
    pane.ok();
    EXPECT_EQ(pref.stringForSection(kSection, "TRDigitTranType"), "spellout");
    EXPECT_TRUE(pref.boolForSection(kSection, "TRNotObject"));
}

TEST_F(RenderJETest, TheBoxesRefuseTheModeStringsSeparators) {
    // A disabled box drops key presses, so the object box is enabled before the typing.
    pane.notObjectBox()->setChecked(true);
    for (QComboBox* box : {pane.notSubjectComboBox(), pane.notObjectComboBox()}) {
        // The validator judges the text at each key press, so the colon and the comma are dropped
        // singly and the letters around them stay.
        type(box, "a:b,c");
        EXPECT_EQ(box->currentText(), "abc");
    }
}

TEST_F(RenderJETest, DefaultPutsEveryEntryBack) {
    const wb::PlistDict shipped = wb::panetest::shippedSection(kSection);
    pane.notSubjectCell(1)->click();
    type(pane.notSubjectComboBox(), "the team");
    pane.declarationOfNotPopup()->setCurrentIndex(1);
    pane.shiteiruPopup()->setCurrentIndex(1);
    pane.articlePopup()->setCurrentIndex(1);
    pane.digitTranTypePopup()->setCurrentIndex(2);
    pane.unknownWordToRomanBox()->click();
    pane.tranWithTMBox()->click();
    pane.notObjectBox()->click();
    pane.ok();
    pane.revertToDefault();
    // This commit writes what the controls show, so the defaults survive it only if the revert
    // refreshed the controls too.
    pane.ok();
    for (const QString& entry : TRPageRenderJE::entries()) {
        EXPECT_EQ(pref.objectForSection(kSection, entry), shipped.value(entry)) << entry.toStdString();
    }
}
