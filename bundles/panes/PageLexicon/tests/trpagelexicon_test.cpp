// The dictionary pane over a document's store and a dictionary manager whose engine is a fake
// answering kinds and descriptions by path and making a dictionary's files when asked: the use
// limit, the write target, deleting into the Trash (all files or none) and Cancel afterwards,
// renaming, new dictionaries' names, the user folder followed, and moving rows.
#include "../trpagelexicon.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>

#include "pane_test.h"
#include "wb/alert.h"
#include "wb/testsupport/recording_transrv.h"
#include "wb/trdicmanager.h"
#include "wb/trpreference.h"
#include "wb/trtranmanager_dict.h"
#include "wb/trworkspace.h"

namespace {

using wb::PlistDict;
const QString kSection = QStringLiteral("TRDictionaryEJ");

// The parent folders are made first, since opening a file for writing does not create them. A
// failed ASSERT leaves this helper, not the calling test.
void touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("dic");
}

// Answers a file's kind by path; makes a user dictionary's two files when asked to create one;
// answers setDictDesc with `descResult`.
class LexiconEngine : public wb::testsupport::RecordingTranSrv {
public:
    // Keyed by full path with extension; a path not entered here answers 0.
    std::map<std::string, int> kinds;
    int descResult = 0;
    int TS_getDicKind(int client, const char* path) override {
        RecordingTranSrv::TS_getDicKind(client, path);
        const auto it = kinds.find(path);
        return it == kinds.end() ? 0 : it->second;
    }
    int TS_setDictName(int client, const char* list) override {
        RecordingTranSrv::TS_setDictName(client, list);
        const QString l = QString::fromUtf8(list);
        // A list beginning with a tab and "WFF" is taken as a request to create: these four
        // characters are skipped and the rest is the path, whose extension is dropped because two
        // files are made from it.
        if (l.startsWith(QLatin1String("\tWFF"))) addUserDic(TRDicManager::pathWithoutExtension(l.mid(4)));
        return 0;
    }
    int TS_setDictDesc(const char* path, const char* description) override {
        RecordingTranSrv::TS_setDictDesc(path, description);
        return descResult;
    }
    // A user dictionary's files (".udc", ".key") the engine knows.
    void addUserDic(const QString& base) {
        for (const char* ext : {".udc", ".key"}) {
            touch(base + QLatin1String(ext));
            // Both files answer kind 2, so the engine's answer can differ from the kind a test
            // stores in its row.
            kinds[(base + QLatin1String(ext)).toStdString()] = 2;
        }
    }
};

class LexiconTest : public ::testing::Test, protected wb::panetest::DocStore {
protected:
    void SetUp() override {
        // The Trash is found under XDG_DATA_HOME and the workspace under the data root, so both
        // are pointed into the temporary folder. The cached folders are dropped after that and
        // before the manager is asked for a path.
        qputenv("XDG_DATA_HOME", dir.filePath("xdg").toUtf8());
        TRWorkspace::setDataRoot(dir.filePath("root"));
        TRDicManager::resetFolderCaches();
        // The pane drops rows whose file does not exist, so the system dictionary has to be on
        // disk before a list is loaded.
        touch(manager.defaultSystemDic());
        engine.kinds[manager.defaultSystemDic().toStdString()] = 1;
        manager.setTranManager(&dict);
        manager.setPref(&pref);
    }
    void TearDown() override {
        // The mover, the data root and the environment are process-wide, so a value left behind
        // would reach the next test.
        TRPageLexicon::setMoveToTrashForTesting({});
        TRWorkspace::setDataRoot(QString());
        qunsetenv("XDG_DATA_HOME");
        TRDicManager::resetFolderCaches();
    }
    QString user(const QString& name) const { return workspace.userFolderPath() + "/" + name; }
    PlistDict record(const QString& path, int kind, bool use) {
        return PlistDict{{TRDicKeyPath, path}, {TRDicKeyKind, kind}, {TRDicKeyName, QFileInfo(path).completeBaseName()},
                         {TRDicKeyUse, use}, {TRDicKeyColor, QStringLiteral("0x00000000")}};
    }
    // Stores the rows (user dictionaries made on disk first) and hands the manager over.
    void start(const QList<PlistDict>& rows, bool load = true) {
        for (int n = 0; n < rows.size(); ++n) {
            const QString path = rows[n].value(TRDicKeyPath).toString();
            if (rows[n].value(TRDicKeyKind).toInt() != 1) engine.addUserDic(TRDicManager::pathWithoutExtension(path));
            pref.setObject(rows[n], kSection, TRPreference::numberedEntry("TRDic", n));
        }
        if (load) pane.loadUI();
        // Row 0 is already stored, so setDicManager reads the list instead of building a first
        // one; updateUI then reads the store again and selects the first row.
        pane.setDicManager(&manager);
        pane.updateUI();
    }
    // The system dictionary and n user dictionaries, the first `used` of them in use.
    QList<PlistDict> users(int n, int used) {
        // users(3, 2) gives d0 and d1 in use, d2 not in use, and the system dictionary in row 3.
        // The user rows are kind 3, so a test that wants a write target sets kind 2 itself.
        QList<PlistDict> rows;
        for (int i = 0; i < n; ++i) rows.append(record(user(QStringLiteral("d%1.key").arg(i)), 3, i < used));
        rows.append(record(manager.defaultSystemDic(), 1, true));
        return rows;
    }
    QStringList names() const {
        QStringList out;
        for (const PlistDict& d : pane.dics()) out.append(d.value(TRDicKeyName).toString());
        return out;
    }
    QList<int> kinds() const {
        QList<int> out;
        for (const PlistDict& d : pane.dics()) out.append(int(d.value(TRDicKeyKind).toInt()));
        return out;
    }
    QStringList storedNames() {
        QStringList out;
        // Stops at the first number without a row, as the pane's own reading does.
        for (int n = 0;; ++n) {
            const wb::PlistValue v = pref.currentObjectForSection(kSection, TRPreference::numberedEntry("TRDic", n));
            if (!v.isDict()) break;
            out.append(v.toDict().value(TRDicKeyName).toString());
        }
        return out;
    }
    int row(const QString& name) const { return int(names().indexOf(name)); }

    QTemporaryDir dir;
    TRWorkspaceEJ workspace;
    LexiconEngine engine;
    // Members are built in this order and destroyed in reverse: dict reaches the engine through a
    // callback, and the pane goes away before the manager, the engine and the folder it works
    // with.
    TRTranManagerDict dict{[this] { return &engine; }};
    TRDicManagerEJ manager{&workspace};
    TRPageLexicon pane{&pref, TRPageLexicon::ej()};
    wb::ScriptedAlerts alerts;
};

}  // namespace

// The count includes the system dictionary. With ten users in use it is 11, above the limit of 10,
// so d10 is refused; with nine it is 10, so d10 is let in and the count becomes 11.
TEST_F(LexiconTest, AtMostTenDictionariesBesidesTheSystemOneAreInUse) {
    struct Case {
        int usedUsers;
        bool allowed;
    };
    for (const Case& c : {Case{10, false}, Case{9, true}}) {
        SCOPED_TRACE(c.usedUsers);
        // A stored 0 falls back to 10 in the constructor, which is where the limit is read; hence
        // a new pane for this check.
        pref.setInt(0, kSection, "TRMaxDicNum");
        TRPageLexicon fresh(&pref, TRPageLexicon::ej());
        EXPECT_EQ(fresh.maxDictNum(), 10);
        start(users(11, c.usedUsers));
        const int before = int(alerts.shown().size());
        EXPECT_EQ(pane.setUse(row("d10"), true), c.allowed);
        EXPECT_EQ(pane.dics()[row("d10")].value(TRDicKeyUse).toBool(), c.allowed);
        ASSERT_EQ(alerts.shown().size() - before, c.allowed ? 0 : 1);
        if (!c.allowed) {
            EXPECT_EQ(alerts.shown().last().message, "At most 10 dictionaries can be in use.");
        }
    }
    // The system dictionary stays in use and is neither edited nor deleted.
    const int system = int(pane.dics().size()) - 1;
    pane.setUse(system, false);
    EXPECT_TRUE(pane.dics()[system].value(TRDicKeyUse).toBool());
    EXPECT_FALSE(pane.isRowEditable(system));
    pane.selectRow(system);
    EXPECT_FALSE(pane.canDelete());
    // Without the enabled flag the check box cannot be clicked.
    EXPECT_FALSE(pane.tableView()->item(system, 0)->flags() & Qt::ItemIsEnabled);
}

// Row 0 is the write target already and row 3 is the system dictionary, so of the rows tried just
// row 1, a plain user dictionary, offers the button. Pressing it for row 2 turns the old target
// back to 3 before row 2 becomes 2.
TEST_F(LexiconTest, WriteIsOfferedOnAUserRowAndLeavesOneWriteTarget) {
    QList<PlistDict> rows = users(3, 3);
    rows[0].set(TRDicKeyKind, 2);
    start(rows);
    const struct {
        int row;
        bool canWrite;
    } cases[] = {{0, false}, {1, true}, {3, false}};
    for (const auto& c : cases) {
        pane.selectRow(c.row);
        EXPECT_EQ(pane.canWrite(), c.canWrite) << c.row;
    }
    pane.selectRow(2);
    // click() has no effect on a disabled button, so this also needs the selection to have enabled
    // it.
    pane.writeButton()->click();
    EXPECT_EQ(kinds(), (QList<int>{3, 3, 2, 1}));
}

TEST_F(LexiconTest, DeletingMovesTheFilesToTheTrashAndCancelKeepsItOut) {
    QList<PlistDict> rows = users(3, 3);
    rows[0].set(TRDicKeyKind, 2);
    start(rows);
    // A deep copy, because the deletion writes the shortened list to the store while this has to
    // keep the four rows of the opening.
    const wb::PlistDict atOpen = pref.values()->deepCopy();
    // Answer 0 is the first button, which confirms the deletion.
    alerts.answer(0);
    pane.selectRow(0);
    pane.deleteButton()->click();
    EXPECT_EQ(names(), (QStringList{"d1", "d2", "sys"}));
    // The write target went: the first user row takes its place.
    EXPECT_EQ(kinds(), (QList<int>{2, 3, 1}));
    const QString trash = TRPageLexicon::trashFolder();
    for (const char* name : {"d0.udc", "d0.key"}) {
        EXPECT_TRUE(QFileInfo::exists(trash + "/files/" + name)) << name;
        QFile info(trash + "/info/" + name + ".trashinfo");
        ASSERT_TRUE(info.open(QIODevice::ReadOnly)) << name;
        const QString record = QString::fromUtf8(info.readAll());
        EXPECT_TRUE(record.contains("Path=" + QUrl::toPercentEncoding(user(name), "/"))) << record.toStdString();
        EXPECT_TRUE(record.contains("DeletionDate=")) << record.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(user("d0.udc")));

    // Cancel: the host puts back the values at open, which no longer name the deleted one.
    wb::PlistDict backup = atOpen.deepCopy();
    // cancel changes the rows inside the dictionary it is given, so backup holds three rows by the
    // time it is put back.
    pane.cancel(backup);
    pref.setValues(backup.deepCopy());
    EXPECT_FALSE(storedNames().contains("d0"));
    EXPECT_EQ(storedNames().size(), 3);
}

TEST_F(LexiconTest, ADeleteIsAllFilesOrNone) {
    start(users(2, 2));
    int calls = 0;
    // Of the extensions udc, dir and key, the dir file does not exist and is skipped. The first
    // call really moves d0.udc; the second, for d0.key, answers a null string, which deleteDic
    // takes as failure and brings d0.udc back.
    TRPageLexicon::setMoveToTrashForTesting([&calls](const QString& path) {
        return ++calls == 1 ? TRPageLexicon::moveToTrash(path) : QString();
    });
    alerts.answer(0);
    pane.selectRow(0);
    pane.deleteButton()->click();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(names(), (QStringList{"d0", "d1", "sys"}));
    EXPECT_TRUE(QFileInfo::exists(user("d0.udc")));
    EXPECT_TRUE(QFileInfo::exists(user("d0.key")));
    EXPECT_FALSE(QFileInfo::exists(TRPageLexicon::trashFolder() + "/files/d0.udc"));
    EXPECT_FALSE(QFileInfo::exists(TRPageLexicon::trashFolder() + "/info/d0.udc.trashinfo"));
}

// The suffix follows the whole file name, extension included, because the file and the record from
// the first move still occupy a.udc.
TEST_F(LexiconTest, ANameAlreadyInTheTrashGetsASpaceAndSixCharacters) {
    const QString file = dir.filePath("x/a.udc");
    touch(file);
    ASSERT_EQ(TRPageLexicon::moveToTrash(file), "a.udc");
    touch(file);
    const QString second = TRPageLexicon::moveToTrash(file);
    EXPECT_TRUE(QRegularExpression("^a\\.udc [A-Za-z0-9]{6}$").match(second).hasMatch()) << second.toStdString();
    EXPECT_TRUE(QFileInfo::exists(TRPageLexicon::trashFolder() + "/files/" + second));
}

TEST_F(LexiconTest, AUserDictionaryOfAnotherUserFolderIsRebased) {
    QList<PlistDict> rows = users(1, 1);
    engine.addUserDic(user("moved"));
    // Stored by hand instead of through start, which would try to make files at the foreign path.
    // The file exists in the user folder, so the row survives because its path is changed before
    // the file is looked for.
    rows.insert(0, record("/elsewhere/Quintaris/EJ/moved.key", 3, true));
    pref.setObject(rows[0], kSection, "TRDic00");
    for (int n = 1; n < rows.size(); ++n) {
        if (rows[n].value(TRDicKeyKind).toInt() != 1) engine.addUserDic(TRDicManager::pathWithoutExtension(rows[n].value(TRDicKeyPath).toString()));
        pref.setObject(rows[n], kSection, TRPreference::numberedEntry("TRDic", n));
    }
    pane.setDicManager(&manager);
    EXPECT_EQ(pane.dics()[0].value(TRDicKeyPath).toString(), user("moved.key"));
    EXPECT_EQ(pref.currentObjectForSection(kSection, "TRDic00").toDict().value(TRDicKeyPath).toString(), user("moved.key"));
}

TEST_F(LexiconTest, RenamesRefuseBlankNamesAndKeepWhatTheDictionaryRefuses) {
    start(users(1, 1));
    struct Case {
        QString typed;
        int descResult;
        QString alert;  // empty: taken
        QString shown;
    };
    // The cases run on one row and build on each other: the third sets the name that the refused
    // fourth must leave standing. The second mixes ASCII spaces with U+3000, and the third keeps
    // its double space.
    const Case cases[] = {
        {"", 0, "The name cannot be empty.", "d0"},
        {QString::fromUtf8("  \u3000 "), 0, "The name cannot be only spaces.", "d0"},
        {"my  words", 0, "", "my  words"},
        {"refused", -1, "The dictionary did not take the new name; it keeps its old one.", "my  words"},
    };
    for (const Case& c : cases) {
        engine.descResult = c.descResult;
        const qsizetype before = alerts.shown().size();
        EXPECT_EQ(pane.renameDic(0, c.typed), c.alert.isEmpty()) << c.typed.toStdString();
        if (c.alert.isEmpty()) {
            EXPECT_EQ(alerts.shown().size(), before);
        } else {
            ASSERT_EQ(alerts.shown().size(), before + 1);
            EXPECT_EQ(alerts.shown().last().informativeText, c.alert);
        }
        EXPECT_EQ(names().value(0), c.shown);
        // The cell is filled from the row by reload, so it has to agree with the row after a
        // refusal as well.
        EXPECT_EQ(pane.tableView()->item(0, 2)->text(), c.shown);
    }
}

TEST_F(LexiconTest, NewDictionariesAreNumberedPastTheNamesInTheList) {
    start(users(1, 1));
    // The first press finds "user's dic" free; the second finds it in the list and goes on to
    // number 1. Both go in at the top and the second demotes the first, so d0 ends in row 2.
    pane.newButton()->click();
    pane.newButton()->click();
    EXPECT_EQ(names().mid(0, 2), (QStringList{"user's dic 1", "user's dic"}));
    // The newest is the only write target, in use.
    EXPECT_EQ(kinds().mid(0, 3), (QList<int>{2, 3, 3}));
    EXPECT_TRUE(pane.dics()[0].value(TRDicKeyUse).toBool());
    EXPECT_TRUE(QFileInfo::exists(user("user's dic 1.udc")));
    // A new dictionary is stored at once, without waiting for a commit.
    EXPECT_EQ(storedNames().mid(0, 2), names().mid(0, 2));
}

TEST_F(LexiconTest, ARowDraggedFromOneToAboveFourLandsAtThree) {
    start(users(5, 5));
    const QString dragged = TRDicManager::pathWithoutExtension(pane.dics()[1].value(TRDicKeyPath).toString());
    // Taking out row 1 moves the rows behind it up by one, so the gap above old row 4 is index 3.
    // The path goes without extension, as the table's drag data has it.
    ASSERT_TRUE(pane.dropDic(dragged, 4));
    EXPECT_EQ(names(), (QStringList{"d0", "d2", "d3", "d1", "d4", "sys"}));
    EXPECT_EQ(pane.selectedRow(), 3);
}
