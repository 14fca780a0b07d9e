// The code detection and conversions: within their bounds, and output within 2n + 1 bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "kc_code.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    // Exactly sized, without a NUL: only the length bounds the reads.
    std::unique_ptr<char[]> exact(new char[size ? size : 1]);
    std::memcpy(exact.get(), bytes, size);
    int flag = 0;
    kcCheckEucJisSjisCode(exact.get(), static_cast<long>(size), &flag);
    kcCheckKnjCode(exact.get(), static_cast<long>(size));
    // The conversions stop at a NUL rather than at a length, so they get a terminated copy.
    std::unique_ptr<char[]> text(new char[size + 1]);
    std::memcpy(text.get(), bytes, size);
    text[size] = 0;
    // The input may hold a NUL of its own, and the conversions read only up to it, so the bound is
    // taken from that part.
    std::size_t n = std::strlen(text.get());
    std::size_t room = 2 * n + 1;
    std::unique_ptr<char[]> out(new char[room]);
    // The returned length leaves out the closing NUL, so 2n is the largest that fits.
    if (static_cast<std::size_t>(kcStr2Sjis(text.get(), out.get())) >= room) std::abort();
    char state = size > 0 ? static_cast<char>(data[0] & 1) : 0;
    int codes[] = {kKcLetterSjis, kKcLetterEuc};
    for (int from : codes) {
        for (int to : codes) {
            // A fresh copy for each pair of codes, as kcStrConvert writes its final mode back.
            char s = state;
            if (static_cast<std::size_t>(kcStrConvert(&s, text.get(), from, out.get(), to)) >= room) {
                std::abort();
            }
        }
    }
    return 0;
}
