/*
 * Carries texts, ids and phrase marks over the C interface, checking pointers and sizes before
 * use. Lengths coming in are capacities that include the NUL; the length copyOut gives back leaves
 * it out.
 */
#include "wb/engine/common/messages.h"

#include <algorithm>
#include <cstring>

#include "wb/engine/common/sjis_text.h"
#include "wb/trtransrv.h"

namespace wb::engine {

std::optional<std::string> readText(const char* text, std::size_t capacity) {
    const long n = boundedLength(text, capacity);
    if (n < 0) return std::nullopt;
    return std::string(text, std::size_t(n));
}

int copyOut(const std::string& text, uint32_t* length, char* out) {
    if (!length || !out) return kTSErrArgument;
    // "abc" needs a capacity of 4. When it does not fit, out becomes an empty string and *length
    // stays as it was.
    if (text.size() + 1 > *length) {
        if (*length > 0) out[0] = '\0';
        return kTSErrTooSmall;
    }
    std::memcpy(out, text.c_str(), text.size() + 1);
    *length = uint32_t(text.size());
    return 0;
}

uint32_t infoCapacity(const uint32_t* length) {
    return std::min<uint32_t>(*length, uint32_t(kTRInfoSize));
}

std::string base36(int id) {
    static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Two digits reach 35 * 36 + 35 = 1295; an id outside that range becomes "00".
    if (id < 0 || id >= 36 * 36) id = 0;
    return {kDigits[id / 36], kDigits[id % 36]};
}

int parseBase36(std::string_view digits) {
    int v = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'A' && c <= 'Z') d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'z') d = c - 'a' + 10;
        else return -1;
        v = v * 36 + d;
    }
    return v;
}

std::vector<TRPhraseEntry> readPhraseMarks(const TRPhrase* phrase, std::size_t textSize) {
    std::vector<TRPhraseEntry> marks;
    if (!phrase) return marks;
    const int count = std::clamp<int>(phrase->count, 0, kTRPhraseMax);
    for (int i = 0; i < count; ++i) {
        const TRPhraseEntry& e = phrase->entries[i];
        // end is inclusive, so it must lie below textSize; a mark outside the text is dropped and
        // the others keep their order.
        if (e.start >= 0 && e.start <= e.end && std::size_t(e.end) < textSize) marks.push_back(e);
    }
    return marks;
}

}  // namespace wb::engine
