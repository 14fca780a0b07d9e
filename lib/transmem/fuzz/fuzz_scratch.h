#pragma once
// A private scratch folder per fuzz process, for harnesses that need files.
#include <cstdlib>
#include <string>

inline const std::string& fuzzScratchDir() {
    static const std::string dir = [] {
        char name[] = "/tmp/wb-fuzz-XXXXXX";
        const char* made = mkdtemp(name);
        return std::string(made ? made : "/tmp");
    }();
    return dir;
}
