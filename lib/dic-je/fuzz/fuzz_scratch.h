#pragma once
// A private scratch folder per fuzz process, for harnesses that need files.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

inline const std::string& fuzzScratchDir() {
    static const std::string dir = [] {
        char name[] = "/tmp/wb-lexshift-fuzz-XXXXXX";
        const char* made = mkdtemp(name);
        return std::string(made ? made : "/tmp");
    }();
    return dir;
}

inline void fuzzWrite(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
