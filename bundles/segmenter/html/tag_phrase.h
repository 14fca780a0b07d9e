#pragma once
// Tag phrase analysis: the inline tags of a sentence from an HTML page, as phrases of an opening
// tag, the enclosed text and a closing tag. Paired tags (the inline-tag table says so) gather
// everything up to their matching end tag, with nesting. The analysis keeps its own stack, so a
// sentence of any nesting depth is read without deep recursion, and in one pass.

#include <cstddef>
#include <vector>

#include "tag_table.h"

namespace fendrel {

// A span of the sentence.
class CPosData {
public:
    virtual ~CPosData() = default;
    std::size_t size() const { return length; }
    // Widens this span to end where other ends; an empty span becomes other.
    CPosData& operator+=(const CPosData& other);
    void clear() {
        text = nullptr;
        length = 0;
    }
    bool empty() const { return length == 0; }

    const char* text = nullptr;
    std::size_t length = 0;
};

// One token, and the span of the tag name when it is a tag.
class CTPPos : public CPosData {
public:
    CPosData name;
};

class CTagPhrase {
public:
    CTPPos opening;
    CTPPos text;
    CTPPos closing;
    bool paired = false;

    // The span of the whole phrase.
    void phrase(CPosData& span) const;
    void clear() {
        opening.clear();
        text.clear();
        closing.clear();
    }
};

class CTagPhraseInfo {
public:
    enum Token { kEnd = 0, kBlank = 1, kLineEnd = 2, kClose = 5, kWord = 6, kStartTag = 7,
                 kEndTag = 8, kSlash = 9 };

    CTagPhraseInfo(const char* text, std::size_t length, const CExtTagSet& tags);

    // The phrases, each appended when complete (nested ones before the ones holding them).
    const std::vector<CTagPhrase>& phrases() const { return m_phrases; }

    // The next token at pos (advanced past it).
    int lex(CTPPos& token, const char*& pos) const;

private:
    void lex(bool clear);
    const CExtTag* lookup(const CPosData& name) const;

    const char* m_text;
    std::size_t m_length;
    const CExtTagSet& m_tags;
    std::vector<CTagPhrase> m_phrases;
    std::vector<std::size_t> m_nextClose;  // per byte: where the next '>' is (or the end)
};

}  // namespace fendrel
