// Generates the irregular-form list of the registration dialog, "irreg.skx" and "irreg.skd",
// from the table of irregular verbs beside it, WordNet's exception lists and the irregular
// forms of the engine's core lexicon.
//
//   irreggen --verbs <tsv> --wordnet <dir> --core <tsv> --out <folder>
//
// Every record holds all the forms of its part of speech (regular ones from the engine's
// English regular forms): verbs past, past participle, third person singular, -ing form;
// nouns the plural; adjectives and adverbs comparative and superlative. The exception lists
// name a verb's irregular forms without saying which is which, and leave out those spelled
// like the base (put, cut, read): the table's past and participle come first.

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "wb/dicstore/dic_api.h"
#include "wb/dictionary/irreg_writer.h"

namespace {

using Forms = std::map<std::string, std::vector<std::string>>;  // base -> irregular forms

bool goodWord(const std::string& w) {
    if (w.empty() || w.size() > 32) return false;
    for (char c : w)
        if (!(std::isalpha(static_cast<unsigned char>(c)) || c == '-' || c == '\'')) return false;
    return true;
}

void add(Forms& forms, const std::string& form, const std::string& base) {
    if (!goodWord(form) || !goodWord(base) || form == base) return;
    auto& list = forms[base];
    if (std::find(list.begin(), list.end(), form) == list.end()) list.push_back(form);
}

bool readExc(const std::string& path, Forms& forms) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string form, base;
        words >> form;
        while (words >> base) add(forms, form, base);
    }
    return true;
}

std::string regular(const std::string& word, int mode, int form) {
    char buf[64] = {};
    std::strncpy(buf, word.c_str(), 40);
    IFX_main(buf, mode, form, nullptr, nullptr);
    return buf;
}

bool endsWith(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// Verbs whose third person is irregular too.
const std::map<std::string, std::vector<std::string>> kHandVerbs = {
    {"be", {"was", "been", "is", "being"}},
    {"have", {"had", "had", "has", "having"}},
};

// Past and past participle by base form, from the table of irregular verbs.
using Paradigms = std::map<std::string, std::pair<std::string, std::string>>;

// Reads "base TAB past TAB participle" lines ('#' starts a comment). False, with the line's
// number in error, when a line has another shape.
bool readParadigms(const std::string& path, Paradigms& table, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        const auto t1 = line.find('\t'), t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
        const std::string base = line.substr(0, t1);
        const std::string past = t2 == std::string::npos ? "" : line.substr(t1 + 1, t2 - t1 - 1);
        const std::string participle = t2 == std::string::npos ? "" : line.substr(t2 + 1);
        if (!goodWord(base) || !goodWord(past) || !goodWord(participle)) {
            error = path + ":" + std::to_string(number) + ": not base, past and participle";
            return false;
        }
        table[base] = {past, participle};
    }
    return true;
}

std::vector<std::string> verbForms(const std::string& base, const std::vector<std::string>& irregular,
                                   const Paradigms& table) {
    if (auto it = kHandVerbs.find(base); it != kHandVerbs.end()) return it->second;
    std::vector<std::string> slot(4);
    std::vector<std::string> rest;
    for (const auto& f : irregular) {
        if (endsWith(f, "ing") && slot[3].empty())
            slot[3] = f;
        else if (endsWith(f, "s") && !endsWith(f, "ss") && f.size() <= base.size() + 2 && slot[2].empty() &&
                 f.compare(0, std::min(f.size(), base.size()) - 1, base, 0, std::min(f.size(), base.size()) - 1) == 0)
            slot[2] = f;
        else
            rest.push_back(f);
    }
    // Past and past participle: a form ending like a participle (-en, -wn, -ne, -rn), or the
    // one with "u" where the other has "a" (began, begun), is the participle.
    auto participle = [](const std::string& f) {
        return endsWith(f, "en") || endsWith(f, "wn") || endsWith(f, "ne") || endsWith(f, "rn");
    };
    if (rest.size() == 1) {
        slot[0] = slot[1] = rest[0];
    } else if (rest.size() >= 2) {
        std::string a = rest[0], b = rest[1];
        bool swap = participle(a) && !participle(b);
        if (!participle(a) && !participle(b) && a.size() == b.size()) {
            for (size_t i = 0; i < a.size(); ++i)
                if (a[i] != b[i]) {
                    swap = a[i] == 'u' && b[i] == 'a';
                    break;
                }
        }
        if (swap) std::swap(a, b);
        slot[0] = a;
        slot[1] = b;
    }
    if (auto it = table.find(base); it != table.end()) {
        slot[0] = it->second.first;
        slot[1] = it->second.second;
    }
    for (int i = 0; i < 4; ++i)
        if (slot[static_cast<size_t>(i)].empty()) slot[static_cast<size_t>(i)] = regular(base, 9, i + 1);
    return slot;
}

std::vector<std::string> comparison(const std::string& base, const std::vector<std::string>& irregular, int mode) {
    std::string comparative, superlative;
    for (const auto& f : irregular) {
        if (endsWith(f, "st") && superlative.empty())
            superlative = f;
        else if (comparative.empty())
            comparative = f;
    }
    if (comparative.empty()) comparative = regular(base, mode, 1);
    if (superlative.empty()) superlative = regular(base, mode, 2);
    return {comparative, superlative};
}

}  // namespace

int main(int argc, char** argv) {
    std::string verbTable, wordnet, core, out;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--verbs") verbTable = argv[i + 1];
        else if (a == "--wordnet") wordnet = argv[i + 1];
        else if (a == "--core") core = argv[i + 1];
        else if (a == "--out") out = argv[i + 1];
    }
    if (out.empty()) {
        std::cerr << "usage: irreggen --verbs <tsv> --wordnet <dir> --core <tsv> --out <folder>\n";
        return 2;
    }
    Paradigms table;
    if (!verbTable.empty()) {
        std::string error;
        if (!readParadigms(verbTable, table, error)) {
            std::cerr << "irreggen: " << error << "\n";
            return 1;
        }
    }
    Forms verbs, nouns, adjectives, adverbs;
    if (!wordnet.empty()) {
        if (!readExc(wordnet + "/verb.exc", verbs) || !readExc(wordnet + "/noun.exc", nouns) ||
            !readExc(wordnet + "/adj.exc", adjectives) || !readExc(wordnet + "/adv.exc", adverbs))
            std::cerr << "irreggen: warning: a WordNet exception list is missing in " << wordnet << "\n";
    }
    if (!core.empty()) {
        // "form = base" lines, filed under the class of the base's own entry.
        std::ifstream in(core);
        std::map<std::string, std::string> classOf;
        std::vector<std::pair<std::string, std::string>> pairs;
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            const auto t1 = line.find('\t'), t2 = line.find('\t', t1 + 1);
            if (t1 == std::string::npos || t2 == std::string::npos) continue;
            const std::string head = line.substr(0, t1), cls = line.substr(t1 + 1, t2 - t1 - 1);
            if (cls == "=")
                pairs.emplace_back(head, line.substr(t2 + 1));
            else if (!classOf.count(head))
                classOf[head] = cls;
        }
        for (const auto& [form, base] : pairs) {
            const std::string cls = classOf.count(base) ? classOf[base] : "";
            if (cls == "V" || cls == "AUX") add(verbs, form, base);
            else if (cls == "N") add(nouns, form, base);
            else if (cls == "ADJ") add(adjectives, form, base);
            else if (cls == "ADV") add(adverbs, form, base);
        }
    }
    for (const auto& [base, forms] : kHandVerbs) verbs[base];
    for (const auto& [base, forms] : table) verbs[base];
    std::vector<std::pair<std::string, std::vector<std::string>>> entries;
    for (const auto& [base, f] : verbs) entries.push_back({"V" + base, verbForms(base, f, table)});
    for (const auto& [base, f] : nouns) entries.push_back({"N" + base, {f.front()}});
    for (const auto& [base, f] : adjectives) entries.push_back({"A" + base, comparison(base, f, 3)});
    for (const auto& [base, f] : adverbs) entries.push_back({"D" + base, comparison(base, f, 6)});
    const int rc = writeIrregFiles(out + "/irreg.skx", out + "/irreg.skd", std::move(entries));
    if (rc != 0) {
        std::cerr << "irreggen: writing the files failed: " << rc << "\n";
        return 1;
    }
    return 0;
}
