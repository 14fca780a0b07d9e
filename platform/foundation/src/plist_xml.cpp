#include "wb/plist_xml.h"

#include <locale.h>
#include <plist/plist.h>

#include <QFile>
#include <QRegularExpression>
#include <QTimeZone>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "wb/atomic_file.h"
#include "wb/parallel_for.h"

namespace wb {
namespace {

// Seconds from 1970-01-01 to 2001-01-01, the epoch of property-list dates.
constexpr qint64 kPlistEpoch = 978307200;

// libplist reads and writes reals with the C library, which follows LC_NUMERIC (and Qt sets the
// process locale from the environment). Switch this thread to the C locale around every call.
class CNumericLocale {
public:
    CNumericLocale() : c_(::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr))) {
        if (c_) old_ = ::uselocale(c_);
    }
    ~CNumericLocale() {
        if (c_) {
            ::uselocale(old_);
            ::freelocale(c_);
        }
    }
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
    locale_t c_;
    locale_t old_ = LC_GLOBAL_LOCALE;
};

// ---- Reading ------------------------------------------------------------------------------

// libplist 2.2 is lenient (it accepts trailing garbage, a key without a value, "abc" as an
// integer, octal integers, ...) and recurses without limit. So every document first passes this
// strict check of the plist grammar; only a document that passes is handed to libplist, and
// libplist's reading of it is then the same as any other reader's.
class Validator {
public:
    explicit Validator(const QByteArray& xml) : r_(xml) {}

    bool run() {
        if (!prolog()) return false;
        if (r_.name() != u"plist") return fail(QStringLiteral("the root element is not <plist>"));
        QXmlStreamReader::TokenType t = next();
        if (t == QXmlStreamReader::EndElement)
            return fail(QStringLiteral("the property list is empty"));
        if (t != QXmlStreamReader::StartElement) return unexpected();
        if (!value(1)) return false;
        t = next();
        if (t != QXmlStreamReader::EndElement) {
            return fail(QStringLiteral("<plist> holds more than one value"));
        }
        // Only comments, processing instructions and blanks may follow.
        for (;;) {
            t = r_.readNext();
            if (t == QXmlStreamReader::EndDocument) return true;
            if (t == QXmlStreamReader::Comment || t == QXmlStreamReader::ProcessingInstruction ||
                (t == QXmlStreamReader::Characters && r_.isWhitespace())) {
                continue;
            }
            return unexpected();
        }
    }

    QString error() const {
        return QStringLiteral("line %1, column %2: %3").arg(line_).arg(column_).arg(message_);
    }

private:
    bool fail(const QString& message) {
        if (message_.isEmpty()) {
            message_ = message;
            line_ = r_.lineNumber();
            column_ = r_.columnNumber();
        }
        return false;
    }

    bool unexpected() {
        if (r_.hasError()) return fail(r_.errorString());
        switch (r_.tokenType()) {
            case QXmlStreamReader::Characters:
                return fail(QStringLiteral("unexpected text \"%1\"").arg(r_.text().left(20)));
            case QXmlStreamReader::StartElement:
                return fail(QStringLiteral("unexpected <%1>").arg(r_.name()));
            case QXmlStreamReader::EndElement:
                return fail(QStringLiteral("unexpected </%1>").arg(r_.name()));
            default:
                return fail(QStringLiteral("unexpected %1").arg(r_.tokenString()));
        }
    }

    // Up to and including the root element's start tag.
    bool prolog() {
        for (;;) {
            switch (r_.readNext()) {
                case QXmlStreamReader::StartDocument: {
                    const QStringView enc = r_.documentEncoding();
                    if (!enc.isEmpty() && enc.compare(u"UTF-8", Qt::CaseInsensitive) != 0) {
                        return fail(
                            QStringLiteral("encoding %1 is not supported (only UTF-8)").arg(enc));
                    }
                    break;
                }
                case QXmlStreamReader::DTD:
                    if (r_.text().contains(u'[')) {
                        return fail(
                            QStringLiteral("a document type with declarations is not supported"));
                    }
                    break;
                case QXmlStreamReader::Comment:
                case QXmlStreamReader::ProcessingInstruction:
                    break;
                case QXmlStreamReader::Characters:
                    if (!r_.isWhitespace()) return unexpected();
                    break;
                case QXmlStreamReader::StartElement:
                    return true;
                default:
                    return unexpected();
            }
        }
    }

    // The next token that is not a blank, a comment or a processing instruction.
    QXmlStreamReader::TokenType next() {
        for (;;) {
            const QXmlStreamReader::TokenType t = r_.readNext();
            if (t == QXmlStreamReader::Comment || t == QXmlStreamReader::ProcessingInstruction ||
                (t == QXmlStreamReader::Characters && r_.isWhitespace())) {
                continue;
            }
            return t;
        }
    }

    bool text(QString* out) {
        *out = r_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (r_.hasError()) return fail(r_.errorString());
        return true;
    }

    // REQUIRES: the current token is the start tag of a value.
    bool value(int depth) {
        if (depth > kPlistMaxDepth)
            return fail(QStringLiteral("arrays and dictionaries nest too deeply"));
        const QString name = r_.name().toString();
        if (name == u"dict") return dict(depth);
        if (name == u"array") return array(depth);
        QString s;
        if (name == u"string") return text(&s);
        if (!text(&s)) return false;
        const QString trimmed = s.trimmed();
        if (name == u"integer") return integer(trimmed);
        if (name == u"real") return real(trimmed);
        if (name == u"date") return date(s);
        if (name == u"data") return data(s);
        if (name == u"true" || name == u"false") {
            return trimmed.isEmpty() || fail(QStringLiteral("<%1> holds text").arg(name));
        }
        if (name == u"key") return fail(QStringLiteral("<key> outside a dictionary"));
        return fail(QStringLiteral("unknown element <%1>").arg(name));
    }

    bool dict(int depth) {
        for (;;) {
            QXmlStreamReader::TokenType t = next();
            if (t == QXmlStreamReader::EndElement) return true;
            if (t != QXmlStreamReader::StartElement) return unexpected();
            if (r_.name() != u"key")
                return fail(QStringLiteral("a dictionary value without a <key>"));
            QString key;
            if (!text(&key)) return false;
            t = next();
            if (t == QXmlStreamReader::StartElement && r_.name() != u"key") {
                if (!value(depth + 1)) return false;
                continue;
            }
            if (t == QXmlStreamReader::Invalid) return unexpected();
            return fail(QStringLiteral("the key \"%1\" has no value").arg(key.left(40)));
        }
    }

    bool array(int depth) {
        for (;;) {
            const QXmlStreamReader::TokenType t = next();
            if (t == QXmlStreamReader::EndElement) return true;
            if (t != QXmlStreamReader::StartElement) return unexpected();
            if (!value(depth + 1)) return false;
        }
    }

    bool integer(const QString& s) {
        // Decimal without leading zeros (libplist would read "010" as octal), or hexadecimal.
        static const QRegularExpression re(
            QStringLiteral("^[+-]?(0[xX][0-9a-fA-F]+|0|[1-9][0-9]*)$"));
        if (!re.match(s).hasMatch())
            return fail(QStringLiteral("\"%1\" is not an integer").arg(s.left(40)));
        QString digits = s;
        bool negative = false;
        if (digits.startsWith(u'+') || digits.startsWith(u'-')) {
            negative = digits.startsWith(u'-');
            digits.remove(0, 1);
        }
        bool ok = false;
        const bool hex = digits.startsWith(u"0x", Qt::CaseInsensitive);
        const quint64 magnitude =
            hex ? digits.mid(2).toULongLong(&ok, 16) : digits.toULongLong(&ok, 10);
        const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                       : quint64(std::numeric_limits<qint64>::max());
        if (!ok || magnitude > limit)
            return fail(QStringLiteral("the integer %1 is out of range").arg(s.left(40)));
        return true;
    }

    bool real(const QString& s) {
        static const QRegularExpression re(
            QStringLiteral(
                "^[+-]?(([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?|nan|inf|infinity)$"),
            QRegularExpression::CaseInsensitiveOption);
        if (!re.match(s).hasMatch())
            return fail(QStringLiteral("\"%1\" is not a real number").arg(s.left(40)));
        return true;
    }

    bool date(const QString& s) {
        static const QRegularExpression re(QStringLiteral(
            "^([0-9]{4})-([0-9]{2})-([0-9]{2})T([0-9]{2}):([0-9]{2}):([0-9]{2})(\\.[0-9]+)?Z$"));
        const QRegularExpressionMatch m = re.match(s);
        if (!m.hasMatch()) return fail(QStringLiteral("\"%1\" is not a date").arg(s.left(40)));
        const QDate day(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        if (!day.isValid() || !time.isValid())
            return fail(QStringLiteral("\"%1\" is not a date").arg(s));
        const qint64 secs = QDateTime(day, time, Qt::UTC).toSecsSinceEpoch() - kPlistEpoch;
        if (secs < std::numeric_limits<qint32>::min() ||
            secs > std::numeric_limits<qint32>::max()) {
            return fail(QStringLiteral("the date %1 is out of range").arg(s));
        }
        return true;
    }

    bool data(const QString& s) {
        for (QChar c : s) {
            const char16_t u = c.unicode();
            const bool ok = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
                            (u >= u'0' && u <= u'9') || u == u'+' || u == u'/' || u == u'=' ||
                            c.isSpace();
            if (!ok) return fail(QStringLiteral("<data> holds a character that is not base64"));
        }
        return true;
    }

    QXmlStreamReader r_;
    QString message_;
    qint64 line_ = 0;
    qint64 column_ = 0;
};

// The bytes the validator sees. Control characters (other than tab, line feed and carriage
// return) and U+FFFE/U+FFFF are not XML characters, but libplist writes them as they are, so
// they are read back as they are: the validator sees a blank in their place.
QByteArray validatorCopy(const QByteArray& xml) {
    QByteArray copy = xml;
    char* p = copy.data();
    const qsizetype n = copy.size();
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            p[i] = ' ';
        } else if (c == 0xEF && i + 2 < n && static_cast<unsigned char>(p[i + 1]) == 0xBF &&
                   (static_cast<unsigned char>(p[i + 2]) & 0xFE) == 0xBE) {
            p[i] = p[i + 1] = p[i + 2] = ' ';
            i += 2;
        }
    }
    return copy;
}

QString takeString(char* s) {
    QString result = s ? QString::fromUtf8(s) : QString();
    std::free(s);
    return result;
}

// REQUIRES: the tree passed the Validator (so its depth is bounded).
PlistValue fromNode(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t b = 0;
            plist_get_bool_val(node, &b);
            return b != 0;
        }
        case PLIST_UINT: {
            // Negative integers are kept as their two's complement.
            uint64_t u = 0;
            plist_get_uint_val(node, &u);
            return static_cast<qint64>(u);
        }
        case PLIST_UID: {
            uint64_t u = 0;
            plist_get_uid_val(node, &u);
            return static_cast<qint64>(u);
        }
        case PLIST_REAL: {
            double r = 0;
            plist_get_real_val(node, &r);
            return r;
        }
        case PLIST_STRING:
        case PLIST_KEY: {
            char* s = nullptr;
            plist_get_string_val(node, &s);
            return takeString(s);
        }
        case PLIST_DATE: {
            int32_t sec = 0, usec = 0;
            plist_get_date_val(node, &sec, &usec);
            return QDateTime::fromMSecsSinceEpoch((kPlistEpoch + sec) * 1000 + usec / 1000,
                                                  Qt::UTC);
        }
        case PLIST_DATA: {
            char* bytes = nullptr;
            uint64_t length = 0;
            plist_get_data_val(node, &bytes, &length);
            QByteArray data(bytes, bytes ? static_cast<qsizetype>(length) : 0);
            std::free(bytes);
            return data;
        }
        case PLIST_ARRAY: {
            PlistArray array;
            const uint32_t n = plist_array_get_size(node);
            for (uint32_t i = 0; i < n; ++i) {
                PlistValue v = fromNode(plist_array_get_item(node, i));
                if (!v.isNull()) array.append(v);
            }
            return array;
        }
        case PLIST_DICT: {
            PlistDict dict;
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            for (;;) {
                char* key = nullptr;
                plist_t item = nullptr;
                plist_dict_next_item(node, it, &key, &item);
                if (!item) {
                    std::free(key);
                    break;
                }
                const QString k = takeString(key);
                dict.set(k, fromNode(item));
            }
            std::free(it);
            return dict;
        }
        default:
            return {};
    }
}

struct PlistFree {
    void operator()(plist_t p) const { plist_free(p); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

// ---- Writing ------------------------------------------------------------------------------

class LibplistWriter {
public:
    PlistPtr node(const PlistValue& v, int depth) {
        switch (v.type()) {
            case PlistValue::Type::Null:
                return fail(QStringLiteral("a null value cannot be written"));
            case PlistValue::Type::String: {
                QByteArray utf8;
                if (!utf8String(v.toString(), &utf8)) return nullptr;
                return PlistPtr(plist_new_string(utf8.constData()));
            }
            case PlistValue::Type::Integer:
                return PlistPtr(plist_new_uint(static_cast<uint64_t>(v.toInt())));
            case PlistValue::Type::Real:
                return PlistPtr(plist_new_real(v.toReal()));
            case PlistValue::Type::Boolean:
                return PlistPtr(plist_new_bool(v.toBool() ? 1 : 0));
            case PlistValue::Type::Date: {
                const qint64 ms = v.toDate().toMSecsSinceEpoch();
                // Whole seconds, rounded down (toward the past).
                const qint64 secs = (ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000)) - kPlistEpoch;
                if (secs < std::numeric_limits<qint32>::min() ||
                    secs > std::numeric_limits<qint32>::max()) {
                    return fail(QStringLiteral("the date %1 is out of range")
                                    .arg(v.toDate().toString(Qt::ISODate)));
                }
                return PlistPtr(plist_new_date(static_cast<int32_t>(secs), 0));
            }
            case PlistValue::Type::Data: {
                const QByteArray data = v.toData();
                return PlistPtr(
                    plist_new_data(data.constData(), static_cast<uint64_t>(data.size())));
            }
            case PlistValue::Type::Array: {
                if (depth > kPlistMaxDepth) return tooDeep();
                PlistPtr array(plist_new_array());
                qsizetype i = 0;
                for (const PlistValue& item : v.toArray()) {
                    path_.append(QString::number(i++));
                    PlistPtr child = node(item, depth + 1);
                    if (!child) return nullptr;
                    path_.removeLast();
                    plist_array_append_item(array.get(), child.release());
                }
                return array;
            }
            case PlistValue::Type::Dict: {
                if (depth > kPlistMaxDepth) return tooDeep();
                PlistPtr dict(plist_new_dict());
                bool ok = true;
                v.toDict().forEach([&](const QString& key, const PlistValue& item) {
                    if (!ok) return;
                    path_.append(key);
                    QByteArray k;
                    PlistPtr child;
                    if (!utf8String(key, &k) || !(child = node(item, depth + 1))) {
                        ok = false;
                        return;
                    }
                    path_.removeLast();
                    plist_dict_set_item(dict.get(), k.constData(), child.release());
                });
                if (!ok) return nullptr;
                return dict;
            }
        }
        return fail(QStringLiteral("unknown value type"));
    }

    QString error() const {
        if (path_.isEmpty()) return message_;
        return QStringLiteral("%1 (at /%2)").arg(message_, path_.join(u'/'));
    }

private:
    PlistPtr fail(const QString& message) {
        message_ = message;
        return nullptr;
    }
    PlistPtr tooDeep() {
        return fail(
            QStringLiteral("arrays and dictionaries nest too deeply (or contain themselves)"));
    }
    bool utf8String(const QString& s, QByteArray* out) {
        if (s.contains(QChar(0))) {
            fail(QStringLiteral("a string or key holds U+0000"));
            return false;
        }
        *out = s.toUtf8();
        return true;
    }

    QStringList path_;
    QString message_;
};

// ---- Checks before any parsing -------------------------------------------------------------

// The bytes without a leading UTF-8 byte-order mark (libplist does not skip one). No copy.
QByteArray withoutByteOrderMark(const QByteArray& xml) {
    if (!xml.startsWith("\xEF\xBB\xBF")) return xml;
    return QByteArray::fromRawData(xml.constData() + 3, xml.size() - 3);
}

// The checks that look at the start and size only.
bool precheckShape(const QByteArray& xml, QString* error) {
    auto failed = [&](const QString& message) {
        if (error) *error = message;
        return false;
    };
    if (xml.startsWith("bplist"))
        return failed(QStringLiteral("binary property lists are not supported"));
    if (xml.startsWith("\xFE\xFF") || xml.startsWith("\xFF\xFE")) {
        return failed(QStringLiteral("UTF-16 property lists are not supported"));
    }
    if (xml.size() >= qsizetype(std::numeric_limits<uint32_t>::max())) {
        return failed(QStringLiteral("the property list is too large"));
    }
    return true;
}

// The checks that scan the whole text (a file the one-pass reader accepts passes them).
bool precheckContents(const QByteArray& xml, QString* error) {
    auto failed = [&](const QString& message) {
        if (error) *error = message;
        return false;
    };
    if (const qsizetype nul = xml.indexOf('\0'); nul >= 0) {
        return failed(QStringLiteral("byte %1: a NUL byte is not allowed").arg(nul));
    }
    // Blank as QByteArray::trimmed() sees it, without copying a large file.
    const bool blank = std::all_of(xml.cbegin(), xml.cend(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    });
    if (blank) return failed(QStringLiteral("the property list is empty"));
    return true;
}

bool precheck(const QByteArray& xml, QString* error) {
    return precheckShape(xml, error) && precheckContents(xml, error);
}

// The validating path: the strict grammar check, then libplist. REQUIRES: precheck passed.
PlistValue readValidated(const QByteArray& xml, QString* error) {
    auto failed = [&](const QString& message) {
        if (error) *error = message;
        return PlistValue();
    };
    Validator validator(validatorCopy(xml));
    if (!validator.run()) return failed(validator.error());

    plist_t root = nullptr;
    {
        CNumericLocale c;
        plist_from_xml(xml.constData(), static_cast<uint32_t>(xml.size()), &root);
    }
    if (!root) return failed(QStringLiteral("libplist could not read the property list"));
    PlistPtr owner(root);
    PlistValue value = fromNode(root);
    if (value.isNull()) return failed(QStringLiteral("the property list holds no value"));
    if (error) error->clear();
    return value;
}

// libplist's reading of one real or date element, so that the one-pass reader gives exactly
// its values for these rare, locale- and calendar-sensitive texts. REQUIRES: `text` passed the
// validator's check for the element.
PlistValue libplistScalar(const char* tag, const char* text, qsizetype length) {
    QByteArray xml = "<plist><";
    xml += tag;
    xml += '>';
    xml.append(text, length);
    xml += "</";
    xml += tag;
    xml += "></plist>";
    plist_t root = nullptr;
    {
        CNumericLocale c;
        plist_from_xml(xml.constData(), static_cast<uint32_t>(xml.size()), &root);
    }
    if (!root) return {};
    PlistPtr owner(root);
    return fromNode(root);
}

// ---- Writing in one pass ------------------------------------------------------------------

// Writes the bytes libplist's plist_to_xml writes for the same tree (the tests compare the
// two), straight from the values: tab indentation by depth, "&", "<" and ">" escaped in
// strings and keys, reals as "%.17g" with libplist's spellings of zero, infinities and NaN,
// base64 in lines of 76 - 8 * min(depth, 8) characters.
class FastWriter {
public:
    FastWriter() { out_.reserve(4096); }

    // `depth` is 1 for the root (as in LibplistWriter); the indentation is depth - 1 tabs.
    bool write(const PlistValue& root, int depth) {
        start(estimate(root, depth));
        if (!node(root, depth)) return false;
        finish();
        return true;
    }

    // Writing piece by piece (PlistXmlWriter): the prolog, with room for about `expected`
    // bytes; then values and collections opened and closed in order; then finish().
    void start(qsizetype expected) {
        static constexpr char prolog[] =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
            "<plist version=\"1.0\">\n";
        // Room for the whole text at once: a large file is then written once, not copied at
        // each doubling (pages reserved beyond the end are never touched).
        // Large pages are not asked for: where the system must first compact memory to find
        // them, the first touch of a large buffer stalls for far longer (tenths of a second)
        // than the small pages' faults cost.
        out_.reserve(256 + std::max<qsizetype>(expected, 0));
        append(prolog, sizeof(prolog) - 1);
    }
    void finish() { append("</plist>\n"); }

    // A collection is opened at the depth of a value there. Its start tag waits for its first
    // entry, as an empty one is written "<dict/>" or "<array/>".
    bool begin(bool dict) {
        if (!valuePlace()) return false;
        const int depth = open_.empty() ? 1 : open_.back().depth + 1;
        if (depth > kPlistMaxDepth) return tooDeep();
        open_.push_back({depth, dict, false, false});
        return true;
    }
    bool end() {
        if (open_.empty() || open_.back().keyWritten)
            return fail(QStringLiteral("a collection was closed out of order"));
        const Open o = open_.back();
        open_.pop_back();
        tabs(o.depth - 1);
        if (!o.started) {
            if (o.dict) {
                append("<dict/>\n");
            } else {
                append("<array/>\n");
            }
        } else if (o.dict) {
            append("</dict>\n");
        } else {
            append("</array>\n");
        }
        rootDone_ = open_.empty();
        return true;
    }
    bool key(const QString& key) {
        if (open_.empty() || !open_.back().dict || open_.back().keyWritten)
            return fail(QStringLiteral("a key outside a dictionary"));
        Open& o = open_.back();
        startTag(o);
        tabs(o.depth);
        append("<key>");
        if (!text(key)) return false;
        append("</key>\n");
        o.keyWritten = true;
        return true;
    }
    bool value(const PlistValue& v) {
        if (!valuePlace()) return false;
        if (open_.empty()) {
            if (!node(v, 1)) return false;
            rootDone_ = true;
            return true;
        }
        return node(v, open_.back().depth + 1);
    }
    bool complete() const { return open_.empty() && rootDone_; }

    QByteArrayView pending() const { return QByteArrayView(out_.constData(), size_); }
    void clearPending() { size_ = 0; }

    QByteArray take() {
        out_.resize(size_);
        size_ = 0;
        return std::move(out_);
    }

    QString error() const {
        if (path_.isEmpty()) return message_;
        QStringList path = path_;
        std::reverse(path.begin(), path.end());
        return QStringLiteral("%1 (at /%2)").arg(message_, path.join(u'/'));
    }

private:
    struct Open {
        int depth;        // of the collection itself (1 for the root)
        bool dict;
        bool started;     // its start tag is written
        bool keyWritten;  // a dictionary's key waits for its value
    };

    void startTag(Open& o) {
        if (o.started) return;
        tabs(o.depth - 1);
        if (o.dict) {
            append("<dict>\n");
        } else {
            append("<array>\n");
        }
        o.started = true;
    }

    // Where a value may go next: the root (once), an array, or after a dictionary's key.
    // Readies the place (the collection's start tag, the key's turn).
    bool valuePlace() {
        if (open_.empty()) {
            return !rootDone_ || fail(QStringLiteral("a property list holds one root value"));
        }
        Open& o = open_.back();
        if (o.dict) {
            if (!o.keyWritten) return fail(QStringLiteral("a dictionary value without a key"));
            o.keyWritten = false;
        }
        startTag(o);
        return true;
    }

    // Room for n more bytes; returns where they go.
    char* grow(qsizetype n) {
        if (size_ + n > out_.size()) out_.resize(std::max(out_.size() * 2, size_ + n));
        char* at = out_.data() + size_;
        size_ += n;
        return at;
    }
    void append(const char* s, qsizetype n) { std::memcpy(grow(n), s, size_t(n)); }
    template <size_t N>
    void append(const char (&s)[N]) {
        append(s, qsizetype(N - 1));
    }
    void tabs(int n) {
        if (n > 0) std::memset(grow(n), '\t', size_t(n));
    }

    bool fail(const QString& message) {
        message_ = message;
        return false;
    }
    bool tooDeep() {
        return fail(
            QStringLiteral("arrays and dictionaries nest too deeply (or contain themselves)"));
    }

    // UTF-16 to UTF-8 with the markup characters escaped; a lone surrogate becomes U+FFFD, as
    // in QString::toUtf8. Fails on U+0000.
    bool text(const QString& s) {
        const char16_t* p = reinterpret_cast<const char16_t*>(s.utf16());
        const qsizetype n = s.size();
        // At most 3 bytes per UTF-16 unit; "&amp;" is 5 for 1.
        char* o = grow(n * 5);
        char* const start = o;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = p[i];
            if (c < 0x80) {
                if (c == 0) {
                    size_ -= n * 5;
                    return fail(QStringLiteral("a string or key holds U+0000"));
                }
                if (c == '&') {
                    std::memcpy(o, "&amp;", 5), o += 5;
                } else if (c == '<') {
                    std::memcpy(o, "&lt;", 4), o += 4;
                } else if (c == '>') {
                    std::memcpy(o, "&gt;", 4), o += 4;
                } else {
                    *o++ = char(c);
                }
            } else if (c < 0x800) {
                *o++ = char(0xC0 | (c >> 6));
                *o++ = char(0x80 | (c & 0x3F));
            } else if (c >= 0xD800 && c <= 0xDFFF) {
                if (c <= 0xDBFF && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF) {
                    const char32_t u = 0x10000 + ((char32_t(c) - 0xD800) << 10) +
                                       (char32_t(p[i + 1]) - 0xDC00);
                    ++i;
                    *o++ = char(0xF0 | (u >> 18));
                    *o++ = char(0x80 | ((u >> 12) & 0x3F));
                    *o++ = char(0x80 | ((u >> 6) & 0x3F));
                    *o++ = char(0x80 | (u & 0x3F));
                } else {
                    *o++ = char(0xEF), *o++ = char(0xBF), *o++ = char(0xBD);
                }
            } else {
                *o++ = char(0xE0 | (c >> 12));
                *o++ = char(0x80 | ((c >> 6) & 0x3F));
                *o++ = char(0x80 | (c & 0x3F));
            }
        }
        size_ -= n * 5 - (o - start);
        return true;
    }

    void integer(qint64 v) {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        append(buf, r.ptr - buf);
    }

    void real(double v) {
        if (std::isnan(v)) {
            append("nan");
        } else if (std::isinf(v)) {
            if (v > 0) {
                append("+infinity");
            } else {
                append("-infinity");
            }
        } else if (v == 0) {
            append("0.0");
        } else {
            char buf[40];
            const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 17);
            append(buf, r.ptr - buf);
        }
    }

    void base64(const QByteArray& data, int depth) {
        static constexpr char alphabet[] =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        const int indent = std::min(depth, 8);
        const qsizetype perLine = (76 - 8 * indent) / 4 * 3;  // bytes per line
        const auto* p = reinterpret_cast<const uchar*>(data.constData());
        const qsizetype n = data.size();
        for (qsizetype at = 0; at < n; at += perLine) {
            const qsizetype len = std::min(perLine, n - at);
            tabs(indent);
            char* o = grow((len + 2) / 3 * 4 + 1);
            const uchar* q = p + at;
            qsizetype i = 0;
            for (; i + 3 <= len; i += 3) {
                const uint32_t w = (uint32_t(q[i]) << 16) | (uint32_t(q[i + 1]) << 8) | q[i + 2];
                *o++ = alphabet[w >> 18];
                *o++ = alphabet[(w >> 12) & 63];
                *o++ = alphabet[(w >> 6) & 63];
                *o++ = alphabet[w & 63];
            }
            if (len - i == 1) {
                const uint32_t w = uint32_t(q[i]) << 16;
                *o++ = alphabet[w >> 18];
                *o++ = alphabet[(w >> 12) & 63];
                *o++ = '=';
                *o++ = '=';
            } else if (len - i == 2) {
                const uint32_t w = (uint32_t(q[i]) << 16) | (uint32_t(q[i + 1]) << 8);
                *o++ = alphabet[w >> 18];
                *o++ = alphabet[(w >> 12) & 63];
                *o++ = alphabet[(w >> 6) & 63];
                *o++ = '=';
            }
            *o++ = '\n';
        }
    }

    // At least the bytes node() writes for v (more for texts, which are counted at their
    // longest). Gives up at the depth limit, where node() fails anyway (and so a collection
    // that contains itself, even several times, costs no more than one descent).
    qsizetype estimate(const PlistValue& v, int depth) {
        if (estimateGaveUp_) return 0;
        const qsizetype indent = depth - 1;
        switch (v.type()) {
            case PlistValue::Type::String:
                return indent + 20 + 3 * v.toString().size();
            case PlistValue::Type::Data: {
                const qsizetype n = v.toData().size();
                const int lineIndent = std::min(depth - 1, 8);
                const qsizetype perLine = (76 - 8 * lineIndent) / 4 * 3;
                return 2 * indent + 20 + (n + 2) / 3 * 4 + (n / perLine + 1) * (lineIndent + 1);
            }
            case PlistValue::Type::Array: {
                if (depth > kPlistMaxDepth) return estimateGaveUp_ = true, 0;
                qsizetype n = 2 * indent + 20;
                for (const PlistValue& item : v.toArray()) {
                    n += estimate(item, depth + 1);
                    if (estimateGaveUp_) return 0;
                }
                return n;
            }
            case PlistValue::Type::Dict: {
                if (depth > kPlistMaxDepth) return estimateGaveUp_ = true, 0;
                qsizetype n = 2 * indent + 20;
                v.toDict().forEach([&](const QString& key, const PlistValue& item) {
                    if (estimateGaveUp_) return;
                    n += indent + 20 + 3 * key.size() + estimate(item, depth + 1);
                });
                return estimateGaveUp_ ? 0 : n;
            }
            default:
                return indent + 60;
        }
    }

    // One value at `depth` (1 for the root), indented by depth - 1 tabs, with its line end.
    bool node(const PlistValue& v, int depth) {
        const int indent = depth - 1;
        switch (v.type()) {
            case PlistValue::Type::Null:
                return fail(QStringLiteral("a null value cannot be written"));
            case PlistValue::Type::String: {
                tabs(indent);
                append("<string>");
                if (!text(v.toString())) return false;
                append("</string>\n");
                return true;
            }
            case PlistValue::Type::Integer:
                tabs(indent);
                append("<integer>");
                integer(v.toInt());
                append("</integer>\n");
                return true;
            case PlistValue::Type::Real:
                tabs(indent);
                append("<real>");
                real(v.toReal());
                append("</real>\n");
                return true;
            case PlistValue::Type::Boolean:
                tabs(indent);
                if (v.toBool()) {
                    append("<true/>\n");
                } else {
                    append("<false/>\n");
                }
                return true;
            case PlistValue::Type::Date: {
                const QDateTime date = v.toDate();
                const qint64 ms = date.toMSecsSinceEpoch();
                // Whole seconds, rounded down (toward the past).
                const qint64 secs = (ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000)) - kPlistEpoch;
                if (secs < std::numeric_limits<qint32>::min() ||
                    secs > std::numeric_limits<qint32>::max()) {
                    return fail(QStringLiteral("the date %1 is out of range")
                                    .arg(date.toString(Qt::ISODate)));
                }
                const QDateTime whole =
                    QDateTime::fromSecsSinceEpoch(secs + kPlistEpoch, Qt::UTC);
                const QByteArray text =
                    whole.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")).toLatin1();
                tabs(indent);
                append("<date>");
                append(text.constData(), text.size());
                append("</date>\n");
                return true;
            }
            case PlistValue::Type::Data:
                tabs(indent);
                append("<data>\n");
                base64(v.toData(), depth - 1);
                tabs(indent);
                append("</data>\n");
                return true;
            case PlistValue::Type::Array: {
                if (depth > kPlistMaxDepth) return tooDeep();
                const PlistArray array = v.toArray();
                tabs(indent);
                if (array.isEmpty()) {
                    append("<array/>\n");
                    return true;
                }
                append("<array>\n");
                qsizetype i = 0;
                for (const PlistValue& item : array) {
                    if (!node(item, depth + 1)) {
                        path_.append(QString::number(i));
                        return false;
                    }
                    ++i;
                }
                tabs(indent);
                append("</array>\n");
                return true;
            }
            case PlistValue::Type::Dict: {
                if (depth > kPlistMaxDepth) return tooDeep();
                const PlistDict dict = v.toDict();
                tabs(indent);
                if (dict.isEmpty()) {
                    append("<dict/>\n");
                    return true;
                }
                append("<dict>\n");
                bool ok = true;
                dict.forEach([&](const QString& key, const PlistValue& item) {
                    if (!ok) return;
                    tabs(depth);
                    append("<key>");
                    if (!text(key) || (append("</key>\n"), !node(item, depth + 1))) {
                        path_.append(key);
                        ok = false;
                    }
                });
                if (!ok) return false;
                tabs(indent);
                append("</dict>\n");
                return true;
            }
        }
        return fail(QStringLiteral("unknown value type"));
    }

    QByteArray out_;
    qsizetype size_ = 0;
    bool estimateGaveUp_ = false;
    std::vector<Open> open_;
    bool rootDone_ = false;
    // The failing value's path, innermost first.
    QStringList path_;
    QString message_;
};

// ---- Reading in one pass --------------------------------------------------------------------

// Reads property lists laid out as this program (and libplist) writes them: libplist's prolog,
// the elements without attributes, blanks only between elements, texts with only "&amp;",
// "&lt;" and "&gt;", canonical integers, base64 in whole groups. Within that shape it accepts
// exactly what the validating path accepts and gives the same values (the tests and the fuzz
// target compare the two); anything outside it answers nullopt, and the caller takes the
// validating path, which then decides.
class FastReader {
public:
    // `splitArraysFrom`: see plist_detail::readPlistXmlFast.
    FastReader(const QByteArray& xml, qsizetype splitArraysFrom)
        : p_(xml.constData()),
          end_(xml.constData() + xml.size()),
          splitFrom_(splitArraysFrom),
          searchBudget_(xml.size()) {}

    int arraysInPieces() const { return arraysInPieces_; }

    // A reader of single values (see plist_detail::PlistXmlValueReader): no text yet; its key
    // cache serves every value it reads.
    FastReader() : p_(nullptr), end_(nullptr), splitFrom_(-1) {}

    // One value at `depth` from the start of [begin, end) (blanks before it skipped); on
    // success *next is where it ends.
    bool valueIn(const char* begin, const char* end, int depth, PlistValue* out,
                 const char** next) {
        p_ = begin;
        end_ = end;
        if (!value(depth, out)) return false;
        *next = p_;
        return true;
    }

    std::optional<PlistValue> run() {
        static constexpr char prolog[] =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
            "<plist version=\"1.0\">";
        if (!take(prolog)) return std::nullopt;
        PlistValue root;
        if (!value(1, &root)) return std::nullopt;
        blanks();
        if (!take("</plist>")) return std::nullopt;
        blanks();
        if (p_ != end_) return std::nullopt;
        return root;
    }

private:
    template <size_t N>
    bool take(const char (&s)[N]) {
        constexpr size_t n = N - 1;
        if (size_t(end_ - p_) < n || std::memcmp(p_, s, n) != 0) return false;
        p_ += n;
        return true;
    }
    void blanks() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
    }

    // A strict UTF-8 sequence starting at p (a lead byte >= 0x80); its length, or 0.
    static int utf8Length(const uchar* p, const uchar* end) {
        const uchar c = *p;
        int extra;
        char32_t min;
        char32_t cp;
        if ((c & 0xE0) == 0xC0) {
            extra = 1, min = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, cp = c & 0x07;
        } else {
            return 0;
        }
        if (end - p <= extra) return 0;
        for (int k = 1; k <= extra; ++k) {
            const uchar t = p[k];
            if ((t & 0xC0) != 0x80) return 0;
            cp = (cp << 6) | (t & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
        return extra + 1;
    }

    // The character data up to the next "<", entities decoded into *out (which is left
    // untouched, and *raw set, when there are none: the text is then [*rawBegin, p_)).
    // Refuses a raw ">" ("]]>" is not allowed), NUL and any entity but the three. Line ends and
    // control characters stay as they are, as libplist keeps them.
    bool chars(const char** rawBegin, QByteArray* out, bool* raw) {
        const auto* p = reinterpret_cast<const uchar*>(p_);
        const auto* end = reinterpret_cast<const uchar*>(end_);
        const uchar* begin = p;
        const uchar* copied = p;  // start of what is not yet in *out
        *raw = true;
        while (p != end) {
            const uchar c = *p;
            if (c >= 0x80) {
                const int n = utf8Length(p, end);
                if (n == 0) return false;
                p += n;
                continue;
            }
            if (c == '<') break;
            if (c == '>' || c == 0) return false;
            if (c == '&') {
                const qsizetype left = end - p;
                char decoded;
                int length;
                if (left >= 5 && std::memcmp(p, "&amp;", 5) == 0) {
                    decoded = '&', length = 5;
                } else if (left >= 4 && std::memcmp(p, "&lt;", 4) == 0) {
                    decoded = '<', length = 4;
                } else if (left >= 4 && std::memcmp(p, "&gt;", 4) == 0) {
                    decoded = '>', length = 4;
                } else {
                    return false;
                }
                if (*raw) {
                    out->clear();
                    *raw = false;
                }
                out->append(reinterpret_cast<const char*>(copied), p - copied);
                out->append(decoded);
                p += length;
                copied = p;
                continue;
            }
            ++p;
        }
        if (p == end) return false;
        if (!*raw) out->append(reinterpret_cast<const char*>(copied), p - copied);
        *rawBegin = reinterpret_cast<const char*>(begin);
        p_ = reinterpret_cast<const char*>(p);
        return true;
    }

    template <size_t N>
    bool string(const char (&close)[N], QString* out) {
        const char* begin = nullptr;
        bool raw = true;
        if (!chars(&begin, &scratch_, &raw)) return false;
        const char* rawEnd = p_;
        if (!take(close)) return false;
        *out = raw ? QString::fromUtf8(begin, rawEnd - begin) : QString::fromUtf8(scratch_);
        return true;
    }

    // A key; the same keys come back in every record, so a small cache hands out one shared
    // string per key instead of building each anew.
    bool dictKey(QString* out) {
        const char* begin = nullptr;
        bool raw = true;
        if (!chars(&begin, &scratch_, &raw)) return false;
        const qsizetype n = p_ - begin;
        if (!take("</key>")) return false;
        if (!raw || n == 0 || n > 64) {
            *out = raw ? QString::fromUtf8(begin, n) : QString::fromUtf8(scratch_);
            return true;
        }
        CachedKey& slot = keys_[(uchar(begin[0]) * 31u + uchar(begin[n - 1]) * 7u + uint(n)) %
                                keys_.size()];
        if (slot.bytes.size() != n || std::memcmp(slot.bytes.constData(), begin, size_t(n)) != 0) {
            slot.bytes = QByteArray(begin, n);
            slot.key = QString::fromUtf8(begin, n);
        }
        *out = slot.key;
        return true;
    }

    // The text of a scalar element up to its closing tag, with no entities.
    template <size_t N>
    bool plainText(const char (&close)[N], const char** begin, qsizetype* length) {
        // The first "<", then no "&" before it (two scans the C library does a word at a time).
        const auto* p = static_cast<const char*>(std::memchr(p_, '<', size_t(end_ - p_)));
        if (!p || std::memchr(p_, '&', size_t(p - p_))) return false;
        *begin = p_;
        *length = p - p_;
        p_ = p;
        return take(close);
    }

    bool integer(PlistValue* out) {
        const char* s = nullptr;
        qsizetype n = 0;
        if (!plainText("</integer>", &s, &n)) return false;
        const char* p = s;
        const char* e = s + n;
        const bool negative = p != e && *p == '-';
        if (negative) ++p;
        // Decimal without a leading zero (or "0"), in range as the validator has it.
        const qsizetype digits = e - p;
        if (digits < 1 || digits > 19) return false;
        if (*p == '0' && (digits > 1 || negative)) return false;
        quint64 magnitude = 0;
        for (; p != e; ++p) {
            if (*p < '0' || *p > '9') return false;
            const quint64 next = magnitude * 10 + quint64(*p - '0');
            if (next / 10 != magnitude) return false;  // beyond 64 bits
            magnitude = next;
        }
        const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                       : quint64(std::numeric_limits<qint64>::max());
        if (magnitude > limit) return false;
        *out = static_cast<qint64>(negative ? 0 - magnitude : magnitude);
        return true;
    }

    bool real(PlistValue* out) {
        const char* s = nullptr;
        qsizetype n = 0;
        if (!plainText("</real>", &s, &n)) return false;
        // The validator's check, on text without blanks (blanks go the validating way).
        static const QRegularExpression re(
            QStringLiteral(
                "^[+-]?(([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?|nan|inf|infinity)$"),
            QRegularExpression::CaseInsensitiveOption);
        if (n == 0 || n > 64 || !re.match(QString::fromLatin1(s, n)).hasMatch()) return false;
        *out = libplistScalar("real", s, n);
        return out->isReal();
    }

    bool date(PlistValue* out) {
        const char* s = nullptr;
        qsizetype n = 0;
        if (!plainText("</date>", &s, &n)) return false;
        // yyyy-MM-ddTHH:mm:ssZ only.
        static constexpr char shape[] = "dddd-dd-ddTdd:dd:ddZ";
        if (n != qsizetype(sizeof(shape) - 1)) return false;
        for (qsizetype i = 0; i < n; ++i) {
            if (shape[i] == 'd' ? (s[i] < '0' || s[i] > '9') : s[i] != shape[i]) return false;
        }
        auto number = [&](int at, int len) {
            int v = 0;
            for (int i = at; i < at + len; ++i) v = v * 10 + (s[i] - '0');
            return v;
        };
        const QDate day(number(0, 4), number(5, 2), number(8, 2));
        const QTime time(number(11, 2), number(14, 2), number(17, 2));
        if (!day.isValid() || !time.isValid()) return false;
        const qint64 secs = QDateTime(day, time, Qt::UTC).toSecsSinceEpoch() - kPlistEpoch;
        if (secs < std::numeric_limits<qint32>::min() || secs > std::numeric_limits<qint32>::max())
            return false;
        *out = libplistScalar("date", s, n);
        return out->isDate();
    }

    bool data(PlistValue* out) {
        const char* s = nullptr;
        qsizetype n = 0;
        if (!plainText("</data>", &s, &n)) return false;
        static const std::array<int8_t, 256> table = [] {
            std::array<int8_t, 256> t{};
            t.fill(-1);
            const char* alphabet =
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
            for (int i = 0; i < 64; ++i) t[uchar(alphabet[i])] = int8_t(i);
            return t;
        }();
        // Two characters at once: their 12 bits, or -1 when either is not in the alphabet.
        static const std::vector<int16_t> pairs = [] {
            std::vector<int16_t> t(65536, -1);
            for (int a = 0; a < 256; ++a) {
                for (int b = 0; b < 256; ++b) {
                    if (table[size_t(a)] >= 0 && table[size_t(b)] >= 0)
                        t[size_t(a | b << 8)] = int16_t(table[size_t(a)] << 6 | table[size_t(b)]);
                }
            }
            return t;
        }();
        QByteArray bytes(n / 4 * 3 + 3, Qt::Uninitialized);
        auto* o = reinterpret_cast<uchar*>(bytes.data());
        uint32_t group = 0;
        int count = 0;    // characters in the current group
        int padding = 0;  // "=" seen (only at the very end)
        for (qsizetype i = 0; i < n; ++i) {
            // Runs of whole groups (most of each line), two groups a step (as the steps below
            // would take them).
            if (count == 0 && padding == 0) {
                while (n - i >= 8) {
                    const auto* q = reinterpret_cast<const uchar*>(s + i);
                    const int p1 = pairs[size_t(q[0] | q[1] << 8)];
                    const int p2 = pairs[size_t(q[2] | q[3] << 8)];
                    const int p3 = pairs[size_t(q[4] | q[5] << 8)];
                    const int p4 = pairs[size_t(q[6] | q[7] << 8)];
                    if ((p1 | p2 | p3 | p4) < 0) break;
                    const uint64_t w =
                        uint64_t(p1) << 36 | uint64_t(p2) << 24 | uint64_t(p3) << 12 | uint64_t(p4);
                    o[0] = uchar(w >> 40);
                    o[1] = uchar(w >> 32);
                    o[2] = uchar(w >> 24);
                    o[3] = uchar(w >> 16);
                    o[4] = uchar(w >> 8);
                    o[5] = uchar(w);
                    o += 6;
                    i += 8;
                }
                if (i == n) break;
            }
            // A whole group of four alphabet characters at once (as the steps below would take
            // it one character at a time).
            if (count == 0 && padding == 0 && n - i >= 4) {
                const int a = table[uchar(s[i])], b = table[uchar(s[i + 1])],
                          c = table[uchar(s[i + 2])], d = table[uchar(s[i + 3])];
                if ((a | b | c | d) >= 0) {
                    const uint32_t w = uint32_t(a) << 18 | uint32_t(b) << 12 | uint32_t(c) << 6 |
                                       uint32_t(d);
                    *o++ = uchar(w >> 16);
                    *o++ = uchar(w >> 8);
                    *o++ = uchar(w);
                    i += 3;
                    continue;
                }
            }
            const uchar c = uchar(s[i]);
            if (c == ' ' || c == '\t' || c == '\n') {
                // Blanks between whole groups only.
                if (count != 0 && count + padding != 4) return false;
                continue;
            }
            if (c == '=') {
                // "xx==" or "xxx=" as the last group.
                if (count < 2 || count + padding >= 4) return false;
                ++padding;
                continue;
            }
            const int v = table[c];
            if (v < 0 || padding > 0) return false;
            group = (group << 6) | uint32_t(v);
            if (++count == 4) {
                *o++ = uchar(group >> 16);
                *o++ = uchar(group >> 8);
                *o++ = uchar(group);
                group = 0;
                count = 0;
            }
        }
        if (padding > 0) {
            if (count + padding != 4) return false;
            if (count == 2) {
                if (group & 0xF) return false;  // bits the padding drops must be zero
                *o++ = uchar(group >> 4);
            } else {
                if (group & 0x3) return false;
                *o++ = uchar(group >> 10);
                *o++ = uchar(group >> 2);
            }
        } else if (count != 0) {
            return false;
        }
        bytes.truncate(o - reinterpret_cast<uchar*>(bytes.data()));
        *out = bytes;
        return true;
    }

    bool array(int depth, PlistValue* out) {
        if (splitFrom_ >= 0 && arrayInPieces(depth, out)) return true;
        PlistArray array;
        for (;;) {
            blanks();
            if (take("</array>")) break;
            PlistValue item;
            if (!value(depth + 1, &item)) return false;
            array.append(item);
        }
        *out = array;
        return true;
    }

    bool dict(int depth, PlistValue* out) {
        PlistDict dict;
        for (;;) {
            blanks();
            if (take("</dict>")) break;
            if (!take("<key>")) return false;
            QString key;
            if (!dictKey(&key)) return false;
            blanks();
            PlistValue item;
            if (!value(depth + 1, &item)) return false;
            dict.set(key, item);
        }
        *out = dict;
        return true;
    }

    // A value after optional blanks. `depth` is 1 for the root.
    bool value(int depth, PlistValue* out) {
        if (depth > kPlistMaxDepth) return false;
        blanks();
        if (p_ == end_ || *p_ != '<') return false;
        if (take("<string>")) {
            QString s;
            if (!string("</string>", &s)) return false;
            *out = s;
            return true;
        }
        if (take("<integer>")) return integer(out);
        if (take("<dict>")) return dict(depth, out);
        if (take("<data>")) return data(out);
        if (take("<array>")) return array(depth, out);
        if (take("<true/>")) return *out = true, true;
        if (take("<false/>")) return *out = false, true;
        if (take("<real>")) return real(out);
        if (take("<date>")) return date(out);
        if (take("<dict/>")) return *out = PlistDict(), true;
        if (take("<array/>")) return *out = PlistArray(), true;
        if (take("<string/>")) return *out = QString(QLatin1String("")), true;
        return false;
    }

    // A reader of the items in [begin, end) of a larger text, at `depth`.
    FastReader(const char* begin, const char* end) : p_(begin), end_(end), splitFrom_(-1) {}

    // The items of an array, up to the end of the reader's text. REQUIRES: depth <= limit.
    bool items(int depth, QList<PlistValue>* out) {
        for (;;) {
            blanks();
            if (p_ == end_) return true;
            PlistValue item;
            if (!value(depth, &item)) return false;
            out->append(std::move(item));
        }
    }

    // A large array in the layout this program writes (each item starts a line indented by
    // depth tabs, and "</array>" closes it on a line indented by depth - 1) is read in pieces
    // on several threads: the text is cut before lines that open an item, and each piece must
    // read as whole items up to its end. Values never hold a raw "<", so such a line inside a
    // text cannot be mistaken for one; and when a cut falls inside an item anyway (another
    // layout), that piece fails and the array is read in one pass instead. Either way the
    // values are those of the one pass. Returns false, having read nothing, when the array
    // was not read this way.
    bool arrayInPieces(int depth, PlistValue* out) {
        const int itemDepth = depth + 1;
        if (itemDepth > kPlistMaxDepth || end_ - p_ < std::max<qsizetype>(splitFrom_, 1))
            return false;
        const int threads = parallelThreadCount();
        if (splitFrom_ > 0 && threads < 2) {
            splitFrom_ = -1;
            return false;
        }
        const char* const close = closingLine(depth - 1);
        if (!close) {
            // No such line (not this layout: the same search would fail for any later array),
            // or the searches so far have read as much as the whole text.
            splitFrom_ = -1;
            return false;
        }
        const qsizetype length = close - p_;
        if (length < std::max<qsizetype>(splitFrom_, 1)) return false;
        // A few pieces a thread, so that a thread slowed by other work holds up no one.
        const qsizetype pieceSize =
            std::max<qsizetype>(length / (4 * threads), std::min<qsizetype>(splitFrom_, 64 * 1024));
        std::vector<const char*> cuts{p_};
        for (const char* at = p_ + pieceSize; at < close;) {
            const char* cut = itemLine(at, close, itemDepth - 1);
            if (!cut) break;
            cuts.push_back(cut);
            at = cut + pieceSize;
        }
        cuts.push_back(close);
        const qsizetype pieces = qsizetype(cuts.size()) - 1;
        std::vector<QList<PlistValue>> read(static_cast<size_t>(pieces));
        std::atomic<bool> failed{false};
        parallelFor(pieces, 1, [&](qsizetype begin, qsizetype end) {
            for (qsizetype i = begin; i < end && !failed; ++i) {
                if (!FastReader(cuts[size_t(i)], cuts[size_t(i) + 1])
                         .items(itemDepth, &read[size_t(i)]))
                    failed = true;
            }
        });
        if (failed) {
            splitFrom_ = -1;
            return false;
        }
        PlistArray array;
        for (const QList<PlistValue>& piece : read) {
            for (const PlistValue& item : piece) array.append(item);
        }
        p_ = close;
        if (!take("</array>")) return false;  // cannot happen: `close` starts with it
        *out = array;
        ++arraysInPieces_;
        return true;
    }

    // The first "</array>" from p_ on that starts a line indented by exactly `indent` tabs.
    // The searches together read no more than the text's length: arrays nested in each other,
    // or small ones whose search runs on (another layout), would otherwise read it again and
    // again.
    const char* closingLine(int indent) {
        static constexpr char tag[] = "</array>";
        constexpr qsizetype n = sizeof tag - 1;
        const char* const limit = p_ + std::min<qsizetype>(end_ - p_, searchBudget_);
        for (const char* q = p_;;) {
            q = static_cast<const char*>(memmem(q, size_t(limit - q), tag, size_t(n)));
            if (!q) {
                searchBudget_ -= limit - p_;
                return nullptr;
            }
            const char* lineStart = q - indent;
            if (lineStart > p_ && lineStart[-1] == '\n' &&
                std::all_of(lineStart, q, [](char c) { return c == '\t'; })) {
                searchBudget_ -= q + n - p_;
                return q;
            }
            q += n;
        }
    }

    // The start of the first line in [from, to) that is indented by exactly `indent` tabs and
    // opens an element; nullptr when there is none.
    static const char* itemLine(const char* from, const char* to, int indent) {
        for (const char* q = from; q < to;) {
            q = static_cast<const char*>(std::memchr(q, '\n', size_t(to - q)));
            if (!q) return nullptr;
            const char* line = ++q;
            if (to - line > indent + 1 &&
                std::all_of(line, line + indent, [](char c) { return c == '\t'; }) &&
                line[indent] == '<' && line[indent + 1] != '/') {
                return line;
            }
        }
        return nullptr;
    }

    struct CachedKey {
        QByteArray bytes;
        QString key;
    };

    const char* p_;
    const char* end_;
    // Arrays of at least this many bytes are read in pieces; -1: never (a piece's own reader,
    // or a text found not to be in the layout that allows it).
    qsizetype splitFrom_;
    qsizetype searchBudget_ = 0;  // bytes closingLine may still read
    int arraysInPieces_ = 0;
    QByteArray scratch_;
    std::array<CachedKey, 61> keys_;
};

}  // namespace

namespace plist_detail {

PlistValue readPlistXmlLibplist(const QByteArray& input, QString* error) {
    const QByteArray xml = withoutByteOrderMark(input);
    if (!precheck(xml, error)) return {};
    return readValidated(xml, error);
}

QByteArray writePlistXmlLibplist(const PlistValue& root, QString* error) {
    LibplistWriter writer;
    PlistPtr node = writer.node(root, 1);
    if (!node) {
        if (error) *error = writer.error();
        return {};
    }
    char* xml = nullptr;
    uint32_t length = 0;
    {
        CNumericLocale c;
        plist_to_xml(node.get(), &xml, &length);
    }
    if (!xml) {
        if (error) *error = QStringLiteral("libplist could not write the property list");
        return {};
    }
    QByteArray result(xml, static_cast<qsizetype>(length));
    plist_to_xml_free(xml);
    if (error) error->clear();
    return result;
}

struct PlistXmlValueReader::Impl {
    FastReader reader;
};

PlistXmlValueReader::PlistXmlValueReader() : d_(std::make_unique<Impl>()) {}

PlistXmlValueReader::~PlistXmlValueReader() = default;

std::optional<PlistValue> PlistXmlValueReader::read(QByteArrayView text, int depth,
                                                    qsizetype* used) {
    if (depth < 1 || depth > kPlistMaxDepth) return std::nullopt;
    PlistValue value;
    const char* next = nullptr;
    if (!d_->reader.valueIn(text.data(), text.data() + text.size(), depth, &value, &next))
        return std::nullopt;
    if (used) *used = next - text.data();
    return value;
}

std::optional<PlistValue> readPlistXmlFast(const QByteArray& input, qsizetype splitArraysFrom,
                                           int* arraysInPieces) {
    const QByteArray xml = withoutByteOrderMark(input);
    if (arraysInPieces) *arraysInPieces = 0;
    if (!precheckShape(xml, nullptr)) return std::nullopt;
    FastReader reader(xml, splitArraysFrom);
    std::optional<PlistValue> value = reader.run();
    if (arraysInPieces) *arraysInPieces = reader.arraysInPieces();
    return value;
}

}  // namespace plist_detail

PlistValue readPlistXml(const QByteArray& input, QString* error) {
    const QByteArray xml = withoutByteOrderMark(input);
    if (!precheckShape(xml, error)) return {};
    // Files in the shape this program writes are read in one pass (it takes no NUL byte and
    // no blank file, so the scans for those are spared); anything else (other writers'
    // layouts, comments, rare entities, damage) takes the validating path, which decides
    // what is refused.
    if (std::optional<PlistValue> fast = FastReader(xml, plist_detail::kSplitArraysFrom).run()) {
        if (error) error->clear();
        return std::move(*fast);
    }
    if (!precheckContents(xml, error)) return {};
    return readValidated(xml, error);
}

struct PlistXmlWriter::Impl {
    FastWriter writer;
    bool failed = false;
};

PlistXmlWriter::PlistXmlWriter(qsizetype expectedSize) : d_(std::make_unique<Impl>()) {
    d_->writer.start(expectedSize);
}

PlistXmlWriter::~PlistXmlWriter() = default;

void PlistXmlWriter::beginDict() {
    if (!d_->failed) d_->failed = !d_->writer.begin(true);
}

void PlistXmlWriter::beginArray() {
    if (!d_->failed) d_->failed = !d_->writer.begin(false);
}

void PlistXmlWriter::end() {
    if (!d_->failed) d_->failed = !d_->writer.end();
}

void PlistXmlWriter::key(const QString& key) {
    if (!d_->failed) d_->failed = !d_->writer.key(key);
}

void PlistXmlWriter::value(const PlistValue& value) {
    if (!d_->failed) d_->failed = !d_->writer.value(value);
}

QByteArrayView PlistXmlWriter::pending() const { return d_->writer.pending(); }

void PlistXmlWriter::clearPending() { d_->writer.clearPending(); }

QByteArray PlistXmlWriter::finish(QString* error) {
    if (!d_->failed && !d_->writer.complete()) {
        if (error) *error = QStringLiteral("the property list is not complete");
        return {};
    }
    if (d_->failed) {
        if (error) *error = d_->writer.error();
        return {};
    }
    d_->writer.finish();
    if (error) error->clear();
    return d_->writer.take();
}

QByteArray writePlistXml(const PlistValue& root, QString* error) {
    FastWriter writer;
    if (!writer.write(root, 1)) {
        if (error) *error = writer.error();
        return {};
    }
    if (error) error->clear();
    return writer.take();
}

PlistValue readPlistFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("cannot read \"%1\": %2").arg(path, file.errorString());
        return {};
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error) *error = QStringLiteral("cannot read \"%1\": %2").arg(path, file.errorString());
        return {};
    }
    QString why;
    PlistValue value = readPlistXml(bytes, &why);
    if (value.isNull()) {
        if (error) *error = QStringLiteral("\"%1\": %2").arg(path, why);
        return {};
    }
    if (error) error->clear();
    return value;
}

bool writePlistFile(const QString& path, const PlistValue& root, QString* error,
                    std::optional<unsigned> mode) {
    QString why;
    const QByteArray xml = writePlistXml(root, &why);
    if (xml.isEmpty()) {
        if (error) *error = QStringLiteral("cannot write \"%1\": %2").arg(path, why);
        return false;
    }
    return writeFileAtomically(path, xml, error, mode);
}

}  // namespace wb
