#include "wb/phrase_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "wb/sjis_convert.h"
#include "wb/textconv.h"

namespace {

// Its offset map keeps the room of the thread's last one: texts are decoded by the tens of
// thousands when a document is opened, and a new map each time (larger than the allocator
// keeps at hand) cost more than the decoding.
struct Decoded {
    QString text;
    wb::text::OffsetMap map;

    explicit Decoded(const char* text) {
        map.boundaries = std::move(spare());
        if (text) {
            this->text = sjis2unicode(text, static_cast<qsizetype>(std::strlen(text)), &map);
        } else {
            map.boundaries.assign(1, {0, 0});
        }
    }
    ~Decoded() {
        if (map.boundaries.capacity() > spare().capacity()) spare() = std::move(map.boundaries);
    }
    Decoded(const Decoded&) = delete;
    Decoded& operator=(const Decoded&) = delete;

    static std::vector<wb::text::OffsetMap::Boundary>& spare() {
        thread_local std::vector<wb::text::OffsetMap::Boundary> boundaries;
        return boundaries;
    }
};

int unitOr0(const wb::text::OffsetMap& map, long byte) {
    if (byte < 0) return 0;
    return static_cast<int>(map.unitAt(static_cast<uint32_t>(byte)).value_or(0));
}

int clampedCount(const TRPhrase* phrase) {
    return phrase ? std::clamp<int>(phrase->count, 0, kTRPhraseMax) : 0;
}

}  // namespace

void textrange_to_nsrange(const char* text, EG_TEXT_RANGE_T range, wb::TextRange* out) {
    const Decoded d(text);
    const int location = unitOr0(d.map, range.start);
    const int end = unitOr0(d.map, static_cast<long>(range.start) + range.length);
    out->location = location;
    out->length = end >= location ? end - location : 0;
}

namespace {

// phrase_sjis_to_utf8_ex over the offset map of the text, once decoded.
void phraseCharacters(const wb::text::OffsetMap& map, int count, const TRPhrase* in,
                      TRPhrase* out) {
    for (int i = 0; i < count; ++i) {
        const TRPhraseEntry& e = in->entries[i];
        if (e.start < 0 || e.end < 0) continue;  // holds no phrase: stays {0, 0, 0}
        if (auto u = map.unitAt(static_cast<uint32_t>(e.start))) {
            out->entries[i].start = static_cast<int16_t>(*u);
        }
        if (auto u = map.unitAt(static_cast<uint32_t>(e.end) + 1)) {
            out->entries[i].end = static_cast<int16_t>(*u - 1);
            out->entries[i].level = e.level;
        }
    }
}

}  // namespace

void phrase_sjis_to_utf8_ex(const char* text, const TRPhrase* in, TRPhrase* out) {
    std::memset(out, 0, sizeof(TRPhrase));
    const int count = clampedCount(in);
    out->count = static_cast<int16_t>(count);
    if (count == 0) return;
    phraseCharacters(Decoded(text).map, count, in, out);
}

void phrase_sjis_to_utf8(const char* text, const TRPhrase* in, TRPhrase* out) {
    phrase_sjis_to_utf8_ex(text, in, out);
}

void rangeCnv(const char* text, int byteStart, int byteLength, int* location, int* length) {
    const Decoded d(text);
    const int loc = unitOr0(d.map, byteStart);
    const int end = unitOr0(d.map, static_cast<long>(byteStart) + byteLength);
    *location = loc;
    *length = end >= loc ? end - loc : 0;
}

void phrase_sjis_to_utf8_ex2(const char* text, const TRPhrase* in, TRPhrase* out) {
    std::memset(out, 0, sizeof(TRPhrase));
    const int count = clampedCount(in);
    out->count = static_cast<int16_t>(count);
    for (int i = 0; i < count; ++i) {
        const TRPhraseEntry& e = in->entries[i];
        int location = 0;
        int length = 0;
        rangeCnv(text, e.start, e.end - e.start + 1, &location, &length);
        out->entries[i] = {e.level, static_cast<int16_t>(location),
                           static_cast<int16_t>(location + length - 1)};
    }
}

namespace {

// The nesting level of `range` among the ranges before it (1 when none holds it).
int phraseLevelNumber(const QList<wb::TextRange>& earlier, const wb::TextRange& range) {
    int n = 1;
    for (const wb::TextRange& r : earlier) {
        if (r.location <= range.location && range.end() <= r.end()) ++n;
    }
    return n;
}

// "TRPhraseLevel<n>Key": the attribute names are made once, as every pair of a document
// being opened or saved asks for them.
QString phraseLevelKey(int n) {
    static const auto keys = [] {
        std::array<QString, kTRPhraseMax + 2> k;
        for (int i = 0; i < int(k.size()); ++i)
            k[size_t(i)] = QStringLiteral("TRPhraseLevel%1Key").arg(i);
        return k;
    }();
    if (n >= 0 && n < int(keys.size())) return keys[size_t(n)];
    return QStringLiteral("TRPhraseLevel%1Key").arg(n);
}

}  // namespace

QString phrase_level(const QList<wb::TextRange>& earlier, const wb::TextRange& range) {
    return QStringLiteral("TRPhraseLevel%1").arg(phraseLevelNumber(earlier, range));
}

wb::AttributedText trandata_to_attrstring_ex(const char* text, const TRPhrase* phrase) {
    // The text is decoded once, for its string and for the phrase table's offsets (as
    // phrase_sjis_to_utf8_ex converts them).
    const Decoded d(text);
    TRPhrase chars;
    std::memset(&chars, 0, sizeof(TRPhrase));
    const int count = clampedCount(phrase);
    chars.count = static_cast<int16_t>(count);
    phraseCharacters(d.map, count, phrase, &chars);
    wb::AttributedText result(d.text);
    QList<wb::TextRange> added;
    for (int i = 0; i < chars.count; ++i) {
        const TRPhraseEntry& in = phrase->entries[i];
        const TRPhraseEntry& e = chars.entries[i];
        // Entries whose byte positions did not convert hold no phrase either.
        if (in.start < 0 || in.end < 0 || in.start > in.end) continue;
        if (!d.map.unitAt(static_cast<uint32_t>(in.start)) ||
            !d.map.unitAt(static_cast<uint32_t>(in.end) + 1)) {
            continue;
        }
        if (e.start < 0 || e.end < 0 || e.start > e.end) continue;
        const wb::TextRange range{e.start, e.end - e.start + 1};
        result.addAttribute(phraseLevelKey(phraseLevelNumber(added, range)), int(e.level), range);
        added.append(range);
    }
    return result;
}

wb::AttributedText trandata_to_attrstring(const char* text, const TRPhrase* phrase) {
    const Decoded d(text);
    wb::AttributedText result(d.text);
    const int count = clampedCount(phrase);
    QList<wb::TextRange> added;
    for (int i = 0; i < count; ++i) {
        const TRPhraseEntry& e = phrase->entries[i];
        if (e.start < 0 || e.end < 0 || e.start > e.end) continue;
        const auto start = d.map.unitAt(static_cast<uint32_t>(e.start));
        if (!start) continue;
        // An end the text never reaches (the engine's end beyond the text, or inside a
        // character) closes the phrase at the second-to-last character.
        const auto after = d.map.unitAt(static_cast<uint32_t>(e.end) + 1);
        const qsizetype last = after ? qsizetype(*after) - 1 : result.length() - 2;
        if (last < qsizetype(*start) || last >= result.length()) continue;
        const wb::TextRange range{qsizetype(*start), last - qsizetype(*start) + 1};
        result.addAttribute(phraseLevelKey(phraseLevelNumber(added, range)), int(e.level), range);
        added.append(range);
    }
    return result;
}

namespace {

// One phrase in character positions (end inclusive), as read from the attributes.
struct CharPhrase {
    int16_t level;
    qsizetype start;
    qsizetype end;
};

// The byte-position table of phrases in character positions of the text whose offset map is
// `map`, within its first `n` bytes: an end becomes the last byte of its character; entries
// whose positions are not on a character boundary, that reach past `n` or past 16 bits are
// left out. Sorted by start, stably (an outer phrase read before the ones inside it stays
// first); at most 32.
template <class Phrases>
void phrasesToBytes(const wb::text::OffsetMap& map, std::size_t n, const Phrases& in,
                    TRPhrase* out) {
    QList<TRPhraseEntry> found;
    for (const CharPhrase& p : in) {
        if (p.start < 0 || p.end < p.start || p.end >= UINT32_MAX) continue;
        const auto start = map.byteAt(static_cast<uint32_t>(p.start));
        const auto after = map.byteAt(static_cast<uint32_t>(p.end) + 1);
        if (!start || !after || *after <= *start || *after > n) continue;
        if (*after - 1 > INT16_MAX) continue;
        found.append({p.level, static_cast<int16_t>(*start), static_cast<int16_t>(*after - 1)});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const TRPhraseEntry& a, const TRPhraseEntry& b) { return a.start < b.start; });
    std::memset(out, 0, sizeof(TRPhrase));
    const int count = std::min<int>(static_cast<int>(found.size()), kTRPhraseMax);
    out->count = static_cast<int16_t>(count);
    for (int i = 0; i < count; ++i) out->entries[i] = found[i];
}

// The phrase table of the attributes "TRPhraseLevel1Key" to "TRPhraseLevel4Key" over the first
// `n` bytes of the text whose offset map is `map`. Level by level, each stretch of one value
// is one phrase (its value read as an unsigned 16-bit number); a level that no stretch
// carries ends the reading.
void phrasesOfAttributes(const wb::AttributedText& attributed, const wb::text::OffsetMap& map,
                         std::size_t n, TRPhrase* phrase) {
    QList<CharPhrase> runs;
    for (int depth = 1; depth <= 4; ++depth) {
        bool carried = false;
        attributed.enumerateAttribute(phraseLevelKey(depth), [&](const QVariant& value,
                                                                 wb::TextRange r) {
            if (!value.isValid() || r.length <= 0) return;
            carried = true;
            const auto level = static_cast<int16_t>(static_cast<uint16_t>(value.toLongLong()));
            runs.append({level, r.location, r.end() - 1});
        });
        if (!carried) break;
    }
    phrasesToBytes(map, n, runs, phrase);
}

}  // namespace

void attrstring_to_trandata(const wb::AttributedText& attributed, TRText text, TRPhrase* phrase) {
    wb::text::OffsetMap map;
    const QByteArray bytes = unicode2sjis(attributed.text(), &map);
    const std::size_t n = wb::text::sjisPrefixLength(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size() - 1)),
        kTRTextSize - 1);
    std::memcpy(text, bytes.constData(), n);
    text[n] = '\0';
    phrasesOfAttributes(attributed, map, n, phrase);
}

QByteArray attrstring_to_trandata(const wb::AttributedText& attributed, TRPhrase* phrase) {
    wb::text::OffsetMap map;
    QByteArray bytes = unicode2sjis(attributed.text(), &map);
    phrasesOfAttributes(attributed, map, static_cast<std::size_t>(bytes.size() - 1), phrase);
    return bytes;
}

void phrase_utf8_to_sjis(const char* text, const TRPhrase* in, TRPhrase* out) {
    const Decoded d(text);
    const int count = clampedCount(in);
    QList<CharPhrase> phrases;
    for (int i = 0; i < count; ++i) {
        const TRPhraseEntry& e = in->entries[i];
        phrases.append({e.level, e.start, e.end});
    }
    phrasesToBytes(d.map, d.map.byteLength(), phrases, out);
}
