// The unknown-word search, and the conversions between character and byte ranges.

#include <QString>
#include <algorithm>
#include <cstring>

#include "wb/engine_session.h"
#include "wb/system_log.h"
#include "wb/textconv.h"
#include "wb/trtranmanager_dict.h"

namespace {

using wb::text::OffsetMap;

// The largest boundary at or below a byte offset, as an index into the map.
std::size_t boundaryAtOrBelowByte(const OffsetMap& map, uint32_t byte) {
    auto it = std::upper_bound(map.boundaries.begin(), map.boundaries.end(), byte,
                               [](uint32_t b, const OffsetMap::Boundary& x) { return b < x.byte; });
    return it == map.boundaries.begin() ? 0 : std::size_t(it - map.boundaries.begin()) - 1;
}

std::size_t boundaryAtOrBelowUnit(const OffsetMap& map, uint32_t unit) {
    auto it = std::upper_bound(map.boundaries.begin(), map.boundaries.end(), unit,
                               [](uint32_t u, const OffsetMap::Boundary& x) { return u < x.unit; });
    return it == map.boundaries.begin() ? 0 : std::size_t(it - map.boundaries.begin()) - 1;
}

std::optional<TRTranManagerDict::Range> rangeOfBytes(const OffsetMap& map, uint32_t offset,
                                                     uint32_t length) {
    if (uint64_t(offset) + length > map.byteLength()) return std::nullopt;
    const auto from = map.unitAt(offset);
    const auto to = map.unitAt(offset + length);
    if (!from || !to) return std::nullopt;
    return TRTranManagerDict::Range{qsizetype(*from), qsizetype(*to - *from)};
}

// The longest window bytes[from, end) of at most limit bytes that ends on a character boundary
// and, when the text goes on, after a blank, so no word is cut in two; a run without blanks is
// cut at the last character boundary.
uint32_t windowEnd(const QByteArray& bytes, const OffsetMap& map, uint32_t from, uint32_t limit) {
    const uint32_t total = map.byteLength();
    if (total - from <= limit) return total;
    const std::size_t k = boundaryAtOrBelowByte(map, from + limit);
    const uint32_t end = map.boundaries[k].byte;
    // A blank is always a character of its own: no trail byte of Shift-JIS is below 0x40.
    for (uint32_t at = end; at > from; --at) {
        const char c = bytes[qsizetype(at) - 1];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') return at;
    }
    return end > from ? end : map.boundaries[std::min(k + 1, map.boundaries.size() - 1)].byte;
}

}  // namespace

std::optional<TRTranManagerDict::Range> CRangeToNSRange(const QByteArray& sjis, uint32_t offset,
                                                        uint32_t length) {
    OffsetMap map;
    sjis2unicode(sjis, &map);
    return rangeOfBytes(map, offset, length);
}

TRTranManagerDict::Range NSRangeToCRange(const QString& text, TRTranManagerDict::Range range) {
    OffsetMap map;
    unicode2sjis(text, &map);
    const uint32_t units = map.unitLength();
    const uint32_t from = uint32_t(std::clamp<qsizetype>(range.location, 0, units));
    const uint32_t to = uint32_t(std::clamp<qsizetype>(range.location + std::max<qsizetype>(range.length, 0), from, units));
    const uint32_t b0 = map.boundaries[boundaryAtOrBelowUnit(map, from)].byte;
    std::size_t k = boundaryAtOrBelowUnit(map, to);
    // An end inside a character takes the whole character.
    if (map.boundaries[k].unit < to && k + 1 < map.boundaries.size()) ++k;
    return {qsizetype(b0), qsizetype(map.boundaries[k].byte - b0)};
}

QString TRTranManagerDict::searchUnreg(const QString& text, Range* range) {
    if (!range || text.isEmpty()) return QString();
    OffsetMap map;
    QByteArray bytes = unicode2sjis(text, &map);
    bytes.chop(1);  // the NUL
    const uint32_t total = map.byteLength();
    const uint32_t location = uint32_t(std::clamp<qsizetype>(range->location, 0, map.unitLength()));
    uint32_t start = map.boundaries[boundaryAtOrBelowUnit(map, location)].byte;
    if (start >= total) return QString();

    wb::EngineSession session = openSession();
    TRText window, word;
    // A text that fits the engine's buffer goes whole, with the start offset; a longer one
    // window by window from the start.
    uint32_t from = total <= kTRTextSize - 1 ? 0 : start;
    while (from < total) {
        const uint32_t end = windowEnd(bytes, map, from, kTRTextSize - 1);
        const uint32_t size = end - from;
        std::memcpy(window, bytes.constData() + from, size);
        window[size] = '\0';
        word[0] = '\0';
        uint16_t wordStart = uint16_t(start - from);
        uint16_t wordLength = uint16_t(size);
        const int rc = session.send([&](TRTranSrv& e) {
            return e.TS_searchUnreg(session.clientID(), window, &wordStart, &wordLength, word);
        });
        if (rc < 0) {
            wb::systemLog(QStringLiteral("TranManager[%1] : TS_searchUnreg error! %2")
                              .arg(session.clientID())
                              .arg(rc));
            return QString();
        }
        if (rc > 0) {
            const auto found = uint32_t(wordStart) + wordLength <= size
                                   ? rangeOfBytes(map, from + wordStart, wordLength)
                                   : std::nullopt;
            if (!found || wordStart < start - from) {
                wb::systemLog(QStringLiteral("TranManager[%1] : TS_searchUnreg range out of the text! %2, %3")
                                  .arg(session.clientID())
                                  .arg(wordStart)
                                  .arg(wordLength));
                return QString();
            }
            *range = *found;
            if (wordLength == 0) return QString();
            // The word buffer holds at most 255 bytes of a longer word: the word is the text
            // of its range.
            return text.mid(found->location, found->length);
        }
        from = end;
        start = end;
    }
    return QString();
}
