// The verify bundle: its holder of the separate English-to-Japanese server, its manager's
// start and end, and the plug-in loaded by name.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <cstring>
#include <functional>
#include <future>
#include <optional>
#include <thread>

#include "jeverify_trans_manager.h"
#include "wb/alert.h"
#include "wb/apptest/private_runtime_folder.h"
#include "wb/apptest/recording_transmem.h"
#include "wb/engine/tran_engine_ej.h"
#include "wb/phrase_text.h"
#include "wb/plist_xml.h"
#include "wb/plugin_loader.h"
#include "wb/system_log.h"
#include "wb/testsupport/recording_transrv.h"
#include "wb/trtranmanager_dict.h"
#include "wb/trtransrvcontroller.h"
#include "wb/trworkspace.h"
#include "wb/tupair.h"
#include "wb/verify/ostrel_plugin.h"

namespace {

// A holder on the server road whose program does not exist, with a short connection limit.
class MissingServerHolder : public TRTranSrvController {
public:
    explicit MissingServerHolder(const QString& program) {
        _tranSrvName = program;
        _portName = QStringLiteral("VerifyTestNoServer");
        setConnectLimit(300);
    }
    QString serverShortName() const override { return QStringLiteral("EJ"); }
    TRWorkspace& workspace() const override { return TRWorkspaceEJ::sharedWorkspace(); }
    bool useEngineFramework() const override { return false; }
    wb::EngineLock* engineLock() override { return &lock; }
    wb::EngineLock lock;

protected:
    std::unique_ptr<TRTranSrv> makeTranSrv() override { return nullptr; }
};

// A holder on the server road over the built server program, on a channel of the test's own.
class TestServerHolder : public MissingServerHolder {
public:
    TestServerHolder() : MissingServerHolder(QStringLiteral(WB_TRANSRV_PROGRAM)) {
        _portName = QStringLiteral("VerifyTestServer");
        setServerArgumentsForTesting({QStringLiteral("--idle-ms"), QStringLiteral("1000")});
        setConnectLimit(10000);
    }
};

// Points XDG_CONFIG_HOME at a folder of the test's own for the life of the object.
class ScopedConfigHome {
public:
    explicit ScopedConfigHome(const QString& path) : old_(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("XDG_CONFIG_HOME", path.toLocal8Bit());
    }
    ~ScopedConfigHome() { qputenv("XDG_CONFIG_HOME", old_); }

private:
    QByteArray old_;
};

// The English-to-Japanese edition's preference file, as the bundle reads it: the engine's home
// folder, and the given sections of the current style (the others are the defaults).
void writeEJPreferences(const wb::PlistDict& style) {
    const QString path = JEVerifyTransAppPreference::preferenceFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const wb::PlistDict root{
        {"TRPreference",
         wb::PlistDict{{"TRSystem", wb::PlistDict{{"TRHomePath", WB_TEST_ENGINE_HOME}}},
                       {"TRStyle", wb::PlistDict{{"TRCurrentStyle", "Mine"}, {"Mine", style}}}}}};
    ASSERT_TRUE(wb::writePlistFile(path, root));
}

class VerifyBundle : public ::testing::Test {
protected:
    void SetUp() override {
        wb::setSystemLogSinkForTesting([this](const QString& line) { log << line; });
        TRTranSrvController::setQuitFunction([this] { ++quits; });
        writeEJPreferences({});
        app = std::make_unique<JEVerifyTransAppPreference>();
    }
    void TearDown() override {
        EXPECT_TRUE(runtime.endServers());  // no server outlives its test
        TRTranSrvController::setQuitFunction({});
        wb::setSystemLogSinkForTesting({});
        TRWorkspaceEJ::sharedWorkspace().setHomePath(QString());
    }
    QStringList log;
    int quits = 0;
    QTemporaryDir config;
    ScopedConfigHome configHome{config.path()};
    wb::apptest::PrivateRuntimeFolder runtime;
    std::unique_ptr<JEVerifyTransAppPreference> app;
};

}  // namespace

TEST_F(VerifyBundle, HolderReachesTheSeparateServerUnderALockOfItsOwn) {
    auto& holder = JEVerifyTranSrvController::sharedTranSrvController();
    EXPECT_EQ(holder.serverShortName(), QStringLiteral("EJ"));
    EXPECT_FALSE(holder.useEngineFramework());
    ASSERT_NE(holder.engineLock(), nullptr);
    EXPECT_EQ(&holder.workspace(), &TRWorkspaceEJ::sharedWorkspace());
    // The program is the server's plain file name in the workspace's program folder.
    EXPECT_EQ(QFileInfo(holder.tranSrvName()).fileName(), QStringLiteral("workbench-transrv-ej"));
    EXPECT_EQ(QFileInfo(holder.tranSrvName()).absolutePath(),
              QDir(holder.workspace().binFolderPath()).absolutePath());
    EXPECT_EQ(holder.portName(), QStringLiteral("TRTranSrvEJ"));
    EXPECT_EQ(holder.timeout(), 60000);
    holder.setTimeout(0);  // 0 keeps the time-out
    EXPECT_EQ(holder.timeout(), 60000);
}

TEST_F(VerifyBundle, WithoutAServerEachStepFailsAndTerminateSendsNothing) {
    QTemporaryDir dir;
    MissingServerHolder holder(dir.filePath(QStringLiteral("workbench-transrv-ej")));
    wb::ScriptedAlerts alerts;
    alerts.answer(1);  // "NO": go on without the server
    alerts.answer(1);
    TUPair pair;
    {
        JEVerifyTransManager manager(holder, *app);
        EXPECT_NE(manager.verifyTranslate(pair, true, false), 0);
        EXPECT_FALSE(manager.connected());
        // The connection alert and the initialization alert, once each; "NO" does not quit.
        EXPECT_EQ(alerts.shown().size(), 2);
        EXPECT_EQ(quits, 0);
        // The next pair fails too, without another alert for the same loss; so does a run.
        EXPECT_NE(manager.verifyTranslate(pair, true, false), 0);
        TUPair second;
        const QList<int> run = manager.verifyTranslatePairs({&pair, &second}, true, false);
        ASSERT_EQ(run.size(), 2);
        EXPECT_NE(run[0], 0);
        EXPECT_NE(run[1], 0);
        EXPECT_EQ(alerts.shown().size(), 2);

        manager.terminate();
        manager.terminate();  // twice is safe
        EXPECT_TRUE(manager.terminated());
        // After terminate: -1, no attempt, no alert.
        EXPECT_EQ(manager.verifyTranslate(pair, true, false), -1);
        EXPECT_EQ(manager.verifyTranslatePairs({&pair}, true, false), QList<int>{-1});
        manager.setModeAndDict();
        EXPECT_EQ(alerts.shown().size(), 2);
    }  // destruction terminates once more, harmlessly
    EXPECT_EQ(alerts.shown().size(), 2);
}

TEST_F(VerifyBundle, AConnectedBundleEndsItsRegistrationAtTerminate) {
    TestServerHolder holder;
    wb::ScriptedAlerts alerts;
    {
        JEVerifyTransManager manager(holder, *app);
        manager.setModeAndDict();  // the first use connects
        ASSERT_TRUE(manager.connected());
        EXPECT_GT(holder.clientIDPublisher(), 0);
        manager.terminate();
        EXPECT_FALSE(manager.connected());
        EXPECT_LE(holder.clientIDPublisher(), 0);  // no longer a client of the server
        TUPair pair;
        EXPECT_EQ(manager.verifyTranslate(pair, false, false), -1);
    }
    EXPECT_TRUE(alerts.shown().isEmpty());
}

namespace {

// What the program's own English-to-Japanese manager gives in this process for an English text,
// with the bundle's mode string and dictionary list: its attributed result (phrases included).
wb::AttributedText inProcessResult(JEVerifyTransManager& bundle, const wb::AttributedText& english) {
    auto& holder = TRTranSrvControllerEJ::sharedTranSrvController();
    static const int init = holder.connect();
    if (init < 0) return wb::AttributedText(QStringLiteral("no engine %1").arg(init));
    TRTranManagerEJ host;
    host.setPref(&bundle.pref());
    host.setTranMode();
    TRTranManagerDict(host).setDictName(bundle.dicManager().restoredDictName());
    TRText source{}, result{};
    TRPhrase origPhrase{}, tranPhrase{};
    attrstring_to_trandata(english, source, &origPhrase);
    const int code = host.translateText(source, "", result, &origPhrase, &tranPhrase);
    if (code < 0) return wb::AttributedText(QStringLiteral("error %1").arg(code));
    return trandata_to_attrstring(result, &tranPhrase);
}

wb::AttributedText inProcessResult(JEVerifyTransManager& bundle, const char* english) {
    return inProcessResult(bundle, wb::AttributedText(QString::fromUtf8(english)));
}

QString inProcessBackTranslation(JEVerifyTransManager& bundle, const char* english) {
    return inProcessResult(bundle, english).text();
}

// Switches the three translation-memory methods of the bundle's style on or off.
void setMemoryMethods(TRPreference& pref, bool on) {
    for (const char* entry : {"TRKanzenChkBtn", "TRBunkeiChkBtn", "TRRuijiChkBtn"})
        pref.setBool(on, "TRTranslateGenerateMethod", entry);
}

// The English translations the tests back-translate.
const char* const kEnglish[] = {
    "This is a pen.",
    "The printer does not start.",
    "Open the file and save it.",
    "I read the manual yesterday.",
    "The committee approved the new budget.",
    "Please check the cable before you call us.",
    "She has lived in Tokyo for ten years.",
    "We will send the documents tomorrow.",
    "The results were better than expected.",
    "Turn off the power and wait a minute.",
};

// An English translation whose phrases are marked with square brackets, as the document holds
// it: each phrase under the key of its nesting level ("TRPhraseLevel1Key", ...).
wb::AttributedText phrasedText(const QString& marked) {
    QString text;
    QList<qsizetype> open;
    QList<QPair<int, wb::TextRange>> phrases;  // level, range
    for (const QChar c : marked) {
        if (c == u'[') {
            open.append(text.size());
        } else if (c == u']' && !open.isEmpty()) {
            const qsizetype start = open.takeLast();
            phrases.append({int(open.size()) + 1, wb::TextRange{start, text.size() - start}});
        } else {
            text += c;
        }
    }
    wb::AttributedText result(text);
    for (const auto& [level, range] : phrases)
        result.addAttribute(QStringLiteral("TRPhraseLevel%1Key").arg(level), level, range);
    return result;
}

// The fixture's Japanese originals and their English translations.
struct TranslatedPair {
    QString japanese;
    wb::AttributedText english;
};
QList<TranslatedPair> translatedPairs() {
    QFile file(QStringLiteral(WB_TRANSLATED_PAIRS));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QList<TranslatedPair> pairs;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const QStringList fields = line.split(u'\t');
        if (fields.size() == 2) pairs.append({fields[0], phrasedText(fields[1])});
    }
    return pairs;
}

}  // namespace

TEST_F(VerifyBundle, BackTranslatesThroughTheServerAsTheInProcessEngineDoes) {
    auto memory = std::make_shared<wb::apptest::RecordingTransMemController>();
    TransMemController::setSharedTransMemController(memory);
    TestServerHolder holder;
    wb::ScriptedAlerts alerts;
    {
        JEVerifyTransManager manager(holder, *app);
        manager.setModeAndDict();
        // The edition's defaults: desu/masu style, not the engine's plain form.
        EXPECT_FALSE(manager.tranManager().restoreMode().isEmpty());
        struct Case {
            const char* english;
            bool memoryOn;  // the style's memory methods (the look-up finds nothing)
            bool forceMT;   // skips the memory
            int lookups;    // memory look-ups expected
        };
        const Case cases[] = {
            {kEnglish[0], false, false, 0},
            {kEnglish[1], true, false, 1},
            {kEnglish[2], true, true, 0},
            {kEnglish[3], false, true, 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.english);
            setMemoryMethods(manager.pref(), c.memoryOn);
            memory->verifyResult = -1;
            const std::size_t before = memory->verifyLookups().size();
            TUPair pair =
                TUPair::pairWithStrings(QStringLiteral("原文"), QString::fromUtf8(c.english));
            EXPECT_EQ(manager.verifyTranslate(pair, false, c.forceMT), 0);
            EXPECT_EQ(pair.tailEditString().text(), inProcessBackTranslation(manager, c.english));
            EXPECT_FALSE(pair.tailEditString().text().isEmpty());
            EXPECT_EQ(memory->verifyLookups().size() - before, std::size_t(c.lookups));
        }

        // Real pairs, one by one: the whole verify text, phrases included, as the program's
        // engine gives it.
        setMemoryMethods(manager.pref(), false);
        const QList<TranslatedPair> pairs = translatedPairs();
        ASSERT_EQ(pairs.size(), 30);
        int withPhrases = 0;  // results whose phrase table the comparison covers
        for (const auto& [japanese, english] : pairs) {
            SCOPED_TRACE(english.text().toStdString());
            TUPair pair = TUPair::pairWithStrings(japanese, QString());
            pair.setTranslate(english, false);
            EXPECT_EQ(manager.verifyTranslate(pair, false, false), 0);
            const wb::AttributedText expected = inProcessResult(manager, english);
            EXPECT_FALSE(expected.text().isEmpty());
            EXPECT_TRUE(pair.tailEditString() == expected)
                << pair.tailEditString().text().toStdString() << " / "
                << expected.text().toStdString();
            bool phrased = false;
            expected.enumerateAttribute(QStringLiteral("TRPhraseLevel1Key"),
                                        [&](const QVariant& v, wb::TextRange) {
                                            phrased = phrased || v.isValid();
                                        });
            withPhrases += phrased;
        }
        EXPECT_GT(withPhrases, 20);

        // The same pairs sent together, as a verify run sends them: the same verify texts, and
        // with colours the same as one by one.
        for (const bool colours : {false, true}) {
            SCOPED_TRACE(colours ? "coloured" : "plain");
            std::vector<TUPair> together, alone;
            for (const auto& [japanese, english] : pairs) {
                for (auto* list : {&together, &alone}) {
                    list->push_back(TUPair::pairWithStrings(japanese, QString()));
                    list->back().setTranslate(english, false);
                }
            }
            QList<TUPair*> run;
            for (TUPair& pair : together) run << &pair;
            const QList<int> codes = manager.verifyTranslatePairs(run, colours, false);
            ASSERT_EQ(codes.size(), pairs.size());
            for (qsizetype i = 0; i < pairs.size(); ++i) {
                SCOPED_TRACE(pairs[i].english.text().toStdString());
                EXPECT_EQ(codes[i], 0);
                EXPECT_EQ(manager.verifyTranslate(alone[std::size_t(i)], colours, false), 0);
                EXPECT_TRUE(together[std::size_t(i)].tailEditString() ==
                            alone[std::size_t(i)].tailEditString());
                if (!colours) {
                    EXPECT_TRUE(together[std::size_t(i)].tailEditString() ==
                                inProcessResult(manager, pairs[i].english));
                }
            }
        }

        // Over 2,048 bytes: refused before anything is sent, the pair unchanged.
        TUPair longPair =
            TUPair::pairWithStrings(QStringLiteral("原文"), QString(2049, QLatin1Char('a')));
        longPair.setTailEdit(QStringLiteral("before"), false);
        EXPECT_EQ(manager.verifyTranslate(longPair, false, false), -1000);
        EXPECT_EQ(longPair.tailEditString().text(), QStringLiteral("before"));
        TUPair limitPair =
            TUPair::pairWithStrings(QStringLiteral("原文"), QString(2048, QLatin1Char('a')));
        EXPECT_EQ(manager.verifyTranslate(limitPair, false, true), 0);
    }
    EXPECT_TRUE(alerts.shown().isEmpty());
    TransMemController::setSharedTransMemController(nullptr);
}
namespace {

// An engine that refuses every translation with a memory pattern.
class PatternRefusingEngine : public wb::testsupport::RecordingTranSrv {
public:
    int TS_translateSimple(int client, uint16_t kind, const char* orig, const char* pattern,
                           uint32_t* length, char* tran, TRPhrase* origPhrase,
                           TRPhrase* tranPhrase) override {
        const int code = RecordingTranSrv::TS_translateSimple(client, kind, orig, pattern, length,
                                                              tran, origPhrase, tranPhrase);
        return pattern && *pattern ? -5 : code;
    }
};

// A holder whose engine is the scripted one above.
class ScriptedHolder : public MissingServerHolder {
public:
    explicit ScriptedHolder(TRTranSrv* engine) : MissingServerHolder(QString()) {
        setTranSrvProxyForTesting(engine);
    }
    bool useEngineFramework() const override { return true; }
    wb::EngineLock* engineLock() override { return nullptr; }
};

}  // namespace

TEST_F(VerifyBundle, MemoryHitsTheEngineRefuses) {
    PatternRefusingEngine engine;
    engine.script.translation = "\x82\xa0";  // "あ"
    ScriptedHolder holder(&engine);
    auto memory = std::make_shared<wb::apptest::RecordingTransMemController>();
    memory->exact = true;
    memory->verifyPatternText = "pattern";
    TransMemController::setSharedTransMemController(memory);
    JEVerifyTransManager manager(holder, *app);
    struct Case {
        int lookupResult;
        uint16_t status;
        int expected;            // the answer
        const char* tailEdit;    // the pair's tail edit afterwards
        std::size_t translates;  // TS_translateSimple sent
        bool errorLogged;
    };
    const Case cases[] = {
        {0, 768, 0, "あ", 2, false},      // a refused pattern: once more, without it
        {0, 512, -5, "before", 1, true},  // an exact hit refused: the pair unchanged
        {-1, 0, 0, "あ", 1, false},       // nothing found: a plain translation
    };
    for (const bool together : {false, true})
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        SCOPED_TRACE(together ? "sent with other pairs" : "alone");
        engine.clear();
        log.clear();
        memory->verifyResult = c.lookupResult;
        memory->verifyStatus = c.status;
        TUPair pair = TUPair::pairWithStrings(QStringLiteral("原文"), QStringLiteral("Hello."));
        pair.setTailEdit(QStringLiteral("before"), false);
        const int code = together ? manager.verifyTranslatePairs({&pair}, false, false).value(0)
                                  : manager.verifyTranslate(pair, false, false);
        EXPECT_EQ(code, c.expected);
        EXPECT_EQ(pair.tailEditString().text(), QString::fromUtf8(c.tailEdit));
        std::size_t translates = 0;
        for (const std::string& m : engine.messages()) translates += m == "TS_translateSimple";
        EXPECT_EQ(translates, c.translates);
        EXPECT_EQ(log.contains(QStringLiteral("JEVerifyTranManagerEJ : translateSimple error!")),
                  c.errorLogged);
        EXPECT_EQ(engine.lockViolations(), 0);
    }
    manager.terminate();
    TransMemController::setSharedTransMemController(nullptr);
}

TEST_F(VerifyBundle, OverTheLengthLimitOrAfterTerminateNothingIsSent) {
    wb::testsupport::RecordingTranSrv engine;
    ScriptedHolder holder(&engine);
    JEVerifyTransManager manager(holder, *app);
    manager.setModeAndDict();  // connected and prepared
    struct Case {
        const char* name;
        QString english;
        int expected;
    };
    const Case cases[] = {
        {"2,048 bytes", QString(2048, u'a'), 0},
        {"2,049 bytes", QString(2049, u'a'), kTRErrTooLong},
        {"2,050 bytes of two-byte characters", QString(1025, QChar(0x3042)), kTRErrTooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.clear();
        TUPair pair = TUPair::pairWithStrings(QStringLiteral("原文"), c.english);
        pair.setTailEdit(QStringLiteral("before"), false);
        EXPECT_EQ(manager.verifyTranslate(pair, false, true), c.expected);
        if (c.expected == 0) continue;
        EXPECT_TRUE(engine.calls().empty()) << engine.messages().front();
        EXPECT_EQ(pair.tailEditString().text(), QStringLiteral("before"));
    }
    // After terminate (twice): -1 and silence.
    manager.terminate();
    manager.terminate();
    engine.clear();
    TUPair pair = TUPair::pairWithStrings(QStringLiteral("原文"), QStringLiteral("Hello."));
    EXPECT_EQ(manager.verifyTranslate(pair, false, false), -1);
    manager.setModeAndDict();
    EXPECT_TRUE(engine.calls().empty());
}

TEST_F(VerifyBundle, AMissingDefaultUserDictionaryIsMadeAndListedFirst) {
    // A user folder of the test's own, where the default user dictionary does not exist yet.
    QTemporaryDir data;
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    writeEJPreferences({{"TRColor", wb::PlistDict{{"TRUserDicColor", "0x00123456"}}}});
    TestServerHolder holder;
    wb::ScriptedAlerts alerts;
    {
        JEVerifyTransManager manager(holder, *app);
        const QString user = manager.dicManager().defaultUserDic();
        ASSERT_TRUE(user.startsWith(data.path())) << user.toStdString();
        ASSERT_FALSE(QFileInfo::exists(user));
        manager.setModeAndDict();

        // Made by the server in our folder, described as the user dictionary, first in the list.
        EXPECT_TRUE(QFileInfo(user).isFile());
        const wb::PlistDict first =
            manager.pref().objectForSection("TRDictionaryEJ", "TRDic00").toDict();
        EXPECT_EQ(first.value("TRPath").toString(), user);
        EXPECT_EQ(first.value("TRKind").toInt(), 2);
        EXPECT_TRUE(first.value("TRUse").toBool());
        EXPECT_EQ(first.value("TRColor").toString(), QStringLiteral("0x00123456"));
        QString description;
        EXPECT_EQ(TRTranManagerDict(manager.tranManager()).getDictDesc(user, &description), 0);
        EXPECT_EQ(description, TRDicManager::dicNameString(QStringLiteral("user")));
        EXPECT_TRUE(manager.dicManager().restoredDictName().contains(
            QStringLiteral("\tU") + first.value("TRDicID").toString() +
            TRDicManager::pathWithoutExtension(user)))
            << manager.dicManager().restoredDictName().toStdString();

        // A second run finds it and lists it the same way.
        manager.setModeAndDict();
        EXPECT_EQ(manager.pref().objectForSection("TRDictionaryEJ", "TRDic00").toDict(), first);
        TUPair pair = TUPair::pairWithStrings(QStringLiteral("原文"), QString::fromUtf8(kEnglish[0]));
        EXPECT_EQ(manager.verifyTranslate(pair, false, true), 0);
    }
    EXPECT_TRUE(alerts.shown().isEmpty());
    qputenv("XDG_DATA_HOME", oldData);
}

TEST_F(VerifyBundle, PluginLoadedByNameAndTerminatedUnusedStartsNothing) {
    wb::ScriptedAlerts alerts;
    QString error;
    auto* bundle = wb::PluginLoader::load<OstrelInterface>(QStringLiteral("Ostrel"), &error);
    ASSERT_NE(bundle, nullptr) << error.toStdString();
    EXPECT_EQ(bundle->principalClassName(), QStringLiteral("JEVerifyTransManager"));
    JEVerifyTransManagerInterface* manager = bundle->sharedVerifyTransManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager, bundle->sharedVerifyTransManager());

    // Loaded at quit only to be terminated: no server is started, no alert is shown, and
    // every later call answers -1.
    manager->terminate();
    manager->terminate();
    TUPair pair;
    EXPECT_EQ(manager->verifyTranslate(pair, false, false), -1);
    EXPECT_TRUE(alerts.shown().isEmpty());
    EXPECT_TRUE(log.filter(QStringLiteral("TranSrv :")).isEmpty()) << log.join('\n').toStdString();
    EXPECT_TRUE(runtime.servers().isEmpty());
}

TEST_F(VerifyBundle, EachVerifyRunSendsTheEditionsModeThenItsDictionaries) {
    wb::testsupport::RecordingTranSrv engine;
    ScriptedHolder holder(&engine);
    JEVerifyTransManager manager(holder, *app);
    // Only what a run sends to the engine's settings, in order (making the default user
    // dictionary, which this engine never makes, is not one of them).
    const auto settings = [&] {
        std::vector<std::string> sent;
        for (const auto& call : engine.calls()) {
            const std::string& m = call.message;
            if (m == "TS_setDictName" && call.args.at(1).starts_with("\tWFF")) continue;
            if (m == "TS_setmode" || m == "TS_clearCache" || m == "TS_setDictName") sent.push_back(m);
        }
        return sent;
    };
    const std::vector<std::string> run{"TS_setmode", "TS_clearCache", "TS_setDictName"};
    struct Case {
        const char* name;
        wb::PlistDict style;  // the edition's style before the run
        bool desumasu;        // "D" in the mode string sent
    };
    const Case cases[] = {
        {"the defaults", {}, true},
        {"changed in the edition", {{"TRTranslateEJ", wb::PlistDict{{"TRDesumasu", false}}}}, false},
        {"changed back", {{"TRTranslateEJ", wb::PlistDict{{"TRDesumasu", true}}}}, true},
    };
    manager.setModeAndDict();  // the first use connects and prepares
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeEJPreferences(c.style);
        engine.clear();
        manager.setModeAndDict();
        EXPECT_EQ(settings(), run);
        const auto* mode = engine.last("TS_setmode");
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->args.at(1).find('D') != std::string::npos, c.desumasu) << mode->args.at(1);
        EXPECT_EQ(engine.lockViolations(), 0);
    }
    // At the end the engine is given its standard dictionary list back.
    engine.clear();
    manager.terminate();
    ASSERT_NE(engine.last("TS_setDictName"), nullptr);
    EXPECT_EQ(engine.last("TS_setDictName")->args.at(1), "\tS01");
    EXPECT_EQ(engine.messages().back(), "TS_setDictName");
}

namespace {

// The characters of the pair's tail edit shown in `colour`.
int charactersIn(const TUPair& pair, const QColor& colour) {
    const wb::AttributedText& text = pair.tailEditString();
    int count = 0;
    for (qsizetype i = 0; i < text.length(); ++i)
        count += text.attributeAt(QString::fromLatin1(kTUForegroundColorAttributeName), i)
                     .value<QColor>() == colour;
    return count;
}

// The system dictionary's record, in red; its stored path is another machine's.
wb::PlistDict redSystemDictionary() {
    return {{"TRPath", "/elsewhere/sys/sys.dbs"},
            {"TRKind", 1},
            {"TRColor", "0x00ff0000"},
            {"TRUse", true}};
}

}  // namespace

TEST_F(VerifyBundle, WordsAreColouredInTheirDictionarysColourWhenAsked) {
    const QColor red(255, 0, 0);
    writeEJPreferences({{"TRDictionaryEJ", wb::PlistDict{{"TRDic00", redSystemDictionary()}}}});
    TestServerHolder holder;
    wb::ScriptedAlerts alerts;
    JEVerifyTransManager manager(holder, *app);
    manager.setModeAndDict();
    ASSERT_EQ(manager.dicManager().dicColors().value(1), red);
    for (const char* english : {kEnglish[0], kEnglish[4]}) {
        SCOPED_TRACE(english);
        TUPair pair = TUPair::pairWithStrings(QStringLiteral("原文"), QString::fromUtf8(english));
        ASSERT_EQ(manager.verifyTranslate(pair, false, true), 0);
        const QString plain = pair.tailEditString().text();
        EXPECT_EQ(charactersIn(pair, red), 0);  // the colour flag off: plain
        ASSERT_GE(manager.verifyTranslate(pair, true, true), 0);
        EXPECT_EQ(pair.tailEditString().text(), plain);
        // The dictionary's words in red; the words of no dictionary (the final stop) not.
        const int coloured = charactersIn(pair, red);
        EXPECT_GT(coloured, 0);
        EXPECT_LT(coloured, plain.size());
        EXPECT_NE(pair.tailEditString()
                      .attributeAt(QString::fromLatin1(kTUForegroundColorAttributeName),
                                   plain.size() - 1)
                      .value<QColor>(),
                  red);
    }
    EXPECT_TRUE(alerts.shown().isEmpty());
}

TEST_F(VerifyBundle, AWordOfAUserDictionaryTakesThatDictionarysColour) {
    // A user dictionary in this user's folder that knows one made-up word.
    QDir().mkpath(TRWorkspaceEJ::sharedWorkspace().userFolderPath());
    const QString base = QDir(TRWorkspaceEJ::sharedWorkspace().userFolderPath())
                             .filePath(QStringLiteral("verifycolour%1").arg(QCoreApplication::applicationPid()));
    {
        wb::engine::TRTranEngineEJ engine;
        ASSERT_GE(engine.TS_init(WB_TEST_ENGINE_HOME), 0);
        ASSERT_EQ(engine.TS_setDictName(0, ("\tW0A" + base.toStdString() + "\tS01").c_str()), 0);
        TRTranInfo lines;
        const std::string word = "blorp(n):\x83\x75\x83\x8d\x81\x5b\x83\x76\n";  // ブロープ
        std::memcpy(lines.info()->data, word.c_str(), word.size() + 1);
        lines.info()->length = uint32_t(word.size());
        int line = 0;
        ASSERT_EQ(engine.TS_setDict("", lines.info(), &line), 0);
    }
    const QColor blue(0, 0, 255), red(255, 0, 0);
    writeEJPreferences(
        {{"TRDictionaryEJ",
          wb::PlistDict{{"TRDic00", wb::PlistDict{{"TRPath", base + QStringLiteral(".key")},
                                                  {"TRKind", 3},
                                                  {"TRColor", "0x000000ff"},
                                                  {"TRUse", true}}},
                        {"TRDic01", redSystemDictionary()}}}});
    TestServerHolder holder;
    wb::ScriptedAlerts alerts;
    {
        JEVerifyTransManager manager(holder, *app);
        manager.setModeAndDict();
        TUPair pair =
            TUPair::pairWithStrings(QStringLiteral("原文"), QStringLiteral("The blorp is red."));
        ASSERT_GE(manager.verifyTranslate(pair, true, true), 0);
        const QString text = pair.tailEditString().text();
        const qsizetype at = text.indexOf(QStringLiteral("ブロープ"));
        ASSERT_GE(at, 0) << text.toStdString();
        // The user dictionary's word in its colour, and nothing else in it.
        EXPECT_EQ(charactersIn(pair, blue), 4) << text.toStdString();
        for (qsizetype i = at; i < at + 4; ++i)
            EXPECT_EQ(pair.tailEditString()
                          .attributeAt(QString::fromLatin1(kTUForegroundColorAttributeName), i)
                          .value<QColor>(),
                      blue);
        // The system dictionary's words in its own.
        EXPECT_GT(charactersIn(pair, red), 0);
    }
    EXPECT_TRUE(alerts.shown().isEmpty());
    QFile::remove(base + QStringLiteral(".udc"));
    QFile::remove(base + QStringLiteral(".key"));
}

namespace {

// The process that runs `program` serving `port`; 0 when there is none.
pid_t serverProcess(const QString& program, const QString& port) {
    const QString target = QFileInfo(program).canonicalFilePath();
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        if (QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid)) != target) continue;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!cmdline.open(QIODevice::ReadOnly)) continue;
        if (cmdline.readAll().split('\0').contains(port.toUtf8())) return pid_t(pid.toInt());
    }
    return 0;
}

bool waitFor(const std::function<bool()>& condition) {
    for (int i = 0; i < 500; ++i) {
        if (condition()) return true;
        QThread::msleep(10);
    }
    return condition();
}

// A holder on the server road over a copy of the server program, which the test may remove.
class CopiedServerHolder : public MissingServerHolder {
public:
    CopiedServerHolder(const QString& program, const QString& port)
        : MissingServerHolder(program) {
        _portName = port;
        setServerArgumentsForTesting({QStringLiteral("--idle-ms"), QStringLiteral("1000")});
        setConnectLimit(10000);
    }
};

}  // namespace

TEST_F(VerifyBundle, AKilledServerIsStartedAgainWithTheBundlesSettings) {
    struct Case {
        const char* name;
        bool removeProgram;  // before the kill: no new server can start
    };
    const Case cases[] = {{"relaunched", false}, {"program removed", true}};
    for (const bool together : {false, true})
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(together ? "pairs 4-10 sent together" : "one by one");
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("workbench-transrv-ej"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(WB_TRANSRV_PROGRAM), program));
        QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const QString port =
            QStringLiteral("VerifyKill%1%2").arg(int(c.removeProgram)).arg(int(together));
        CopiedServerHolder holder(program, port);
        wb::ScriptedAlerts alerts;
        alerts.answer(1);  // "NO": go on without the server
        JEVerifyTransManager manager(holder, *app);
        manager.setModeAndDict();

        // Ten pairs back-translated once: what each should show again.
        std::vector<TUPair> pairs;
        QStringList before;
        for (const char* english : kEnglish) {
            pairs.push_back(TUPair::pairWithStrings(QStringLiteral("原文"), QString::fromUtf8(english)));
            ASSERT_EQ(manager.verifyTranslate(pairs.back(), false, true), 0);
            before << pairs.back().tailEditString().text();
        }
        for (std::size_t i = 0; i < 3; ++i)
            ASSERT_EQ(manager.verifyTranslate(pairs[i], false, true), 0);

        const pid_t pid = serverProcess(program, port);
        ASSERT_NE(pid, 0);
        if (c.removeProgram) QFile::remove(program);
        ::kill(pid, SIGKILL);
        ASSERT_TRUE(waitFor([&] { return !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)); }));

        QList<TUPair*> rest;
        for (std::size_t i = 3; i < pairs.size(); ++i) {
            pairs[i].setTailEdit(QStringLiteral("kept"), false);
            rest << &pairs[i];
        }
        const QList<int> codes =
            together ? manager.verifyTranslatePairs(rest, false, true) : QList<int>{};
        for (std::size_t i = 3; i < pairs.size(); ++i) {
            SCOPED_TRACE(i + 1);
            const int code = together ? codes.value(qsizetype(i) - 3)
                                      : manager.verifyTranslate(pairs[i], false, true);
            if (c.removeProgram) {
                // No server: the no-server code, the verify text kept.
                EXPECT_EQ(code, kTSErrNoServer);
                EXPECT_EQ(pairs[i].tailEditString().text(), QStringLiteral("kept"));
            } else {
                // A new server with the bundle's mode and dictionaries: the same text again.
                EXPECT_EQ(code, 0);
                EXPECT_EQ(pairs[i].tailEditString().text(), before[qsizetype(i)]);
            }
        }
        EXPECT_EQ(alerts.shown().size(), c.removeProgram ? 1 : 0);
        EXPECT_EQ(quits, 0);
    }
}

TEST_F(VerifyBundle, ABackTranslationNeverWaitsForTheProgramsEngine) {
    TestServerHolder holder;
    wb::ScriptedAlerts alerts;
    JEVerifyTransManager manager(holder, *app);
    manager.setModeAndDict();
    wb::testsupport::RecordingTranSrv hostEngine;
    struct Case {
        const char* name;
        bool otherThread;  // the program's engine is held by another thread, else by this one
    };
    for (const Case c : {Case{"this thread", false}, Case{"another thread", true}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        std::promise<void> held, done;
        std::thread other;
        std::optional<wb::EngineSession> here;
        if (c.otherThread) {
            other = std::thread([&] {
                wb::EngineSession session(&hostEngine);  // the program's engine mutex
                held.set_value();
                done.get_future().wait();
            });
            held.get_future().wait();
        } else {
            here.emplace(&hostEngine);
        }
        TUPair pair = TUPair::pairWithStrings(QStringLiteral("原文"), QString::fromUtf8(kEnglish[0]));
        EXPECT_EQ(manager.verifyTranslate(pair, false, true), 0);
        EXPECT_FALSE(pair.tailEditString().text().isEmpty());
        EXPECT_TRUE(log.filter(QStringLiteral("nested")).isEmpty()) << log.join('\n').toStdString();
        done.set_value();
        if (other.joinable()) other.join();
    }
    EXPECT_TRUE(alerts.shown().isEmpty());
}
