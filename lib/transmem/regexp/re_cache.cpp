/*
 * Looks up compiled programs through a map paired with a recency list, and runs searches on top of
 * it. The map entry owns the program and holds its position in the list, so both containers change
 * together. The matcher keeps its last successful program and a copy of the text for later range
 * queries.
 */
#include "transmem/regexp/re_cache.h"

#include <cstring>

namespace tallvane::regexp {

std::shared_ptr<Regexp> RECache::getShared(const std::string& pattern, int options) {
    const Key key(pattern, options);
    auto found = entries_.find(key);
    if (found != entries_.end()) {
        // Splicing moves the node without invalidating the stored iterator, so the entry needs no
        // update.
        uses_.splice(uses_.begin(), uses_, found->second.use);
        return found->second.program;
    }
    auto program = std::make_shared<Regexp>(pattern, options);
    // Failed patterns are not cached, so each request compiles them again.
    if (program->failed()) {
        errorPos_ = program->getErrorPos();
        return nullptr;
    }
    while (entries_.size() >= kReMaxCachedPrograms) {
        // Erase before popping: the key passed here lives in the list node.
        entries_.erase(uses_.back());
        uses_.pop_back();
    }
    uses_.push_front(key);
    entries_.emplace(key, Entry{program, uses_.begin()});
    return program;
}

Regexp* RECache::getRegexp(const std::string& pattern, int options) {
    // The raw pointer survives this temporary because the map still holds a reference.
    return getShared(pattern, options).get();
}

Regexp* RECache::getRegexp(const char* pattern, int options) {
    if (!pattern) return nullptr;
    return getRegexp(std::string(pattern), options);
}

Regexp* RECache::regMatch(const std::string& pattern, const std::string& text, int options) {
    Regexp* program = getRegexp(pattern, options);
    if (!program) return nullptr;
    return program->regexec(text, options) ? program : nullptr;
}

void RECache::clear() {
    entries_.clear();
    uses_.clear();
}

bool REMatcher::match(const char* pattern, const char* text, int options) {
    last_.reset();
    tooComplex_ = false;
    // The copy must outlive the run, since a later range query may re-run the program over it.
    subject_ = text ? text : "";
    if (!pattern) return false;
    if (!(options & kReCodeMask)) options |= defaultCode_;
    std::shared_ptr<Regexp> program = cache_.getShared(pattern, options);
    if (!program) return false;
    const bool found = program->regexec(subject_);
    tooComplex_ = program->tooComplex();
    if (found) last_ = std::move(program);
    return found;
}

REMatchRange REMatcher::range(unsigned long n) {
    if (!last_) return {};
    return last_->getMatchedRange(n);
}

std::string REMatcher::operator[](unsigned long n) {
    const REMatchRange r = range(n);
    if (r.start < 0 || r.end < r.start) return {};
    return subject_.substr(static_cast<std::size_t>(r.start),
                           static_cast<std::size_t>(r.end - r.start));
}

}  // namespace tallvane::regexp
