// The engine's dictionary calls and the unknown-word search: one session per operation, the
// log line of each error, and answers copied only within the caller's buffer.
#include "wb/trtranmanager_dict.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "wb/apptest/checking_transrv.h"
#include "wb/engine_session.h"
#include "wb/system_log.h"
#include "wb/testsupport/recording_transrv.h"
#include "wb/textconv.h"
#include "wb/trtranmanager.h"
#include "wb/trtransrvcontroller.h"
#include "wb/trworkspace.h"

namespace {

using wb::apptest::CheckingTranSrv;
using wb::testsupport::RecordingTranSrv;

// unicode2sjis returns an array whose size counts one closing byte, so the string is built from
// size() - 1 bytes. An array of size 0 would turn into a huge count, so the helper relies on that
// closing byte being there.
std::string sjis(const QString& text) {
    QByteArray b = unicode2sjis(text);
    return std::string(b.constData(), std::size_t(b.size() - 1));
}

// Answers larger than the capacity it is given, as a faulty engine could.
class OversizeTranSrv : public RecordingTranSrv {
public:
    // The base call comes first, so the message is recorded and answered as usual. Adding 10
    // afterwards makes the reported size at least 10, above the capacity of 8 that the test
    // passes. The result stays 0, so only the size can tell the caller that the answer doesn't
    // fit.
    int TS_getDict(const char* key, uint32_t* size, unsigned char* result) override {
        RecordingTranSrv::TS_getDict(key, size, result);
        *size += 10;
        return 0;
    }
    int TS_referDict(const char* headword, uint32_t* size, TRInfo* result, int flag) override {
        RecordingTranSrv::TS_referDict(headword, size, result, flag);
        *size += 10;
        return 0;
    }
    // Reports success with a size of 70000, which also lies above what 16 bits can hold. The
    // caller has to compare the full 32-bit size with its capacity, because the result 2 isn't an
    // error.
    int TS_getConjList(int client, const char* s, const char* word, uint32_t* size,
                       TRInfo* result) override {
        RecordingTranSrv::TS_getConjList(client, s, word, size, result);
        *size = 70000;
        return 2;
    }
    // The same trick for descriptions, with a fixed length of 5000 and the result 0. Here the
    // caller passes no capacity of its own, so the limit that is exceeded belongs to getDictDesc.
    int TS_getDictDesc(const char* path, uint32_t* length, char* description) override {
        RecordingTranSrv::TS_getDictDesc(path, length, description);
        *length = 5000;
        return 0;
    }
};

// Finds the first "zzz" at or after the start within the given length, recording the windows.
class FindingTranSrv : public RecordingTranSrv {
public:
    std::vector<std::string> windows;
    int TS_searchUnreg(int client, const char* text, uint16_t* start, uint16_t* length,
                       char* word) override {
        RecordingTranSrv::TS_searchUnreg(client, text, start, length, word);
        // length works both ways: on entry it is the byte count of text, on a find the length of
        // the word. The window must therefore be copied before length is set to 3.
        const std::string window(text, *length);
        windows.push_back(window);
        // The search begins at start but the position found counts from the beginning of the
        // window. For a find in a later window the manager has to add that window's own offset,
        // which the test checks through range.location.
        const auto at = window.find("zzz", *start);
        // A miss answers 0 and leaves start, length and word as they were.
        if (at == std::string::npos) return 0;
        *start = uint16_t(at);
        *length = 3;
        std::strcpy(word, "zzz");
        return 1;
    }
};

// Fixture for the tests with a plain recording engine. Calls go from dict through checking to own,
// which records them and gives the scripted answers, while log collects the system log lines.
class DictCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        wb::setSystemLogSinkForTesting([this](const QString& line) { log << line; });
    }
    void TearDown() override {
        // The sink captures this fixture, so it must be removed before log is destroyed.
        wb::setSystemLogSinkForTesting({});
        // Runs after each test of the fixture, so a broken engine rule or a lock still held fails
        // the test that caused it, even if its own checks passed.
        EXPECT_TRUE(checking.violations().empty());
        EXPECT_FALSE(wb::engineAccessHeldByCurrentThread());
    }
    std::vector<std::string> messages() const { return fake->messages(); }

    // The order of declaration matters: checking keeps to own, and dict reaches checking through
    // its lambda, so each is built after what it uses and destroyed before it.
    RecordingTranSrv own;
    RecordingTranSrv* fake = &own;
    CheckingTranSrv checking{own};
    TRTranManagerDict dict{[this] { return &checking; }};
    QStringList log;
};

// Each case runs twice, first with no scripted result and then with -5. The first run must send
// the one message and log nothing; the second must send the same message, hand -5 back and write
// exactly the listed lines.
TEST_F(DictCallsTest, EveryCallIsOneBracketedMessageAndEveryErrorIsLogged) {
    unsigned char buffer[256] = {};
    uint32_t size = sizeof buffer;
    QString text;
    TRTranManagerDict::Range range;
    int16_t a = 0, b = 0;
    int line = 0;
    // message serves twice: as the name expected in the recording and as the key under which the
    // -5 is scripted.
    struct Case {
        const char* message;
        std::function<int()> call;
        QStringList errorLog;  // with the result -5
    };
    // The lambdas share the locals above by reference. A call may change size, so each lambda that
    // passes it sets it back to the full buffer first. searchUnreg returns a word, not a result
    // code, so its lambda returns -5 itself and only its log line shows the error.
    const std::vector<Case> cases = {
        {"TS_setDictName", [&] { return dict.setDictName(QStringLiteral("\tS01")); },
         {"[TRTranManagerDict] : setDictName error: -5", "[TRTranManagerDict] : setDictName error: \tS01"}},
        {"TS_setDictDesc", [&] { return dict.setDictDesc(QStringLiteral("/d/user.udc"), QStringLiteral("mine")); },
         {"TranManager : setDictDesc error: -5 dict: user.udc"}},
        {"TS_getDictDesc", [&] { return dict.getDictDesc(QStringLiteral("/d/user"), &text); },
         {"TranManager : getDictDesc error: -5 dict: user"}},
        {"TS_getDicKind", [&] { return dict.getDicKind(QStringLiteral("/d/user.key")); },
         {"[TRTranManagerDict] : getDictKind error: -5"}},
        {"TS_referDict", [&] { size = sizeof buffer; return dict.referDict("book", &size, buffer, true); },
         {"TranManager : referDict error: -5"}},
        {"TS_getDict", [&] { size = sizeof buffer; return dict.getDict("book", &size, buffer); },
         {"TranManager : getDict error: -5"}},
        {"TS_getDictTop", [&] { size = sizeof buffer; return dict.getDictTop("b", &size, buffer); },
         {"TranManager : getDictTop error: -5"}},
        {"TS_getDictNext", [&] { size = sizeof buffer; return dict.getDictNext("b", &size, buffer); },
         {"TranManager : getDictNext error: -5"}},
        {"TS_dispSrc", [&] { size = sizeof buffer; return dict.dispSrc("b", &size, buffer); },
         {"TranManager : dispSrc error: -5"}},
        {"TS_browseDict", [&] { size = sizeof buffer; buffer[0] = 0; return dict.browseDict("b", &size, buffer); },
         {"[TRTranManagerDict] : browseDict error: -5"}},
        {"TS_setDict", [&] { return dict.setDict("/d/user", 4, reinterpret_cast<const unsigned char*>("src\n"), &line); },
         {"TranManager : setDict error: -5"}},
        {"TS_delDict", [&] { return dict.delDict("book"); }, {"TranManager : delDict error: -5"}},
        {"TS_checkSrc", [&] { return dict.checkSrc("book"); }, {"TranManager : checkSrc error: -5"}},
        {"TS_getDicInfo", [&] { return dict.getDicInfo(&a, &b); }, {"TranManager : getDicInfo error: -5"}},
        {"TS_getConjList", [&] { size = sizeof buffer; return dict.getConjList("V", "go", &size, buffer); },
         {"[TRTranManagerDict] : getConjList error: -5"}},
        {"TS_compile", [&] { return dict.compile(QStringLiteral("/d/src"), QStringLiteral("/d/user")); },
         {"TranManager : compile error: -5"}},
        {"TS_decompile", [&] { return dict.decompile(QStringLiteral("/d/user")); },
         {"TranManager : decompile error: -5"}},
        {"TS_searchUnreg", [&] { range = {}; dict.searchUnreg(QStringLiteral("a word"), &range); return -5; },
         {"TranManager[0] : TS_searchUnreg error! -5"}},
    };
    for (const Case& c : cases) {
        own.clear();
        // Removes the -5 scripted for the case before, which would otherwise stay in force.
        own.results.clear();
        log.clear();
        const int ok = c.call();
        // Comparing the whole list, not just looking for the name, also catches a second message
        // sent by the same call.
        EXPECT_EQ(messages(), std::vector<std::string>{c.message}) << c.message;
        // The lambda for this message returns a fixed -5, so its value says nothing about success.
        if (std::string(c.message) != "TS_searchUnreg") {
            EXPECT_GE(ok, 0) << c.message;
        }
        EXPECT_TRUE(log.isEmpty()) << c.message << ": " << log.join('|').toStdString();
        EXPECT_FALSE(wb::engineAccessHeldByCurrentThread()) << c.message;

        own.clear();
        log.clear();
        own.results[c.message] = -5;
        EXPECT_EQ(c.call(), -5) << c.message;
        EXPECT_EQ(messages(), std::vector<std::string>{c.message}) << c.message;
        EXPECT_EQ(log, c.errorLog) << c.message;
        EXPECT_EQ(own.lockViolations(), 0) << c.message;
        EXPECT_FALSE(wb::engineAccessHeldByCurrentThread()) << c.message;
    }
}

TEST_F(DictCallsTest, DescriptionsAndKinds) {
    QString description = QStringLiteral("old");
    EXPECT_EQ(dict.getDictDesc(QStringLiteral("/d/user"), &description), 0);
    // With no description scripted the old text must go: the call succeeds and the output becomes
    // null, not left as "old".
    EXPECT_TRUE(description.isNull());
    own.script.dictDescription = sjis(QStringLiteral("私の辞書"));
    EXPECT_EQ(dict.getDictDesc(QStringLiteral("/d/user"), &description), 0);
    EXPECT_EQ(description, QStringLiteral("私の辞書"));
    // A positive result is the kind itself, not an error, and must come back unchanged.
    own.results["TS_getDicKind"] = 3;
    EXPECT_EQ(dict.getDicKind(QStringLiteral("/home/山田/user.key")), 3);
    // Paths go in their file-system form, descriptions in Shift-JIS.
    EXPECT_EQ(own.last("TS_getDicKind")->args[1], "/home/山田/user.key");
    EXPECT_EQ(dict.setDictDesc(QStringLiteral("/d/辞書"), QStringLiteral("説明")), 0);
    EXPECT_EQ(own.last("TS_setDictDesc")->args[0], "/d/辞書");
    EXPECT_EQ(own.last("TS_setDictDesc")->args[1], sjis(QStringLiteral("説明")));
}

TEST_F(DictCallsTest, AnswersAreCopiedByTheReturnedSizeOnlyWithinTheBuffer) {
    own.script.dictData = "abc";
    // The buffer is larger than the capacity of 8 given to the calls, and the '#' filling shows
    // which bytes were written.
    unsigned char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    uint32_t size = 8;
    // -4016 with a changed size: the partial answer is data.
    own.results["TS_getDict"] = kTSErrNoHeadword;
    EXPECT_EQ(dict.getDict("key", &size, buffer), kTSErrNoHeadword);
    // The size went in as 8 and came out as 3, so three bytes are copied although the result is an
    // error. The fourth byte is still '#', which shows that no closing zero is added.
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 4), "abc#");
    // -4016 with the size unchanged: nothing.
    own.script.dictData = "12345678";
    // Now the answer is 8 bytes long, the same as the capacity. The size comes back as it went in,
    // so the caller can't tell it from an answer that was never given, and the buffer stays as it
    // was.
    std::memset(buffer, '#', sizeof buffer);
    size = 8;
    EXPECT_EQ(dict.getDict("key", &size, buffer), kTSErrNoHeadword);
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(log.last(), QStringLiteral("TranManager : getDict error: -4016"));
}

TEST(DictCalls, AnAnswerLargerThanTheBufferIsAnErrorAndNothingIsWritten) {
    OversizeTranSrv fake;
    fake.script.dictData = "abcdefgh";
    fake.script.dictDescription = "desc";
    CheckingTranSrv checking(fake);
    TRTranManagerDict dict([&] { return &checking; });
    QStringList log;
    wb::setSystemLogSinkForTesting([&](const QString& line) { log << line; });
    unsigned char buffer[16];
    // Looks at the full 16 bytes, so a write beyond the capacity of 8 is noticed as well.
    const auto untouched = [&] {
        for (unsigned char c : buffer)
            if (c != '#') return false;
        return true;
    };
    uint32_t size = 8;
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(dict.getDict("key", &size, buffer), kTSErrTooSmall);
    EXPECT_TRUE(untouched());
    // The caller's size keeps its 8 and doesn't take the engine's larger number, so it can't be
    // used to read past the buffer.
    EXPECT_EQ(size, 8u);
    size = 8;
    EXPECT_EQ(dict.referDict("key", &size, buffer, false), kTSErrTooSmall);
    EXPECT_TRUE(untouched());
    size = 8;
    EXPECT_EQ(dict.getConjList("V", "go", &size, buffer), kTSErrTooSmall);
    EXPECT_TRUE(untouched());
    QString description = QStringLiteral("old");
    EXPECT_EQ(dict.getDictDesc(QStringLiteral("/d/user"), &description), kTSErrTooSmall);
    // The output is cleared on this error too, so "old" isn't mistaken for an answer.
    EXPECT_TRUE(description.isNull());
    EXPECT_TRUE(log.contains(QStringLiteral("TranManager : getDict error: -12")));
    EXPECT_TRUE(log.contains(QStringLiteral("[TRTranManagerDict] : getConjList error: -12")));
    EXPECT_TRUE(checking.violations().empty());
    // The sink refers to the local log, so it has to be removed before the test returns.
    wb::setSystemLogSinkForTesting({});
}

TEST_F(DictCallsTest, TextsTooLongForTheEngineAreErrorsAndNothingIsSent) {
    // One byte more than fits: 4095 bytes and the closing zero make 4096. The call with 4095 bytes
    // further down succeeds.
    const std::string longKey(4096, 'k');
    unsigned char buffer[8];
    uint32_t size = sizeof buffer;
    EXPECT_EQ(dict.getDict(longKey.c_str(), &size, buffer), kTSErrTooLong);
    EXPECT_EQ(dict.referDict(longKey.c_str(), &size, buffer, false), kTSErrTooLong);
    EXPECT_EQ(dict.delDict(longKey.c_str()), kTSErrTooLong);
    EXPECT_EQ(dict.setDictName(QString(4096, QLatin1Char('x'))), kTSErrTooLong);
    EXPECT_EQ(dict.getDicKind(QLatin1String("/") + QString(4100, QLatin1Char('p'))), kTSErrTooLong);
    std::vector<unsigned char> big(64001, 'x');
    EXPECT_EQ(dict.setDict("/d/user", uint32_t(big.size()), big.data(), nullptr), kTSErrTooLong);
    // The length checks come before sending, so the engine has seen none of the calls above.
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(dict.delDict(std::string(4095, 'k').c_str()), 0);  // the longest that fits
    // setDict hands the engine exactly the source bytes, and returns the error line.
    own.script.errLine = 7;
    int line = 0;
    EXPECT_EQ(dict.setDict("/d/user", 3, reinterpret_cast<const unsigned char*>("abc"), &line), 0);
    EXPECT_EQ(line, 7);
    EXPECT_EQ(own.last("TS_setDict")->args[1], "abc");
}

TEST(DictCalls, TextHelpers) {
    TRText text;
    EXPECT_TRUE(TRTranManagerDict::getText(text, QString(4095, QLatin1Char('a'))));
    EXPECT_EQ(std::strlen(text), 4095u);
    // At 4096 characters the closing zero has no room. The text is then refused whole and left
    // empty, not cut short.
    EXPECT_FALSE(TRTranManagerDict::getText(text, QString(4096, QLatin1Char('a'))));
    EXPECT_STREQ(text, "");
    EXPECT_TRUE(TRTranManagerDict::getText(text, QStringLiteral("辞書")));
    EXPECT_EQ(std::string(text), sjis(QStringLiteral("辞書")));
    char buffer[5] = {'a', 'b', 'c', 'd', 'e'};
    // Length 4 with capacity 5 leaves one byte free. The helper writes its closing zero there, so
    // the 'e' at index 4 is overwritten in the caller's buffer.
    EXPECT_EQ(TRTranManagerDict::stringWithText(buffer, 4, 5), QStringLiteral("abcd"));
    EXPECT_EQ(buffer[4], '\0');
    buffer[4] = 'e';
    // Length 5 with capacity 5 has no room for the zero, so the answer is null and the buffer is
    // not touched.
    EXPECT_TRUE(TRTranManagerDict::stringWithText(buffer, 5, 5).isNull());
    EXPECT_EQ(buffer[4], 'e');
}

TEST(UnknownWords, RangesConvertExactlyBothWays) {
    const QString text = QStringLiteral("aあb漢c");
    // The Shift-JIS bytes lie as follows: a at 0, あ at 1 and 2, b at 3, 漢 at 4 and 5, c at 6. That
    // makes 7 bytes for 5 UTF-16 units.
    const QByteArray bytes = unicode2sjis(text);
    struct Case {
        uint32_t offset, length;
        qsizetype location, units;
    };
    // For example {1, 5, 1, 3} is bytes 1 to 5, which are あb漢, or 3 units from unit 1. The last
    // case is the empty range at the very end, which is still valid.
    for (const Case& c : {Case{0, 1, 0, 1}, Case{1, 2, 1, 1}, Case{3, 1, 2, 1}, Case{4, 2, 3, 1},
                          Case{6, 1, 4, 1}, Case{1, 5, 1, 3}, Case{0, 7, 0, 5}, Case{7, 0, 5, 0}}) {
        const auto range = CRangeToNSRange(bytes, c.offset, c.length);
        ASSERT_TRUE(range) << c.offset;
        EXPECT_EQ(range->location, c.location) << c.offset;
        EXPECT_EQ(range->length, c.units) << c.offset;
        const auto back = NSRangeToCRange(text, *range);
        EXPECT_EQ(back.location, qsizetype(c.offset));
        EXPECT_EQ(back.length, qsizetype(c.length));
    }
    EXPECT_FALSE(CRangeToNSRange(bytes, 2, 1));  // inside あ
    EXPECT_FALSE(CRangeToNSRange(bytes, 6, 2));  // past the end
    // Outside the text: clamped.
    const auto clamped = NSRangeToCRange(text, {3, 10});
    // Unit 3 is 漢 at byte 4. Of the 10 units asked for only 漢c is there, which is 3 bytes.
    EXPECT_EQ(clamped.location, 4);
    EXPECT_EQ(clamped.length, 3);
}

TEST_F(DictCallsTest, UnknownWordSearchFindsAndChecksTheEnginesRange) {
    const QString text = QStringLiteral("aあb漢c");
    own.script.unregStart = 4;
    own.script.unregLength = 2;
    own.script.unregWord = sjis(QStringLiteral("漢"));
    TRTranManagerDict::Range range{0, 0};
    EXPECT_EQ(dict.searchUnreg(text, &range), QStringLiteral("漢"));
    // The engine's bytes 4 and 5 become unit 3 with length 1.
    EXPECT_EQ(range.location, 3);
    EXPECT_EQ(range.length, 1);
    EXPECT_EQ(own.last("TS_searchUnreg")->args[3], "7");

    struct Case {
        int start, length;
    };
    // Three ranges the engine must not get away with: {6, 5} would end at byte 11 of 7, {2, 1}
    // starts on the second byte of あ, and {7, 1} starts where the text ends.
    for (const Case& c : {Case{6, 5}, Case{2, 1}, Case{7, 1}}) {
        own.script.unregStart = c.start;
        own.script.unregLength = c.length;
        log.clear();
        range = {0, 0};
        EXPECT_TRUE(dict.searchUnreg(text, &range).isNull()) << c.start;
        // A refused range leaves the caller's range where it was.
        EXPECT_EQ(range.location, 0) << c.start;
        ASSERT_EQ(log.size(), 1) << c.start;
        EXPECT_TRUE(log[0].startsWith(QStringLiteral("TranManager[0] : TS_searchUnreg range out of the text!")));
    }
    own.script.unregStart = -1;
    EXPECT_TRUE(dict.searchUnreg(text, &range).isNull());
    EXPECT_TRUE(dict.searchUnreg(QString(), &range).isNull());

    // A word longer than the engine's word buffer (255 bytes) comes whole from the text.
    const QString longWord(300, u'q');
    // "See " takes 4 bytes, so the word starts at byte 4; in this ASCII text bytes and units are
    // the same.
    own.script.unregStart = 4;
    own.script.unregLength = 300;
    own.script.unregWord = longWord.toStdString();
    range = {0, 0};
    const QString text2 = QStringLiteral("See ") + longWord + QStringLiteral(" here.");
    EXPECT_EQ(dict.searchUnreg(text2, &range), longWord);
    EXPECT_EQ(range.location, 4);
    EXPECT_EQ(range.length, 300);
}

// Text beyond the 4095 bytes of one message is searched in pieces, and the find is given as a
// range of the whole text. The fake keeps each window, so the places of the cuts can be checked.
TEST(UnknownWords, LongOriginalsAreSearchedWindowByWindow) {
    FindingTranSrv fake;
    CheckingTranSrv checking(fake);
    TRTranManagerDict dict([&] { return &checking; });
    QString text;
    for (int i = 0; i < 1200; ++i) text += QStringLiteral("word ");  // 6,000 bytes
    text += QStringLiteral("漢字 zzz end");
    TRTranManagerDict::Range range{0, 0};
    EXPECT_EQ(dict.searchUnreg(text, &range), QStringLiteral("zzz"));
    EXPECT_EQ(text.mid(range.location, range.length), QStringLiteral("zzz"));
    ASSERT_EQ(fake.windows.size(), 2u);
    EXPECT_LE(fake.windows[0].size(), 4095u);
    // Each "word " is 5 bytes and 819 of them make 4095, so even a full window can end right after
    // a blank.
    EXPECT_EQ(fake.windows[0].back(), ' ');  // not inside a word
    // The two sizes add up to the whole text, so the windows neither overlap nor leave a gap in
    // which a word could be missed.
    EXPECT_EQ(fake.windows[0].size() + fake.windows[1].size(), size_t(unicode2sjis(text).size() - 1));
    // Searching on from after the find reaches the end.
    range.location += range.length;
    EXPECT_TRUE(dict.searchUnreg(text, &range).isNull());
    // A run without blanks is cut at a character boundary.
    fake.windows.clear();
    // 3000 characters of two bytes each make 6000 bytes without a blank to cut at.
    const QString kanji = QString(3000, QChar(0x6F22)) + QStringLiteral("zzz");
    range = {0, 0};
    EXPECT_EQ(dict.searchUnreg(kanji, &range), QStringLiteral("zzz"));
    // The location counts UTF-16 units, so it is 3000 although the word starts at byte 6000.
    EXPECT_EQ(range.location, 3000);
    ASSERT_EQ(fake.windows.size(), 2u);
    // 4095 is odd and would split a two-byte character, so the cut falls back to 4094 bytes, which
    // is 2047 characters.
    EXPECT_EQ(fake.windows[0].size(), 4094u);
    EXPECT_TRUE(checking.violations().empty());
}

}  // namespace

namespace {

// A holder with a lock of its own, and a manager whose client ID changes (as after the
// translation server was started again).
class OwnLockHolder : public TRTranSrvController {
public:
    QString serverShortName() const override { return QStringLiteral("EJ"); }
    TRWorkspace& workspace() const override { return TRWorkspaceEJ::sharedWorkspace(); }
    wb::EngineLock* engineLock() override { return &lock; }
    wb::EngineLock lock;

protected:
    // No engine is made here; the test hands its own in through setTranSrvProxyForTesting.
    std::unique_ptr<TRTranSrv> makeTranSrv() override { return nullptr; }
};

// Ties a manager to the given holder and lets the test change the inherited client ID at will. It
// keeps only a reference, so the holder must outlive it.
class RenumberedManager : public TRTranManagerEJ {
public:
    explicit RenumberedManager(TRTranSrvController& holder) : holder_(holder) {}
    TRTranSrvController* tranSrvController() const override { return &holder_; }
    void setClientID(int id) { _clientID = id; }

private:
    TRTranSrvController& holder_;
};

}  // namespace

TEST(TRTranManagerDict, TakesTheManagersClientAndLockAtEachCall) {
    wb::testsupport::RecordingTranSrv fake;
    OwnLockHolder holder;
    CheckingTranSrv checking(fake, &holder.lock);  // the holder's lock must be held
    holder.setTranSrvProxyForTesting(&checking);
    RenumberedManager manager(holder);
    TRTranManagerDict dict(manager);
    manager.setClientID(7);
    // The process-wide mutex held elsewhere on this thread neither blocks nor nests.
    wb::EngineSession host(nullptr);
    // The session has no engine, so ready() would be false; it holds the process-wide mutex all
    // the same, and that is what the test needs.
    ASSERT_TRUE(host.holds());
    // A session on the process-wide mutex would be nested inside host and answer kTSErrFailed. The
    // result 0 shows that the holder's own lock was taken.
    EXPECT_EQ(dict.setDictName(QStringLiteral("U01/a.udc")), 0);
    ASSERT_NE(fake.last("TS_setDictName"), nullptr);
    EXPECT_EQ(fake.last("TS_setDictName")->args[0], "7");
    // The ID changes after dict was built, and the next message carries "9", so dict can't have
    // kept the 7 from before.
    manager.setClientID(9);
    EXPECT_EQ(dict.getDicKind(QStringLiteral("/a.udc")), 0);
    EXPECT_EQ(fake.last("TS_getDicKind")->args[0], "9");
    EXPECT_EQ(checking.violations(), std::vector<std::string>{});
}
