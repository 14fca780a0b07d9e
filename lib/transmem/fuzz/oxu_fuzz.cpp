// Fuzz target: a translated document read sentence by sentence, with its blocks. The input is
// the file; the first byte after the header chooses the direction. Nothing may crash.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "transmem/manager/oxu.h"

namespace {
const std::string& scratchFile() {
    // The folder is made once per process, and each input then overwrites the same doc.oxu.
    static const std::string path = [] {
        char name[] = "/tmp/wb-oxu-fuzz-XXXXXX";
        const char* made = mkdtemp(name);
        return std::string(made ? made : "/tmp") + "/doc.oxu";
    }();
    return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string& path = scratchFile();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    // An empty input skips fwrite and leaves an empty file. A short write aborts, so the reader is
    // not tested on a file that differs from the input.
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    oxu_handle* h = oxu_new();
    // Offset 5 is read only when the input has at least 6 bytes. A shorter input, or a value there
    // other than 2, gives direction 1.
    oxu_set_direction(h, size > 5 && data[5] == 2 ? 2 : 1);
    if (oxu_open(h, path.c_str())) {
        static char org[kOxuTextMax], tra[kOxuTextMax], tail[kOxuBlockMax], ext[kOxuBlockMax];
        unsigned char info[4];
        long tailSize = 0, extSize = 0;
        unsigned short flags = 0;
        // The limit of 70000 ends the loop even if the reader goes on reporting sentences.
        for (int i = 0; i < 70000 && oxu_read_sentence(h, &flags, org, sizeof org, tra, sizeof tra,
                                                       info, sizeof info, tail, sizeof tail,
                                                       &tailSize, ext, sizeof ext, &extSize);
             ++i) {
            if (tailSize < 0 || static_cast<std::size_t>(tailSize) > sizeof tail) std::abort();
        }
        static char block[kOxuBlockMax];
        for (int entry = 0; entry < 4; ++entry) oxu_read_toc(h, entry, block, sizeof block);
        oxu_close(h);
    }
    // Release stands outside the branch because the handle exists even when the open failed.
    oxu_release(h);
    return 0;
}
