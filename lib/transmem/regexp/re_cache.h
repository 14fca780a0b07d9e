#pragma once
// Compiled programs kept by pattern text and options, and the matcher the translation-memory
// engine uses to look for pattern-tag brackets.
//
// A cache keeps at most kReMaxCachedPrograms programs and drops the least recently used one to
// make room, so a pointer from getRegexp stays valid only until the next getRegexp, regMatch or
// clear; getShared hands out a program that outlives its eviction. One thread at a time.

#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "transmem/regexp/regexp.h"

namespace tallvane::regexp {

class RECache {
public:
    RECache() = default;
    RECache(const RECache&) = delete;
    RECache& operator=(const RECache&) = delete;

    // The program for this pattern text and these options, compiled on first use; null when it
    // does not compile (getErrorPos then gives the position).
    Regexp* getRegexp(const char* pattern, int options);
    Regexp* getRegexp(const std::string& pattern, int options);
    std::shared_ptr<Regexp> getShared(const std::string& pattern, int options);
    // The program when it finds a match in the text, else null.
    Regexp* regMatch(const std::string& pattern, const std::string& text, int options);
    void clear();

    int getErrorPos() const { return errorPos_; }
    std::size_t size() const { return entries_.size(); }

private:
    using Key = std::pair<std::string, int>;
    struct Entry {
        std::shared_ptr<Regexp> program;
        std::list<Key>::iterator use;
    };
    std::map<Key, Entry> entries_;
    std::list<Key> uses_;  // most recent first
    int errorPos_ = 0;
};

class REMatcher {
public:
    // options: the code bits (kReSJIS or kReEUC) used when a match gives none.
    explicit REMatcher(int options = 0) : defaultCode_(options & kReCodeMask) {}

    bool match(const char* pattern, const char* text, int options = 0);
    // The text of range n of the last match, or "" when there was none or the range is unset.
    std::string operator[](unsigned long n);
    // Range n of the last match ({-1, -1} when none).
    REMatchRange range(unsigned long n);
    bool tooComplex() const { return tooComplex_; }

private:
    RECache cache_;
    int defaultCode_;
    std::string subject_;
    std::shared_ptr<Regexp> last_;
    bool tooComplex_ = false;
};

}  // namespace tallvane::regexp
