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

private:
    UserDictionaryLexicon(std::unique_ptr<dicstore::Store> store, int dictId);
    void buildForms() const;  // mutex_ held
    std::vector<LexEntry> lookupLocked(std::string_view headword) const;  // mutex_ held

    int dictId_;
    mutable std::mutex mutex_;
    std::unique_ptr<dicstore::Store> store_;
    mutable std::pair<uint64_t, uint64_t> formsStamp_{0, 0};
    mutable std::map<std::string, std::vector<std::string>, std::less<>> forms_;
    // Entries already looked up, for the contents of lookupStamp_.
    mutable std::pair<uint64_t, uint64_t> lookupStamp_{0, 0};
    mutable std::unordered_map<std::string, std::vector<LexEntry>> looked_;
    mutable std::unordered_map<std::string, bool> prefixes_;
    void checkStamp() const;  // mutex_ held: forgets what was looked up when the contents changed
};

// The word class of a source line's tag; Unknown for none.
WordClass wordClassOfTag(std::string_view tag);

}  // namespace wb::engine
