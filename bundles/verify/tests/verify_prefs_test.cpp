// The verify bundle's view of the English-to-Japanese edition's settings: its preference file
// (read, never written), the defaults, and the dictionary list rebuilt for this user.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "jeverify_dicmanager.h"
#include "jeverify_preferences.h"
#include "jeverify_tranmanager.h"
#include "wb/plist_xml.h"
#include "wb/settings_resources.h"
#include "wb/string_tables.h"
#include "wb/testsupport/recording_transrv.h"
#include "wb/trtransrvcontroller.h"
#include "wb/trworkspace.h"
#include "wb/user_defaults.h"

using wb::PlistArray;
using wb::PlistDict;
using wb::PlistValue;

namespace {

// Points an environment variable at a folder for the life of the object.
class ScopedEnv {
public:
    // The members are declared in the order name_, old_, had_, so the old value and whether it
    // existed are both captured before the body overwrites the variable.
    ScopedEnv(const char* name, const QString& value)
        : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
        qputenv(name, value.toLocal8Bit());
    }
    // qgetenv returns an empty array both for an unset variable and for one set to nothing, so
    // had_ decides between putting a value back and removing the variable.
    ~ScopedEnv() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers here pass string
    // literals.
    const char* name_;
    QByteArray old_;
    bool had_;
};

// A file that cannot be opened reads as empty, the same as an empty file. The preference test
// relies on this: its "missing" case expects empty contents both before and after.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE needs a function returning void and leaves only this one, so after a failed open the
// calling test still goes on. The file is closed, and so flushed, when f goes out of scope, which
// lets callers read it back at once.
void writeAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

}  // namespace

TEST(VerifyPreferences, TheFileNameIsTheEnglishToJapaneseEditionsOwn) {
    QTemporaryDir config;
    ScopedEnv env("XDG_CONFIG_HOME", config.path());
    EXPECT_EQ(JEVerifyTransAppPreference::preferenceFilePath(),
              wb::UserDefaults::defaultPath(wb::EditionKind::EJ));
}

TEST(VerifyPreferences, TheDefaultsHoldEveryEntryTheBundleReads) {
    bool found = false;
    const PlistValue root =
        wb::readPlistXml(wb::readResource(QStringLiteral("VerifyPrefDefaultValues"),
                                          QStringLiteral("plist"), &found));
    ASSERT_TRUE(found);
    TRPreference defaults;
    defaults.setDefaultValues(root.toDict());
    for (const char* entry : {"TRHostName", "TRHomePath", "TRTimeout"})
        EXPECT_FALSE(defaults.objectForSection("TRSystem", entry).isNull()) << entry;
    EXPECT_EQ(defaults.intForSection("TRSystem", "TRTimeout"), 0);  // keeps the holder's own
    // Every English-to-Japanese entry of the program's own defaults, with the same value.
    const PlistValue program = wb::readPlistXml(
        wb::readResource(QStringLiteral("PrefDefaultValues"), QStringLiteral("plist")));
    const PlistDict programStyle =
        TRPreference::objectFromValues(program.toDict(), "TRStyle", "TRDefault").toDict();
    for (const char* section :
         {"TRTranslateEJ", "TRTranslateGenerateMethod", "TRColor", "TRDictionaryEJ"}) {
        const PlistDict want = programStyle.value(section).toDict();
        // Without this check an empty section would give the loop below no keys, and the test
        // would pass having compared nothing.
        ASSERT_FALSE(want.isEmpty()) << section;
        // The comparison runs one way: each key of the program's section must be in the bundle's
        // defaults with an equal value, while extra keys in the bundle's defaults do not fail the
        // test.
        for (const QString& key : want.keys())
            EXPECT_EQ(defaults.objectForSection("TRStyle", "TRDefault", section).toDict().value(key),
                      want.value(key))
                << section << " " << key.toStdString();
    }
}

TEST(VerifyPreferences, TheFileIsReadAsItStandsAndNeverWritten) {
    QTemporaryDir config;
    ScopedEnv env("XDG_CONFIG_HOME", config.path());
    // The path is asked for after XDG_CONFIG_HOME is redirected, so the removes and writes below
    // land in the temporary folder.
    const QString path = JEVerifyTransAppPreference::preferenceFilePath();
    const QByteArray styled = wb::writePlistXml(PlistDict{
        {"TRPreference",
         PlistDict{{"TRStyle",
                    PlistDict{{"TRCurrentStyle", "Mine"},
                              {"Mine", PlistDict{{"TRTranslateEJ",
                                                  PlistDict{{"TRDesumasu", false}}}}}}}}}});
    struct Case {
        const char* name;
        QByteArray contents;  // empty: no file
        bool desumasu;        // what the current style reads
    };
    // Only the last case names a current style, "Mine", whose TRDesumasu is false; the first three
    // fall back to the default, true.
    const Case cases[] = {
        {"missing", QByteArray(), true},
        {"damaged", QByteArray("<plist><dict><key>TRPreference"), true},
        {"foreign", wb::writePlistXml(PlistDict{{"Other", 1}}), true},
        {"current style", styled, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one path, so the file left by the case before must go, or "missing"
        // would not be missing on a repeated run of the loop.
        QFile::remove(path);
        if (!c.contents.isEmpty()) writeAll(path, c.contents);
        // Both objects are made afresh for each case, after the file is in place, so a value set
        // in memory by one case cannot reach the next.
        JEVerifyTransAppPreference app;
        JEVerifyTransDocPreference doc(app);
        EXPECT_EQ(doc.boolForSection("TRTranslateEJ", "TRDesumasu"), c.desumasu);
        // Settings the file does not hold come from the defaults.
        EXPECT_TRUE(doc.boolForSection("TRTranslateGenerateMethod", "TRKanzenChkBtn"));
        // Changes stay in memory: the file (a damaged one too) is where it was, unchanged.
        doc.setBool(true, "TRTranslateEJ", "TRDesumasu");
        doc.loadValues();
        EXPECT_EQ(readAll(path), c.contents);
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".damaged")));
    }
}

namespace {

// An engine that takes "sys.dbs" for the system dictionary and any other file for a user one.
class KindEngine : public wb::testsupport::RecordingTranSrv {
public:
    // The base call is made for its recording and its result is dropped. The answer depends on the
    // file name alone: "/opt/old/sys/sys.dbs" gives 1, "glossary.udc" gives 2, whatever kind a
    // record claims.
    int TS_getDicKind(int client, const char* path) override {
        RecordingTranSrv::TS_getDicKind(client, path);
        return QFileInfo(QString::fromUtf8(path)).fileName() == QLatin1String("sys.dbs") ? 1 : 2;
    }
};

class ScriptedHolder : public TRTranSrvController {
public:
    // The engine is handed in by pointer; the fixture holds it as a member declared before the
    // holder, so it outlives it.
    explicit ScriptedHolder(TRTranSrv* engine) { setTranSrvProxyForTesting(engine); }
    QString serverShortName() const override { return QStringLiteral("EJ"); }
    TRWorkspace& workspace() const override { return TRWorkspaceEJ::sharedWorkspace(); }

protected:
    std::unique_ptr<TRTranSrv> makeTranSrv() override { return nullptr; }
};

// A home folder with its system dictionary and a user folder of the test's own.
class VerifyDictionaries : public ::testing::Test {
protected:
    // The home path must be set before the system folder is asked for, and the folders filled
    // before a manager looks at them. The caches are static, so they are emptied here lest folders
    // from an earlier test be used.
    void SetUp() override {
        ASSERT_TRUE(home.isValid() && data.isValid());
        workspace.setHomePath(home.path());
        QDir().mkpath(workspace.sysFolderPath());
        QDir().mkpath(workspace.userFolderPath());
        touch(systemDic());
        JEVerifyDicManagerEJ::resetVerifyFolderCaches();
    }
    void TearDown() override { JEVerifyDicManagerEJ::resetVerifyFolderCaches(); }

    static void touch(const QString& path) { writeAll(path, "dictionary"); }
    QString systemDic() const { return QDir(workspace.sysFolderPath()).filePath("sys.dbs"); }
    QString userDic(const QString& name) const {
        return QDir(workspace.userFolderPath()).filePath(name);
    }
    // The list as the style holds it afterwards.
    static PlistArray list(const TRPreference& pref) {
        PlistArray records;
        // Reading stops at the first number that holds no dictionary, so records after a gap are
        // not returned: with entries 00, 01 and 03 the result has two.
        for (int n = 0;; ++n) {
            const PlistValue r = pref.objectForSection(
                "TRDictionaryEJ", TRPreference::numberedEntry(QStringLiteral("TRDic"), n));
            if (!r.isDict()) break;
            records.append(r);
        }
        return records;
    }
    // baseName cuts at the first dot, so "user.udc" gets the TRName "user".
    static PlistDict record(const QString& path, int kind, const char* color = "0x00000000") {
        return PlistDict{{"TRPath", path}, {"TRKind", kind}, {"TRName", QFileInfo(path).baseName()},
                         {"TRColor", color}, {"TRUse", true}};
    }

    QTemporaryDir home;
    QTemporaryDir data;
    // Member order matters here: data must exist before its path is used, and on destruction the
    // variable is restored before the folder is deleted. Likewise the engine comes before the
    // holder and the holder before tranManager, which refer to them.
    ScopedEnv dataHome{"XDG_DATA_HOME", data.path()};
    TRWorkspaceEJ workspace;
    KindEngine engine;
    ScriptedHolder holder{&engine};
    JEVerifyTranManagerEJ tranManager{holder};
};

}  // namespace

TEST(VerifyPresenceTest, NameWithTwoExtensionsAgainstTheList) {
    struct Case {
        const char* record;
        const char* listed;
        bool present;
    };
    // The answers fit a comparison of the record less up to two extensions with the listed path
    // less one: "/u/name.key.udc" gives "/u/name", which equals "/u/name.udc" cut once but not
    // "/u/name.key.udc" cut once, "/u/name.key".
    const Case cases[] = {
        {"/u/name.key.udc", "/u/name.udc", true},      // one less extension: the same file
        {"/u/name.key.udc", "/u/name.key.udc", false},  // itself does not count
        {"/u/name.udc", "/u/name.udc", true},
        {"/u/name.udc", "/v/name.udc", false},  // another folder
        {"/u.d/name", "/u.d/name.x", true},     // a dot in a folder name is no extension
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        const PlistArray list{PlistDict{{"TRPath", c.listed}}};
        EXPECT_EQ(containsDic(list, PlistDict{{"TRPath", c.record}}), c.present);
    }
}

TEST_F(VerifyDictionaries, AListFromAnotherPlaceIsReRootedIntoOurFolder) {
    touch(userDic("user.udc"));
    touch(userDic("glossary.udc"));
    TRPreference pref;
    pref.setValues(PlistDict{
        {"TRColor", PlistDict{{"TRUserDicColor", "0x00ff0000"}, {"TRLearnDicColor", "0x0000ff00"}}},
        {"TRDictionaryEJ",
         PlistDict{
             // Written by another user: the same file names in our folder.
             {"TRDic00", record("/home/other/.local/share/Quintaris/x/EJ/user.udc", 2)},
             {"TRDic01", record("/Users/other/Library/glossary.udc", 3)},
             {"TRDic02", record("/home/other/gone.udc", 7)},  // no such file here: dropped
             {"TRDic03", record("/opt/old/sys/sys.dbs", 1)},  // a stale system path
         }}});
    JEVerifyDicManagerEJ dics(&workspace);
    dics.setTranManager(&tranManager);
    // The list is rebuilt within this call, so the tran manager is set first and the result is
    // read from pref straight after.
    dics.setPref(&pref);
    const PlistArray got = list(pref);
    ASSERT_EQ(got.size(), 3);
    // The order of the old list is kept and the gap closed: with "gone.udc" dropped, the system
    // dictionary moves from number 03 to 02.
    const QString want[] = {userDic("user.udc"), userDic("glossary.udc"), systemDic()};
    for (int i = 0; i < 3; ++i) {
        const PlistDict r = got.at(i).toDict();
        EXPECT_EQ(r.value("TRPath").toString(), want[i]);
        EXPECT_EQ(r.value("TRDicID").toString().size(), 2) << i;
    }
    // Re-rooted user dictionaries take the user colour; the section gets the learning colour.
    EXPECT_EQ(got.at(0).toDict().value("TRColor").toString(), QStringLiteral("0x00ff0000"));
    EXPECT_EQ(got.at(2).toDict().value("TRDicID").toString(),
              TRDicManager::dicIDStringWithDicID(1));
    EXPECT_EQ(pref.stringForSection("TRDictionaryEJ", "TRLearnDicColor"),
              QStringLiteral("0x0000ff00"));
    // A list of three shows only that entry 03 is no dictionary; this shows that the old record
    // was removed altogether.
    EXPECT_TRUE(pref.objectForSection("TRDictionaryEJ", "TRDic03").isNull());
    // The manager marks the learning and the writable user dictionary its own way.
    EXPECT_EQ(dics.learnDicLetter(), QStringLiteral("M"));
    EXPECT_EQ(dics.writableUserDicLetter(), QStringLiteral("U"));
}

TEST_F(VerifyDictionaries, AStyleWithoutAListGetsUserDictionaryOthersAndSystemLast) {
    touch(userDic("glossary.key"));
    TRPreference pref;
    // There is no TRDictionaryEJ section at all, so the three expected records can only come from
    // the files in the folders.
    pref.setValues(PlistDict{{"TRColor", PlistDict{{"TRUserDicColor", "0x000000ff"}}}});
    JEVerifyDicManagerEJ dics(&workspace);
    dics.setTranManager(&tranManager);
    // The manager itself names the default user dictionary, so the file is created after the
    // manager is built but before setPref makes the list.
    touch(dics.defaultUserDic());
    dics.setPref(&pref);
    const PlistArray got = list(pref);
    ASSERT_EQ(got.size(), 3);
    const PlistDict user = got.at(0).toDict();
    EXPECT_EQ(user.value("TRPath").toString(), dics.defaultUserDic());
    // No record supplied a kind here; 2 is also what KindEngine answers for any file but
    // "sys.dbs".
    EXPECT_EQ(user.value("TRKind").toInt(), 2);
    EXPECT_TRUE(user.value("TRUse").toBool());
    EXPECT_EQ(user.value("TRColor").toString(), QStringLiteral("0x000000ff"));
    EXPECT_EQ(got.at(1).toDict().value("TRPath").toString(), userDic("glossary.key"));
    EXPECT_EQ(got.at(2).toDict().value("TRPath").toString(), systemDic());
    EXPECT_TRUE(got.at(2).toDict().value("TRUse").toBool());
}
