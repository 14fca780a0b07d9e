/*
 * Creates a uniquely named folder and reads and writes files in it in binary mode, so that tests
 * can compare line ends and NUL bytes exactly.
 */
#pragma once
// A private folder for a test's files, removed with everything in it at the end of the test.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fendrel-XXXXXX").string();
        // mkdtemp replaces the X's in place, hence the writable buffer. On failure m_path stays
        // empty and the destructor removes nothing.
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string path(const std::string& name) const { return (m_path / name).string(); }
    std::string write(const std::string& name, const std::string& content) const {
        // The unnamed stream closes at the end of this statement, so the content is written out
        // before the path is returned.
        std::ofstream(path(name), std::ios::binary) << content;
        return path(name);
    }
    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    const std::filesystem::path& root() const { return m_path; }

private:
    std::filesystem::path m_path;
};
