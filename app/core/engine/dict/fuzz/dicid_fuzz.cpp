// The dictionary-ID list read from a document (untrusted), then used: every answer stays
// inside the buffers and the saved form reads back to the same list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "wb/cdicidmgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    CDicIDMgr list;
    if (list.load_dicid_list(data, size) < 0) return 0;
    char name[1024];
    for (int id = 0; id < 1001; ++id) list.get_dicid_by_name(id, name, sizeof name);
    list.get_dicid_by_name("/home/user/dic/user");
    list.set_dicid_with_name(500, "/home/user/dic/other");
    const int needed = list.save_dicid_list(nullptr, 0);
    if (needed < 2) std::abort();
    std::vector<unsigned char> saved(static_cast<std::size_t>(needed));
    if (list.save_dicid_list(saved.data(), saved.size()) != needed) std::abort();
    CDicIDMgr again;
    if (again.load_dicid_list(saved.data(), saved.size()) != 0) std::abort();
    std::vector<unsigned char> twice(saved.size());
    if (again.save_dicid_list(twice.data(), twice.size()) != needed ||
        std::memcmp(saved.data(), twice.data(), saved.size()) != 0)
        std::abort();
    return 0;
}
