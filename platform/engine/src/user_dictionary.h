#pragma once
// The transfer core's view of a user dictionary of the store (wb_dicstore): each headword's
// source lines give one entry per line, in line order (the class by the line's tag, the
// translation with its escapes removed), and the spelled-out inflected forms lead back to
// their headword. Which items of a line the transfer reads: docs/engine.md.

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "wb/dicstore/store.h"
#include "wb/engine/transfer.h"

namespace wb::engine {

class UserDictionaryLexicon : public Lexicon {
public:
    // Opens the dictionary at path read-only; create makes an empty user dictionary (kind 2)
    // first when there is none. nullptr when it cannot.
    static std::shared_ptr<UserDictionaryLexicon> open(const std::string& path, int dictId,
                                                       bool create);

    int dictId() const override { return dictId_; }
    std::vector<LexEntry> lookup(std::string_view headword) const override;
    std::vector<std::string> baseForms(std::string_view form) const override;
    // Whether a headword begins with prefix (headwords of several words are matched whole).
    bool hasPrefix(std::string_view prefix) const override;

    // Picks up the last commit of any writer; the value changes whenever the contents do.
    std::pair<uint64_t, uint64_t> refresh();
    // Counts the changes refresh() picked up: the contents change nowhere else.
    bool contentStamp(uint64_t& stamp) const override;

private:
    UserDictionaryLexicon(std::unique_ptr<dicstore::Store> store, int dictId);
    void buildForms() const;   // mutex_ held
    void buildFolded() const;  // mutex_ held
    // Adds the entries of a headword's source lines.
    void addLines(std::string_view text, std::vector<LexEntry>& entries) const;
    std::vector<LexEntry> lookupLocked(std::string_view headword) const;  // mutex_ held

    int dictId_;
    mutable std::mutex mutex_;
    std::unique_ptr<dicstore::Store> store_;
    std::pair<uint64_t, uint64_t> seen_{0, 0};  // the store's contents refresh() last saw
    uint64_t version_ = 0;
    mutable std::pair<uint64_t, uint64_t> formsStamp_{0, 0};
    mutable std::map<std::string, std::vector<std::string>, std::less<>> forms_;
    // Headwords written with capitals, by their lower-cased spelling, for foldedStamp_.
    mutable bool foldedBuilt_ = false;
    mutable std::pair<uint64_t, uint64_t> foldedStamp_{0, 0};
    mutable std::map<std::string, std::vector<std::string>, std::less<>> folded_;
    // Entries already looked up, for the contents of lookupStamp_.
    mutable std::pair<uint64_t, uint64_t> lookupStamp_{0, 0};
    // Found without making a string of the word.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    mutable std::unordered_map<std::string, std::vector<LexEntry>, Hash, std::equal_to<>> looked_;
    mutable std::unordered_map<std::string, bool, Hash, std::equal_to<>> prefixes_;
    void checkStamp() const;  // mutex_ held: forgets what was looked up when the contents changed
};

// The word class of a source line's tag; Unknown for none.
WordClass wordClassOfTag(std::string_view tag);

}  // namespace wb::engine
