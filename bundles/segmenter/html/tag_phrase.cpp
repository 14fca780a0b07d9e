/*
 * Cuts a text into phrases around the tags listed in the translate table, each an opening tag, the
 * text it covers and a closing tag. The constructor indexes the '>' bytes and then runs the phrase
 * builder, which pulls tokens one by one from the tokenizer and keeps unfinished paired phrases on
 * a stack. Tokens and phrases are spans pointing into the caller's text, so that text must outlive
 * them. Phrases are listed in the order they are completed, so an inner phrase comes before the
 * one around it.
 */
#include "tag_phrase.h"

#include <cstring>
#include <string>

namespace fendrel {

namespace {

constexpr const char* kSeparators = " \t\r\n</>";

bool isSeparator(char c) { return c == 0 || std::strchr(kSeparators, c) != nullptr; }

// A name of at most 255 bytes, upper-cased, for look-up and comparison.
std::string upperName(const CPosData& name) {
    std::string s(name.text ? name.text : "", name.length < 255 ? name.length : 255);
    CSpObj::upper(s.data());
    return s;
}

}  // namespace

// Widens the span up to the end of other, taking in any gap between them: offset 0, length 3 plus
// offset 5, length 4 gives offset 0, length 9. An empty side adds nothing, and another span
// starting at or before this one is ignored. Both must lie in the same text, and spans are to be
// added from left to right.
CPosData& CPosData::operator+=(const CPosData& other) {
    if (other.size() == 0) return *this;
    if (size() == 0) {
        text = other.text;
        length = other.length;
        return *this;
    }
    if (text >= other.text) return *this;
    length = static_cast<std::size_t>(other.text + other.length - text);
    return *this;
}

void CTagPhrase::phrase(CPosData& span) const {
    span.clear();
    span += opening;
    span += text;
    span += closing;
}

CTagPhraseInfo::CTagPhraseInfo(const char* text, std::size_t length, const CExtTagSet& tags)
    : m_text(text), m_length(text ? length : 0), m_tags(tags) {
    // Where the next '>' lies from every byte: a tag ends at the first '>' after its name, so
    // an unfinished tag is known at once and a page of them is read in linear time.
    m_nextClose.resize(m_length + 1);
    // For "a<b>c" the table becomes 3, 3, 3, 3, 5, 5. The value m_length means that no '>'
    // follows, and the extra last entry serves a name that runs up to the end of the text.
    std::size_t next = m_length;
    for (std::size_t i = m_length; i-- > 0;) {
        if (m_text[i] == '>') next = i;
        m_nextClose[i] = next;
    }
    m_nextClose[m_length] = m_length;
    lex(true);
}

// Returns the kind of the token at pos and moves pos past it, by at least one byte except at the
// end, so the caller's loop finishes. "<font size=2>" is a single start tag of 13 bytes with a
// name of 4, and "<br/>" is a start tag too. A '<' or "</" with no name or no later '>' comes back
// as a plain word.
int CTagPhraseInfo::lex(CTPPos& token, const char*& pos) const {
    const char* end = m_text + m_length;
    token.clear();
    token.name.clear();
    if (pos >= end) return kEnd;
    token.text = pos;
    char c = *pos;
    if (c == '<') {
        bool endTag = pos + 1 < end && pos[1] == '/';
        const char* name = pos + (endTag ? 2 : 1);
        const char* p = name;
        while (p < end && !isSeparator(*p)) ++p;
        std::size_t close = m_nextClose[static_cast<std::size_t>(p - m_text)];
        if (p > name && close < m_length) {
            // Whatever lies between the name and the '>' only widens the tag.
            token.name.text = name;
            token.name.length = static_cast<std::size_t>(p - name);
            token.length = close + 1 - static_cast<std::size_t>(pos - m_text);
            pos += token.length;
            return endTag ? kEndTag : kStartTag;
        }
        token.length = endTag ? 2 : 1;
        pos += token.length;
        return kWord;
    }
    if (c == '>') {
        token.length = 1;
        ++pos;
        return kClose;
    }
    if (c == '/') {
        token.length = 1;
        ++pos;
        return kSlash;
    }
    if (c == ' ' || c == '\t') {
        while (pos < end && (*pos == ' ' || *pos == '\t')) ++pos;
        token.length = static_cast<std::size_t>(pos - token.text);
        return kBlank;
    }
    if (c == '\r' || c == '\n') {
        while (pos < end && (*pos == '\r' || *pos == '\n')) ++pos;
        token.length = static_cast<std::size_t>(pos - token.text);
        return kLineEnd;
    }
    ++pos;  // at least one byte, a NUL included
    while (pos < end && !isSeparator(*pos)) ++pos;
    token.length = static_cast<std::size_t>(pos - token.text);
    return kWord;
}

const CExtTag* CTagPhraseInfo::lookup(const CPosData& name) const {
    if (!m_tags.translate) return nullptr;
    return m_tags.translate->lookup(upperName(name).c_str());
}

// Outside an open phrase, pending gathers plain text, which matters only if a listed end tag
// follows; a listed start tag discards it. Inside one, everything up to the matching end tag
// widens the innermost phrase.
void CTagPhraseInfo::lex(bool clear) {
    if (clear) m_phrases.clear();
    const char* pos = m_text;
    CTagPhrase pending;
    std::vector<CTagPhrase> open;  // paired phrases waiting for their end tags, innermost last
    auto spanOf = [](const CTagPhrase& p) {
        CPosData span;
        p.phrase(span);
        return span;
    };
    // A paired phrase is complete: listed, and the phrase holding it (if any) widens over it.
    auto complete = [&](CTagPhrase phrase) {
        m_phrases.push_back(phrase);
        // The finished phrase must already be off the stack here, or it would be widened by itself
        // instead of its holder. In "<b>x<i>y</i></b>", with both tags paired, finishing the inner
        // phrase makes the outer text "x<i>y</i>".
        if (!open.empty()) open.back().text += spanOf(phrase);
    };
    // The text of a closing-only phrase reaches back to the start of the last phrase.
    auto reachBack = [&](CTagPhrase& p) {
        if (m_phrases.empty()) return;
        const CTagPhrase& last = m_phrases.back();
        CPosData span;
        span += last.opening;
        span += last.text;
        span += last.closing;
        span += p.text;
        static_cast<CPosData&>(p.text) = span;
    };
    for (;;) {
        CTPPos token;
        int kind = lex(token, pos);
        if (!open.empty()) {
            CTagPhrase& outer = open.back();
            if (kind == kEnd) {
                // Phrases still open at the end are completed without a closing tag, innermost
                // first, so that each holder covers what it contains.
                while (!open.empty()) {
                    CTagPhrase done = open.back();
                    open.pop_back();
                    complete(done);
                }
                break;
            }
            if (kind == kStartTag) {
                const CExtTag* entry = lookup(token.name);
                if (!entry) {
                    outer.text += token;
                    continue;
                }
                CTagPhrase inner;
                inner.opening = token;
                inner.paired = entry->paired;
                if (inner.paired) {
                    open.push_back(inner);
                } else {
                    complete(inner);
                }
                continue;
            }
            // Only the innermost open phrase can be closed. In "<b><i>x</b>" the end tag does not
            // match the inner phrase and becomes part of its text, so both stay open until the end
            // of the text.
            if (kind == kEndTag && upperName(token.name) == upperName(outer.opening.name)) {
                outer.closing = token;
                // Copied before the pop, because outer refers to the stack element that the pop
                // destroys.
                CTagPhrase done = outer;
                open.pop_back();
                complete(done);
                continue;
            }
            outer.text += token;
            continue;
        }
        if (kind == kEnd) break;
        if (kind == kStartTag) {
            const CExtTag* entry = lookup(token.name);
            if (!entry) {
                // An unlisted start tag drops the text gathered so far, while an unlisted end tag
                // is kept as part of it.
                pending = CTagPhrase();
                continue;
            }
            if (!pending.opening.empty() || !pending.closing.empty()) m_phrases.push_back(pending);
            pending = CTagPhrase();
            pending.opening = token;
            pending.paired = entry->paired;
            if (pending.paired) {
                open.push_back(pending);
            } else {
                m_phrases.push_back(pending);
            }
            pending = CTagPhrase();
            continue;
        }
        if (kind == kEndTag) {
            if (const CExtTag* entry = lookup(token.name)) {
                pending.closing = token;
                // With "<br>" listed as unpaired, "<br>abc</b>" gives the second phrase the text
                // "<br>abc", 7 bytes from the start of the first phrase. With no earlier phrase
                // the text stays as gathered.
                if (pending.opening.empty()) reachBack(pending);
                pending.paired = entry->paired;
                m_phrases.push_back(pending);
                pending = CTagPhrase();
                continue;
            }
            pending.text += token;
            continue;
        }
        if (!pending.closing.empty()) {
            m_phrases.push_back(pending);
            pending = CTagPhrase();
        }
        pending.text += token;
    }
    if (pending.opening.empty() && pending.closing.empty()) return;
    if (pending.opening.empty()) reachBack(pending);
    m_phrases.push_back(pending);
}

}  // namespace fendrel
