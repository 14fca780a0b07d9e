// The program's memory controller: the user memory made at start-up and the repair of the
// database list.
#include "wb/tmwindow/transmem_window_controller.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "wb/alert.h"
#include "wb/notification_center.h"
#include "wb/string_tables.h"
#include "wb/tmwindow/tm_helpers.h"
#include "wb/trpreference.h"

using namespace wb::tmwindow;
using wb::PlistDict;

namespace {

// Member order matters: the controller holds callbacks that point at pref and beeps. pref is
// declared before it and so outlives it, and dir, declared first, is removed last.
struct Fixture {
    QTemporaryDir dir;
    TRPreference pref;
    TransMemWindowController controller{wb::EditionKind::EJ};
    int beeps = 0;

    Fixture() {
        // Starts with an empty database section, so a test sees only the entries it adds itself.
        pref.setValues(PlistDict{{"TRDataBase", PlistDict{}}});
        controller.setPreferenceSource([this] { return &pref; });
        controller.setBeep([this] { ++beeps; });
        // The first two folders are created below. The third is only named, so a path under it
        // does not exist unless a test makes it.
        controller.setFolders({dir.filePath("dic"), dir.filePath("user/Common"),
                               dir.filePath("Maker")});
        QDir().mkpath(dir.filePath("dic"));
        QDir().mkpath(dir.filePath("user/Common"));
    }
    // One entry of the list is three numbered keys sharing the index n: path, name and kind.
    void entry(int n, const QString& path, const QString& name, int kind) {
        pref.setObject(path, "TRDataBase", TRPreference::numberedEntry("TRDataBaseItemPath", n));
        pref.setObject(name, "TRDataBase", TRPreference::numberedEntry("TRDataBaseItemName", n));
        pref.setObject(kind, "TRDataBase", TRPreference::numberedEntry("TRDataBaseItemKind", n));
    }
    QString path(int n) const {
        return pref.stringForSection("TRDataBase", TRPreference::numberedEntry("TRDataBaseItemPath", n));
    }
    QString name(int n) const {
        return pref.stringForSection("TRDataBase", TRPreference::numberedEntry("TRDataBaseItemName", n));
    }
    // Makes an empty file and any folders missing above it. A failed ASSERT leaves only this
    // helper, so the calling test is marked failed but runs on.
    void touch(const QString& p) {
        QDir().mkpath(QFileInfo(p).path());
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
};

}  // namespace

TEST(TransMemWindowController, TheUserMemoryIsMadeOnce) {
    Fixture f;
    wb::ScriptedAlerts alerts;
    f.controller.checkUserDatabase();
    const QString user = f.dir.filePath("user/Common/user.ty2");
    ASSERT_EQ(f.controller.userDatabasePath(), user);
    ASSERT_TRUE(QFile::exists(user));
    EXPECT_EQ(GetDBName(user), wb::localizedString("Localizable", "DbKindUser"));
    const QDateTime made = QFileInfo(user).lastModified();
    // The second call must leave the existing file alone; an unchanged modification time shows
    // that it was not written again.
    f.controller.checkUserDatabase();
    EXPECT_EQ(QFileInfo(user).lastModified(), made);
    EXPECT_TRUE(alerts.shown().isEmpty());
}

TEST(TransMemWindowController, TheDatabaseListIsRepairedAtLaunch) {
    Fixture f;
    f.touch(f.dir.filePath("user/Common/user.ty2"));
    f.touch(f.dir.filePath("x/other.ty2"));
    f.touch(f.dir.filePath("MakerOther/a.ty2"));
    f.touch(f.dir.filePath("user/Common/moved.ty2"));
    // Each entry is a different case. 0 points to a lost file of the user memory and gets the
    // present one; 1 is lost with nothing to replace it; 2 and 3 exist and stay; 4 is lost under
    // Maker, but a file of the same name lies in user/Common.
    f.entry(0, "/old/home/user.tyd", "user", 2);
    f.entry(1, "/old/dic/techdb.tyd", "techdb", 0);
    f.entry(2, f.dir.filePath("x/other.ty2"), "X", 1);
    f.entry(3, f.dir.filePath("MakerOther/a.ty2"), "beside the maker", 1);
    f.entry(4, f.dir.filePath("Maker/Old Line/Common/moved.ty2"), "moved", 1);
    wb::ScriptedAlerts alerts;
    f.controller.dbCorrect(&f.pref, true);

    EXPECT_EQ(f.path(0), f.dir.filePath("user/Common/user.ty2"));
    EXPECT_EQ(f.name(0), "user");
    // Dropping entry 1 closes the gap: old entries 2, 3 and 4 become 1, 2 and 3, which leaves
    // number 4 empty.
    EXPECT_EQ(f.path(1), f.dir.filePath("x/other.ty2")) << "the missing techdb dropped";
    EXPECT_EQ(f.name(1), "X");
    EXPECT_EQ(f.path(2), f.dir.filePath("MakerOther/a.ty2")) << "not inside the maker's folder";
    EXPECT_EQ(f.path(3), f.dir.filePath("user/Common/moved.ty2"));
    EXPECT_TRUE(f.path(4).isEmpty());
    // Only the dropped entry is reported, with one alert and one beep; the two redirected paths
    // change silently.
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_TRUE(alerts.shown()[0].message.contains("techdb"));
    EXPECT_EQ(f.beeps, 1);
}

// Folders are compared by whole path components, so a shared prefix such as Maker in MakerOther
// does not count. A trailing slash makes no difference, a folder is not inside itself, and an
// empty folder name contains nothing.
TEST(TransMemWindowController, InsideAFolderByComponents) {
    EXPECT_TRUE(isInsideFolder("/x/Maker/a.ty2", "/x/Maker"));
    EXPECT_TRUE(isInsideFolder("/x/Maker/a.ty2", "/x/Maker/"));
    EXPECT_FALSE(isInsideFolder("/x/MakerOther/a.ty2", "/x/Maker"));
    EXPECT_FALSE(isInsideFolder("/x/Maker", "/x/Maker"));
    EXPECT_FALSE(isInsideFolder("/x/a.ty2", ""));
}

// The fixture's database list is empty, so neither search has a memory to look in. Each one posts
// a request for the memory pane, hence two equal labels, and no search is left running and no
// alert is shown.
TEST(TransMemWindowController, ASearchWithoutAMemoryOpensTheMemoryPane) {
    Fixture f;
    QStringList panes;
    auto observer = wb::NotificationCenter::defaultCenter().observe(
        "TROpenPrePanefNotification", nullptr,
        [&](const wb::Notification& n) { panes << n.userInfo.value("TRPaneLabel").toString(); });
    wb::ScriptedAlerts alerts;
    f.controller.tmLikeSearch();
    f.controller.tmPerfectAgreeSearch();
    EXPECT_EQ(panes, QStringList({"PageMemoryStore", "PageMemoryStore"}));
    EXPECT_FALSE(f.controller.isSearching());
    EXPECT_TRUE(alerts.shown().isEmpty());
    EXPECT_FALSE(f.controller.validateMenuItem("tmLikeSearch:", 602)) << "no window shown";
}
