#include "wb/settings_resources.h"

#include <plist/plist.h>

#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <mutex>

void wbInitResources();  // resources/resources_init.cpp

namespace wb {
namespace {

std::mutex gOverrideMutex;
QString gOverrideDir;  // protected by gOverrideMutex

QString overrideDirectory() {
    std::lock_guard lock(gOverrideMutex);
    return gOverrideDir;
}

}  // namespace

void setResourceOverrideDirectory(const QString& dir) {
    std::lock_guard lock(gOverrideMutex);
    gOverrideDir = dir;
}

QString resourcePath(const QString& name, const QString& type) {
    wbInitResources();
    if (name.isEmpty() || name.contains(QLatin1Char('/'))) return QString();
    const QString file = type.isEmpty() ? name : name + QLatin1Char('.') + type;
    const QString dir = overrideDirectory();
    const QString path =
        dir.isEmpty() ? QStringLiteral(":/workbench/") + file : dir + QLatin1Char('/') + file;
    return QFileInfo(path).isFile() ? path : QString();
}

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
    const QByteArray bytes = readResource(table, QStringLiteral("strings"), &found);
    if (!found || bytes.isEmpty()) return fallback;
    plist_t root = nullptr;
    plist_from_xml(bytes.constData(), static_cast<uint32_t>(bytes.size()), &root);
    QString result = fallback;
    if (root && plist_get_node_type(root) == PLIST_DICT) {
        plist_t item = plist_dict_get_item(root, key.toUtf8().constData());
        if (item && plist_get_node_type(item) == PLIST_STRING) {
            char* text = nullptr;
            plist_get_string_val(item, &text);
            if (text) {
                result = QString::fromUtf8(text);
                std::free(text);
            }
        }
    }
    if (root) plist_free(root);
    return result;
}

}  // namespace wb
