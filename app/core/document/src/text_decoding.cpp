/*
 * Converts between bytes and Unicode with iconv, strictly: one invalid or incomplete character
 * makes the whole conversion fail, which lets callers use failure as a sign of the wrong charset.
 * On top of this sit a decoder for Mac Japanese, a choice by numeric encoding tag, and
 * stringFromData, which guesses by trying charsets in a fixed order. That order matters, since
 * many byte strings are valid in several charsets and the first success wins.
 */
#include "wb/text_decoding.h"

#include <iconv.h>

#include <cerrno>

#include "wb/edition.h"

std::optional<QString> decodeStrict(const QByteArray& bytes, const char* charset) {
    // Empty input succeeds before iconv is asked, even for a charset it does not know.
    if (bytes.isEmpty()) return QString();
    iconv_t cd = iconv_open("UTF-8", charset);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    QByteArray out;
    // UTF-8 takes at most 4 bytes per input byte for every charset here (UTF-16: 3 per 2).
    out.resize(bytes.size() * 4 + 16);
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char* o = out.data();
    size_t outLeft = size_t(out.size());
    // A character cut off at the end makes iconv return an error, so truncated text is refused as
    // well.
    bool ok = iconv(cd, &in, &inLeft, &o, &outLeft) != size_t(-1) && inLeft == 0;
    // Flush a stateful encoding (ISO-2022-JP) back to its initial state.
    if (ok) ok = iconv(cd, nullptr, nullptr, &o, &outLeft) != size_t(-1);
    iconv_close(cd);
    if (!ok) return std::nullopt;
    // outLeft is the unused room: for 10 input bytes the buffer has 56, and with 44 left the text
    // is 12 bytes long.
    out.resize(out.size() - qsizetype(outLeft));
    return QString::fromUtf8(out);
}

// Treats the encoding as code page 932 except for six single bytes that stand for other
// characters. Bytes between those are collected in runs and decoded together.
std::optional<QString> decodeMacJapanese(const QByteArray& bytes) {
    QString result;
    QByteArray run;
    auto flush = [&]() -> bool {
        if (run.isEmpty()) return true;
        std::optional<QString> part = decodeStrict(run, "CP932");
        if (!part) return false;
        result += *part;
        run.clear();
        return true;
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = uchar(bytes[i]);
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        if (lead) {
            run.append(bytes[i]);
            // The second byte is taken unseen, so that a 0x5C there, as in 0x95 0x5C, is not
            // mistaken for a yen sign. A lead byte at the very end stays alone in the run and
            // makes the decoding fail.
            if (i + 1 < bytes.size()) run.append(bytes[++i]);
            continue;
        }
        QChar special;
        switch (b) {
            case 0x5C:
                special = QChar(0x00A5);  // the yen sign, where code page 932 has a backslash
                break;
            case 0x80:
                special = QLatin1Char('\\');
                break;
            case 0xA0:
                special = QChar(0x00A0);
                break;
            case 0xFD:
                special = QChar(0x00A9);
                break;
            case 0xFE:
                special = QChar(0x2122);
                break;
            case 0xFF:
                special = QChar(0x2026);
                break;
            default:
                run.append(bytes[i]);
                continue;
        }
        // The run precedes the special character, so it has to be written out first.
        if (!flush()) return std::nullopt;
        result.append(special);
    }
    if (!flush()) return std::nullopt;
    return result;
}

namespace {

std::optional<QString> decodeUtf16ByMark(const QByteArray& bytes) {
    if (bytes.size() < 2) return std::nullopt;
    // The mark is cut off, as the explicit byte order would leave it in the text as a character.
    if (bytes.startsWith("\xFE\xFF")) return decodeStrict(bytes.mid(2), "UTF-16BE");
    if (bytes.startsWith("\xFF\xFE")) return decodeStrict(bytes.mid(2), "UTF-16LE");
    return std::nullopt;
}

bool hasIso2022JpEscape(const QByteArray& bytes) {
    return bytes.contains("\x1B$B") || bytes.contains("\x1B$@") || bytes.contains("\x1B(J") ||
           bytes.contains("\x1B(I") || bytes.contains("\x1B$(D");
}

}  // namespace

std::optional<QString> decodeWithEncodingTag(const QByteArray& bytes, int tag) {
    switch (tag) {
        case 1: {
            if (auto s = decodeUtf16ByMark(bytes)) return s;
            return decodeStrict(bytes, "UTF-16");  // no mark: big-endian, as the standard says
        }
        case 2:
            return decodeStrict(bytes, "UTF-8");
        case 3:
            return decodeMacJapanese(bytes);
        case 4:
            return decodeStrict(bytes, "CP932");
        case 5:
            return decodeStrict(bytes, "EUC-JP");
        case 6:
            return decodeStrict(bytes, "ISO-2022-JP");
        case 7:
            return decodeStrict(bytes, "ASCII");
        case 8:
            return decodeStrict(bytes, "MACINTOSH");
        case 9:
            return decodeStrict(bytes, "CP949");
        case 10:
            return decodeStrict(bytes, "EUC-KR");
        case 11:
            return decodeStrict(bytes, "GBK");
        case 12:
            return decodeStrict(bytes, "GB2312");
        case 13:
            return decodeStrict(bytes, "BIG5");
        case 14:
            return decodeStrict(bytes, "BIG5-HKSCS");
        default:
            return std::nullopt;
    }
}

// Tags of one language share a number, such as 9 and 10; tags without an entry, the Japanese and
// Unicode ones among them, give 0.
int languageOfEncodingTag(int tag) {
    if (tag == 9 || tag == 10) return 6;
    if (tag == 11 || tag == 12) return 7;
    if (tag == 13 || tag == 14) return 8;
    return 0;
}

std::optional<QString> stringFromData(const QByteArray& bytes) {
    // ISO-2022-JP consists of 7-bit bytes and would pass as valid UTF-8 with its escapes left in,
    // so it must be tested first.
    if (hasIso2022JpEscape(bytes)) {
        if (auto s = decodeStrict(bytes, "ISO-2022-JP")) return s;
    }
    if (auto s = decodeStrict(bytes, "UTF-8")) return s;
    // The bytes 0xFE and 0xFF do not occur in UTF-8, so marked UTF-16 has failed the test above
    // and arrives here.
    if (auto s = decodeUtf16ByMark(bytes)) return s;
    // In this edition Korean and Chinese charsets go before the Japanese ones; bytes valid in both
    // are taken as the former.
    if (wb::Edition::current() == wb::EditionKind::EJ) {
        for (const char* charset : {"CP949", "EUC-KR", "GBK", "GB2312", "BIG5", "BIG5-HKSCS"})
            if (auto s = decodeStrict(bytes, charset)) return s;
    }
    if (auto s = decodeStrict(bytes, "CP932")) return s;
    if (auto s = decodeStrict(bytes, "SHIFT_JISX0213")) return s;
    if (auto s = decodeMacJapanese(bytes)) return s;
    for (const char* charset : {"EUC-JP", "ISO-2022-JP", "ASCII"})
        if (auto s = decodeStrict(bytes, charset)) return s;
    // Mac OS Roman defines every byte; its result is the last word.
    if (auto s = decodeStrict(bytes, "MACINTOSH")) return s;
    // Latin-1 accepts any byte, so the function returns a value for every input.
    return QString::fromLatin1(bytes);
}

// The reverse of decodeStrict: a character that the charset lacks makes the whole call fail
// instead of being replaced.
std::optional<QByteArray> encodeStrict(const QString& text, const char* charset) {
    if (text.isEmpty()) return QByteArray();
    iconv_t cd = iconv_open(charset, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    QByteArray in = text.toUtf8();
    QByteArray out;
    out.resize(in.size() * 4 + 16);
    char* ip = in.data();
    size_t inLeft = size_t(in.size());
    char* o = out.data();
    size_t outLeft = size_t(out.size());
    bool ok = iconv(cd, &ip, &inLeft, &o, &outLeft) != size_t(-1) && inLeft == 0;
    // Writes the closing escape sequence of a stateful charset such as ISO-2022-JP, so it must run
    // before the length is worked out.
    if (ok) ok = iconv(cd, nullptr, nullptr, &o, &outLeft) != size_t(-1);
    iconv_close(cd);
    if (!ok) return std::nullopt;
    out.resize(out.size() - qsizetype(outLeft));
    return out;
}
