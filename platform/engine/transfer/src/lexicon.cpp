// In-memory lexicons and the lexicon text format.

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

#include "text_util.h"
#include "wb/engine/transfer.h"

namespace wb::engine {

namespace {

// Keeps dictionary entries and inflected forms in memory and fills them from tab-separated text. A
// file is read whole and parsed line by line, each line going to add or addForm, and the first bad
// line drops the entire lexicon. Writers put headwords and forms in ASCII lower case as keys,
// while lookup, baseForms and hasPrefix compare their argument as given, so callers must pass
// lower case. Changes raise a shared version_ counter.
struct ClassCode {
    std::string_view code;
    WordClass wordClass;
};

// Searched in both directions, so codes and classes must each stay unique. The size must match the
// rows: a spare slot would have an empty code, which an empty class field would match.
constexpr std::array<ClassCode, 16> kClassCodes{{
    {"?", WordClass::Unknown},
    {"N", WordClass::Noun},
    {"PN", WordClass::ProperNoun},
    {"PRON", WordClass::Pronoun},
    {"V", WordClass::Verb},
    {"AUX", WordClass::Auxiliary},
    {"ADJ", WordClass::Adjective},
    {"ADV", WordClass::Adverb},
    {"P", WordClass::Preposition},
    {"CONJ", WordClass::Conjunction},
    {"DET", WordClass::Determiner},
    {"NUM", WordClass::Number},
    {"PUNCT", WordClass::Punctuation},
    {"SYM", WordClass::Symbol},
    {"INTJ", WordClass::Interjection},
    {"PART", WordClass::Particle},
}};

}  // namespace

std::optional<WordClass> wordClassFromCode(std::string_view code) {
    for (const auto& c : kClassCodes)
        if (c.code == code) return c.wordClass;
    return std::nullopt;
}

std::string_view wordClassCode(WordClass wordClass) {
    for (const auto& c : kClassCodes)
        if (c.wordClass == wordClass) return c.code;
    return "?";
}

bool MemoryLexicon::hasPrefix(std::string_view prefix) const {
    // Keys are sorted, so if any key begins with the prefix, the first key not less than it does.
    // One probe settles it; an empty prefix matches whenever there is an entry.
    auto it = entries_.lower_bound(prefix);
    return it != entries_.end() && std::string_view(it->first).substr(0, prefix.size()) == prefix;
}

std::vector<LexEntry> MemoryLexicon::lookup(std::string_view headword) const {
    auto it = entries_.find(headword);
    if (it == entries_.end()) return {};
    return it->second;
}

std::vector<std::string> MemoryLexicon::baseForms(std::string_view form) const {
    auto it = forms_.find(form);
    if (it == forms_.end()) return {};
    return it->second;
}

// Merges into what is there: one entry per word class, translations in order of arrival, repeats
// and empty strings skipped. version_ rises even when nothing new is added.
void MemoryLexicon::add(std::string_view headword, WordClass wordClass,
                        const std::vector<std::string>& translations) {
    ++version_;
    auto& list = entries_[text::lower(headword)];
    auto entry = std::find_if(list.begin(), list.end(),
                              [&](const LexEntry& e) { return e.wordClass == wordClass; });
    if (entry == list.end()) {
        list.push_back(LexEntry{wordClass, {}, {}, {}});
        // push_back may have moved the list's storage, so the iterator is taken anew.
        entry = list.end() - 1;
    }
    for (const auto& t : translations) {
        if (t.empty()) continue;
        if (std::find(entry->translations.begin(), entry->translations.end(), t) ==
            entry->translations.end())
            entry->translations.push_back(t);
    }
}

void MemoryLexicon::prefer(std::string_view headword, WordClass wordClass,
                           std::string_view translation) {
    ++version_;
    // Makes sure the entry exists before reordering; add raises version_ too, so one call moves it
    // by two.
    add(headword, wordClass, {std::string(translation)});
    auto& list = entries_[text::lower(headword)];
    for (auto& e : list) {
        if (e.wordClass != wordClass) continue;
        auto it = std::find(e.translations.begin(), e.translations.end(), translation);
        // Moves the choice to the front and keeps the order of the rest: preferring c in a, b, c
        // gives c, a, b.
        std::rotate(e.translations.begin(), it, it + 1);
    }
    // The preferred class is consulted first.
    std::stable_partition(list.begin(), list.end(),
                          [&](const LexEntry& e) { return e.wordClass == wordClass; });
}

// Forms that point to the headword stay in forms_; an unknown headword leaves version_ alone.
bool MemoryLexicon::remove(std::string_view headword) {
    auto it = entries_.find(text::lower(headword));
    if (it == entries_.end()) return false;
    ++version_;
    entries_.erase(it);
    return true;
}

void MemoryLexicon::addForm(std::string_view form, std::string_view base) {
    ++version_;
    auto& list = forms_[text::lower(form)];
    std::string b = text::lower(base);
    if (std::find(list.begin(), list.end(), b) == list.end()) list.push_back(b);
}

std::shared_ptr<MemoryLexicon> lexiconFromTsv(std::string_view text, int dictId,
                                              std::string* error) {
    auto lex = std::make_shared<MemoryLexicon>(dictId);
    size_t lineNo = 0;
    auto fail = [&](const std::string& why) -> std::shared_ptr<MemoryLexicon> {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
        return nullptr;
    };
    for (std::string_view line : text::split(text, '\n')) {
        ++lineNo;
        // Done before the blank test, so an empty line ending in CR LF is skipped too.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        auto fields = text::split(line, '\t');
        if (fields.size() != 3 || fields[0].empty() || fields[2].empty())
            return fail("expected three tab-separated fields");
        // Must come before the class lookup, as "=" is no class code: "went", "=", "go" records go
        // as a base of went.
        if (fields[1] == "=") {
            lex->addForm(fields[0], fields[2]);
            continue;
        }
        auto wordClass = wordClassFromCode(fields[1]);
        if (!wordClass) return fail("unknown word class \"" + std::string(fields[1]) + "\"");
        std::vector<std::string> translations;
        for (auto t : text::split(fields[2], '|'))
            if (!t.empty()) translations.emplace_back(t);
        // Reached when the field holds only separators, such as "|".
        if (translations.empty()) return fail("no translation");
        lex->add(fields[0], *wordClass, translations);
    }
    return lex;
}

std::shared_ptr<MemoryLexicon> lexiconFromTsvFile(const std::string& path, int dictId,
                                                  std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return nullptr;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string lineError;
    auto lex = lexiconFromTsv(ss.str(), dictId, &lineError);
    if (!lex && error) *error = path + ": " + lineError;
    return lex;
}

}  // namespace wb::engine
