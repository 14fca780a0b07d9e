// The source-line store: input = a NUL, then edit commands (op, index, line up to the next
// newline) after the buffer text. Checks that lines stay contiguous and NUL-terminated.

#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "wb/dicej/egdic.h"
#include "wb/dicstore/store.h"
#include "wb/dictionary/srcmng.h"

namespace {

// Adds up the line lengths and requires each line to start where the one before it ended. Lines of
// 3 and 5 bytes must start at offsets 0 and 3, and UsrSrcUsesiz must then be at least 9, because
// its last byte is the closing NUL.
void checkInvariants() {
    char* at = EJS_SrcBuffer;
    for (int i = 0; i < UsrSrcLineNo; ++i) {
        if (UsrSrcLineStr[i] != at || UsrSrcLineLen[i] <= 0) __builtin_trap();
        at += UsrSrcLineLen[i];
    }
    // The range tests come first, so the index UsrSrcUsesiz - 1 is formed only when it lies inside
    // the buffer.
    if (UsrSrcUsesiz < 1 || UsrSrcUsesiz > UsrSrcBufsiz || EJS_SrcBuffer[UsrSrcUsesiz - 1] != '\0')
        __builtin_trap();
    if (at > EJS_SrcBuffer + UsrSrcUsesiz - 1) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        wb::dicstore::setSyncToDisk(false);
        std::string t = (std::filesystem::temp_directory_path() / "wb-srcmng-fuzz-XXXXXX").string();
        const char* made = ::mkdtemp(t.data());
        const std::string base = std::string(made ? made : "/tmp") + "/user";
        DICEJ_close(DICEJ_open(base.c_str(), 0));
        gDicEJReg.setPath(base);
        return true;
    }();
    (void)ready;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    // The line store is global and keeps its content between inputs, so it is emptied before new
    // text is set.
    EJS_srcmng_clear();
    if (EJS_srcmng_setbuf(input.substr(0, std::min<size_t>(nul, 40000)).c_str()) < 0) return 0;
    checkInvariants();
    // Without a NUL there are no commands: at starts at the end of the input and the loop is not
    // entered.
    size_t at = nul == std::string::npos ? input.size() : nul + 1;
    int budget = 20;
    while (at + 2 <= input.size() && budget-- > 0) {
        const int op = static_cast<unsigned char>(input[at]) % 5;
        // Gives -4 to 135, so negative indexes are tried too: byte 0 gives -4 and byte 139 gives
        // 135.
        const int index = static_cast<unsigned char>(input[at + 1]) % 140 - 4;
        // The search starts after the op and index bytes, so either of them may itself have the
        // value of a newline.
        size_t end = input.find('\n', at + 2);
        if (end == std::string::npos) end = input.size();
        const std::string line = input.substr(at + 2, end - at - 2);
        at = end + 1;
        char buf[kSrcBufferSize];
        switch (op) {
        case 0: EJS_srcmng_delline(index); break;
        case 1: EJS_srcmng_updateline(index, line.c_str()); break;
        case 2: EJS_srcmng_insline(index, line.c_str()); break;
        case 3: EJS_srcmng_addline(line.c_str()); break;
        default: EJS_srcmng_getsrc(index, buf, sizeof buf); EJS_srcmng_sameline(line.c_str()); break;
        }
        checkInvariants();
    }
    return 0;
}
