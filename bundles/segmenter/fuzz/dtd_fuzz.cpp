// The DTD grammar fed the input as a DTD file and as the prolog of a page.
#include <cstdint>
#include <cstdio>
#include <string>

#include "sgml_ctrl.h"
#include "temp_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static TempDir dir;
    std::string path = dir.write("fuzz.dtd", std::string(reinterpret_cast<const char*>(data), size));
    for (bool page : {false, true}) {
        fendrel::CSgmlCtrl ctrl;
        ctrl.errors.quiet = true;
        ctrl.g_inst_dtd = page;
        try {
            ctrl.parse(fendrel::CSgmlCtrl::kParseDtd, path.c_str(), 0);
        } catch (const fendrel::SgmlScanError&) {
        }
    }
    return 0;
}
