/*
 * Locates and reads the workbench's resource files, either built in under ":/workbench/" or from
 * an override folder. resourceString() reads its table through readResource(), which takes the
 * path from resourcePath(). Nothing is cached here, so a new override folder counts from the next
 * call.
 */
#include "wb/settings_resources.h"

#include <QFile>
#include <QFileInfo>
#include <mutex>

#include "wb/plist_xml.h"

void wbInitResources();  // resources/resources_init.cpp

namespace wb {
namespace {

std::mutex gOverrideMutex;
QString gOverrideDir;  // protected by gOverrideMutex

}  // namespace

QString resourceOverrideDirectory() {
    std::lock_guard lock(gOverrideMutex);
    return gOverrideDir;
}

void setResourceOverrideDirectory(const QString& dir) {
    std::lock_guard lock(gOverrideMutex);
    gOverrideDir = dir;
}

QString resourcePath(const QString& name, const QString& type) {
    wbInitResources();
    // A name with a slash could address another folder, so it gives the empty path that means "not
    // found".
    if (name.isEmpty() || name.contains(QLatin1Char('/'))) return QString();
    const QString file = type.isEmpty() ? name : name + QLatin1Char('.') + type;
    const QString dir = resourceOverrideDirectory();
    // An override folder replaces the built-in set entirely: a file it lacks is not sought in the
    // built-in one.
    const QString path =
        dir.isEmpty() ? QStringLiteral(":/workbench/") + file : dir + QLatin1Char('/') + file;
    return QFileInfo(path).isFile() ? path : QString();
}

// An empty file and a missing one both return no bytes; only `found` tells them apart.
QByteArray readResource(const QString& name, const QString& type, bool* found) {
    if (found) *found = false;
    const QString path = resourcePath(name, type);
    if (path.isEmpty()) return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    QByteArray bytes = file.readAll();
    if (found) *found = true;
    return bytes;
}

QString resourceString(const QString& table, const QString& key, const QString& fallback) {
    bool found = false;
    const QByteArray xml = readResource(table, QStringLiteral("strings"), &found);
    if (!found) return fallback;
    const PlistValue text = readPlistXml(xml).toDict().value(key);
    return text.isString() ? text.toString() : fallback;
}

}  // namespace wb
