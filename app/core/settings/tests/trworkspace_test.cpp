/*
 * Checks which paths the workspace hands out and which folders come into being on disk as a side
 * effect of asking. Each test sets up a temporary home first, since the user and installation
 * roots both lie inside it, and then compares returned strings with the real directory tree. A
 * recording subclass hooks the virtual folder check to capture creation order. Other tests cover a
 * replaced home, the two directions against the plain workspace, a blocked folder, a missing
 * string table and the recognition of user memory paths.
 */
#include "wb/trworkspace.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <functional>

#include "settings_test_env.h"
#include "wb/install_paths.h"
#include "wb/settings_resources.h"

namespace {

// Records every folder that doesFolderExist actually creates, in order.
template <class Base>
class Recording : public Base {
public:
    // Looks before and after the base call, so a folder that already existed, or one that could
    // not be made, is not recorded.
    void doesFolderExist(const QString& path) const override {
        const bool existed = QFileInfo::exists(path);
        Base::doesFolderExist(path);
        if (!existed && QFileInfo(path).isDir()) created.append(path);
    }
    // Mutable because the hook is const and is called from const accessors.
    mutable QStringList created;
};

// Returns paths relative to dir; the extra 1 skips the separator. Hidden is required to see
// .local, and sorting makes the result independent of the iterator's order.
QStringList allFoldersUnder(const QString& dir) {
    QStringList out;
    QDirIterator it(dir, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) out.append(it.next().mid(dir.size() + 1));
    out.sort();
    return out;
}

}  // namespace

TEST(TRWorkspace, AccessorsCreateExactlyTheirFoldersInOrder) {
    struct Case {
        const char* name;
        std::function<QString(const TRWorkspace&)> accessor;
        QString path;         // relative to the temporary HOME
        QStringList created;  // relative, in order of creation
    };
    // User data and the installation have separate roots, and every expected path below starts
    // from one of them.
    const QString u = QStringLiteral(".local/share/Quintaris");
    const QString l = QStringLiteral("root/Quintaris");
    const QString line = QStringLiteral("/Workbench");
    // The pointers name base class members but are called on an EJ workspace, so
    // direction-dependent paths contain "/EJ" while Common, cache and work do not. Each created
    // list runs from parent to child, for example the product line folder before its "/EJ".
    const std::vector<Case> cases = {
        {"userCommonFolderPath",
         &TRWorkspace::userCommonFolderPath,
         u + line + "/Common",
         {u, u + line, u + line + "/Common"}},
        {"userFolderPath",
         &TRWorkspace::userFolderPath,
         u + line + "/EJ",
         {u, u + line, u + line + "/EJ"}},
        {"cacheFolderPath",
         &TRWorkspace::cacheFolderPath,
         u + line + "/cache",
         {u, u + line, u + line + "/cache"}},
        {"workFolderPath",
         &TRWorkspace::workFolderPath,
         u + line + "/work",
         {u, u + line, u + line + "/work"}},
        {"homePath", &TRWorkspace::homePath, l + line + "/EJ", {l, l + line, l + line + "/EJ"}},
        {"sysFolderPath",
         &TRWorkspace::sysFolderPath,
         l + line + "/EJ/sys",
         {l, l + line, l + line + "/EJ", l + line + "/EJ/sys"}},
        {"dicFolderPath",
         &TRWorkspace::dicFolderPath,
         l + line + "/EJ/dic",
         {l, l + line, l + line + "/EJ", l + line + "/EJ/dic"}},
        {"dataFolderPath",
         &TRWorkspace::dataFolderPath,
         l + line + "/EJ/data",
         {l, l + line, l + line + "/EJ", l + line + "/EJ/data"}},
        {"commonDicFolderPath",
         &TRWorkspace::commonDicFolderPath,
         l + line + "/Common/dic",
         {l, l + line, l + line + "/Common", l + line + "/Common/dic"}},
        {"commonDTDFolderPath",
         &TRWorkspace::commonDTDFolderPath,
         l + line + "/Common/DTD",
         {l, l + line, l + line + "/Common", l + line + "/Common/DTD"}},
        {"optionDicFolderPath", &TRWorkspace::optionDicFolderPath, l + "/DicEJ", {l, l + "/DicEJ"}},
    };
    for (const Case& c : cases) {
        // A new home for each case, because folders left by an earlier accessor would count as
        // existing and be missing from the record.
        FreshHome home;
        Recording<TRWorkspaceEJ> ws;
        const QString got = c.accessor(ws);
        EXPECT_EQ(got, home.path() + "/" + c.path) << c.name;
        QStringList created;
        for (const QString& p : ws.created) created.append(p.mid(home.path().size() + 1));
        EXPECT_EQ(created, c.created) << c.name;

        // Nothing else on the disk but the domain folders themselves and their parents.
        QStringList expected = c.created;
        const bool user = c.path.startsWith(QLatin1String(".local"));
        // The parents of the root are on disk but not in the recorded list, so they are added
        // here: two levels for user data, one for the installation. The combined list is sorted to
        // match allFoldersUnder.
        expected << (user ? QStringList{".local", ".local/share"} : QStringList{"root"});
        expected.sort();
        EXPECT_EQ(allFoldersUnder(home.path()), expected) << c.name;
    }
}

TEST(TRWorkspace, HomeOverride) {
    FreshHome home;
    TRWorkspaceJE ws;
    // An empty override counts as none, and the path falls back to the installation's.
    ws.setHomePath(QString());
    EXPECT_EQ(ws.homePath(), home.root() + "/Quintaris/Workbench/JE") << "empty override";

    // Two levels are missing here, so creating any parent would show up on disk.
    const QString missing = home.path() + "/elsewhere/home";
    ws.setHomePath(missing);
    EXPECT_EQ(ws.homePath(), missing) << "override returned as given";
    EXPECT_FALSE(QFileInfo::exists(missing)) << "override is not created";
    EXPECT_EQ(ws.sysFolderPath(), missing + "/sys");
    EXPECT_FALSE(QFileInfo::exists(missing + "/sys")) << "no parents made below a missing home";

    const QString existing = home.path() + "/enginehome";
    ASSERT_TRUE(QDir().mkdir(existing));
    ws.setHomePath(existing);
    // Asking for the path is what creates the folder, so this call has to come before the
    // directory check below.
    EXPECT_EQ(ws.sysFolderPath(), existing + "/sys");
    EXPECT_TRUE(QFileInfo(existing + "/sys").isDir()) << "sys made below an existing home";
}

TEST(TRWorkspace, DirectionsAndPlainWorkspace) {
    FreshHome home;
    TRWorkspace plain;
    TRWorkspaceJE je;
    const QString line = home.root() + "/Quintaris/Workbench";
    // The option dictionaries lie beside the product line folder, not inside it, and carry the
    // direction in their own name.
    EXPECT_EQ(je.optionDicFolderPath(), home.root() + "/Quintaris/DicJE");
    // Without a direction there is no last path component, so the home is the product line folder
    // itself. The common folders are the same for both kinds of workspace.
    EXPECT_EQ(plain.homePath(), line);
    EXPECT_EQ(plain.userFolderPath(), home.userData() + "/Quintaris/Workbench");
    EXPECT_EQ(plain.commonDicFolderPath(), je.commonDicFolderPath());
    EXPECT_EQ(plain.userCommonFolderPath(), je.userCommonFolderPath());
    EXPECT_EQ(&TRWorkspaceEJ::sharedWorkspace(), &TRWorkspaceEJ::sharedWorkspace());
    EXPECT_EQ(TRWorkspaceEJ::sharedWorkspace().pathString(), "EJ");
    EXPECT_EQ(TRWorkspaceJE::sharedWorkspace().pathString(), "JE");
    // The server program lies with the installation's helpers, whatever the home.
    EXPECT_EQ(TRWorkspaceEJ::sharedWorkspace().binFolderPath(),
              QFileInfo(wb::helperProgram("x")).absolutePath());
    // Checked after binFolderPath was called, to show that asking for it creates no bin folder
    // under the home.
    EXPECT_FALSE(QFileInfo::exists(home.root() + "/Quintaris/Workbench/EJ/bin"));
}

TEST(TRWorkspace, FileInPlaceOfFolderIsLeftAlone) {
    FreshHome home;
    // A plain file takes the place where the first folder of the chain belongs, so nothing can be
    // created beneath it. The accessor still returns the full path, and the file must remain a
    // file.
    const QString company = home.userData() + "/Quintaris";
    ASSERT_TRUE(QDir().mkpath(home.userData()));
    QFile file(company);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    TRWorkspaceEJ ws;
    EXPECT_EQ(ws.userCommonFolderPath(), company + "/Workbench/Common");
    EXPECT_TRUE(QFileInfo(company).isFile());
}

TEST(TRWorkspace, ProductLineWithoutStringTable) {
    FreshHome home;
    QTemporaryDir empty;
    // Hides the string table that supplies the product line's name. The path is fetched while the
    // override is active and compared after it is lifted.
    wb::setResourceOverrideDirectory(empty.path());
    TRWorkspaceEJ ws;
    const QString path = ws.userCommonFolderPath();
    wb::setResourceOverrideDirectory(QString());
    // The lookup key itself becomes the folder name, so a usable path still results.
    EXPECT_EQ(path, home.userData() + "/Quintaris/TRProductLine/Common");
    // The name is back once the table is, so the fallback was not remembered.
    EXPECT_EQ(TRWorkspace::productLine(), "Workbench");
}

TEST(TRWorkspace, UserTranslationMemoryPathShape) {
    FreshHome home;
    // The path is judged by its text; most of these files exist nowhere. It must lie in a user's
    // own data folder, Linux or macOS style, under the company folder, then any product line, then
    // directly in Common. A further subfolder, a system-wide location, "EJ" in place of Common or
    // another company's folder rules it out.
    const struct {
        QString path;
        bool expected;
    } cases[] = {
        {"/home/ann/.local/share/Quintaris/Workbench/Common/user.ty2", true},
        {"/home/bob/.local/share/Quintaris/Other Line/Common/memory.tyd", true},
        {"/Users/ann/Library/Application Support/Quintaris/Workbench/Common/user.tyd", true},
        {home.userData() + "/Quintaris/Workbench/Common/user.ty2", true},
        {"/home/ann/.local/share/Quintaris/Workbench/Common/sub/user.ty2", false},
        {"/Library/Application Support/Quintaris/Workbench/Common/user.ty2", false},
        {"/usr/share/Quintaris/Workbench/Common/user.ty2", false},
        {"/home/ann/.local/share/Quintaris/Workbench/EJ/user.ty2", false},
        {"/home/ann/.local/share/Vendor/Workbench/Common/user.ty2", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TRWorkspace::isUserTMDBPath(c.path), c.expected) << c.path.toStdString();
    }
}
