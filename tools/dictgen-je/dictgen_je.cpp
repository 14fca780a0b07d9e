// dictgen-je: writes the Japanese-to-English engine's system dictionary (jesys.jdc and its
// index jesys.idx) from dictionary sources in the JE source format (UTF-8 files, read in
// order; the first entry of a headword and part of speech wins, so the core lexicon goes
// first).
//
//   dictgen-je --source FILE [--source FILE...] [--jpn-eng INDEX DICT] --out DIR/jesys
//
// --jpn-eng adds the common entries ([ichi1], [news1], [spec1]) of FreeDict's Japanese-English
// dictionary (Debian's dict-freedict-jpn-eng) whose headwords the sources do not have: the
// first written form, the part of speech and conjugation type from the package's labels, and
// the first glosses of the first sense.
//
// Entries that the source reader refuses are listed on standard error and left out; the
// dictionary is written to a temporary name and renamed into place once whole.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "dictd_reader.h"
#include "wb/dicje/je_source.h"
#include "wb/dicje/jd.h"
#include "wb/dicje/md.h"
#include "wb/dicje/uijd.h"
#include "wb/sjis_convert.h"

namespace fs = std::filesystem;

namespace {

int gSlot = -1;
long gWritten = 0;
long gRefused = 0;

int store(UdRecord* rec, int, DicProcInfo_t*, int failed) {
    if (failed) {
        ++gRefused;
        return 0;
    }
    const char* head = ud_text(rec, rec->entries[0].headword);
    if (!head || !*head) return 0;
    if (uijd_write_batch(gSlot, head, rec) == 1) ++gWritten;
    else ++gRefused;
    return 0;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return in ? s.str() : std::string();
}

// The part of speech and conjugation type of FreeDict's labels; empty when none fits.
std::pair<std::string, std::string> posOf(const std::string& labels) {
    const auto has = [&](const char* t) { return labels.find(t) != std::string::npos; };
    static const std::pair<const char*, const char*> kGodan[] = {
        {"`ku' ending", "K5"}, {"`gu' ending", "G5"}, {"`su' ending", "S5"},
        {"`tsu' ending", "T5"}, {"`nu' ending", "N5"}, {"`bu' ending", "B5"},
        {"`mu' ending", "M5"}, {"`ru' ending", "R5"}, {"`u' ending", "W5"}};
    if (has("Ichidan verb")) return {"V", "UL"};
    if (has("Iku/Yuku")) return {"V", "K1"};
    if (has("Kuru verb")) return {"V", "K2"};
    if (has("Godan verb"))
        for (const auto& [ending, code] : kGodan)
            if (has(ending)) return {"V", code};
    if (has("adjective (keiyoushi)")) return {"A", "A1"};
    if (has("keiyodoshi")) return {"A", ""};
    if (has("adverb")) return {"D", ""};
    if (has("noun") || has("pronoun")) return {"N", ""};
    return {};
}

bool plainText(const std::string& s) {
    return !s.empty() && s.size() <= 40 &&
           s.find_first_of("/=*\"+{}[]()<>;:|\\'\t") == std::string::npos &&
           s.find("Note") == std::string::npos;
}

// FreeDict's common entries as source lines (UTF-8), leaving out the headwords in skip.
std::string freedictSource(const std::string& index, const std::string& dict,
                           const std::set<std::string>& skip) {
    std::string out;
    std::set<std::string> seen = skip;
    wb::dictd::forEachEntry(index, dict, [&](const std::vector<std::string_view>& lines) {
        if (lines.size() < 3) return;
        const std::string header(lines[0]);
        if (header.find("[ichi1]") == std::string::npos && header.find("[news1]") == std::string::npos &&
            header.find("[spec1]") == std::string::npos)
            return;
        // The first written form.
        std::string head;
        for (std::size_t i = 0; i < header.size();) {  // tags in brackets, notes in parentheses
            if (header[i] == ' ') {
                ++i;
            } else if (header[i] == '[' || header[i] == '(') {
                const std::size_t close = header.find(header[i] == '[' ? ']' : ')', i);
                i = close == std::string::npos ? header.size() : close + 1;
            } else {
                head = header.substr(i, header.find_first_of(" /,", i) - i);
                break;
            }
        }
        if (head.empty() || static_cast<unsigned char>(head[0]) < 0xE3 || seen.count(head)) return;
        std::string labels, gloss;
        for (std::size_t k = 1; k < lines.size(); ++k) {
            std::string line(lines[k]);
            while (!line.empty() && line.front() == ' ') line.erase(0, 1);
            if (line.rfind("1. ", 0) == 0) line = line.substr(3);
            if (line.empty()) continue;
            if (line[0] == '(') {
                labels += line;
                continue;
            }
            if ((line[0] >= '0' && line[0] <= '9') || line[0] == '{' || line.find("Note:") != std::string::npos)
                break;
            gloss = line;
            break;
        }
        const auto [pos, type] = posOf(labels);
        if (pos.empty() || gloss.empty()) return;
        std::string first = gloss.substr(0, gloss.find(", "));
        if (pos == "V") {
            if (first.rfind("to ", 0) != 0) return;
            first = first.substr(3);
        }
        if (!plainText(first)) return;
        const bool suru = labels.find("takes the aux. verb suru") != std::string::npos && pos == "N";
        const auto quoted = [](const std::string& t) {
            return t.find(' ') == std::string::npos ? t : "\"" + t + "\"";
        };
        out += "*" + head + "/" + pos + "/" + (type.empty() ? "" : type + "/") + " =" + quoted(first) + "\n";
        if (suru && !seen.count(head + "する"))
            out += "*" + head + "する/V/S1/ =" + quoted(first) + "\n";
        seen.insert(head);
    });
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> sources;
    std::string out, jeIndex, jeDict;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--source") {
            sources.push_back(argv[i + 1]);
        } else if (a == "--out") {
            out = argv[i + 1];
        } else if (a == "--jpn-eng" && i + 2 < argc) {
            jeIndex = argv[i + 1];
            jeDict = argv[i + 2];
            ++i;
        } else {
            break;
        }
    }
    if (sources.empty() || out.empty()) {
        std::cerr << "usage: dictgen-je --source FILE [--source FILE...] --out DIR/jesys\n";
        return 2;
    }
    const std::string temp = out + "-new";
    for (const char* ext : {".jdc", ".idx"}) fs::remove(temp + ext);
    gSlot = uijd_open_batch(temp.c_str(), "w", "s");
    if (gSlot < 0) {
        std::cerr << "dictgen-je: cannot create " << temp << ".jdc\n";
        return 1;
    }
    std::unique_ptr<UdRecord, void (*)(UdRecord*)> rec(ud_alloc(), ud_free);
    std::vector<std::pair<std::string, std::string>> texts;  // name, UTF-8 source
    std::set<std::string> known;
    for (const auto& path : sources) {
        const std::string text = readFile(path);
        if (text.empty()) {
            std::cerr << "dictgen-je: cannot read " << path << "\n";
            return 1;
        }
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            if (line.size() > 1 && line[0] == '*') known.insert(line.substr(1, line.find('/') - 1));
        texts.emplace_back(path, text);
    }
    if (!jeIndex.empty()) {
        std::string index, dict;
        if (!wb::dictd::readGzip(jeDict, &dict)) {
            std::cerr << "dictgen-je: cannot read " << jeDict << "\n";
            return 1;
        }
        index = readFile(jeIndex);
        texts.emplace_back(jeDict, freedictSource(index, dict, known));
    }
    long fromSources = 0;
    for (const auto& [path, text] : texts) {
        const long refusedBefore = gRefused;
        std::string sjis = wb::text::utf8ToSjis(text);
        if (!sjis.empty() && sjis.back() == '\0') sjis.pop_back();
        FILE* src = fmemopen(sjis.data(), sjis.size(), "r");
        FILE* log = std::tmpfile();
        DicProcInfo_t info{};
        const int rc = je_parse_dictionary_source(path.c_str(), src, log, gSlot, rec.get(), store,
                                                  0, &info);
        std::fclose(src);
        // The sources of this tree list what they refused; the package's refusals are counted.
        if (fromSources++ < long(sources.size()) && gRefused > refusedBefore && log) {
            std::rewind(log);
            std::string logText;
            char buf[4096];
            for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, log)) > 0;) logText.append(buf, n);
            std::cerr << wb::text::sjisToUtf8(logText);
        }
        if (log) std::fclose(log);
        if (rc != 0) {
            std::cerr << "dictgen-je: " << path << ": reading stopped (" << rc << ")\n";
            return 1;
        }
    }
    md_close();
    // The index of the finished data file.
    const int slot = md_open1(temp.c_str());
    if (slot < 0 || jd_make_idxfile(md_jdfile(slot), temp.c_str(), gWritten) != 0) {
        std::cerr << "dictgen-je: cannot index " << temp << ".jdc\n";
        return 1;
    }
    md_close();
    for (const char* ext : {".jdc", ".idx"}) fs::rename(temp + ext, out + ext);
    std::cout << "dictgen-je: " << gWritten << " headwords (" << gRefused << " refused) -> "
              << out << ".jdc\n";
    return gWritten > 0 ? 0 : 1;
}
