#pragma once
// A scratch folder of the fuzz process, made once and emptied at exit.

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace wb::dicstore::fuzz {

inline const std::string& scratch() {
    static const std::string dir = [] {
        std::string t = (std::filesystem::temp_directory_path() / "wb-dicstore-fuzz-XXXXXX").string();
        const char* made = ::mkdtemp(t.data());
        std::string d = made ? made : "/tmp";
        static struct Cleanup {
            std::string path;
            ~Cleanup() {
                std::error_code ec;
                std::filesystem::remove_all(path, ec);
            }
        } cleanup{d};
        return d;
    }();
    return dir;
}

}  // namespace wb::dicstore::fuzz
