// The dictionary manager: the list string, the repair of a document's list, colours, the
// writable user dictionary and the records of a new style, over a fixture folder tree.
#include "wb/trdicmanager.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <sys/stat.h>
#include <vector>

#include "dict_test_env.h"
#include "wb/apptest/checking_transrv.h"
#include "wb/engine_session.h"
#include "wb/system_log.h"
#include "wb/trpreference.h"
#include "wb/trtranmanager_dict.h"

namespace {

using wb::PlistArray;
using wb::PlistDict;
using wb::PlistValue;

const QString kSection = QStringLiteral("TRDictionaryEJ");

// Builds a record as a document stores it. A null id leaves the ID entry out altogether, which is
// how the tests make the manager assign one; the name is the file name with its extension.
PlistDict record(const QString& path, int kind, bool use = true, const QString& id = QString(),
                 const QString& color = QStringLiteral("0x00000000")) {
    PlistDict r{{TRDicKeyPath, path}, {TRDicKeyKind, kind}, {TRDicKeyName, path.section('/', -1)},
                {TRDicKeyColor, color}, {TRDicKeyUse, use}};
    if (!id.isNull()) r.set(TRDicKeyDicID, id);
    return r;
}

// Runs a manager over a temporary folder tree, with preferences held in memory and an engine that
// records its messages. A test writes records with setRecords, calls the manager, and then looks
// at stored(), the recorded messages or the log.
class DicManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        pref.setValues(PlistDict{});
        // The default colour for user dictionaries is the 0x000000c0 that the tests on colours,
        // new records and initial lists expect.
        pref.setDefaultValues(PlistDict{
            {QStringLiteral("TRColor"),
             PlistDict{{QStringLiteral("TRUserDicColor"), QStringLiteral("0x000000c0")}}}});
        manager.setTranManager(&dict);
        manager.setPref(&pref);
        // The sink writes into a member of this fixture, so TearDown has to remove it before the
        // fixture is destroyed.
        wb::setSystemLogSinkForTesting([this](const QString& line) { log << line; });
    }
    // These checks run after every test: no breach of the engine's calling rules was noted, and
    // the thread no longer holds access to the engine.
    void TearDown() override {
        wb::setSystemLogSinkForTesting({});
        EXPECT_TRUE(checking.violations().empty());
        EXPECT_FALSE(wb::engineAccessHeldByCurrentThread());
    }
    // Replaces all values first, so no entry of an earlier call remains, then numbers the records
    // from TRDic00 without gaps. The learning switch is written even when it is off.
    void setRecords(const QList<PlistDict>& records, bool learn = false) {
        pref.setValues(PlistDict{});
        pref.setBool(learn, kSection, QStringLiteral("TRLearn"));
        for (qsizetype n = 0; n < records.size(); ++n)
            pref.setObject(records[n], kSection, TRPreference::numberedEntry("TRDic", int(n)));
    }
    // Reads up to the first number without a dictionary record, so anything stored after a gap
    // does not show up here.
    QList<PlistDict> stored() const {
        QList<PlistDict> out;
        for (int n = 0;; ++n) {
            const PlistValue v = pref.currentObjectForSection(kSection, TRPreference::numberedEntry("TRDic", n));
            if (!v.isDict()) break;
            out << v.toDict();
        }
        return out;
    }
    QString user(const QString& name) const { return workspace.userFolderPath() + "/" + name; }

    // Declared first so that the data root and the user folder point into the temporary tree
    // before the workspace and the manager are built, and are restored only after both are gone.
    FixtureTree tree;
    TRWorkspaceEJ workspace;
    DictionaryEngine engine;
    wb::apptest::CheckingTranSrv checking{engine};
    // The engine is fetched through a callable that returns the checking wrapper, so messages pass
    // the checker before they reach the recording engine.
    TRTranManagerDict dict{[this] { return &checking; }};
    TRPreference pref;
    TRDicManagerEJ manager{&workspace};
    QStringList log;
};

// The verify bundle's manager marks the learning and the writable user dictionary differently.
class VerifyDicManager : public TRDicManagerEJ {
public:
    using TRDicManagerEJ::TRDicManagerEJ;
    QString learnDicLetter() const override { return QStringLiteral("M"); }
    QString writableUserDicLetter() const override { return QStringLiteral("U"); }
};

// Each dictionary in use adds a TAB, a letter for its kind, a two-character ID and its path
// without extension: "/d/user.udc" of kind 2 becomes "\tW0A/d/user". The system dictionary is sent
// as S01 without a path, and an unknown kind leaves a lone TAB. A path with a TAB or line break
// would break this format, so it is skipped and uses up no ID.
TEST_F(DicManagerTest, TheListStringOfADocumentsRecords) {
    const QString sys = manager.defaultSystemDic();
    const QString learn = manager.defaultLearnDic();
    struct Case {
        const char* what;
        QList<PlistDict> records;
        bool learn;
        QString list;
    };
    const std::vector<Case> cases = {
        {"system and writable user",
         {record(sys, 1, true, "01"), record("/d/user.udc", 2)}, false, "\tS01\tW0A/d/user"},
        {"learning on", {record(sys, 1, true, "01"), record("/d/user.udc", 2)}, true,
         "\tL02" + learn + "\tS01\tW0A/d/user"},
        {"not in use", {record("/d/a.key", 3, false), record(sys, 1, true, "01")}, false, "\tS01"},
        {"unknown kind", {record("/d/x.key", 5), record(sys, 1, true, "01")}, false, "\t\tS01"},
        {"a gap ends the list", {record("/d/a.key", 3), PlistDict{}, record(sys, 1, true, "01")}, false,
         "\tU0A/d/a"},
        {"kinds", {record("/d/u.key", 3), record("/d/old.dic", 6), record("/d/seven.key", 7),
                   record("/d/opt.key", 4)}, false, "\tU0A/d/u\tU0B/d/old\tU0C/d/seven\tO0D/d/opt"},
        {"a path with a TAB or a line break", {record("/d/a\tb.key", 3), record("/d/c\nd.key", 2),
                                               record("/d/ok.key", 3)}, false, "\tU0A/d/ok"},
        {"the system dictionary without an ID", {record(sys, 1, true)}, false, "\tS01"},
    };
    for (const Case& c : cases) {
        // Without this the paths of earlier cases would keep their IDs, and the new ones would not
        // start at 0A.
        manager.clearDicIDList();
        QList<PlistDict> records = c.records;
        // A record that is not a dictionary stops the list like a gap.
        if (c.records.size() > 1 && c.records[1].isEmpty()) {
            // The empty record only marks the case. TRDic01 is left absent and the system
            // dictionary is stored at TRDic02, beyond the gap, so it must not appear in the list.
            setRecords({c.records[0]}, c.learn);
            pref.setObject(c.records[2], kSection, QStringLiteral("TRDic02"));
        } else {
            setRecords(c.records, c.learn);
        }
        log.clear();
        EXPECT_EQ(manager.dicNameList(kSection), c.list) << c.what;
        // Two of the three paths in this case are refused, and each leaves one line in the log.
        if (QString(c.what).startsWith("a path")) {
            EXPECT_EQ(log.size(), 2) << c.what;
        }
    }
    // The IDs given are written back into the records.
    setRecords({record(sys, 1, true, "01"), record("/d/user.udc", 2)});
    manager.clearDicIDList();
    manager.dicNameList(kSection);
    EXPECT_EQ(stored()[1].value(TRDicKeyDicID).toString(), "0A");
    EXPECT_EQ(manager.writeUserDicName(), "user.udc");
    EXPECT_EQ(manager.writeUserDicDesc(), "user.udc");
    // Until now the engine had no description for this file and the file name stood in. The key is
    // the full path with its extension, unlike the path in the list string.
    engine.descriptions["/d/user.udc"] = "Mine";
    manager.dicNameList(kSection);
    EXPECT_EQ(manager.writeUserDicDesc(), "Mine");

    VerifyDicManager verify(&workspace);
    verify.setTranManager(&dict);
    verify.setPref(&pref);
    // The same records as in the learning case give M instead of L and U instead of W; IDs and
    // paths do not change with the letters.
    setRecords({record(sys, 1, true, "01"), record("/d/user.udc", 2)}, true);
    EXPECT_EQ(verify.dicNameList(kSection), "\tM02" + learn + "\tS01\tU0A/d/user");
}

TEST_F(DicManagerTest, SetDictNameSendsTheListAndKeepsItForRestoring) {
    setRecords({record(manager.defaultSystemDic(), 1, true, "01")});
    EXPECT_EQ(manager.setDictName(), 0);
    EXPECT_EQ(manager.restoredDictName(), "\tS01");
    EXPECT_EQ(engine.last("TS_setDictName")->args[1], "\tS01");
    // Forgets the messages so far, so the next check proves that restoring sends the kept list in
    // a single message and asks the engine nothing else.
    engine.clear();
    EXPECT_EQ(manager.setRestoredDictName(), 0);
    EXPECT_EQ(engine.messages(), std::vector<std::string>{"TS_setDictName"});
    // The learning dictionary is sent alone here, although the stored records have learning
    // switched off.
    EXPECT_EQ(manager.createWritableLearnDicIfNeed(), 0);
    EXPECT_EQ(engine.last("TS_setDictName")->args[1], ("\tL02" + manager.defaultLearnDic()).toStdString());
    // An error code from the engine comes back to the caller unchanged.
    engine.results["TS_setDictName"] = -4020;
    EXPECT_EQ(manager.setDictName(), -4020);
    // The base class has no edition behind it, so it has no system dictionary path and sending a
    // list fails.
    TRDicManager base;
    EXPECT_EQ(base.setDictName(), -1);
    EXPECT_EQ(base.defaultSystemDic(), "");
}

// Eight records go in and four come out. A record survives if its path is a regular file, or if a
// file of the same name lies in the present user folder, as for b.key and seven.key. The system
// dictionary's outdated path is replaced by the installed one, and its record moves from second
// place to the end.
TEST_F(DicManagerTest, DicCorrectKeepsExistingRegularFilesAndPutsTheSystemDictionaryLast) {
    const QString sys = FixtureTree::touch(manager.defaultSystemDic());
    FixtureTree::touch(user("b.key"));
    const QString option = FixtureTree::touch(workspace.optionDicFolderPath() + "/opt.key");
    // The folder has a dictionary's extension, so only a test of the file type can reject it.
    const QString folder = workspace.optionDicFolderPath() + "/folder.key";
    QDir().mkpath(folder);
    engine.descriptions[user("b.key").toStdString()] = "Bee";
    setRecords({
        record(user("gone.key"), 3, true, "0A"),
        record("/old/place/sys.dbs", 1, true, "01"),
        record("/home/someone/.local/share/Quintaris/Workbench/EJ/b.key", 3, true, "0B"),
        record("/dev/zero", 4, true, "0C"),
        record(folder, 4, true, "0D"),
        record(option, 4, false, "0E"),
        record(tree.path() + "/fifo.key", 4, true, "0F"),
        record("/elsewhere/seven.key", 7, true, "0G"),
    });
    // The record still points to /elsewhere; only the file name leads to this copy in the user
    // folder.
    FixtureTree::touch(user("seven.key"));
    // Opening a FIFO for reading waits for a writer, so a check that opened the file to test it
    // would hang here.
    ASSERT_EQ(mkfifo((tree.path() + "/fifo.key").toUtf8().constData(), 0600), 0);
    manager.dicCorrect();
    QList<PlistDict> kept = stored();
    ASSERT_EQ(kept.size(), 4);
    EXPECT_EQ(kept[0].value(TRDicKeyPath).toString(), user("b.key"));
    // The engine's description becomes the name; seven.key has none and gets its file name without
    // the extension.
    EXPECT_EQ(kept[0].value(TRDicKeyName).toString(), "Bee");
    EXPECT_EQ(kept[1].value(TRDicKeyPath).toString(), option);
    EXPECT_EQ(kept[2].value(TRDicKeyPath).toString(), user("seven.key"));
    EXPECT_EQ(kept[2].value(TRDicKeyName).toString(), "seven");
    EXPECT_EQ(kept[3].value(TRDicKeyPath).toString(), sys);
    EXPECT_EQ(kept[3].value(TRDicKeyKind).toInt(), 1);
    // The kept IDs stand in the ID list.
    EXPECT_EQ(manager.pathAtDicID(11), user("b"));
    EXPECT_EQ(manager.pathAtDicID(14), workspace.optionDicFolderPath() + "/opt");
    // 12 is 0C, the ID of the dropped /dev/zero record. The kept records stay at 0B and 0E, 11 and
    // 14, and are not moved up to close the hole.
    EXPECT_TRUE(manager.pathAtDicID(12).isEmpty());
    // ... so the list keeps them.
    kept[1].set(TRDicKeyUse, true);
    EXPECT_EQ(manager.dicNameList(kSection), "\tU0B" + user("b") + "\tO0E" +
                                                 workspace.optionDicFolderPath() + "/opt\tU0G" +
                                                 user("seven") + "\tS01");
}

TEST_F(DicManagerTest, RecordsAfterAGapInTheNumberingAreCheckedAndRemovedToo) {
    const QString a = FixtureTree::touch(user("a.key"));
    const QString c = FixtureTree::touch(user("c.key"));
    // Looks at all keys of the section, because stored() stops at the first gap and would miss
    // records left behind it. The prefix keeps TRLearn out of the result.
    const auto recordKeys = [this] {
        QStringList keys = pref.currentObjectForSection(kSection).toDict().keys();
        keys.removeIf([](const QString& k) { return !k.startsWith(QStringLiteral("TRDic")); });
        keys.sort();
        return keys;
    };
    // Entry 00 is good, 01 is absent, 02 names a missing file, 05 is good, 07 is not a record, and
    // 100 is good with a three-digit number.
    const auto withGaps = [&] {
        setRecords({record(a, 3, true, "0A")});
        pref.setObject(record(user("gone.key"), 3, true, "0B"), kSection,
                       QStringLiteral("TRDic02"));
        pref.setObject(record(c, 3, true, "0C"), kSection, QStringLiteral("TRDic05"));
        pref.setObject(QStringLiteral("not a record"), kSection, QStringLiteral("TRDic07"));
        pref.setObject(record(c, 3, true, "0D"), kSection, QStringLiteral("TRDic100"));
    };
    withGaps();
    manager.dicCorrect();
    QStringList paths;
    for (const PlistDict& r : stored()) paths << r.value(TRDicKeyPath).toString();
    // The three good records are packed into 00 to 02 in numeric order. The same path under two
    // IDs is kept twice, so duplicates are not merged.
    EXPECT_EQ(paths, (QStringList{a, c, c}));
    EXPECT_EQ(recordKeys(), (QStringList{"TRDic00", "TRDic01", "TRDic02"}));

    withGaps();
    manager.clearDics(kSection);
    EXPECT_TRUE(recordKeys().isEmpty());
    EXPECT_TRUE(pref.currentObjectForSection(kSection, QStringLiteral("TRLearn")).isBoolean())
        << "other entries stay";
}

TEST_F(DicManagerTest, ColoursOfOldDocumentsAndOfEachDictionary) {
    setRecords({record("/d/w.udc", 2, true, "0A"), record("/d/u.key", 3, true, "0B", "0x00ff0000"),
                record("/d/s.key", 7, true, "0C"), record("/d/o.key", 4, true, "0D"),
                record("/d/sys.dbs", 1, true, "01")});
    pref.setObject(QStringLiteral("0x00008000"), kSection, QStringLiteral("TRLearnDicColor"));
    // A document that names its application counts as current, and its colours stay as they are.
    // The empty dictionary below stands for an old document: there, user dictionaries with the
    // colour zero get the default user colour, a colour already set is kept, and option and system
    // dictionaries stay black.
    manager.versionCheck(PlistDict{{QStringLiteral("TRApplicationName"), QStringLiteral("WorkbenchEJ")}});
    EXPECT_EQ(stored()[0].value(TRDicKeyColor).toString(), "0x00000000");
    manager.versionCheck(PlistDict{});
    QStringList colours;
    for (const PlistDict& r : stored()) colours << r.value(TRDicKeyColor).toString();
    EXPECT_EQ(colours, QStringList({"0x000000c0", "0x00ff0000", "0x000000c0", "0x00000000", "0x00000000"}));

    manager.updateDicColors();
    const auto& map = manager.dicColors();
    // Colours are keyed by the numeric ID, and the text reads as 0x00rrggbb, so 0x000000c0 is a
    // pure blue of 0xc0.
    EXPECT_EQ(map.value(10), QColor(0, 0, 0xc0));
    EXPECT_EQ(map.value(11), QColor(0xff, 0, 0));
    EXPECT_EQ(map.value(13), QColor(Qt::black));
    EXPECT_EQ(map.value(1), QColor(Qt::black));
    EXPECT_EQ(map.value(2), QColor(0, 0x80, 0));
    // Five records and the learning dictionary, ID 2, which has its colour even though learning is
    // off.
    EXPECT_EQ(map.size(), 6);
}

TEST_F(DicManagerTest, TheWritableUserDictionary) {
    setRecords({record("/d/a.key", 2, true, "0A"), record("/d/b.key", 3, true, "0B"),
                record("/d/c.key", 3, true, "0C")});
    EXPECT_EQ(manager.pathForWritableUserDict(kSection), "/d/a");
    EXPECT_EQ(manager.nameForWritableUserDict(kSection), "a.key");
    // The path comes without an extension and still matches /d/c.key. That record becomes kind 2
    // and the former one falls back to 3, so there is one writable dictionary at a time.
    manager.setWritableUserDict(kSection, "/d/c");
    EXPECT_EQ(manager.pathForWritableUserDict(kSection), "/d/c");
    EXPECT_EQ(stored()[0].value(TRDicKeyKind).toInt(), 3);
    // A path that matches no record still demotes the current one, which leaves the document
    // without a writable dictionary.
    manager.setWritableUserDict(kSection, "/d/none.key");
    EXPECT_TRUE(manager.pathForWritableUserDict(kSection).isNull());
    EXPECT_TRUE(manager.nameForWritableUserDict(kSection).isNull());
    EXPECT_EQ(manager.dicName(kSection, "0B"), "b.key");
    EXPECT_TRUE(manager.dicName(kSection, "ZZ").isNull());
    manager.clearDics(kSection);
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(DicManagerTest, FilesRecordsAndIds) {
    const QString a = FixtureTree::touch(user("a.KEY"));
    FixtureTree::touch(user(".hidden.key"));
    FixtureTree::touch(user("notes.txt"));
    FixtureTree::touch(user("learn.key"));  // the learning dictionary's name
    struct Kind {
        int engine, kind;
    };
    // The engine numbers kinds differently from the records: its 2, 3 and 5 become 3, 4 and 6.
    // Anything else but 1, errors included, means not a dictionary.
    for (const Kind k : {Kind{1, 1}, Kind{2, 3}, Kind{3, 4}, Kind{5, 6}, Kind{4, 0}, Kind{0, 0},
                         Kind{-3, 0}}) {
        engine.kinds[a.toStdString()] = k.engine;
        EXPECT_EQ(manager.kindAtPath(a), k.kind) << k.engine;
    }
    // The extension is compared without regard to case, so a.KEY is listed; the hidden file, the
    // text file and the learning dictionary's file are left out.
    EXPECT_EQ(manager.allDicPathsInFolder(workspace.userFolderPath()), QStringList{a});
    engine.kinds[a.toStdString()] = 2;
    const auto r = manager.dicAtPath(a);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->value(TRDicKeyKind).toInt(), 3);
    EXPECT_EQ(r->value(TRDicKeyName).toString(), "a");
    EXPECT_EQ(r->value(TRDicKeyDicID).toString(), "0A");
    EXPECT_EQ(r->value(TRDicKeyColor).toString(), "0x000000c0");
    EXPECT_FALSE(r->value(TRDicKeyUse).toBool());
    EXPECT_FALSE(manager.dicAtPath(user("notes.txt")));
    EXPECT_EQ(manager.nameAtPath("/x/sys.dbs", 1), "System Dictionary");
    EXPECT_EQ(manager.nameAtPath("/x/old.dic", 6), "Dictionary of an Older Format");
    EXPECT_EQ(manager.nameAtPath("/x/opt.key", 4), "opt");
    EXPECT_EQ(manager.nameAtPath("/x/q.key", 9), "Not a Dictionary");
    // The system dictionary has the fixed ID 1 and takes no place in the list: a holds 10, so the
    // next new name gets 11. As extension and case do not count, other.udc then finds the same
    // entry as OTHER.key.
    EXPECT_EQ(manager.dicIDAtPath("/x/sys.dbs", 1), 1);
    EXPECT_EQ(manager.dicIDAtPath("/x/OTHER.key", 3), 11);
    EXPECT_EQ(manager.dicIDAtPath("/x/other.udc", 3), 11);
    const QByteArray saved = manager.dicIDList();
    manager.clearDicIDList();
    EXPECT_TRUE(manager.pathAtDicID(10).isNull());
    // The saved bytes bring back the IDs and also the name in its original spelling.
    manager.setDicIDList(saved);
    EXPECT_EQ(manager.pathAtDicID(11), "/x/OTHER");
    // A dot in a folder name, or at the start of a file name, does not begin an extension.
    EXPECT_EQ(TRDicManager::pathWithoutExtension("/a.b/c"), "/a.b/c");
    EXPECT_EQ(TRDicManager::pathWithoutExtension("/a/.c"), "/a/.c");
    EXPECT_EQ(TRDicManagerJE(&workspace).dicExtensionFilter("JESYSX.jdc"), false);
    EXPECT_EQ(TRDicManagerJE(&workspace).dicExtensionFilter("mine.JDC"), true);
}

TEST_F(DicManagerTest, MakingADictionary) {
    EXPECT_TRUE(manager.makeDicAtPath(user("new.udc"), "New"));
    // The list message must come first, since it names the one dictionary that the description
    // then goes to. Here the path keeps its extension.
    EXPECT_EQ(engine.messages(), (std::vector<std::string>{"TS_setDictName", "TS_setDictDesc"}));
    EXPECT_EQ(engine.last("TS_setDictName")->args[1], ("\tWFF" + user("new.udc")).toStdString());
    EXPECT_EQ(engine.last("TS_setDictDesc")->args[1], "New");
    // A failure in the second step makes the whole call fail, although the list naming the new
    // file has already been sent.
    engine.results["TS_setDictDesc"] = -4018;
    EXPECT_FALSE(manager.makeDefaultUserDic());
    EXPECT_EQ(engine.last("TS_setDictName")->args[1], ("\tWFF" + manager.defaultUserDic()).toStdString());
    EXPECT_EQ(manager.defaultUserDic(), user("user.udc"));
}

TEST_F(DicManagerTest, AllSortedInitDicsOnAFixtureTree) {
    // A fresh install: the system dictionary alone.
    const QString sys = FixtureTree::touch(manager.defaultSystemDic());
    PlistArray fresh = manager.allSortedInitDics();
    ASSERT_EQ(fresh.size(), 1);
    EXPECT_EQ(fresh.at(0).toDict().value(TRDicKeyPath).toString(), sys);
    EXPECT_EQ(fresh.at(0).toDict().value(TRDicKeyKind).toInt(), 1);
    EXPECT_EQ(fresh.at(0).toDict().value(TRDicKeyDicID).toString(), "01");
    EXPECT_TRUE(fresh.at(0).toDict().value(TRDicKeyUse).toBool());

    // User and option dictionaries.
    TRDicManager::resetFolderCaches();
    // The caches had to be reset first, because the folders were already read for the fresh
    // install and these files would go unseen.
    const QString userDic = FixtureTree::touch(manager.defaultUserDic());
    const QString a = FixtureTree::touch(user("a.key"));
    const QString b = FixtureTree::touch(user("user.key"));  // the default's name: compared without extension
    const QString o = FixtureTree::touch(workspace.optionDicFolderPath() + "/opt.key");
    // All three are plain user dictionaries to the engine, yet only the default one, user.udc,
    // comes out as kind 2 and in use. user.key is missing from the result because its base name is
    // the same.
    for (const QString& p : {userDic, a, b}) engine.kinds[p.toStdString()] = 2;
    engine.kinds[o.toStdString()] = 3;
    const PlistArray all = manager.allSortedInitDics();
    QStringList summary;
    for (const PlistValue& v : all) {
        const PlistDict r = v.toDict();
        summary << QStringLiteral("%1 %2 %3 %4")
                       .arg(r.value(TRDicKeyPath).toString().section('/', -1))
                       .arg(r.value(TRDicKeyKind).toInt())
                       .arg(r.value(TRDicKeyUse).toBool() ? "use" : "-")
                       .arg(r.value(TRDicKeyColor).toString());
    }
    EXPECT_EQ(summary, QStringList({"user.udc 2 use 0x000000c0", "a.key 3 - 0x000000c0",
                                    "opt.key 4 - 0x00000000", "sys.dbs 1 use 0x00000000"}))
        << summary.join(" | ").toStdString();

    // The option folder is read once per process.
    const QString later = FixtureTree::touch(workspace.optionDicFolderPath() + "/later.key");
    engine.kinds[later.toStdString()] = 3;
    EXPECT_EQ(manager.allSortedInitDics().size(), all.size());
    TRDicManager::resetFolderCaches();
    EXPECT_EQ(manager.allSortedInitDics().size(), all.size() + 1);
}

}  // namespace
