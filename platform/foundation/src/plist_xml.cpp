#include "wb/plist_xml.h"

#include <locale.h>
#include <plist/plist.h>

#include <QFile>
#include <QRegularExpression>
#include <QTimeZone>
#include <QXmlStreamReader>
#include <clocale>
#include <cstdlib>
#include <limits>

#include "wb/atomic_file.h"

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

class Writer {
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

}  // namespace

PlistValue readPlistXml(const QByteArray& input, QString* error) {
    auto failed = [&](const QString& message) {
        if (error) *error = message;
        return PlistValue();
    };
    QByteArray xml = input;
    if (xml.startsWith("\xEF\xBB\xBF")) xml.remove(0, 3);  // libplist does not skip a BOM
    if (xml.startsWith("bplist"))
        return failed(QStringLiteral("binary property lists are not supported"));
    if (xml.startsWith("\xFE\xFF") || xml.startsWith("\xFF\xFE")) {
        return failed(QStringLiteral("UTF-16 property lists are not supported"));
    }
    if (xml.size() >= qsizetype(std::numeric_limits<uint32_t>::max())) {
        return failed(QStringLiteral("the property list is too large"));
    }
    if (const qsizetype nul = xml.indexOf('\0'); nul >= 0) {
        return failed(QStringLiteral("byte %1: a NUL byte is not allowed").arg(nul));
    }
    if (xml.trimmed().isEmpty()) return failed(QStringLiteral("the property list is empty"));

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

QByteArray writePlistXml(const PlistValue& root, QString* error) {
    Writer writer;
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
