// Compiling a source file (in both styles) and writing it back: the first byte picks formal,
// TSV or CSV; the rest is the file.

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "wb/dicej/egdic_impl.h"
#include "wb/dicstore/store.h"

namespace {

const std::string& scratch() {
    static const std::string dir = [] {
        std::string t = (std::filesystem::temp_directory_path() / "wb-dicej-fuzz-XXXXXX").string();
        const char* made = ::mkdtemp(t.data());
        return std::string(made ? made : "/tmp");
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wb::dicstore::setSyncToDisk(false);
    if (size < 1 || size > 64 * 1024) return 0;
    const auto type = static_cast<EGDicConst::DIC_SRCFILE_TYPE>(data[0] % 3);
    const std::string source = scratch() + "/source";
    std::ofstream(source, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    IEGDic* d = DICEJ_open((scratch() + "/dic").c_str(), 0);
    if (d->geterror() == 0) {
        DicProcInfo_t info{};
        d->set_logfile((scratch() + "/log").c_str());
        d->compile(source.c_str(), nullptr, info, type);
        // Again in the error-callback style: every line now a duplicate or a bad line.
        if (auto* opt = dynamic_cast<wb::dicej::IEjOptDic*>(d))
            opt->compile(source.c_str(), type, [](void*, int, const _egdic_error*) { return 0; }, nullptr);
        d->decompile((scratch() + "/out").c_str(), nullptr, info, type);
        char line[10000];
        int budget = 300;
        for (int rc = d->getrecord(0, 0, line, sizeof line); rc == 0 && budget-- > 0;
             rc = d->getrecord(-1, 0, line, sizeof line)) {
        }
    }
    DICEJ_close(d);
    std::filesystem::remove(scratch() + "/log");
    return 0;
}
