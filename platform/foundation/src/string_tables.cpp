/*
 * Looks up strings in property-list files and falls back to the key itself when no table has it. A
 * lookup tries the JE folder in that edition, then the language folders in order, then the base
 * folder, and the first table holding the key wins. Parsed files are cached under the same mutex
 * as the folder and language settings, and changing either setting empties the cache.
 */
#include "wb/string_tables.h"

#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <mutex>
#include <optional>

#include "wb/edition.h"
#include "wb/install_paths.h"
#include "wb/plist_xml.h"
#include "wb/system_log.h"

namespace wb {
namespace {

struct State {
    std::mutex mutex;
    QString folder;                                   // protected by mutex; empty: default
    std::optional<QStringList> languages;             // protected by mutex
    QHash<QString, std::optional<PlistDict>> tables;  // protected by mutex; by file path
};

State& state() {
    static auto* s = new State();
    return *s;
}

QStringList systemLanguages() {
    QStringList result;
    for (const QString& tag : QLocale::system().uiLanguages()) {
        // Keeps the part before the first '-' or '_': "en-US" and "en_GB" both give "en", which is
        // listed once, at its first position.
        const QString lang =
            tag.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (!lang.isEmpty() && !result.contains(lang)) result.append(lang);
    }
    return result;
}

// REQUIRES: s.mutex held.
const std::optional<PlistDict>& table(State& s, const QString& path) {
    auto it = s.tables.find(path);
    if (it != s.tables.end()) return *it;
    std::optional<PlistDict> loaded;
    if (QFileInfo(path).isFile()) {
        QString error;
        const PlistValue root = readPlistFile(path, &error);
        if (root.isDict()) {
            loaded = root.toDict();
        } else {
            systemLog(QStringLiteral("StringTables : cannot read the table %1: %2")
                          .arg(path, error.isEmpty() ? QStringLiteral("not a dictionary") : error));
        }
    }
    // A missing or unreadable file is stored as an empty optional, so it is not tried again until
    // a setter clears the cache. The reference points into the hash: use it before the next insert
    // or clear.
    return *s.tables.insert(path, loaded);
}

}  // namespace

QString StringTables::folder() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.folder.isEmpty() ? dataFolder() + QStringLiteral("/strings") : s.folder;
}

void StringTables::setFolder(const QString& folder) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.folder = folder;
    s.tables.clear();
}

QStringList StringTables::languages() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.languages) s.languages = systemLanguages();
    return *s.languages;
}

void StringTables::setLanguages(const QStringList& languages) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // An empty list still counts as set, so the system languages do not come back; lookups then
    // skip the language folders.
    s.languages = languages;
    s.tables.clear();
}

QString localizedString(const QString& table, const QString& key) {
    // Both calls lock the state's mutex themselves, and it is not recursive, so they must finish
    // before the lock below.
    const QString base = StringTables::folder();
    const QStringList langs = StringTables::languages();
    const QString file = table + QStringLiteral(".plist");
    State& s = state();
    std::lock_guard lock(s.mutex);
    // A table name is a file name, never a path.
    if (table.isEmpty() || table.contains(QLatin1Char('/')) || table.startsWith(QLatin1Char('.'))) {
        return key;
    }
    // The Japanese-to-English edition's own version of a table comes first.
    if (Edition::current() == EditionKind::JE) {
        const auto& t = wb::table(s, base + QStringLiteral("/JE/") + file);
        if (t && t->contains(key)) return t->value(key).toString(key);
    }
    for (const QString& lang : langs) {
        const auto& t = wb::table(s, base + QLatin1Char('/') + lang + QLatin1Char('/') + file);
        if (t && t->contains(key)) return t->value(key).toString(key);
    }
    const auto& t = wb::table(s, base + QLatin1Char('/') + file);
    if (t && t->contains(key)) return t->value(key).toString(key);
    return key;
}

}  // namespace wb
