/*
 * Chooses which look-up object callers get and writes the fixed messages into their result buffer.
 * make asks the installed maker if there is one, and otherwise returns an object whose every
 * search gives the unsupported text. Buffers passed to Init or the message writers must have
 * kBufferSize bytes, because they are cleared in full.
 */
#include "wb/dictionary/cdicserch.h"

#include <cstring>

#include "wb/string_tables.h"
#include "wb/textconv.h"

namespace {
CDicSerch::Maker& installedMaker() {
    static CDicSerch::Maker maker;
    return maker;
}
}  // namespace

void CDicSerch::Init(char* buffer) {
    if (buffer) std::memset(buffer, 0, kBufferSize);
}

namespace {
// No look-up exists: every search explains so.
class CDicSerchUnavailable : public CDicSerch {
public:
    int DicSerch(char* buffer, const char*) override {
        explainUnsupported(buffer);
        return 1;
    }
};
}  // namespace

std::unique_ptr<CDicSerch> CDicSerch::make(TRDocumentTranManager* manager) {
    if (installedMaker()) return installedMaker()(manager);
    return std::make_unique<CDicSerchUnavailable>();
}

void CDicSerch::setMaker(Maker maker) { installedMaker() = std::move(maker); }

void CDicSerch::explainUnsupported(char* buffer) { writeMessage(buffer, "DicSearchUnsupported"); }

void CDicSerch::writeMessage(char* buffer, const char* key) {
    if (!buffer) return;
    std::memset(buffer, 0, kBufferSize);
    const QByteArray text =
        unicode2sjis(wb::localizedString(QStringLiteral("DicSearch"), QString::fromLatin1(key)));
    // strncpy adds no NUL when it cuts a long text, so the last byte is left out of the copy and
    // keeps the zero from the memset.
    std::strncpy(buffer, text.constData(), kBufferSize - 1);
}

// The bytes "ab", NUL, "cd" with size 5 give "ab", and so does "ab" alone with size 2.
QByteArray TUDicResultText(const char* buffer, std::size_t size) {
    if (!buffer) return {};
    // A buffer without a NUL ends at its own end, not at whatever lies after it.
    const auto* end = static_cast<const char*>(std::memchr(buffer, '\0', size));
    return QByteArray(buffer, end ? qsizetype(end - buffer) : qsizetype(size));
}
