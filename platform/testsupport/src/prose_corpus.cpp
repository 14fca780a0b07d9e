#include "wb/testsupport/prose_corpus.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace wb::testsupport {

// zlib passes a file that is not compressed through unchanged. A read error ends the loop, and
// what was unpacked before it is kept.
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
            // Skips the backslash and what belongs to it: three characters for \fB, four for \(em,
            // two for others. So "\fBls\fR \-l" becomes "ls l", the escaped hyphen going with its
            // backslash. A backslash that ends the line is kept.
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
        // Stands for the line break, so that the last word of one line does not run into the first
        // of the next.
        out += ' ';
    }
    return out;
}

namespace {

// Cuts text into sentences and appends those that meet the options to out. Both seen and out carry
// over between calls, which makes duplicates and the wanted limit count over all files.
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
            // Rebuilds the sentence with single blanks, so that copies differing only in line
            // breaks or spacing compare equal.
            norm += (count ? " " : "") + w;
            ++count;
        }
        for (unsigned char c : norm) clean = clean && c >= 0x20 && c < 0x7F && c != '\\' && c != '~';
        // The insertion comes last in the condition, so only sentences that passed the other tests
        // enter seen.
        if (clean && count >= o.minWords && count <= o.maxWords && seen.insert(norm).second)
            out.push_back(norm);
        sentence.clear();
    };
    for (std::size_t i = 0; i < text.size() && out.size() < o.wanted; ++i) {
        const char c = text[i];
        sentence += (c == '\n' || c == '\t' || c == '\r') ? ' ' : c;
        // A sentence ends at a mark followed by a blank and a capital: "It ends. The next" is cut,
        // while "e.g. this" and "2.0" are not. Text after the last such place is not collected, as
        // nothing flushes it.
        if ((c == '.' || c == '?' || c == '!') && i + 2 < text.size() && text[i + 1] == ' ' &&
            std::isupper(static_cast<unsigned char>(text[i + 2])))
            flush();
    }
}

// The text of a manual page in paragraphs: the paragraph and section requests end one; the
// text lines of a paragraph are joined with `join` (a blank for English; nothing for
// Japanese, whose lines break between characters).
std::string manPageParagraphs(const std::string& troff, const char* join) {
    std::istringstream in(troff);
    std::string line, out, paragraph;
    const auto flush = [&] {
        // Several requests in a row therefore produce no empty paragraphs.
        if (!paragraph.empty()) out += paragraph + "\n\n";
        paragraph.clear();
    };
    while (std::getline(in, line)) {
        if (!line.empty() && (line[0] == '.' || line[0] == '\'')) {
            // Compares only the start of the line, so arguments may follow: ".SH NAME" matches
            // ".SH". The request line itself, heading text included, is not copied.
            for (const char* request : {".PP", ".P", ".LP", ".SH", ".SS", ".TP", ".IP", ".sp", ".br"})
                if (line.rfind(request, 0) == 0) {
                    flush();
                    break;
                }
            continue;
        }
        const std::string text = manPageText(line);  // the line's escapes removed
        // Drops the blank that manPageText adds after the line, since join alone decides what
        // stands between lines. A line left with nothing is skipped and does not end the
        // paragraph.
        std::size_t end = text.find_last_not_of(' ');
        if (end == std::string::npos) continue;
        if (!paragraph.empty()) paragraph += join;
        paragraph += text.substr(0, end + 1);
    }
    flush();
    return out;
}

std::vector<fs::path> sortedFiles(const std::string& dir) {
    std::vector<fs::path> files;
    // With the error code, a directory that does not exist gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file(ec)) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Gives an empty string when the file cannot be opened.
std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool validUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The sequence length from the lead byte's high bits: 0xE3 is 1110 0011, and shifted right
        // by 4 it is 14, so three bytes. A continuation byte in lead position gives 0 and is
        // refused.
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // Also refuses a sequence cut off by the end of the string, which keeps the loop below in
        // bounds.
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += n;
    }
    return true;
}

// The translations of a gettext catalogue (a little-endian .mo file); empty when it is none.
std::vector<std::string> catalogueMessages(const std::string& mo) {
    std::vector<std::string> out;
    // Reads four bytes, lowest first, independent of the machine's byte order; beyond the end it
    // answers 0.
    const auto word = [&](std::size_t at) -> uint32_t {
        if (at + 4 > mo.size()) return 0;
        return uint32_t(static_cast<unsigned char>(mo[at])) | uint32_t(static_cast<unsigned char>(mo[at + 1])) << 8 |
               uint32_t(static_cast<unsigned char>(mo[at + 2])) << 16 |
               uint32_t(static_cast<unsigned char>(mo[at + 3])) << 24;
    };
    if (word(0) != 0x950412deu) return out;
    const uint32_t count = word(8), table = word(16);
    for (uint32_t i = 0; i < count; ++i) {
        // Each table entry takes 8 bytes, length then offset: entry 2 has its length at table + 16
        // and its offset at table + 20.
        const uint32_t length = word(table + 8 * std::size_t(i)), offset = word(table + 8 * std::size_t(i) + 4);
        // The sum is formed in size_t, so that two large 32-bit values do not wrap round on a
        // 64-bit machine and pass the check.
        if (std::size_t(offset) + length <= mo.size()) out.push_back(mo.substr(offset, length));
    }
    return out;
}

}  // namespace

std::string englishProse(std::size_t wanted) {
    std::vector<fs::path> files = sortedFiles("/usr/share/common-licenses");
    std::vector<fs::path> copyrights;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/usr/share/doc", ec)) {
        const fs::path c = e.path() / "copyright";
        if (fs::is_regular_file(c, ec)) copyrights.push_back(c);
    }
    // Sorted apart from the licences, so that appending keeps the groups in order.
    std::sort(copyrights.begin(), copyrights.end());
    files.insert(files.end(), copyrights.begin(), copyrights.end());
    for (const char* dir : {"/usr/share/man/man1", "/usr/share/man/man5", "/usr/share/man/man8",
                            "/usr/share/man/man7", "/usr/share/man/man3"}) {
        const std::vector<fs::path> pages = sortedFiles(dir);
        files.insert(files.end(), pages.begin(), pages.end());
    }
    std::string out;
    for (const fs::path& f : files) {
        // Tested between files only, so the result can exceed wanted by most of a file.
        if (out.size() >= wanted) break;
        const std::string text =
            f.extension() == ".gz" ? manPageParagraphs(readGzipFile(f.string()), " ") : readWhole(f);
        // A NUL marks the file as binary rather than prose.
        if (text.find('\0') != std::string::npos) continue;
        // Works byte by byte: a character of two UTF-8 bytes becomes two blanks.
        for (char c : text) out += static_cast<unsigned char>(c) < 0x80 ? c : ' ';
        out += '\n';
    }
    return out;
}

std::string japaneseProse() {
    std::string out;
    std::set<std::string> seen;
    const auto add = [&](const std::string& paragraph) {
        // Japanese paragraphs only (a kana or kanji in them), each once.
        const bool japanese = std::any_of(paragraph.begin(), paragraph.end(), [](char c) {
            const auto b = static_cast<unsigned char>(c);
            // Lead bytes 0xE3 to 0xE9 cover U+3000 to U+9FFF, which holds the kana and the common
            // kanji; the kana U+3042, for instance, is E3 81 82. Continuation bytes stay below
            // 0xC0 and cannot match.
            return b >= 0xE3 && b <= 0xE9;
        });
        if (japanese && validUtf8(paragraph) && seen.insert(paragraph).second) out += paragraph + "\n\n";
    };
    for (const char* dir : {"/usr/share/man/ja/man1", "/usr/share/man/ja/man5", "/usr/share/man/ja/man8"}) {
        for (const fs::path& f : sortedFiles(dir)) {
            std::istringstream paragraphs(manPageParagraphs(readGzipFile(f.string()), ""));
            std::string line;
            // A paragraph's lines were joined without a newline, so each non-empty line here is
            // one whole paragraph.
            while (std::getline(paragraphs, line))
                if (!line.empty()) add(line);
        }
    }
    for (const fs::path& f : sortedFiles("/usr/share/locale/ja/LC_MESSAGES")) {
        if (f.extension() != ".mo") continue;
        for (const std::string& message : catalogueMessages(readWhole(f))) add(message);
    }
    return out;
}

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
    // One order over all directories by full path; since collecting stops at the wanted number,
    // this order decides which sentences are returned.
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
