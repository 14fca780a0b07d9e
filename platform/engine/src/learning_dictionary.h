#pragma once
// The learning dictionary: translations the user chose, remembered per headword and word
// class with the chosen one first. Kept in the transfer core's lexicon text format and
// rewritten atomically (temporary file, then rename) after every change.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "wb/engine/transfer.h"

namespace wb::engine {

class LearningDictionary {
public:
    // Reads path when it exists; a file that cannot be read leaves the dictionary empty and
    // sets *error (the file is then not overwritten until the user learns something).
    bool open(const std::string& path, std::string* error);
    const std::string& path() const { return path_; }
    bool isOpen() const { return !path_.empty(); }

    // Remembers translation (first) with the others offered; false with *error when the file
    // cannot be written (the change is then undone).
    bool learn(const std::string& headword, WordClass wordClass, const std::string& translation,
               const std::vector<std::string>& others, std::string* error);
    // Forgets every entry of headword: 1 removed, 0 none, -1 write failure.
    int forget(const std::string& headword, std::string* error);

    // An immutable snapshot for the transfer core (nullptr when closed).
    std::shared_ptr<const Lexicon> lexicon() const { return lexicon_; }

private:
    bool save(std::string* error) const;
    void rebuild();

    using Key = std::pair<std::string, WordClass>;
    std::string path_;
    std::map<Key, std::vector<std::string>> entries_;
    std::shared_ptr<const Lexicon> lexicon_;
};

}  // namespace wb::engine
