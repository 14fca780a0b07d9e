/*
 * Lends the caller's UTF-16 units or bytes to the wb::text conversions as views and wraps what
 * comes back in Qt types. Two decodings live side by side: the sjis2unicode family and the code
 * page 932 family, which differ on 0x5C, so their results must not be mixed.
 */
#include "wb/textconv.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "wb/sjis.h"

namespace {

// Borrows the string's units without copying; the view is valid only while s lives unchanged.
std::u16string_view view(const QString& s) {
    return {reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size())};
}

QString fromU16(const std::u16string& s) {
    return QString(reinterpret_cast<const QChar*>(s.data()), static_cast<qsizetype>(s.size()));
}

}  // namespace

QByteArray unicode2sjis(const QString& text, wb::text::OffsetMap* map) {
    // The result already ends in its NUL, so its size carries the NUL over: "abc" gives 4 bytes.
    const std::string bytes = wb::text::unicode2sjis(view(text), map);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString sjis2unicode(const QByteArray& bytes, wb::text::OffsetMap* map) {
    return sjis2unicode(bytes.constData(), bytes.size(), map);
}

QString sjis2unicode(const char* bytes, qsizetype length, wb::text::OffsetMap* map) {
    if (!bytes || length < 1) {
        // Even an empty text has one boundary, at 0 on both sides.
        if (map) map->boundaries.assign(1, {0, 0});
        return QString();
    }
    // Through a buffer of the thread's that keeps its room: texts are converted by the tens of
    // thousands when a document is opened, and the string is then made once, at its size.
    thread_local std::u16string units;
    // The converter writes through a bare pointer, so the room, one unit per input byte, must
    // exist before the call. Units past n may be left from an earlier text, hence the explicit n
    // below.
    if (units.size() < std::size_t(length)) units.resize(std::size_t(length));
    const std::size_t n = wb::text::sjis2unicode(
        std::string_view(bytes, static_cast<std::size_t>(length)), units.data(), map);
    return QString(reinterpret_cast<const QChar*>(units.data()), static_cast<qsizetype>(n));
}

QByteArray dataWithUniString(const QString& text) { return unicode2sjis(text); }

QString stringWithSJISCString(const char* cstring) {
    if (!cstring) return QString();
    return sjis2unicode(cstring, static_cast<qsizetype>(std::strlen(cstring)));
}

QString stringWithShiftJISString(const char* bytes, qsizetype length) {
    if (!bytes || length < 1) return QString("");
    auto text = wb::text::decodeCp932(std::string_view(bytes, static_cast<std::size_t>(length)));
    return text ? fromU16(*text) : QString("");
}

QString mutableStringWithShiftJISString(const char* bytes, qsizetype length) {
    return stringWithShiftJISString(bytes, length);
}

char* createSJISStringFromNSString(const QString& text) {
    const auto bytes = wb::text::encodeCp932(view(text));
    if (!bytes) return nullptr;
    char* out = static_cast<char*>(std::malloc(bytes->size() + 1));
    if (!out) return nullptr;
    std::memcpy(out, bytes->data(), bytes->size());
    out[bytes->size()] = '\0';
    return out;
}

bool isJapanese(const QString& text) {
    const std::string b = wb::text::unicode2sjis(view(text));
    const std::size_t total = b.size();
    std::size_t leads = 0;
    for (unsigned char c : b) leads += IsSjis1(c) ? 1 : 0;
    if (total < 50) return leads > 0;
    // With 55 bytes, 5 lead bytes give 5/50 = 0.1, which is not enough; 6 give 6/49, about 0.12,
    // and pass. The closing NUL counts among the other bytes.
    return static_cast<double>(leads) / static_cast<double>(total - leads) > 0.1;
}
