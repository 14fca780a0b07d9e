/*
 * Writes a word and its inflected forms into the caller's buffer as NUL-ended strings, the word
 * itself first, and returns how many there are: "A" gives the word and two forms, so 3. The kind
 * selects the mode and the number of forms for IFX_main.
 */
#include "wb/engine/common/conj_list.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "wb/dicstore/dic_api.h"
#include "wb/dicstore/store.h"

namespace wb::engine::dictionary {

using namespace wb::dicstore;

namespace {

constexpr size_t kTextLimit = 4096;

std::string text(const char* s) {
    if (!s) return {};
    size_t n = 0;
    while (n < kTextLimit && s[n]) ++n;
    return std::string(s, n);
}

}  // namespace

int getConjList(const char* kind, const char* word, uint32_t* size, TRInfo* result) {
    const std::string k = text(kind);
    const std::string w = text(word);
    const int mode = k == "V" ? 9 : k == "A" ? 3 : k == "N" ? 0 : -1;
    if (mode < 0 || w.empty() || w.size() > 1000) return -1001;
    const int forms = mode == 9 ? 4 : mode == 3 ? 2 : 1;
    std::string out = w;
    out.push_back('\0');
    for (int i = 1; i <= forms; ++i) {
        std::string buf = w;
        // IFX_main works in place and needs the word's length + 6 bytes; the zero fill also ends
        // the string.
        buf.resize(w.size() + 8, '\0');
        if (IFX_main(buf.data(), mode, i, nullptr, nullptr) != 0) return -1001;
        out += buf.c_str();
        out.push_back('\0');
    }
    if (!size || !result) return kErrTooSmall;
    const uint32_t capacity = std::min<uint32_t>(*size, kTRInfoSize);
    // Nothing is copied when the list does not fit; *size then tells the caller the bytes needed.
    if (out.size() > capacity) {
        *size = static_cast<uint32_t>(out.size());
        return kErrTooSmall;
    }
    std::memcpy(result->data, out.data(), out.size());
    *size = static_cast<uint32_t>(out.size());
    result->length = *size;
    return forms + 1;
}
}  // namespace wb::engine::dictionary
