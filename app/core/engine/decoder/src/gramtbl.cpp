// The grammar table: which part of speech each of the engine's word-class codes stands for.
// Loaded once at start-up; a new table replaces the old one as a whole, so readers on other
// threads see either table, never a half-loaded one.

#include <array>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

#include "wb/tdecoder.h"

namespace {

constexpr int kMaxCode = 255;
using Table = std::array<int, kMaxCode + 1>;

std::mutex gMutex;
std::shared_ptr<const Table> gTable;  // protected by gMutex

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
    std::shared_ptr<const Table> table;
    {
        std::lock_guard lock(gMutex);
        table = gTable;
    }
    if (!table || bswc < 0 || bswc > kMaxCode) return PosID_Other;
    return (*table)[bswc];
}

extern "C" int load_gramtbl(const char* path) {
    try {
        if (!path) return kTDErrNoRules;
        std::ifstream in(path);
        if (!in) return kTDErrNoRules;
        auto table = std::make_shared<Table>();
        if (int rc = parse(in, *table); rc < 0) return rc;
        std::lock_guard lock(gMutex);
        gTable = std::move(table);
        return 0;
    } catch (...) {
        return kTDErrBadRules;
    }
}

extern "C" int end_gramtbl(void) {
    std::lock_guard lock(gMutex);
    gTable.reset();
    return 0;
}
