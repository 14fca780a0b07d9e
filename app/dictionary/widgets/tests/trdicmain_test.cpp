// The registration dialog's controller over a fake window and a real user dictionary.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "test_app.h"

#include <cstring>
#include <map>
#include <vector>
#include <string>

#include "wb/alert.h"
#include "wb/dicej/egdic.h"
#include "wb/dictionary/dicreg_qt.h"
#include "wb/dictionary/srcmng.h"
#include "wb/dictionary/text_helpers.h"
#include "wb/dictionary/trdicmain.h"
#include "wb/dictionary/trdicmain_window.h"
#include "wb/sjis_convert.h"

namespace {

// Converts expected text to Shift-JIS, the encoding of the dictionary's records and of the
// dialog's messages. A NUL at the end of the converted text is dropped, since it would make the
// string unequal to one without it.
std::string S(std::string_view utf8) {
    std::string s = wb::text::utf8ToSjis(utf8);
    if (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// The numbered message as the alert shows it (argument filled in).
QString message(int table, int n, const std::string& argument = {}) {
    return NSStringWithStdString(wb::dictionary::formatMessage(wb::dictionary::messageFormat(table, n).c_str(),
                                                               argument.c_str()));
}

// Plain fields take the place of widgets: the controller reads and writes them through the
// overrides, and tests set or inspect them directly. Setting a field tells the controller nothing,
// so a test has to call postChanged or the matching handler afterwards. runModal and runSheet
// return at once, which lets a test go on working with an open dialog; endModal just counts.
class FakeView : public TRDicMainView {
public:
    using C = Control;
    QString title, dicName, head, trans, src;
    QString forms[4];
    bool formEnabled[4] = {true, true, true, true};
    QStringList labels, parts, rows;
    int pos = -1;
    int selected = -1;
    std::map<C, bool> enabled;
    C defaultButton = C::Headword;
    // Starts on a control other than the headword, so a test that expects focus there shows that
    // setFocus was called.
    C focused = C::Detail;
    bool top = false;
    bool detailed = false;
    QString layoutTitle;
    int ended = 0;

    void setTitle(const QString& t) override { title = t; }
    void setUserDicName(const QString& n) override { dicName = n; }
    QString headword() const override { return head; }
    void setHeadword(const QString& t) override { head = t; }
    QString translation() const override { return trans; }
    void setTranslation(const QString& t) override { trans = t; }
    QString source() const override { return src; }
    void setSource(const QString& t) override { src = t; }
    QString form(int i) const override { return forms[i]; }
    void setForm(int i, const QString& t) override { forms[i] = t; }
    void setFormLabels(const QStringList& l) override { labels = l; }
    void setFormEnabled(int i, bool on) override { formEnabled[i] = on; }
    void setPartsOfSpeech(const QStringList& n) override { parts = n; }
    void setPartOfSpeech(int i) override { pos = i; }
    // New rows drop the selection, because an old row number could point at a different line.
    void setLines(const QStringList& r) override {
        rows = r;
        selected = -1;
    }
    int selectedLine() const override { return selected; }
    void deselectLines() override { selected = -1; }
    void setEnabled(C c, bool on) override { enabled[c] = on; }
    // A control the dialog has not set yet counts as enabled, so a true answer alone does not
    // prove that setEnabled was called.
    bool isEnabled(C c) const override {
        auto it = enabled.find(c);
        return it == enabled.end() || it->second;
    }
    void setDefaultButton(C c) override { defaultButton = c; }
    void setFocus(C c) override { focused = c; }
    bool insertAtTop() const override { return top; }
    void setDetailed(bool d, const QString& t) override {
        detailed = d;
        layoutTitle = t;
    }
    void endEditing() override {}
    void runModal(QWidget*) override {}
    void runSheet(QWidget*) override {}
    void endModal() override { ++ended; }
};

// Each test gets its own temporary folder with an empty user dictionary, a new FakeView and a
// script of alerts. The dialog, its static settings and the line store are shared by the process,
// so SetUp points them at this fixture and TearDown has to undo that.
class TRDicMainTest : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        ASSERT_TRUE(dir.isValid());
        // The path has no extension: the dictionary adds its own, such as ".udc", and tests that
        // remove or lock the file rely on that.
        base = dir.filePath(QStringLiteral("user")).toStdString();
        // Opening with mode 0 creates the dictionary. It is closed again so that the dialog opens
        // it for itself.
        IEGDic* d = DICEJ_open(base.c_str(), 0);
        ASSERT_EQ(d->geterror(), 0);
        DICEJ_close(d);
        documents = dir.filePath(QStringLiteral("Documents"));
        TRDicMain::setFallbackFolder(documents);
        // The provider captures this fixture, so TearDown has to replace it before the fixture is
        // destroyed.
        TRDicMain::setWritablePathProvider([this](const QString&) { return QString::fromStdString(base); });
        dialog().setView(&view);
    }
    void TearDown() override {
        if (dialog().isOpen()) {
            // Clearing the changed flag before closing keeps lines left by a failed or unfinished
            // test from being treated as unsaved.
            TRDicMain::gbChangeSrc = false;
            dialog().close();
        }
        // The dialog outlives the fixture and would otherwise keep a pointer to a destroyed view.
        dialog().setView(nullptr);
        TRDicMain::setWritablePathProvider({});
        TRDicMain::setFallbackFolder({});
        // The line store is global; leftover lines would upset the line counts of the next test.
        EJS_srcmng_clear();
    }
    static TRDicMain& dialog() { return TRDicMain::sharedInstanse(); }

    // Opens the dialog on word and lets its queued work run.
    void open(const char* word, int hinshi = 0) {
        // The word and part of speech have to be set before the window is shown, since showing it
        // queues the first look-up.
        dialog().setWord(Q(word), hinshi);
        dialog().showWindow(nullptr);
        settle();
    }
    // Queued work runs, then Qt's events, then queued work again, because handling the events may
    // queue more.
    void settle() {
        dialog().runQueued();
        QCoreApplication::processEvents();
        dialog().runQueued();
    }
    // Stands for typing: stores the text in the chosen field, reports the change and lets the
    // dialog react before returning.
    void type(QString FakeView::*field, const char* text) {
        view.*field = Q(text);
        dialog().postChanged();
        settle();
    }
    // Reads the headword's record through a handle of its own, so the answer is what has reached
    // the dictionary and not what the dialog holds in memory. A failure comes back as its code in
    // angle brackets: "<-4016>" is what the tests expect for a headword that has no record.
    std::string stored(const std::string& headword) {
        IEGDic* d = DICEJ_open(base.c_str(), 2);
        static char buf[65536];
        int size = sizeof buf;
        const int rc = DICEJ_getrec(d, headword.c_str(), &size, buf);
        DICEJ_close(d);
        return rc == 0 ? std::string(buf) : "<" + std::to_string(rc) + ">";
    }
    // Lists the messages since the last clearAlerts, which moves the mark and erases nothing;
    // alerts.shown() still holds the whole history.
    QStringList alertTexts() const {
        QStringList out;
        for (qsizetype i = mark; i < alerts.shown().size(); ++i) out << alerts.shown()[i].message;
        return out;
    }
    void clearAlerts() { mark = alerts.shown().size(); }
    qsizetype mark = 0;

    QTemporaryDir dir;
    std::string base;
    QString documents;
    FakeView view;
    wb::ScriptedAlerts alerts;
};

TEST_F(TRDicMainTest, AnEmptyWordFocusesTheHeadwordAndShowsTheNounWithTheListDisabled) {
    open("");
    EXPECT_EQ(view.focused, FakeView::C::Headword);
    EXPECT_EQ(view.pos, 0);
    EXPECT_FALSE(view.isEnabled(FakeView::C::LineList));
    EXPECT_TRUE(view.rows.isEmpty());
}

TEST_F(TRDicMainTest, TwoLinesOfANewHeadwordAreStoredWhenAnotherIsLookedUpAndOnClosing) {
    open("blorp");
    // A headword without a record still gives one row, which names the word. The list stays
    // disabled because that row is not a line that could be selected.
    ASSERT_EQ(view.rows.size(), 1);
    EXPECT_TRUE(view.rows[0].contains(QLatin1String("blorp")));
    EXPECT_FALSE(view.isEnabled(FakeView::C::LineList));
    type(&FakeView::trans, "ブロープ");
    EXPECT_EQ(view.src.toStdString(), "blorp(n,*):ブロープ");
    EXPECT_TRUE(view.isEnabled(FakeView::C::Register));
    dialog().OnOK();
    settle();
    type(&FakeView::trans, "ぶろーぷ");
    dialog().OnOK();
    settle();
    ASSERT_EQ(view.rows.size(), 2);
    EXPECT_TRUE(view.trans.isEmpty());
    EXPECT_EQ(stored("blorp"), "<-4016>");  // nothing written while the headword stays

    view.head = Q("zorp");
    // Looking up another headword is what writes the lines of the previous one. They are stored in
    // the order of registering, each ended by a newline.
    dialog().OnSanshouButton();
    settle();
    EXPECT_EQ(stored("blorp"), S("blorp(n,*):ブロープ\nblorp(n,*):ぶろーぷ\n"));

    type(&FakeView::trans, "ゾープ");
    // The first line enters an empty list, so its place does not matter; the second goes above it,
    // and the record ends up in reverse order of registering.
    view.top = true;
    dialog().OnOK();
    settle();
    type(&FakeView::trans, "ぞーぷ");
    dialog().OnOK();  // at the top
    settle();
    ASSERT_TRUE(dialog().close());
    EXPECT_EQ(view.ended, 1);
    EXPECT_EQ(stored("zorp"), S("zorp(n,*):ぞーぷ\nzorp(n,*):ゾープ\n"));
    EXPECT_TRUE(alertTexts().isEmpty()) << alertTexts().join(u'\n').toStdString();
}

TEST_F(TRDicMainTest, FieldRulesAndTheirMessages) {
    // A handed-in headword longer than 100 bytes is cut to 100, with the message.
    for (int length : {101, 102, 150}) {
        clearAlerts();
        const std::string word(static_cast<size_t>(length), 'w');
        // The length is checked as soon as the word is handed in, before the window is shown.
        dialog().setWord(QString::fromStdString(word), 0);
        EXPECT_EQ(view.head.size(), 100) << length;
        EXPECT_EQ(alertTexts().join(u'|').toStdString(), QStringList{message(20510, 11)}.join(u'|').toStdString()) << length;
        dialog().close();
    }
    const struct {
        const char* headword;
        int n;                // the message of table 20502
        // The name can differ from the typed word: half-width katakana appear in their widened
        // form, and the last word, 41 letters and one katakana, is replaced by a general term.
        const char* named;    // the name it gives
    } refused[] = {
        {"ａ", 26, "ａ"},
        // The window's text reaches the dialog through the Shift-JIS converter, which widens
        // half-width katakana: they are refused as full-width characters.
        {"ｱｲ", 26, "アイ"},
        {"abcdefghijklmnopqrstuvwxyzabcdefghijklmnoア", 26, "文字列"},
    };
    for (const auto& c : refused) {
        // Each case starts from an accepted headword, because a refusal puts that one back into
        // the field.
        open("cat");
        clearAlerts();
        view.head = Q(c.headword);
        dialog().OnSanshouButton();
        settle();
        EXPECT_EQ(alertTexts().join(u'|').toStdString(), QStringList{message(20502, c.n, S(c.named))}.join(u'|').toStdString()) << c.headword;
        EXPECT_EQ(view.head, QStringLiteral("cat")) << c.headword;
        dialog().close();
    }
    // A translation of 102 bytes, or 51 double-byte characters, is cut to 100 bytes; a lead
    // byte at byte 100 is not split.
    std::string fiftyOne;
    for (int i = 0; i < 51; ++i) fiftyOne += "あ";
    const struct {
        std::string translation;
        size_t bytes;
    } translations[] = {
        {std::string(102, 't'), 100},
        {S(fiftyOne), 100},
        {std::string(99, 't') + S("あい"), 99},
    };
    // Fifty-one kana are 102 bytes and are cut to 50 kana, exactly 100 bytes. With 99 letters
    // before the kana, byte 100 would be the first half of a character, so the cut falls at 99.
    for (const auto& c : translations) {
        open("cat");
        clearAlerts();
        view.trans = NSStringWithStdString(c.translation);
        dialog().OnChangeJword();
        // The size is taken after converting back to Shift-JIS, since QString counts characters:
        // 50 kana have size 50 there but take 100 bytes.
        EXPECT_EQ(StdStringWithNSString(view.trans).size(), c.bytes);
        EXPECT_EQ(alertTexts().join(u'|').toStdString(), QStringList{message(20510, 11)}.join(u'|').toStdString());
        dialog().close();
    }
    // A committed form of 110 bytes is cut to 104.
    open("cat");
    clearAlerts();
    view.forms[0] = QString(110, u'f');
    dialog().OnChangeOpt(0);
    EXPECT_EQ(view.forms[0].size(), 104);
    EXPECT_EQ(alertTexts().join(u'|').toStdString(), QStringList{message(20510, 12)}.join(u'|').toStdString());
}

TEST_F(TRDicMainTest, RegisteringRefusesBlanksAndRepeats) {
    open("cat");
    // Nothing at all, ASCII space with tab, and the full-width space are all refused with the same
    // message.
    for (const char* blank : {"", " \t", "　"}) {
        clearAlerts();
        type(&FakeView::trans, blank);
        dialog().OnDictWrite(1);
        EXPECT_EQ(alertTexts().join(u'|').toStdString(), QStringList{message(20502, 7)}.join(u'|').toStdString()) << blank;
    }
    type(&FakeView::trans, "猫");
    dialog().OnOK();
    settle();
    clearAlerts();
    type(&FakeView::trans, "猫");
    // A repeat returns -1 and leaves the store at the one line registered above.
    EXPECT_EQ(dialog().OnDictWrite(1), -1);
    EXPECT_EQ(alertTexts().join(u'|').toStdString(), QStringList{QStringLiteral("The same translation is registered already.")}.join(u'|').toStdString());
    EXPECT_EQ(EJS_srcmng_lineno(), 1);

}

TEST_F(TRDicMainTest, DeletingLinesAndTheHeadword) {
    open("cat");
    clearAlerts();
    // The headword has no lines yet, so there is nothing to delete and the message names the word.
    dialog().OnDel();
    EXPECT_EQ(alertTexts().join(u'|').toStdString(), QStringList{message(20502, 3, "cat")}.join(u'|').toStdString());
    type(&FakeView::trans, "猫");
    dialog().OnOK();
    settle();
    type(&FakeView::trans, "ねこ");
    dialog().OnOK();
    settle();
    // Going to another headword and back writes both lines to the dictionary and reads them in
    // again, so the deletions below work on stored lines.
    view.head = Q("dog");
    dialog().OnSanshouButton();
    settle();
    view.head = Q("cat");
    dialog().OnSanshouButton();
    settle();
    ASSERT_EQ(view.rows.size(), 2);
    // The selected line goes; Cancel on the question keeps it.
    view.selected = 0;
    // The fake view does not report a selection by itself; the idle pass has to notice it before
    // the delete button is enabled.
    dialog().postChanged();
    settle();
    EXPECT_TRUE(view.isEnabled(FakeView::C::DeleteLine));
    // The answer is scripted before the call that asks: 1 stands for Cancel and 0 for OK.
    alerts.answer(1);
    dialog().OnDel();
    EXPECT_EQ(EJS_srcmng_lineno(), 2);
    alerts.answer(0);
    dialog().OnDel();
    settle();
    EXPECT_EQ(view.rows.size(), 1);
    // The whole headword: Cancel changes nothing, OK removes it from the dictionary.
    clearAlerts();
    alerts.answer(1);
    EXPECT_EQ(dialog().OnSakujoMode(4), 0);
    EXPECT_EQ(alertTexts().join(u'|').toStdString(), QStringList{message(20502, 1, "cat")}.join(u'|').toStdString());
    // Both lines are still in the dictionary although one has left the list: deleting a line
    // changes the store in memory, and the record follows when the headword is written back.
    EXPECT_EQ(stored("cat"), S("cat(n,*):猫\ncat(n,*):ねこ\n"));
    alerts.answer(0);
    EXPECT_EQ(dialog().OnSakujoMode(4), 1);
    settle();
    ASSERT_TRUE(dialog().close());
    EXPECT_EQ(stored("cat"), "<-4016>");
}

TEST_F(TRDicMainTest, LinesThatCannotBeStoredGoToANewFileWithASafeName) {
    // The second round meets the file made by the first, so the name gets a number instead of the
    // file being overwritten. In "../x" both dots and the slash become underscores, which keeps
    // the file inside the documents folder.
    for (int round = 1; round <= 2; ++round) {
        open("../x");
        type(&FakeView::trans, "エックス");
        dialog().OnOK();
        settle();
        // The dictionary is gone: closing cannot store the line.
        QFile::remove(QString::fromStdString(base) + QStringLiteral(".udc"));
        // The pattern takes whatever lies beside the dictionary under the same base name, so no
        // part of it is left to open.
        for (const QString& f : QDir(dir.path()).entryList({QStringLiteral("user*")}, QDir::Files))
            QFile::remove(dir.filePath(f));
        clearAlerts();
        ASSERT_TRUE(dialog().close());
        const QString expected = QDir(documents).filePath(round == 1 ? QStringLiteral("___x.opt")
                                                                     : QStringLiteral("___x 2.opt"));
        EXPECT_EQ(dialog().lastFallbackFile(), expected);
        QFile file(expected);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll().toStdString(), S("../x(n,*):エックス\n"));
        ASSERT_FALSE(alerts.shown().isEmpty());
        EXPECT_EQ(alerts.shown().last().informativeText, expected);
        // A new dictionary for the next round.
        IEGDic* d = DICEJ_open(base.c_str(), 0);
        DICEJ_close(d);
    }
    // Hidden files are counted too, so a file whose name began with a dot would show up here.
    EXPECT_EQ(QDir(documents).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// While another program writes the dictionary (it holds the writer's lock), looking up
// another headword cannot store the first one's lines: the dialog says so and stays on that
// headword with its lines shown, and closing saves them to a file.
TEST_F(TRDicMainTest, AnotherWriterKeepsTheDialogOnItsHeadwordAndClosingSavesItsLines) {
    open("cat");
    type(&FakeView::trans, "猫");
    dialog().OnOK();
    settle();
    const QStringList shown = view.rows;
    ASSERT_EQ(shown.size(), 1);
    // A flock lock belongs to the open file description, so this separate open conflicts with the
    // dialog's own even though both are in one process.
    const int other = ::open((base + ".udc").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    clearAlerts();
    view.head = Q("dog");
    dialog().OnSanshouButton();
    settle();
    ASSERT_EQ(alertTexts().size(), 1) << alertTexts().join(u'|').toStdString();
    // The alert goes on after the message's first line, so that line alone is compared.
    EXPECT_TRUE(alertTexts()[0].startsWith(message(20502, 18).section(u'\n', 0, 0))) << alertTexts()[0].toStdString();
    EXPECT_EQ(view.head, QStringLiteral("cat"));
    EXPECT_EQ(view.rows, shown);
    EXPECT_EQ(EJS_srcmng_lineno(), 1);
    // Closing succeeds although the dictionary cannot be written, because the lines go to the
    // fallback file instead.
    ASSERT_TRUE(dialog().close());
    EXPECT_TRUE(QFile::exists(dialog().lastFallbackFile())) << dialog().lastFallbackFile().toStdString();
    ::close(other);
    // The lock is gone by now, so the code means that no record was stored and not that the
    // dictionary was busy.
    EXPECT_EQ(stored("cat"), "<-4016>");
}

TEST_F(TRDicMainTest, AFailedWriteBackKeepsTheHeadwordAndItsLines) {
    open("cat");
    type(&FakeView::trans, "猫");
    dialog().OnOK();
    settle();
    for (const QString& f : QDir(dir.path()).entryList({QStringLiteral("user*")}, QDir::Files))
        QFile::remove(dir.filePath(f));
    clearAlerts();
    view.head = Q("dog");
    dialog().OnSanshouButton();
    settle();
    // The write-back fails, and the kept lines cannot be shown without the dictionary.
    ASSERT_EQ(alertTexts().size(), 2) << alertTexts().join(u'|').toStdString();
    EXPECT_TRUE(alertTexts()[0].startsWith(message(20502, 18).section(u'\n', 0, 0))) << alertTexts()[0].toStdString();
    EXPECT_EQ(alertTexts()[1], message(20502, 12));
    EXPECT_EQ(view.head, QStringLiteral("cat"));
    EXPECT_EQ(EJS_srcmng_lineno(), 1);
    // The flag stays set after the failed write, so closing still knows that there are lines to
    // save.
    EXPECT_TRUE(TRDicMain::gbChangeSrc);
    // Nothing unsaved: a look-up that cannot read the dictionary says so.
    ASSERT_TRUE(dialog().close());
    EXPECT_FALSE(dialog().lastFallbackFile().isEmpty());
    // This time no line is registered, so the look-up has nothing to write back and gives just the
    // message about reading.
    open("cat");
    clearAlerts();
    view.head = Q("dog");
    dialog().OnSanshouButton();
    settle();
    EXPECT_EQ(alertTexts().join(u'|').toStdString(), message(20502, 12).toStdString());
}

TEST_F(TRDicMainTest, WordCleaningCutsAtCharactersAndWidensHalfWidthKatakana) {
    const std::string a200(250, 'a');
    // The words are Shift-JIS bytes. Fifty-nine letters and a two-byte kana make 61 bytes; a cut
    // at 60 would split the kana, so 59 remain. The last word fits its limit of 41 at first, but
    // widening its half-width kana to two bytes makes 42, and the cut leaves the 40 letters. Both
    // messages then appear, the one about widening first.
    const struct {
        std::string word;
        int limit;
        std::string result;
        QStringList messages;
    } cases[] = {
        {"  go  ", 200, "go", {}},
        {a200, 200, std::string(200, 'a'), {message(20510, 6)}},
        {std::string(59, 'b') + S("あ"), 60, std::string(59, 'b'), {message(20510, 7)}},
        {"x\xB1\xB2", 60, S("xアイ"), {message(20502, 8, "x\xB1\xB2")}},
        {std::string(40, 'k') + "\xB1", 41, std::string(40, 'k'), {message(20502, 8, "MO_JI_RE_TU"), message(20510, 7)}},
    };
    for (const auto& c : cases) {
        clearAlerts();
        // TranDicWord works in place and widening can lengthen the text, so the buffer has room
        // for the word or the limit, whichever is larger, and the NUL.
        std::vector<char> buffer(std::max<size_t>(c.word.size(), size_t(c.limit)) + 1);
        std::memcpy(buffer.data(), c.word.c_str(), c.word.size() + 1);
        ASSERT_EQ(TranDicWord(buffer.data(), c.limit, nullptr), buffer.data()) << c.word;
        EXPECT_EQ(std::string(buffer.data()), c.result) << c.word;
        EXPECT_EQ(alertTexts(), c.messages) << c.word;
    }
    char empty[1] = {0};
    // An empty word gives null and not the buffer, so callers have to test the result before using
    // it.
    EXPECT_EQ(TranDicWord(empty, 60, nullptr), nullptr);
}

TEST_F(TRDicMainTest, AsASheetTheEndIsHandedBackOnceWithCodeZero) {
    dialog().setWord(Q("run"), 1);
    QList<int> ended;
    // The handler keeps a reference to the list, which therefore has to be declared before the
    // sheet is shown.
    dialog().showModalSheet(nullptr, [&](int code) { ended << code; });
    settle();
    EXPECT_TRUE(dialog().isSheet());
    EXPECT_EQ(view.pos, 1);  // the verb, as handed in
    EXPECT_TRUE(view.src.startsWith(QStringLiteral("run(v")));
    ASSERT_TRUE(dialog().close());
    // Closing a dialog that is already closed succeeds but does not call the handler again.
    ASSERT_TRUE(dialog().close());
    EXPECT_EQ(ended, QList<int>{0});
}

TEST_F(TRDicMainTest, TheLayoutSwitchKeepsItsChoice) {
    open("cat");
    // The starting layout is read and not assumed, because the dialog is shared and other tests
    // switch it too. The button's title names the layout it would switch to, so the detailed one
    // shows "Simple".
    const bool was = view.detailed;
    dialog().OnShousai();
    EXPECT_NE(view.detailed, was);
    EXPECT_EQ(view.layoutTitle, view.detailed ? QStringLiteral("Simple") : QStringLiteral("Detailed"));
    dialog().OnShousai();
    EXPECT_EQ(view.detailed, was);
}

TEST_F(TRDicMainTest, TheIdlePassEnablesWhatTheFieldsAllow) {
    open("cat");
    type(&FakeView::trans, "猫");
    // One registered line makes the list usable and gives the headword something to delete; the
    // table's expectations depend on it.
    dialog().OnOK();
    settle();
    while (!view.detailed) dialog().OnShousai();
    settle();
    ASSERT_TRUE(view.isEnabled(FakeView::C::LineList));
    using C = FakeView::C;
    // A headword that differs from the one looked up allows nothing but the look-up, and an empty
    // one not even that. With the headword unchanged, registering needs a translation that is not
    // blank. A selected line adds deleting and replacing, and fills the fields, so registering is
    // possible although the translation was set empty.
    const struct {
        const char* name;
        const char* headword;
        const char* translation;
        int selected;  // row of the list, -1 none
        bool raw;      // the source field edited by hand first
        bool lookUp, reg, deleteHeadword, deleteLine, replace, source, partOfSpeech;
    } cases[] = {
        {"unchanged, no translation", "cat", "", -1, false, false, false, true, false, false, true, true},
        {"unchanged, translation", "cat", "ねこ", -1, false, false, true, true, false, false, true, true},
        {"blank translation", "cat", "　 ", -1, false, false, false, true, false, false, true, true},
        {"changed headword", "dog", "ねこ", -1, false, true, false, false, false, false, false, false},
        {"no headword", "", "ねこ", -1, false, false, false, false, false, false, false, false},
        {"a line selected", "cat", "", 0, false, false, true, true, true, true, true, true},
        {"a line selected, edited raw", "cat", "", 0, true, false, true, true, true, true, true, false},
    };
    for (const auto& c : cases) {
        view.head = Q(c.headword);
        view.trans = Q(c.translation);
        view.selected = c.selected;
        // Resetting the remembered row makes the idle pass treat row 0 as a new selection and load
        // its line into the fields.
        dialog().fPrevSelectedLine = -1;
        dialog().DoIdle();
        if (c.raw) {
            // Raw editing lasts while the line stays selected.
            view.src = Q("cat(n,*):ねこねこ");
            dialog().OnUpdateDicSrc();
            // A second pass with the same row selected must keep the text edited by hand and not
            // load the line again.
            dialog().DoIdle();
        }
        EXPECT_EQ(view.isEnabled(C::LookUp), c.lookUp) << c.name;
        EXPECT_EQ(view.isEnabled(C::Register), c.reg) << c.name;
        EXPECT_EQ(view.isEnabled(C::DeleteHeadword), c.deleteHeadword) << c.name;
        EXPECT_EQ(view.isEnabled(C::DeleteLine), c.deleteLine) << c.name;
        EXPECT_EQ(view.isEnabled(C::Replace), c.replace) << c.name;
        EXPECT_EQ(view.isEnabled(C::Source), c.source) << c.name;
        EXPECT_EQ(view.isEnabled(C::PartOfSpeech), c.partOfSpeech) << c.name;
        if (c.selected >= 0) {
            EXPECT_EQ(view.trans, Q("猫")) << c.name;
        }
        // Just the two cases with a selected line have a fixed source text; in the others the
        // field is compared with itself.
        EXPECT_EQ(view.src, Q(c.raw ? "cat(n,*):ねこねこ" : c.selected >= 0 ? "cat(n,*):猫" : view.src.toUtf8().constData()))
            << c.name;
        view.selected = -1;
        // Leaves no line selected and ends raw editing, so the next case starts from the same
        // state.
        dialog().SetDeselect();
    }
}

TEST_F(TRDicMainTest, LinesTheCheckRefusesOrQuestions) {
    // A conjugation code that does not fit the word: OK goes back to editing, Cancel stores.
    open("go", 1);
    // OK returns 0 and stores nothing, so the same line can be tried again in the second round,
    // where Cancel returns 1 and the store grows to one line.
    for (int answer : {0, 1}) {
        clearAlerts();
        view.src = Q("go(v,*):行く (A)");
        view.trans = Q("行く");
        dialog().OnUpdateDicSrc();
        alerts.answer(answer);
        EXPECT_EQ(dialog().OnDictWrite(1), answer == 0 ? 0 : 1);
        EXPECT_EQ(alertTexts().join(u'|').toStdString(), message(20502, 28).toStdString());
        EXPECT_EQ(EJS_srcmng_lineno(), answer == 0 ? 0 : 1);
        settle();
    }
    // The parser's refusal is told in words.
    dialog().close();
    open("");
    clearAlerts();
    view.trans = Q("x");
    view.src = Q("(n):x");
    dialog().OnUpdateDicSrc();
    // A refusal by the parser is -1, unlike the 0 for going back to editing. Here the line has no
    // headword before its code.
    EXPECT_EQ(dialog().OnDictWrite(1), -1);
    EXPECT_EQ(alertTexts().join(u'|').toStdString(), "This headword cannot be registered.");
}

TEST_F(TRDicMainTest, RawEditingKeepsTheHeadword) {
    // The headword field is emptied in the second round: the edit is refused in the same way, but
    // with message 25 in place of 21.
    for (const char* headword : {"cat", ""}) {
        open("cat");
        type(&FakeView::trans, "猫");
        ASSERT_EQ(view.src, Q("cat(n,*):猫"));
        EXPECT_TRUE(view.formEnabled[0]);
        EXPECT_FALSE(view.labels.value(0).isEmpty());  // the noun's plural field is laid out
        EXPECT_TRUE(view.labels.value(1).isEmpty());
        view.src = Q("cat(n,*):猫だ");
        dialog().OnUpdateDicSrc();
        // The last accepted line is kept as the backup. The edit below changes the headword inside
        // the line, so it is refused and the source returns to this text.
        EXPECT_EQ(dialog().fBackupSrc2, S("cat(n,*):猫だ"));
        // Raw editing takes the form field out of use.
        EXPECT_FALSE(view.formEnabled[0]);
        clearAlerts();
        view.head = Q(headword);
        view.src = Q("dog(n,*):猫だ");
        dialog().OnUpdateDicSrc();
        EXPECT_EQ(alertTexts().join(u'|').toStdString(), message(20502, *headword ? 21 : 25).toStdString());
        EXPECT_EQ(view.src, Q("cat(n,*):猫だ"));
        dialog().close();
    }
}

// Lines with pattern items read into the detail views without raw editing and come out again
// byte for byte; lines the views cannot represent go to raw editing.
TEST_F(TRDicMainTest, DetailViewsReadPatternItemsAndWriteThemBack) {
    // The order of the items decides which panel stands in which position: with pattern 8, an
    // object before a person reads as panels 1, 3 and the reverse as 3, 1. A pattern of 0 on a
    // line that is read means that the pattern is not compared.
    const struct {
        int slot;
        const char* word;
        std::string tail;  // after the simple line of the word
        bool read;
        int pattern;
        std::vector<int> panels;  // of positions 1 to 3
    } cases[] = {
        {2, "give", "::[ON<HUMAN>]{を}[QN]{に}", true, 8, {1, 3}},
        {2, "give", "::[ON]{を}[QN]{に}", true, 8, {1, 3}},
        {2, "give", "::[QN]{に}[ON]{を}", true, 8, {3, 1}},
        {2, "think", ":P:[OC]S{と}", true, 14, {13, 16}},
        {2, "put", ":P:[P(in)N]{に}", true, 9, {9, 1}},
        {2, "like", ":P:[OV]S{のを}", false, 0, {}},
        {2, "like", ":P", true, 1, {}},
        {2, "like", "::[ON<HUMAN,ANIMAL>]{を}", true, 2, {1}},
        {2, "see", "::[OC]S{と}[ON]{を}", false, 0, {}},
        {2, "go", "::[D(up)D]", true, 4, {15}},
        {2, "go", "::[D(upward)D]", false, 0, {}},
        {1, "book", ":N:[=N]{も}::[P(in)N]{に}", false, 0, {}},
        {1, "book", ":N:[=N]{も}[P(in)N]{に}", true, 2, {1, 2}},
        {1, "book", "::[P(in)N]{に}", true, 2, {1, 2}},
        {3, "fond", "::[P(of)N]{が}", true, 2, {1}},
        {3, "fond", "::[P(of)N]{が}[OW]", false, 0, {}},
        {4, "never", ":N", true, 0, {}},
        {4, "never", "::[ON]{を}", false, 0, {}},
        {7, "inch", "::[ON]{を}", false, 0, {}},
        {2, "give", "::[ON]{" + std::string(64, 'a') + "}", false, 0, {}},
    };
    for (const auto& c : cases) {
        // Slots count from 1 and the dialog's parts of speech from 0.
        open(c.word, c.slot - 1);
        type(&FakeView::trans, "訳");
        // The tail is added to the line the dialog itself composes for the word, so the table need
        // not spell out the code before the colon.
        const std::string simple = S(view.src.toStdString());
        const std::string line = simple + S(c.tail);
        TRDicMainEJ& model = dialog().model();
        // The line goes directly into the model, past the window's fields, so the parse alone
        // decides between the views and raw editing.
        model.fReg1Edit = line;
        EXPECT_EQ(model.ParseSrcStr(), c.read) << c.tail;
        EXPECT_EQ(model.fEditSrcNow, !c.read) << c.tail;
        if (c.read) {
            auto* detail = dynamic_cast<TDetailSettingView*>(dialog().DetailView(c.slot - 1));
            ASSERT_NE(detail, nullptr);
            if (c.pattern) {
                EXPECT_EQ(detail->pattern(), c.pattern) << c.tail;
            }
            // The flag follows a colon directly before N or P. An item such as [P(in)N] does not
            // count, since a bracket stands between.
            EXPECT_EQ(detail->DicFlag(), c.tail.find(":N") != std::string::npos || c.tail.find(":P") != std::string::npos)
                << c.tail;
            std::vector<int> panels;
            // Filled positions have no gaps before them, so the first one without a panel ends the
            // list.
            for (int k = 1; k <= 3 && detail->positionPanelNumber(k); ++k) panels.push_back(detail->positionPanelNumber(k));
            if (c.slot != 1 || !c.panels.empty()) {
                EXPECT_EQ(panels, c.panels) << c.tail;
            }
            std::string again, setting;
            EXPECT_TRUE(detail->GetSetting(again, setting));
            // Writing back has to keep the order of the items as well as their text, or merely
            // opening a line would change it.
            EXPECT_EQ(again, line) << c.tail;
        }
        // The case registers nothing worth keeping, so the flag is cleared before closing and the
        // store is emptied for the next word.
        TRDicMain::gbChangeSrc = false;
        dialog().close();
        EJS_srcmng_clear();
    }
}

// Choosing a pattern shows its panels with their defaults; the written line follows.
TEST_F(TRDicMainTest, ChoosingAPatternWritesItsItems) {
    open("give", 1);
    type(&FakeView::trans, "与える");
    auto* detail = dynamic_cast<TDetailSettingView*>(dialog().DetailView(1));
    ASSERT_NE(detail, nullptr);
    // Chosen from scratch, pattern 8 puts the person before the object, each with its default
    // particle. Position 2 is therefore the object, and that is where the feature chosen next
    // appears.
    detail->OnSelchangePattern(8);
    settle();
    EXPECT_TRUE(view.src.endsWith(Q("::[QN]{に}[ON]{を}"))) << view.src.toStdString();
    detail->positionPanel(2)->OnSelendokDicFeat(3);
    settle();
    EXPECT_TRUE(view.src.endsWith(Q("::[QN]{に}[ON<HUMAN>]{を}"))) << view.src.toStdString();
    EXPECT_FALSE(dialog().model().fEditSrcNow);
    detail->OnSelchangePattern(20);  // beyond the pop-up
    // A number beyond the pop-up is ignored, and the earlier pattern stays in force.
    EXPECT_EQ(detail->pattern(), 8);
}

}  // namespace

namespace {

// The real window: its fields take no more bytes than the dialog's limits.
TEST(TRDicMainWindowTest, TypedTextStopsAtEachFieldsLimit) {
    app();
    // The real window is built on the shared dialog but not shown; the key events below are
    // delivered straight to its fields.
    TRDicMainWindow window(TRDicMain::sharedInstanse());
    const struct {
        QLineEdit* field;
        int limit;
    } fields[] = {{window.headwordField(), 100}, {window.translationField(), 100},
                  {window.formField(0), 244}, {window.sourceField(), 1024}};
    for (const auto& f : fields) {
        // Text set by the program leaves one byte free: the first key fills it, and the second
        // finds the field full and changes nothing.
        f.field->setText(QString(f.limit - 1, u'a'));
        // The cursor goes to the end so that the typed letter is appended, as the comparison below
        // expects.
        f.field->end(false);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
        QApplication::sendEvent(f.field, &press);
        EXPECT_EQ(f.field->text().size(), f.limit) << f.limit;
        QKeyEvent again(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
        QApplication::sendEvent(f.field, &again);
        EXPECT_EQ(f.field->text(), QString(f.limit - 1, u'a') + u'b') << f.limit;
        // A double-byte character does not fit the last byte.
        f.field->setText(QString(f.limit - 1, u'a'));
        f.field->end(false);
        QKeyEvent wide(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("あ"));
        QApplication::sendEvent(f.field, &wide);
        // One more character would fit by QString's count, but the kana needs two bytes and one is
        // free, so the limit is shown to count bytes.
        EXPECT_EQ(f.field->text().size(), f.limit - 1) << f.limit;
    }
    // The widget tree, for a look at the layout.
    testing::internal::CaptureStdout();
    // The tree is printed to standard output, so capturing has to start before this call.
    window.showSubviews();
    const std::string tree = testing::internal::GetCapturedStdout();
    // Searching backwards from position 0 can match at the very start and nowhere else, so this
    // tests how the output begins.
    EXPECT_EQ(tree.rfind("TRDicMainWindow {{", 0), 0u) << tree;
    EXPECT_NE(tree.find("\n    TRDicMidashiForm {{"), std::string::npos) << tree;
}

}  // namespace
