// The editor window's toolbar, tool strip, edit-mode commands and commands to other panes.
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include "pair_con_fixture.h"
#include "wb/editor/cytoolbar.h"
#include "wb/editor/trfindctlr.h"
#include "wb/editor/trheaderview.h"
#include "wb/editor/trtoolview.h"
#include "wb/editor/tueditview.h"
#include "wb/editor/tupaircon_translate.h"
#include "wb/editor/tupaircon_window.h"
#include "wb/editor/tupairwin_toolbar.h"
#include "wb/settings_resources.h"
#include "wb/string_tables.h"
#include "wb/tudocument_export.h"

namespace wb::editor {
namespace {

// Records what the window's commands ask of the other panes.
struct RecordingServices : TUPairConWindowServices {
    // Log of requests in the order they arrive. The tests compare these strings literally, so the
    // wording and spacing of an entry are part of their expectations; an empty keyword, for
    // instance, gives "search 2 " with a trailing space.
    QStringList calls;
    bool webShown = false;
    int engine = 0;
    bool isShowWebSearchOnEditor(TUPairCon&) override { return webShown; }
    int curWebSearchEngineIndex(TUPairCon&) override { return engine; }
    // The bool goes through arg() as a number, so hiding is logged as "show web 0" and showing as
    // "show web 1".
    void showWebSearchOnEditor(TUPairCon&, bool on) override { calls << QStringLiteral("show web %1").arg(on); }
    // Besides logging, the search makes its engine the current one, so curWebSearchEngineIndex
    // answers with it from then on. AWebSearchWithTagMinusOneUsesAndStoresTheCurrentEngine relies
    // on this when it repeats engine 1.
    void execWebSearch(TUPairCon&, int e, const QString& keyword) override {
        engine = e;
        calls << QStringLiteral("search %1 %2").arg(e).arg(keyword);
    }
};

// Gives a test one document window whose requests to other panes and whose mail launches are
// recorded instead of carried out. Both replacements are process-wide, so SetUp and TearDown have
// to stay symmetrical or later tests would reach a destroyed fixture.
class WindowTest : public PairDocTest {
protected:
    // The hand-off is copied into saved before its two functions are replaced; swapping these
    // steps would make TearDown restore the replacements.
    void SetUp() override {
        PairDocTest::SetUp();
        TUSetPairConWindowServices(&services);
        saved = TUMailHandOff::shared();
        TUMailHandOff::shared().defaultMailer = [] { return QStringLiteral("mailer.desktop"); };
        // Logs program and arguments joined by spaces, as in "xdg-open mailto:...". launchResult
        // is read when the launch happens, so a test can turn the second of two mails into a
        // failure. The lambda holds this and must not outlive the fixture.
        TUMailHandOff::shared().launch = [this](const QString& program, const QStringList& args) {
            launched << program + u' ' + args.join(u' ');
            return launchResult;
        };
    }
    // Undoes SetUp before the base fixture does its own clean-up: the launch lambda and the
    // services pointer both refer to members of this object.
    void TearDown() override {
        TUMailHandOff::shared() = saved;
        TUSetPairConWindowServices(nullptr);
        wb::setResourceOverrideDirectory(QString());
        PairDocTest::TearDown();
    }
    TUPairConWindow& part() { return con(doc()).windowPart(); }
    TUPairWinToolbar& bar() { return *part().toolbar(); }
    // The mode as the header shows it. Tests compare it apart from documentEditMode(), since a
    // cancelled change must leave the two in agreement.
    int headerMode() { return con(doc()).pairWin()->headerView()->editMode(); }
    // Sets the web-search engines for the next rebuild of the pull-down.
    void useEngines(const QStringList& names) {
        QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array>");
        // Names go into the XML unescaped, so callers must avoid characters such as & and <.
        for (const QString& n : names)
            xml += QStringLiteral("<dict><key>SearchEngineName</key><string>%1</string></dict>").arg(n);
        xml += QStringLiteral("</array></plist>");
        // Opening with WriteOnly truncates, so a second call in the same test replaces the earlier
        // list instead of adding to it.
        QFile f(resources.filePath(QStringLiteral("WebSearch.plist")));
        // A failing ASSERT returns from this helper alone, and the calling test runs on. It is
        // also why the helper has to return void.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml.toUtf8());
        f.close();
        // The override is in force just for the rebuild of the menu; once it is reset, other
        // resource lookups are unaffected by the temporary directory.
        wb::setResourceOverrideDirectory(resources.path());
        bar().updateWebSearchToolbarPullDownMenu();
        wb::setResourceOverrideDirectory(QString());
    }
    // Tags of the checked actions in menu order. Comparing with a one-element list proves both
    // which action is checked and that no second one is. An action without a "tag" property reads
    // as 0, the same as a real tag 0.
    static QList<int> checkedTags(QMenu* menu) {
        QList<int> tags;
        for (QAction* a : menu->actions())
            if (a->isChecked()) tags << a->property("tag").toInt();
        return tags;
    }
    // Keeps menu order, so comparisons cover the position of the items as well as their presence.
    static QList<int> tags(QMenu* menu) {
        QList<int> out;
        for (QAction* a : menu->actions()) out << a->property("tag").toInt();
        return out;
    }
    RecordingServices services;
    TUMailHandOff saved;
    QStringList launched;
    bool launchResult = true;
    QTemporaryDir resources;
};

// ---- Pull-down buttons ----

TEST(PullDownButtonTest, AShortClickSendsTheCheckedItemAndAHeldPressOpensTheMenu) {
    QMenu menu;
    QStringList sent;
    // Three checkable kinds at positions 0, 1 and 2 carry tags 0, 2 and 4, with the check on tag
    // 2. Position and tag differ, which shows whether the button goes by one or the other.
    for (int tag : {0, 2, 4}) {
        QAction* a = menu.addAction(QStringLiteral("kind %1").arg(tag));
        a->setProperty("tag", tag);
        a->setCheckable(true);
        a->setChecked(tag == 2);
        // tag is captured by value because the loop variable is gone by the time the action fires;
        // sent is shared by reference so that the order across all three actions is recorded.
        QObject::connect(a, &QAction::triggered, &menu, [&sent, tag] { sent << QString::number(tag); });
    }
    TRPullDownToolbarButton button(QStringLiteral("ToolbarMail"));
    button.setPullDownMenu(&menu, true);
    EXPECT_EQ(button.tag(), 2);
    ASSERT_NE(button.pullDownMenu(), &menu);  // the substitute carries the mark

    // Released before 0.4 s: the checked kind is sent.
    QTest::mousePress(&button, Qt::LeftButton);
    // The press alone sends nothing yet: it starts the hold, and the release decides between click
    // and menu.
    EXPECT_TRUE(button.isHoldPending());
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_EQ(sent, QStringList{"2"});
    EXPECT_FALSE(button.menuShownByHold());

    // Held until the 0.4 s ran out: the menu opens and the release sends nothing.
    QTest::mousePress(&button, Qt::LeftButton);
    // Called directly in place of waiting 0.4 s, which keeps the test independent of real time and
    // machine load.
    button.holdElapsed();
    EXPECT_TRUE(button.menuShownByHold());
    EXPECT_TRUE(button.pullDownMenu()->isVisible());
    // Hidden before the release so that the button gets it with no menu in the way. sent must
    // still hold the single "2" of the first click.
    button.pullDownMenu()->hide();
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_EQ(sent, QStringList{"2"});

    // A choice from the menu acts and becomes the click action, with the mark.
    button.substituteAction(button.pullDownMenu()->actions().at(2));
    // The action came from the substitute menu, yet the handler that appends "4" is connected to
    // an action made in menu. Choosing in the substitute therefore has to run the original's
    // handler.
    EXPECT_EQ(sent, (QStringList{"2", "4"}));
    EXPECT_EQ(button.tag(), 4);
    EXPECT_TRUE(button.pullDownMenu()->actions().at(2)->isChecked());
    EXPECT_FALSE(button.pullDownMenu()->actions().at(1)->isChecked());
    // A plain click now repeats tag 4, which gives the second "4" and shows that the earlier
    // choice replaced tag 2 as the click action.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(sent, (QStringList{"2", "4", "4"}));
}

TEST(PullDownButtonTest, WithoutACheckedItemTheFirstActsAndANullMenuChangesNothing) {
    QMenu menu;
    int first = 0;
    QAction* a = menu.addAction(QStringLiteral("a"));
    a->setProperty("tag", 7);
    QObject::connect(a, &QAction::triggered, &menu, [&first] { ++first; });
    // Neither action is checked. This second one has no handler, so if the button took it for the
    // click, first would stay 0 and tag() would be 8.
    menu.addAction(QStringLiteral("b"))->setProperty("tag", 8);
    TRPullDownToolbarButton button(QStringLiteral("ToolbarWebSearch"));
    button.setPullDownMenu(&menu, true);
    // A null menu after a real one must leave the earlier menu in place: tag 7 and a working click
    // are checked afterwards.
    button.setPullDownMenu(nullptr, true);
    EXPECT_EQ(button.tag(), 7);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(first, 1);
}

// ---- Toolbar ----

TEST(ToolbarTableTest, ListsPerEdition) {
    const QStringList ej = TUToolbarDefaultItemIdentifiers(wb::EditionKind::EJ);
    EXPECT_EQ(ej.first(), QStringLiteral("Tran"));
    EXPECT_TRUE(ej.contains(QStringLiteral("Sol")));
    EXPECT_FALSE(TUToolbarDefaultItemIdentifiers(wb::EditionKind::JE).contains(QStringLiteral("Sol")));
    const QStringList je = TUToolbarAllowedItemIdentifiers(wb::EditionKind::JE);
    for (const char* gone : {"Sol", "Title", "Normal", "Item", "Unknown"})
        EXPECT_FALSE(je.contains(QString::fromLatin1(gone))) << gone;
    // The exact size is pinned, so adding or removing an allowed item for this edition means
    // changing this number too.
    EXPECT_EQ(TUToolbarAllowedItemIdentifiers(wb::EditionKind::EJ).size(), 24);
    QHash<QString, int> tagOf;
    // The table still has rows for Title, Item and Normal although the allowed list above leaves
    // them out. value() returns 0 for a missing identifier, so the tag checks below also prove
    // that those rows exist.
    for (const TUToolbarItemSpec& s : TUToolbarItemTable(wb::EditionKind::JE)) {
        tagOf.insert(s.identifier, s.tag);
        EXPECT_FALSE(s.labelKey.startsWith(QLatin1String("EJ "))) << s.labelKey.toStdString();
    }
    EXPECT_EQ(tagOf.value(QStringLiteral("Tran")), 309);
    EXPECT_EQ(tagOf.value(QStringLiteral("Title")), 302);
    EXPECT_EQ(tagOf.value(QStringLiteral("Item")), 303);
    EXPECT_EQ(tagOf.value(QStringLiteral("Normal")), 310);
}

// Follows the mail menu through two mode changes. Tag 4 exists just in Verify mode, so when the
// mode returns to Normal the check has to move to an item that is still there, which is tag 0.
TEST_F(WindowTest, VerifyToNormalMovesTheMailCheckFromTag4ToTag0) {
    TUPairWinToolbar& toolbar = bar();
    EXPECT_EQ(tags(toolbar.mailMenu()), (QList<int>{0, 2, 1}));
    con(doc()).changeEditMode(kTUEditModeVerify);
    EXPECT_EQ(toolbar.mailButton()->documentState(), 21);
    // An ASSERT, since the next step picks by position: index 2 is tag 4 in {0, 2, 4, 1} but would
    // be tag 1 in the Normal list {0, 2, 1}.
    ASSERT_EQ(tags(toolbar.mailMenu()), (QList<int>{0, 2, 4, 1}));
    // The verified-text mail is chosen: it is sent and checked.
    toolbar.mailButton()->substituteAction(toolbar.mailButton()->pullDownMenu()->actions().at(2));
    EXPECT_EQ(toolbar.mailButton()->tag(), 4);
    ASSERT_EQ(launched.size(), 1);
    EXPECT_TRUE(launched[0].startsWith(QLatin1String("xdg-open mailto:")));
    // Objects given to deleteLater() are destroyed here, since no event loop runs in between. What
    // follows is then checked against what survives the rebuild rather than leftovers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    con(doc()).changeEditMode(kTUEditModeNormal);
    EXPECT_EQ(toolbar.mailButton()->documentState(), 5);
    EXPECT_EQ(tags(toolbar.mailMenu()), (QList<int>{0, 2, 1}));
    EXPECT_EQ(checkedTags(toolbar.mailMenu()), QList<int>{0});
    EXPECT_EQ(toolbar.mailButton()->tag(), 0);
    // An unchanged state rebuilds nothing.
    QAction* first = toolbar.mailMenu()->actions().first();
    con(doc()).updateMailToolbarPullDownMenu();
    // The same QAction pointer before and after shows that the existing action was kept rather
    // than recreated.
    EXPECT_EQ(toolbar.mailMenu()->actions().first(), first);
}

TEST_F(WindowTest, ChoosingASearchEngineSearchesAndBecomesTheClickAction) {
    useEngines({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
    TRPullDownToolbarButton* button = bar().webSearchButton();
    EXPECT_EQ(button->tag(), 0);
    button->substituteAction(button->pullDownMenu()->actions().at(2));
    // Index 2 is the third engine, and its tag equals its place in the list. The blank at the end
    // stands before an empty keyword.
    EXPECT_EQ(services.calls, QStringList{"search 2 "});
    EXPECT_EQ(TUDocumentContext::instance().appPref().intForSection(QLatin1String(kTRWebSearchSection),
                                                                   QLatin1String(kTRSelectedEngineIndexEntry)),
              2);
    // Runs pending deleteLater() calls before the button is looked at again, so a menu replaced by
    // the choice is gone and tag() must not depend on it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(button->tag(), 2);
    // The menu was rebuilt with the check on the engine, and a click searches with it again.
    useEngines({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
    EXPECT_EQ(checkedTags(bar().webSearchMenu()), QList<int>{2});
    EXPECT_EQ(button->tag(), 2);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(services.calls.last(), QStringLiteral("search 2 "));
}

TEST_F(WindowTest, AWebSearchWithTagMinusOneUsesAndStoresTheCurrentEngine) {
    // The current engine is set to 1, a value that differs from both the -1 passed in and a
    // default of 0, so the logged and the stored 1 can have come from nowhere else.
    services.engine = 1;
    part().doWebSearch(-1);
    EXPECT_EQ(services.calls, QStringList{"search 1 "});
    EXPECT_EQ(TUDocumentContext::instance().appPref().intForSection(QLatin1String(kTRWebSearchSection),
                                                                   QLatin1String(kTRSelectedEngineIndexEntry)),
              1);
    // The engine already shown over the editor: hidden instead of searched again.
    services.webShown = true;
    // The search above left services.engine at 1, so tag 1 names the engine on show. That match,
    // together with webShown, turns the request into a hide.
    part().doWebSearch(1);
    EXPECT_EQ(services.calls.last(), QStringLiteral("show web 0"));
}

TEST_F(WindowTest, AsianModeDisablesTheWebSearchAndTransMemItems) {
    // These checks before the mode change make sure that the refusals further down are caused by
    // the mode and not by the items being off from the start.
    EXPECT_TRUE(bar().validateItem(QStringLiteral("WebSearch")));
    EXPECT_TRUE(bar().validateItem(QStringLiteral("TransMem")));
    EXPECT_TRUE(bar().item(QStringLiteral("WebSearch"))->isEnabled());
    con(doc()).changeEditMode(7);
    EXPECT_FALSE(bar().item(QStringLiteral("WebSearch"))->isEnabled());
    EXPECT_FALSE(bar().webSearchButton()->isEnabled());
    EXPECT_FALSE(bar().item(QStringLiteral("TransMem"))->isEnabled());
    EXPECT_TRUE(bar().item(QStringLiteral("Create Mail"))->isEnabled());
    // Toolbar rules 3 and 5 in the same mode.
    EXPECT_FALSE(con(doc()).validateToolbarItem(QStringLiteral("doTranslate:"), 302));
    EXPECT_FALSE(con(doc()).validateToolbarItem(QStringLiteral("doReffer:")));
    // The tool strip's style items and registration action follow.
    TRToolView* strip = part().toolView();
    EXPECT_FALSE(strip->stylePopupButton()->isEnabled());
    EXPECT_EQ(strip->bookmarkActionMenu()->actions().size(), 4);
    // Going back to Normal proves the restriction can be undone: the style pop-up is enabled again
    // and the action menu grows from four entries to five.
    con(doc()).changeEditMode(kTUEditModeNormal);
    EXPECT_TRUE(strip->stylePopupButton()->isEnabled());
    EXPECT_EQ(strip->bookmarkActionMenu()->actions().size(), 5);
}

TEST_F(WindowTest, TwoWindowsShareTheSavedItemList) {
    // The second window is opened before the list is saved, so the test covers a change reaching a
    // toolbar that exists already. The third one below covers the other case, a toolbar built
    // afterwards.
    TUDocument& second = newDocument();
    second.makeWindowControllers();
    TUPairWinToolbar& other = *con(second).windowPart().toolbar();
    EXPECT_EQ(bar().itemIdentifiers(), TUToolbarDefaultItemIdentifiers(wb::EditionKind::EJ));
    // The separator appears twice on purpose: a list that dropped repeated identifiers would come
    // back with three entries instead of four.
    TUToolbarSaveConfiguration({QStringLiteral("Tran"), QLatin1String(kCYSeparatorItem), QStringLiteral("Ref"),
                                QLatin1String(kCYSeparatorItem)},
                               true);
    const QStringList expected = {QStringLiteral("Tran"), QLatin1String(kCYSeparatorItem), QStringLiteral("Ref"),
                                  QLatin1String(kCYSeparatorItem)};
    EXPECT_EQ(bar().itemIdentifiers(), expected);
    EXPECT_EQ(other.itemIdentifiers(), expected);
    // Separators are actions of the QToolBar as well, so two items and two separators make four.
    EXPECT_EQ(other.toolbar()->actions().size(), 4);
    // A window opened later starts with it; hiding is shared too.
    TUDocument& third = newDocument();
    third.makeWindowControllers();
    EXPECT_EQ(con(third).windowPart().toolbar()->itemIdentifiers(), expected);
    bar().showhide();
    EXPECT_FALSE(TUToolbarSavedVisible());
    // isHidden() reports that the toolbar itself was hidden. isVisible() would not do, because it
    // is also false while the parent window is not on screen.
    EXPECT_TRUE(other.toolbar()->isHidden());
}

TEST_F(WindowTest, ChangingAnItemKeepsItsPlaceAndTheMenuTitlesFollowTheRules) {
    // The identifier stays "Speech" while selector, label and icon are replaced. Lookups by
    // identifier therefore keep working, and the item list must still equal the default one.
    bar().changeToolbarItem(QStringLiteral("Speech"), QStringLiteral("stopSpeaking:"), QStringLiteral("Stop"),
                            QStringLiteral("ToolbarStop"));
    QAction* speech = bar().item(QStringLiteral("Speech"));
    EXPECT_EQ(speech->property("selector").toString(), QStringLiteral("stopSpeaking:"));
    EXPECT_EQ(bar().itemIdentifiers(), TUToolbarDefaultItemIdentifiers(wb::EditionKind::EJ));
    // One action serves for three checks. It starts neither checkable nor checked, so the mark has
    // to come from decorateMenuItem, which reads the command from data().
    QAction item(QStringLiteral("x"));
    item.setData(QStringLiteral("goToNormalEditMode:"));
    con(doc()).decorateMenuItem(item);
    EXPECT_TRUE(item.isChecked());
    item.setData(QStringLiteral("goToGermanEditMode:"));
    con(doc()).decorateMenuItem(item);
    EXPECT_FALSE(item.isChecked());
    // Mode 3 is the German one, so the command that was refused a check above now gets it, on the
    // same action with nothing else changed.
    con(doc()).changeEditMode(3);
    con(doc()).decorateMenuItem(item);
    EXPECT_TRUE(item.isChecked());
}

// ---- Mode commands ----

TEST_F(WindowTest, LeavingFrenchWithTextOffersThreeAnswers) {
    // answer is the index of the alert button; pairs and mode are what must be left afterwards,
    // with a pair written as "original|translation". Discarding leaves one blank pair, "|", not an
    // empty list.
    struct Case {
        int answer;
        QStringList pairs;
        int mode;
    };
    const Case cases[] = {
        {0, {QStringLiteral("|")}, kTUEditModeNormal},                                   // discard all
        {1, {QStringLiteral("One.|Ichi"), QStringLiteral("Two.|Ni")}, kTUEditModeNormal},  // keep English
        {2, {QStringLiteral("One.|Ichi"), QStringLiteral("Two.|Ni")}, 2},                 // cancel
    };
    for (const Case& c : cases) {
        // Each round starts by entering French again, because the first two answers end in Normal
        // mode. Pairs and head text are set after that, so the change of mode cannot touch them.
        con(doc()).changeEditMode(2);
        setPairs({QStringLiteral("One.|Ichi"), QStringLiteral("Two.|Ni")});
        // Gives the first pair a French text besides its English and Japanese ones. It is what
        // there is to lose on leaving the mode, and the middle button names that language.
        doc().pairsOfGrid().at(0)->setHeadEdit(QStringLiteral("Un."), false);
        // shown() grows over the rounds, so the number of alerts is compared with the count before
        // the command.
        const qsizetype before = alerts().shown().size();
        const QString language = doc().langString();
        // The answer has to be in place before the command runs, since the question is asked and
        // answered inside performMenuItem.
        alerts().answer(c.answer);
        con(doc()).performMenuItem(QStringLiteral("goToNormalEditMode:"));
        ASSERT_EQ(alerts().shown().size(), before + 1);
        const wb::Alert& a = alerts().shown().last();
        EXPECT_EQ(a.buttons.size(), 3);
        EXPECT_TRUE(a.buttons[1].contains(language)) << a.buttons[1].toStdString();
        EXPECT_EQ(a.message, wb::localizedString(QStringLiteral("Message"), QStringLiteral("Change Standard mode.")));
        EXPECT_EQ(a.informativeText, wb::localizedString(QStringLiteral("Message"),
                                                         QStringLiteral("Are you OK that these pair sentences are discarded?")));
        EXPECT_EQ(con(doc()).documentEditMode(), c.mode) << c.answer;
        EXPECT_EQ(pairs(), c.pairs) << c.answer;
        // Checked after a cancel as well: header and document must both still be in mode 2.
        EXPECT_EQ(headerMode(), c.mode);
    }
}

TEST_F(WindowTest, AnyTextAsksWhetherPairsAreDiscardedEvenFromNormalMode) {
    const QString discarded = wb::localizedString(QStringLiteral("Message"),
                                                  QStringLiteral("Are you OK that these pair sentences are discarded?"));
    // An original without a translation is enough to bring up the question about discarding.
    setPairs({QStringLiteral("One.|")});
    alerts().answer(1);
    con(doc()).performMenuItem(QStringLiteral("goToKoreanEditMode:"));
    ASSERT_EQ(alerts().shown().size(), 1);
    EXPECT_EQ(alerts().shown()[0].informativeText, discarded);
    // Two buttons here against three when leaving French: index 1 is the refusal, and the mode
    // stays at 0.
    EXPECT_EQ(alerts().shown()[0].buttons.size(), 2);
    EXPECT_EQ(con(doc()).documentEditMode(), 0);
    // Without text the question names the mode; YES changes it.
    setPairs({QStringLiteral("|")});
    alerts().answer(0);
    con(doc()).performMenuItem(QStringLiteral("goToGermanEditMode:"));
    ASSERT_EQ(alerts().shown().size(), 2);
    EXPECT_NE(alerts().shown()[1].informativeText, discarded);
    // A leftover %@ would mean that the placeholder in the localized text was not filled in.
    EXPECT_FALSE(alerts().shown()[1].informativeText.contains(QLatin1String("%@")));
    // The language number and the edit mode are counted differently: German is 1 for
    // TULanguageName but 3 as an edit mode.
    EXPECT_TRUE(alerts().shown()[1].message.contains(TULanguageName(1, true)));
    EXPECT_EQ(con(doc()).documentEditMode(), 3);
    // The mode the document has already: nothing at all.
    con(doc()).performMenuItem(QStringLiteral("goToGermanEditMode:"));
    EXPECT_EQ(alerts().shown().size(), 2);
}

TEST_F(WindowTest, CancelResetsTheHeaderPopup) {
    setPairs({QStringLiteral("One.|Ichi")});
    TRHeaderPopupButton* popup = con(doc()).pairWin()->headerView()->modePopup();
    EXPECT_TRUE(popup->isEnabled());
    // The pop-up's items carry the edit mode as data, so the row is looked up by mode 2 rather
    // than assumed from its position.
    const int french = popup->findData(2);
    popup->setCurrentIndex(french);
    alerts().answer(1);
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user. The
    // signal is emitted by hand to act out that choice.
    emit popup->activated(french);
    EXPECT_EQ(alerts().shown().size(), 1);
    // The pop-up had been moved to French already, so after a refusal it must be put back to 0
    // actively; leaving it alone would show a mode the document does not have.
    EXPECT_EQ(headerMode(), 0);
    EXPECT_EQ(con(doc()).documentEditMode(), 0);
    // Confirmed: the change is made and the pop-up shows it.
    alerts().answer(0);
    popup->setCurrentIndex(french);
    emit popup->activated(french);
    EXPECT_EQ(con(doc()).documentEditMode(), 2);
    EXPECT_EQ(headerMode(), 2);
}

// ---- Validation wired to the window ----

TEST_F(WindowTest, TheControllerAppliesTheRulesToItsCommands) {
    EXPECT_TRUE(con(doc()).validateMenuItem(QStringLiteral("doReffer:")));
    EXPECT_TRUE(con(doc()).validateMenuItem(QStringLiteral("goToFrenchEditMode:")));
    services.webShown = true;
    EXPECT_FALSE(con(doc()).validateMenuItem(QStringLiteral("goToFrenchEditMode:")));
    EXPECT_TRUE(con(doc()).validateMenuItem(QStringLiteral("doWebSearch:")));  // rule 15
    // Switched off before the Asian mode is entered, so the refusals that follow come from the
    // mode alone.
    services.webShown = false;
    con(doc()).changeEditMode(8);
    EXPECT_FALSE(con(doc()).validateMenuItem(QStringLiteral("doReffer:")));
    EXPECT_FALSE(con(doc()).validateMenuItem(QStringLiteral("doWebSearch:")));
    EXPECT_FALSE(con(doc()).validateMenuItem(QStringLiteral("showStyleSetup:")));
    // A command nobody answers stays off on the toolbar.
    EXPECT_FALSE(con(doc()).validateToolbarItem(QStringLiteral("noSuchCommand:")));
}

// ---- Commands reaching other panes ----

TEST_F(WindowTest, MailCarriesTheTranslationAndAFailedHandOffIsReported) {
    // The text has characters that must be percent-encoded in a mailto link: the Japanese ones as
    // UTF-8, and the &, which would otherwise begin another field of the link.
    setPairs({QStringLiteral("One.|日本 a&b")});
    EXPECT_TRUE(part().createMail());
    ASSERT_EQ(launched.size(), 1);
    EXPECT_EQ(launched[0], QStringLiteral("xdg-open mailto:?&BODY=") +
                               QString::fromLatin1(QUrl::toPercentEncoding(::makeTranText(doc()))));
    // Spells out the encoding independently of the expression above: the two characters are the
    // UTF-8 bytes E6 97 A5 and E6 9C AC.
    EXPECT_TRUE(launched[0].contains(QLatin1String("%E6%97%A5%E6%9C%AC")));
    EXPECT_TRUE(alerts().shown().isEmpty());
    launchResult = false;
    // The same mail with a launcher that reports failure: createMail() returns false and one alert
    // is shown, where the success before it showed none.
    EXPECT_FALSE(part().createMail());
    EXPECT_EQ(alerts().shown().size(), 1);
}

TEST_F(WindowTest, SidePanelTogglesAreStored) {
    // Read beforehand so that the test expects the opposite of whatever state the pane starts in,
    // not a fixed default.
    const bool yakugoBefore = con(doc()).isVisibleYakugoPane();
    part().toggleYakugoPane();
    part().switchPanes();
    part().drawerWillResizeContents(QSizeF(210.7, 480.2));
    TRAppPreference& pref = TUDocumentContext::instance().appPref();
    const QString section = QLatin1String(kTRSidePanelStateSection);
    EXPECT_EQ(pref.boolForSection(section, QStringLiteral("YakugoVisible")), !yakugoBefore);
    EXPECT_TRUE(pref.boolForSection(section, QStringLiteral("YakugoUpper")) ==
                con(doc()).getSidePanelInfo().yakugoUpper);
    // The size is stored as whole numbers with the fraction cut off: 210.7 becomes 210, where
    // rounding would give 211.
    EXPECT_EQ(pref.intForSection(section, QStringLiteral("DrawerContentSizeWidth")), 210);
    EXPECT_EQ(pref.intForSection(section, QStringLiteral("DrawerContentSizeHeight")), 480);
    const bool dic = con(doc()).getSidePanelInfo().dicVisible;
    // Called twice because forcing must not act as a toggle: a second call on an open pane has to
    // leave it open.
    part().forceOpenDictPane();
    part().forceOpenDictPane();
    EXPECT_TRUE(con(doc()).getSidePanelInfo().dicVisible);
    // If the pane was open from the start, forcing it changes nothing and there may be nothing to
    // store, so dic makes the check pass in that case.
    EXPECT_TRUE(pref.boolForSection(section, QStringLiteral("DicVisible")) || dic);
}

TEST_F(WindowTest, TheCurrentWordIsTheFirstUnderlinedRunElseTheSelection) {
    setPairs({QStringLiteral("The red cat.|x")});
    view().startEditing(TUMakeGrid(kTUColumnOriginal, 0), nullptr);
    view().setSelectedRange({0, 3});
    // Starts as true, so the EXPECT_FALSE below proves that currentWord writes the flag even when
    // there is no mark.
    bool marked = true;
    EXPECT_EQ(part().currentWord(&marked), QStringLiteral("The"));
    EXPECT_FALSE(marked);
    // Counting from 0, "red" covers positions 4 to 6 of "The red cat." The selection is still on
    // "The", so the next result shows that the underline takes precedence.
    doc().pairsOfGrid().at(0)->originalString().addAttribute(QLatin1String(kTUUnderlineAttributeName), 1, {4, 3});
    EXPECT_EQ(part().currentWord(&marked), QStringLiteral("red"));
    EXPECT_TRUE(marked);
}

// ---- Tool strip ----

TEST_F(WindowTest, AToolStripSearchHeadsTheRecentsOnceAndBecomesTheFindString) {
    setPairs({QStringLiteral("alpha|"), QStringLiteral("beta|")});
    TRToolView* strip = part().toolView();
    strip->setMaximumRecents(-1);
    // Twelve different searches against a maximum of -1: the list still ends at ten entries, so a
    // negative maximum means neither unlimited nor empty.
    for (int i = 0; i < 12; ++i) {
        strip->searchField()->setText(QStringLiteral("w%1").arg(i));
        strip->searchWithBackwardFlag(false);
    }
    EXPECT_EQ(strip->recentSearches().size(), 10);
    strip->searchField()->setText(QStringLiteral("beta"));
    EXPECT_TRUE(strip->searchWithBackwardFlag(false));
    // Another search comes between the two for "beta", so that "beta" is no longer the newest. The
    // repeat must then move it to the head instead of adding a second entry.
    strip->searchField()->setText(QStringLiteral("w5"));
    strip->searchWithBackwardFlag(true);
    strip->searchField()->setText(QStringLiteral("beta"));
    strip->searchWithBackwardFlag(false);
    EXPECT_EQ(strip->recentSearches().first(), QStringLiteral("beta"));
    EXPECT_EQ(strip->recentSearches().count(QStringLiteral("beta")), 1);
    EXPECT_EQ(TRFindCtlr::sharedInstance().findString(), QStringLiteral("beta"));
    // "beta" is the second pair, row 1 counted from 0, so the search also moved the edited cell.
    EXPECT_EQ(view().editGrid().y, 1);
}

TEST_F(WindowTest, TheBookmarkListOfADocumentWithoutBookmarksHoldsOnlyItsTitle) {
    TRToolView* strip = part().toolView();
    strip->bookmarkPulldownWillOpen();
    EXPECT_EQ(strip->bookmarkMenu()->actions().size(), 1);
    strip->updateBookmarkPopupPulldown(false);
    EXPECT_EQ(strip->bookmarkActionMenu()->actions().size(), 4);
    // Repeated with the same flag to show that updating rebuilds the menu: appending would take it
    // past four entries.
    strip->updateBookmarkPopupPulldown(false);
    EXPECT_EQ(strip->bookmarkActionMenu()->actions().size(), 4);
    strip->updateBookmarkPopupPulldown(true);
    EXPECT_EQ(strip->bookmarkActionMenu()->actions().size(), 5);
    // The web search over the editor takes the style and bookmark items away.
    wb::NotificationCenter::defaultCenter().post(QString::fromLatin1(kTRWebSearchShowOnEditorNotification),
                                                 static_cast<::TUPairCon*>(&con(doc())));
    EXPECT_FALSE(strip->stylePopupButton()->isEnabled());
    EXPECT_FALSE(strip->nextBookmarkButton()->isEnabled());
    EXPECT_TRUE(strip->searchField()->isEnabled());
    // Carries the same sender pointer as the show notification above. The sender ends up as an
    // untyped pointer, so the cast fixes which base's address is sent before the type is lost.
    wb::NotificationCenter::defaultCenter().post(QString::fromLatin1(kTRWebSearchHideOnEditorNotification),
                                                 static_cast<::TUPairCon*>(&con(doc())));
    EXPECT_TRUE(strip->bookmarkAddButton()->isEnabled());
}

}  // namespace
}  // namespace wb::editor

namespace wb::editor {
namespace {

TEST_F(WindowTest, TheEditorMenuNamesTheEditionsDictionaryCommands) {
    QMenu* menu = part().editorMenu();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->property("tag").toInt(), 1000);
    EXPECT_EQ(menu->actions()[0]->text(),
              wb::localizedString(QStringLiteral("Localizable"), QStringLiteral("EJ Refer Dictionary")));
    EXPECT_EQ(menu->actions()[1]->property("tag").toInt(), 1001);
    EXPECT_EQ(menu->actions()[1]->text(),
              wb::localizedString(QStringLiteral("Localizable"), QStringLiteral("EJ Regist Dictionary")));
    // Editing is started first so that there is an editor to ask. With CustomContextMenu the
    // widget emits a signal instead of opening its built-in menu.
    view().startEditing(TUMakeGrid(kTUColumnOriginal, 0), nullptr);
    EXPECT_EQ(view().editor()->contextMenuPolicy(), Qt::CustomContextMenu);
}

// The rules over a table of states: each row a state, an action (with tag) and the answer of
// the menu and of the toolbar.
TEST(PairConRulesTableTest, StatesAgainstActions) {
    enum Kind { Plain, Modal, Run, Web, Asian, Col3, Col4, Col2 };
    // Builds a state that passes by default, with editing on, the pair translated and column 3,
    // then changes what the kind calls for. A refusal in a row can thus be traced to that change.
    // Col3 falls into the default branch and equals Plain.
    auto state = [](Kind k) {
        TUPairConValidationState s;
        s.editing = true;
        s.editedPairTranslated = true;
        s.editColumn = 3;
        switch (k) {
            case Modal: s.modalSession = true; break;
            case Run: s.translating = true; break;
            case Web: s.webSearchShown = true; break;
            // Language 5 is the current one here, which is why the row for
            // goToAsiaLanguageEditMode: with tag 5 is allowed while other Asian rows are refused.
            case Asian: s.multiLang = s.asianMode = true; s.indexOfLang = 5; break;
            case Col4: s.editColumn = 4; break;
            case Col2: s.editColumn = 2; break;
            default: break;
        }
        return s;
    };
    // The numbers behind the rows name the menu rule and, after a slash, the toolbar rule being
    // tested. The two columns often differ, so a change to one set of rules should not be copied
    // to the other unchecked.
    const struct Row {
        Kind kind;
        const char* action;
        int tag;
        bool menu;
        bool toolbar;
    } rows[] = {
        {Plain, "anything:", 0, true, true},                // 16 / 6
        {Modal, "anything:", 0, false, false},              // 1 / 1
        {Modal, "stopTranslate:", 0, false, false},
        {Run, "doReffer:", 0, false, false},                // 1 / 2
        {Run, "stopTranslate:", 0, false, true},
        {Web, "doSolution:", 0, false, true},               // 3
        {Web, "doRodevura:", 0, false, true},               // 4
        {Asian, "doRodevura:", 0, false, true},
        {Web, "doTranslate:", 309, false, false},           // 5 / 3
        {Asian, "doTranslate:", 302, true, false},
        {Asian, "doTranslate:", 309, true, true},
        {Asian, "doBatchPhrase:", 0, false, true},
        {Asian, "showDocPreference:", 0, false, false},     // 6 / 5
        {Asian, "doReffer:", 0, false, false},              // 7 / 5
        {Web, "doReffer:", 0, true, true},
        {Col3, "doChooseYakugo:", 0, true, true},           // 8 / 4
        {Col4, "doChooseHinshi:", 0, true, true},
        {Col2, "doYakugoTaiou:", 0, false, true},
        {Web, "doYakugoTaiou:", 0, false, false},
        {Web, "toggleSidePanel:", 0, true, true},           // 9
        {Asian, "toggleYakugoPane:", 0, true, true},        // 10
        {Asian, "toggleWorkSpace:", 0, false, true},        // 11
        {Asian, "doEnglishTrnsLock:", 0, false, true},      // 12
        {Plain, "doEnglishTrnsLock:", 0, false, true},
        {Web, "goToVerifyEditMode:", 0, false, true},       // 13
        {Asian, "goToAsiaLanguageEditMode:", 5, true, true},
        {Web, "removeBookmark:", 0, false, true},           // 14
        {Asian, "registerTransMemAtBookMark:", 0, false, true},
        {Asian, "doWebSearch:", 0, false, true},            // 15
        {Web, "doWebSearch:", 0, true, true},
        {Asian, "toggleRodevura:", 0, true, false},         // toolbar 5
        {Asian, "toggleAnotherInterpret:", 0, true, false},
    };
    // A failure prints the kind as its number in the enum, so "4 doReffer:" is the Asian row.
    for (const Row& r : rows) {
        const TUPairConValidationState s = state(r.kind);
        EXPECT_EQ(TUValidatePairConMenuItem(s, QLatin1String(r.action), r.tag).enabled, r.menu)
            << r.kind << ' ' << r.action;
        EXPECT_EQ(TUValidatePairConToolbarItem(s, QLatin1String(r.action), r.tag), r.toolbar)
            << r.kind << ' ' << r.action;
    }
    // Titles and checks of rules 9, 10, 13.
    TUPairConValidationState s = state(Asian);
    EXPECT_TRUE(TUValidatePairConMenuItem(s, QStringLiteral("goToAsiaLanguageEditMode:"), 5).checked.value());
    EXPECT_FALSE(TUValidatePairConMenuItem(s, QStringLiteral("goToNormalEditMode:")).checked.value());
    // Turns on the check of the word pane's command but must not affect the side panel's title,
    // which still offers to open it.
    s.yakugoPaneShown = true;
    EXPECT_TRUE(TUValidatePairConMenuItem(s, QStringLiteral("toggleYakugoPane:")).checked.value());
    EXPECT_EQ(*TUValidatePairConMenuItem(s, QStringLiteral("toggleSidePanel:")).title,
              wb::localizedString(QStringLiteral("Message"), QStringLiteral("Open Side Panel")));
}

}  // namespace
}  // namespace wb::editor

namespace wb::editor {
namespace {

// Adds the word list to the recorded requests. hinshi is the answer handed to the window when it
// asks for the part of speech of a marked word; it is empty until a test sets it.
struct ClosingServices : RecordingServices {
    QString hinshi;
    QString currentWordHinshi(TUPairCon&) override { return hinshi; }
    void closeYakugoPanel(TUPairCon&) override { calls << QStringLiteral("close word list"); }
};

// Like WindowTest but with ClosingServices, and without replacing the mail hand-off, so tests that
// send mail belong in the other fixture.
class WindowEventsTest : public PairDocTest {
protected:
    void SetUp() override {
        PairDocTest::SetUp();
        TUSetPairConWindowServices(&services);
    }
    void TearDown() override {
        TUSetPairConWindowServices(nullptr);
        PairDocTest::TearDown();
    }
    ClosingServices services;
};

TEST_F(WindowEventsTest, APressWhileTheWordListIsOpenOnlyClosesIt) {
    setPairs({QStringLiteral("One.|Ichi"), QStringLiteral("Two.|Ni")});
    view().startEditing(TUMakeGrid(kTUColumnOriginal, 0), nullptr);
    TUPairConWindow& part = con(doc()).windowPart();
    // The open state is set directly, with no real word list behind it; the window goes by this
    // flag.
    part.setYakugoPanelOpened(true);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(300, 40), QPointF(300, 40), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    con(doc()).showWindow();
    con(doc()).pairWin()->activateWindow();
    // The press is sent once window and application are active. If the platform never activates
    // the window, the test stops here instead of failing later as if the press had been handled
    // wrongly.
    ASSERT_TRUE(QTest::qWaitForWindowActive(con(doc()).pairWin()));
    ASSERT_EQ(QGuiApplication::applicationState(), Qt::ApplicationActive);
    // Sent to the viewport, because that is the widget of a scroll area that receives mouse
    // events. sendEvent() delivers at once, so the results can be checked on the next line.
    QApplication::sendEvent(view().viewport(), &press);
    EXPECT_EQ(services.calls, QStringList{"close word list"});
    EXPECT_FALSE(part.yakugoPanelOpened());
    EXPECT_EQ(view().editGrid().y, 0);
    // Closed: presses reach the grid again.
    QApplication::sendEvent(view().viewport(), &press);
    // The log stays at one entry: the first press cleared the flag, so the second one does not ask
    // for the list to be closed again.
    EXPECT_EQ(services.calls.size(), 1);
}

TEST_F(WindowEventsTest, RegistrationSendsTheWordAndThePartOfSpeechOfAMark) {
    setPairs({QStringLiteral("The red cat.|x")});
    view().startEditing(TUMakeGrid(kTUColumnOriginal, 0), nullptr);
    // Position 8, length 3 is "cat" in "The red cat."
    view().setSelectedRange({8, 3});
    QVariantMap info;
    // info is overwritten by each notification, so the change from "cat" to "red" below proves
    // that the second command posted one of its own.
    auto token = wb::NotificationCenter::defaultCenter().observe(
        QStringLiteral("TRDicRegNotification"), nullptr, [&info](const wb::Notification& n) { info = n.userInfo; });
    con(doc()).performMenuItem(QStringLiteral("doRegister:"));
    EXPECT_EQ(info.value(QStringLiteral("TRWord")).toString(), QStringLiteral("cat"));
    EXPECT_EQ(info.value(QStringLiteral("TRHinshi")).toInt(), 0);
    // A word of a correspondence mark: its part of speech's place in "Hinshi Array".
    const QStringList names =
        wb::localizedString(QStringLiteral("Product"), QStringLiteral("Hinshi Array")).split(u',');
    // Two digits precede the name in the service's answer. The expected number is the name's place
    // in the split list, here the last one, size minus 1, so the digits must not be taken as part
    // of the name.
    services.hinshi = QStringLiteral("01") + names.last();
    // The mark on "red" wins over the selection, which is still on "cat".
    doc().pairsOfGrid().at(0)->originalString().addAttribute(QLatin1String(kTUUnderlineAttributeName), 1, {4, 3});
    con(doc()).performMenuItem(QStringLiteral("doRegister:"));
    EXPECT_EQ(info.value(QStringLiteral("TRWord")).toString(), QStringLiteral("red"));
    EXPECT_EQ(info.value(QStringLiteral("TRHinshi")).toInt(), names.size() - 1);
    // Not supported: the message line says so.
    con(doc()).performMenuItem(QStringLiteral("doEiwa:"));
    EXPECT_EQ(con(doc()).messageText(), wb::localizedString(QStringLiteral("Message"), QStringLiteral("NoSupport")));
}

TEST_F(PairConTest, TheJapaneseToEnglishQuestionKeepsTheContents) {
    // The edition is a process-wide setting. It is set before the document is made, so that
    // document and window are built under it, and put back at the end for the tests that follow.
    wb::Edition::set(wb::EditionKind::JE);
    TUDocument& d = newDocument();
    d.makeWindowControllers();
    d.pairsOfGrid().at(0)->setOrigin(QStringLiteral("一つ"), false);
    alerts().answer(1);
    con(d).performMenuItem(QStringLiteral("goToFrenchEditMode:"));
    ASSERT_EQ(alerts().shown().size(), 1);
    const QString text = alerts().shown()[0].informativeText;
    // The sentence must come last, on a line of its own, after the question itself.
    EXPECT_TRUE(text.endsWith(u'\n' + wb::localizedString(QStringLiteral("Message"),
                                                          QStringLiteral("Current editing contents are kept."))))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("%@")));
    wb::Edition::set(wb::EditionKind::EJ);
}

// Example sentences: the Japanese-to-English editor's menu offers them after its dictionary
// commands, and the message line says they are not supported; the other edition has no such item.
TEST_F(PairConTest, TheJapaneseToEnglishExampleCommandSaysNotSupported) {
    wb::Edition::set(wb::EditionKind::JE);
    TUDocument& d = newDocument();
    d.makeWindowControllers();
    QMenu* menu = con(d).windowPart().editorMenu();
    ASSERT_EQ(menu->actions().size(), 3);
    QAction* example = menu->actions()[2];
    EXPECT_EQ(example->data().toString(), QStringLiteral("doExample:"));
    EXPECT_EQ(example->text(), wb::localizedString(QStringLiteral("Localizable"), QStringLiteral("JE Example")));
    // Emitted by hand in place of opening the menu, so that whatever prepares the items beforehand
    // gets its turn.
    emit menu->aboutToShow();
    // An ASSERT because trigger() does nothing on a disabled action, and the missing message would
    // then point to the wrong cause.
    ASSERT_TRUE(example->isEnabled());
    example->trigger();
    EXPECT_EQ(con(d).messageText(), wb::localizedString(QStringLiteral("Message"), QStringLiteral("NoSupport")));
    wb::Edition::set(wb::EditionKind::EJ);
    // The same window that offered the command now refuses it, so the edition is looked up at
    // validation time and not remembered from when the window was built.
    EXPECT_FALSE(con(d).validateMenuItem(QStringLiteral("doExample:")));
}

// Into or out of an Asian mode every translation is emptied: the question says that, not that
// the contents are kept. Between European modes without tail texts the contents are kept.
TEST_F(PairConTest, TheJapaneseToEnglishQuestionSaysWhenTranslationsAreDiscarded) {
    wb::Edition::set(wb::EditionKind::JE);
    const auto msg = [](const char* key) { return wb::localizedString(QStringLiteral("Message"), QString::fromLatin1(key)); };
    const QString kept = msg("Current editing contents are kept.");
    const QString discarded = msg("Are you OK that all translations are discarded?");
    // A text equal to its key would mean that there is no wording of its own in the table, and the
    // comparisons below would prove little.
    ASSERT_NE(discarded, QLatin1String("Are you OK that all translations are discarded?")) << "authored";
    // Exactly one of saysDiscarded and saysKept is true in a row. The second row differs from the
    // first just in having no translation: with nothing to lose, even the change to Korean says
    // that the contents are kept.
    const struct {
        int from;  // edit mode before
        const char* command;
        bool translation;
        bool saysDiscarded, saysKept;
    } cases[] = {
        {kTUEditModeNormal, "goToKoreanEditMode:", true, true, false},
        {kTUEditModeNormal, "goToKoreanEditMode:", false, false, true},
        {7, "goToFrenchEditMode:", true, true, false},
        {7, "goToChineseEditMode:", true, true, false},
        {2, "goToGermanEditMode:", true, false, true},
        {kTUEditModeNormal, "goToFrenchEditMode:", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << ' ' << c.command << ' ' << c.translation);
        TUDocument& d = newDocument();
        d.makeWindowControllers();
        d.pairsOfGrid().at(0)->setOrigin(QStringLiteral("一つ"), false);
        con(d).changeEditMode(c.from);  // a new document starts in the last mode chosen
        // Set after the mode change so that the change has no translation to empty; the question
        // then finds one when the command runs.
        if (c.translation) d.pairsOfGrid().at(0)->setTranslate(QStringLiteral("one"), false);
        const qsizetype before = alerts().shown().size();
        // Button 1 declines, as the test is about the wording and not about what the change does.
        alerts().answer(1);
        con(d).performMenuItem(QString::fromLatin1(c.command));
        ASSERT_EQ(alerts().shown().size(), before + 1);
        const QString text = alerts().shown().last().informativeText;
        // The two sentences are used differently: the discard warning is the whole text, while the
        // one about keeping follows the question after a line break.
        EXPECT_EQ(text == discarded, c.saysDiscarded) << text.toStdString();
        EXPECT_EQ(text.endsWith(u'\n' + kept), c.saysKept) << text.toStdString();
    }
    wb::Edition::set(wb::EditionKind::EJ);
}

}  // namespace
}  // namespace wb::editor

namespace wb::editor {
namespace {

TEST_F(WindowEventsTest, TheStylePopupListsTheDocumentsStylesAndAppliesTheChosenOne) {
    TRToolView* strip = con(doc()).windowPart().toolView();
    const QStringList names = doc().styleManager().styleTemplateNameArray();
    ASSERT_EQ(strip->stylePopupButton()->count(), names.size());
    // With one style there is no other to choose, and index 1 below would be out of range.
    if (names.size() < 2) GTEST_SKIP() << "one style only";
    EXPECT_EQ(strip->stylePopupButton()->currentIndex(), doc().styleManager().selectedStyleTemplateIndex());
    int refreshed = 0;
    auto token = wb::NotificationCenter::defaultCenter().observe(
        QString::fromLatin1(kTRWorkSpaceRefreshActiveViewNotification), nullptr,
        [&refreshed](const wb::Notification&) { ++refreshed; });
    // Picks a style that is not selected: 1 gives 0, and any other selection gives 1. Both indexes
    // exist, as there are at least two names.
    const int other = doc().styleManager().selectedStyleTemplateIndex() == 1 ? 0 : 1;
    emit strip->stylePopupButton()->activated(other);
    EXPECT_EQ(doc().styleManager().selectedStyleTemplateIndex(), other);
    EXPECT_EQ(strip->stylePopupButton()->currentIndex(), other);
    // Exactly one refresh per choice. A count of 2 would mean that updating the pop-up's own index
    // applied the style a second time.
    EXPECT_EQ(refreshed, 1);
}

}  // namespace
}  // namespace wb::editor

namespace wb::editor {
namespace {

TEST_F(WindowEventsTest, ClosingTheLastWindowTellsTheTransMemWindowWithoutAController) {
    QList<const void*> senders;
    auto token = wb::NotificationCenter::defaultCenter().observe(
        QStringLiteral("TMKeyWindowCloseNotification"), nullptr,
        [&senders](const wb::Notification& n) { senders << n.sender; });
    con(doc()).showWindow();
    con(doc()).pairWin()->close();
    // Handles what closing the window has posted before the senders are counted.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(senders.size(), 1);
    // The close notification has to go out once and without a sender, so a receiver cannot use the
    // sender to reach the controller of the window that was closed.
    EXPECT_EQ(senders[0], nullptr);
}

}  // namespace
}  // namespace wb::editor

namespace wb::editor {
namespace {

TEST_F(WindowTest, DuringARunOnlyTheToolbarsStopItemIsEnabled) {
    // Connects the translation run to the toolbar for this test. The hooks are process-wide and
    // are taken out again on the last line.
    TUInstallWindowToolbarHooks();
    TRAppPreference* pref = TUDocumentContext::instance().appPreference;
    pref->setObject(wb::PlistValue(false), QStringLiteral("TRAppearance"), QStringLiteral("TRShowProgress"));
    setPairs({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    view().startEditing(TUMakeGrid(kTUColumnOriginal, 0), nullptr);
    QAction* tran = bar().item(QStringLiteral("Tran"));
    EXPECT_TRUE(tran->isEnabled());
    tran->trigger();  // tag 309 from the edited row to the last
    // trigger() has returned while the run is still going, so it continues from the event loop.
    // That leaves room for the checks below, as no events are processed between them.
    ASSERT_TRUE(con(doc()).isLoop());
    // The item is the same action with its command exchanged, which is why triggering it a second
    // time stops the run.
    EXPECT_EQ(tran->property("selector").toString(), QStringLiteral("stopTranslate:"));
    EXPECT_TRUE(tran->isEnabled());
    EXPECT_FALSE(bar().item(QStringLiteral("Ref"))->isEnabled());
    EXPECT_FALSE(bar().item(QStringLiteral("Create Mail"))->isEnabled());
    EXPECT_FALSE(con(doc()).validateMenuItem(QStringLiteral("goToFrenchEditMode:")));
    tran->trigger();  // stop
    // Stopping is a request that takes effect later, so events are processed for up to 5 seconds.
    // The run's end and the return of the item's command are waited for separately, since one may
    // come before the other.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !con(doc()).isLoop(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return tran->property("selector").toString() == QLatin1String("doTranslate:"); }, 5000));
    EXPECT_TRUE(bar().item(QStringLiteral("Ref"))->isEnabled());
    TUSetTranslateToolbarHooks(nullptr);
}

}  // namespace
}  // namespace wb::editor
