#pragma once
// The property-list object model of documents, preferences and resources: strings, numbers,
// dates, data, and mutable dictionaries and arrays.
//
// Scalars (string, integer, real, boolean, date, data) are held by value. Dictionaries and
// arrays are *shared handles*: copying a PlistDict or PlistArray (or a PlistValue holding one)
// gives a second handle to the same mutable collection, so two holders see each other's
// changes (preferences and documents hand out their sections this way). deepCopy() makes an
// independent copy.
//
//   wb::PlistDict prefs;                       // a new, empty dictionary
//   prefs.set("Font", "Osaka");
//   wb::PlistDict section = prefs.ensureDict("EditorEJ");   // shared with prefs
//   section.set("FontSize", 12);               // prefs sees it
//   qint64 size = prefs.value("EditorEJ").toDict().value("FontSize").toInt();
//
// Dictionaries keep their keys in insertion order (a replaced key keeps its place); a
// dictionary read from a file keeps the file's order.
//
// Thread safety: as with any shared mutable collection, a dictionary or array may be read from
// several threads at once but must not be changed while another thread uses it. Scalars are
// plain values.
//
// REQUIRES: no dictionary or array contains itself (directly or through others). The XML writer
// detects such a cycle and fails; deepCopy() and operator== must not be given one.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <concepts>
#include <initializer_list>
#include <memory>
#include <utility>
#include <variant>

namespace wb {

class PlistValue;

// A shared handle to a mutable array of values.
class PlistArray {
public:
    // A new, empty array.
    PlistArray();
    PlistArray(std::initializer_list<PlistValue> values);

    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }
    // The value at index; a null value when index is out of range.
    PlistValue at(qsizetype index) const;
    PlistValue operator[](qsizetype index) const;

    void append(const PlistValue& value);
    // Inserts before index; index is clamped to [0, size()].
    void insert(qsizetype index, const PlistValue& value);
    // Replaces the value at index. Returns false (and changes nothing) when out of range.
    bool set(qsizetype index, const PlistValue& value);
    // Returns false when out of range.
    bool removeAt(qsizetype index);
    void clear();

    // A snapshot of the values (scalars copied, nested collections still shared).
    QList<PlistValue> values() const;
    // Iteration over the current values. REQUIRES: the array is not changed while iterating.
    QList<PlistValue>::const_iterator begin() const;
    QList<PlistValue>::const_iterator end() const;

    // A new array with new copies of every nested array and dictionary.
    PlistArray deepCopy() const;
    // True when both handles refer to the same array.
    bool isSameAs(const PlistArray& other) const { return d_ == other.d_; }
    // Deep, element-wise equality.
    friend bool operator==(const PlistArray& a, const PlistArray& b);

private:
    struct Data;
    std::shared_ptr<Data> d_;
};

// A shared handle to a mutable dictionary from strings to values, in insertion order.
class PlistDict {
public:
    // A new, empty dictionary.
    PlistDict();
    PlistDict(std::initializer_list<std::pair<QString, PlistValue>> entries);

    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }
    bool contains(const QString& key) const;
    // The value for key; a null value (or `fallback`) when the key is absent.
    PlistValue value(const QString& key) const;
    PlistValue value(const QString& key, const PlistValue& fallback) const;
    // The keys in order.
    QStringList keys() const;

    // Sets the value for key: a new key goes last, an existing key keeps its place.
    // Setting a null value removes the key (a null value is never stored; removing is what
    // callers mean).
    void set(const QString& key, const PlistValue& value);
    void insert(const QString& key, const PlistValue& value) { set(key, value); }
    // Returns true when the key was present.
    bool remove(const QString& key);
    void clear();

    // The dictionary stored under key, shared; when the key is absent or holds something other
    // than a dictionary, a new empty dictionary is stored there first.
    PlistDict ensureDict(const QString& key);
    // Same for arrays.
    PlistArray ensureArray(const QString& key);

    // Calls f(key, value) for each entry in order. REQUIRES: f does not change this dictionary.
    template <typename F>
    void forEach(F&& f) const;

    // A new dictionary with new copies of every nested array and dictionary.
    PlistDict deepCopy() const;
    // True when both handles refer to the same dictionary.
    bool isSameAs(const PlistDict& other) const { return d_ == other.d_; }
    // Deep equality; key order does not matter.
    friend bool operator==(const PlistDict& a, const PlistDict& b);

private:
    struct Data;
    std::shared_ptr<Data> d_;
    // Used by forEach.
    qsizetype entryCount() const;
    const QString& keyAt(qsizetype i) const;
    const PlistValue& valueAt(qsizetype i) const;
};

// One property-list value, or null (absent).
class PlistValue {
public:
    enum class Type { Null, String, Integer, Real, Boolean, Date, Data, Array, Dict };

    PlistValue() = default;
    PlistValue(const QString& s) : v_(s) {}
    PlistValue(QStringView s) : v_(s.toString()) {}
    PlistValue(QLatin1StringView s) : v_(QString(s)) {}
    // UTF-8 text.
    PlistValue(const char* utf8) : v_(QString::fromUtf8(utf8)) {}
    // Any integer type but bool; unsigned values above INT64_MAX wrap, as a stored 64-bit
    // signed number does.
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) PlistValue(T i)
        : v_(static_cast<qint64>(i)) {}
    PlistValue(double r) : v_(r) {}
    PlistValue(float r) : v_(static_cast<double>(r)) {}
    // Only a real bool converts (a pointer does not become a boolean by accident).
    template <std::same_as<bool> B>
    PlistValue(B b) : v_(Bool{b}) {}
    // Stored in UTC. An invalid QDateTime gives a null value.
    PlistValue(const QDateTime& date);
    PlistValue(const QByteArray& data) : v_(data) {}
    PlistValue(const PlistArray& array) : v_(array) {}
    PlistValue(const PlistDict& dict) : v_(dict) {}

    Type type() const { return static_cast<Type>(v_.index()); }
    static const char* typeName(Type type);
    bool isNull() const { return type() == Type::Null; }
    bool isString() const { return type() == Type::String; }
    bool isInteger() const { return type() == Type::Integer; }
    bool isReal() const { return type() == Type::Real; }
    bool isNumber() const { return isInteger() || isReal() || isBoolean(); }
    bool isBoolean() const { return type() == Type::Boolean; }
    bool isDate() const { return type() == Type::Date; }
    bool isData() const { return type() == Type::Data; }
    bool isArray() const { return type() == Type::Array; }
    bool isDict() const { return type() == Type::Dict; }

    // Conversions as the readers of stored files expect them:
    // toString: a string as is; numbers in decimal; otherwise `fallback`.
    QString toString(const QString& fallback = {}) const;
    // toInt: integers as is; reals truncated toward zero (clamped to the qint64 range); booleans
    // 1/0; strings by their leading decimal integer (as intValue does: "12px" -> 12, "x" -> 0);
    // otherwise `fallback`.
    qint64 toInt(qint64 fallback = 0) const;
    // toReal: numbers; strings by their leading decimal number; otherwise `fallback`.
    double toReal(double fallback = 0.0) const;
    // toBool: booleans; numbers != 0; strings as boolValue reads them (leading "Y", "y", "T",
    // "t" or a non-zero digit, after optional blanks, sign and zeros); otherwise `fallback`.
    bool toBool(bool fallback = false) const;
    // Dates as a UTC QDateTime; otherwise an invalid QDateTime.
    QDateTime toDate() const;
    // Data as is; strings as UTF-8; otherwise empty.
    QByteArray toData() const;
    // The shared array or dictionary. For any other value, a new empty (unattached) collection.
    PlistArray toArray() const;
    PlistDict toDict() const;

    // QVariant form: QString, qint64, double, bool, QDateTime, QByteArray, QVariantList,
    // QVariantMap (a deep snapshot; key order is lost), or an invalid QVariant for null.
    QVariant toVariant() const;
    // From the same types (and other numeric types, QStringList, QVariantHash); anything else
    // gives a null value.
    static PlistValue fromVariant(const QVariant& v);

    // Same type and equal value; arrays and dictionaries compare deeply; reals compare with ==
    // (so NaN is unequal to itself); integer 1 and real 1.0 are different values.
    friend bool operator==(const PlistValue& a, const PlistValue& b);

private:
    struct Bool {
        bool value;
        friend bool operator==(Bool a, Bool b) { return a.value == b.value; }
    };
    // The order matches Type.
    std::variant<std::monostate, QString, qint64, double, Bool, QDateTime, QByteArray, PlistArray,
                 PlistDict>
        v_;
};

template <typename F>
void PlistDict::forEach(F&& f) const {
    const qsizetype n = entryCount();
    for (qsizetype i = 0; i < n; ++i) f(keyAt(i), valueAt(i));
}

}  // namespace wb
