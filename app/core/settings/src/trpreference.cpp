/*
 * Keeps settings in two nested dictionaries, the current values and the defaults, addressed by
 * section, entry and sub-entry. General reads try the current values first and then the defaults;
 * writing or removing an object touches the current values only and does nothing while these are
 * unset. Typed accessors convert ints, bools, Shift_JIS bytes, colours and fonts, then go through
 * the same objectForSection() and setObject(). Dictionaries are shared handles, so one fetched
 * from the store can be edited in place, and deep copies are made where contents must be separate.
 * Static helpers handle lists kept under numbered keys.
 */
#include "wb/trpreference.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <algorithm>
#include <array>
#include <utility>

#include "wb/sjis_convert.h"

using wb::PlistDict;
using wb::PlistValue;

namespace {

const QString kFontName = QStringLiteral("TRName");
const QString kFontSize = QStringLiteral("TRSize");

// -1 marks a character that is no hex digit; 'b' and 'B' both give 11.
int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

// Reduces a component in [0, 1] to a byte the way the colour text has always been made:
// truncated toward zero, low eight bits kept.
int componentByte(double component) { return static_cast<int>(component * 255.0) & 0xff; }

}  // namespace

// Containers are shared handles, so a plain copy would still refer to the same contents; other
// values have no contents to share and are returned as they are.
PlistValue deepCopyValue(const PlistValue& value) {
    if (value.isDict()) return value.toDict().deepCopy();
    if (value.isArray()) return value.toArray().deepCopy();
    return value;
}

// ---- reads ----

PlistValue TRPreference::objectFromValues(const std::optional<PlistDict>& values,
                                          const QString& section, const QString& entry,
                                          const QString& subEntry) {
    // The walk stops at the first empty key, so one function serves all three depths. A missing
    // key, or a non-dictionary where a further key must be looked up, gives null.
    if (!values) return PlistValue();
    PlistValue object = values->value(section);
    if (object.isNull() || entry.isEmpty()) return object;
    if (!object.isDict()) return PlistValue();
    object = object.toDict().value(entry);
    if (object.isNull() || subEntry.isEmpty()) return object;
    if (!object.isDict()) return PlistValue();
    return object.toDict().value(subEntry);
}

PlistValue TRPreference::objectForSection(const QString& section) const {
    return objectForSection(section, QString(), QString());
}

PlistValue TRPreference::objectForSection(const QString& section, const QString& entry) const {
    return objectForSection(section, entry, QString());
}

PlistValue TRPreference::objectForSection(const QString& section, const QString& entry,
                                          const QString& subEntry) const {
    // The fallback covers the requested object as a whole and merges nothing. If the values hold
    // section A with only entry x, asking for A/y finds the default y, but asking for A returns
    // the current section without y.
    PlistValue object = objectFromValues(_values, section, entry, subEntry);
    if (object.isNull()) object = objectFromValues(_defaultValues, section, entry, subEntry);
    return object;
}

PlistValue TRPreference::currentObjectForSection(const QString& section) const {
    return objectFromValues(_values, section);
}

PlistValue TRPreference::currentObjectForSection(const QString& section,
                                                 const QString& entry) const {
    return objectFromValues(_values, section, entry);
}

PlistValue TRPreference::currentObjectForSection(const QString& section, const QString& entry,
                                                 const QString& subEntry) const {
    return objectFromValues(_values, section, entry, subEntry);
}

PlistValue TRPreference::defaultObjectForSection(const QString& section) const {
    return objectFromValues(_defaultValues, section);
}

PlistValue TRPreference::defaultObjectForSection(const QString& section,
                                                 const QString& entry) const {
    return objectFromValues(_defaultValues, section, entry);
}

PlistValue TRPreference::defaultObjectForSection(const QString& section, const QString& entry,
                                                 const QString& subEntry) const {
    return objectFromValues(_defaultValues, section, entry, subEntry);
}

int TRPreference::intForSection(const QString& section, const QString& entry) const {
    return static_cast<int>(objectForSection(section, entry).toInt());
}

int TRPreference::intForSection(const QString& section, const QString& entry,
                                const QString& subEntry) const {
    return static_cast<int>(objectForSection(section, entry, subEntry).toInt());
}

bool TRPreference::boolForSection(const QString& section, const QString& entry) const {
    return objectForSection(section, entry).toBool();
}

bool TRPreference::boolForSection(const QString& section, const QString& entry,
                                  const QString& subEntry) const {
    return objectForSection(section, entry, subEntry).toBool();
}

QString TRPreference::stringForSection(const QString& section, const QString& entry) const {
    return objectForSection(section, entry).toString();
}

QString TRPreference::stringForSection(const QString& section, const QString& entry,
                                       const QString& subEntry) const {
    return objectForSection(section, entry, subEntry).toString();
}

QByteArray TRPreference::cStringForSection(const QString& section, const QString& entry) const {
    return cStringWithObject(objectForSection(section, entry));
}

QByteArray TRPreference::cStringForSection(const QString& section, const QString& entry,
                                           const QString& subEntry) const {
    return cStringWithObject(objectForSection(section, entry, subEntry));
}

QColor TRPreference::colorForSection(const QString& section, const QString& entry) const {
    return colorWithObject(objectForSection(section, entry));
}

QColor TRPreference::colorForSection(const QString& section, const QString& entry,
                                     const QString& subEntry) const {
    return colorWithObject(objectForSection(section, entry, subEntry));
}

QFont TRPreference::fontForSection(const QString& section, const QString& entry) const {
    // Name and size are looked up separately, so one can come from the values and the other from
    // the defaults.
    const PlistValue name = objectForSection(section, entry, kFontName);
    const PlistValue size = objectForSection(section, entry, kFontSize);
    // setPointSizeF() needs a size above zero, and Qt would quietly substitute a family that is
    // not installed, so either case gives the system font instead.
    if (name.isString() && size.isNumber() && size.toReal() > 0) {
        const QString family = convertProNFontNameIfNeed(name.toString());
        if (QFontDatabase::families().contains(family)) {
            QFont font(family);
            font.setPointSizeF(size.toReal());
            return font;
        }
    }
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
}

// ---- writes ----

std::optional<PlistDict> TRPreference::ensureEntry(const QString& section, const QString& entry) {
    // Creates the missing dictionaries on the way down and returns a handle to the innermost one,
    // so a set() on the result lands in the store. Without values there is nothing to create them
    // in, and the caller drops the write.
    if (!_values) return std::nullopt;
    return _values->ensureDict(section).ensureDict(entry);
}

void TRPreference::setObject(const PlistValue& object, const QString& section) {
    if (!_values) return;
    if (_values->value(section) == object) return;
    _values->set(section, object);
}

void TRPreference::setObject(const PlistValue& object, const QString& section,
                             const QString& entry) {
    if (!_values) return;
    PlistDict sectionDict = _values->ensureDict(section);
    const PlistValue current = sectionDict.value(entry);
    // The equality shortcut is for plain values only: a current dictionary or array is replaced
    // even by an equal one.
    if (!current.isDict() && !current.isArray() && current == object) return;
    sectionDict.set(entry, object);
}

void TRPreference::setObject(const PlistValue& object, const QString& section, const QString& entry,
                             const QString& subEntry) {
    std::optional<PlistDict> entryDict = ensureEntry(section, entry);
    if (!entryDict) return;
    if (entryDict->value(subEntry) == object) return;
    entryDict->set(subEntry, object);
}

void TRPreference::setInt(int value, const QString& section, const QString& entry) {
    setObject(PlistValue(value), section, entry);
}

void TRPreference::setInt(int value, const QString& section, const QString& entry,
                          const QString& subEntry) {
    setObject(PlistValue(value), section, entry, subEntry);
}

void TRPreference::setBool(bool value, const QString& section, const QString& entry) {
    setObject(PlistValue(value), section, entry);
}

void TRPreference::setBool(bool value, const QString& section, const QString& entry,
                           const QString& subEntry) {
    setObject(PlistValue(value), section, entry, subEntry);
}

void TRPreference::setCString(const char* bytes, const QString& section, const QString& entry) {
    setObject(stringWithCString(bytes), section, entry);
}

void TRPreference::setCString(const char* bytes, const QString& section, const QString& entry,
                              const QString& subEntry) {
    setObject(stringWithCString(bytes), section, entry, subEntry);
}

void TRPreference::setColor(const QColor& color, const QString& section, const QString& entry) {
    setObject(stringWithColor(color), section, entry);
}

void TRPreference::setColor(const QColor& color, const QString& section, const QString& entry,
                            const QString& subEntry) {
    setObject(stringWithColor(color), section, entry, subEntry);
}

void TRPreference::setFont(const QFont& font, const QString& section, const QString& entry) {
    setObject(font.family(), section, entry, kFontName);
    // A font sized in pixels has a point size of -1; fontForSection() does not accept that and
    // returns the system font.
    setObject(font.pointSizeF(), section, entry, kFontSize);
}

void TRPreference::removeObjectForSection(const QString& section) {
    if (_values) _values->remove(section);
}

void TRPreference::removeObjectForSection(const QString& section, const QString& entry) {
    const PlistValue parent = currentObjectForSection(section);
    // toDict() gives a handle to the stored dictionary, so the removal takes effect in the store.
    // The parent comes from the current values alone, which keeps the defaults from being edited
    // when the values lack the section.
    if (parent.isDict()) parent.toDict().remove(entry);
}

void TRPreference::removeObjectForSection(const QString& section, const QString& entry,
                                          const QString& subEntry) {
    const PlistValue parent = currentObjectForSection(section, entry);
    if (parent.isDict()) parent.toDict().remove(subEntry);
}

// Restores the default by writing it into the values; the deep copy keeps later edits from
// reaching the default itself. When there is no default, the current value stays.
void TRPreference::setDefaultObjectForSection(const QString& section) {
    const PlistValue object = defaultObjectForSection(section);
    if (!object.isNull()) setObject(deepCopyValue(object), section);
}

void TRPreference::setDefaultObjectForSection(const QString& section, const QString& entry) {
    const PlistValue object = defaultObjectForSection(section, entry);
    if (!object.isNull()) setObject(deepCopyValue(object), section, entry);
}

void TRPreference::setDefaultObjectForSection(const QString& section, const QString& entry,
                                              const QString& subEntry) {
    const PlistValue object = defaultObjectForSection(section, entry, subEntry);
    if (!object.isNull()) setObject(deepCopyValue(object), section, entry, subEntry);
}

// ---- whole store ----

void TRPreference::replaceContents(std::optional<PlistDict>& slot,
                                   const std::optional<PlistDict>& source) {
    // The copy is made before the slot is cleared because source may be the slot itself or share
    // contents with it, and clearing first would lose them. A missing source becomes an empty
    // dictionary, so the slot is set from here on.
    const PlistDict copy = source ? source->deepCopy() : PlistDict();
    if (!slot) {
        slot = copy;
        return;
    }
    // Keep the dictionary's identity: everyone holding it sees the new contents.
    slot->clear();
    copy.forEach([&](const QString& key, const PlistValue& value) { slot->set(key, value); });
}

void TRPreference::setValues(const std::optional<PlistDict>& values) {
    replaceContents(_values, values);
}

void TRPreference::setDefaultValues(const std::optional<PlistDict>& values) {
    replaceContents(_defaultValues, values);
}

// Gives the target new top-level dictionaries and leaves an unset one unset. Nested sections are
// still shared, so an edit inside a section shows in both preferences, while adding or removing a
// section does not. The target's old dictionaries are let go, not refilled as in
// replaceContents().
void TRPreference::copyInto(TRPreference& target) const {
    auto topLevel = [](const std::optional<PlistDict>& d) -> std::optional<PlistDict> {
        if (!d) return std::nullopt;
        PlistDict out;
        d->forEach([&](const QString& key, const PlistValue& value) { out.set(key, value); });
        return out;
    };
    target._values = topLevel(_values);
    target._defaultValues = topLevel(_defaultValues);
}

std::unique_ptr<TRPreference> TRPreference::copy() const {
    auto result = std::make_unique<TRPreference>();
    copyInto(*result);
    return result;
}

// ---- conversions ----

QString TRPreference::stringWithColor(const QColor& color) {
    // The text is "0x" and four bytes: transparency (the inverse of alpha), red, green, blue.
    // Opaque red has alpha 1, so its transparency is 0 and the text is "0x00ff0000". toRgb() comes
    // first because the colour may be held in another model such as HSV.
    const QColor rgb = color.toRgb();
    const std::array<int, 4> bytes = {componentByte(1.0 - rgb.alphaF()), componentByte(rgb.redF()),
                                      componentByte(rgb.greenF()), componentByte(rgb.blueF())};
    QString text = QStringLiteral("0x");
    for (int b : bytes) text += QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0'));
    return text;
}

QColor TRPreference::colorWithObject(const PlistValue& object) {
    const QColor black(0, 0, 0);
    if (!object.isString()) return black;
    const QString text = object.toString();
    // Characters 0-1 are the "0x" prefix and 2-3 the transparency, which is not used: colours
    // read from the store are opaque. Text too short or not hexadecimal reads as black rather
    // than being read past its end.
    if (text.size() < 10) return black;
    // Byte i sits at characters 2+2i and 3+2i, so "0x00ff8000" gives 0, 255, 128, 0. The first
    // byte must be valid hex even though its value is not used.
    std::array<int, 4> bytes{};
    for (int i = 0; i < 4; ++i) {
        const int hi = hexDigit(text[2 + 2 * i]);
        const int lo = hexDigit(text[3 + 2 * i]);
        if (hi < 0 || lo < 0) return black;
        bytes[i] = hi * 16 + lo;
    }
    return QColor::fromRgbF(bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f, 1.0f);
}

QString TRPreference::stringWithCString(const char* bytes) {
    // A null pointer gives a null string; other input must be zero-terminated, since string_view
    // finds the length from the terminator.
    if (!bytes) return QString();
    return QString::fromStdU16String(wb::text::sjis2unicode(std::string_view(bytes)));
}

QByteArray TRPreference::cStringWithObject(const PlistValue& object) {
    const std::string sjis = wb::text::unicode2sjis(object.toString().toStdU16String());
    return QByteArray(sjis.data(), static_cast<qsizetype>(sjis.size()));
}

QString TRPreference::stringWithFont(const QFont& font) {
    // Both arguments go to one arg() call, so a "%2" inside a family name is not taken for a
    // placeholder. A size of 12.5 gives "Family, 12.5".
    return QStringLiteral("%1, %2").arg(font.family(), QString::number(font.pointSizeF(), 'g', 6));
}

QString TRPreference::convertProNFontNameIfNeed(const QString& name) {
    // There is no system version of the kind the older names depend on on this platform.
    return convertProNFontNameIfNeed(name, std::nullopt);
}

QString TRPreference::convertProNFontNameIfNeed(const QString& name,
                                                std::optional<int> systemVersion) {
    // An unknown system version counts as new, and the name stays as stored. Versions below the
    // limit get the older name by exact match, so "HiraMinProN-W3" becomes "HiraMinPro-W3"; names
    // outside the table pass through.
    if (!systemVersion || *systemVersion >= 0x1050 || name.isEmpty()) return name;
    static const std::array<std::pair<const char*, const char*>, 6> kOlderNames = {{
        {"HiraKakuProN-W3", "HiraKakuPro-W3"},
        {"HiraKakuProN-W6", "HiraKakuPro-W6"},
        {"HiraKakuStdN-W8", "HiraKakuStd-W8"},
        {"HiraMaruProN-W4", "HiraMaruPro-W4"},
        {"HiraMinProN-W3", "HiraMinPro-W3"},
        {"HiraMinProN-W6", "HiraMinPro-W6"},
    }};
    for (const auto& [stored, older] : kOlderNames) {
        if (name == QLatin1String(stored)) return QString::fromLatin1(older);
    }
    return name;
}

// ---- numbered records ----

QString TRPreference::numberedEntry(const QString& prefix, int n) {
    // The number has at least two digits: 7 gives "07" and 100 gives "100". Readers and writers of
    // numbered lists must share this form, or their keys do not match.
    return prefix + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

int TRPreference::countNumberedEntries(const PlistValue& section, const QString& prefix) {
    if (!section.isDict()) return 0;
    const PlistDict dict = section.toDict();
    // Counting stops at the first gap: with 00, 01 and 03 present the result is 2 and 03 is not
    // seen. Lists must therefore be written without gaps.
    int n = 0;
    while (dict.contains(numberedEntry(prefix, n))) ++n;
    return n;
}

// The dictionary is passed by value, yet the caller's contents change because the handle is
// shared. The loop ends when remove() finds nothing, so an entry after a gap stays.
void TRPreference::removeNumberedEntries(PlistDict section, const QString& prefix) {
    for (int n = 0; section.remove(numberedEntry(prefix, n)); ++n) {
    }
}
