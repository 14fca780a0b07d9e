#pragma once
// TranslationTextReader: the text of a translation document read record by record, so that a
// large file is never held whole, neither as bytes nor as one tree of values: the outer
// dictionary's entries are kept, and each pair record is handed over as soon as it is read.
//
// It takes only files in the layout this program writes (the one-pass reader's shape, the
// pairs' list under "TRContents", each record a dictionary). For anything else (another
// layout, damage, a file that cannot be read or grew past the limit) read() answers false
// having decided nothing: the caller then reads the whole file the general way, which
// decides what is refused and why. Values are those the general way gives for the same text.
//
// Thread safety: one thread at a time.

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <functional>

#include "wb/plist.h"
#include "wb/plist_xml.h"

class TranslationTextReader {
public:
    // Over bytes held in memory (REQUIRES: they outlive the reader).
    explicit TranslationTextReader(QByteArrayView whole);
    // Over an open device, read in pieces; more than `limit` bytes in all is a refusal.
    TranslationTextReader(QIODevice* device, qint64 limit);

    // Reads the whole text. Every entry of the outer dictionary but the pairs' list goes into
    // *outer (a later duplicate replacing an earlier one). `pairsBegin` is called where a list
    // of pairs begins (again for a later duplicate, whose records replace the earlier ones);
    // `record` is given each record of it in order (the record is the callee's). A "TRContents"
    // that is not a list goes into *outer like any other entry.
    bool read(wb::PlistDict* outer, const std::function<void()>& pairsBegin,
              const std::function<void(wb::PlistDict&&)>& record);

private:
    // More text after what is not yet read (which moves to the buffer's front); false at the
    // end, on a read error, past the limit or when one value has grown too large to be a
    // record or a setting of this program.
    bool fill();
    // Skips blanks; false when the text ends first.
    bool skipBlanks();
    template <size_t N>
    bool take(const char (&tag)[N]);
    // A key of plain printable ASCII (the keys this program writes).
    bool key(QString* out);
    std::optional<wb::PlistValue> value(int depth);

    QIODevice* device_ = nullptr;
    qint64 limit_ = 0;
    qint64 total_ = 0;
    bool atEnd_ = true;
    QByteArray buffer_;
    const char* p_ = nullptr;
    const char* end_ = nullptr;
    wb::plist_detail::PlistXmlValueReader values_;
};
