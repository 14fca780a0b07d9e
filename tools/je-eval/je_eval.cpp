// je-eval: scores the Japanese-to-English engine on tables of sentences with reference
// translations. Each sentence goes through the engine's messages as the application sends
// them (TS_setmode with the default preferences' mode string, TS_setYakuMode "auto" numbers,
// TS_translateSimple), and the output is scored with chrF (wb/engine/common/chrf.h).
//
//   je-eval [--home DIR] [--sentences] [--check-japanese] TABLE.tsv...
//
// A table has one sentence a line: Japanese <TAB> reference [<TAB> reference]. The score of a
// table is the corpus chrF. --sentences prints each sentence's own chrF, the output and the
// best reference. --check-japanese lists outputs that hold a Japanese character, and makes
// the exit status 1 when there is one.

#include <cstring>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "wb/engine/common/chrf.h"
#include "wb/engine/common/sjis_text.h"
#include "wb/engine/je/tran_engine_je.h"
#include "wb/sjis_convert.h"

namespace {

using namespace wb::engine::eval;
using wb::engine::toSjis;

constexpr const char* kDefaultMode = "A0:X1:10111:,I,we,you,he,she,it,they:0:,it,them";

bool hasJapanese(const std::string& utf8) {
    for (char32_t c : toU32(utf8))
        if ((c >= 0x3000 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF))
            return true;
    return false;
}

int usage() {
    std::cerr << "usage: je-eval [--home DIR] [--sentences] [--check-japanese] TABLE.tsv...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string home = WB_ENGINE_HOME_JE;
    bool perSentence = false, checkJapanese = false;
    std::vector<std::string> tables;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--home" && i + 1 < argc) home = argv[++i];
        else if (a == "--sentences") perSentence = true;
        else if (a == "--check-japanese") checkJapanese = true;
        else if (!a.empty() && a[0] == '-') return usage();
        else tables.push_back(a);
    }
    if (tables.empty()) return usage();
    wb::engine::je::TRTranEngineJE engine;
    if (engine.TS_init(home) < 0) {
        std::cerr << "je-eval: the engine cannot start from " << home << "\n";
        return 2;
    }
    engine.TS_setmode(0, kDefaultMode);
    engine.TS_setYakuMode("NUM", "OTHER", "", "auto");
    int japanese = 0;
    for (const auto& path : tables) {
        std::string error;
        const auto rows = readTable(path, &error);
        if (rows.empty()) {
            std::cerr << "je-eval: " << (error.empty() ? path + ": no sentences" : error) << "\n";
            return 2;
        }
        Stats total;
        double sentenceSum = 0;
        for (const auto& row : rows) {
            TRText out{};
            uint32_t length = sizeof out;
            std::string output;
            if (engine.TS_translateSimple(0, 0, toSjis(row.source).c_str(), "", &length, out,
                                          nullptr, nullptr) >= 0)
                output = wb::text::sjisToUtf8(std::string(out, strnlen(out, sizeof out)));
            const Scored best = scoreAgainstBest(output, row.refs);
            total += best.stats;
            sentenceSum += best.score;
            if (perSentence)
                std::cout << std::fixed << std::setprecision(1) << best.score << "\t" << row.source
                          << "\t" << output << "\t" << row.refs[best.ref] << "\n";
            if (checkJapanese && hasJapanese(output)) {
                ++japanese;
                std::cout << "Japanese left: " << row.source << "\t" << output << "\n";
            }
        }
        std::cout << std::fixed << std::setprecision(2) << path << ": chrF " << chrf(total)
                  << " (mean of sentences " << sentenceSum / double(rows.size()) << ", "
                  << rows.size() << " sentences)\n";
    }
    return japanese > 0 ? 1 : 0;
}
