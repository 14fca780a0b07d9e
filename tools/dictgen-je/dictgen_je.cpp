// dictgen-je: writes the Japanese-to-English engine's system dictionary (jesys.jdc and its
// index jesys.idx) from dictionary sources in the JE source format (UTF-8 files, read in
// order; the first entry of a headword and part of speech wins, so the core lexicon goes
// first).
//
//   dictgen-je --source FILE [--source FILE...] --out DIR/jesys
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
#include <sstream>
#include <string>
#include <vector>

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

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> sources;
    std::string out;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--source") sources.push_back(argv[i + 1]);
        else if (a == "--out") out = argv[i + 1];
        else break;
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
    for (const auto& path : sources) {
        const std::string text = readFile(path);
        if (text.empty()) {
            std::cerr << "dictgen-je: cannot read " << path << "\n";
            return 1;
        }
        std::string sjis = wb::text::utf8ToSjis(text);
        if (!sjis.empty() && sjis.back() == '\0') sjis.pop_back();
        FILE* src = fmemopen(sjis.data(), sjis.size(), "r");
        FILE* log = std::tmpfile();
        DicProcInfo_t info{};
        const int rc = je_parse_dictionary_source(path.c_str(), src, log, gSlot, rec.get(), store,
                                                  0, &info);
        std::fclose(src);
        if ((info.errors > 0 || gRefused > 0) && log) {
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
