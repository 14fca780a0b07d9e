#pragma once
// Translations already made, by a key of everything that decides them (the text, the
// settings, the marks). The engine empties it whenever a setting or a dictionary changes;
// full, it is emptied rather than grown.

#include <cstddef>
#include <string>
#include <unordered_map>

namespace wb::engine {

template <typename Result>
class ResultCache {
public:
    explicit ResultCache(std::size_t limit = 1024) : limit_(limit) {}
    const Result* find(const std::string& key) const {
        const auto hit = entries_.find(key);
        return hit == entries_.end() ? nullptr : &hit->second;
    }
    void put(std::string key, const Result& result) {
        if (entries_.size() >= limit_) entries_.clear();
        entries_.insert_or_assign(std::move(key), result);
    }
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }

private:
    std::size_t limit_;
    std::unordered_map<std::string, Result> entries_;
};

}  // namespace wb::engine
