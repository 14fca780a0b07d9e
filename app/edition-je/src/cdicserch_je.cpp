/*
 * Looks a word up in the dictionary and leaves either the entry or a localized Shift-JIS message
 * in the caller's buffer. DicSerch trims a copy of the word, passes it to the browse function held
 * in browse_, and turns the answer into 0 for an entry or 1 for anything else. The trimming
 * functions work in place on Shift-JIS bytes, while browsedict reaches the dictionary through the
 * current translation manager. install registers the class as what the maker creates.
 */
#include "wb/edition_je/cdicserch_je.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "wb/document_engine_adapters.h"
#include "wb/string_tables.h"
#include "wb/textconv.h"
#include "wb/trtranmanager.h"
#include "wb/trtranmanager_dict.h"
#include "wb/tudocument.h"

namespace wb {

namespace {

constexpr unsigned char kWideSpaceLead = 0x81;
constexpr unsigned char kWideSpaceTrail = 0x40;

bool isLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The second byte is read only when the first matches, so a pointer to the terminating NUL is
// fine.
bool isWideSpace(const char* at) {
    return static_cast<unsigned char>(at[0]) == kWideSpaceLead &&
           static_cast<unsigned char>(at[1]) == kWideSpaceTrail;
}

// Writes the message of table "DicSearch" as Shift-JIS. NO, and the buffer untouched, when the
// text has no Shift-JIS form.
bool writeLocalized(char* buffer, const char* key) {
    const QString text = localizedString(QStringLiteral("DicSearch"), QString::fromLatin1(key));
    const QByteArray sjis = unicode2sjis(text);
    const QByteArray bytes(sjis.constData());  // without the counted NUL
    // Converting back and comparing catches characters that were lost or replaced on the way to
    // Shift-JIS.
    if (bytes.isEmpty() || sjis2unicode(bytes) != text) return false;
    const std::size_t n = std::min<std::size_t>(std::size_t(bytes.size()), CDicSerch::kBufferSize - 1);
    std::memcpy(buffer, bytes.constData(), n);
    buffer[n] = '\0';
    return true;
}

}  // namespace

// Removes leading spaces and tabs and at most one full-width space, with blanks allowed on both
// sides of it. Of two full-width spaces before "a", the second stays.
void TrimLeft(char* text, bool fullWidth) {
    if (!text) return;
    char* p = text;
    bool wideTaken = false;
    for (;;) {
        while (*p == ' ' || *p == '\t') ++p;
        if (fullWidth && !wideTaken && isWideSpace(p)) {
            p += 2;
            wideTaken = true;
            continue;
        }
        break;
    }
    // The ranges overlap, hence memmove; the extra byte carries the NUL along.
    if (p != text) std::memmove(text, p, std::strlen(p) + 1);
}

void TrimRight(char* text, bool fullWidth) {
    if (!text) return;
    // The end of the last character that is not a blank, found from the start: walking back
    // cannot tell a trail byte 0x81 followed by "@" from a full-width space.
    std::size_t kept = 0;
    std::size_t at = 0;
    while (text[at] != '\0') {
        const auto c = static_cast<unsigned char>(text[at]);
        // A lead byte directly before the NUL counts as a single byte, otherwise the step of two
        // would jump over the terminator.
        if (isLeadByte(c) && text[at + 1] != '\0') {
            if (!(fullWidth && isWideSpace(text + at))) kept = at + 2;
            at += 2;
            continue;
        }
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') kept = at + 1;
        ++at;
    }
    text[kept] = '\0';
}

int browsedict(const char* word, uint32_t* length, char* result) {
    // The cast gives null both without a current manager and with one of another type.
    auto* adapter = dynamic_cast<TRTranManagerDocumentAdapter*>(currentTranManager());
    if (!adapter) return -1;
    TRTranManagerDict dict(adapter->manager());
    return dict.browseDict(word, length, reinterpret_cast<unsigned char*>(result));
}

CDicSerchJE::CDicSerchJE(Browse browse) : browse_(std::move(browse)) {}

int CDicSerchJE::DicSerch(char* buffer, const char* word) {
    if (!buffer) return 1;
    std::string trimmed = word ? word : "";
    TrimLeft(trimmed.data(), true);
    if (trimmed.c_str()[0] != '\0') TrimRight(trimmed.data(), true);
    // The trims only move the NUL, so the string's own size is stale: "  book\r\n" still counts 8
    // until this makes it 4, and empty() below relies on it.
    trimmed.resize(std::strlen(trimmed.c_str()));
    if (trimmed.empty()) {
        writeLocalized(buffer, "Please set");
        return 1;
    }
    // One byte stays for the NUL.
    uint32_t length = kBufferSize - 1;
    const int code = browse_ ? browse_(trimmed.c_str(), &length, buffer) : -1;
    if (code == kTSErrNoHeadword) {
        writeLocalized(buffer, "No word");
        return 1;
    }
    // Other negative codes show no message; zero and positive codes count as success.
    if (code < 0) return 1;
    // The browse function reports the bytes written through length; the clamp keeps the NUL inside
    // the buffer.
    buffer[length < kBufferSize ? length : kBufferSize - 1] = '\0';
    return 0;
}

void CDicSerchJE::install() {
    setMaker([](TRDocumentTranManager*) { return std::make_unique<CDicSerchJE>(); });
}

}  // namespace wb
