// ej-eval: scores the English-to-Japanese engine on tables of sentences with reference
// translations. Each sentence goes through the engine's messages (TS_setmode "D" for the
// polite style, TS_translateSimple) exactly as the application sends it, and the output is
// scored with chrF: character n-grams of orders 1 to 6, recall weighted by beta = 2, against
// the best of the sentence's references.
//
//   ej-eval [--home DIR] [--sentences] [--check-latin] TABLE.tsv...
//
// A table has one sentence a line: English <TAB> reference [<TAB> reference]. Empty lines and
// lines starting with '#' are notes. The score of a table is the corpus chrF: the n-gram
// counts of every sentence (against its best reference) summed before precision and recall
// are taken. --sentences prints each sentence's own chrF, the output and the best reference.
// --check-latin lists outputs where a lower-case English word of the input stands next to a
// Japanese particle (a word the engine left untranslated inside the Japanese), and makes the
// exit status 1 when there is one; capitalised words (names, interface labels) are allowed.

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "wb/engine/common/chrf.h"
#include "wb/engine/tran_engine_ej.h"
#include "wb/sjis_convert.h"

namespace {

using namespace wb::engine::eval;

std::string toSjis(const std::string& utf8) {
    std::string s = wb::text::utf8ToSjis(utf8);
    if (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

bool isAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A lower-case word of the input left in the output right before or after a particle.
std::string latinNextToParticle(const std::string& english, const std::string& output) {
    static const std::u32string particles = U"はがをにでとのもへや";
    std::u32string u = toU32(output);
    for (size_t i = 0; i < u.size();) {
        if (!isAsciiLetter(u[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < u.size() && (isAsciiLetter(u[j]) || u[j] == '-' || u[j] == '\'')) ++j;
        std::string word;
        for (size_t k = i; k < j; ++k) word += static_cast<char>(u[k]);
        const bool before = i > 0 && particles.find(u[i - 1]) != std::u32string::npos;
        const bool after = j < u.size() && particles.find(u[j]) != std::u32string::npos;
        // Kept as the input wrote it, starting lower case: an English word, not a label.
        bool lowerInInput = false;
        for (size_t at = english.find(word); at != std::string::npos;
             at = english.find(word, at + 1)) {
            const bool whole = (at == 0 || !isAsciiLetter(static_cast<unsigned char>(english[at - 1]))) &&
                               (at + word.size() >= english.size() ||
                                !isAsciiLetter(static_cast<unsigned char>(english[at + word.size()])));
            if (whole && word[0] >= 'a' && word[0] <= 'z') lowerInInput = true;
        }
        if ((before || after) && lowerInInput) return word;
        i = j;
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    std::string home = WB_ENGINE_HOME;
    bool perSentence = false, checkLatin = false;
    std::vector<std::string> tables;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--home" && i + 1 < argc) {
            home = argv[++i];
        } else if (a == "--sentences") {
            perSentence = true;
        } else if (a == "--check-latin") {
            checkLatin = true;
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << "usage: ej-eval [--home DIR] [--sentences] [--check-latin] TABLE.tsv...\n";
            return 2;
        } else {
            tables.push_back(a);
        }
    }
    if (tables.empty()) {
        std::cerr << "usage: ej-eval [--home DIR] [--sentences] [--check-latin] TABLE.tsv...\n";
        return 2;
    }
    wb::engine::TRTranEngineEJ engine;
    if (engine.TS_init(home) < 0) {
        std::cerr << "ej-eval: the engine cannot start from " << home << "\n";
        return 2;
    }
    engine.TS_setmode(0, "D");
    int latin = 0;
    for (const auto& path : tables) {
        std::string error;
        auto rows = readTable(path, &error);
        if (rows.empty()) {
            std::cerr << "ej-eval: " << (error.empty() ? path + ": no sentences" : error) << "\n";
            return 2;
        }
        Stats total;
        double sentenceSum = 0;
        for (const auto& row : rows) {
            TRText out;
            uint32_t length = sizeof(out);
            TRPhrase a{}, b{};
            std::string output;
            if (engine.TS_translateSimple(0, 0, toSjis(row.source).c_str(), "", &length, out, &a,
                                          &b) >= 0)
                output = wb::text::sjisToUtf8(std::string(out, strnlen(out, length)));
            const std::u32string hyp = chars(output);
            Stats best;
            double bestScore = -1;
            size_t bestRef = 0;
            for (size_t k = 0; k < row.refs.size(); ++k) {
                Stats st = stats(hyp, chars(row.refs[k]));
                double s = chrf(st);
                if (s > bestScore) {
                    bestScore = s;
                    best = st;
                    bestRef = k;
                }
            }
            total += best;
            sentenceSum += bestScore;
            if (perSentence)
                std::cout << std::fixed << std::setprecision(1) << bestScore << "\t" << row.source
                          << "\t" << output << "\t" << row.refs[bestRef] << "\n";
            if (checkLatin) {
                std::string w = latinNextToParticle(row.source, output);
                if (!w.empty()) {
                    ++latin;
                    std::cout << "untranslated \"" << w << "\": " << row.source << "\t" << output
                              << "\n";
                }
            }
        }
        std::cout << std::fixed << std::setprecision(2) << path << ": chrF " << chrf(total)
                  << " (mean of sentences " << sentenceSum / rows.size() << ", " << rows.size()
                  << " sentences)\n";
    }
    return checkLatin && latin > 0 ? 1 : 0;
}
