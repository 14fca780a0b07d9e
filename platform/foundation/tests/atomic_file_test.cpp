/*
 * Tests that an atomic write either replaces the whole target or leaves it as it was, with no
 * temporary file behind. The tests work in temporary directories and check contents, permission
 * bits and the folder's listing afterwards. Failures are provoked for real, by a file size limit,
 * a folder in the target's place and folders that refuse new files. The last tests drive the
 * piecewise writer, whose data replaces the target only on commit.
 */
#include "wb/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <optional>

namespace {

// The marker text keeps a file that can't be opened from passing for an empty one.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Follows symbolic links and gives 0 when stat fails, which none of the modes expected here
// equals.
unsigned modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Only the named file is left in the folder: no temporary files.
QStringList entries(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Limits the size of any file this process writes, so that a write fails as on a full disk.
class FileSizeLimit {
public:
    // The limit holds for the whole process, so keep the object's scope tight around the write
    // under test.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // By default SIGXFSZ ends the process; ignored, it lets the write return an error instead.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim = old_;
        // Only the soft limit is lowered, so the destructor can raise it again without privileges.
        lim.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int);
};

}  // namespace

TEST(AtomicFile, WritesAndReplaces) {
    QTemporaryDir dir;
    const QString path = dir.filePath("prefs.plist");
    QString error;
    ASSERT_TRUE(wb::writeFileAtomically(path, "one", &error, 0600)) << error.toStdString();
    EXPECT_EQ(contents(path), "one");
    EXPECT_EQ(modeOf(path), 0600u);
    // No mode is passed this time, so the 0600 of the first write has to carry over.
    ASSERT_TRUE(wb::writeFileAtomically(path, "two", &error)) << error.toStdString();
    EXPECT_EQ(contents(path), "two");
    EXPECT_EQ(modeOf(path), 0600u);  // the replaced file's mode is kept
    EXPECT_EQ(entries(dir), QStringList{"prefs.plist"});
}

TEST(AtomicFile, ExactModeIgnoresUmask) {
    QTemporaryDir dir;
    const QString path = dir.filePath("f");
    ASSERT_TRUE(wb::writeFileAtomically(path, "x", nullptr, 0644));
    EXPECT_EQ(modeOf(path), 0644u);
    // An explicit mode wins over the 0644 of the file being replaced.
    ASSERT_TRUE(wb::writeFileAtomically(path, "x", nullptr, 0600));
    EXPECT_EQ(modeOf(path), 0600u);
    // A new file without a given mode follows the umask: 0666 without the bits of 022 is 0644. The
    // umask belongs to the process, so it is put back at the end.
    const mode_t old = ::umask(022);
    const QString fresh = dir.filePath("g");
    ASSERT_TRUE(wb::writeFileAtomically(fresh, "x"));
    EXPECT_EQ(modeOf(fresh), 0644u);
    ::umask(old);
}

TEST(AtomicFile, FullDiskLeavesTheOldFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("prefs.plist");
    ASSERT_TRUE(wb::writeFileAtomically(path, "old contents", nullptr, 0600));
    QString error;
    {
        FileSizeLimit limit(100);
        // 10000 bytes against a limit of 100, so the failure comes with part of the data at most
        // written.
        EXPECT_FALSE(wb::writeFileAtomically(path, QByteArray(10000, 'n'), &error, 0600));
    }
    EXPECT_TRUE(error.contains("prefs.plist")) << error.toStdString();
    EXPECT_EQ(contents(path), "old contents");
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(entries(dir), QStringList{"prefs.plist"});
}

TEST(AtomicFile, FailedRenameLeavesNoTemporaryFile) {
    QTemporaryDir dir;
    // A non-empty folder where the file should go: rename fails even for root.
    const QString path = dir.filePath("taken");
    ASSERT_TRUE(QDir(dir.path()).mkpath("taken/inside"));
    QString error;
    EXPECT_FALSE(wb::writeFileAtomically(path, "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(entries(dir), QStringList{"taken"});
}

TEST(AtomicFile, UnwritablePlacesAreReported) {
    QString error;
    // Nobody can make folders or files by hand in /proc, so this fails for root too.
    EXPECT_FALSE(wb::writeFileAtomically("/proc/wb-no-such-place/prefs.plist", "x", &error));
    EXPECT_TRUE(error.contains("prefs.plist")) << error.toStdString();
    QTemporaryDir dir;
    EXPECT_FALSE(wb::writeFileAtomically(dir.filePath("no/such/folder/f"), "x", &error));

    if (::geteuid() != 0) {  // root writes into read-only folders regardless
        const QString ro = dir.filePath("ro");
        ASSERT_TRUE(QDir().mkpath(ro));
        const QString path = ro + "/f";
        ASSERT_TRUE(wb::writeFileAtomically(path, "old"));
        ::chmod(QFile::encodeName(ro).constData(), 0500);
        // Replacing a file needs a new entry in its folder, which 0500 forbids even though the
        // file itself is writable. The folder gets 0700 back right afterwards, so that the
        // temporary directory can be removed.
        EXPECT_FALSE(wb::writeFileAtomically(path, "new", &error));
        ::chmod(QFile::encodeName(ro).constData(), 0700);
        EXPECT_EQ(contents(path), "old");
    }
}

TEST(AtomicFile, SymbolicLinkIsKept) {
    QTemporaryDir dir;
    const QString real = dir.filePath("real");
    const QString link = dir.filePath("link");
    ASSERT_TRUE(wb::writeFileAtomically(real, "a"));
    ASSERT_TRUE(QFile::link(real, link));
    // Renaming onto the link's own path would turn it into a plain file, so the write has to land
    // on the file it points to.
    ASSERT_TRUE(wb::writeFileAtomically(link, "b"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contents(real), "b");
}

namespace {

TEST(AtomicFile, WriterInPiecesReplacesOnlyOnCommit) {
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.etf");
    ASSERT_TRUE(wb::writeFileAtomically(path, "old contents", nullptr, 0640));
    {
        wb::AtomicFileWriter file(path);
        ASSERT_TRUE(file.write("one ", 4));
        ASSERT_TRUE(file.write("two", 3));
        // Until the commit, the old file is there beside the temporary file.
        EXPECT_EQ(contents(path), "old contents");
        EXPECT_EQ(entries(dir).size(), 2);
        ASSERT_TRUE(file.commit()) << file.error().toStdString();
        // A late piece is refused, and the contents checked below must not include it.
        EXPECT_FALSE(file.write("late", 4));
    }
    EXPECT_EQ(contents(path), "one two");
    // The writer was given no mode, so this is the replaced file's 0640.
    EXPECT_EQ(modeOf(path), 0640u);
    EXPECT_EQ(entries(dir), QStringList{"doc.etf"});
}

TEST(AtomicFile, WriterAbandonedOrFailedLeavesTheOldFileWhole) {
    const struct {
        const char* name;
        rlim_t limit;  // of any file's size; 0 for none
        bool commit;
    } cases[] = {
        {"destroyed without a commit", 0, false},
        {"a piece past a full disk", 100, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("doc.etf");
        ASSERT_TRUE(wb::writeFileAtomically(path, "old contents"));
        {
            // Declared before the writer and so destroyed after it: the limit still holds while
            // the writer cleans up.
            std::optional<FileSizeLimit> limit;
            if (c.limit) limit.emplace(c.limit);
            wb::AtomicFileWriter file(path);
            const QByteArray piece(64, 'n');
            bool ok = true;
            // Four pieces make 256 bytes; under the limit of 100 the first 64 fit and the second
            // piece crosses it. The write stands before "&& ok" so that later pieces are still
            // tried after a failure.
            for (int i = 0; i < 4; ++i) ok = file.write(piece.constData(), piece.size()) && ok;
            EXPECT_EQ(ok, c.limit == 0);
            if (c.commit) {
                // A commit after a failed piece must not put a cut-off file in the old one's
                // place.
                EXPECT_FALSE(file.commit());
                EXPECT_TRUE(file.failed());
                EXPECT_TRUE(file.error().contains("doc.etf")) << file.error().toStdString();
            }
        }
        EXPECT_EQ(contents(path), "old contents");
        EXPECT_EQ(entries(dir), QStringList{"doc.etf"});
    }
}

}  // namespace
