/*
 * Implements the property-list tree in memory: a value holding one of several types, and array and
 * dictionary handles whose copies share storage. A change through one handle shows through the
 * others, and deepCopy is the way to a separate tree. Dictionaries keep insertion order and treat
 * storing null as removal. Conversions between scalar types are lenient: text is read by its
 * leading part, and the fallback serves only types that have no conversion. The QVariant functions
 * walk the tree recursively in both directions.
 */
#include "wb/plist.h"

#include <QHash>
#include <QTimeZone>
#include <cmath>
#include <limits>

namespace wb {

// ---- PlistArray ---------------------------------------------------------------------------

struct PlistArray::Data {
    QList<PlistValue> items;
};

// Storage is allocated at once, even for an empty array, so the methods use d_ without a null
// check.
PlistArray::PlistArray() : d_(std::make_shared<Data>()) {}

PlistArray::PlistArray(std::initializer_list<PlistValue> values) : PlistArray() {
    d_->items = QList<PlistValue>(values);
}

qsizetype PlistArray::size() const { return d_->items.size(); }

// Outside the range this answers a null value instead of failing.
PlistValue PlistArray::at(qsizetype index) const {
    if (index < 0 || index >= d_->items.size()) return {};
    return d_->items.at(index);
}

PlistValue PlistArray::operator[](qsizetype index) const { return at(index); }

void PlistArray::append(const PlistValue& value) { d_->items.append(value); }

void PlistArray::insert(qsizetype index, const PlistValue& value) {
    // Clamped, not refused: with 3 items, index 10 appends and index -5 inserts at the front.
    d_->items.insert(std::clamp<qsizetype>(index, 0, d_->items.size()), value);
}

bool PlistArray::set(qsizetype index, const PlistValue& value) {
    if (index < 0 || index >= d_->items.size()) return false;
    d_->items[index] = value;
    return true;
}

bool PlistArray::removeAt(qsizetype index) {
    if (index < 0 || index >= d_->items.size()) return false;
    d_->items.removeAt(index);
    return true;
}

void PlistArray::clear() { d_->items.clear(); }

// The returned list does not follow later changes to the array, but arrays and dictionaries inside
// it still share their storage. The iterators below point into the live storage and do not survive
// a change to it.
QList<PlistValue> PlistArray::values() const { return d_->items; }
QList<PlistValue>::const_iterator PlistArray::begin() const { return d_->items.cbegin(); }
QList<PlistValue>::const_iterator PlistArray::end() const { return d_->items.cend(); }

namespace {
// Recurses together with the two deepCopy methods. Scalars need no special copy; only collections
// share mutable storage. The tree must not contain itself.
PlistValue deepCopyValue(const PlistValue& v) {
    if (v.isArray()) return v.toArray().deepCopy();
    if (v.isDict()) return v.toDict().deepCopy();
    return v;
}
}  // namespace

PlistArray PlistArray::deepCopy() const {
    PlistArray copy;
    copy.d_->items.reserve(d_->items.size());
    for (const PlistValue& v : d_->items) copy.d_->items.append(deepCopyValue(v));
    return copy;
}

bool operator==(const PlistArray& a, const PlistArray& b) {
    // The same storage is equal without a walk through the items.
    if (a.d_ == b.d_) return true;
    return a.d_->items == b.d_->items;
}

// ---- PlistDict ----------------------------------------------------------------------------

// Keys and values in parallel lists (the order). Larger dictionaries also keep an index from
// key to position; small ones (most records) are searched in order, which spares building a
// hash for each of many small dictionaries.
struct PlistDict::Data {
    // Size at which lookups change from a linear search to the hash; append and removeAt switch
    // over exactly here.
    static constexpr qsizetype kIndexFrom = 16;

    QList<QString> keys;
    QList<PlistValue> values;
    // Filled exactly when keys.size() >= kIndexFrom.
    QHash<QString, qsizetype> index;

    qsizetype find(const QString& key) const {
        if (keys.size() < kIndexFrom) {
            for (qsizetype i = 0; i < keys.size(); ++i) {
                if (keys[i] == key) return i;
            }
            return -1;
        }
        auto it = index.constFind(key);
        return it == index.cend() ? -1 : *it;
    }

    // The key must not be present yet, as nothing here looks for a duplicate; set searches first.
    void append(const QString& key, const PlistValue& value) {
        if (keys.isEmpty()) {
            keys.reserve(16);
            values.reserve(16);
        }
        keys.append(key);
        values.append(value);
        // The 16th key indexes all sixteen at once, since none was indexed before. From the 17th
        // on, only the new key is added, the 17th at position 16.
        if (keys.size() == kIndexFrom) {
            reindexFrom(0);
        } else if (keys.size() > kIndexFrom) {
            index.insert(key, keys.size() - 1);
        }
    }

    void removeAt(qsizetype pos) {
        // Has to come before the key leaves the list, because keys[pos] is still needed to find
        // its index entry.
        if (keys.size() >= kIndexFrom) index.remove(keys[pos]);
        keys.removeAt(pos);
        values.removeAt(pos);
        // Falling from 16 to 15 keys returns to linear search, and the index is emptied so that a
        // later 16th key starts it afresh.
        if (keys.size() < kIndexFrom) {
            index.clear();
        } else {
            // The entries behind the gap moved down by one. Removing position 5 of 20 renumbers
            // the keys now at 5 to 18, while 0 to 4 keep their numbers.
            reindexFrom(pos);
        }
    }

    void reindexFrom(qsizetype from) {
        for (qsizetype i = from; i < keys.size(); ++i) index[keys[i]] = i;
    }
};

PlistDict::PlistDict() : d_(std::make_shared<Data>()) {}

PlistDict::PlistDict(std::initializer_list<std::pair<QString, PlistValue>> entries) : PlistDict() {
    // Going through set means that a repeated key keeps its first place but takes the last value,
    // and that null entries are dropped: a=1, b=2, a=3 gives a=3, b=2.
    for (const auto& [k, v] : entries) set(k, v);
}

qsizetype PlistDict::size() const { return d_->keys.size(); }
bool PlistDict::contains(const QString& key) const { return d_->find(key) >= 0; }

// A null answer means that the key is absent, since set stores no nulls.
PlistValue PlistDict::value(const QString& key) const {
    const qsizetype i = d_->find(key);
    return i < 0 ? PlistValue() : d_->values.at(i);
}

PlistValue PlistDict::value(const QString& key, const PlistValue& fallback) const {
    const qsizetype i = d_->find(key);
    return i < 0 ? fallback : d_->values.at(i);
}

QStringList PlistDict::keys() const { return d_->keys; }

// Replacing a value keeps the key's position; a new key goes to the end. Null removes the key,
// which keeps nulls out of the dictionary.
void PlistDict::set(const QString& key, const PlistValue& value) {
    if (value.isNull()) {
        remove(key);
        return;
    }
    const qsizetype i = d_->find(key);
    if (i >= 0) {
        d_->values[i] = value;
        return;
    }
    d_->append(key, value);
}

bool PlistDict::remove(const QString& key) {
    const qsizetype i = d_->find(key);
    if (i < 0) return false;
    d_->removeAt(i);
    return true;
}

void PlistDict::clear() {
    d_->keys.clear();
    d_->values.clear();
    d_->index.clear();
}

// Returns the dictionary stored under the key, creating it if needed. A value of another type,
// such as an integer, is replaced by the new empty dictionary. The result shares storage with the
// stored one, so filling it fills this tree.
PlistDict PlistDict::ensureDict(const QString& key) {
    PlistValue v = value(key);
    if (v.isDict()) return v.toDict();
    PlistDict fresh;
    set(key, fresh);
    return fresh;
}

PlistArray PlistDict::ensureArray(const QString& key) {
    PlistValue v = value(key);
    if (v.isArray()) return v.toArray();
    PlistArray fresh;
    set(key, fresh);
    return fresh;
}

qsizetype PlistDict::entryCount() const { return d_->keys.size(); }
// The position must be from 0 to entryCount() - 1, and the reference holds only until the
// dictionary changes.
const QString& PlistDict::keyAt(qsizetype i) const { return d_->keys.at(i); }
const PlistValue& PlistDict::valueAt(qsizetype i) const { return d_->values.at(i); }

PlistDict PlistDict::deepCopy() const {
    PlistDict copy;
    copy.d_->keys = d_->keys;
    // The copy has the same keys at the same positions, so the index can be taken over as it is.
    copy.d_->index = d_->index;
    copy.d_->values.reserve(d_->values.size());
    for (const PlistValue& v : d_->values) copy.d_->values.append(deepCopyValue(v));
    return copy;
}

// Order does not matter: a=1, b=2 equals b=2, a=1. Keys are unique, so with equal sizes it is
// enough to find each key of a in b with an equal value.
bool operator==(const PlistDict& a, const PlistDict& b) {
    if (a.d_ == b.d_) return true;
    if (a.d_->keys.size() != b.d_->keys.size()) return false;
    for (qsizetype i = 0; i < a.d_->keys.size(); ++i) {
        const qsizetype j = b.d_->find(a.d_->keys[i]);
        if (j < 0) return false;
        if (!(a.d_->values[i] == b.d_->values[j])) return false;
    }
    return true;
}

// ---- PlistValue ---------------------------------------------------------------------------

PlistValue::PlistValue(const QDateTime& date) {
    // Dates are held in UTC, whatever zone they came in; an invalid date sets nothing.
    if (date.isValid()) v_ = date.toUTC();
}

const char* PlistValue::typeName(Type type) {
    switch (type) {
        case Type::Null:
            return "null";
        case Type::String:
            return "string";
        case Type::Integer:
            return "integer";
        case Type::Real:
            return "real";
        case Type::Boolean:
            return "boolean";
        case Type::Date:
            return "date";
        case Type::Data:
            return "data";
        case Type::Array:
            return "array";
        case Type::Dict:
            return "dict";
    }
    // Reached only by a number outside the enumeration.
    return "?";
}

namespace {

// Converts toward zero (2.9 gives 2, -2.9 gives -2) and clamps first, because casting a double
// that does not fit is undefined behavior. NaN gives 0.
qint64 clampToInt64(double r) {
    if (std::isnan(r)) return 0;
    // 2^63 is exactly representable; anything at or above it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    if (r >= kLimit) return std::numeric_limits<qint64>::max();
    // Strictly less: -2^63 itself fits.
    if (r < -kLimit) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(r);
}

qsizetype skipBlanks(QStringView s, qsizetype i) {
    while (i < s.size() && s[i].isSpace()) ++i;
    return i;
}

// The leading decimal integer of s, as -[NSString longLongValue] reads it (clamped).
qint64 leadingInteger(QStringView s) {
    qsizetype i = skipBlanks(s, 0);
    bool negative = false;
    // Takes one sign at most, so "+-5" stops at the minus and gives 0.
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
    // Accumulate as a negative number so that INT64_MIN fits.
    qint64 acc = 0;
    bool overflow = false;
    for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i) {
        const int digit = s[i].unicode() - u'0';
        // Tests whether acc * 10 - digit would fall below the minimum, without computing it. With
        // acc at -922337203685477580, the digit 8 gives a bound of the same number and passes,
        // reaching INT64_MIN exactly; the digit 9 gives -922337203685477579, and acc lies below
        // it.
        if (acc < (std::numeric_limits<qint64>::min() + digit) / 10) {
            overflow = true;
            break;
        }
        acc = acc * 10 - digit;
    }
    if (overflow)
        return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    if (negative) return acc;
    // Text such as "9223372036854775808" gets here with the minimum, whose negation does not fit,
    // so it clamps to the maximum.
    return acc == std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::max() : -acc;
}

// The leading decimal number of s, as -[NSString doubleValue] reads it.
double leadingReal(QStringView s) {
    const qsizetype start = skipBlanks(s, 0);
    qsizetype i = start;
    // Moves i past a run of digits and tells whether there was one.
    auto digits = [&] {
        const qsizetype from = i;
        while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') ++i;
        return i > from;
    };
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
    bool any = digits();
    if (i < s.size() && s[i] == u'.') {
        ++i;
        // digits() has to stand first: after "1." the other order would short-circuit and leave
        // the fraction unread.
        any = digits() || any;
    }
    if (!any) return 0.0;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        qsizetype mark = i++;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
        // An exponent mark without digits is not part of the number, so "3e+x" goes back to before
        // the "e" and reads as 3.
        if (!digits()) i = mark;
    }
    bool ok = false;
    const double r = s.sliced(start, i - start).toDouble(&ok);  // always the C locale
    return ok ? r : 0.0;
}

// One character decides, after blanks, a sign and zeros: "Yes", "true" and "007" are true; "no",
// "0" and empty text are false.
bool leadingBool(QStringView s) {
    qsizetype i = skipBlanks(s, 0);
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
    while (i < s.size() && s[i] == u'0') ++i;
    if (i >= s.size()) return false;
    const QChar c = s[i];
    return c == u'Y' || c == u'y' || c == u'T' || c == u't' || (c >= u'1' && c <= u'9');
}

}  // namespace

QString PlistValue::toString(const QString& fallback) const {
    switch (type()) {
        case Type::String:
            return std::get<QString>(v_);
        case Type::Integer:
            return QString::number(std::get<qint64>(v_));
        case Type::Real:
            // 17 significant digits let a double be read back exactly, at the price of texts like
            // "0.10000000000000001" for 0.1.
            return QString::number(std::get<double>(v_), 'g', 17);
        case Type::Boolean:
            return std::get<Bool>(v_).value ? QStringLiteral("1") : QStringLiteral("0");
        default:
            return fallback;
    }
}

// Text without a leading number gives 0, not the fallback: "abc" is 0, "12abc" is 12.
qint64 PlistValue::toInt(qint64 fallback) const {
    switch (type()) {
        case Type::Integer:
            return std::get<qint64>(v_);
        case Type::Real:
            return clampToInt64(std::get<double>(v_));
        case Type::Boolean:
            return std::get<Bool>(v_).value ? 1 : 0;
        case Type::String:
            return leadingInteger(std::get<QString>(v_));
        default:
            return fallback;
    }
}

double PlistValue::toReal(double fallback) const {
    switch (type()) {
        case Type::Integer:
            // Beyond 2^53 in magnitude, not every integer has an exact double, so the result may
            // be rounded.
            return static_cast<double>(std::get<qint64>(v_));
        case Type::Real:
            return std::get<double>(v_);
        case Type::Boolean:
            return std::get<Bool>(v_).value ? 1.0 : 0.0;
        case Type::String:
            return leadingReal(std::get<QString>(v_));
        default:
            return fallback;
    }
}

bool PlistValue::toBool(bool fallback) const {
    switch (type()) {
        case Type::Integer:
            return std::get<qint64>(v_) != 0;
        case Type::Real:
            // No truncation first: 0.5 is true here although toInt gives 0 for it.
            return std::get<double>(v_) != 0.0;
        case Type::Boolean:
            return std::get<Bool>(v_).value;
        case Type::String:
            return leadingBool(std::get<QString>(v_));
        default:
            return fallback;
    }
}

QDateTime PlistValue::toDate() const {
    if (isDate()) return std::get<QDateTime>(v_);
    return {};
}

QByteArray PlistValue::toData() const {
    if (isData()) return std::get<QByteArray>(v_);
    // Text is given as its UTF-8 bytes and is not decoded as base64.
    if (isString()) return std::get<QString>(v_).toUtf8();
    return {};
}

// For another type this is a new empty array that belongs to no tree, so what is added to it does
// not reach this value; toDict does the same. Use ensureArray or ensureDict to build inside a
// dictionary.
PlistArray PlistValue::toArray() const {
    if (isArray()) return std::get<PlistArray>(v_);
    return {};
}

PlistDict PlistValue::toDict() const {
    if (isDict()) return std::get<PlistDict>(v_);
    return {};
}

QVariant PlistValue::toVariant() const {
    switch (type()) {
        case Type::Null:
            return {};
        case Type::String:
            return std::get<QString>(v_);
        case Type::Integer:
            return std::get<qint64>(v_);
        case Type::Real:
            return std::get<double>(v_);
        case Type::Boolean:
            return std::get<Bool>(v_).value;
        case Type::Date:
            return std::get<QDateTime>(v_);
        case Type::Data:
            return std::get<QByteArray>(v_);
        case Type::Array: {
            QVariantList list;
            for (const PlistValue& v : std::get<PlistArray>(v_)) list.append(v.toVariant());
            return list;
        }
        case Type::Dict: {
            // QVariantMap sorts by key, so the dictionary's own order is lost, and a round trip
            // through fromVariant returns the keys sorted.
            QVariantMap map;
            std::get<PlistDict>(v_).forEach(
                [&](const QString& k, const PlistValue& v) { map.insert(k, v.toVariant()); });
            return map;
        }
    }
    return {};
}

// Types not listed give null, which the collections below leave out.
PlistValue PlistValue::fromVariant(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::QString:
            return v.toString();
        case QMetaType::Bool:
            return v.toBool();
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return v.toLongLong();
        case QMetaType::Double:
        case QMetaType::Float:
            return v.toDouble();
        case QMetaType::QDateTime:
            return v.toDateTime();
        case QMetaType::QByteArray:
            return v.toByteArray();
        case QMetaType::QStringList:
        case QMetaType::QVariantList: {
            PlistArray a;
            for (const QVariant& item : v.toList()) {
                PlistValue pv = fromVariant(item);
                // Dropping nulls moves later items forward: a list of 1, an invalid variant and 3
                // becomes 1, 3.
                if (!pv.isNull()) a.append(pv);
            }
            return a;
        }
        case QMetaType::QVariantMap:
        case QMetaType::QVariantHash: {
            PlistDict d;
            const QVariantMap map = v.toMap();
            // set drops entries whose value converts to null.
            for (auto it = map.cbegin(); it != map.cend(); ++it) d.set(it.key(), fromVariant(*it));
            return d;
        }
        default:
            return {};
    }
}

// The held type counts too, so the integer 1 and the real 1.0 are not equal.
bool operator==(const PlistValue& a, const PlistValue& b) { return a.v_ == b.v_; }

}  // namespace wb
