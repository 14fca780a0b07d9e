/*
 * Turns the last component of a path into a bounded Shift-JIS name, converting first and cutting
 * afterwards because the limit counts converted bytes.
 */
#include "transmem/database/database_name.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

#include "transmem/regexp/char_class.h"

namespace ntaiyaku {

std::string Utf8ToSjis(const std::string& utf8) {
    std::string out;
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return out;
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char buffer[256];
    while (inLeft > 0) {
        char* o = buffer;
        std::size_t outLeft = sizeof buffer;
        std::size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
        out.append(buffer, static_cast<std::size_t>(o - buffer));
        if (r != static_cast<std::size_t>(-1)) break;
        // The buffer is full but input remains: iconv has already moved in and inLeft on, so the
        // next round continues from there.
        if (errno == E2BIG) continue;
        if (errno != EILSEQ) break;  // an incomplete sequence at the end
        // Skip one character: its lead byte and its continuation bytes.
        out.push_back('?');
        ++in;
        --inLeft;
        while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80) {
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    return out;
}

void DatabaseNameFromPath(const std::string& basePath, const char* userName, char* out,
                          std::size_t capacity) {
    if (capacity == 0) return;
    const std::size_t slash = basePath.rfind('/');
    const std::string last = slash == std::string::npos ? basePath : basePath.substr(slash + 1);
    // The test for "user" is made on the unconverted component, and userName is copied as it
    // stands, without passing through iconv.
    std::string name = last == "user" ? std::string(userName) : Utf8ToSjis(last);
    const std::size_t limit = std::min<std::size_t>(32, capacity - 1);
    // cut moves only past whole characters: with 31 single bytes before a two-byte one, 31 + 2
    // exceeds 32, so the name ends after 31 bytes.
    std::size_t cut = 0;
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t n =
            tallvane::isSjisLead(static_cast<unsigned char>(name[i])) && i + 1 < name.size() ? 2 : 1;
        if (i + n > limit) break;
        i += n;
        cut = i;
    }
    std::memcpy(out, name.data(), cut);
    out[cut] = '\0';
}

}  // namespace ntaiyaku
