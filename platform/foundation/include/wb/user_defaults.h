#pragma once
// The user-defaults store: the program's preferences, one XML property-list file per edition.
//
// The file is $XDG_CONFIG_HOME/workbench/<program name>.plist (for example
// ~/.config/workbench/WorkbenchEJ.plist); its root is a dictionary of keys to values (the
// application keeps its settings under "TRPreference"). It is read once, when the store is made,
// and written by synchronize(): whole or not at all (temporary file and rename), mode 0600, in
// a folder made with mode 0700.
//
// Values go in and come out as deep copies: changing a dictionary obtained from object() does
// not change the store until it is given back with setObject().
//
// A file that cannot be read as a property list is moved aside to "<file>.damaged" (so that a
// later write does not destroy what may still be recovered by hand), and the store starts
// empty; loadError() says what happened.
//
// Thread safety: every member may be called from any thread.

#include <QString>
#include <memory>
#include <mutex>

#include "wb/edition.h"
#include "wb/plist.h"

namespace wb {

class UserDefaults {
public:
    // A store backed by `path`, read now. A missing file is an empty store, not an error.
    explicit UserDefaults(const QString& path);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // The store of this process's edition (Edition::current() when first asked), at
    // defaultPath(). Lives until the process ends; the application calls synchronize() when it
    // quits.
    static UserDefaults& standard();
    // $XDG_CONFIG_HOME/workbench/<program name>.plist ($HOME/.config when XDG_CONFIG_HOME is
    // unset or not absolute).
    static QString defaultPath(EditionKind edition);

    QString path() const { return path_; }
    // Empty when the file was read (or absent); otherwise why it could not be read.
    QString loadError() const;

    // The stored value for key, or else the registered default, or else null. A deep copy.
    PlistValue object(const QString& key) const;
    QString string(const QString& key) const { return object(key).toString(); }
    qint64 integer(const QString& key) const { return object(key).toInt(); }
    double real(const QString& key) const { return object(key).toReal(); }
    bool boolean(const QString& key) const { return object(key).toBool(); }
    // A dictionary (array) value, or an empty one when the key holds something else.
    PlistDict dictionary(const QString& key) const { return object(key).toDict(); }
    PlistArray array(const QString& key) const { return object(key).toArray(); }

    // Stores a deep copy of value under key; a null value removes the key.
    void setObject(const QString& key, const PlistValue& value);
    void removeObject(const QString& key) { setObject(key, PlistValue()); }

    // A window's frame by its autosave name: the widget's saved geometry, kept as data under
    // "NSWindow Frame <name>". Empty when none is kept.
    QByteArray windowFrame(const QString& autosaveName) const;
    void setWindowFrame(const QString& autosaveName, const QByteArray& frame);

    // Values object() falls back on; never written to the file. Merged over earlier ones.
    void registerDefaults(const PlistDict& defaults);

    // A deep copy of everything stored (without the registered defaults).
    PlistDict persistentDomain() const;

    // True when something changed since the file was read or last written.
    bool hasUnsavedChanges() const;
    // Writes the file when something changed. Returns true when the file holds the store. On
    // failure returns false, sets *error, keeps the old file whole and keeps the changes (a
    // later call tries again).
    bool synchronize(QString* error = nullptr);

private:
    const QString path_;
    mutable std::mutex mutex_;
    PlistDict values_;      // protected by mutex_
    PlistDict registered_;  // protected by mutex_
    QString loadError_;     // protected by mutex_
    bool dirty_ = false;    // protected by mutex_
};

}  // namespace wb
