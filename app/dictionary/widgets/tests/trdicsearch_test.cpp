// The dictionary reference window, offscreen, over a scripted look-up.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

#include "test_app.h"

#include <cstring>

#include "wb/alert.h"
#include "wb/dictionary/cdicserch.h"
#include "wb/dictionary/trdicsearch.h"
#include "wb/notification_center.h"
#include "wb/string_tables.h"
#include "wb/textconv.h"
#include "wb/user_defaults.h"

namespace {

// Drives the shared reference window through its fields and buttons, with a scripted look-up
// installed in place of a real one, and checks the texts, history, warnings and notifications that
// follow. The path is the same as for a user: a word goes into the field, a button or key starts
// the look-up, the maker supplies a search object, and its Shift-JIS answer comes back as the
// result text. The window outlives the single test, so set-up empties its history and tear-down
// removes the maker. Expected messages are fetched by key from the DicSearch string table, so a
// change of wording there does not break a test.
QString dicSearch(const char* key) {
    return wb::localizedString(QStringLiteral("DicSearch"), QString::fromLatin1(key));
}

// Answers every look-up with "<word>: 走る" in Shift-JIS and notes the words asked.
class ScriptedSearch : public CDicSerch {
public:
    // The list is borrowed, not owned, and must outlive the search object; the fixture passes its
    // own member.
    explicit ScriptedSearch(QStringList* words) : words_(words) {}
    // The word arrives as Shift-JIS bytes, so it is decoded once for the list and once to build
    // the answer, which is encoded again before it goes into the caller's buffer.
    int DicSerch(char* buffer, const char* word) override {
        words_->append(sjis2unicode(word, qsizetype(std::strlen(word))));
        const QByteArray text = unicode2sjis(sjis2unicode(word, qsizetype(std::strlen(word))) + QString::fromUtf8(": 走る"));
        // strncpy stops at kBufferSize - 1 bytes and fills what a shorter answer leaves with
        // zeros, so the text ends inside the buffer.
        std::strncpy(buffer, text.constData(), kBufferSize - 1);
        return 0;
    }

private:
    QStringList* words_;
};

class DicSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        // The lambda captures this fixture, so the maker must not stay installed after the test;
        // TearDown replaces it with an empty one.
        CDicSerch::setMaker([this](TRDocumentTranManager*) { return std::make_unique<ScriptedSearch>(&words); });
        window().showWindow();
        // Words looked up by an earlier test would otherwise still be in the pop-up and upset the
        // exact history comparisons.
        window().historyPopUp()->clear();
        window().historyPopUp()->setEnabled(false);
    }
    void TearDown() override {
        CDicSerch::setMaker({});
        window().hide();
    }
    static TRDicSearchController& window() { return TRDicSearchController::sharedInstanse(); }
    // Delivers one key press carrying the given text. sendEvent returns after the field has
    // handled it, so the field can be checked on the next line without turning the event loop.
    static void type(QWidget* field, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(field, &press);
    }

    QStringList words;
    wb::ScriptedAlerts alerts;
};

TEST_F(DicSearchTest, ALookUpTakesTheWordWithoutBlanksIntoTheHistoryAndShowsItsJapaneseText) {
    EXPECT_EQ(window().resultTextView()->toPlainText(), dicSearch("Dont set yet"));
    // Blanks at both ends, and of both kinds: two spaces before and a tab after must all go.
    window().searchTextField()->setText(QStringLiteral("  run\t"));
    window().refButton()->click();
    EXPECT_EQ(window().searchTextField()->text(), QStringLiteral("run"));
    EXPECT_EQ(window().history(), QStringList{QStringLiteral("run")});
    EXPECT_EQ(window().resultTextView()->toPlainText(), QString::fromUtf8("run: 走る"));
    EXPECT_EQ(words, QStringList{QStringLiteral("run")});
    // Twice looked up, twice in the history, newest first.
    window().searchTextField()->setText(QStringLiteral("walk"));
    // Each click makes one look-up, so with the first "run" the scripted search has now been asked
    // three times.
    window().refButton()->click();
    window().searchTextField()->setText(QStringLiteral("run"));
    window().refButton()->click();
    EXPECT_EQ(window().history(), (QStringList{"run", "walk", "run"}));
    // Choosing an item only fills the field.
    window().headwordPopupMenuSelected(1);
    // Index 1 of run, walk, run is "walk". The result still belongs to the last "run", and the
    // count of words asked stays at three.
    EXPECT_EQ(window().searchTextField()->text(), QStringLiteral("walk"));
    EXPECT_EQ(window().resultTextView()->toPlainText(), QString::fromUtf8("run: 走る"));
    EXPECT_EQ(words.size(), 3);
    // No word: the look-up says so.
    CDicSerch::setMaker({});
    window().searchTextField()->clear();
    window().refButton()->click();
    // The empty word leaves no item behind: the three from before are still all there.
    EXPECT_EQ(window().history().size(), 3);
}

TEST_F(DicSearchTest, LengthLimitsWhenTypingAndWhenHandedIn) {
    // The 101st typed byte is refused, with the warning.
    window().searchTextField()->setFocus();
    // 99 one-byte letters leave room for exactly one more, so "b" is taken as the 100th and "c" is
    // the first one over.
    window().searchTextField()->setText(QString(99, u'a'));
    type(window().searchTextField(), QStringLiteral("b"));
    EXPECT_EQ(window().searchTextField()->text().size(), 100);
    type(window().searchTextField(), QStringLiteral("c"));
    // Comparing the whole text shows that the refused key neither replaced the last letter nor cut
    // anything.
    EXPECT_EQ(window().searchTextField()->text(), QString(99, u'a') + u'b');
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown()[0].message, dicSearch("Length Warning"));
    // A 120-byte word handed in: the warning, and its first 100 bytes looked up.
    window().setWord(QString(120, u'w'), 0);
    ASSERT_EQ(alerts.shown().size(), 2);
    EXPECT_EQ(alerts.shown()[1].message, dicSearch("Reference WarningEJ"));
    // The letters are one byte each in Shift-JIS, so 100 bytes are 100 characters here. The alert
    // count of two includes the one from typing.
    EXPECT_EQ(words.last(), QString(100, u'w'));
}

TEST_F(DicSearchTest, ReturnPressesLookUpAndTabTypesNothing) {
    window().show();
    window().searchTextField()->setText(QStringLiteral("swim"));
    // The event carries a tab character as its text, so a field that simply inserted the text of a
    // key would end up with "swim" and a tab.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(window().searchTextField(), &tab);
    EXPECT_EQ(window().searchTextField()->text(), QStringLiteral("swim"));
    EXPECT_TRUE(words.isEmpty());
    QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // No button is clicked here: the key alone has to lead to the look-up.
    QApplication::sendEvent(window().searchTextField(), &ret);
    EXPECT_EQ(words, QStringList{QStringLiteral("swim")});
}

TEST_F(DicSearchTest, PastedLineBreaksBecomeSpaces) {
    // One line break and one tab, each expected to become a single space.
    QApplication::clipboard()->setText(QStringLiteral("run\naway\tfast"));
    window().searchTextField()->clear();
    window().searchTextField()->PasteString();
    EXPECT_EQ(window().searchTextField()->text(), QStringLiteral("run away fast"));
}

TEST_F(DicSearchTest, OnlyThisWindowsPopUpAddsToTheHistory) {
    window().show();
    window().searchTextField()->setText(QStringLiteral("swim"));
    // A combo box outside the window is opened and closed while the field holds a word; a handler
    // that reacted to any pop-up would put "swim" into the history.
    QComboBox other;
    other.addItems({QStringLiteral("a"), QStringLiteral("b")});
    other.show();
    other.showPopup();
    other.hidePopup();
    EXPECT_TRUE(window().history().isEmpty());
    window().historyPopUp()->showPopup();
    window().historyPopUp()->hidePopup();
    // The same two calls on the window's own pop-up take the word in the field into the history.
    EXPECT_EQ(window().history(), QStringList{QStringLiteral("swim")});
}

TEST_F(DicSearchTest, TheButtonsAskForTheRegistrationAndTheDictionaryPane) {
    QStringList posted;
    // Both observers append to one list, so the final comparison checks the contents and the order
    // of the two notifications together. The word and the TRHinshi value are joined by a slash,
    // which gives "blorp/0".
    wb::ObserverToken reg = wb::NotificationCenter::defaultCenter().observe(
        QString::fromLatin1(kTRDicRegNotification), nullptr, [&](const wb::Notification& n) {
            posted << n.userInfo.value(QStringLiteral("TRWord")).toString() + u'/' +
                          n.userInfo.value(QStringLiteral("TRHinshi")).toString();
        });
    wb::ObserverToken pane = wb::NotificationCenter::defaultCenter().observe(
        QStringLiteral("TROpenPrePanefNotification"), nullptr,
        [&](const wb::Notification& n) { posted << n.userInfo.value(QStringLiteral("TRPaneLabel")).toString(); });
    window().searchTextField()->setText(QStringLiteral("blorp"));
    window().regButton()->click();
    window().dicButton()->click();
    EXPECT_EQ(posted, (QStringList{"blorp/0", "PageLexiconEJ"}));
}

TEST_F(DicSearchTest, TheFrameIsKeptAsTextAndAFrameOnNoScreenIsNotUsed) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The position is taken relative to the available area, so the frame lies on the screen
    // wherever that area begins.
    window().setGeometry(screen.x() + 30, screen.y() + 40, 300, 200);
    window().saveFrame();
    const QString kept = wb::UserDefaults::standard().string(QStringLiteral("DicRefWindowFrame"));
    // With an available area starting at 0, 0 the kept text is {{30, 40}, {300, 200}}: position
    // first, then size.
    EXPECT_EQ(kept, QStringLiteral("{{%1, %2}, {300, 200}}").arg(screen.x() + 30).arg(screen.y() + 40));
    // Position and size both differ from the kept frame, so restoring has to bring back all four
    // numbers.
    window().setGeometry(screen.x() + 100, screen.y() + 100, 310, 210);
    window().setFrameFromReference();
    EXPECT_EQ(window().geometry(), QRect(screen.x() + 30, screen.y() + 40, 300, 200));
    // A number that cannot be read, a frame far outside the screen, and no text at all: each has
    // to end with the window in the middle of the screen.
    for (const char* bad : {"{{x, 1}, {2, 3}}", "{{-90000, -90000}, {300, 200}}", ""}) {
        wb::UserDefaults::standard().setObject(QStringLiteral("DicRefWindowFrame"), QString::fromLatin1(bad));
        window().setGeometry(screen.x(), screen.y(), 300, 200);
        window().setFrameFromReference();
        // The tolerance of two pixels, counted over x and y together, allows for halves lost when
        // odd sizes are centred.
        EXPECT_LE((window().frameGeometry().center() - screen.center()).manhattanLength(), 2) << bad;
    }
}

}  // namespace
