#pragma once
// Helpers the translation-memory window, its import and export dialogs, the memory preference
// pane and the dictionary reference window share: Shift-JIS offsets of the memory library
// turned into the interface's UTF-16 offsets and back, pasted text cleaned, and memory files
// read and created through a short-lived manager of their own (never the window's shared one).
//
// Offsets go through the offset map of one conversion (wb/textconv.h), never by decoding
// character by character. Every result is an owned value.
//
// Thread safety: each function may be called from any thread, except that createNewDataBase
// shows an alert on failure and so belongs to the main thread.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "wb/edition.h"

namespace wb::tmwindow {

// A memory phrase table: a count, then at most ten entries of kind, start and end (end
// inclusive, the offset of the entry's last unit).
inline constexpr int kTMPhraseTableSize = 31;
inline constexpr int kTMPhraseMax = 10;
using TMPhraseTable = std::array<int16_t, kTMPhraseTableSize>;

// A copy of `table` whose byte offsets into the Shift-JIS text `sjis` (NUL-terminated) are
// UTF-16 offsets into its decoded text, from byte `start` on (offsets before it are kept).
// An offset inside a two-byte character gives that character's offset; an offset past the
// text keeps its distance from the end. A count beyond ten converts ten entries.
TMPhraseTable convertNSStringRanges(const char* sjis, const int16_t* table, int start = 0);

// The underlines of a result row: the hit's match ranges (a memory phrase table of byte
// offsets into its original text `original`, Shift-JIS, NUL-terminated) as UTF-16 ranges of
// the row text, which is a header of `headerUnits` UTF-16 units followed by that original.
// JE: each range is converted within the original through the offset map of one decoding, so
// exactly the matched characters are covered (an end inside a two-byte character covers that
// character; an end past the text is cut at its end; a start past it gives nothing). EJ: the
// originals are single-byte text and the byte ranges stand as they are. Entries with a
// negative start or an end before their start are left out. At most ten entries.
struct UnderlineRange {
    int location = 0;
    int length = 0;
    bool operator==(const UnderlineRange&) const = default;
};
std::vector<UnderlineRange> underlineRanges(const char* original, const int16_t* table,
                                            int headerUnits, EditionKind edition);

// The Shift-JIS byte range of the selection (loc, len) in UTF-16 units of `text`: location is
// the number of bytes before it, length the number of its bytes minus one (0xFFFFFFFF for an
// empty selection). A range past the text is cut at its end.
struct ByteRange {
    uint32_t location = 0;
    uint32_t length = 0;
    bool operator==(const ByteRange&) const = default;
};
ByteRange convertCaret(const QString& text, uint32_t loc, uint32_t len);

// The text as Shift-JIS (unicode2sjis), UTF-8, and Shift-JIS with TAB, LF and CR bytes made
// spaces. size() does not count the terminating NUL that constData() carries.
QByteArray String2SJIS(const QString& text);
QByteArray String2UTF8(const QString& text);
QByteArray TabReturnToSpace(const QString& text);

// The text cut to at most `max` Shift-JIS bytes at a character boundary; when the cut falls
// inside a two-byte character, a space takes that character's place.
QString SetStringLength(const QString& text, int max);
// The text with every TAB and line feed made a space; carriage returns stay.
QString ConvertTabReturnToSpace(const QString& text);

// Type and creator codes have no meaning on this system: the file is left as it is. YES when
// the file exists.
bool changeFileAttributes(const QString& path, const QString& type, const QString& creator);

// The path the memory library is given for a database file: the path without its extension,
// as UTF-8, whole.
QByteArray databasePathForManager(const QString& path);

// Reads the header of the database at `path` (any extension). 0 on success; -1 when it could
// not be opened (the outputs untouched); -1001 when its header could not be read.
struct TMDataBaseInfo {
    QString name;
    QString comment;
    int version = 0;
    int isWritable = 1;
    int isEncrypted = 0;
    long nEntry = 0;
};
int GetDBInfo(const QString& path, TMDataBaseInfo& info);
int GetDBInfo(const QString& path, QString& name, QString& comment, int& version,
              int& isWritable, int& isEncrypted, long& nEntry);
int GetDBInfoSimple(const QString& path, QString& name, QString& comment);
// The database's name, or nullopt when GetDBInfo fails.
std::optional<QString> GetDBName(const QString& path);

// Creates the database at `path` (written as its ".ty2"). Name and comment are cut at a
// character boundary to 32 and 256 Shift-JIS bytes. 0 on success; on failure the alert
// "Error" with the library's message, and the library's negative code.
int createNewDataBase(const QString& path, const QString& dbName, const QString& comment,
                      int version, int isWritable, int isEncrypted, long nEntry);
// The usual new memory: version 1, writable, not encrypted, empty.
int createNewDataBase(const QString& path, const QString& dbName, const QString& comment);

}  // namespace wb::tmwindow
