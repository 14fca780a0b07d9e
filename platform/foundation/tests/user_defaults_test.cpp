/*
 * Exercises UserDefaults against real files in a temporary folder. Values set on an object stay in
 * memory until synchronize writes them, so the tests build a second object on the same path to see
 * what reached the disk. They also cover registered fallbacks, damaged files, failed writes and
 * file modes.
 */
#include "wb/user_defaults.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>

#include "wb/plist_xml.h"

using wb::PlistArray;
using wb::PlistDict;
using wb::PlistValue;
using wb::UserDefaults;

namespace {

// Masks off the file type bits, so a regular file with mode 0100600 gives 0600. A failed stat
// gives 0, which matches none of the expected modes.
unsigned modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An ASSERT here leaves only this helper, not the calling test. The file is closed on return, so
// the bytes can be read back at once.
void writeRaw(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class UserDefaultsTest : public ::testing::Test {
protected:
    QTemporaryDir dir_;
    // The two subfolders don't exist at first, so synchronize has to create them.
    QString path() const { return dir_.filePath("config/workbench/WorkbenchEJ.plist"); }
};

}  // namespace

TEST_F(UserDefaultsTest, PathFollowsXdgConfigHomeAndEdition) {
    // The environment belongs to the whole process. The checks below use EXPECT, which doesn't
    // return early, so the last line that puts the value back is reached.
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.path()));
    EXPECT_EQ(UserDefaults::defaultPath(wb::EditionKind::EJ),
              dir_.path() + "/workbench/WorkbenchEJ.plist");
    EXPECT_EQ(UserDefaults::defaultPath(wb::EditionKind::JE),
              dir_.path() + "/workbench/WorkbenchJE.plist");
    qputenv("XDG_CONFIG_HOME", "relative/is/ignored");
    EXPECT_EQ(UserDefaults::defaultPath(wb::EditionKind::EJ),
              QDir::homePath() + "/.config/workbench/WorkbenchEJ.plist");
    qputenv("XDG_CONFIG_HOME", old);
}

TEST_F(UserDefaultsTest, StoresAndReadsBack) {
    {
        UserDefaults d(path());
        EXPECT_TRUE(d.loadError().isEmpty());
        EXPECT_TRUE(d.object("TRPreference").isNull());
        d.setObject("TRPreference", PlistDict{{"EditorEJ", PlistDict{{"FontSize", 12}}},
                                              {"Recent", PlistArray{"a.tud", "b.tud"}}});
        d.setObject("Ratio", 0.75);
        d.setObject("Flag", true);
        EXPECT_TRUE(d.hasUnsavedChanges());
        QString error;
        ASSERT_TRUE(d.synchronize(&error)) << error.toStdString();
        EXPECT_FALSE(d.hasUnsavedChanges());
    }
    EXPECT_EQ(modeOf(path()), 0600u);
    EXPECT_EQ(modeOf(QFileInfo(path()).absolutePath()), 0700u);
    UserDefaults again(path());
    EXPECT_EQ(again.dictionary("TRPreference").value("EditorEJ").toDict().value("FontSize").toInt(),
              12);
    // The key holds a dictionary; reading it as an array gives an empty one, not an error.
    EXPECT_EQ(again.array("TRPreference").size(), 0);
    EXPECT_DOUBLE_EQ(again.real("Ratio"), 0.75);
    EXPECT_TRUE(again.boolean("Flag"));
    // Keys come back in the order they were set, not sorted.
    EXPECT_EQ(again.persistentDomain().keys(), (QStringList{"TRPreference", "Ratio", "Flag"}));
}

TEST_F(UserDefaultsTest, ValuesAreCopiesUntilGivenBack) {
    UserDefaults d(path());
    PlistDict prefs{{"Size", 10}};
    d.setObject("TRPreference", prefs);
    prefs.set("Size", 11);  // the store kept its own copy
    EXPECT_EQ(d.dictionary("TRPreference").value("Size").toInt(), 10);
    PlistDict out = d.dictionary("TRPreference");
    out.set("Size", 12);
    EXPECT_EQ(d.dictionary("TRPreference").value("Size").toInt(), 10);
    ASSERT_TRUE(d.synchronize());
    // Changes are judged by value: the stored Size is still 10, so this alters nothing, while out
    // carries 12 and does.
    d.setObject("TRPreference", d.dictionary("TRPreference"));  // unchanged: nothing to write
    EXPECT_FALSE(d.hasUnsavedChanges());
    d.setObject("TRPreference", out);
    EXPECT_TRUE(d.hasUnsavedChanges());
}

TEST_F(UserDefaultsTest, RegisteredDefaultsAreFallbacksNeverWritten) {
    UserDefaults d(path());
    d.registerDefaults(PlistDict{{"Width", 600}, {"Name", "x"}});
    // Registrations merge: Name is replaced, but Width from the first call stays, as the next
    // check shows.
    d.registerDefaults(PlistDict{{"Name", "y"}});
    EXPECT_EQ(d.integer("Width"), 600);
    EXPECT_EQ(d.string("Name"), "y");
    d.setObject("Width", 800);
    EXPECT_EQ(d.integer("Width"), 800);
    // Removing the stored 800 uncovers the registered 600 again.
    d.removeObject("Width");
    EXPECT_EQ(d.integer("Width"), 600);
    d.setObject("Other", 1);
    ASSERT_TRUE(d.synchronize());
    EXPECT_EQ(UserDefaults(path()).persistentDomain().keys(), QStringList{"Other"});
}

TEST_F(UserDefaultsTest, DamagedFileIsMovedAsideAndReported) {
    // writeRaw doesn't create folders, so this must come first.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path()).absolutePath()));
    writeRaw(path(), "<plist><dict><key>TRPreference</key>");  // truncated
    UserDefaults d(path());
    EXPECT_FALSE(d.loadError().isEmpty());
    EXPECT_TRUE(d.persistentDomain().isEmpty());
    // The unreadable bytes survive under the new name, and the original path is free for a new
    // file.
    EXPECT_EQ(contents(path() + ".damaged"), "<plist><dict><key>TRPreference</key>");
    EXPECT_FALSE(QFile::exists(path()));

    // The .damaged file from the first half still exists when this one is rejected.
    writeRaw(path(), wb::writePlistXml(PlistArray{1}));  // a plist, but not a dictionary
    UserDefaults e(path());
    EXPECT_TRUE(e.loadError().contains("not a dictionary")) << e.loadError().toStdString();
}

TEST_F(UserDefaultsTest, FailedWriteKeepsTheOldFileAndTheChanges) {
    {
        UserDefaults d(path());
        d.setObject("Version", 1);
        ASSERT_TRUE(d.synchronize());
    }
    const QByteArray before = contents(path());
    UserDefaults d(path());
    // 100000 bytes are far beyond the 4096 allowed below, and base64 in the XML makes them about
    // 133000.
    d.setObject("Big", QByteArray(100000, 'x'));
    QString error;
    {
        // A full disk: no file may grow past 4 KiB.
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        // Exceeding the limit raises SIGXFSZ, which would kill the test process; when ignored, the
        // write fails with an error instead.
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim = old;
        // Only the soft limit is lowered, because an unprivileged process can't raise a hard limit
        // again.
        lim.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &lim);
        // EXPECT, not ASSERT: an early return would leave the limit and the signal setting in
        // force for later tests.
        EXPECT_FALSE(d.synchronize(&error));
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
    EXPECT_TRUE(error.contains("WorkbenchEJ.plist")) << error.toStdString();
    // The old content is intact, so a write must not truncate the existing file before the new one
    // is complete.
    EXPECT_EQ(contents(path()), before);
    EXPECT_EQ(modeOf(path()), 0600u);
    EXPECT_TRUE(d.hasUnsavedChanges());
    ASSERT_TRUE(d.synchronize(&error)) << error.toStdString();  // a later try succeeds
    EXPECT_EQ(UserDefaults(path()).object("Big").toData().size(), 100000);
}

TEST_F(UserDefaultsTest, UnwritablePlaceIsReported) {
    // Folders can't be created under /proc, even by root, so the failure doesn't depend on who
    // runs the test.
    UserDefaults d("/proc/wb-no-such-place/WorkbenchEJ.plist");
    d.setObject("k", 1);
    QString error;
    EXPECT_FALSE(d.synchronize(&error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(UserDefaultsTest, WindowFramesAreKeptInTheSameFile) {
    // The explicit length is 4 raw bytes plus 9 characters. The raw bytes aren't valid UTF-8, so a
    // detour through text would corrupt them.
    const QByteArray frame("\x01\xd9\xd0\xcb geometry", 13);
    {
        UserDefaults d(path());
        EXPECT_TRUE(d.windowFrame("TUPairWin").isEmpty());
        d.setWindowFrame("TUPairWin", frame);
        ASSERT_TRUE(d.synchronize());
    }
    UserDefaults again(path());
    EXPECT_EQ(again.windowFrame("TUPairWin"), frame);
    // The frame is an ordinary entry under a prefixed key, stored as data rather than as a string.
    EXPECT_EQ(again.object("NSWindow Frame TUPairWin").type(), PlistValue::Type::Data);
    EXPECT_EQ(QDir(QFileInfo(path()).absolutePath()).entryList(QDir::Files), QStringList{"WorkbenchEJ.plist"});
}
