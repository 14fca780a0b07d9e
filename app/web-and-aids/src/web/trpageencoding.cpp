/*
 * Turns the raw bytes of a web page into Unicode text and, where wanted, into Shift-JIS bytes.
 * TRDecodePage goes from the strongest evidence to the weakest: byte-order mark, declared label,
 * escape sequences, strict UTF-8, then a count of kana. The strict decoders return nullopt on bad
 * input, which lets a wrong guess fall through to the next one. Windows-1252 accepts any bytes and
 * ends the chain, so a page always gets some text. TRPageBytesAsShiftJIS joins decoding and
 * encoding, with a shortcut for plain ASCII.
 */
#include "wb/webaids/web/trpageencoding.h"

#include <iconv.h>

#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <optional>

#include "wb/sjis_convert.h"

namespace wb::webaids::web {
namespace {

// Unknown stands for a label that was not recognised: decodeAs gives nullopt for it, and
// TRDecodePage passes on to its next source.
enum class Enc { Utf8, Utf16LE, Utf16BE, ShiftJIS, EucJP, Iso2022JP, Windows1252, Unknown };

QString encodingName(Enc e) {
    switch (e) {
        case Enc::Utf8: return QStringLiteral("UTF-8");
        case Enc::Utf16LE: return QStringLiteral("UTF-16LE");
        case Enc::Utf16BE: return QStringLiteral("UTF-16BE");
        case Enc::ShiftJIS: return QStringLiteral("Shift_JIS");
        case Enc::EucJP: return QStringLiteral("EUC-JP");
        case Enc::Iso2022JP: return QStringLiteral("ISO-2022-JP");
        case Enc::Windows1252:
        case Enc::Unknown: break;
    }
    return QStringLiteral("windows-1252");
}

Enc encodingOfLabel(QString label) {
    label = label.trimmed().toLower();
    if (label.isEmpty()) return Enc::Unknown;
    if (label == u"utf-8" || label == u"utf8" || label == u"unicode-1-1-utf-8") return Enc::Utf8;
    // Where the label names no byte order, little-endian is assumed; a byte-order mark is tried
    // before any label.
    if (label == u"utf-16" || label == u"utf-16le" || label == u"unicode") return Enc::Utf16LE;
    if (label == u"utf-16be") return Enc::Utf16BE;
    if (label == u"shift_jis" || label == u"shift-jis" || label == u"sjis" ||
        label == u"x-sjis" || label == u"windows-31j" || label == u"cp932" ||
        label == u"ms_kanji" || label == u"csshiftjis")
        return Enc::ShiftJIS;
    if (label == u"euc-jp" || label == u"x-euc-jp" || label == u"eucjp") return Enc::EucJP;
    if (label == u"iso-2022-jp" || label == u"csiso2022jp") return Enc::Iso2022JP;
    if (label == u"windows-1252" || label == u"cp1252" || label == u"iso-8859-1" ||
        label == u"iso8859-1" || label == u"latin1" || label == u"l1" || label == u"us-ascii" ||
        label == u"ascii")
        return Enc::Windows1252;
    return Enc::Unknown;
}

std::optional<QString> decodeWithQt(const QByteArray& bytes, QStringConverter::Encoding e) {
    // Stateless makes a sequence cut off at the end of the bytes count as an error, so a truncated
    // page is refused rather than decoded in part.
    QStringDecoder decoder(e, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

// Strict decoding through iconv: nullopt at the first byte that does not decode.
std::optional<QString> decodeWithIconv(const QByteArray& bytes, const char* from) {
    iconv_t cd = iconv_open("UTF-8", from);
    // A system without this converter gives the same nullopt as bad bytes, and the caller tries
    // the next encoding.
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    // Four bytes of UTF-8 per input byte, 416 in all for a 100-byte page. If the room did run out,
    // iconv would return -1 and the page would count as undecodable.
    QByteArray out(bytes.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(bytes.constData());
    std::size_t inLeft = std::size_t(bytes.size());
    char* o = out.data();
    std::size_t outLeft = std::size_t(out.size());
    const std::size_t done = iconv(cd, &in, &inLeft, &o, &outLeft);
    // Flush a final shift state (ISO-2022-JP).
    const std::size_t flushed = done == std::size_t(-1) ? done : iconv(cd, nullptr, nullptr, &o, &outLeft);
    iconv_close(cd);
    if (done == std::size_t(-1) || flushed == std::size_t(-1) || inLeft != 0) return std::nullopt;
    out.resize(out.size() - qsizetype(outLeft));
    return decodeWithQt(out, QStringConverter::Utf8);
}

std::optional<QString> decodeCp932(const QByteArray& bytes) {
    // The code-page conversion stops at a NUL: a page holding one is not Shift-JIS text.
    if (bytes.contains('\0')) return std::nullopt;
    auto text = wb::text::decodeCp932(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!text) return std::nullopt;
    return QString::fromStdU16String(*text);
}

// Cannot fail: bytes outside 0x80-0x9F are their own code points, so 0xE9 becomes U+00E9.
QString decodeWindows1252(const QByteArray& bytes) {
    // 0x80-0x9F; the five undefined bytes keep their C1 code points, as browsers do.
    static const char16_t kHigh[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text.append(QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b)));
    }
    return text;
}

std::optional<QString> decodeAs(const QByteArray& bytes, Enc e) {
    switch (e) {
        case Enc::Utf8: return decodeWithQt(bytes, QStringConverter::Utf8);
        case Enc::Utf16LE: return decodeWithQt(bytes, QStringConverter::Utf16LE);
        case Enc::Utf16BE: return decodeWithQt(bytes, QStringConverter::Utf16BE);
        case Enc::ShiftJIS: return decodeCp932(bytes);
        case Enc::EucJP: return decodeWithIconv(bytes, "EUC-JP");
        case Enc::Iso2022JP: return decodeWithIconv(bytes, "ISO-2022-JP");
        case Enc::Windows1252: return decodeWindows1252(bytes);
        case Enc::Unknown: break;
    }
    return std::nullopt;
}

// Full-width hiragana and katakana (half-width katakana do not count: Shift-JIS read from
// EUC-JP bytes is mostly made of them).
int kanaCount(const QString& text) {
    int count = 0;
    for (QChar c : text)
        if (c.unicode() >= 0x3041 && c.unicode() <= 0x30FA) ++count;
    return count;
}

// One character is enough, and ideographs count like kana, so a page of kanji alone is marked
// Japanese too.
bool holdsJapanese(const QString& text) {
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3041 && u <= 0x30FA) || (u >= 0x4E00 && u <= 0x9FFF)) return true;
    }
    return false;
}

TRPageText pageText(QString text, Enc e) {
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    // The legacy Japanese encodings settle it even for a page whose text is all ASCII. This must
    // be worked out before the return moves text away.
    const bool japanese =
        e == Enc::ShiftJIS || e == Enc::EucJP || e == Enc::Iso2022JP || holdsJapanese(text);
    return {std::move(text), encodingName(e), japanese};
}

// Whether text holds word (lower-case ASCII) with its letters in either case.
bool containsNoCase(QByteArrayView text, QByteArrayView word) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (qsizetype i = 0; i + word.size() <= text.size(); ++i) {
        qsizetype k = 0;
        while (k < word.size() && lower(text[i + k]) == word[k]) ++k;
        if (k == word.size()) return true;
    }
    return false;
}

}  // namespace

QString TRDeclaredCharset(const QByteArray& bytes) {
    // Latin-1 maps each byte to one character, so ASCII markup can be searched before the encoding
    // is known. A label past the first 4096 bytes is not seen.
    const QString head = QString::fromLatin1(bytes.left(4096));
    // Finds a charset attribute as well as a charset inside a content attribute, since anything
    // but '>' may come before it. It is tried first and so wins over the XML declaration.
    static const QRegularExpression meta(
        QStringLiteral("<meta\\b[^>]*?charset\\s*=\\s*[\"']?\\s*([A-Za-z0-9_:.\\-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression xml(
        QStringLiteral("^\\s*<\\?xml\\b[^>]*?encoding\\s*=\\s*[\"']([A-Za-z0-9_.\\-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch m = meta.match(head);
    if (m.hasMatch()) return m.captured(1).toLower();
    m = xml.match(head);
    if (m.hasMatch()) return m.captured(1).toLower();
    return {};
}

TRPageText TRDecodePage(const QByteArray& bytes, const QString& httpCharset) {
    // A byte-order mark decides, and is dropped.
    struct Bom {
        const char* mark;
        int length;
        Enc encoding;
    };
    static const Bom kBoms[] = {{"\xEF\xBB\xBF", 3, Enc::Utf8},
                                {"\xFF\xFE", 2, Enc::Utf16LE},
                                {"\xFE\xFF", 2, Enc::Utf16BE}};
    for (const Bom& bom : kBoms) {
        if (bytes.startsWith(QByteArray::fromRawData(bom.mark, bom.length))) {
            // If the rest does not decode as the mark says, the search goes on below with the
            // whole of bytes, mark included.
            if (auto text = decodeAs(bytes.mid(bom.length), bom.encoding))
                return pageText(std::move(*text), bom.encoding);
        }
    }
    // The server's label is tried before the page's own. A windows-1252 label always decodes and
    // ends the search, so a header saying latin1 overrides a meta tag saying utf-8.
    for (const QString& label : {httpCharset, TRDeclaredCharset(bytes)}) {
        const Enc declared = encodingOfLabel(label);
        if (declared == Enc::Unknown) continue;
        if (auto text = decodeAs(bytes, declared)) return pageText(std::move(*text), declared);
    }
    // ISO-2022-JP is 7-bit and so valid UTF-8 too: its escape sequences decide first.
    if (bytes.contains("\x1B$B") || bytes.contains("\x1B$@")) {
        if (auto text = decodeAs(bytes, Enc::Iso2022JP); text && kanaCount(*text) > 0)
            return pageText(std::move(*text), Enc::Iso2022JP);
    }
    // Legacy two-byte text rarely passes as strict UTF-8, so success is good evidence. Empty pages
    // and plain ASCII without a label end here as well.
    if (auto text = decodeAs(bytes, Enc::Utf8)) return pageText(std::move(*text), Enc::Utf8);
    std::optional<QString> best;
    Enc bestEncoding = Enc::Unknown;
    int bestKana = 0;
    for (Enc e : {Enc::ShiftJIS, Enc::EucJP}) {
        auto text = decodeAs(bytes, e);
        if (!text) continue;
        const int kana = kanaCount(*text);
        // At least one kana is needed, and a tie stays with Shift-JIS, tried first. With 3 kana
        // read as Shift-JIS and 40 as EUC-JP, the page is EUC-JP.
        if (kana > bestKana) {
            best = std::move(text);
            bestEncoding = e;
            bestKana = kana;
        }
    }
    if (best) return pageText(std::move(*best), bestEncoding);
    return pageText(decodeWindows1252(bytes), Enc::Windows1252);
}

QByteArray TRPageBytesAsShiftJIS(const QByteArray& bytes, const QString& httpCharset) {
    // Such bytes mean the same in every encoding handled here except UTF-16, so they can be
    // returned as they are. NUL hints at UTF-16 and 0x1B at ISO-2022-JP; either sends the page
    // through the decoder.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b != 0 && b != 0x1B && b < 0x80;
    });
    if (ascii) {
        const Enc http = encodingOfLabel(httpCharset);
        // A label of UTF-16 may stand anywhere the declared charset is looked for.
        const QByteArrayView head =
            QByteArrayView(bytes).first(qMin<qsizetype>(bytes.size(), 4096));
        // The other label that encodingOfLabel reads as UTF-16 is "unicode". A chance hit in
        // ordinary text costs only a full decode, which writes the same ASCII out again. The 4096
        // bytes must match the reach of TRDeclaredCharset.
        const bool utf16 = http == Enc::Utf16LE || http == Enc::Utf16BE ||
                           containsNoCase(head, "utf-16") || containsNoCase(head, "unicode");
        if (!utf16) return bytes;
    }
    const TRPageText page = TRDecodePage(bytes, httpCharset);
    return TRPageAsShiftJIS(page.text, page.japanese);
}

// ASCII passes through, so markup stays intact. With japanese set, U+3042 becomes the bytes 0x82
// 0xA0; without it, every other character becomes a numeric reference, U+00E9 giving number 233.
QByteArray TRPageAsShiftJIS(const QString& text, bool japanese) {
    QByteArray out;
    out.reserve(text.size() + text.size() / 4);
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const char16_t u = units[i];
        if (u < 0x80) {
            out.append(char(u));
            ++i;
            continue;
        }
        qsizetype length = 1;
        char32_t codePoint = u;
        // The pair D83D DE00 is the one code point U+1F600 and must give one reference, number
        // 128512. A length of 2 also skips the code page and steps the loop over both halves.
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(units[i + 1])) {
            codePoint = QChar::surrogateToUcs4(u, units[i + 1]);
            length = 2;
        }
        // The code page's own mapping only: no transliteration, nothing dropped.
        std::optional<std::string> bytes;
        if (japanese && length == 1) bytes = wb::text::encodeCp932(std::u16string_view(units + i, 1));
        if (bytes && !bytes->empty()) {
            out.append(bytes->data(), qsizetype(bytes->size()));
        } else {
            out.append("&#");
            out.append(QByteArray::number(quint32(codePoint)));
            out.append(';');
        }
        i += length;
    }
    return out;
}

}  // namespace wb::webaids::web
