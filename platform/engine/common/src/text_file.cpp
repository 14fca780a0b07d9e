/*
 * Reads a text file into lines and replaces a file in one step. The new bytes go to a temporary
 * file that takes the name only after every write, the sync and the close have succeeded.
 */
#include "wb/engine/common/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace wb::engine {

namespace fs = std::filesystem;

bool readTextLines(const std::string& path, std::vector<std::string>* lines,
                   std::string* error) {
    lines->clear();
    std::error_code ec;
    if (!fs::exists(path, ec)) return true;
    std::ifstream in(path);
    if (!in) {
        if (error) *error = path + ": " + std::strerror(errno);
        return false;
    }
    std::string line;
    while (std::getline(in, line)) lines->push_back(line);
    // Reaching the end of the file also stops getline, so only the bad bit tells a read error from
    // a normal end.
    if (in.bad()) {
        if (error) *error = path + ": read error";
        return false;
    }
    return true;
}

bool writeFileAtomically(const std::string& path, const std::string& bytes,
                         std::string* error) {
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // The temporary file shares the target's folder because rename cannot move a file between file
    // systems.
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        if (error) *error = path + ": " + std::strerror(errno);
        return false;
    }
    bool ok = true;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        // write may take fewer bytes than asked, so the loop goes on from done; an interrupted
        // call is repeated.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += std::size_t(n);
    }
    ok = ok && ::fsync(fd) == 0;
    // close stands on the left so that the descriptor is closed even after an earlier failure.
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        if (error) *error = path + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
    }
    return ok;
}

}  // namespace wb::engine
