// The database pane over a document's store and real memory files: what it lists, what OK
// stores, the list buttons and their limits, and the pane made from its plug-in file.
#include "../trpagememorystore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "pane_test.h"
#include "wb/alert.h"
#include "wb/plugin_loader.h"
#include "transmem/manager/tm_mgr.h"
#include "wb/tmwindow/tm_helpers.h"
#include "wb/trstylemanager.h"

namespace {

const QString kSection = QStringLiteral("TRDataBase");

// Pads the row number to two digits, as the store's keys have it: entry("TRDataBaseItemPath%1", 3)
// gives TRDataBaseItemPath03.
QString entry(const char* format, int i) {
    return QString::fromLatin1(format).arg(i, 2, 10, QLatin1Char('0'));
}

// Replaces the two file panels and the name dialog with callbacks, so these tests press the pane's
// buttons without real dialogs. A test sets nextFile, typedName, typedComment or dialogOK
// beforehand and afterwards reads what the pane passed in from lastFolder, proposed and
// dialogFields. panelRuns counts the file panels only, not the name dialog.
class MemoryStoreTest : public ::testing::Test, protected wb::panetest::DocStore {
protected:
    void SetUp() override {
        // Points the user data folder into the test's own directory before the view is built, so
        // default databases are made there. TearDown unsets the variable because the environment
        // outlasts the fixture.
        qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
        common = dir.filePath("data/Quintaris/Workbench/Common");
        QDir().mkpath(common);
        pane.setPanels({[this](const QString& folder) {
                            ++panelRuns;
                            lastFolder = folder;
                            return nextFile;
                        },
                        [this](const QString& folder, const QString& name) {
                            ++panelRuns;
                            lastFolder = folder;
                            proposed = name;
                            return nextFile;
                        },
                        [this](TRPageMemoryStore::DialogFields& fields) {
                            dialogFields = fields;
                            fields.name = typedName;
                            fields.comment = typedComment;
                            // False stands for Cancel. The fields are filled in either way, so a
                            // test can show that the text of a cancelled dialog is not used.
                            return dialogOK;
                        }});
        pane.loadUI();
    }
    void TearDown() override { qunsetenv("XDG_DATA_HOME"); }

    // A database file with its two index files, in the temporary folder.
    QString makeDB(const QString& name, int writable = 1) {
        const QString path = dir.filePath(name + ".ty2");
        // EXPECT is needed here because a failing ASSERT returns without a value, which does not
        // compile in a function that returns a path. The "c-" comment differs from the name, so a
        // test can tell the two apart.
        EXPECT_EQ(wb::tmwindow::createNewDataBase(path, name, "c-" + name, 1, writable, 0, 0), 0);
        return path;
    }
    // Row 0 gets kind 2, the registration target, and the others kind 1. No names or comments are
    // stored, so the pane has to take them from the database files.
    void store(const QStringList& paths) {
        for (int i = 0; i < paths.size(); ++i) {
            pref.setObject(wb::PlistValue(paths[i]), kSection, entry("TRDataBaseItemPath%1", i));
            pref.setInt(i == 0 ? 2 : 1, kSection, entry("TRDataBaseItemKind%1", i));
        }
    }
    QStringList names() const {
        QStringList out;
        for (const TRPrePaneDBItem& row : pane.rows()) out << row.dbItemName();
        return out;
    }
    QList<int> kinds() const {
        QList<int> out;
        for (const TRPrePaneDBItem& row : pane.rows()) out << row.dbItemKindId();
        return out;
    }

    // pref belongs to the DocStore base, which is constructed before this member and destroyed
    // after it, so the pointer stays valid for the pane's whole life.
    TRPageMemoryStore pane{&pref};
    QString common;
    QString nextFile;
    QString lastFolder;
    QString proposed;
    QString typedName = "typed";
    QString typedComment = "typed comment";
    bool dialogOK = true;
    TRPageMemoryStore::DialogFields dialogFields;
    int panelRuns = 0;
};

}  // namespace

TEST_F(MemoryStoreTest, ListsEveryDatabaseWhoseFileExistsAndOKStoresTheListWhole) {
    const QString a = makeDB("a"), b = makeDB("b"), c = makeDB("c");
    // An index is a cache the library rebuilds: the row stays. A missing database goes.
    QFile::remove(dir.filePath("a.ty2.ja.idx"));
    QFile::remove(b);
    // Row 01 names the deleted b, which leaves a gap in the middle of the list for the pane to
    // close.
    store({a, b, c});
    pane.updateUI();
    EXPECT_EQ(names(), (QStringList{"a", "c"}));
    EXPECT_EQ(pane.rows()[1].dbItemComment(), "c-c");
    EXPECT_EQ(pane.dbTableView()->rowCount(), 2);
    EXPECT_EQ(pane.dbTableView()->item(1, 0)->text(), "c");
    EXPECT_EQ(pane.dbTableView()->item(0, 1)->text(), "User (registration)");
    pane.ok();
    const wb::PlistDict section = pref.objectForSection(kSection).toDict();
    EXPECT_EQ(section.value("TRDataBaseItemPath00").toString(), a);
    // c was stored as row 02 and must come back as row 01 with its name and kind. Key 02 has to be
    // gone, or the old entry would be listed a second time.
    EXPECT_EQ(section.value("TRDataBaseItemPath01").toString(), c);
    EXPECT_EQ(section.value("TRDataBaseItemName01").toString(), "c");
    EXPECT_EQ(section.value("TRDataBaseItemKind01").toInt(), 1);
    EXPECT_FALSE(section.contains("TRDataBaseItemPath02"));
    EXPECT_TRUE(section.contains("TRDataBaseOpenDirectory"));
    // A search through the library rebuilds the missing index.
    wb::tmwindow::TMDataBaseInfo info;
    EXPECT_EQ(wb::tmwindow::GetDBInfo(a, info), 0);
}

TEST_F(MemoryStoreTest, OpeningSetsKindsAndTheButtonsFollowTheSelectedRow) {
    const QString w1 = makeDB("w1"), w2 = makeDB("w2"), ro = makeDB("ro", 0);
    pane.updateUI();
    struct Step {
        QString file;
        QStringList names;  // after the step, top first
        QList<int> kinds;
        QString alert;
    };
    // Each newly opened file goes in at the top. w1 comes into an empty list and gets kind 2, w2
    // gets 1 because a target already exists, and ro, created with writable 0, gets 0. Opening w2
    // a second time leaves the list as it is and raises the alert.
    const Step steps[] = {
        {w1, {"w1"}, {2}, ""},
        {w2, {"w2", "w1"}, {1, 2}, ""},
        {ro, {"ro", "w2", "w1"}, {0, 1, 2}, ""},
        {w2, {"ro", "w2", "w1"}, {0, 1, 2}, "This database is already in the list."},
    };
    for (const Step& s : steps) {
        wb::ScriptedAlerts alerts;
        nextFile = s.file;
        pane.openBtn();
        EXPECT_EQ(names(), s.names) << s.file.toStdString();
        EXPECT_EQ(kinds(), s.kinds) << s.file.toStdString();
        EXPECT_EQ(alerts.shown().size(), s.alert.isEmpty() ? 0 : 1);
        if (!s.alert.isEmpty() && !alerts.shown().isEmpty()) {
            EXPECT_EQ(alerts.shown()[0].informativeText, s.alert);
        }
    }
    EXPECT_EQ(pane.openDirectory(), dir.path());
    // The read-only row: neither registered nor renamed.
    pane.selectRow(0);
    EXPECT_FALSE(pane.registEnabled());
    EXPECT_FALSE(pane.renameEnabled());
    EXPECT_FALSE(pane.upEnabled());
    EXPECT_TRUE(pane.downEnabled());
    // Register moves kind 2.
    pane.selectRow(1);
    EXPECT_TRUE(pane.registEnabled());
    // Row 1 is w2: it takes kind 2, and w1, which had it, drops to 1, so there is still a single
    // target.
    pane.registBtn();
    EXPECT_EQ(kinds(), (QList<int>{0, 2, 1}));
    // The selection travels with the row: w2 moves from row 1 to row 2 and, now last, cannot go
    // further down.
    pane.downBtn();
    EXPECT_EQ(names(), (QStringList{"ro", "w1", "w2"}));
    EXPECT_EQ(pane.selectedRow(), 2);
    EXPECT_FALSE(pane.downEnabled());
    // Removing leaves the files; one row left → remove disabled.
    pane.releaseBtn();
    // The first call removes w2 from row 2. The second takes w1 without a new selectRow, so the
    // selection must have passed to the row above.
    pane.releaseBtn();
    EXPECT_EQ(names(), (QStringList{"ro"}));
    EXPECT_FALSE(pane.releaseEnabled());
    EXPECT_TRUE(QFile::exists(w2));
}

TEST_F(MemoryStoreTest, TenRowsRefuseAnotherBeforeAnyPanelOrFile) {
    QStringList paths;
    for (int i = 0; i < 10; ++i) paths << makeDB(QStringLiteral("m%1").arg(i));
    store(paths);
    pane.updateUI();
    ASSERT_EQ(pane.rows().size(), 10);
    // Goes through pointers to member so that both buttons meet the same limit under the same
    // checks.
    for (auto button : {&TRPageMemoryStore::openBtn, &TRPageMemoryStore::newBtn}) {
        wb::ScriptedAlerts alerts;
        // If a button went on past the limit, its panel callback would return this path, and
        // panelRuns or the file check below would show it.
        nextFile = common + "/extra";
        (pane.*button)();
        ASSERT_EQ(alerts.shown().size(), 1);
        EXPECT_EQ(alerts.shown()[0].message, "Translation memory");
        EXPECT_EQ(alerts.shown()[0].informativeText, "The list holds ten databases at most.");
    }
    EXPECT_EQ(panelRuns, 0);
    EXPECT_FALSE(QFile::exists(common + "/extra.ty2"));
    EXPECT_EQ(pane.rows().size(), 10);
}

TEST_F(MemoryStoreTest, NewProposesTheFirstFreeNameAndCreatesTheDatabase) {
    pane.updateUI();
    // Empty files are enough to occupy the names: with user, user1 and user2 taken, the first free
    // one is user3.
    for (const char* taken : {"user.ty2", "user1.ty2", "user2.ty2"}) {
        QFile f(common + "/" + taken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    struct Case {
        QString file;
        bool ok;
        QString name;  // listed and in the header
    };
    // A cancelled name dialog still creates the database, named after its file.
    const Case cases[] = {{common + "/first", true, "typed"}, {common + "/second", false, "second"}};
    for (const Case& c : cases) {
        nextFile = c.file;
        dialogOK = c.ok;
        pane.newBtn();
        // Still user3 in the second round, because the first round's database was saved as
        // first.ty2 and used up none of these names.
        EXPECT_EQ(proposed, "user3");
        EXPECT_EQ(lastFolder, common);
        // The dialog opens with the chosen file's name already filled in, without the .ty2 ending.
        EXPECT_EQ(dialogFields.name, QFileInfo(c.file).fileName());
        EXPECT_EQ(pane.rows().first().dbItemName(), c.name);
        EXPECT_EQ(pane.rows().first().dbItemPath(), c.file + ".ty2");
        EXPECT_EQ(wb::tmwindow::GetDBName(c.file + ".ty2"), std::optional<QString>(c.name));
    }
    // first was made into an empty list and became the target; second then went in above it with
    // kind 1.
    EXPECT_EQ(kinds(), (QList<int>{1, 2}));
    // Files already there: refused before the dialog.
    wb::ScriptedAlerts alerts;
    dialogFields = {};
    // Calls the step behind the panel directly, with a path whose .ty2 file the loop has already
    // made.
    pane.displayDataBaseDialog(common + "/first");
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown()[0].informativeText, "A database already exists there.");
    EXPECT_EQ(pane.rows().size(), 2);
}

TEST_F(MemoryStoreTest, RenameRewritesTheHeaderAndKeepsItsFlags) {
    const QString path = dir.filePath("enc.ty2");
    // Created without makeDB so that one more flag can be set. It is read back below as
    // isEncrypted, to show that rewriting the header does not reset it.
    ASSERT_EQ(wb::tmwindow::createNewDataBase(path, "enc", "", 1, 1, 1, 0), 0);
    store({path});
    pane.updateUI();
    pane.selectRow(0);
    typedName = QString(40, QChar('n'));  // more than the header holds
    pane.renameBtn();
    wb::tmwindow::TMDataBaseInfo info;
    ASSERT_EQ(wb::tmwindow::GetDBInfo(path, info), 0);
    // The 40 typed characters are cut to kNameBytes. The letter n takes one byte, so the byte
    // limit and the character count agree here.
    EXPECT_EQ(info.name, QString(TRPageMemoryStore::kNameBytes, QChar('n')));
    EXPECT_EQ(info.comment, "typed comment");
    EXPECT_EQ(info.isEncrypted, 1);
    // The row shows the shortened name that the header holds, not the text that was typed.
    EXPECT_EQ(pane.rows()[0].dbItemName(), info.name);
    // Cancel changes nothing.
    dialogOK = false;
    typedName = "other";
    pane.renameBtn();
    EXPECT_EQ(wb::tmwindow::GetDBName(path), std::optional<QString>(info.name));
}

namespace {

// Opens the database with the memory library itself: registers pairs, or counts the hits of a
// search.
struct Library {
    explicit Library(const QString& path) : file(wb::tmwindow::databasePathForManager(path)) {
        // The pointer refers to the bytes held by the file member, so it stays valid as long as
        // this object does.
        const char* list[] = {file.constData()};
        // Both steps have to succeed: SetSearchDB must return 1 for the one path given, and
        // SetRegistDB must return 0 for that path's index 0. The second is not tried when the
        // first fails.
        ok = mgr.SetSearchDB(list, 1) == 1 && mgr.SetRegistDB(0) == 0;
        mgr.SetSentLang(1);
    }
    // Closes the databases at the end of the scope. The test keeps each Library in a block of its
    // own, so no manager is open while the pane renames the file or the indexes are deleted.
    ~Library() { mgr.CloseAll(); }
    int add(const char* en, const QString& ja) {
        ntaiyaku::TaiyakuInput in;
        // A named local keeps the converted bytes alive until RegistTaiyaku has returned.
        const QByteArray sjis = wb::tmwindow::String2SJIS(ja);
        in.original = ntaiyaku::Sentence(en, ntaiyaku::kEnglish, 1);
        in.translated = ntaiyaku::Sentence(sjis.constData(), ntaiyaku::kJapanese, 1);
        in.person = "me";
        in.info = 1;
        return mgr.RegistTaiyaku(in, false);
    }
    int hits(const char* en) { return mgr.TMSearch(en, 0x100); }
    QByteArray file;
    NTMMgr mgr;
    bool ok = false;
};

}  // namespace

TEST_F(MemoryStoreTest, ARenameKeepsTheStoredPairsAndASearchRebuildsAMissingIndex) {
    const QString path = makeDB("pairs");
    {
        Library lib(path);
        ASSERT_TRUE(lib.ok);
        ASSERT_EQ(lib.add("apples", QString::fromUtf8("りんご")), 1);
        ASSERT_EQ(lib.add("pears", QString::fromUtf8("なし")), 1);
    }
    store({path});
    pane.updateUI();
    pane.selectRow(0);
    typedName = "renamed";
    pane.renameBtn();
    wb::tmwindow::TMDataBaseInfo info;
    ASSERT_EQ(wb::tmwindow::GetDBInfo(path, info), 0);
    EXPECT_EQ(info.name, "renamed");
    {
        // A new manager opens the file again, so the hits come from what is on disk after the
        // rename and not from the session that added the pairs.
        Library lib(path);
        ASSERT_TRUE(lib.ok);
        EXPECT_EQ(lib.hits("apples"), 1);
        EXPECT_EQ(lib.hits("pears"), 1);
    }

    // Without an index file the row stays, and the library's next search makes it again.
    const QStringList indexes = QDir(dir.path()).entryList({"pairs.ty2.*"}, QDir::Files);
    ASSERT_FALSE(indexes.isEmpty());
    for (const QString& index : indexes) ASSERT_TRUE(QFile::remove(dir.filePath(index)));
    pane.updateUI();
    EXPECT_EQ(names(), QStringList{"renamed"});
    // Storing also runs while the indexes are missing, and the path must survive it.
    pane.ok();
    EXPECT_EQ(pref.stringForSection(kSection, "TRDataBaseItemPath00"), path);
    {
        Library lib(path);
        ASSERT_TRUE(lib.ok);
        EXPECT_EQ(lib.hits("apples"), 1);
    }
    for (const QString& index : indexes) EXPECT_TRUE(QFile::exists(dir.filePath(index))) << index.toStdString();
}

TEST_F(MemoryStoreTest, DefaultMakesTheDatabaseTheStyleManagerNames) {
    // The document's defaults name the default database in the user's common folder.
    wb::PlistDict defaults = pref.defaultValues().value_or(wb::PlistDict{});
    // The default path lies in the redirected common folder and no such file exists yet, so
    // revertToDefault has to create it.
    defaults.insert(kSection, wb::PlistDict{{"TRDataBaseItemPath00", common + "/user.ty2"},
                                            {"TRDataBaseItemKind00", 2},
                                            {"TRDataBaseOpenDirectory", ""}});
    pref.setDefaultValues(defaults);
    pane.updateUI();
    pane.revertToDefault();
    ASSERT_EQ(pane.rows().size(), 1);
    const QString made = pane.rows()[0].dbItemPath();
    EXPECT_EQ(made, common + "/user.ty2");
    EXPECT_EQ(pane.rows()[0].dbItemKindId(), 2);
    ASSERT_TRUE(QFile::exists(made));
    // The base style names the default database under the home folder; with the user data
    // elsewhere, the style manager takes the file the pane made.
    TRStyleManager manager(pref);
    wb::PlistDict base = manager.makeNewStyleTemplate(true);
    manager.rebuildTransMemDBWithTemplateArray(wb::PlistArray{base});
    const wb::PlistDict named = base.value("StyleData").toDict().value(kSection).toDict();
    EXPECT_EQ(named.value("TRDataBaseItemPath00").toString(), made);
    EXPECT_EQ(named.value("TRDataBaseItemKind00").toInt(), 2);
}

TEST_F(MemoryStoreTest, InitDBStoresTheDefaultListOnlyForANewStyle) {
    // TRDataBaseOpenDirectory is the entry that marks a section as set up: with it present, initDB
    // returns true and leaves the section unchanged.
    pref.setObject(wb::PlistValue("/somewhere"), kSection, "TRDataBaseOpenDirectory");
    const wb::PlistDict before = pref.objectForSection(kSection).toDict();
    EXPECT_TRUE(pane.initDB());
    EXPECT_EQ(pref.objectForSection(kSection).toDict(), before);

    // A style without the entry, in its values or its defaults: the default list is stored.
    pref.removeObjectForSection(kSection);
    // Removing the stored section is not enough, since the lookup would still find the entry in
    // the defaults. They are edited as a deep copy and set again, and the null check below
    // confirms that neither place has it.
    wb::PlistDict defaults = pref.defaultValues().value_or(wb::PlistDict{}).deepCopy();
    defaults.remove(kSection);
    pref.setDefaultValues(defaults);
    ASSERT_TRUE(pref.objectForSection(kSection, "TRDataBaseOpenDirectory").isNull());
    EXPECT_TRUE(pane.initDB());
    EXPECT_FALSE(pref.currentObjectForSection(kSection, "TRDataBaseOpenDirectory").isNull());
}

TEST_F(MemoryStoreTest, DefaultMakesTheDefaultDatabaseWhenMissingAndLeavesTheStore) {
    const QString userDB = common + "/user.ty2";
    const QString other = makeDB("other");
    wb::PlistDict defaults = pref.defaultValues().value_or(wb::PlistDict{});
    // Of the three paths one exists, one has no file, and the third is the user database that is
    // still to be made. gone.ty2 appears in neither expected list: a path without a file is
    // dropped.
    defaults.insert(kSection, wb::PlistDict{{"TRDataBaseItemPath00", other},
                                            {"TRDataBaseItemPath01", dir.filePath("gone.ty2")},
                                            {"TRDataBaseItemPath02", userDB},
                                            {"TRDataBaseOpenDirectory", ""}});
    pref.setDefaultValues(defaults);
    pane.updateUI();
    const wb::PlistDict before = pref.values().value_or(wb::PlistDict{});
    struct Case {
        QStringList names;
        QList<int> kinds;
    };
    // First without the default database (made, at the top, the one write target), then with
    // it (added in the defaults' order).
    const Case cases[] = {{{"User", "other"}, {2, 1}}, {{"other", "User"}, {2, 1}}};
    for (const Case& c : cases) {
        pane.revertToDefault();
        EXPECT_EQ(names(), c.names);
        // Kind 2 goes to the top row in both runs, so User has it first and other has it second.
        EXPECT_EQ(kinds(), c.kinds);
        EXPECT_EQ(pane.selectedRow(), 0);
        EXPECT_TRUE(QFile::exists(userDB));
        // Default changes the pane's list only; the stored values stay equal to those before until
        // OK is pressed.
        EXPECT_EQ(pref.values().value_or(wb::PlistDict{}), before);
    }
}

TEST(MemoryStorePlugin, ThePaneFromItsPluginFileAlertsThroughTheHost) {
    wb::panetest::DocStore s;
    QString error;
    // Takes the pane from the built plug-in instead of constructing it here, so the alert below
    // has to travel from the plug-in's code to the handler the test installs.
    auto* plugin = wb::PluginLoader::load<TRPrefPanePlugin>("PageMemoryStore", &error);
    ASSERT_NE(plugin, nullptr) << error.toStdString();
    EXPECT_EQ(plugin->paneClassName(), "TRPageMemoryStore");
    std::unique_ptr<TRPrefPane> pane = plugin->makePane(&s.pref);
    ASSERT_NE(pane, nullptr);
    // Ten files fill the list, so the click is refused before a file panel opens. That matters
    // here because this test does not replace the panels.
    for (int i = 0; i < 10; ++i) {
        const QString path = s.dir.filePath(QStringLiteral("p%1.ty2").arg(i));
        ASSERT_EQ(wb::tmwindow::createNewDataBase(path, "p", ""), 0);
        s.pref.setObject(wb::PlistValue(path), "TRDataBase", entry("TRDataBaseItemPath%1", i));
    }
    pane->loadUI();
    pane->updateUI();
    // The pane is known only as a TRPrefPane here, without openBtn(), so the button is found by
    // its object name and clicked.
    auto* open = pane->view()->findChild<QPushButton*>("openBtn");
    ASSERT_NE(open, nullptr);
    wb::ScriptedAlerts alerts;
    open->click();
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown()[0].informativeText, "The list holds ten databases at most.");
}
