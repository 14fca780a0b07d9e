/*
 * Derives the plugin, data and helper paths from the folder of the running executable, so they
 * follow the program wherever its tree is placed. An override replaces the plugin or data folder
 * until it is set to an empty string.
 */
#include "wb/install_paths.h"

#include <QDir>
#include <QFileInfo>
#include <mutex>

namespace wb {
namespace {

std::mutex gMutex;
QString gPluginOverride;  // protected by gMutex
QString gDataOverride;    // protected by gMutex

}  // namespace

QString executableFolder() {
    // Worked out once: if the link cannot be read, the current folder at the first call stays the
    // answer.
    static const QString folder = [] {
        const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
        return exe.isEmpty() ? QDir::currentPath() : QFileInfo(exe).absolutePath();
    }();
    return folder;
}

QString pluginFolder() {
    std::lock_guard lock(gMutex);
    if (!gPluginOverride.isEmpty()) return gPluginOverride;
    // With the executable in /opt/x/bin this gives /opt/x/lib/workbench/plugins.
    return QDir::cleanPath(executableFolder() + QStringLiteral("/../lib/workbench/plugins"));
}

QString dataFolder() {
    std::lock_guard lock(gMutex);
    if (!gDataOverride.isEmpty()) return gDataOverride;
    return QDir::cleanPath(executableFolder() + QStringLiteral("/../share/workbench"));
}

QString helperProgram(const QString& name) {
    return QDir::cleanPath(executableFolder() + QStringLiteral("/../lib/workbench/") + name);
}

void setPluginFolderForTesting(const QString& folder) {
    std::lock_guard lock(gMutex);
    gPluginOverride = folder;
}

void setDataFolderForTesting(const QString& folder) {
    std::lock_guard lock(gMutex);
    gDataOverride = folder;
}

}  // namespace wb
