#pragma once
// Shared helpers of the store's tests: a temporary folder and Shift-JIS literals.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "wb/dicstore/dic_api.h"
#include "wb/sjis_convert.h"

namespace wb::dicstore::test {

// A record looked up through the C interface, or "<code>" when the look-up fails.
inline std::string getrec(int h, const std::string& headword) {
    char buf[4096];
    int size = sizeof buf;
    const int rc = DIC_getrec(h, headword.c_str(), &size, buf);
    return rc == 0 ? std::string(buf, static_cast<size_t>(size - 1)) : "<" + std::to_string(rc) + ">";
}

// The Shift-JIS form of a UTF-8 literal (without the converter's NUL).
inline std::string S(std::string_view utf8) {
    std::string s = wb::text::utf8ToSjis(utf8);
    if (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "wb-dicstore-XXXXXX").string();
        path_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace wb::dicstore::test
