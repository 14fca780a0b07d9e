/*
 * Keeps an in-memory map of chosen translations in step with a tab-separated text file and
 * publishes it to the translator as a lexicon. open() parses the file into entries_; learn() and
 * forget() change entries_, call save() and only then rebuild(), so a failed write restores the
 * map and leaves the old lexicon in place. An empty path_ means closed and makes save() refuse, so
 * learning needs a successful open() first. The class does no locking, so its callers must
 * serialise the calls.
 */
#include "learning_dictionary.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "wb/engine/common/text_file.h"

namespace wb::engine {

namespace {

bool storable(const std::string& s) {
    // Tab, newline and bar separate fields, lines and translations in the file, so a word holding
    // one would not read back as the same entry.
    return !s.empty() && s.find_first_of("\t\n\r|") == std::string::npos;
}

// Keeps empty pieces: "a||b" gives "a", "" and "b", and an empty string gives one empty piece, so
// the result is never empty.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::size_t at = 0;
    for (;;) {
        const std::size_t next = s.find(sep, at);
        out.push_back(s.substr(at, next - at));
        if (next == std::string::npos) return out;
        at = next + 1;
    }
}

}  // namespace

bool LearningDictionary::open(const std::string& path, std::string* error) {
    path_ = path;
    entries_.clear();
    std::vector<std::string> lines;
    bool ok = readTextLines(path, &lines, error);
    for (std::size_t number = 1; ok && number <= lines.size(); ++number) {
        const std::string& line = lines[number - 1];
        if (line.empty() || line[0] == '#') continue;
        const auto fields = split(line, '\t');
        const auto wordClass = fields.size() == 3 ? wordClassFromCode(fields[1]) : std::nullopt;
        if (!wordClass || fields[0].empty()) {
            if (error) *error = path + ":" + std::to_string(number) + ": malformed line";
            ok = false;
            break;
        }
        // A repeated headword and class replaces the earlier line, so the last one wins.
        entries_[{fields[0], *wordClass}] = split(fields[2], '|');
    }
    if (!ok) {
        // Closed, so that learning never overwrites a file we could not read.
        entries_.clear();
        path_.clear();
    }
    rebuild();
    if (!ok) lexicon_.reset();
    return ok;
}

void LearningDictionary::rebuild() {
    auto lexicon = std::make_shared<MemoryLexicon>(kDictLearning);
    for (const auto& [key, translations] : entries_)
        lexicon->add(key.first, key.second, translations);
    // A new object replaces the old one, so a holder of the earlier snapshot sees no change.
    lexicon_ = std::move(lexicon);
}

bool LearningDictionary::learn(const std::string& headword, WordClass wordClass,
                               const std::string& translation,
                               const std::vector<std::string>& others, std::string* error) {
    if (!storable(headword) || !storable(translation)) {
        if (error) *error = "word cannot be stored";
        return false;
    }
    std::vector<std::string> list{translation};
    for (const auto& o : others)
        if (storable(o) && std::find(list.begin(), list.end(), o) == list.end()) list.push_back(o);
    const Key key{headword, wordClass};
    auto old = entries_.find(key);
    // Stays unset when the key is new, which tells the undo below to erase the entry rather than
    // put an old list back.
    std::optional<std::vector<std::string>> before;
    if (old != entries_.end()) before = old->second;
    entries_[key] = list;
    if (!save(error)) {
        if (before) entries_[key] = *before;
        else entries_.erase(key);
        return false;
    }
    rebuild();
    return true;
}

int LearningDictionary::forget(const std::string& headword, std::string* error) {
    auto saved = entries_;
    std::erase_if(entries_, [&](const auto& e) { return e.first.first == headword; });
    if (entries_.size() == saved.size()) return 0;
    if (!save(error)) {
        entries_ = std::move(saved);
        return -1;
    }
    rebuild();
    return 1;
}

bool LearningDictionary::save(std::string* error) const {
    if (path_.empty()) {
        if (error) *error = "no learning dictionary";
        return false;
    }
    std::ostringstream text;
    text << "# Learned translations: headword, word class, chosen translation first.\n";
    for (const auto& [key, translations] : entries_) {
        text << key.first << '\t' << wordClassCode(key.second) << '\t';
        for (std::size_t i = 0; i < translations.size(); ++i)
            text << (i ? "|" : "") << translations[i];
        text << '\n';
    }
    return writeFileAtomically(path_, text.str(), error);
}

}  // namespace wb::engine
