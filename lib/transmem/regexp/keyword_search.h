#pragma once
// Literal searchers over Shift-JIS or EUC-JP text: MBCSSearch for one keyword (quick search,
// or a scan for the rarer byte of a two-byte keyword) and ACSearch for several (Aho-Corasick,
// skipping ahead while the automaton rests at its root). Neither reports an occurrence that
// begins on the second byte of a double-byte character, except a one-byte keyword.
//
// Options: the character code in the low 4 bits (mbcs_util.h), plus kIgnoreCase (16) to fold
// ASCII letters. A built searcher is immutable and may be used by several threads.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tallvane::regexp {

namespace helper {
// Weights of ASCII bytes by how often they occur in English text.
extern const std::array<int16_t, 128> FrequencyTable;
}  // namespace helper

class MBCSSearch {
public:
    MBCSSearch(const std::string& keyword, int options);
    MBCSSearch(const char* keyword, std::size_t length, int options);

    // The first occurrence in text[0, length) (length 0: up to the NUL), or null.
    const char* search(const char* text, std::size_t length = 0) const;
    // The offset of the first occurrence, or -1.
    long search(const std::string& text) const;
    // The keyword's length when the text begins with the keyword, else 0.
    std::size_t match(const char* text) const;

    std::size_t length() const { return keyword_.size(); }

private:
    void compile();
    bool sameByte(std::size_t index, unsigned char textByte) const;
    bool passedOver(const unsigned char* begin, const unsigned char* candidate) const;

    std::string keyword_;           // small letters under ignore case
    std::string capital_;           // capitals under ignore case
    std::vector<bool> doubleByte_;  // per keyword byte: part of a double-byte character
    bool ignoreCase_;
    int code_;
    bool onlyDoubleByte_ = false;
    std::array<uint16_t, 256> shift_{};
    int keyIndex_ = -1;  // one- and two-byte keywords: the byte scanned for
    unsigned char keyByte_ = 0;
    unsigned char keyOther_ = 0;
};

class ACSearch {
public:
    ACSearch(const std::vector<std::string>& keywords, int options);
    // A null-terminated array of C strings.
    ACSearch(const char* const* keywords, int options);

    // The earliest-starting occurrence in text[0, length) (length 0: up to the NUL), or null;
    // *matchLength receives the keyword's length.
    const char* search(const char* text, std::size_t length, std::size_t* matchLength) const;
    long search(const std::string& text, std::size_t* matchLength) const;

private:
    static constexpr uint32_t kNone = 0xFFFFFFFF;
    struct Edge {
        unsigned char byte;
        unsigned char other;
        uint32_t target;
    };
    struct State {
        uint32_t failure = 0;
        uint32_t output = 0;  // keyword length ending here, 0 for none
        std::vector<Edge> edges;
    };

    void compile(const std::vector<std::string>& keywords);
    uint32_t step(uint32_t state, unsigned char c) const;
    uint32_t edgeOf(const State& state, unsigned char c) const;

    std::vector<State> states_;  // states_[0] is the root
    std::array<uint32_t, 256> rootTable_{};
    std::array<uint16_t, 256> shift_{};
    std::size_t shortest_ = 0;
    bool ignoreCase_;
    int code_;
};

// Owns at most one searcher of each kind and asks the single-keyword one first.
class REKeywordSearch {
public:
    void setSearcher(std::unique_ptr<const MBCSSearch> searcher) { single_ = std::move(searcher); }
    void setSearcher(std::unique_ptr<const ACSearch> searcher) { multiple_ = std::move(searcher); }
    void clear() {
        single_.reset();
        multiple_.reset();
    }
    // The offset of the occurrence, or -1 (also without a searcher).
    long search(const char* text, unsigned long length) const;
    long search(const std::string& text) const { return search(text.c_str(), text.size()); }

private:
    std::unique_ptr<const MBCSSearch> single_;
    std::unique_ptr<const ACSearch> multiple_;
};

}  // namespace tallvane::regexp
