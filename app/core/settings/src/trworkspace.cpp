/*
 * Builds the workbench's folder paths and makes the folders along the way. Each longer path comes
 * from a shorter one through child(), which joins one name and creates that folder if it is
 * missing, so asking for a path can write to the disk. Locate 1 starts the chain in the user's
 * data location; other values start it in the data root, a process-wide setting resolved on first
 * use under a mutex. The EJ and JE workspaces are each reached through one shared instance.
 */
#include "wb/trworkspace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <mutex>

#include "wb/install_paths.h"
#include "wb/settings_resources.h"

namespace {

std::mutex gRootMutex;
QString gDataRoot;  // protected by gRootMutex; empty: not yet resolved

// An unset or empty WB_DATA_ROOT falls through to a folder relative to the program. Without a
// QCoreApplication, the program is found through the /proc/self/exe link, and section(0, -2) cuts
// off its file name: /opt/wb/bin/app gives /opt/wb/bin, and so /opt/wb/share/workbench.
QString defaultDataRoot() {
    const QString fromEnv = qEnvironmentVariable("WB_DATA_ROOT");
    if (!fromEnv.isEmpty()) return QDir::cleanPath(fromEnv);
    // Programs live in <prefix>/bin (tests in <build>/tests); data in <prefix>/share/workbench.
    QString base = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                : QFileInfo(QStringLiteral("/proc/self/exe"))
                                                      .canonicalFilePath()
                                                      .section(QLatin1Char('/'), 0, -2);
    return QDir::cleanPath(base + QStringLiteral("/../share/workbench"));
}

QString joinPath(const QString& parent, const QString& name) {
    if (parent.endsWith(QLatin1Char('/'))) return parent + name;
    return parent + QLatin1Char('/') + name;
}

// "xxxx" in a pattern stands for exactly one component. The sizes must agree, so a path that goes
// deeper than the pattern does not match.
bool matchesPattern(const QStringList& path, const QStringList& pattern) {
    if (path.size() != pattern.size()) return false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != QLatin1String("xxxx") && pattern[i] != path[i]) return false;
    }
    return true;
}

}  // namespace

QString TRWorkspace::dataRoot() {
    std::lock_guard lock(gRootMutex);
    // The resolved root is kept, so a later change of the environment variable has no effect until
    // setDataRoot() is called with an empty path.
    if (gDataRoot.isEmpty()) gDataRoot = defaultDataRoot();
    return gDataRoot;
}

void TRWorkspace::setDataRoot(const QString& path) {
    std::lock_guard lock(gRootMutex);
    gDataRoot = path.isEmpty() ? QString() : QDir::cleanPath(path);
}

QString TRWorkspace::productLine() {
    const QString key = QStringLiteral("TRProductLine");
    return wb::resourceString(QStringLiteral("PackageCommon"), key, key);
}

QString TRWorkspace::applicationSupportFolderPathWithLocate(int locate) const {
    // The folder of the domain is made with its parents, as the platform's own lookup does
    // when asked to create it.
    QString path = locate == 1
                       ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                       : dataRoot();
    // mkpath makes the missing parents too. child() uses mkdir, which makes a single level, so the
    // base has to exist before names are added to it.
    if (!path.isEmpty()) QDir().mkpath(path);
    return path;
}

QString TRWorkspace::companyFolderPathWithLocate(int locate) const {
    return child(applicationSupportFolderPathWithLocate(locate), TRCompanyName);
}

QString TRWorkspace::productFolderPathWithLocate(int locate) const {
    return child(companyFolderPathWithLocate(locate), productLine());
}

QString TRWorkspace::homePath() const {
    // A home path that was set is returned as it stands; no folder is created for it here.
    if (!_homePath.isEmpty()) return _homePath;
    const QString product = productFolderPathWithLocate(0);
    const QString direction = pathString();
    return direction.isEmpty() ? product : child(product, direction);
}

QString TRWorkspace::sysFolderPath() const { return child(homePath(), TRFolderNameSys); }
QString TRWorkspace::dicFolderPath() const { return child(homePath(), TRFolderNameDic); }
QString TRWorkspace::dataFolderPath() const { return child(homePath(), TRFolderNameData); }
// The programs the workbench starts itself live beside its other helpers, not under the data
// folder: executables do not belong under share/.
QString TRWorkspace::binFolderPath() const {
    // The name "x" is a placeholder: absolutePath() drops the last component, so only the helpers'
    // folder remains.
    return QFileInfo(wb::helperProgram(QStringLiteral("x"))).absolutePath();
}

QString TRWorkspace::userFolderPath() const {
    const QString product = productFolderPathWithLocate(1);
    const QString direction = pathString();
    return direction.isEmpty() ? product : child(product, direction);
}

QString TRWorkspace::cacheFolderPath() const {
    // pathString() is not part of this path, so the cache folder does not depend on the direction.
    return child(productFolderPathWithLocate(1), TRFolderNameCache);
}

QString TRWorkspace::workFolderPath() const {
    return child(productFolderPathWithLocate(1), TRFolderNameWork);
}

QString TRWorkspace::userCommonFolderPath() const {
    return child(productFolderPathWithLocate(1), TRFolderNameCommon);
}

QString TRWorkspace::commonFolderPath() const {
    return child(productFolderPathWithLocate(0), TRFolderNameCommon);
}

QString TRWorkspace::commonSysFolderPath() const {
    return child(commonFolderPath(), TRFolderNameSys);
}

QString TRWorkspace::commonDicFolderPath() const {
    return child(commonFolderPath(), TRFolderNameDic);
}

QString TRWorkspace::commonDataFolderPath() const {
    return child(commonFolderPath(), TRFolderNameData);
}

QString TRWorkspace::commonDTDFolderPath() const {
    return child(commonFolderPath(), TRFolderNameDTD);
}

QString TRWorkspace::optionDicFolderPath() const {
    // Here the direction is a suffix of the folder name, not a level of its own, and the folder
    // lies beside the product folders.
    return child(companyFolderPathWithLocate(0), TRFolderNameOptDic + pathString());
}

void TRWorkspace::doesFolderExist(const QString& path) const {
    if (path.isEmpty()) return;
    QFileInfo info(path);
    // exists() follows links and is false for a dangling one. The extra test leaves such a link
    // alone, since mkdir could not create a folder under a name already taken.
    if (info.exists() || info.isSymLink()) return;
    QDir().mkdir(path);
}

QString TRWorkspace::child(const QString& parent, const QString& name) const {
    const QString path = joinPath(parent, name);
    doesFolderExist(path);
    return path;
}

bool TRWorkspace::isUserTMDBPath(const QString& path) {
    if (path.isEmpty()) return false;
    // The leading slash yields an empty first component in path and pattern alike.
    // /home/u/.local/share plus the tail has nine components, and a trailing slash on the path
    // would add a tenth and prevent the match.
    const QStringList components = path.split(QLatin1Char('/'));
    const QString tail = QStringLiteral("/Quintaris/xxxx/Common/xxxx");
    QStringList patterns = {
        QStringLiteral("/home/xxxx/.local/share") + tail,
        QStringLiteral("/Users/xxxx/Library/Application Support") + tail,
    };
    // A user whose $XDG_DATA_HOME lies elsewhere keeps the common folder there.
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!userData.isEmpty()) patterns.append(QDir::cleanPath(userData) + tail);
    for (const QString& pattern : patterns) {
        if (matchesPattern(components, pattern.split(QLatin1Char('/')))) return true;
    }
    return false;
}

TRWorkspaceEJ& TRWorkspaceEJ::sharedWorkspace() {
    // The instance is never deleted, so it can still be used while other static objects are
    // destroyed at exit.
    static TRWorkspaceEJ* instance = new TRWorkspaceEJ;  // lives for the process
    return *instance;
}

TRWorkspaceJE& TRWorkspaceJE::sharedWorkspace() {
    static TRWorkspaceJE* instance = new TRWorkspaceJE;  // lives for the process
    return *instance;
}
