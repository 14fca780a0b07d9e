/*
 * Converts positions between Shift-JIS bytes and UTF-16 units, fits text into byte-limited
 * Shift-JIS fields, and reads or creates database headers through NTMMgr. The position functions
 * let a text conversion fill an OffsetMap of matching byte and unit boundaries, then search it by
 * whichever side they are given. The database functions drop the file's extension, open a manager
 * of their own, and take what they need from it before closing it.
 */
#include "wb/tmwindow/tm_helpers.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <string>

#include "transmem/manager/tm_mgr.h"
#include "wb/alert.h"
#include "wb/system_log.h"
#include "wb/textconv.h"

namespace wb::tmwindow {

namespace {

// UTF-16 offset of the character holding byte `byte` (the first unit of the last boundary at
// or before it); past the end, the distance from the end is kept.
int16_t unitOfByte(const text::OffsetMap& map, int byte) {
    if (byte < 0 || map.boundaries.empty()) return int16_t(byte);
    const auto b = static_cast<uint32_t>(byte);
    // With 6 bytes, 3 units and byte 8, the result is 3 + (8 - 6) = 5. Byte 6 itself gives 3, the
    // end of the text.
    if (b >= map.byteLength())
        return int16_t(map.unitLength() + (b - map.byteLength()));
    // The last boundary whose byte offset is at or before b, then the first of those sharing it.
    auto it = std::upper_bound(map.boundaries.begin(), map.boundaries.end(), b,
                               [](uint32_t v, const text::OffsetMap::Boundary& x) {
                                   return v < x.byte;
                               });
    // Stepping back relies on the map having a boundary at byte 0; otherwise upper_bound could
    // return the beginning.
    --it;
    const uint32_t at = it->byte;
    while (it != map.boundaries.begin() && std::prev(it)->byte == at) --it;
    return int16_t(it->unit);
}

// Shift-JIS bytes of the first `unit` UTF-16 units: the last boundary at or before it.
uint32_t bytesBeforeUnit(const text::OffsetMap& map, uint32_t unit) {
    if (map.boundaries.empty()) return 0;
    if (unit >= map.unitLength()) return map.byteLength();
    auto it = std::upper_bound(map.boundaries.begin(), map.boundaries.end(), unit,
                               [](uint32_t v, const text::OffsetMap::Boundary& x) {
                                   return v < x.unit;
                               });
    return std::prev(it)->byte;
}

// Removes at most one final NUL, for conversions that count the terminator in the size. Left in,
// it would add a byte to every length comparison made on the result.
QByteArray withoutCountedNul(QByteArray bytes) {
    if (bytes.endsWith('\0')) bytes.chop(1);
    return bytes;
}

// The Shift-JIS form of text cut at a character boundary to fit `capacity` bytes and a NUL.
void copyField(char* field, std::size_t capacity, const QString& text) {
    const QByteArray sjis = String2SJIS(text);
    // One byte is held back for the NUL, so capacity must be at least 1: zero would wrap around.
    // Clearing the whole field first supplies that NUL and leaves no stray bytes behind a short
    // text.
    const std::size_t n = text::sjisPrefixLength(
        std::string_view(sjis.constData(), std::size_t(sjis.size())), capacity - 1);
    std::memset(field, 0, capacity);
    std::memcpy(field, sjis.constData(), n);
}

// The bounded length keeps the read inside the field even when text fills it with no NUL.
QString fieldText(const char* field, std::size_t capacity) {
    return sjis2unicode(field, qsizetype(strnlen(field, capacity)));
}

}  // namespace

// Entry 0 of the table is the number of phrases. Phrase i has its start at 2 + 3i and its end at 3
// + 3i, so entries 2 and 3, then 5 and 6, are converted while all others are copied as they are. A
// null table gives all zeros, and null text gives an unconverted copy. The table must have
// kTMPhraseTableSize entries, since all are copied whatever the count says.
TMPhraseTable convertNSStringRanges(const char* sjis, const int16_t* table, int start) {
    TMPhraseTable out{};
    if (!table) return out;
    std::copy(table, table + kTMPhraseTableSize, out.begin());
    if (!sjis) return out;
    const qsizetype length = qsizetype(std::strlen(sjis));
    start = std::clamp(start, 0, int(length));
    // Offsets before `start` are kept: decode from there, and shift by what lies before.
    text::OffsetMap map;
    sjis2unicode(sjis + start, length - start, &map);
    const int count = std::clamp<int>(table[0], 0, kTMPhraseMax);
    for (int i = 0; i < count; ++i) {
        for (const int at : {2 + 3 * i, 3 + 3 * i}) {  // start, then end
            const int byte = table[at];
            if (byte < start) continue;
            // With start 4 and only two-byte characters after it, byte 8 lies 4 bytes in, at the
            // third character, so the result is 4 + 2 = 6.
            out[at] = int16_t(start + unitOfByte(map, byte - start));
        }
    }
    return out;
}

// Table ends are inclusive. Outside JE the offsets are used as units directly, so 2 to 5 has
// length 4. For JE they are bytes: in four two-byte characters, 2 to 5 covers units 1 and 2,
// giving length 2 and, with a header of 3 units, position 4. Negative or reversed ranges are
// dropped.
std::vector<UnderlineRange> underlineRanges(const char* original, const int16_t* table,
                                            int headerUnits, EditionKind edition) {
    std::vector<UnderlineRange> out;
    if (!table) return out;
    const int count = std::clamp<int>(table[0], 0, kTMPhraseMax);
    const qsizetype length = original ? qsizetype(std::strlen(original)) : 0;
    text::OffsetMap map;
    // The original alone: the header's bytes never shift the character count.
    if (edition == EditionKind::JE) sjis2unicode(original ? original : "", length, &map);
    for (int i = 0; i < count; ++i) {
        const int start = table[2 + 3 * i], end = table[3 + 3 * i];
        if (start < 0 || end < start) continue;
        if (edition != EditionKind::JE) {
            out.push_back({headerUnits + start, end - start + 1});
            continue;
        }
        if (start >= length) continue;
        // An end beyond the text is pulled back to its last byte, whereas a start beyond it has
        // already dropped the range.
        const auto last = static_cast<uint32_t>(std::min<qsizetype>(end, length - 1));
        // From the character holding the start to the end of the character holding the end.
        const auto after = std::upper_bound(map.boundaries.begin(), map.boundaries.end(), last,
                                            [](uint32_t v, const text::OffsetMap::Boundary& b) {
                                                return v < b.byte;
                                            });
        const int from = unitOfByte(map, start);
        const int to = after == map.boundaries.end() ? int(map.unitLength()) : int(after->unit);
        if (to > from) out.push_back({headerUnits + from, to - from});
    }
    return out;
}

// The second value returned is the byte count less one. Two two-byte characters selected from unit
// 1 have first 2 and last 6, giving {2, 3}. An empty selection makes the unsigned subtraction wrap
// to 0xFFFFFFFF.
ByteRange convertCaret(const QString& text, uint32_t loc, uint32_t len) {
    text::OffsetMap map;
    unicode2sjis(text, &map);
    const uint32_t units = uint32_t(text.size());
    loc = std::min(loc, units);
    // Limiting len against the remainder, after loc is limited, keeps loc + len from overflowing.
    len = std::min(len, units - loc);
    const uint32_t first = bytesBeforeUnit(map, loc);
    const uint32_t last = bytesBeforeUnit(map, loc + len);
    return {first, last - first - 1};
}

QByteArray String2SJIS(const QString& text) { return withoutCountedNul(unicode2sjis(text)); }

QByteArray String2UTF8(const QString& text) { return text.toUtf8(); }

QByteArray TabReturnToSpace(const QString& text) {
    QByteArray bytes = String2SJIS(text);
    // Trail bytes of two-byte characters are 0x40 or above, so these are whole characters.
    for (char& c : bytes)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return bytes;
}

// `max` counts Shift-JIS bytes, not characters. Text that fits is returned as given, without a
// trip through Shift-JIS.
QString SetStringLength(const QString& text, int max) {
    if (max <= 0) return QString();
    QByteArray bytes = String2SJIS(text);
    if (bytes.size() <= max) return text;
    const std::size_t keep = text::sjisPrefixLength(
        std::string_view(bytes.constData(), std::size_t(bytes.size())), std::size_t(max));
    bytes.truncate(qsizetype(keep));
    // A two-byte character that straddles the limit is dropped and a space takes its first byte's
    // place. Three such characters with max 5 keep 4 bytes plus the space.
    if (qsizetype(keep) < max) bytes.append(' ');
    return sjis2unicode(bytes);
}

QString ConvertTabReturnToSpace(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c == u'\t' || c == u'\n') c = u' ';
    return out;
}

bool changeFileAttributes(const QString& path, const QString&, const QString&) {
    return QFileInfo::exists(path);
}

// Only the last dot of the file name counts, so "/a.b/mem.ntm" becomes "/a.b/mem". A name without
// a dot, or with just a leading one, is kept whole.
QByteArray databasePathForManager(const QString& path) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot <= 0) return path.toUtf8();
    return path.left(path.size() - (name.size() - dot)).toUtf8();
}

int GetDBInfo(const QString& path, TMDataBaseInfo& info) {
    NTMMgr manager;
    const QByteArray file = databasePathForManager(path);
    // The list holds a bare pointer into `file`, which is why the bytes need a named variable that
    // outlives the call.
    const char* list[] = {file.constData()};
    // When the database cannot be opened, the result is -1 and `info` is untouched. Past this
    // point `info` is filled whatever the header call returns, so callers must check the result.
    if (manager.SetSearchDB(list, 1) < 1) {
        manager.CloseAll();
        return -1;
    }
    NTaiyakuDB::HeaderInfo header("", "", 1, 0);
    const int result = manager.GetHeaderInfo(header, 0);
    info.name = fieldText(header.name, sizeof header.name);
    info.comment = fieldText(header.comment, sizeof header.comment);
    info.version = header.version;
    info.isWritable = header.isWritable;
    info.isEncrypted = header.isEncrypted;
    info.nEntry = header.nEntry;
    manager.CloseAll();
    return result;
}

int GetDBInfo(const QString& path, QString& name, QString& comment, int& version,
              int& isWritable, int& isEncrypted, long& nEntry) {
    TMDataBaseInfo info;
    const int result = GetDBInfo(path, info);
    // Covers a failed open as well as a header call that returns -1; the caller's variables then
    // keep their values.
    if (result == -1) return result;
    name = info.name;
    comment = info.comment;
    version = info.version;
    isWritable = info.isWritable;
    isEncrypted = info.isEncrypted;
    nEntry = info.nEntry;
    return result;
}

int GetDBInfoSimple(const QString& path, QString& name, QString& comment) {
    int version = 0, isWritable = 0, isEncrypted = 0;
    long nEntry = 0;
    return GetDBInfo(path, name, comment, version, isWritable, isEncrypted, nEntry);
}

std::optional<QString> GetDBName(const QString& path) {
    TMDataBaseInfo info;
    if (GetDBInfo(path, info) < 0) return std::nullopt;
    return info.name;
}

// Returns 0 for any non-negative library result and the negative code otherwise. Failure is
// already shown to the user here, so a caller need not raise its own alert.
int createNewDataBase(const QString& path, const QString& dbName, const QString& comment,
                      int version, int isWritable, int isEncrypted, long nEntry) {
    systemLog(QStringLiteral("createNewDataBase"));
    NTMMgr manager;
    NTaiyakuDB::HeaderInfo header;
    copyField(header.name, sizeof header.name, dbName);
    copyField(header.comment, sizeof header.comment, comment);
    header.version = version;
    header.isWritable = isWritable;
    header.isEncrypted = isEncrypted;
    header.nEntry = nEntry;
    const QByteArray file = databasePathForManager(path);
    const int result = manager.CreateDB(file.constData(), &header);
    if (result < 0) {
        Alert alert;
        alert.message = QStringLiteral("Error");
        // The message has to be fetched while the manager that failed is still open.
        alert.informativeText = sjis2unicode(QByteArray::fromStdString(manager.GetMessage()));
        showAlert(alert);
    }
    manager.CloseAll();
    return result < 0 ? result : 0;
}

int createNewDataBase(const QString& path, const QString& dbName, const QString& comment) {
    // A new database starts at version 1, writable, not encrypted and with no entries.
    return createNewDataBase(path, dbName, comment, 1, 1, 0, 0);
}

}  // namespace wb::tmwindow
