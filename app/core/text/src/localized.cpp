/*
 * Looks a key up in the string tables of a plug-in folder and turns to the application's tables
 * when that folder yields none. The first candidate file that holds a dictionary settles the
 * answer, even when it lacks the key. Parsed tables stay in a cache shared by all threads under
 * one mutex, so a file changed after its first look-up is not read again.
 */
#include "wb/localized.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include "wb/plist_xml.h"
#include "wb/string_tables.h"

namespace {

// The table file of a plug-in, read once per path; a missing or damaged file is remembered
// as missing.
std::optional<wb::PlistDict> bundleTable(const QString& path) {
    static QMutex mutex;
    static QHash<QString, std::optional<wb::PlistDict>> cache;
    QMutexLocker lock(&mutex);
    auto it = cache.find(path);
    if (it != cache.end()) return *it;
    std::optional<wb::PlistDict> table;
    if (QFileInfo::exists(path)) {
        const wb::PlistValue root = wb::readPlistFile(path);
        if (root.isDict()) table = root.toDict();
    }
    cache.insert(path, table);
    return table;
}

}  // namespace

QString localizedStringForClass(const QString& bundleStrings, const QString& key,
                                const QString& table) {
    if (!bundleStrings.isEmpty()) {
        const QDir dir(bundleStrings);
        QStringList candidates;
        // Language folders come first, in the order of languages(); the table directly in the
        // folder is the last resort.
        for (const QString& language : wb::StringTables::languages()) {
            candidates << dir.filePath(language + QLatin1Char('/') + table + ".plist");
        }
        candidates << dir.filePath(table + ".plist");
        for (const QString& path : candidates) {
            if (auto t = bundleTable(path)) {
                const wb::PlistValue v = t->value(key);
                return v.isString() ? v.toString() : key;
            }
        }
    }
    const QString text = wb::localizedString(table, key);
    // A result equal to the key counts as not found, so an entry whose text is its own key also
    // gives an empty string.
    return text == key ? QString("") : text;
}
