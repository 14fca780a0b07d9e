// The grammar table: which part of speech each of the engine's word-class codes stands for.
// Loaded once at start-up; a new table replaces the old one as a whole, so readers on other
// threads see either table, never a half-loaded one.

#include <array>
#include <atomic>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "wb/engine/gramtbl.h"

#include <cstring>

namespace {

constexpr int kMaxCode = 255;
using Table = std::array<int, kMaxCode + 1>;

// Readers take the current table without a lock: bswc2posid runs for every word of every
// pair when a document is opened, on several threads at once. A table, once published, stays
// valid for the life of the process (tables replaced or forgotten are kept in gRetired; they
// are a kilobyte each and loaded a handful of times at most), so a reader that took one
// before it was replaced may go on using it.
std::mutex gMutex;  // serialises load_gramtbl and end_gramtbl
std::atomic<const Table*> gTable{nullptr};
std::vector<std::unique_ptr<const Table>> gRetired;  // protected by gMutex

const char* const kPosNames[PosID_Count] = {
    "Other", "Verb", "Vi", "Vt", "Bv", "Gv", "Rv", "Pv", "Noun", "Adj", "Adv", "Hv", "Aux",
    "Be", "Art", "Det", "Conj", "Prep", "Rel", "Pron", "Poss", "Num", "Unit", "Prop", "Wh",
    "Int", "PreCls", "AdvCls", "CusCls", "Sym"};

int posByName(const std::string& name) {
    for (int i = 0; i < PosID_Count; ++i)
        if (name == kPosNames[i]) return i;
    return -1;
}

// Lines: "wb-rules 1" first, then "class <code> <part of speech>"; '#' starts a comment.
int parse(std::istream& in, Table& table) {
    table.fill(PosID_Other);
    std::string line;
    bool headerSeen = false;
    while (std::getline(in, line)) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string keyword;
        if (!(words >> keyword)) continue;
        if (!headerSeen) {
            int version = 0;
            if (keyword != "wb-rules" || !(words >> version) || version != 1)
                return kTDErrBadRules;
            headerSeen = true;
            continue;
        }
        if (keyword != "class") return kTDErrBadRules;
        int code = -1;
        std::string pos, extra;
        if (!(words >> code >> pos) || (words >> extra) || code < 0 || code > kMaxCode)
            return kTDErrBadRules;
        const int id = posByName(pos);
        if (id < 0) return kTDErrBadRules;
        table[code] = id;
    }
    return headerSeen ? 0 : kTDErrBadRules;
}

}  // namespace

int bswc2posid(int bswc) {
    const Table* table = gTable.load(std::memory_order_acquire);
    if (!table || bswc < 0 || bswc > kMaxCode) return PosID_Other;
    return (*table)[bswc];
}

extern "C" int load_gramtbl(const char* path) {
    try {
        if (!path) return kTDErrNoRules;
        std::ifstream in(path);
        if (!in) return kTDErrNoRules;
        auto table = std::make_unique<Table>();
        if (int rc = parse(in, *table); rc < 0) return rc;
        std::lock_guard lock(gMutex);
        // The same table loaded again (each engine start loads it) is not kept twice.
        for (const auto& kept : gRetired) {
            if (*kept == *table) {
                gTable.store(kept.get(), std::memory_order_release);
                return 0;
            }
        }
        gRetired.push_back(std::move(table));
        gTable.store(gRetired.back().get(), std::memory_order_release);
        return 0;
    } catch (...) {
        return kTDErrBadRules;
    }
}

extern "C" int end_gramtbl(void) {
    std::lock_guard lock(gMutex);
    gTable.store(nullptr, std::memory_order_release);
    return 0;
}

int posid2posname(int id, char* name) {
    // Shift-JIS: 動詞 自動詞 他動詞 be動詞 動名詞 再帰動詞 受動動詞 名詞 形容詞 副詞 have 助動詞
    // be 冠詞 限定詞 接続詞 前置詞 関係詞 代名詞 所有格 数詞 単位 固有名詞 疑問詞 間投詞 前置節
    // 副詞節 慣用節 記号 and その他 for Other.
    static const char* const kNames[PosID_Count] = {
        "\x82\xbb\x82\xcc\x91\xbc", "\x93\xae\x8e\x8c", "\x8e\xa9\x93\xae\x8e\x8c",
        "\x91\xbc\x93\xae\x8e\x8c", "be\x93\xae\x8e\x8c", "\x93\xae\x96\xbc\x8e\x8c",
        "\x8d\xc4\x8b\x41\x93\xae\x8e\x8c", "\x8e\xf3\x93\xae\x93\xae\x8e\x8c",
        "\x96\xbc\x8e\x8c", "\x8c\x60\x97\x65\x8e\x8c", "\x95\x9b\x8e\x8c", "have",
        "\x8f\x95\x93\xae\x8e\x8c", "be", "\x8a\xa5\x8e\x8c", "\x8c\xc0\x92\xe8\x8e\x8c",
        "\x90\xda\x91\xb1\x8e\x8c", "\x91\x4f\x92\x75\x8e\x8c", "\x8a\xd6\x8c\x57\x8e\x8c",
        "\x91\xe3\x96\xbc\x8e\x8c", "\x8f\x8a\x97\x4c\x8a\x69", "\x90\x94\x8e\x8c",
        "\x92\x50\x88\xca", "\x8c\xc5\x97\x4c\x96\xbc\x8e\x8c", "\x8b\x5e\x96\xe2\x8e\x8c",
        "\x8a\xd4\x93\x8a\x8e\x8c", "\x91\x4f\x92\x75\x90\xdf", "\x95\x9b\x8e\x8c\x90\xdf",
        "\x8a\xb5\x97\x70\x90\xdf", "\x8b\x4c\x8d\x86"};
    if (!name) return -1;
    if (id < 0 || id >= PosID_Count) {
        name[0] = '\0';
        return -1;
    }
    std::strcpy(name, kNames[id]);
    return 0;
}
