#pragma once
// XML property lists (Apple's "PropertyList-1.0" format), written byte for byte as libplist
// writes them and read with libplist's values.
//
// What is written can be read back equal, within the limits of the format and of libplist:
// dates keep whole seconds and must lie in the signed 32-bit range of seconds around
// 2001-01-01 (1932-12-13T20:45:52Z to 2069-01-19T03:14:07Z); strings and keys cannot hold
// U+0000; a lone surrogate in a string is written as U+FFFD.
//
// Reading treats its input as untrusted: a file that is not a well-formed property list
// (truncated, not XML, not UTF-8, a key without a value, an integer out of range, nesting
// deeper than kPlistMaxDepth, ...) gives an error, never a crash. Files with duplicate keys
// keep the last value.
//
// Thread safety: every function is safe to call from any thread.

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

#include "wb/plist.h"

namespace wb {

// Arrays and dictionaries nest at most this deep, in reading and in writing.
inline constexpr int kPlistMaxDepth = 512;

// Parses an XML property list. On success returns the root value (never null). On failure
// returns a null value and sets *error (when given) to a message with the line and column.
PlistValue readPlistXml(const QByteArray& xml, QString* error = nullptr);

// Writes `root` as an XML property list (UTF-8, tab-indented, keys in each dictionary's order).
// On failure (a null root or null inside, U+0000 in a string, a date out of range, nesting too
// deep or a collection that contains itself) returns an empty array and sets *error.
QByteArray writePlistXml(const PlistValue& root, QString* error = nullptr);

// Writes a property list piece by piece, in exactly the bytes writePlistXml writes for the same
// tree, so that a long list of records can be written as each record is made instead of being
// held whole first:
//
//   wb::PlistXmlWriter w(expectedSize);
//   w.beginDict();
//   w.key("Name");
//   w.value(QStringLiteral("x"));
//   w.key("Records");
//   w.beginArray();
//   for (...) w.value(record);
//   w.end();
//   w.end();
//   QByteArray xml = w.finish(&error);
//
// `expectedSize` is room reserved for the text (a guess; it grows as needed). A misuse (a value
// without its key, a second root, a collection left open) or a value writePlistXml refuses
// makes finish() return an empty array and set *error; what follows the first failure is
// ignored.
class PlistXmlWriter {
public:
    explicit PlistXmlWriter(qsizetype expectedSize = 0);
    ~PlistXmlWriter();
    PlistXmlWriter(const PlistXmlWriter&) = delete;
    PlistXmlWriter& operator=(const PlistXmlWriter&) = delete;

    void beginDict();
    void beginArray();
    // Closes the collection opened last.
    void end();
    // The key of the next value. REQUIRES (else a failure): inside a dictionary.
    void key(const QString& key);
    // A whole value: the root, an array's next item, or the value of the key just given.
    void value(const PlistValue& value);
    QByteArray finish(QString* error = nullptr);

    // A large text taken in pieces: the text written since the last clearPending() (valid until
    // the writer is next used), and its release once the caller has stored it (the room is kept
    // for what follows). The pieces in order, then what finish() returns, are the whole text;
    // a failure still shows only in finish().
    QByteArrayView pending() const;
    void clearPending();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// readPlistXml on the contents of a file; the error names the file.
PlistValue readPlistFile(const QString& path, QString* error = nullptr);

// writePlistXml into a file through writeFileAtomically (whole or not at all). `mode` as there.
bool writePlistFile(const QString& path, const PlistValue& root, QString* error = nullptr,
                    std::optional<unsigned> mode = std::nullopt);

// The two ways readPlistXml and writePlistXml could work, for the tests and fuzz targets that
// hold them to each other: the one-pass reader and writer are used; the validating reader and
// libplist's own writer are the reference they must match byte for byte and value for value.
namespace plist_detail {
// The validating reader (a strict grammar check, then libplist): what decides refusals.
PlistValue readPlistXmlLibplist(const QByteArray& xml, QString* error = nullptr);
// libplist's writer.
QByteArray writePlistXmlLibplist(const PlistValue& root, QString* error = nullptr);
// Arrays of at least this many bytes, in the layout this program writes, are read in pieces
// on several threads when the process may use more than one processor.
inline constexpr qsizetype kSplitArraysFrom = 1024 * 1024;
// The one-pass reader alone: nullopt for anything outside the shape it reads (readPlistXml
// then takes the validating path). What it accepts is valid UTF-8 throughout.
// `splitArraysFrom`: as kSplitArraysFrom; 0 reads every array that can be in pieces (even on
// one processor), -1 none; the values are the same either way. `arraysInPieces` (when given)
// is set to the number of arrays that were read so.
std::optional<PlistValue> readPlistXmlFast(const QByteArray& xml,
                                           qsizetype splitArraysFrom = kSplitArraysFrom,
                                           int* arraysInPieces = nullptr);

// The one-pass reader a value at a time, for a reader that walks the outer layers of a large
// file itself and takes its text in pieces: each call reads one value from the start of
// `text` (blanks before it skipped) at nesting depth `depth` (1: the root) and sets *used to
// the bytes up to its end. nullopt when `text` holds no whole value there in that shape (cut
// short, another layout or damage): the caller then reads the whole text with readPlistXml,
// which decides. Values read are those readPlistXml gives for the same text. One reader
// serves many calls (the keys it has seen are kept); one thread at a time.
class PlistXmlValueReader {
public:
    PlistXmlValueReader();
    ~PlistXmlValueReader();
    PlistXmlValueReader(const PlistXmlValueReader&) = delete;
    PlistXmlValueReader& operator=(const PlistXmlValueReader&) = delete;

    std::optional<PlistValue> read(QByteArrayView text, int depth, qsizetype* used);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};
}  // namespace plist_detail

}  // namespace wb
