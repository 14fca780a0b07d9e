// The unknown-word walk over a fake pair view, and its panel shown offscreen.
#include "wb/app/trunknown.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "wb/alert.h"
#include "wb/apptest/checking_transrv.h"
#include "wb/apptest/fake_unknown_word_view.h"
#include "wb/engine_session.h"
#include "wb/string_tables.h"
#include "wb/system_log.h"
#include "wb/testsupport/recording_transrv.h"
#include "wb/textconv.h"

namespace {

using wb::apptest::FakeUnknownWordPairView;

// Built on first use and kept for the whole run. argc and argv are static because QApplication
// keeps references to them.
QApplication& app() {
    static int argc = 1;
    static char name[] = "unknown_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

// Unknown words are those written with a "q" followed by another "q" ("qqa", "qqb").
QString findQq(const QString& text, TUTextRange* range) {
    // The search starts at range->location and, on a hit, writes the word's place back. In "The
    // last has qqword in it." a start of 0 gives {13, 6}. A null string means nothing was found,
    // and the range then stays as it was.
    const qsizetype at = text.indexOf(QStringLiteral("qq"), range->location);
    if (at < 0) return QString();
    qsizetype end = at;
    while (end < text.size() && text.at(end).isLetter()) ++end;
    *range = {at, end - at};
    return text.mid(at, end - at);
}

// The walker is built from the view, so the view has to be declared before it. The alerts member
// collects what would otherwise be shown to the user, and the tests read it back.
class UnknownWalkTest : public ::testing::Test {
protected:
    void SetUp() override { app(); }
    FakeUnknownWordPairView view;
    TUPairViewUnknown walker{view, findQq};
    wb::ScriptedAlerts alerts;
};

TEST_F(UnknownWalkTest, NothingEditedShowsNoUnregisteredWord) {
    // The text does hold an unknown word, but no pair is being edited, so the walk has no place to
    // start and reports nothing found.
    view.originals = {QStringLiteral("a qqa word")};
    walker.showUnknownPanel();
    EXPECT_EQ(view.messages,
              QStringList{wb::localizedString(QStringLiteral("Message"),
                                              QStringLiteral("No unregistered word"))});
    EXPECT_FALSE(walker.sharedUnknownCtlr().isVisible());
}

TEST_F(UnknownWalkTest, AWordInTheLastPairIsFoundThenTheWalkEnds) {
    view.originals = {QStringLiteral("All known here."), QStringLiteral("Fine too."),
                      QStringLiteral("The last has qqword in it.")};
    view.edited = 0;
    view.selection = {3, 0};
    walker.showUnknownPanel();
    // A find sends one empty message instead of a text. Pair 1 has no unknown word and is passed
    // over without a message of its own.
    EXPECT_EQ(view.messages, QStringList{QString()});
    EXPECT_EQ(view.edited, 2);
    EXPECT_EQ(view.selection.location, 13);
    EXPECT_EQ(view.selection.length, 6);
    TRUnknownCtlr& panel = walker.sharedUnknownCtlr();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.wordField()->text(), QStringLiteral("qqword"));
    EXPECT_EQ(panel.wordField()->selectedText(), QStringLiteral("qqword"));

    // Nothing follows "qqword" in the last pair, so the walk reports its end and closes the panel
    // instead of starting over at pair 0.
    panel.nextSearch();
    EXPECT_EQ(view.messages.last(), wb::localizedString(QStringLiteral("Message"),
                                                        QStringLiteral("Reached to the last")));
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(view.edited, 2);  // the editor is left as it was
}

TEST_F(UnknownWalkTest, TheCommandStartsAtTheWordUnderTheInsertionPoint) {
    view.originals = {QStringLiteral("one qqa two qqb")};
    view.edited = 0;
    // "qqa" covers 4 to 6. A search from 6 itself would miss it and land on "qqb" at 12, so the
    // command has to step back to the start of the word first.
    view.selection = {6, 0};  // inside "qqa"
    walker.showUnknownPanel();
    EXPECT_EQ(walker.sharedUnknownCtlr().wordField()->text(), QStringLiteral("qqa"));
    // Goes on behind the word found before; once no word is left the answer is a null string.
    EXPECT_EQ(walker.getUnregWord(), QStringLiteral("qqb"));
    EXPECT_TRUE(walker.getUnregWord().isNull());
}

TEST_F(UnknownWalkTest, ReplacingAndRegistering) {
    view.originals = {QStringLiteral("see qqa and qqb")};
    view.edited = 0;
    walker.showUnknownPanel();
    TRUnknownCtlr& panel = walker.sharedUnknownCtlr();
    // The same text: an alert and the pair unchanged.
    panel.wordField()->setText(QStringLiteral("qqa"));
    // The word passed in equals the one found, so the replacement would change nothing and is
    // refused with an alert.
    walker.replaceUnknown(QStringLiteral("qqa"));
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(
        alerts.shown()[0].message,
        wb::localizedString(QStringLiteral("Localizable"),
                            QStringLiteral("replace unknown string is same to input string")));
    EXPECT_EQ(view.originals[0], QStringLiteral("see qqa and qqb"));
    // Another text replaces the word and the search goes on.
    panel.wordField()->setText(QStringLiteral("cat"));
    // Takes the new text from the word field, writes it over the found word and searches on. "cat"
    // is as long as "qqa", so "qqb" is still at 12.
    panel.replace();
    EXPECT_EQ(view.originals[0], QStringLiteral("see cat and qqb"));
    EXPECT_EQ(panel.wordField()->text(), QStringLiteral("qqb"));
    EXPECT_EQ(view.selection.location, 12);
    panel.registDict();
    EXPECT_EQ(view.registrations, 1);
    // The panel hands itself over as the sender of the registration.
    EXPECT_EQ(view.registerSender, &panel);
    panel.dialogCancel();
    EXPECT_FALSE(panel.isVisible());
    // Nothing edited: replacing does nothing.
    view.edited = -1;
    walker.replaceUnknown(QStringLiteral("x"));
    EXPECT_EQ(view.originals[0], QStringLiteral("see cat and qqb"));
}

TEST_F(UnknownWalkTest, TheWordFieldTakesAtMost255ShiftJisBytes) {
    view.originals = {QStringLiteral("qqa")};
    view.edited = 0;
    walker.showUnknownPanel();
    TRUnknownCtlr& panel = walker.sharedUnknownCtlr();
    // This character takes two bytes in Shift-JIS, so 127 of them and one ASCII letter make 127 *
    // 2 + 1 = 255 bytes, which just fits.
    panel.wordField()->setText(QString(127, QChar(0x6F22)) + QStringLiteral("a"));  // 255 bytes
    panel.controlTextDidChange();
    EXPECT_TRUE(alerts.shown().isEmpty());
    const QString accepted = panel.wordField()->text();
    panel.wordField()->setText(QString(128, QChar(0x6F22)));  // 256 bytes
    panel.controlTextDidChange();
    // 128 * 2 = 256 bytes is one too many: the field goes back to the last accepted text and a
    // single alert is shown.
    EXPECT_EQ(panel.wordField()->text(), accepted);
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown()[0].message,
              wb::localizedString(QStringLiteral("Localizable"),
                                  QStringLiteral("Max sentence length error")));
}

TEST(UnknownWalk, ThroughTheEngineAnOutOfRangeAnswerIsNothingFound) {
    app();
    wb::testsupport::RecordingTranSrv fake;
    wb::apptest::CheckingTranSrv checking(fake);
    // The dictionary reaches the engine through a function; here it returns a checking wrapper
    // around the scripted fake, so the calls can be examined at the end.
    TRTranManagerDict dict([&] { return &checking; });
    FakeUnknownWordPairView view;
    TUPairViewUnknown walker(view, [&](const QString& text, TUTextRange* range) {
        return dict.searchUnreg(text, range);
    });
    // Swallows the log lines of this test; the empty function at the end takes the sink away
    // again.
    wb::setSystemLogSinkForTesting([](const QString&) {});
    view.originals = {QStringLiteral("aあb漢c")};
    view.edited = 0;
    // The engine counts in Shift-JIS bytes, the view in characters. The bytes are a 0, あ 1-2, b 3,
    // 漢 4-5, c 6, so start 4 with length 2 becomes character 3 with length 1.
    fake.script.unregStart = 4;
    fake.script.unregLength = 2;
    fake.script.unregWord = unicode2sjis(QStringLiteral("漢")).chopped(1).toStdString();
    EXPECT_EQ(walker.scanUnregWord(0), QStringLiteral("漢"));
    EXPECT_EQ(view.selection.location, 3);
    EXPECT_EQ(view.selection.length, 1);
    // 5 + 9 = 14 runs past the 7 bytes of the text. The answer must count as nothing found and
    // leave the selection alone, not be cut to fit.
    fake.script.unregStart = 5;
    fake.script.unregLength = 9;
    view.selection = {0, 0};
    EXPECT_TRUE(walker.scanUnregWord(0).isNull());
    EXPECT_EQ(view.selection.location, 0);
    EXPECT_TRUE(checking.violations().empty());
    // The search must have given the engine lock back by now, also after the rejected answer.
    EXPECT_FALSE(wb::engineAccessHeldByCurrentThread());
    wb::setSystemLogSinkForTesting({});
}

}  // namespace
