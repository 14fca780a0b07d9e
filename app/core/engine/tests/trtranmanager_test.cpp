// The translation manager over the recording engine, every message checked by the checking
// wrapper: the memory-then-engine loop, the settings, the per-word operations, and the one
// lock of each operation on success and on failure.
#include "wb/trtranmanager.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <QStringList>
#include <cstring>
#include <functional>
#include <memory>

#include "wb/alert.h"
#include "wb/apptest/checking_transrv.h"
#include "wb/apptest/recording_transmem.h"
#include "wb/engine_session.h"
#include "wb/phrase_text.h"
#include "wb/plist_xml.h"
#include "wb/settings_resources.h"
#include "wb/string_tables.h"
#include "wb/system_log.h"
#include "wb/tdecoder.h"
#include "wb/testsupport/recording_transrv.h"
#include "wb/textconv.h"
#include "wb/trpreference.h"
#include "wb/trsentence.h"
#include "wb/trtransrvcontroller.h"
#include "wb/trworkspace.h"

namespace {

using wb::apptest::CheckingTranSrv;
using wb::apptest::RecordingTransMemController;
using wb::testsupport::RecordingTranSrv;
using Strings = std::vector<std::string>;

// A word table of one record: dictionary ID 1, one translation range over the first three
// bytes. Data of length 0 does not decode.
int fakeDecode(const TRInfo* info, unsigned char* table) {
    // A null info or a length of 0 answers an error before the table is touched, so a record
    // without analysis gets no half-built table.
    if (!info || info->length == 0) return kTDErrLimit;
    std::memset(table, 0, kTDTableSize);
    // The third and fourth words are byte offsets into the table and match the two copies below:
    // the seven-word header fills bytes 0 to 13, so the record starts at 14, and its 14 bytes end
    // where the ranges start, at 28. Changing the size of one part means changing these offsets
    // too.
    const uint16_t header[7] = {1, 0, 14, 28, 40, 40, 40};
    std::memcpy(table, header, sizeof header);
    const uint16_t record[7] = {0, 1, 1, 0, 0, 1, 8};
    std::memcpy(table + 14, record, sizeof record);
    // Two start and length pairs of four bytes each. The second pair, at byte 32, is the range in
    // the translation; ARangeBeyondTheTranslationGivesNoAttributes overwrites just those four
    // bytes.
    const uint16_t ranges[4] = {0, 3, 0, 3};
    std::memcpy(table + 28, ranges, sizeof ranges);
    return 0;
}

// The EJ manager gets the fake decoder by overriding decodeInfo, while the JE manager takes the
// same function through its static setDecoder in SetUp. Both editions therefore see the same
// one-record table.
class TestManagerEJ : public TRTranManagerEJ {
protected:
    int decodeInfo(const TRInfo* info, unsigned char* table) const override {
        return fakeDecode(info, table);
    }
};

// Fails the first TS_translateSimple with the scripted result, then succeeds.
class FailOnceTranSrv : public RecordingTranSrv {
public:
    // The base class still records the call and answers with the scripted result; this override
    // adds the step that drops the script afterwards.
    int TS_translateSimple(int client, uint16_t kind, const char* orig, const char* pattern,
                           uint32_t* length, char* tran, TRPhrase* origPhrase,
                           TRPhrase* tranPhrase) override {
        const int r = RecordingTranSrv::TS_translateSimple(client, kind, orig, pattern, length,
                                                           tran, origPhrase, tranPhrase);
        // Erased after the base call, which needs the entry to fail. With -7 scripted, the first
        // call answers -7 and a second one succeeds, which is what the retry after a failed
        // pattern completion needs. Results scripted for other messages stay in force until a test
        // clears them.
        results.erase("TS_translateSimple");
        return r;
    }
};

// Fixture that puts one recorded engine behind both shared controllers, EJ and JE, together with a
// scripted translation memory, empty settings and a captured system log. Calls pass from the
// manager through the checking wrapper to the fake, so a test scripts the fake, runs an operation,
// then reads the messages, their arguments and the log. TearDown repeats the lock and protocol
// checks after each test, so a test body needs them just where the state matters midway.
class ManagerTest : public ::testing::Test {
protected:
    // The controllers, the JE decoder, the memory controller and the log sink are process-wide, so
    // each one set here has its counterpart in TearDown.
    void SetUp() override {
        TRTranSrvControllerEJ::sharedTranSrvController().setTranSrvProxyForTesting(&engine);
        TRTranSrvControllerJE::sharedTranSrvController().setTranSrvProxyForTesting(&engine);
        TRTranManagerJE::setDecoder(fakeDecode);
        TransMemController::setSharedTransMemController(memory);
        // Starts from no settings at all, so an option is off or at its fallback unless the test
        // sets it.
        pref.setValues(wb::PlistDict{});
        manager.setPref(&pref);
        // The sink captures this fixture, so it must be removed before the fixture is destroyed.
        wb::setSystemLogSinkForTesting([this](const QString& line) { log << line; });
        fake.script.translation = "TRAN";
        fake.script.info = "INFO";
    }
    // Detaches the shared objects first, while the fixture's members still exist; otherwise the
    // controllers would keep pointers to a destroyed engine and the sink a dangling this.
    void TearDown() override {
        wb::setSystemLogSinkForTesting({});
        TransMemController::setSharedTransMemController(nullptr);
        TRTranSrvControllerEJ::sharedTranSrvController().setTranSrvProxyForTesting(nullptr);
        TRTranSrvControllerJE::sharedTranSrvController().setTranSrvProxyForTesting(nullptr);
        TRTranManagerJE::setDecoder({});
        // Checked here so that a protocol violation or a lock left held fails the test that caused
        // it, even when that test looks at neither.
        EXPECT_EQ(engine.violations(), Strings{});
        EXPECT_FALSE(wb::engineAccessHeldByCurrentThread());
        EXPECT_FALSE(fake.locked());
    }
    // A record with the original text alone: no translation, analysis or phrase tables, so a test
    // adds exactly the state it depends on.
    static TRSentence record(const char* orig) {
        TRSentence s;
        s.setOrigText(orig);
        return s;
    }
    // Argument of the most recent call of that message. "(none)" stands for a message that was not
    // sent or has too few arguments, which keeps it apart from an argument sent as an empty
    // string.
    std::string arg(const char* message, std::size_t index) const {
        const auto* call = fake.last(message);
        return call && index < call->args.size() ? call->args[index] : std::string("(none)");
    }

    // Declared before the wrapper, which holds a reference to it: members are built in this order
    // and destroyed in reverse, so the fake outlives its wrapper.
    FailOnceTranSrv fake;
    CheckingTranSrv engine{fake};
    // Shared with the memory controller's global slot. A test that replaces this pointer must
    // register the new object again, as MemoryThenEngineTable does for each case.
    std::shared_ptr<RecordingTransMemController> memory =
        std::make_shared<RecordingTransMemController>();
    TRPreference pref;
    TestManagerEJ manager;
    QStringList log;
};

// --- Memory, then engine ------------------------------------------------------------------

struct MemoryCase {
    const char* name;
    // Which kinds of memory match are allowed, and whether the engine may translate on its own
    // after a miss.
    bool exact, pattern, fuzzy, machine;
    // What the look-up answers: 0 or more is a hit in these cases, -1 a miss and -1000 a failure.
    int memoryResult;
    TMMatchStatus memoryStatus;
    int engineFailsOnce;  // 0: the engine succeeds
    // Expected:
    Strings messages;
    // Expected status of the record: 256 after the engine alone, 512 after an exact or pattern
    // match completed by the engine, 1024 after a similar match, 0 when no translation was made.
    uint16_t status;
    const char* translation;
    // Phrase entries in the translation afterwards: 2 when the engine's own table is taken over, 0
    // after a memory hit even though the fake offers the same table.
    int tranPhraseCount;
    int result;
    // Number of memory look-ups: 0 when no match kind is allowed, otherwise 1, also when the
    // engine has to be asked twice.
    std::size_t lookups;
    const char* patternSent;  // the last pattern the engine got
};

// Each case is one path through translateSentence with kind 0. A hit sends the memory's text as
// the pattern; a miss, a failed look-up or a failed completion falls back to an empty pattern if
// the machine is on.
TEST_F(ManagerTest, MemoryThenEngineTable) {
    // In the pattern case the look-up answers 3, the first translateSimple carries "MEMORY" and
    // fails with -7, and the second goes out with an empty pattern and gives status 256. With the
    // machine off, a miss and a failed look-up both answer 0 and leave an empty translation,
    // whereas an engine error answers -7 and keeps "OLD".
    const MemoryCase cases[] = {
        {"all kinds off: no lookup",
         false,
         false,
         false,
         true,
         0,
         TMMatchStatus::Exact,
         0,
         {"TS_translateSimple", "TS_getInfo"},
         256,
         "TRAN",
         2,
         0,
         0,
         ""},
        {"miss, machine off: nothing translated",
         true,
         false,
         false,
         false,
         -1,
         TMMatchStatus::None,
         0,
         {},
         0,
         "",
         0,
         0,
         1,
         "(none)"},
        {"miss, machine on: the engine alone",
         true,
         true,
         true,
         true,
         -1,
         TMMatchStatus::None,
         0,
         {"TS_translateSimple", "TS_getInfo"},
         256,
         "TRAN",
         2,
         0,
         1,
         ""},
        {"exact hit: the engine completes the pattern",
         true,
         false,
         false,
         true,
         0,
         TMMatchStatus::Exact,
         0,
         {"TS_translateSimple", "TS_getInfo"},
         512,
         "TRAN",
         0,
         0,
         1,
         "MEMORY"},
        {"pattern hit whose completion fails: the engine again alone",
         false,
         true,
         false,
         true,
         3,
         TMMatchStatus::Pattern,
         -7,
         {"TS_translateSimple", "TS_translateSimple", "TS_getInfo"},
         256,
         "TRAN",
         2,
         0,
         1,
         ""},
        {"similar hit",
         false,
         false,
         true,
         true,
         0,
         TMMatchStatus::Similar,
         0,
         {"TS_translateSimple", "TS_getInfo"},
         1024,
         "TRAN",
         0,
         0,
         1,
         "MEMORY"},
        {"memory failed, machine on: the engine alone",
         true,
         false,
         false,
         true,
         -1000,
         TMMatchStatus::None,
         0,
         {"TS_translateSimple", "TS_getInfo"},
         256,
         "TRAN",
         2,
         0,
         1,
         ""},
        {"memory failed, machine off: nothing sent",
         true,
         false,
         false,
         false,
         -1000,
         TMMatchStatus::None,
         0,
         {},
         0,
         "",
         0,
         0,
         1,
         "(none)"},
        {"engine fails without a pattern hit",
         true,
         false,
         false,
         true,
         -1,
         TMMatchStatus::None,
         -7,
         {"TS_translateSimple"},
         0,
         "OLD",
         0,
         -7,
         1,
         ""},
    };
    for (const MemoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the calls and scripted results of the previous case; the expected message list
        // is exact, so a leftover call would fail the next case.
        fake.clear();
        fake.results.clear();
        if (c.engineFailsOnce) fake.results["TS_translateSimple"] = c.engineFailsOnce;
        // The fake writes its own phrase tables back, one entry for the original and two for the
        // translation, so a count of 2 shows that the engine's table reached the record.
        fake.script.rewritePhrases = true;
        fake.script.origPhraseOut = TRPhrase{1, {{1, 0, 1}}};
        fake.script.tranPhraseOut = TRPhrase{2, {{1, 0, 1}, {2, 0, 0}}};
        // A new controller for each case, because the look-up count below is compared with a total
        // of 0 or 1.
        memory = std::make_shared<RecordingTransMemController>();
        TransMemController::setSharedTransMemController(memory);
        memory->exact = c.exact;
        memory->pattern = c.pattern;
        memory->fuzzy = c.fuzzy;
        memory->machine = c.machine;
        memory->result = c.memoryResult;
        memory->status = c.memoryStatus;
        memory->patternText = "MEMORY";
        TRSentence s = record("This is a pen.");
        // Tells three outcomes apart: "TRAN" is a new translation, "" a translation that was
        // cleared, and "OLD" a record left as it was.
        s.setTranText("OLD");
        const int result = manager.translateSentence(s, 0);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(fake.messages(), c.messages);
        EXPECT_EQ(s.tranStatus(), c.status);
        // The buffer may be null when there is no text, and EXPECT_STREQ treats null and "" as
        // different, so null is mapped to "" first.
        EXPECT_STREQ(s.tranTextBuffer() ? s.tranTextBuffer() : "", c.translation);
        TRPhrase tp{};
        s.getTranPhrase(&tp);
        EXPECT_EQ(tp.count, c.tranPhraseCount);
        EXPECT_EQ(memory->lookups().size(), c.lookups);
        EXPECT_EQ(arg("TS_translateSimple", 3), c.patternSent);
        // Attributes come from the analysis that TS_getInfo delivers, so they are expected just
        // where the engine was asked and succeeded.
        if (!c.messages.empty() && c.result == 0) {
            EXPECT_EQ(s.tranAttributes().size(), 1);
            EXPECT_EQ(arg("TS_getInfo", 1), "64000");  // the TRInfo's real capacity
        }
    }
}

// (A range reaching past the translation, as {0, 3} over "ab", colours nothing: see
// ARangeBeyondTheTranslationGivesNoAttributes.)
TEST_F(ManagerTest, AttributeRangesConvertAsTextRangesDo) {
    // The fake analysis covers bytes 0 to 2 of the Shift-JIS text, and the three texts place that
    // end differently. Kana take two bytes, so in the first text the range ends in the middle of
    // the second character; in "aペン" it ends exactly after 1 + 2 bytes, two characters; in "abc"
    // bytes and characters agree.
    for (const QString& japanese : {QStringLiteral("ペンです。"), QStringLiteral("aペン"), QStringLiteral("abc")}) {
        const QByteArray sjis = unicode2sjis(japanese);
        fake.script.translation = sjis.constData();
        TRSentence s = record("A pen.");
        ASSERT_EQ(manager.translateSentence(s, 0), 0);
        wb::TextRange expected;
        // The expected range comes from the same conversion that text ranges use, so the test
        // demands agreement between the two, also for the character cut in half, and not a fixed
        // number.
        textrange_to_nsrange(sjis.constData(), EG_TEXT_RANGE_T{0, 3}, &expected);
        ASSERT_EQ(s.tranAttributes().size(), 1);
        EXPECT_EQ(s.tranAttributes()[0].range, expected) << japanese.toStdString();
        EXPECT_EQ(s.tranAttributes()[0].dicID, 1);
    }
}

// Two conditions that stop translateSentence before the engine is reached: one is a quiet success,
// the other an error.
TEST_F(ManagerTest, LockedRecordAndLengthLimit) {
    TRSentence locked = record("Hello.");
    locked.setTranText("KEEP");
    // Status 2 marks the record as locked: the call answers 0, sends nothing and keeps the text.
    locked.setTranStatus(2);
    EXPECT_EQ(manager.translateSentence(locked, 0), 0);
    EXPECT_STREQ(locked.tranTextBuffer(), "KEEP");
    EXPECT_TRUE(fake.messages().empty());

    // The limit is inclusive: 2049 bytes are refused before a message goes out, while 2048 reach
    // the engine uncut.
    TRSentence longer = record(std::string(2049, 'a').c_str());
    EXPECT_EQ(manager.translateSentence(longer, 0), kTRErrTooLong);
    EXPECT_TRUE(fake.messages().empty());
    TRSentence limit = record(std::string(2048, 'a').c_str());
    EXPECT_EQ(manager.translateSentence(limit, 0), 0);
    EXPECT_EQ(arg("TS_translateSimple", 2).size(), 2048u);
}

TEST_F(ManagerTest, PhraseMarksSkipTheMemoryAndHintsChooseTheKind) {
    // Exact matching is on here, so the empty look-up list below is due to the phrase table and
    // not to the setting.
    memory->exact = true;
    TRSentence marked = record("The <b>pen</b>.");
    TRPhrase op{1, {{1, 0, 3}}};
    marked.setOrigPhrase(&op);
    EXPECT_EQ(manager.translateSentence(marked, 0), 0);
    EXPECT_TRUE(memory->lookups().empty());

    TRSentence s = record("A pen.");
    // A kind argument of -1 means that the record decides: its own kind 5 goes to the engine and
    // stays in the record.
    s.setTranKind(5);
    EXPECT_EQ(manager.translateSentence(s, -1), 0);
    EXPECT_EQ(arg("TS_translateSimple", 1), "5");
    EXPECT_EQ(s.tranKind(), 5);
    // A kind other than 0 consults the memory only with "TROptionTranWithTM".
    EXPECT_TRUE(memory->lookups().empty());
    pref.setBool(true, "TRTranslateEJ", "TROptionTranWithTM");
    // An explicit kind wins over the record's own. Kind 3 is not 0, so this first look-up happens
    // because the option was just switched on.
    EXPECT_EQ(manager.translateSentence(s, 3), 0);
    EXPECT_EQ(memory->lookups().size(), 1u);
    // forceMT skips it.
    EXPECT_EQ(manager.translateSentence(s, 0, true), 0);
    EXPECT_EQ(memory->lookups().size(), 1u);
}

// The two ways JE differs from EJ in translateSentence as tested here: the kind is mapped before
// sending, and template tags must agree.
TEST_F(ManagerTest, JapaneseToEnglishKindsAndTemplateTags) {
    TRTranManagerJE je;
    je.setPref(&pref);
    TRSentence s = record("abc");
    EXPECT_EQ(je.translateSentence(s, 2), 0);
    // JE turns kind 2 into 32 for the engine, whereas EJ passes its kind 5 through unchanged.
    EXPECT_EQ(arg("TS_translateSimple", 1), "32");

    // A "<$" template tag on one side only: an error, the record untouched.
    fake.clear();
    // The original has "<$NAME>" and the existing translation has no such tag, so the call stops
    // with kTRErrTemplateTag before the engine is asked. The old text and status 256 are set so
    // that a change to either would show.
    TRSentence tagged = record("<$NAME> desu");
    tagged.setTranText("plain");
    tagged.setTranStatus(256);
    EXPECT_EQ(je.translateSentence(tagged, 0), kTRErrTemplateTag);
    EXPECT_STREQ(tagged.tranTextBuffer(), "plain");
    EXPECT_EQ(tagged.tranStatus(), 256);
    EXPECT_TRUE(fake.messages().empty());
    EXPECT_TRUE(log.contains("TranManager : template tag error!"));
}

// Three answers: 0 when neither text has a tag, 1 when tags are present but "<$" is on both sides
// or on neither, and -1 when "<$" is on one side only. A plain "<b>" does not make up for a
// missing "<$A>".
TEST_F(ManagerTest, CheckTemplateTag) {
    EXPECT_EQ(TRTranManager::checkTemplateTag("plain", "plain"), 0);
    EXPECT_EQ(TRTranManager::checkTemplateTag("<b>x</b>", "plain"), 1);
    EXPECT_EQ(TRTranManager::checkTemplateTag("<$A>", "<$A>"), 1);
    EXPECT_EQ(TRTranManager::checkTemplateTag("<$A>", "<b>"), -1);
    EXPECT_EQ(TRTranManager::checkTemplateTag("x", "<$A>"), -1);
}

// --- One lock per operation, on success and on failure ------------------------------------

struct LockCase {
    const char* name;
    // Runs one operation and gives its result as an int. On success it must be 0 or more, on
    // failure exactly failedResult.
    std::function<int(TRTranManager&, TRSentence&)> run;
    // Compared as a whole and in order, so an extra message fails the case as much as a missing
    // one.
    Strings messages;        // on success
    // This message is scripted to answer -9; for an operation of several steps it may be a later
    // one, so that the lock is also tested after partial work.
    const char* failing;     // the message scripted to fail
    Strings failedMessages;  // sent when it fails
    // Must equal a complete log line, since a list's contains compares whole strings. That is why
    // some entries end in the code -9 and others do not.
    const char* logLine;     // logged on failure ("" none)
    // -9 is also the scripted error, so the default means that the engine's code is passed on. An
    // operation that hides the error, such as setTranMode, states its own value.
    int failedResult = -9;   // what the operation answers when it fails
};

// Operations that answer something other than the engine's code, as ints for the table.
int asInt(bool ok) { return ok ? 0 : -9; }
// An empty list counts as the failure value -9, since such operations report an error by an empty
// answer. The fake must therefore be given non-empty answers for the success run.
int asInt(const QStringList& list) { return list.isEmpty() ? -9 : 0; }
int asInt(const QString& text) { return text.isEmpty() ? -9 : 0; }

// Runs each operation twice, once with a willing engine and once with one message failing, and
// compares messages, result and log. After each run the thread must hold no engine access, which
// covers the early returns on errors.
TEST_F(ManagerTest, EveryOperationHoldsOneLockAndReleasesIt) {
    // Gives the record four bytes of analysis and a translation. Without analysis,
    // setInfoWithSentence and getEquivOrigRanges answer 0 and send nothing, and their cases would
    // test no lock at all.
    const auto info = [](TRSentence& s) {
        auto i = TRTranInfo::tranInfo();
        std::memcpy(i->info()->data, "DATA", 4);
        i->info()->length = 4;
        s.setInfo(i->info());
        s.setTranText("TRAN");
    };
    // The operations that make several calls show where a failure stops them: setRestoredMode
    // sends no TS_clearCache after a failed TS_setmode, and selectSolution goes no further than a
    // failed TS_getTrnTxt.
    const LockCase cases[] = {
        {"translateSentence",
         [](TRTranManager& m, TRSentence& s) { return m.translateSentence(s, 0); },
         {"TS_translateSimple", "TS_getInfo"},
         "TS_getInfo",
         {"TS_translateSimple", "TS_getInfo"},
         "TranManager : getInfo error!"},
        {"translateSentenceWithPattern",
         [](TRTranManager& m, TRSentence& s) { return m.translateSentenceWithPattern(s, "P"); },
         {"TS_translateSimple", "TS_getInfo"},
         "TS_translateSimple",
         {"TS_translateSimple"},
         "TranManager : translateSimple error!"},
        {"translateText",
         [](TRTranManager& m, TRSentence&) {
             TRText t{};
             TRPhrase a{}, b{};
             return m.translateText("x", "", t, &a, &b);
         },
         {"TS_translateSimple"},
         "TS_translateSimple",
         {"TS_translateSimple"},
         "TranManager : translateSimple error!"},
        {"otherSolutions",
         [](TRTranManager& m, TRSentence& s) {
             QStringList l;
             return m.otherSolutions(l, s);
         },
         {"TS_translate"},
         "TS_translate",
         {"TS_translate"},
         "TranManager : translate error!"},
        {"selectSolution",
         [](TRTranManager& m, TRSentence& s) { return m.selectSolution(1, s); },
         {"TS_setTran", "TS_getTrnTxt", "TS_getInfo"},
         "TS_getTrnTxt",
         {"TS_setTran", "TS_getTrnTxt"},
         "TranManager : gettrntxt error!"},
        {"translateSimple",
         [](TRTranManager& m, TRSentence&) {
             TRText t{};
             TRPhrase a{}, b{};
             return m.translateSimple("x", "", 0, t, &a, &b);
         },
         {"TS_translateSimple"},
         "TS_translateSimple",
         {"TS_translateSimple"},
         "TranManager : translateSimple error! -9"},
        {"getTranPhrase",
         [](TRTranManager& m, TRSentence&) {
             TRPhrase a{}, b{};
             return m.getTranPhrase(&a, &b);
         },
         {"TS_getInfo"},
         "TS_getInfo",
         {"TS_getInfo"},
         "TranManager : getInfo error! -9"},
        {"setMode",
         [](TRTranManager& m, TRSentence&) { return m.setMode("WP"); },
         {"TS_setmode"},
         "TS_setmode",
         {"TS_setmode"},
         "TranManager : setMode error!"},
        {"setYakuMode",
         [](TRTranManager& m, TRSentence&) { return m.setYakuMode("can", "AUX", "", "x"); },
         {"TS_setYakuMode"},
         "TS_setYakuMode",
         {"TS_setYakuMode"},
         "TranManager : setYakuMode error!"},
        {"clearCache",
         [](TRTranManager& m, TRSentence&) { return m.clearCache(); },
         {"TS_clearCache"},
         "TS_clearCache",
         {"TS_clearCache"},
         "clearCache : setMode error!"},
        {"setRestoredMode",
         [](TRTranManager& m, TRSentence&) { return m.setRestoredMode(); },
         {"TS_setmode", "TS_clearCache"},
         "TS_setmode",
         {"TS_setmode"},
         "TranManager : setMode error!"},
        {"setInfoWithSentence",
         [](TRTranManager& m, TRSentence& s) { return m.setInfoWithSentence(s); },
         {"TS_setInfo"},
         "TS_setInfo",
         {"TS_setInfo"},
         ""},
        {"getEquivOrigRanges",
         [](TRTranManager& m, TRSentence& s) {
             QList<wb::TextRange> a, b;
             int n = 0;
             return m.getEquivOrigRanges(a, b, 0, 0, &n, s);
         },
         {"TS_setInfo", "TS_getEquiv"},
         "TS_getEquiv",
         {"TS_setInfo", "TS_getEquiv"},
         ""},
        {"hinshiList",
         [](TRTranManager& m, TRSentence&) {
             QStringList l;
             return m.hinshiList(l, 1);
         },
         {"TS_getHinshi"},
         "TS_getHinshi",
         {"TS_getHinshi"},
         ""},
        {"setHinshiOfWordNum",
         [](TRTranManager& m, TRSentence&) { return m.setHinshiOfWordNum(1, 2); },
         {"TS_setHinshi"},
         "TS_setHinshi",
         {"TS_setHinshi"},
         ""},
        {"setWordOfWordNum",
         [](TRTranManager& m, TRSentence&) { return m.setWordOfWordNum(1, 2); },
         {"TS_setWord"},
         "TS_setWord",
         {"TS_setWord"},
         ""},
        {"setLearn",
         [](TRTranManager& m, TRSentence&) { return m.setLearn(true); },
         {"TS_setLearn"},
         "TS_setLearn",
         {"TS_setLearn"},
         ""},
        {"delLearn",
         [](TRTranManager& m, TRSentence&) { return m.delLearn("pen"); },
         {"TS_delLearn"},
         "TS_delLearn",
         {"TS_delLearn"},
         ""},
        {"getSentenceAfterTranslate",
         [](TRTranManager& m, TRSentence& s) { return m.getSentenceAfterTranslate(s); },
         {"TS_getTrnTxt", "TS_getInfo"},
         "TS_getTrnTxt",
         {"TS_getTrnTxt"},
         ""},
        {"getSentenceAfterTranslate, getInfo failing",
         [](TRTranManager& m, TRSentence& s) { return m.getSentenceAfterTranslate(s); },
         {"TS_getTrnTxt", "TS_getInfo"},
         "TS_getInfo",
         {"TS_getTrnTxt", "TS_getInfo"},
         ""},
        {"otherSolutions of 3",
         [](TRTranManager& m, TRSentence& s) {
             QStringList l;
             const int r = m.otherSolutions(l, 3, s);
             // The engine's error is passed on as it is. On success the list must hold the two
             // scripted alternatives although three were asked for; -100 marks a wrong number and
             // cannot be mistaken for the scripted -9.
             return r < 0 ? r : (l.size() == 2 ? 0 : -100);
         },
         {"TS_translate"},
         "TS_translate",
         {"TS_translate"},
         "TranManager : translate error!"},
        {"canLearn",
         [](TRTranManager& m, TRSentence&) { return asInt(m.canLearn()); },
         {"TS_canLearn"},
         "TS_canLearn",
         {"TS_canLearn"},
         ""},
        {"hinshiListOfWordNum",
         [](TRTranManager& m, TRSentence&) { return asInt(m.hinshiListOfWordNum(1)); },
         {"TS_getHinshi"},
         "TS_getHinshi",
         {"TS_getHinshi"},
         ""},
        {"hinshiOfWordNum",
         [](TRTranManager& m, TRSentence&) { return asInt(m.hinshiOfWordNum(1)); },
         {"TS_getHinshi"},
         "TS_getHinshi",
         {"TS_getHinshi"},
         ""},
        {"yakugoListOfWordNum",
         [](TRTranManager& m, TRSentence&) { return asInt(m.yakugoListOfWordNum(1, true)); },
         {"TS_getWord"},
         "TS_getWord",
         {"TS_getWord"},
         ""},
        {"test", [](TRTranManager& m, TRSentence&) { return m.test(); }, {}, "TS_lock", {}, "", -9},
        {"setTranMode",
         [](TRTranManager& m, TRSentence&) {
             // setTranMode returns nothing, so the case reads back the mode string, which is empty
             // because no option is set. A failing TS_clearCache does not alter that string; the
             // failure shows in the log alone, and the expected result stays 0.
             m.setTranMode();
             return m.restoreMode() == "" ? 0 : -100;
         },
         {"TS_setmode", "TS_clearCache"},
         "TS_clearCache",
         {"TS_setmode", "TS_clearCache"},
         "clearCache : setMode error!",
         0},
        {"version",
         [](TRTranManager& m, TRSentence&) { return asInt(m.tranSrvController()->version()); },
         {"TS_version"},
         "TS_version",
         {"TS_version"},
         "TranManager : version error!"},
    };
    // With an empty list setTranMode has no per-word choices to send, so its case expects
    // TS_setmode and TS_clearCache and nothing between them.
    manager.setYakuModeListForTesting({}, false);
    // Needed by the operations that answer a list or a text: without these words the success run
    // would get an empty answer, which asInt counts as a failure.
    fake.script.hinshi = {"noun"};
    fake.script.words = {"pen"};
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The success run comes first; the calls, results and log are cleared for both, so neither
        // run sees what the other left behind.
        for (const bool fail : {false, true}) {
            fake.clear();
            fake.results.clear();
            log.clear();
            if (fail) fake.results[c.failing] = -9;
            // Long enough for the fake analysis' range of three bytes.
            fake.script.alternatives = {"Ann", "Bob"};
            // A new record for each run, because several operations change its text, status or
            // attributes.
            TRSentence s = record("This is a pen.");
            info(s);
            const int result = c.run(manager, s);
            EXPECT_EQ(fake.messages(), fail ? c.failedMessages : c.messages);
            EXPECT_FALSE(wb::engineAccessHeldByCurrentThread());
            EXPECT_EQ(fake.lockViolations(), 0);
            if (fail) {
                EXPECT_EQ(result, c.failedResult);
                // An empty logLine means that the case makes no statement about the log, not that
                // the log must be empty.
                if (*c.logLine) {
                    EXPECT_TRUE(log.contains(c.logLine)) << log.join('|').toStdString();
                }
            } else {
                EXPECT_GE(result, 0);
                // A successful operation logs nothing, which keeps the log free for real errors.
                EXPECT_TRUE(log.isEmpty()) << log.join('|').toStdString();
            }
        }
    }
    EXPECT_EQ(engine.violations(), Strings{});
}

// The exception is caught inside the manager: the caller gets -1 and the engine lock is released,
// so the next operation can still take it.
TEST_F(ManagerTest, AnExceptionFromTheEngineGivesMinusOneAndFreesTheLock) {
    struct Throwing : RecordingTranSrv {
        int TS_translateSimple(int, uint16_t, const char*, const char*, uint32_t*, char*, TRPhrase*,
                               TRPhrase*) override {
            // Thrown in the middle of an operation, while translateSimple holds the engine lock.
            // The release therefore has to happen on unwinding, not on the normal return path.
            throw std::runtime_error("engine");
        }
    } throwing;
    CheckingTranSrv checked(throwing);
    // Replaces the fixture's engine for this test; TearDown sets the proxy back to null.
    TRTranSrvControllerEJ::sharedTranSrvController().setTranSrvProxyForTesting(&checked);
    TRText t{};
    TRPhrase a{}, b{};
    EXPECT_EQ(manager.translateSimple("x", "", 0, t, &a, &b), -1);
    EXPECT_FALSE(throwing.locked());
    // The same -1 as for the exception, but here the cause is the empty original, since this call
    // would otherwise throw again inside the engine.
    EXPECT_EQ(manager.translateSimple("", "", 0, t, &a, &b), -1);  // empty original
    EXPECT_EQ(checked.violations(), Strings{});
}

// --- Answers walked by count, length and capacity ------------------------------------------

TEST_F(ManagerTest, StringListsStopAtTheAnswerAndTheBuffer) {
    // Six bytes holding "a", "b" and an unterminated "cd". A count of 2 stops before "cd" even
    // though the length covers it.
    const char buffer[] = {'a', 0, 'b', 0, 'c', 'd'};
    EXPECT_EQ(TRMakeStringList(2, buffer, sizeof buffer, sizeof buffer), QStringList({"a", "b"}));
    // A count beyond what the answer holds: stops at the length answered.
    EXPECT_EQ(TRMakeStringList(9, buffer, 4, sizeof buffer), QStringList({"a", "b"}));
    // An unterminated last string ends at the buffer's end.
    EXPECT_EQ(TRMakeStringList(9, buffer, 100, sizeof buffer), QStringList({"a", "b", "cd"}));
    // A negative count gives an empty list and is not taken as a very large one.
    EXPECT_TRUE(TRMakeStringList(-1, buffer, 6, 6).isEmpty());

    // An engine whose count does not fit its own answer, to take the same rule through
    // otherSolutions.
    struct Liar : RecordingTranSrv {
        int TS_translate(int, int, uint16_t, const char*, int* count, uint32_t* length,
                         TRInfo* info, TRPhrase*) override {
            // Eight bytes are "one" and "two" with a terminator each, the last one being the
            // literal's own. The length of 8 thus ends the walk after two strings, whatever the
            // count says.
            std::memcpy(info->data, "one\0two", 8);
            *count = 5000;  // more than the buffer holds
            *length = 8;
            return 0;
        }
    } liar;
    CheckingTranSrv checked(liar);
    TRTranSrvControllerEJ::sharedTranSrvController().setTranSrvProxyForTesting(&checked);
    QStringList solutions;
    TRSentence s = record("x");
    EXPECT_EQ(manager.otherSolutions(solutions, s), 0);
    EXPECT_EQ(solutions, QStringList({"one", "two"}));
}

// Covers both uses of the range list: converting a good one to character ranges, and refusing one
// whose two counts add up to more than ten.
TEST_F(ManagerTest, RangeListsOverTenAreAnError) {
    TRSentence s = record("This is a pen.");
    // The translation's ranges arrive as byte positions in its Shift-JIS text, so the record needs
    // that text for the conversion.
    s.setTranString(QStringLiteral("これはペンです。"));
    auto i = TRTranInfo::tranInfo();
    i->info()->length = 4;
    s.setInfo(i->info());
    // One range for the original and one for the translation, in that order. The original is
    // ASCII, so {5, 3} stays as it is; in the translation three kana fill bytes 0 to 5, so {6, 4}
    // becomes two characters from position 3.
    fake.script.equiv = TRRangeList{1, 1, {{5, 3}, {6, 4}}};
    QList<wb::TextRange> orig, tran;
    int word = -1;
    EXPECT_EQ(manager.getEquivOrigRanges(orig, tran, 0, 5, &word, s), 0);
    EXPECT_EQ(orig, QList<wb::TextRange>({{5, 3}}));
    EXPECT_EQ(tran, QList<wb::TextRange>({{3, 2}}));  // bytes 6..9 of the Shift-JIS text

    // 6 + 5 = 11 ranges, one more than the list can hold. The lists are emptied first, so that
    // finding them empty afterwards shows that nothing was added before the error.
    fake.script.equiv = TRRangeList{6, 5, {}};
    orig.clear();
    tran.clear();
    EXPECT_EQ(manager.getEquivOrigRanges(orig, tran, 0, 5, &word, s), kTSErrBadData);
    EXPECT_TRUE(orig.isEmpty());
    // Without analysis data nothing is sent.
    fake.clear();
    // A record without analysis is no error: both calls answer 0, but there is nothing to give the
    // engine and so nothing to ask about.
    TRSentence bare = record("x");
    EXPECT_EQ(manager.getEquivOrigRanges(orig, tran, 0, 0, &word, bare), 0);
    EXPECT_EQ(manager.setInfoWithSentence(bare), 0);
    EXPECT_TRUE(fake.messages().empty());
}

// --- Per-word operations -------------------------------------------------------------------

TEST_F(ManagerTest, PerWordAnswers) {
    fake.script.hinshi = {"noun", "verb"};
    fake.script.words = {"pen", "ballpoint"};
    EXPECT_EQ(manager.hinshiListOfWordNum(3), QStringList({"noun", "verb"}));
    // The single form gives the first item of the list that hinshiListOfWordNum returns.
    EXPECT_EQ(manager.hinshiOfWordNum(3), "noun");
    EXPECT_EQ(manager.yakugoListOfWordNum(3, true), QStringList({"pen", "ballpoint"}));
    // The capacity passed to the engine, which bounds how much it may write; the next argument is
    // 1 because all words were asked for.
    EXPECT_EQ(arg("TS_getWord", 2), "64000");
    EXPECT_EQ(arg("TS_getWord", 3), "1");
    // This error is not erased after one call, so the JE query further down still meets it.
    fake.results["TS_getWord"] = -3;
    EXPECT_TRUE(manager.yakugoListOfWordNum(3, true).isEmpty());
    fake.results["TS_getHinshi"] = -3;
    // An engine error gives an empty text, as it gives an empty list in the list forms; the code
    // itself does not reach the caller.
    EXPECT_EQ(manager.hinshiOfWordNum(3), "");

    fake.script.canLearnFlag = 2;
    // The value 2 has bit 0 clear, so EJ answers false, and 3 has it set. JE accepts the same 2
    // below, so the two tests must not be merged.
    EXPECT_FALSE(manager.canLearn());  // EJ: bit 0
    fake.script.canLearnFlag = 3;
    EXPECT_TRUE(manager.canLearn());
    TRTranManagerJE je;
    fake.script.canLearnFlag = 2;
    EXPECT_TRUE(je.canLearn());                                // JE: any bit
    EXPECT_TRUE(je.yakugoListOfWordNum(1, true).size() == 0);  // the scripted error
    EXPECT_EQ(arg("TS_getWord", 3), "0");                      // JE never asks for all
    // A failing query counts as not being able to learn, although the flag scripted above would
    // say yes.
    fake.results["TS_canLearn"] = -1;
    EXPECT_FALSE(manager.canLearn());

    // A word longer than a TRText is refused, never cut.
    fake.clear();
    // 4096 characters are refused before a message goes out and 4095 are accepted, which is why
    // just one TS_delLearn is recorded after both calls.
    EXPECT_EQ(manager.delLearn(QString(4096, 'a')), kTSErrTooLong);
    EXPECT_EQ(manager.delLearn(QString(4095, 'a')), 0);
    EXPECT_EQ(fake.messages(), Strings{"TS_delLearn"});
}

// getSentenceAfterTranslate fetches the text and then the analysis of what the engine currently
// holds. It updates the translation's phrase table only if the record already had one.
TEST_F(ManagerTest, SentenceAfterTranslate) {
    TRSentence s = record("This is a pen.");
    // An entry ending at 3, which differs from the ends 1 and 2 that the fake writes back, so the
    // recorded arguments show which table was sent.
    TRPhrase op{1, {{1, 0, 3}}};
    s.setOrigPhrase(&op);
    fake.script.translation = "NEW";
    fake.script.rewritePhrases = true;
    fake.script.origPhraseOut = TRPhrase{1, {{1, 0, 1}}};
    fake.script.tranPhraseOut = TRPhrase{1, {{1, 0, 2}}};
    EXPECT_EQ(manager.getSentenceAfterTranslate(s), 0);
    EXPECT_STREQ(s.tranTextBuffer(), "NEW");
    // The translation had no phrase table: it stays without one.
    TRPhrase tp{};
    s.getTranPhrase(&tp);
    EXPECT_EQ(tp.count, 0);
    EXPECT_EQ(s.tranAttributes().size(), 1);
    // The tables went to the engine exchanged: the original's table second.
    EXPECT_EQ(arg("TS_getInfo", 2), "0:");
    EXPECT_EQ(arg("TS_getInfo", 3), "1:1/0/3");

    // Now the translation has an entry ending at 0, so the second call takes over the engine's
    // table and the end becomes 2.
    TRPhrase had{1, {{1, 0, 0}}};
    s.setTranPhrase(&had);
    EXPECT_EQ(manager.getSentenceAfterTranslate(s), 0);
    s.getTranPhrase(&tp);
    EXPECT_EQ(tp.count, 1);
    EXPECT_EQ(tp.entries[0].end, 2);
}

// The forms that take a session work inside a lock the caller already holds. This lets a caller
// restore a sentence and then ask about its words without another operation changing the engine's
// state in between.
TEST_F(ManagerTest, SessionFormsRestoreAndAskInOneHold) {
    TRSentence s = record("This is a pen.");
    auto i = TRTranInfo::tranInfo();
    i->info()->length = 4;
    s.setInfo(i->info());
    fake.script.words = {"pen"};
    {
        // Holds the engine access until the end of the block. The calls below take the session as
        // their first argument and must come after it, in this order: the analysis is restored
        // first, because the word queries refer to it.
        auto session = manager.session();
        EXPECT_TRUE(wb::engineAccessHeldByCurrentThread());
        EXPECT_EQ(manager.setInfoWithSentence(session, s), 0);
        EXPECT_EQ(manager.yakugoListOfWordNum(session, 1, false), QStringList{"pen"});
        EXPECT_EQ(manager.setWordOfWordNum(session, 1, 0), 0);
        EXPECT_EQ(manager.getSentenceAfterTranslate(session, s), 0);
    }
    // Read after the session has ended; the messages are those of the four calls in order, the
    // last call sending two.
    EXPECT_EQ(fake.messages(),
              (Strings{"TS_setInfo", "TS_getWord", "TS_setWord", "TS_getTrnTxt", "TS_getInfo"}));
}

TEST_F(ManagerTest, OtherSolutionsAndSelection) {
    fake.script.alternatives = {"A1", "A2", "A3"};
    TRSentence s = record("This is a pen.");
    QStringList solutions;
    EXPECT_EQ(manager.otherSolutions(solutions, s), 0);
    EXPECT_EQ(solutions, QStringList({"A1", "A2", "A3"}));
    // The form without a number asks the engine for up to 10 solutions; the form used in the lock
    // table passes the caller's own number.
    EXPECT_EQ(arg("TS_translate", 1), "10");
    // Solutions are numbered from 0, so 1 selects "A2".
    EXPECT_EQ(manager.selectSolution(1, s), 0);
    EXPECT_STREQ(s.tranTextBuffer(), "A2");
    TRSentence empty = record("");
    fake.clear();
    // An empty original is answered with 0 and without asking the engine, unlike translateSimple,
    // which answers -1 for it.
    EXPECT_EQ(manager.otherSolutions(solutions, empty), 0);
    EXPECT_TRUE(fake.messages().empty());
}

// A decoder that cannot build the word table (a long sentence fills its 512 records) costs a
// new translation its dictionary attributes only; no word records at all stays an error.
TEST_F(ManagerTest, ADecoderFailureKeepsTheTranslationWithoutAttributes) {
    // Clears the table and answers a chosen code. With an error code it is a decoder that gave up;
    // with 0 it is one that succeeded but found no word records.
    struct Decoding : TRTranManagerEJ {
        int code = 0;
        int decodeInfo(const TRInfo*, unsigned char* table) const override {
            std::memset(table, 0, kTDTableSize);
            return code;
        }
    };
    // The codes take the same path: the translation counts as done with status 256, the attributes
    // are emptied and one line with the code is logged.
    for (const int code : {kTDErrTableFull, kTDErrLimit, kTDErrInconsistent, kTDErrVersion,
                           kTDErrUnknownClass}) {
        SCOPED_TRACE(code);
        Decoding decoding;
        decoding.setPref(&pref);
        decoding.code = code;
        log.clear();
        TRSentence s = record("This is a pen.");
        // Attributes of an earlier translation. They must go, because their ranges refer to a text
        // that has been replaced.
        s.setTranAttributes({{1, {0, 2}}});
        EXPECT_EQ(decoding.translateSentence(s, 0), 0);
        EXPECT_STREQ(s.tranTextBuffer(), "TRAN");
        EXPECT_EQ(s.tranStatus(), 256);
        EXPECT_TRUE(s.tranAttributes().isEmpty());
        const QString line =
            QStringLiteral("TranManager : setTranAttributeWithSentence error! %1").arg(code);
        // Compares the whole log, so the failure is reported once and no other line appears with
        // it.
        EXPECT_EQ(log, QStringList{line});

        // Choosing another solution also replaces the text, so the same rule holds there; the
        // attributes are set again to show that selectSolution itself removes them.
        fake.script.alternatives = {"A1", "A2"};
        s.setTranAttributes({{1, {0, 2}}});
        EXPECT_EQ(decoding.selectSolution(1, s), 0);
        EXPECT_STREQ(s.tranTextBuffer(), "A2");
        EXPECT_TRUE(s.tranAttributes().isEmpty());
        // The record's own rebuild still answers the decoder's code.
        EXPECT_EQ(decoding.setTranAttributeWithSentence(s), code);
    }
    // A table without word records: the error it was, the attributes left alone.
    Decoding empty;
    empty.setPref(&pref);
    TRSentence s = record("This is a pen.");
    s.setTranAttributes({{1, {0, 2}}});
    EXPECT_EQ(empty.translateSentence(s, 0), kTRErrNoWordRecords);
    EXPECT_EQ(s.tranAttributes().size(), 1);
}

// Analysis data whose range lies beyond the translation text (data of another translation)
// colours nothing: -1 and no attributes, in both editions. A range ending at the text's end
// colours its characters.
TEST_F(ManagerTest, ARangeBeyondTheTranslationGivesNoAttributes) {
    // The decoder below reads this variable by reference, so assigning it in the loop changes what
    // both managers decode next.
    EG_TEXT_RANGE_T range{0, 0};
    const auto decode = [&range](const TRInfo* info, unsigned char* table) {
        const int r = fakeDecode(info, table);
        const uint16_t ranges[2] = {range.start, range.length};
        // Byte 32 is the second pair of the ranges that fakeDecode wrote at 28, four bytes further
        // on; the original's range in front of it stays {0, 3}.
        std::memcpy(table + 32, ranges, sizeof ranges);  // the record's translation range
        return r;
    };
    struct DecodingEJ : TRTranManagerEJ {
        std::function<int(const TRInfo*, unsigned char*)> decoder;
        int decodeInfo(const TRInfo* info, unsigned char* table) const override { return decoder(info, table); }
    };
    DecodingEJ ej;
    ej.decoder = decode;
    // The JE decoder is static and now refers to a local variable, so it must not be used after
    // this test; TearDown clears it.
    TRTranManagerJE::setDecoder(decode);
    TRTranManagerJE je;
    const struct {
        EG_TEXT_RANGE_T range;
        int result;
        // The text is "TRAN", four bytes. {1, 3} ends at 1 + 3 = 4 and is just inside; {2, 3} ends
        // at 5 and is refused as a whole, not shortened; {10, 1} starts beyond the end.
        qsizetype location, length;
    } cases[] = {{{0, 3}, 0, 0, 3}, {{1, 3}, 0, 1, 3}, {{2, 3}, -1, 0, 0}, {{10, 1}, -1, 0, 0}};
    for (TRTranManager* m : {static_cast<TRTranManager*>(&ej), static_cast<TRTranManager*>(&je)}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << (m == &ej ? "EJ " : "JE ") << c.range.start << '+' << c.range.length);
            range = c.range;
            TRSentence s = record("ORIG");
            s.setTranText("TRAN");
            // Analysis of non-zero length, without which fakeDecode would answer an error before
            // the range is looked at.
            s.setInfoData(QByteArray("INFO"), 4);
            EXPECT_EQ(m->setTranAttributeWithSentence(s), c.result);
            if (c.result == 0) {
                ASSERT_EQ(s.tranAttributes().size(), 1);
                EXPECT_EQ(s.tranAttributes()[0].range, (wb::TextRange{c.location, c.length}));
            } else {
                EXPECT_TRUE(s.tranAttributes().isEmpty());
            }
        }
    }
    // A new translation keeps its text, without attributes.
    fake.script.translation = "ab";
    TRSentence s = record("A pen.");
    EXPECT_EQ(manager.translateSentence(s, 0), 0);
    EXPECT_STREQ(s.tranTextBuffer(), "ab");
    EXPECT_TRUE(s.tranAttributes().isEmpty());
}

// An analysis too long for a TRInfo (a very long line): the new translation stays, without
// the previous translation's analysis, phrase table and attributes; other getInfo errors stay
// errors.
TEST_F(ManagerTest, AnAnalysisTooLongKeepsTheTranslationWithoutIt) {
    // Stays scripted for both calls below, since just TS_translateSimple drops its result after
    // one use.
    fake.results["TS_getInfo"] = kTSErrTooLong;
    TRSentence s = record("This is a pen.");
    // Analysis and attributes of an earlier translation, set so that the checks show them being
    // removed and not merely absent.
    s.setInfoData(QByteArray("old"), 3);
    s.setTranAttributes({{1, {0, 2}}});
    log.clear();
    EXPECT_EQ(manager.translateSentence(s, 0), 0);
    EXPECT_STREQ(s.tranTextBuffer(), "TRAN");
    EXPECT_EQ(s.tranStatus(), 256);
    EXPECT_TRUE(s.infoData().isEmpty());
    EXPECT_TRUE(s.tranAttributes().isEmpty());
    TRPhrase tranPhrase{};
    s.getTranPhrase(&tranPhrase);
    EXPECT_EQ(tranPhrase.count, 0);
    // A single line with the engine's code -16, so the lost analysis can still be traced although
    // the call answered 0.
    EXPECT_EQ(log, QStringList{QStringLiteral("TranManager : getInfo error! -16")});

    fake.script.alternatives = {"A1", "A2"};
    s.setTranAttributes({{1, {0, 2}}});
    EXPECT_EQ(manager.selectSolution(1, s), 0);
    EXPECT_STREQ(s.tranTextBuffer(), "A2");
    EXPECT_TRUE(s.tranAttributes().isEmpty());

    // The exception is for kTSErrTooLong alone; a buffer reported as too small is returned to the
    // caller.
    fake.results["TS_getInfo"] = kTSErrTooSmall;
    EXPECT_EQ(manager.translateSentence(s, 0), kTSErrTooSmall);
}

// --- Settings -------------------------------------------------------------------------------

struct ModeCase {
    // The options switched on for the case; the others are left unset.
    std::vector<std::pair<const char*, const char*>> on;  // section, entry
    const char* letters;
};

// Each set of options gives one string of letters for TS_setmode. The order of the letters is
// fixed by the manager and not by the order of setting: the last case sets TRApostropheS first and
// still gets "CY".
TEST_F(ManagerTest, ModeStringsOfOptionSets) {
    // The last set leaves out TRLearn, and its string has no "WP", which the two sets with TRLearn
    // begin with.
    const ModeCase cases[] = {
        {{}, ""},
        {{{"TRDictionaryEJ", "TRLearn"}, {"TRTranslateEJ", "TRDesumasu"}}, "WPD"},
        {{{"TRDictionaryEJ", "TRLearn"},
          {"TRTranslateEJ", "TRUpperCase"},
          {"TRTranslateEJ", "TRSeparate"},
          {"TRTranslateEJ", "TRHeijyobun"},
          {"TRTranslateEJ", "TRDesumasu"},
          {"TRTranslateEJ", "TRNakaguro"},
          {"TRTranslateEJ", "TRProperNoun"},
          {"TRTranslateEJ", "TRCompoundWord"},
          {"TRTranslateEJ", "TRApostropheS"}},
         "WPCOIDKEXY"},
        {{{"TRTranslateEJ", "TRApostropheS"}, {"TRTranslateEJ", "TRUpperCase"}}, "CY"},
    };
    manager.setYakuModeListForTesting({}, false);
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.letters);
        // Empties the settings again, or the options of the previous case would add their letters.
        pref.setValues(wb::PlistDict{});
        for (const auto& [section, entry] : c.on) pref.setBool(true, section, entry);
        fake.clear();
        manager.setTranMode();
        // The mode (even empty) is sent, then the cache is cleared; no list, no choices.
        EXPECT_EQ(fake.messages(), (Strings{"TS_setmode", "TS_clearCache"}));
        EXPECT_EQ(arg("TS_setmode", 1), c.letters);
        // The string that was sent last is kept in the manager, and setRestoredMode uses it.
        EXPECT_EQ(manager.restoreMode(), c.letters);
    }
    fake.clear();
    // Sends the kept string again, "CY" from the last case, and clears the cache as setTranMode
    // does.
    EXPECT_EQ(manager.setRestoredMode(), 0);
    EXPECT_EQ(fake.messages(), (Strings{"TS_setmode", "TS_clearCache"}));
    EXPECT_EQ(arg("TS_setmode", 1), "CY");
}

TEST_F(ManagerTest, PerWordChoicesFromTheAuthoredList) {
    // The remaining checks mean nothing if the list of per-word choices could not be loaded, so
    // the test stops here in that case.
    ASSERT_TRUE(manager.hasYakuModeList());
    pref.setValues(wb::PlistDict{});
    fake.clear();
    manager.setTranYakuMode();
    // 9 single entries, 7 groups, 13 single entries.
    EXPECT_EQ(fake.messages().size(), 29u);
    const auto& first = fake.calls()[1];  // after its TS_lock
    EXPECT_EQ(first.args[0], "can");
    EXPECT_EQ(first.args[3], unicode2sjis(QStringLiteral("ことができる")).constData());
    // Every index of every list is a valid choice (the defaults included): nothing logged.
    EXPECT_TRUE(log.isEmpty()) << log.join('|').toStdString();

    // "UserDefine" sends the user's text.
    pref.setInt(1, "TRTranslateEJ", "TROneTran");
    pref.setObject(QStringLiteral("ひと"), "TRTranslateEJ", "TROneTran_Text");
    fake.clear();
    manager.setYakuModeWithPrefEntry("TROneTran");
    EXPECT_EQ(arg("TS_setYakuMode", 3), unicode2sjis(QStringLiteral("ひと")).constData());

    // An index beyond the list skips that word, logged.
    pref.setInt(99, "TRTranslateEJ", "TRWeTran");
    fake.clear();
    manager.setYakuModeWithPrefEntry("TRWeTran");
    EXPECT_TRUE(fake.messages().empty());
    EXPECT_TRUE(log.contains("TranManager : TRWeTran index 99 beyond its YakuList, skipped"));
    // ... and in a group, the whole word.
    pref.setInt(99, "TRTranslateEJ", "TRAnd_N_Tran");
    fake.clear();
    manager.setTranYakuMode();
    EXPECT_EQ(fake.messages().size(), 27u);
}

// Compares the authored lists with the shipped default settings, the two places that must agree on
// which entries take the user's text.
TEST_F(ManagerTest, OnlyChoicesWithAUserTextOfferTheUsersOwnAsTheirSecondItem) {
    // The options pane shows a text field for item 1 of exactly the entries that keep a "_Text";
    // any other list offering "UserDefine" would send the engine an empty rendering.
    bool found = false;
    const wb::PlistValue shipped =
        wb::readPlistXml(wb::readResource("PrefDefaultValues", "plist", &found));
    // Stops at a missing resource, because an empty dictionary would make each entry look as if it
    // had no text field.
    ASSERT_TRUE(found);
    const wb::PlistDict options = shipped.toDict()
                                      .value("TRStyle")
                                      .toDict()
                                      .value("TRDefault")
                                      .toDict()
                                      .value("TRTranslateEJ")
                                      .toDict();
    // The marker is compared in its localized form, since that is how the items of the lists read.
    const QString userDefine = wb::localizedString("Localizable", "UserDefine");
    const wb::PlistDict lists = manager.yakuModeList();
    ASSERT_EQ(lists.size(), 45);
    int withText = 0;
    for (const QString& entry : lists.keys()) {
        const wb::PlistArray items = lists.value(entry).toDict().value("YakuList").toArray();
        // The presence of the "_Text" key in the defaults decides, even if its value is empty.
        const bool hasText = options.contains(entry + "_Text");
        // A bool adds 1 or 0, so this counts the entries with a text field; 28 of the 45 are
        // expected.
        withText += hasText;
        for (int i = 0; i < items.size(); ++i)
            EXPECT_EQ(items.at(i).toString() == userDefine, hasText && i == 1)
                << entry.toStdString() << " item " << i;
        // An entry with a user text needs at least one more item after it, hence 3; the others
        // need at least two to offer a choice.
        EXPECT_GE(items.size(), hasText ? 3 : 2) << entry.toStdString();
    }
    EXPECT_EQ(withText, 28);
}

// The arrays run in parallel: the first item of one belongs to the first of the other, and both
// are joined by tabs in the same order.
TEST_F(ManagerTest, GroupsSendEqualArraysJoinedByTabs) {
    manager.setYakuMode("and", "C", QStringList{"c1", "c2"}, QStringList{"y1", "y2"});
    EXPECT_EQ(arg("TS_setYakuMode", 2), "c1\tc2");
    EXPECT_EQ(arg("TS_setYakuMode", 3), "y1\ty2");
    fake.clear();
    // Nothing is sent for arrays of different length, for empty ones, or for an item that itself
    // holds a tab, since the engine would read "a\tb" as two items and the pairs would no longer
    // match.
    manager.setYakuMode("and", "C", QStringList{"c1"}, QStringList{"y1", "y2"});
    manager.setYakuMode("and", "C", QStringList{}, QStringList{});
    manager.setYakuMode("and", "C", QStringList{"c"}, QStringList{"a\tb"});
    EXPECT_TRUE(fake.messages().empty());
}

TEST_F(ManagerTest, TextsThatCannotBeSentAreNotSent) {
    // A character code page 932 cannot encode: nothing to send, logged.
    EXPECT_EQ(manager.setMode(QStringLiteral("W\U0001F600")), -1);
    EXPECT_EQ(manager.setYakuMode("can", "AUX", "", QStringLiteral("\U0001F600")), -1);
    EXPECT_TRUE(fake.messages().empty());
    EXPECT_TRUE(log.contains("TranManager : setMode error!"));
    EXPECT_TRUE(log.contains("TranManager : setYakuMode error!"));
    // Too long for the engine's text buffer: an error, never a cut string.
    EXPECT_EQ(manager.setMode(QString(4096, 'W')), kTSErrTooLong);
    EXPECT_TRUE(fake.messages().empty());
}

// JE writes its mode as fields separated by ":" with lists separated by ",", so the separators
// must not occur inside an item.
TEST_F(ManagerTest, JapaneseToEnglishModeString) {
    TRTranManagerJE je;
    je.setPref(&pref);
    const QString s = QStringLiteral("TRTranslateJE");
    pref.setInt(1, s, "TREstimateArticle");
    pref.setBool(true, s, "TRUnknownWordToRoman");
    pref.setBool(true, "TRDictionaryJE", "TRLearn");
    pref.setBool(false, s, "TRDeclarationOfNot");
    pref.setInt(1, s, "TRNotSubject");
    pref.setInt(0, s, "TRShiteiru");
    pref.setInt(2, s, "TRNotSubjectIndex");
    pref.setObject(QStringLiteral("I"), s, "TRNotSubjectString");
    pref.setObject(wb::PlistArray{QStringLiteral("I"), QStringLiteral("we"), QStringLiteral("you")},
                   s, "TRNotSubjectArray");
    pref.setBool(true, s, "TRNotObject");
    pref.setInt(1, s, "TRNotObjectIndex");
    pref.setObject(QStringLiteral("it"), s, "TRNotObjectString");
    pref.setObject(wb::PlistArray{QStringLiteral("it"), QStringLiteral("them")}, s,
                   "TRNotObjectArray");
    EXPECT_EQ(je.modeString(), "A1:X1:10212:I,we,you:1:it,them");
    // Switching the option off turns the flag before the last list from 1 to 0 and empties the
    // first item, while "them" keeps its place behind the comma.
    pref.setBool(false, s, "TRNotObject");
    EXPECT_EQ(je.modeString(), "A1:X1:10212:I,we,you:0:,them");

    // An item holding ":" or "," is left out, logged.
    pref.setObject(wb::PlistArray{QStringLiteral("I"), QStringLiteral("a:b"), QStringLiteral("c,d"),
                                  QStringLiteral("you")},
                   s, "TRNotSubjectArray");
    EXPECT_EQ(je.modeString(), "A1:X1:10212:I,you:0:,them");
    EXPECT_EQ(log.size(), 2);

    // Full-width digits choose how numbers are written; they go to the engine as a word choice of
    // their own, separate from the mode string.
    pref.setObject(QStringLiteral("１２３"), s, "TRDigitTranType");
    fake.clear();
    je.setTranMode();
    // The cache is cleared last, after the mode and the choice have been set, so no translation
    // made under the old settings is used again.
    EXPECT_EQ(fake.messages(), (Strings{"TS_setmode", "TS_setYakuMode", "TS_clearCache"}));
    EXPECT_EQ(arg("TS_setYakuMode", 0), "NUM");
    EXPECT_EQ(arg("TS_setYakuMode", 1), "OTHER");
    EXPECT_EQ(arg("TS_setYakuMode", 3), unicode2sjis(QStringLiteral("１２３")).constData());
}

// --- The holder -------------------------------------------------------------------------------

TEST_F(ManagerTest, HolderSettingsAndConnection) {
    auto& holder = TRTranSrvControllerEJ::sharedTranSrvController();
    EXPECT_EQ(holder.timeout(), 60000);
    // A timeout of 0 is ignored and the previous value stays, while 5 is accepted.
    holder.setTimeout(0);
    EXPECT_EQ(holder.timeout(), 60000);
    holder.setTimeout(5);
    EXPECT_EQ(holder.timeout(), 5);
    // The holder is shared by the whole process, so the value is put back for the tests that
    // follow.
    holder.setTimeout(60000);
    EXPECT_EQ(holder.serverShortName(), "EJ");
    // The server program: a plain file name in the helper folder.
    EXPECT_EQ(holder.tranSrvName(), holder.workspace().binFolderPath() + "/workbench-transrv-ej");
    EXPECT_TRUE(holder.useEngineFramework());
    EXPECT_EQ(holder.version(), "RecordingTranSrv 1.0");

    // A failing version query gives an empty text and a log line, while the engine stays
    // connected.
    fake.results["TS_version"] = -1;
    EXPECT_EQ(holder.version(), "");
    EXPECT_TRUE(log.contains("TranManager : version error!"));

    // TS_init goes without the client lock; -2000 logs the home, then asks.
    int quits = 0;
    // Replaces the real quit action by a counter, so that choosing "Quit" does not end the test
    // program.
    TRTranSrvController::setQuitFunction([&] { ++quits; });
    fake.results["TS_init"] = -2000;
    {
        wb::ScriptedAlerts alerts;
        // Answers are button positions in the order checked below: 0 is "Quit" and 1 is "Continue
        // Without Translating".
        alerts.answer(1);  // "Continue": go on
        // Going on does not hide the failure: connect still answers the engine's code, and the
        // alert appears once.
        EXPECT_EQ(holder.connect(), -2000);
        ASSERT_EQ(alerts.shown().size(), 1);
        // The engine by name, the folder its files belong in, and what each button does.
        EXPECT_EQ(alerts.shown()[0].message, "The EJ translation engine could not be started.");
        EXPECT_TRUE(
            alerts.shown()[0].informativeText.contains(QDir::toNativeSeparators(holder.homePath())))
            << alerts.shown()[0].informativeText.toStdString();
        // A "%@" left in the text would mean that a placeholder was not filled in.
        EXPECT_FALSE(alerts.shown()[0].informativeText.contains("%@"));
        EXPECT_EQ(alerts.shown()[0].buttons, QStringList({"Quit", "Continue Without Translating"}));
        EXPECT_EQ(quits, 0);
        alerts.answer(0);  // "Quit"
        // The engine's error is still scripted, so this connects, fails and asks a second time.
        holder.connect();
        EXPECT_EQ(quits, 1);
    }
    EXPECT_TRUE(log.contains("[ERROR!] [TRTranManager]: TS_init = " + holder.homePath()));
    EXPECT_EQ(fake.last("TS_init")->args[0], holder.homePath().toStdString());
    fake.results.erase("TS_init");
    {
        // No answer is prepared, because a successful connection must not ask anything.
        wb::ScriptedAlerts alerts;
        EXPECT_EQ(holder.connect(), 0);
        EXPECT_TRUE(alerts.shown().isEmpty());
    }
    // The function refers to the local counter, so it must be removed before the test returns.
    TRTranSrvController::setQuitFunction({});
    EXPECT_EQ(manager.test(), 0);
}

}  // namespace

// The controller used without databases: a proper look-up is a plain miss, so translation goes on
// with the engine alone, while missing arguments are an error of their own.
TEST(TransMemControllerWithoutDatabases, EveryLookUpMissesAndLeavesTheStatus) {
    TransMemControllerWithoutDatabases memory;
    // A recognisable text, so the check below shows that a miss does not write into the caller's
    // buffer.
    char pattern[kTRTextSize] = "kept";
    TRPhrase origPhrase{}, tranPhrase{};
    using LookUp = int (TransMemController::*)(const char*, char*, TRPhrase*, TRPhrase*,
                                               uint16_t*);
    // Both look-ups have the same signature, so one loop holds them to the same rules through a
    // member pointer.
    for (const LookUp lookUp :
         {&TransMemController::tmTranslate, &TransMemController::tmTranslateJEVerify}) {
        uint16_t status = 7;
        // -1 is the answer the manager tests use for a miss. The status starts at 7 and must come
        // back as 7, so a caller may not take it for a result.
        EXPECT_EQ((memory.*lookUp)("a cat.", pattern, &origPhrase, &tranPhrase, &status), -1);
        EXPECT_EQ(status, 7);
        EXPECT_STREQ(pattern, "kept");
        // A null status pointer and a null original are both refused with -1001, which keeps a
        // wrong call apart from a miss.
        EXPECT_EQ((memory.*lookUp)("a cat.", pattern, &origPhrase, &tranPhrase, nullptr), -1001);
        EXPECT_EQ((memory.*lookUp)(nullptr, pattern, &origPhrase, &tranPhrase, &status), -1001);
    }
}
