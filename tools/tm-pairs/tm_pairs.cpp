// tm-pairs OUT-DIR: makes the sentence pairs of the translation-memory benchmark.
//
// Distinct English sentences of 5 to 40 words are taken from the prose under /usr/share
// (manual pages, licences, copyright files) and translated once each with our engine. Pairs
// are then varied with a fixed seed: on the English side a word replaced, dropped or added, or
// a number changed; on the Japanese side two characters replaced, dropped or added. About 1 %
// of the pairs carry a pattern tag. Writes, all Shift-JIS, one item a line:
//   pairs.tsv       English TAB Japanese, 1,000,000 lines
//   queries-en.txt  and queries-ja.txt: kind TAB text, 1,000 lines each; kind is "stored",
//                   "varied" (a fresh variation) or "held-out" (a sentence never stored)
//   how.txt         how they were made


#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "wb/engine/tran_engine_ej.h"
#include "wb/testsupport/prose_corpus.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kPairs = 1000000;
constexpr std::size_t kMaxBases = 60000;
constexpr std::size_t kHeldOut = 400;
constexpr std::size_t kQueries = 1000;

std::vector<std::string> englishSentences() {
    return wb::testsupport::proseSentences({.wanted = kMaxBases,
                                            .minWords = 5,
                                            .maxWords = 40,
                                            .manSection7 = true,
                                            .copyrightFiles = true});
}

std::vector<std::string> split(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> words;
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

std::string join(const std::vector<std::string>& words) {
    std::string s;
    for (std::size_t i = 0; i < words.size(); ++i) s += (i ? " " : "") + words[i];
    return s;
}

// Shift-JIS characters of a text (one or two bytes each).
std::vector<std::string> chars(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && i + 1 < s.size() ? 2 : 1;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

struct Varier {
    std::mt19937 rng{17};
    std::vector<std::string> vocabulary;     // English words
    std::vector<std::string> kanaKanji;      // Japanese double-byte characters

    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); }

    std::string english(const std::string& s) {
        auto words = split(s);
        if (words.size() < 2) return s + " " + vocabulary[pick(vocabulary.size())];
        const std::size_t i = pick(words.size());
        switch (pick(4)) {
        case 0: words[i] = vocabulary[pick(vocabulary.size())]; break;
        case 1: words.erase(words.begin() + static_cast<long>(i)); break;
        case 2: words.insert(words.begin() + static_cast<long>(i), vocabulary[pick(vocabulary.size())]); break;
        default: {
            std::size_t k = 0;
            for (; k < words.size(); ++k)
                if (std::isdigit(static_cast<unsigned char>(words[k][0]))) break;
            if (k < words.size()) words[k] = std::to_string(pick(1000));
            else words[i] = std::to_string(pick(1000));
        }
        }
        return join(words);
    }

    std::string japanese(const std::string& s) {
        auto cs = chars(s);
        for (int round = 0; round < 2 && !cs.empty(); ++round) {
            const std::size_t i = pick(cs.size());
            switch (pick(3)) {
            case 0: cs[i] = kanaKanji[pick(kanaKanji.size())]; break;
            case 1: if (cs.size() > 2) cs.erase(cs.begin() + static_cast<long>(i)); break;
            default: cs.insert(cs.begin() + static_cast<long>(i), kanaKanji[pick(kanaKanji.size())]);
            }
        }
        std::string out;
        for (const auto& c : cs) out += c;
        return out;
    }

    // A pattern tag in place of one word, and at the start of the Japanese side.
    void tag(std::string& en, std::string& ja) {
        auto words = split(en);
        const std::size_t i = pick(words.size());
        const std::string t = "<$n=" + std::to_string(pick(100)) + ">";
        words[i] = t;
        en = join(words);
        ja = t + ja;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: tm-pairs OUT-DIR\n";
        return 2;
    }
    const fs::path out = argv[1];
    fs::create_directories(out);
    const auto sentences = englishSentences();
    if (sentences.size() < 2 * kHeldOut) {
        std::cerr << "tm-pairs: too little English prose on this machine\n";
        return 1;
    }
    wb::engine::TRTranEngineEJ engine;
    if (engine.TS_init(WB_ENGINE_HOME) < 0) {
        std::cerr << "tm-pairs: the engine did not start\n";
        return 1;
    }
    std::vector<std::pair<std::string, std::string>> bases;
    for (const std::string& s : sentences) {
        TRText tran;
        uint32_t length = sizeof(tran);
        TRPhrase a{}, b{};
        if (engine.TS_translateSimple(0, 0, s.c_str(), "", &length, tran, &a, &b) < 0) continue;
        std::string ja(tran, ::strnlen(tran, sizeof(tran)));
        if (ja.empty() || ja.find_first_of("\t\n\r") != std::string::npos) continue;
        bases.emplace_back(s, ja);
    }
    Varier v;
    std::set<std::string> vocabulary;
    std::set<std::string> dbcs;
    for (const auto& [en, ja] : bases) {
        for (const auto& w : split(en))
            if (w.size() > 2 && std::isalpha(static_cast<unsigned char>(w[0]))) vocabulary.insert(w);
        for (const auto& c : chars(ja))
            if (c.size() == 2) dbcs.insert(c);
    }
    v.vocabulary.assign(vocabulary.begin(), vocabulary.end());
    v.kanaKanji.assign(dbcs.begin(), dbcs.end());
    // The last bases are held out: never stored, asked as fresh queries.
    std::shuffle(bases.begin(), bases.end(), v.rng);
    const std::size_t stored = bases.size() - kHeldOut;

    std::ofstream pairs(out / "pairs.tsv", std::ios::binary);
    std::vector<std::pair<std::string, std::string>> kept;
    kept.reserve(kPairs);
    std::size_t tagged = 0;
    for (std::size_t i = 0; i < kPairs; ++i) {
        auto [en, ja] = bases[i % stored];
        if (i >= stored) {
            en = v.english(en);
            ja = v.japanese(ja);
        }
        if (v.pick(100) == 0) {
            v.tag(en, ja);
            ++tagged;
        }
        pairs << en << '\t' << ja << '\n';
        kept.emplace_back(std::move(en), std::move(ja));
    }
    for (int side = 0; side < 2; ++side) {
        std::ofstream q(out / (side == 0 ? "queries-en.txt" : "queries-ja.txt"), std::ios::binary);
        for (std::size_t k = 0; k < kQueries; ++k) {
            std::string kind, text;
            if (k % 3 == 0) {
                const auto& p = kept[v.pick(kept.size())];
                kind = "stored";
                text = side == 0 ? p.first : p.second;
            } else if (k % 3 == 1) {
                const auto& p = bases[v.pick(stored)];
                kind = "varied";
                text = side == 0 ? v.english(p.first) : v.japanese(p.second);
            } else {
                const auto& p = bases[stored + v.pick(kHeldOut)];
                kind = "held-out";
                text = side == 0 ? p.first : p.second;
            }
            q << kind << '\t' << text << '\n';
        }
    }
    std::ofstream how(out / "how.txt");
    how << sentences.size() << " distinct English sentences of 5 to 40 words from manual pages, "
        << "licences and copyright files under /usr/share; " << bases.size()
        << " translated by our engine; " << kHeldOut << " held out; " << kPairs
        << " pairs: the " << stored << " stored bases once, then variations (seed 17: a word "
        << "replaced, dropped or added or a number changed; two Japanese characters replaced, "
        << "dropped or added); " << tagged << " pairs with a pattern tag; 1,000 queries a "
        << "language: a third stored, a third fresh variations, a third held out.\n";
    return 0;
}
