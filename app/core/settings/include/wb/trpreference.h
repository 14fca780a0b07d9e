#pragma once
// TRPreference: the one settings container. Two nested dictionaries, the current values and the
// defaults, both shaped section -> entry -> value, where an entry's value may itself be a
// dictionary of sub-entries. Every read looks at the current values first and at the defaults
// second, per address (not per section). Every write changes the current values only.
//
// The store keeps no persistence of its own: TRAppPreference and TRDocPreference load and store
// the dictionaries. Dictionaries are shared handles (wb::PlistDict): values() and
// defaultValues() return the store's own dictionaries, and whoever else holds one sees every
// change.
//
// A bare store has neither dictionary: reads give their fallbacks and writes do nothing, until
// setValues / setDefaultValues give it dictionaries.
//
// Stored forms: integers as integer numbers, booleans as booleans, C strings as strings decoded
// from Shift-JIS, colours as "0x" + eight lower-case hexadecimal digits of the transparency
// (1 - alpha), red, green and blue bytes, fonts as a dictionary of "TRName" and "TRSize".
//
// Thread safety: none. One thread (the main thread) owns a store; a worker is handed its own
// snapshot (TRAppPreference::snapshot).

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QString>
#include <memory>
#include <optional>

#include "wb/plist.h"

class TRPreference {
public:
    TRPreference() = default;
    virtual ~TRPreference() = default;
    TRPreference(const TRPreference&) = delete;
    TRPreference& operator=(const TRPreference&) = delete;

    // --- Reads: current values, then defaults. A null value when nothing is found. ---
    wb::PlistValue objectForSection(const QString& section) const;
    wb::PlistValue objectForSection(const QString& section, const QString& entry) const;
    wb::PlistValue objectForSection(const QString& section, const QString& entry,
                                    const QString& subEntry) const;
    // The section dictionary (current, else default); a null value when neither has it.
    wb::PlistValue valuesForSection(const QString& section) const {
        return objectForSection(section);
    }

    // Current values only.
    wb::PlistValue currentObjectForSection(const QString& section) const;
    wb::PlistValue currentObjectForSection(const QString& section, const QString& entry) const;
    wb::PlistValue currentObjectForSection(const QString& section, const QString& entry,
                                           const QString& subEntry) const;
    // Defaults only.
    wb::PlistValue defaultObjectForSection(const QString& section) const;
    wb::PlistValue defaultObjectForSection(const QString& section, const QString& entry) const;
    wb::PlistValue defaultObjectForSection(const QString& section, const QString& entry,
                                           const QString& subEntry) const;

    // Typed reads; each value is converted by its own conversion (a string "12" reads as 12).
    // Fallbacks: 0, false, the empty string.
    int intForSection(const QString& section, const QString& entry) const;
    int intForSection(const QString& section, const QString& entry, const QString& subEntry) const;
    bool boolForSection(const QString& section, const QString& entry) const;
    bool boolForSection(const QString& section, const QString& entry,
                        const QString& subEntry) const;
    QString stringForSection(const QString& section, const QString& entry) const;
    QString stringForSection(const QString& section, const QString& entry,
                             const QString& subEntry) const;
    // Shift-JIS bytes of the string value (of "" when absent) followed by one NUL, which the
    // result's size counts.
    QByteArray cStringForSection(const QString& section, const QString& entry) const;
    QByteArray cStringForSection(const QString& section, const QString& entry,
                                 const QString& subEntry) const;
    // Always opaque; opaque black when absent or unreadable (see colorWithObject).
    QColor colorForSection(const QString& section, const QString& entry) const;
    QColor colorForSection(const QString& section, const QString& entry,
                           const QString& subEntry) const;
    // The font named by "TRName" at "TRSize" points when both are stored and such a font is
    // installed; otherwise the platform's general font at its default size.
    // REQUIRES: a QGuiApplication exists.
    QFont fontForSection(const QString& section, const QString& entry) const;

    // The lookup under every read: dictionary[section][entry][subEntry], stopping at the depth
    // whose key is empty; a null value when any level is missing or not a dictionary.
    static wb::PlistValue objectFromValues(const std::optional<wb::PlistDict>& values,
                                           const QString& section, const QString& entry = {},
                                           const QString& subEntry = {});

    // --- Writes: current values only. Nothing happens while the store has no values. ---
    // Makes `object` the whole section (nothing when the current section is equal to it).
    void setObject(const wb::PlistValue& object, const QString& section);
    // Creates the section dictionary when missing. An equal scalar keeps the old one; a
    // dictionary or array always replaces what is there.
    void setObject(const wb::PlistValue& object, const QString& section, const QString& entry);
    // Creates the section and entry dictionaries when missing; an equal value keeps the old one.
    void setObject(const wb::PlistValue& object, const QString& section, const QString& entry,
                   const QString& subEntry);
    void setInt(int value, const QString& section, const QString& entry);
    void setInt(int value, const QString& section, const QString& entry, const QString& subEntry);
    void setBool(bool value, const QString& section, const QString& entry);
    void setBool(bool value, const QString& section, const QString& entry, const QString& subEntry);
    // `bytes` is NUL-terminated Shift-JIS (null is taken as "").
    void setCString(const char* bytes, const QString& section, const QString& entry);
    void setCString(const char* bytes, const QString& section, const QString& entry,
                    const QString& subEntry);
    void setColor(const QColor& color, const QString& section, const QString& entry);
    void setColor(const QColor& color, const QString& section, const QString& entry,
                  const QString& subEntry);
    // Stores "TRName" (family) and "TRSize" (point size) under (section, entry).
    void setFont(const QFont& font, const QString& section, const QString& entry);

    // Remove from the current values; later reads there fall back to the defaults.
    void removeObjectForSection(const QString& section);
    void removeObjectForSection(const QString& section, const QString& entry);
    void removeObjectForSection(const QString& section, const QString& entry,
                                const QString& subEntry);

    // Copies the default at the address (deeply, so later changes leave the default alone) into
    // the current values; nothing when there is no default there.
    void setDefaultObjectForSection(const QString& section);
    void setDefaultObjectForSection(const QString& section, const QString& entry);
    void setDefaultObjectForSection(const QString& section, const QString& entry,
                                    const QString& subEntry);

    // --- Whole store ---
    // The dictionaries themselves (shared handles); nullopt while the store has none.
    const std::optional<wb::PlistDict>& values() const { return _values; }
    const std::optional<wb::PlistDict>& defaultValues() const { return _defaultValues; }
    // Replace one dictionary's contents by a deep copy of `values` (nullopt gives an empty
    // dictionary). A dictionary already in the slot keeps its identity, so its other holders
    // see the new contents; an empty slot takes the copy.
    void setValues(const std::optional<wb::PlistDict>& values);
    void setDefaultValues(const std::optional<wb::PlistDict>& values);

    // Persists the store. The base store has nowhere to write: false.
    virtual bool synchronize() { return false; }

    // A new store of the same kind holding new top-level dictionaries whose sections are shared
    // with this store (until either side calls setValues / setDefaultValues).
    virtual std::unique_ptr<TRPreference> copy() const;
    virtual std::unique_ptr<TRPreference> mutableCopy() const { return copy(); }

    // --- Numbered records ---
    // Lists stored as numbered entries of one section ("TRDic00", "TRDic01", ... or
    // "TRDataBaseItemKind00", ...): the key of record n is the prefix and n in at least two
    // decimal digits. A list runs from 00 to the first missing number.
    static QString numberedEntry(const QString& prefix, int n);
    // How many consecutive records the section holds from 00 on (0 for a non-dictionary).
    static int countNumberedEntries(const wb::PlistValue& section, const QString& prefix);
    // Removes the records from 00 up to the first gap; later numbers stay.
    static void removeNumberedEntries(wb::PlistDict section, const QString& prefix);

    // --- Conversions ---
    // "0x" + transparency, red, green, blue as two lower-case hexadecimal digits each.
    static QString stringWithColor(const QColor& color);
    // The colour of a colour text, always opaque. Opaque black for anything but a string of at
    // least ten characters whose characters 2 to 9 are hexadecimal digits.
    static QColor colorWithObject(const wb::PlistValue& object);
    // Shift-JIS bytes up to the NUL -> text (null gives "").
    static QString stringWithCString(const char* bytes);
    // Text -> Shift-JIS bytes followed by one NUL, which the size counts.
    static QByteArray cStringWithObject(const wb::PlistValue& object);
    // "<family>, <points>" with the points in %g form.
    static QString stringWithFont(const QFont& font);
    // The font name to use on the running system. The six "ProN"/"StdN" names map to their
    // older forms only on a system version below 0x1050; this platform reports no such version,
    // so names are returned unchanged unless a version is given.
    static QString convertProNFontNameIfNeed(const QString& name);
    static QString convertProNFontNameIfNeed(const QString& name, std::optional<int> systemVersion);

protected:
    // Subclasses extend copy(): this fills a new store with this one's top-level copies.
    void copyInto(TRPreference& target) const;

    std::optional<wb::PlistDict> _values;
    std::optional<wb::PlistDict> _defaultValues;

private:
    static void replaceContents(std::optional<wb::PlistDict>& slot,
                                const std::optional<wb::PlistDict>& source);
    // The entry dictionary at (section, entry), created when missing; nullopt without values.
    std::optional<wb::PlistDict> ensureEntry(const QString& section, const QString& entry);
};

// A deep copy of any property-list value: dictionaries and arrays become new containers at
// every level, scalars are copied.
wb::PlistValue deepCopyValue(const wb::PlistValue& value);
