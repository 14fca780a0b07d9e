// ej-eval: scores the English-to-Japanese engine on tables of sentences with reference
// translations. Each sentence goes through the engine's messages (TS_setmode "D" for the
// polite style, TS_translateSimple) exactly as the application sends it, and the output is
// scored with chrF: character n-grams of orders 1 to 6, recall weighted by beta = 2, against
// the best of the sentence's references.
//
//   ej-eval [--home DIR] [--sentences] [--check-latin] [--document TEXT]... [TABLE.tsv]...
//
// --document translates a whole plain text, divided into sentences (paragraphs at blank lines,
// sentence ends inside them), and prints how many outputs still hold a lower-case English word
// of their sentence (not an option, a path, code or a manual page's own command) and how many
// statements came out as questions; --sentences lists those sentences, and with --check-latin
// either makes the exit status 1.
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
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "wb/engine/common/chrf.h"
#include "wb/engine/common/sjis_text.h"
#include "wb/engine/tran_engine_ej.h"
#include "wb/sjis_convert.h"

namespace {

using namespace wb::engine::eval;
using wb::engine::toSjis;

bool isAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether the len bytes at `at` of s are a whole word (no letter on either side).
bool wholeWordAt(const std::string& s, size_t at, size_t len) {
    return (at == 0 || !isAsciiLetter(static_cast<unsigned char>(s[at - 1]))) &&
           (at + len >= s.size() || !isAsciiLetter(static_cast<unsigned char>(s[at + len])));
}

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
            if (wholeWordAt(english, at, word.size()) && word[0] >= 'a' && word[0] <= 'z')
                lowerInInput = true;
        }
        if ((before || after) && lowerInInput) return word;
        i = j;
    }
    return {};
}

// A whole document divided into sentences: paragraphs at blank lines (a line of only
// -, =, * or # underlines a heading and goes), the lines of a paragraph joined, and a
// sentence ended by . ! or ? (and a closing quote or bracket) before a blank and a capital,
// a digit, a quote or a bracket; not after a common abbreviation or a single letter.
std::vector<std::string> divideDocument(const std::string& text) {
    std::vector<std::string> paragraphs;
    std::string current;
    std::stringstream lines(text);
    std::string line;
    auto flush = [&] {
        if (!current.empty()) paragraphs.push_back(current);
        current.clear();
    };
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t a = line.find_first_not_of(" \t");
        if (a == std::string::npos) {
            flush();
            continue;
        }
        line = line.substr(a, line.find_last_not_of(" \t") - a + 1);
        // The border of a boxed passage ("* text *") is not text.
        while (!line.empty() && (line.front() == '*' || line.front() == ' ')) line.erase(0, 1);
        while (!line.empty() && (line.back() == '*' || line.back() == ' ')) line.pop_back();
        if (line.empty()) continue;
        if (line.find_first_not_of("-=*#~_") == std::string::npos) {
            flush();
            continue;
        }
        if (!current.empty()) current += ' ';
        current += line;
    }
    flush();
    std::vector<std::string> sentences;
    for (const auto& para : paragraphs) {
        std::string p;
        for (char c : para)
            if (!(c == ' ' && !p.empty() && p.back() == ' ')) p += c;
        size_t start = 0;
        for (size_t i = 0; i < p.size(); ++i) {
            if (p[i] != '.' && p[i] != '!' && p[i] != '?') continue;
            size_t end = i + 1;
            while (end < p.size() && (p[end] == '"' || p[end] == ')' || p[end] == '\'')) ++end;
            if (end + 1 >= p.size() || p[end] != ' ') continue;
            const char next = p[end + 1];
            if (!((next >= 'A' && next <= 'Z') || (next >= '0' && next <= '9') || next == '"' ||
                  next == '(' || next == '\''))
                continue;
            size_t w = i;
            while (w > start && p[w - 1] != ' ') --w;
            const std::string word = p.substr(w, i - w);
            if (p[i] == '.' && (word.size() == 1 || word == "e.g" || word == "i.e" ||
                                word == "etc" || word == "Mr" || word == "Dr" || word == "vs" ||
                                word == "No" || word == "Inc" || word == "Ltd"))
                continue;
            sentences.push_back(p.substr(start, end - start));
            start = end + 1;
            i = end;
        }
        if (start < p.size()) sentences.push_back(p.substr(start));
    }
    return sentences;
}

// The commands a manual page describes, which stay as written: the page's own name in its
// header ("GREP(1)") and the names before " - " on the line after "NAME" ("grep, egrep").
std::set<std::string> manualPageNames(const std::string& text) {
    std::set<std::string> names;
    std::istringstream in(text);
    std::string line;
    bool header = true, nameSection = false;
    auto lower = [](std::string w) {
        for (char& ch : w)
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        return w;
    };
    while (std::getline(in, line)) {
        size_t b = line.find_first_not_of(" \t");
        if (b == std::string::npos) continue;
        if (header) {
            header = false;
            size_t open = line.find('(', b);
            if (open != std::string::npos && open > b && open + 1 < line.size() &&
                line[open + 1] >= '0' && line[open + 1] <= '9' &&
                line.find_first_of(" \t", b) > open)
                names.insert(lower(line.substr(b, open - b)));
            continue;
        }
        if (nameSection) {
            const size_t dash = line.find(" - ");
            std::istringstream list(line.substr(b, dash == std::string::npos ? 0 : dash - b));
            std::string name;
            while (std::getline(list, name, ',')) {
                const size_t f = name.find_first_not_of(' '), l = name.find_last_not_of(' ');
                if (f != std::string::npos) names.insert(lower(name.substr(f, l - f + 1)));
            }
            break;
        }
        nameSection = line.compare(b, std::string::npos, "NAME") == 0;
    }
    return names;
}

// A word of the input written in lower case (not an option, a path or one of the names
// kept as written) left in the output.
std::string englishLeft(const std::string& english, const std::string& output,
                        const std::set<std::string>& names = {}) {
    std::u32string u = toU32(output);
    for (size_t i = 0; i < u.size();) {
        if (!isAsciiLetter(u[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < u.size() && isAsciiLetter(u[j])) ++j;
        std::string word;
        for (size_t k = i; k < j; ++k) word += static_cast<char>(u[k]);
        // An option ("--recursive", "-i"), a path, a file name or a URL is code.
        const bool option = i > 0 && u[i - 1] == '-' && (i < 2 || !isAsciiLetter(u[i - 2]));
        // So is the label of an enumeration, "(ii)".
        const bool label = i > 0 && (u[i - 1] == U'(' || u[i - 1] == U'（') && j < u.size() &&
                           (u[j] == U')' || u[j] == U'）');
        const bool partOfCode = option || label ||
                                (i > 0 && (u[i - 1] == '/' || u[i - 1] == '.' ||
                                           u[i - 1] == '_' || (u[i - 1] >= '0' && u[i - 1] <= '9'))) ||
                                (j < u.size() && (u[j] == '/' || u[j] == '_' || u[j] == ':' ||
                                                  (u[j] == '.' && j + 1 < u.size() &&
                                                   isAsciiLetter(u[j + 1])) ||
                                                  u[j] == '(' || (u[j] >= '0' && u[j] <= '9')));
        if (word.size() >= 2 && word[0] >= 'a' && word[0] <= 'z' && !partOfCode &&
            !names.count(word)) {
            for (size_t at = english.find(word); at != std::string::npos;
                 at = english.find(word, at + 1)) {
                const bool whole = wholeWordAt(english, at, word.size());
                const bool code = at > 0 && (english[at - 1] == '-' || english[at - 1] == '`' ||
                                             english[at - 1] == '\'' || english[at - 1] == '/');
                if (whole && !code) return word;
            }
        }
        i = j;
    }
    return {};
}

// A statement (no question mark) whose translation asks (ends in か or ？).
bool statementMadeQuestion(const std::string& english, const std::string& output) {
    if (english.find('?') != std::string::npos) return false;
    std::string o = output;
    while (!o.empty() && (o.back() == ' ' || o.back() == '\n')) o.pop_back();
    auto ends = [&](const std::string& tail) {
        return o.size() >= tail.size() && o.compare(o.size() - tail.size(), tail.size(), tail) == 0;
    };
    return ends("か。") || ends("か") || ends("？") || ends("?");
}

}  // namespace

constexpr const char* kUsage =
    "usage: ej-eval [--home DIR] [--sentences] [--check-latin] [--document TEXT]... "
    "[TABLE.tsv]...\n";

int main(int argc, char** argv) {
    std::string home = WB_ENGINE_HOME;
    bool perSentence = false, checkLatin = false;
    std::vector<std::string> tables, documents;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--home" && i + 1 < argc) {
            home = argv[++i];
        } else if (a == "--sentences") {
            perSentence = true;
        } else if (a == "--check-latin") {
            checkLatin = true;
        } else if (a == "--document" && i + 1 < argc) {
            documents.push_back(argv[++i]);
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << kUsage;
            return 2;
        } else {
            tables.push_back(a);
        }
    }
    if (tables.empty() && documents.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    wb::engine::TRTranEngineEJ engine;
    if (engine.TS_init(home) < 0) {
        std::cerr << "ej-eval: the engine cannot start from " << home << "\n";
        return 2;
    }
    engine.TS_setmode(0, "D");
    auto translate = [&](const std::string& english) {
        TRText out;
        uint32_t length = sizeof(out);
        TRPhrase a{}, b{};
        if (engine.TS_translateSimple(0, 0, toSjis(english).c_str(), "", &length, out, &a, &b) < 0)
            return std::string();
        return wb::text::sjisToUtf8(std::string(out, strnlen(out, length)));
    };
    int latin = 0;
    for (const auto& path : documents) {
        std::ifstream in(path);
        if (!in) {
            std::cerr << "ej-eval: cannot read " << path << "\n";
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        int english = 0, questions = 0, count = 0;
        const std::set<std::string> names = manualPageNames(text.str());
        for (const auto& sentence : divideDocument(text.str())) {
            const std::string output = translate(sentence);
            ++count;
            const std::string left = englishLeft(sentence, output, names);
            const bool asked = statementMadeQuestion(sentence, output);
            english += !left.empty();
            questions += asked;
            if (perSentence && (!left.empty() || asked))
                std::cout << (asked ? "question" : "english \"" + left + "\"") << "\t" << sentence
                          << "\t" << output << "\n";
        }
        std::cout << path << ": " << count << " sentences, " << english
                  << " with an English word left, " << questions
                  << " statements made questions\n";
        latin += english + questions;
    }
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
            const std::string output = translate(row.source);
            const Scored best = scoreAgainstBest(output, row.refs);
            total += best.stats;
            sentenceSum += best.score;
            if (perSentence)
                std::cout << std::fixed << std::setprecision(1) << best.score << "\t" << row.source
                          << "\t" << output << "\t" << row.refs[best.ref] << "\n";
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
