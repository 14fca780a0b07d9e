/*
 * Keeps a program's settings in a property list file, which is read once at construction and
 * written back by synchronize. A lookup tries the stored values first and then the registered
 * fallbacks, which are held apart and don't reach the file. Containers are deep-copied on the way
 * in and out, so a caller's later edits to one don't change the store behind its lock. setObject
 * raises a dirty flag, and synchronize lowers it again once the write has succeeded.
 */
#include "wb/user_defaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "wb/plist_xml.h"

namespace wb {
namespace {

PlistValue deepCopy(const PlistValue& v) {
    if (v.isDict()) return v.toDict().deepCopy();
    if (v.isArray()) return v.toArray().deepCopy();
    return v;
}

// Makes the folder (and its parents) when missing; a folder made here gets mode 0700.
bool ensureFolder(const QString& dir, QString* error) {
    if (QFileInfo(dir).isDir()) return true;
    if (!QDir().mkpath(dir)) {
        if (error) *error = QStringLiteral("cannot make the folder \"%1\"").arg(dir);
        return false;
    }
    // Only the last folder gets this mode; parents that mkpath made on the way keep the mode the
    // umask gave them.
    QFile::setPermissions(dir,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

}  // namespace

UserDefaults::UserDefaults(const QString& path) : path_(path) {
    const QFileInfo info(path_);
    if (!info.exists()) return;
    QString error;
    PlistValue root = readPlistFile(path_, &error);
    if (root.isDict()) {
        values_ = root.toDict();
        return;
    }
    // A null root keeps the reader's own error text; a root that was read but has another type
    // needs this one.
    if (!root.isNull()) error = QStringLiteral("\"%1\": the root is not a dictionary").arg(path_);
    // Opened just to learn whether it can be read: a file that can't be stays where it is, and
    // only the error is kept.
    QFile file(path_);
    if (file.open(QIODevice::ReadOnly)) {
        // Readable but not a defaults file: keep it for the user, start afresh.
        file.close();
        const QString aside = path_ + QStringLiteral(".damaged");
        // QFile::rename doesn't overwrite, so an earlier file put aside has to go first. Only the
        // latest damaged file is kept.
        QFile::remove(aside);
        if (QFile::rename(path_, aside)) error += QStringLiteral("; moved to \"%1\"").arg(aside);
    }
    loadError_ = error;
}

UserDefaults::~UserDefaults() = default;

UserDefaults& UserDefaults::standard() {
    // The edition is looked up on the first call only, so it must be set before that. The object
    // is never deleted and so stays usable during static destruction.
    static UserDefaults* instance = new UserDefaults(defaultPath(Edition::current()));
    return *instance;
}

QString UserDefaults::defaultPath(EditionKind edition) {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/workbench/") + Edition::programName(edition) +
           QStringLiteral(".plist");
}

QString UserDefaults::loadError() const {
    std::lock_guard lock(mutex_);
    return loadError_;
}

PlistValue UserDefaults::object(const QString& key) const {
    std::lock_guard lock(mutex_);
    PlistValue v = values_.value(key);
    // A stored null counts as missing and lets the registered value through.
    if (v.isNull()) v = registered_.value(key);
    return deepCopy(v);
}

namespace {
QString windowFrameKey(const QString& autosaveName) { return QStringLiteral("NSWindow Frame ") + autosaveName; }
}  // namespace

QByteArray UserDefaults::windowFrame(const QString& autosaveName) const {
    return object(windowFrameKey(autosaveName)).toData();
}

void UserDefaults::setWindowFrame(const QString& autosaveName, const QByteArray& frame) {
    setObject(windowFrameKey(autosaveName), frame);
}

void UserDefaults::setObject(const QString& key, const PlistValue& value) {
    PlistValue copy = deepCopy(value);
    std::lock_guard lock(mutex_);
    // Setting an equal value leaves the flag alone, so the next synchronize has nothing to write.
    if (values_.value(key) == copy) return;
    values_.set(key, copy);
    dirty_ = true;
}

void UserDefaults::registerDefaults(const PlistDict& defaults) {
    const PlistDict copy = defaults.deepCopy();
    std::lock_guard lock(mutex_);
    copy.forEach([&](const QString& k, const PlistValue& v) { registered_.set(k, v); });
}

PlistDict UserDefaults::persistentDomain() const {
    std::lock_guard lock(mutex_);
    return values_.deepCopy();
}

bool UserDefaults::hasUnsavedChanges() const {
    std::lock_guard lock(mutex_);
    return dirty_;
}

bool UserDefaults::synchronize(QString* error) {
    std::lock_guard lock(mutex_);
    if (!dirty_) return true;
    if (!ensureFolder(QFileInfo(path_).absolutePath(), error)) return false;
    if (!writePlistFile(path_, values_, error, 0600)) return false;
    // Reached only after a good write; after a failure the flag stays up and a later call tries
    // again.
    dirty_ = false;
    return true;
}

}  // namespace wb
