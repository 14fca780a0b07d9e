#include "wb/testsupport/prose_corpus.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace wb::testsupport {

std::string readGzipFile(const std::string& path) {
    std::string out;
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f) return out;
    char buffer[65536];
    int n;
    while ((n = gzread(f, buffer, sizeof buffer)) > 0) out.append(buffer, std::size_t(n));
    gzclose(f);
    return out;
}

std::string manPageText(const std::string& troff) {
    std::istringstream in(troff);
    std::string line, out;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '.' || line[0] == '\'') continue;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) {
                const char c = line[i + 1];
                if (c == 'f' && i + 2 < line.size())
                    i += 2;
                else if (c == '(' && i + 3 < line.size())
                    i += 3;
                else
                    i += 1;
                continue;
            }
            out += line[i];
        }
        out += ' ';
    }
    return out;
}

namespace {

void collect(const std::string& text, const ProseOptions& o, std::set<std::string>& seen,
             std::vector<std::string>& out) {
    std::string sentence;
    const auto flush = [&] {
        std::istringstream words(sentence);
        std::string w, norm;
        int count = 0;
        bool clean = true;
        while (words >> w) {
            clean = clean && (o.maxWordLength == 0 || w.size() <= o.maxWordLength);
            norm += (count ? " " : "") + w;
            ++count;
        }
        for (unsigned char c : norm) clean = clean && c >= 0x20 && c < 0x7F && c != '\\' && c != '~';
        if (clean && count >= o.minWords && count <= o.maxWords && seen.insert(norm).second)
            out.push_back(norm);
        sentence.clear();
    };
    for (std::size_t i = 0; i < text.size() && out.size() < o.wanted; ++i) {
        const char c = text[i];
        sentence += (c == '\n' || c == '\t' || c == '\r') ? ' ' : c;
        if ((c == '.' || c == '?' || c == '!') && i + 2 < text.size() && text[i + 1] == ' ' &&
            std::isupper(static_cast<unsigned char>(text[i + 2])))
            flush();
    }
}

}  // namespace

std::vector<std::string> proseSentences(const ProseOptions& o) {
    std::vector<std::string> dirs = {"/usr/share/common-licenses", "/usr/share/man/man1",
                                     "/usr/share/man/man3", "/usr/share/man/man5",
                                     "/usr/share/man/man8"};
    if (o.manSection7) dirs.push_back("/usr/share/man/man7");
    std::vector<fs::path> files;
    std::error_code ec;
    for (const std::string& dir : dirs) {
        for (const auto& e : fs::directory_iterator(dir, ec))
            if (e.is_regular_file()) files.push_back(e.path());
    }
    if (o.copyrightFiles) {
        for (const auto& e : fs::directory_iterator("/usr/share/doc", ec)) {
            const fs::path c = e.path() / "copyright";
            if (fs::is_regular_file(c, ec)) files.push_back(c);
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const auto& f : files) {
        if (out.size() >= o.wanted) break;
        if (f.extension() == ".gz") {
            collect(manPageText(readGzipFile(f.string())), o, seen, out);
        } else {
            std::ifstream in(f);
            std::stringstream text;
            text << in.rdbuf();
            collect(text.str(), o, seen, out);
        }
    }
    return out;
}

}  // namespace wb::testsupport
