// The dictionaries of a fresh install on the real engine: the installed system dictionary in
// the workspace's home, a new document style holding it, and the list reaching the engine.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

#include "wb/apptest/checking_transrv.h"
#include "wb/engine/tran_engine_ej.h"
#include "wb/engine_session.h"
#include "wb/tdecoder.h"
#include "wb/trapppreference.h"
#include "wb/trdicmanager.h"
#include "wb/trdocpreference.h"
#include "wb/trsentence.h"
#include "wb/trstylemanager.h"
#include "wb/trtranmanager.h"
#include "wb/trtranmanager_dict.h"
#include "wb/trtransrvcontroller.h"
#include "wb/trworkspace.h"
#include "wb/user_defaults.h"

namespace {

// Empty user folders ($XDG_DATA_HOME, $XDG_CONFIG_HOME); the build's data root.
class FreshInstall {
public:
    FreshInstall()
        : data_("XDG_DATA_HOME", dir_.path() + "/data"), config_("XDG_CONFIG_HOME", dir_.path() + "/config") {
        TRWorkspace::setDataRoot(QString());
        TRDicManager::resetFolderCaches();
    }
    ~FreshInstall() { TRDicManager::resetFolderCaches(); }

private:
    struct Env {
        Env(const char* n, const QString& v) : name(n), had(qEnvironmentVariableIsSet(n)), old(qgetenv(n)) {
            qputenv(n, v.toUtf8());
        }
        ~Env() {
            if (had)
                qputenv(name, old);
            else
                qunsetenv(name);
        }
        const char* name;
        bool had;
        QByteArray old;
    };
    QTemporaryDir dir_;
    Env data_;
    Env config_;
};

TEST(DictionariesOnTheRealEngine, ANewStyleHoldsTheInstalledSystemDictionaryInUse) {
    FreshInstall install;
    ASSERT_EQ(td_init_ej(WB_TEST_ENGINE_HOME), 0);
    wb::engine::TRTranEngineEJ engine;
    wb::apptest::CheckingTranSrv checked(engine);
    TRTranSrvController& holder = TRTranSrvControllerEJ::sharedTranSrvController();
    holder.setTranSrvProxyForTesting(&checked);
    holder.setHomePath(QString());  // the workspace's own home
    EXPECT_EQ(QDir::cleanPath(TRWorkspaceEJ::sharedWorkspace().homePath()),
              QDir::cleanPath(QStringLiteral(WB_TEST_ENGINE_HOME)));
    ASSERT_EQ(holder.connect(), 0);

    wb::UserDefaults defaults(wb::UserDefaults::defaultPath(wb::EditionKind::EJ));
    TRAppPreference application(defaults);
    TRDocPreference doc(nullptr, application);
    TRTranManagerEJ tran;
    tran.setPref(&doc);
    TRDicManagerEJ dics;
    dics.setTranManager(&tran);
    dics.setPref(&doc);

    // The system dictionary is the installed file, and the engine knows it by that path alone.
    const QString sys = dics.defaultSystemDic();
    EXPECT_TRUE(QFileInfo(sys).isFile()) << sys.toStdString();
    EXPECT_EQ(sys, TRWorkspaceEJ::sharedWorkspace().sysFolderPath() + QStringLiteral("/sys.dbs"));
    EXPECT_EQ(dics.kindAtPath(sys), 1);
    EXPECT_EQ(dics.kindAtPath(QFileInfo(sys).path() + QStringLiteral("/rules")), 0);

    // A new style: complete the template database with the manager as provider, apply it.
    TRStyleManager style(doc, &dics);
    style.complementStyleTemplateDatabase();
    style.applyCurrentStyleTemplate();
    const wb::PlistValue first = doc.currentObjectForSection(QStringLiteral("TRDictionaryEJ"), QStringLiteral("TRDic00"));
    ASSERT_TRUE(first.isDict());
    const wb::PlistDict record = first.toDict();
    EXPECT_EQ(record.value(TRDicKeyPath).toString(), sys);
    EXPECT_EQ(record.value(TRDicKeyKind).toInt(), 1);
    EXPECT_TRUE(record.value(TRDicKeyUse).toBool());
    EXPECT_EQ(record.value(TRDicKeyDicID).toString(), QStringLiteral("01"));
    EXPECT_TRUE(doc.currentObjectForSection(QStringLiteral("TRDictionaryEJ"), QStringLiteral("TRDic01")).isNull());
    const wb::PlistDict fresh = style.makeNewStyleTemplate(false);
    const wb::PlistValue inNew = fresh.value(QStringLiteral("StyleData")).toDict()
                                     .value(QStringLiteral("TRDictionaryEJ")).toDict()
                                     .value(QStringLiteral("TRDic00"));
    EXPECT_EQ(inNew.toDict().value(TRDicKeyPath).toString(), sys);

    // The document's list reaches the engine: the learning dictionary in the user's folder,
    // then the system dictionary.
    dics.dicCorrect();
    EXPECT_EQ(dics.setDictName(), 0);
    const QString learn = dics.defaultLearnDic();
    EXPECT_TRUE(learn.startsWith(TRWorkspaceEJ::sharedWorkspace().userFolderPath()));
    EXPECT_EQ(dics.restoredDictName(), QStringLiteral("\tL02") + learn + QStringLiteral("\tS01"));
    EXPECT_TRUE(engine.unopenedDictionaries().empty());
    tran.setTranMode();
    TRSentence s;
    s.setOrigString(QStringLiteral("This is a pen."));
    ASSERT_EQ(tran.translateSentence(s, 0), 0);
    EXPECT_EQ(s.tranStatus(), 256);
    bool systemWord = false;
    for (const TRTranAttribute& a : s.tranAttributes()) systemWord = systemWord || a.dicID == 1;
    EXPECT_TRUE(systemWord);
    dics.updateDicColors();
    EXPECT_TRUE(dics.dicColors().contains(1));

    // Two workers translate while the main thread switches the dictionaries and asks about
    // files: every message under the lock, each answer the one-thread answer.
    const QStringList texts = {QStringLiteral("The program saves the file to the disk."),
                               QStringLiteral("She gave him a book yesterday."),
                               QStringLiteral("Restart the computer after the installation.")};
    const auto translate = [&](const QString& text) {
        TRSentence t;
        t.setOrigString(text);
        tran.translateSentence(t, 0);
        return t.tranString();
    };
    QStringList expected;
    for (const QString& t : texts) expected << translate(t);
    std::atomic<int> mismatches{0};
    std::atomic<bool> done{false};
    const auto worker = [&](int offset) {
        for (int round = 0; round < 3; ++round)
            for (int i = 0; i < texts.size(); ++i) {
                const int k = (i + offset) % int(texts.size());
                if (translate(texts[k]) != expected[k]) ++mismatches;
            }
    };
    std::thread one(worker, 0), two(worker, 1);
    std::thread watcher([&] {
        one.join();
        two.join();
        done = true;
    });
    // (At least one round: on a busy machine the workers can finish before the main thread is
    // scheduled at all.)
    int kinds = 0;
    do {
        EXPECT_EQ(dics.setDictName(), 0);
        EXPECT_EQ(dics.setRestoredDictName(), 0);
        kinds += dics.kindAtPath(sys);
        std::this_thread::yield();
    } while (!done);
    watcher.join();
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_GT(kinds, 0);

    EXPECT_TRUE(checked.violations().empty());
    EXPECT_FALSE(wb::engineAccessHeldByCurrentThread());
    holder.setTranSrvProxyForTesting(nullptr);
    td_end_ej();
}

}  // namespace
