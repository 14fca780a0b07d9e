// The English-to-Japanese options pane over a document's store: the user's own renderings, the
// choice lists as the resource gives them, a stored index the list lacks, what OK stores, what
// Default puts back and the view state kept around a style edit.
#include "../trpagerenderej.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "pane_test.h"
#include "wb/plist_xml.h"
#include "wb/trpreference.h"

namespace {

const QString kSection = QStringLiteral("TRTranslateEJ");

// The "YakuList" of an entry as the resource file holds it.
QStringList shippedList(const QString& entry) {
    // Read straight from the source tree and not through the pane, so the pop-ups are compared
    // with an independent reading of the list.
    const wb::PlistValue root = wb::readPlistFile(qEnvironmentVariable("WB_SOURCE_DIR") +
                                                  QStringLiteral("/resources/YakuModeEJ.plist"));
    QStringList titles;
    for (const wb::PlistValue& v : root.toDict().value(entry).toDict().value("YakuList").toArray())
        titles.append(v.toString());
    return titles;
}

class RenderEJTest : public ::testing::Test, protected wb::panetest::DocStore {
protected:
    void SetUp() override {
        pane.loadUI();
        pane.updateUI();
    }
    // The user picks an item of a choice pop-up.
    void pick(const QString& entry, int index) {
        QComboBox* popup = pane.choicePopup(entry);
        popup->setCurrentIndex(index);
        // The pane takes a choice from activated, which setCurrentIndex does not emit, so the
        // signal is sent by hand as a user's pick would send it.
        emit popup->activated(index);
    }
    TRPageRenderEJ pane{&pref};
};

}  // namespace

TEST_F(RenderEJTest, TheSectionHasItsEightyTwoEntries) {
    const QStringList all = TRPageRenderEJ::allEntries();
    // Eight switches, 44 choices, 28 user texts, the acronym and the memory option: 8 + 44 + 28 +
    // 2 = 82.
    EXPECT_EQ(all.size(), 82);
    QStringList shipped = wb::panetest::shippedSection(kSection).keys();
    std::sort(shipped.begin(), shipped.end());
    QStringList sorted = all;
    std::sort(sorted.begin(), sorted.end());
    // Both sides are sorted because only membership counts; a missing, extra or doubled name still
    // makes the lists differ.
    EXPECT_EQ(sorted, shipped);
}

TEST_F(RenderEJTest, ItemOneTakesTheUsersOwnRendering) {
    QWidget* view = pane.view();
    // isVisible is true only when all the parents are shown too, so the checks on the field need a
    // view that is really on screen.
    view->show();
    // focusWidget reports the focus of the active window, so the view is made active before the
    // pick that should move the focus.
    QApplication::setActiveWindow(view);
    const QString entry = QStringLiteral("TRAnd_C_Tran");
    // The entry sits on the conjunctions' page of the second tab. Both have to be in front, or its
    // field would stay invisible even with item 1 chosen.
    pane.mainTabView()->setCurrentIndex(1);
    pane.hinshiPopup()->setCurrentIndex(1);  // the conjunctions' page
    pick(entry, 1);
    QLineEdit* field = pane.userTextField(entry);
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), field);
    field->setText(QStringLiteral("、さらに"));
    pane.ok();
    EXPECT_EQ(pref.intForSection(kSection, entry), 1);
    EXPECT_EQ(pref.stringForSection(kSection, entry + "_Text"), QStringLiteral("、さらに"));

    // Another item: the field goes and the stored text is empty.
    pick(entry, 2);
    EXPECT_FALSE(field->isVisible());
    pane.ok();
    EXPECT_EQ(pref.intForSection(kSection, entry), 2);
    // The pane still holds the typed text at this point; it is the commit that stores an empty
    // one, because the choice is now 2.
    EXPECT_EQ(pref.stringForSection(kSection, entry + "_Text"), QString());
    // Shown again: the field follows the stored index.
    pane.updateUI();
    // Here the visibility comes from the reload of stored index 2 and not from a pick.
    EXPECT_FALSE(field->isVisible());
    view->hide();
}

TEST_F(RenderEJTest, EveryPopupOffersItsListAndOnlyTheUserTextChoicesTheUsersOwn) {
    for (const QString& entry : TRPageRenderEJ::choiceEntries()) {
        QComboBox* popup = pane.choicePopup(entry);
        QStringList titles;
        for (int i = 0; i < popup->count(); ++i) titles.append(popup->itemText(i));
        const QStringList shipped = shippedList(entry);
        EXPECT_EQ(titles, shipped) << entry.toStdString();
        const bool userText = TRPageRenderEJ::userTextEntries().contains(entry);
        // The pane ties the user's own text to index 1 by number, so the resource must carry that
        // title at index 1 for exactly the entries in userTextEntries.
        EXPECT_EQ(shipped.value(1) == QLatin1String("User-Defined"), userText) << entry.toStdString();
        EXPECT_EQ(shipped.count(QStringLiteral("User-Defined")), userText ? 1 : 0) << entry.toStdString();
        EXPECT_EQ(pane.userTextField(entry) != nullptr, userText) << entry.toStdString();
    }
    EXPECT_EQ(pane.acronymCell(1)->text(), shippedList("TRAcronymTran").value(1));
}

TEST_F(RenderEJTest, AStoredIndexTheListLacksSelectsNothingAndIsKept) {
    struct Case {
        QString entry;
        int stored;
    };
    // One number beyond the end of a longer list, one negative, and one for a list too short to
    // have an item 2.
    for (const Case& c : {Case{"TRCanTran", 7}, Case{"TRAnd_C_Tran", -1}, Case{"TRMarkTran", 2}}) {
        pref.setInt(c.stored, kSection, c.entry);
        pane.updateUI();
        EXPECT_EQ(pane.choicePopup(c.entry)->currentIndex(), -1) << c.entry.toStdString();
        pane.ok();
        // The pop-up stands at -1, yet the old number is stored again: the commit uses the value
        // read from the store, not the pop-up's index.
        EXPECT_EQ(pref.intForSection(kSection, c.entry), c.stored) << c.entry.toStdString();
    }
}

TEST_F(RenderEJTest, OKStoresEveryControlInTheSectionAndDefaultPutsAllBack) {
    const wb::PlistDict shipped = wb::panetest::shippedSection(kSection);
    const wb::PlistDict before = pref.values()->deepCopy();
    // Every control is moved off its shipped value, which the loop after OK confirms entry by
    // entry. The texts come after the picks, and each is its entry's own name, so a text stored
    // under the wrong entry would be noticed.
    for (const QString& entry : TRPageRenderEJ::switchEntries()) pane.switchBox(entry)->click();
    for (const QString& entry : TRPageRenderEJ::choiceEntries()) pick(entry, 1);
    for (const QString& entry : TRPageRenderEJ::userTextEntries()) pane.userTextField(entry)->setText(entry);
    pane.acronymCell(1)->click();
    pane.tranWithTMBox()->click();
    // The sample page has followed the click on the radio button, before anything is committed.
    EXPECT_EQ(pane.acronymSamples()->currentIndex(), 1);
    pane.ok();
    for (const QString& entry : TRPageRenderEJ::allEntries()) {
        EXPECT_NE(pref.objectForSection(kSection, entry), shipped.value(entry)) << entry.toStdString();
    }
    EXPECT_EQ(pref.stringForSection(kSection, "TROneTran_Text"), "TROneTran");
    // Nothing outside the section changed.
    wb::PlistDict after = pref.values()->deepCopy();
    after.remove(kSection);
    wb::PlistDict others = before.deepCopy();
    others.remove(kSection);
    EXPECT_EQ(after, others);

    pane.revertToDefault();
    // The pop-up shows the shipped index directly after Default, with no call to updateUI in
    // between.
    EXPECT_EQ(pane.choicePopup("TRCanTran")->currentIndex(), shipped.value("TRCanTran").toInt());
    // OK writes back what the pane holds. If Default had changed only the store, this would bring
    // the edited values back and the loop below would fail.
    pane.ok();
    for (const QString& entry : TRPageRenderEJ::allEntries()) {
        EXPECT_EQ(pref.objectForSection(kSection, entry), shipped.value(entry)) << entry.toStdString();
    }
}

TEST_F(RenderEJTest, TheViewStateSurvivesAStyleEdit) {
    pane.mainTabView()->setCurrentIndex(1);
    pane.hinshiPopup()->setCurrentIndex(2);
    pane.prepositionPopup()->setCurrentIndex(3);
    // Set while the prepositions' page is in front: the state of a selector on a hidden page is
    // kept as well.
    pane.conjunctionPopup()->setCurrentIndex(1);
    pane.saveUI();
    // Stands for the rebuild around a style edit: the pages go back to the first, so what is seen
    // after restoreUI can only come from the saved state.
    pane.resetUI();
    EXPECT_EQ(pane.mainTabView()->currentIndex(), 0);
    EXPECT_EQ(pane.hinshiTabView()->currentIndex(), 0);
    EXPECT_EQ(pane.prepositionTabView()->currentIndex(), 0);
    pane.restoreUI();
    EXPECT_EQ(pane.mainTabView()->currentIndex(), 1);
    EXPECT_EQ(pane.hinshiPopup()->currentIndex(), 2);
    // The stack is checked beside its pop-up, since the page on view and the selected word must
    // agree.
    EXPECT_EQ(pane.hinshiTabView()->currentIndex(), 2);
    EXPECT_EQ(pane.prepositionTabView()->currentIndex(), 3);
    EXPECT_EQ(pane.conjunctionTabView()->currentIndex(), 1);
}
