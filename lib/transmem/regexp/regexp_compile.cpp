// Pattern preparation, lexer, parser and compiler of the regular-expression engine.

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>

#include "transmem/regexp/block_allocator.h"
#include "transmem/regexp/char_class.h"
#include "transmem/regexp/mbcs_util.h"
#include "transmem/regexp/regexp.h"

namespace tallvane::regexp {

using helper::MBCSUtil;

// ---------------------------------------------------------------------------------------------
// Character classes

void RECharClass::addSingleRange(unsigned char low, unsigned char high) {
    // Only singleBits_ is consulted when matching a value below 256; the range is also kept as a
    // pair. A reversed range such as z-a is recorded but sets no bit, so it matches nothing.
    singleRanges_.push_back({low, high});
    // The bitmap holds 64 values per word: 'a' is 97, so c >> 6 selects word 1 and c & 63 selects
    // bit 33. The counter is wider than unsigned char because with high = 255 a byte counter would
    // wrap to 0 and the loop would not end.
    for (unsigned c = low; c <= high; ++c) singleBits_[c >> 6] |= uint64_t(1) << (c & 63);
}

// Kept as a pair and compared at match time, since the bitmap covers only values below 256. Both
// ends are inclusive.
void RECharClass::addDoubleRange(uint16_t low, uint16_t high) {
    doubleRanges_.push_back({low, high});
}

void RECharClass::addMember(uint16_t value) {
    // A member below 256 goes to the list and the bitmap together, and matches() reads only the
    // bitmap for it. A line that fills just the list would leave the member without effect.
    if (value < 256) {
        singleMembers_.push_back(static_cast<uint8_t>(value));
        singleBits_[value >> 6] |= uint64_t(1) << (value & 63);
    } else {
        doubleMembers_.push_back(value);
    }
}

void RECharClass::setAllDoubleBytes() {
    // Replaces the double-byte ranges gathered so far instead of adding to them. Single-byte bits
    // and doubleMembers_ are left alone.
    doubleRanges_.clear();
    doubleRanges_.push_back({0x8141, 0xEA9E});
}

// Dispatches on the width of the two ends. When one end is below 256 and the other is not, no
// interval is built and only the two ends themselves become members.
void RECharClass::addRange(uint16_t low, uint16_t high) {
    if (low < 256 && high < 256) {
        addSingleRange(static_cast<unsigned char>(low), static_cast<unsigned char>(high));
    } else if (low >= 256 && high >= 256) {
        addDoubleRange(low, high);
    } else {
        addMember(low);
        addMember(high);
    }
}

bool RECharClass::matches(int c) const {
    // Negative values belong to no class. The test has to come first, because the bitmap index
    // below is taken from the unsigned value and would run far outside the array.
    if (c < 0) return false;
    if (c < 256) return (singleBits_[unsigned(c) >> 6] >> (c & 63)) & 1;
    // Values from 256 up have no bitmap: the ranges are scanned first, then the individual
    // members, so the cost grows with the size of the class.
    for (const Range& r : doubleRanges_)
        if (c >= r.low && c <= r.high) return true;
    return std::find(doubleMembers_.begin(), doubleMembers_.end(), c) != doubleMembers_.end();
}

// ---------------------------------------------------------------------------------------------
// Parse tree

namespace {

// One node type serves every level of the tree. An Expression's left is its first Alternative, an
// Alternative's left is its first Unit, and both kinds of siblings are chained through next. A
// Unit's left is its atom, and a group or look-ahead atom's left is again an Expression.
struct SNode {
    StateKind kind = StateKind::None;
    SNode* left = nullptr;
    SNode* next = nullptr;
    bool lazy = false;
    // Set only after the whole pattern has been parsed, because a reference may stand before the
    // group it names.
    bool backReferenced = false;
    // For a group or a back reference. On a group, 0 means that it only brackets its content and
    // gets no open and close states.
    uint16_t group = 0;
    uint16_t value = 0;
    // Index into the class table that the lexer fills, or -1 for a node that isn't a class.
    int classIndex = -1;
    // Units: the repetition, none when hasIterator is false.
    bool hasIterator = false;
    int min = 1;
    // A value of -1 means no upper limit, which only * and + produce.
    int max = 1;
};

enum class Tok {
    End,
    Char,
    Any,
    TextStart,
    TextEnd,
    LineStart,
    LineEnd,
    WordBoundary,
    NonBoundary,
    Class,
    NegatedClass,
    Open,
    Close,
    Alt,
    Quantifier,
    BackReference,
    Error,
};

// Capture is the plain parenthesis that takes the next free number; Named carries its group in the
// pattern, as in "({a}".
enum class OpenKind { Capture, Named, LookAhead, NegativeLookAhead };

// Which fields count depends on kind: value for Char, BackReference and Open, classIndex for the
// two class kinds, and min, max and lazy for Quantifier. pos is a byte offset into the prepared
// text, so in the delimited forms it includes the opening delimiter.
struct Token {
    Tok kind = Tok::End;
    int pos = 0;
    uint16_t value = 0;  // character or group
    OpenKind open = OpenKind::Capture;
    int classIndex = -1;
    int min = 0;
    int max = 0;
    bool lazy = false;
};

bool isAnchor(Tok t) {
    return t == Tok::TextStart || t == Tok::TextEnd || t == Tok::LineStart || t == Tok::LineEnd ||
           t == Tok::WordBoundary || t == Tok::NonBoundary;
}

// Letters name the groups behind the ten digits, without regard to case: 'a' and 'A' give 10, 'z'
// and 'Z' give 35. Anything else gives -1, which readOpen() uses as its validity test.
int letterGroup(unsigned char c) {
    if (c >= 'a' && c <= 'z') return 10 + (c - 'a');
    if (c >= 'A' && c <= 'Z') return 10 + (c - 'A');
    return -1;
}

int hexValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isOctal(unsigned char c) { return c >= '0' && c <= '7'; }

// Returns the control code for the letter after a backslash, or -1 if the letter has no such
// meaning. The lexer and the replacement parser share this table, so a new letter takes effect in
// both.
int controlEscape(unsigned char c) {
    switch (c) {
    case 'a': return 7;
    case 'e': return 27;
    case 'f': return 12;
    case 'n': return 10;
    case 'r': return 13;
    case 't': return 9;
    case 'v': return 11;
    default: return -1;
    }
}

// Thrown by the lexer and the parser and caught in REProgram::compile(), which stores pos as the
// error position and empties the half-built program.
struct SyntaxError {
    int pos;  // -1: found by the grammar
};

// Turns the bytes [begin, end) of the prepared text into tokens on demand. Most tokens are read
// directly at pos_, but a pushed-back token and the queue in pending_ take precedence. Character
// classes are stored in the caller's table as they are met, and the tokens carry only their index.
// The text must outlive the lexer and stay unmodified, since only a pointer to its bytes is kept.
class RELexer {
public:
    RELexer(const std::string& text, std::size_t begin, std::size_t end, int options, int code,
            std::vector<RECharClass>& classes)
        : p_(reinterpret_cast<const unsigned char*>(text.data())),
          pos_(begin),
          end_(end),
          icase_((options & kReIgnoreCase) != 0),
          multiLine_((options & kReMultiLine) != 0),
          util_(code),
          classes_(classes) {}

    Token next() {
        // last_ isn't touched here: the returned token was already recorded when it was first
        // read, and nothing has been read since.
        if (pushedBack_) {
            pushedBack_ = false;
            return pushed_;
        }
        Token t = read();
        // Recorded for tokens out of pending_ as well, so a quantifier after "${-}" sees the
        // closing brace as its predecessor and applies to it.
        last_ = t.kind;
        return t;
    }
    void pushBack(const Token& t) {
        // There is a single slot, so a second push before the next call of next() would overwrite
        // the first token. The parser pushes back at most the token it has just taken.
        pushed_ = t;
        pushedBack_ = true;
    }

private:
    [[noreturn]] void fail(std::size_t pos) { throw SyntaxError{static_cast<int>(pos)}; }

    uint16_t fold(uint16_t c) const {
        // Case folding lowers values below 128 only; higher single bytes and double-byte
        // characters pass unchanged. It happens while reading, so Char tokens, class members and
        // the keywords derived from them are already in lower case.
        return icase_ && c < 128 ? static_cast<uint16_t>(Ctype::toLower(c)) : c;
    }

    // A literal character at pos_ (single or double byte); advances.
    uint16_t readPlain() {
        const unsigned char c = p_[pos_];
        if (util_.isJChar(c)) {
            // A lead byte as the last byte of the pattern has no second half, which is reported as
            // an error at the lead byte.
            if (pos_ + 1 >= end_) fail(pos_);
            // A double-byte character becomes lead x 256 + trail, so the bytes 0x82 0xA0 give
            // 0x82A0. Every value with a nonzero lead is at least 256, which is how RECharClass
            // tells the two widths apart.
            const uint16_t v = static_cast<uint16_t>(c << 8 | p_[pos_ + 1]);
            pos_ += 2;
            return v;
        }
        ++pos_;
        return fold(c);
    }

    // Octal-looking digits: the first digit and up to two more, each step value x 8 + digit.
    uint16_t readOctal() {
        int v = p_[pos_++] - '0';
        // "\101" runs 1, 1 x 8 + 0 = 8, 8 x 8 + 1 = 65, the letter A. Three digits can exceed a
        // byte, so the result is cut to its low 8 bits: "\777" is 511 and becomes 255.
        for (int k = 0; k < 2 && pos_ < end_ && Ctype::isDigit(p_[pos_]); ++k)
            v = v * 8 + (p_[pos_++] - '0');
        return fold(static_cast<uint16_t>(v & 0xFF));
    }

    // \x with up to two hexadecimal digits; pos_ is on the x.
    uint16_t readHex() {
        const unsigned char letter = p_[pos_++];
        int v = 0, n = 0;
        // Stops at the first byte that isn't a hexadecimal digit, so "\x4g" is the character 4
        // followed by a literal g.
        while (n < 2 && pos_ < end_ && hexValue(p_[pos_]) >= 0) {
            v = v * 16 + hexValue(p_[pos_++]);
            ++n;
        }
        // With no digit at all the letter stands for itself: "\xyz" reads as the literals x, y and
        // z.
        return n ? fold(static_cast<uint16_t>(v)) : fold(letter);
    }

    Token make(Tok kind, std::size_t pos) {
        Token t;
        t.kind = kind;
        t.pos = static_cast<int>(pos);
        return t;
    }

    Token classToken(bool negated, std::size_t pos, RECharClass cls) {
        // The class is stored first and its index taken afterwards. It always holds the positive
        // set; negation lives in the token kind, so "\D" stores the digits and is marked
        // NegatedClass.
        classes_.push_back(std::move(cls));
        Token t = make(negated ? Tok::NegatedClass : Tok::Class, pos);
        t.classIndex = static_cast<int>(classes_.size() - 1);
        return t;
    }

    static RECharClass digitClass() {
        RECharClass c;
        c.addSingleRange('0', '9');
        return c;
    }
    static RECharClass spaceClass() {
        RECharClass c;
        for (unsigned char b : {' ', '\t', '\r', '\n'}) c.addMember(b);
        return c;
    }
    static RECharClass wordClass() {
        RECharClass c;
        c.addSingleRange('A', 'Z');
        c.addSingleRange('a', 'z');
        c.addSingleRange('0', '9');
        c.addMember('_');
        return c;
    }

    Token read() {
        // Tokens queued by readDollar() come before further text, since pos_ already stands behind
        // them.
        if (!pending_.empty()) {
            Token t = pending_.front();
            pending_.erase(pending_.begin());
            return t;
        }
        if (pos_ >= end_) return make(Tok::End, pos_);
        const std::size_t start = pos_;
        const unsigned char c = p_[pos_];
        // Double-byte characters are recognised before the switch, so that a lead byte is never
        // examined as an operator and its trail byte is consumed with it.
        if (util_.isJChar(c)) {
            Token t = make(Tok::Char, start);
            t.value = readPlain();
            return t;
        }
        switch (c) {
        case '.': ++pos_; return make(Tok::Any, start);
        case '^': ++pos_; return make(multiLine_ ? Tok::LineStart : Tok::TextStart, start);
        case '$': return readDollar();
        case '(': return readOpen();
        case ')': ++pos_; return make(Tok::Close, start);
        case '|': ++pos_; return make(Tok::Alt, start);
        case '?':
        case '*':
        case '+': {
            // Has to run before the token is returned, because next() then sets last_ to
            // Quantifier and the information about the preceding token is gone.
            checkQuantifierPlace(start);
            Token t = make(Tok::Quantifier, start);
            // The three signs become bounds: ? is 0 to 1, * is 0 to -1 and + is 1 to -1, where -1
            // stands for no limit.
            t.min = c == '+' ? 1 : 0;
            t.max = c == '?' ? 1 : -1;
            ++pos_;
            t.lazy = readLazy();
            return t;
        }
        case '{': return readBound();
        case '[': return readClass();
        case '\\': return readEscape();
        default: {
            Token t = make(Tok::Char, start);
            t.value = readPlain();
            return t;
        }
        }
    }

    void checkQuantifierPlace(std::size_t pos) {
        // A quantifier needs something to repeat. last_ starts as End, so one at the very start of
        // the pattern is rejected by the same test as one behind "(", "|", an anchor or another
        // quantifier. A closing parenthesis passes here; whether the group may be repeated is
        // decided by the parser.
        if (last_ == Tok::End || last_ == Tok::Open || last_ == Tok::Alt ||
            last_ == Tok::Quantifier || isAnchor(last_))
            fail(pos);
    }

    bool readLazy() {
        if (pos_ < end_ && p_[pos_] == '?') {
            ++pos_;
            return true;
        }
        return false;
    }

    Token readDollar() {
        const std::size_t start = pos_;
        const Token anchor = make(multiLine_ ? Tok::LineEnd : Tok::TextEnd, start);
        if (pos_ + 1 < end_ && p_[pos_ + 1] == '{') {
            if (pos_ + 2 >= end_) fail(pos_ + 2);
            const unsigned char x = p_[pos_ + 2];
            // A letter or digit after "${" commits to a back reference: "${5}" is group 5 and
            // "${b}" is group 11. A missing closing brace is then an error at the place where it
            // was expected.
            if (Ctype::isAlnum(x)) {
                if (pos_ + 3 >= end_ || p_[pos_ + 3] != '}') fail(pos_ + 3);
                Token t = make(Tok::BackReference, start);
                t.value = static_cast<uint16_t>(Ctype::isDigit(x) ? x - '0' : letterGroup(x));
                pos_ += 4;
                return t;
            }
            if (!util_.isJChar(x) && pos_ + 3 < end_ && p_[pos_ + 3] == '}') {
                // "${-}": the end anchor, then the character and the brace as literals.
                Token ch = make(Tok::Char, pos_ + 2);
                ch.value = fold(x);
                Token brace = make(Tok::Char, pos_ + 3);
                brace.value = '}';
                pending_.push_back(ch);
                pending_.push_back(brace);
                pos_ += 4;
                return anchor;
            }
        }
        // Only the $ is consumed. If a brace follows, as in "${,3}", it is read next as a bound
        // and rejected, because the token before it is an anchor.
        ++pos_;
        return anchor;
    }

    Token readOpen() {
        const std::size_t start = pos_;
        ++pos_;
        Token t = make(Tok::Open, start);
        // After "(?" only = and ! are accepted; any other character, or the end of the pattern, is
        // an error at the position behind the question mark.
        if (pos_ < end_ && p_[pos_] == '?') {
            if (pos_ + 1 < end_ && p_[pos_ + 1] == '=') {
                t.open = OpenKind::LookAhead;
            } else if (pos_ + 1 < end_ && p_[pos_ + 1] == '!') {
                t.open = OpenKind::NegativeLookAhead;
            } else {
                fail(pos_ + 1);
            }
            pos_ += 2;
            return t;
        }
        if (pos_ < end_ && p_[pos_] == '{') {
            // A named group takes exactly one letter and a closing brace, so "({c}" opens group
            // 12. Digits are refused because those numbers are given out by counting. The counter
            // isn't advanced on this path.
            if (pos_ + 1 >= end_ || letterGroup(p_[pos_ + 1]) < 0) fail(pos_ + 1);
            if (pos_ + 2 >= end_ || p_[pos_ + 2] != '}') fail(pos_ + 2);
            t.open = OpenKind::Named;
            t.value = static_cast<uint16_t>(letterGroup(p_[pos_ + 1]));
            pos_ += 3;
            return t;
        }
        t.open = OpenKind::Capture;
        ++groupsSeen_;
        // Plain parentheses are numbered by their opening position. From the tenth on they get 0,
        // so they still group but record nothing, and the numbers from 10 up remain with the named
        // groups.
        t.value = static_cast<uint16_t>(groupsSeen_ <= 9 ? groupsSeen_ : 0);
        return t;
    }

    // A decimal number inside a bound, saturating; -1 when there is no digit.
    int readNumber() {
        int v = -1;
        while (pos_ < end_ && Ctype::isDigit(p_[pos_])) {
            // Clamping at every digit keeps the arithmetic inside int: the largest intermediate
            // value is 100000 x 10 + 9. An absurdly long number thus stays large instead of
            // wrapping to a small one.
            v = std::min((v < 0 ? 0 : v) * 10 + (p_[pos_] - '0'), 100000);
            ++pos_;
        }
        return v;
    }

    Token readBound() {
        const std::size_t start = pos_;
        checkQuantifierPlace(start);
        ++pos_;
        Token t = make(Tok::Quantifier, start);
        // Either number may be missing: "{3}" gives 3 to 3, "{2,}" gives 2 to kReMaxBound, and
        // "{,5}" gives 0 to 5. An open upper end is a finite limit here, unlike the -1 of * and +,
        // so the compiler unrolls it into copies. Whether min exceeds max is checked in the
        // parser.
        const int m = readNumber();
        int n;
        if (pos_ < end_ && p_[pos_] == ',') {
            ++pos_;
            n = readNumber();
            if (n < 0) n = kReMaxBound;
        } else {
            n = m;
        }
        // Anything but digits, one comma and more digits before the brace is an error, so an
        // opening brace can be used as a literal only when it is escaped.
        if (pos_ >= end_ || p_[pos_] != '}') fail(pos_);
        ++pos_;
        t.min = m < 0 ? 0 : m;
        t.max = n < 0 ? 0 : n;
        if (m < 0 && n == m) t.max = 0;  // "{}"
        t.lazy = readLazy();
        return t;
    }

    Token readEscape() {
        const std::size_t start = pos_;
        // A backslash as the last byte has nothing to escape and is reported at its own position.
        if (pos_ + 1 >= end_) fail(pos_);
        ++pos_;
        const unsigned char d = p_[pos_];
        switch (d) {
        case 'A': ++pos_; return make(Tok::TextStart, start);
        case 'Z': ++pos_; return make(Tok::TextEnd, start);
        case 'b': ++pos_; return make(Tok::WordBoundary, start);
        case 'B': ++pos_; return make(Tok::NonBoundary, start);
        // Each use of a set escape stores its own entry in the class table, even when the pattern
        // repeats it.
        case 'd': ++pos_; return classToken(false, start, digitClass());
        case 'D': ++pos_; return classToken(true, start, digitClass());
        case 's': ++pos_; return classToken(false, start, spaceClass());
        case 'S': ++pos_; return classToken(true, start, spaceClass());
        case 'w': ++pos_; return classToken(false, start, wordClass());
        case 'W': ++pos_; return classToken(true, start, wordClass());
        case 'j': {
            ++pos_;
            RECharClass cls;
            cls.setAllDoubleBytes();
            return classToken(false, start, std::move(cls));
        }
        default: break;
        }
        if (Ctype::isDigit(d)) {
            // Two octal digits in a row make a character code, a lone digit a back reference.
            // "\12" is the character 10, whereas "\1" is group 1 and "\18" is group 1 followed by
            // the literal 8.
            if (isOctal(d) && pos_ + 1 < end_ && isOctal(p_[pos_ + 1])) {
                Token t = make(Tok::Char, start);
                t.value = readOctal();
                return t;
            }
            Token t = make(Tok::BackReference, start);
            t.value = static_cast<uint16_t>(d - '0');
            ++pos_;
            return t;
        }
        Token t = make(Tok::Char, start);
        if (d == 'x' || d == 'X') {
            t.value = readHex();
        } else if (controlEscape(d) >= 0) {
            // Control codes skip fold(), which has no effect on them since none is a letter.
            t.value = static_cast<uint16_t>(controlEscape(d));
            ++pos_;
        } else {
            // Any other character stands for itself. readPlain() takes both bytes of a double-byte
            // character, so the escape can't split one.
            t.value = readPlain();
        }
        return t;
    }

    // One class item at pos_: a character, or a set added straight to the class (returns -1).
    int readClassItem(RECharClass& cls) {
        // The caller guarantees that pos_ is inside the pattern. Double-byte characters are
        // handled by readPlain(), and escapes below.
        const unsigned char c = p_[pos_];
        if (c != '\\') return readPlain();
        if (pos_ + 1 >= end_) fail(pos_);
        ++pos_;
        const unsigned char d = p_[pos_];
        switch (d) {
        case 'd':
            ++pos_;
            cls.addSingleRange('0', '9');
            return -1;
        case 's':
            ++pos_;
            for (unsigned char b : {' ', '\t', '\r', '\n'}) cls.addMember(b);
            return -1;
        case 'w':
            ++pos_;
            cls.addSingleRange('A', 'Z');
            cls.addSingleRange('a', 'z');
            cls.addSingleRange('0', '9');
            cls.addMember('_');
            return -1;
        case 'j':
            ++pos_;
            cls.setAllDoubleBytes();
            return -1;
        // The set escapes in this switch are lower case only. \D, \S, \W and the boundary escapes
        // have no set meaning inside brackets and end up as the plain letter.
        default: break;
        }
        // A digit escape is always a character code here, even a lone one, because a back
        // reference has no meaning inside a class.
        if (Ctype::isDigit(d)) return readOctal();
        if (d == 'x' || d == 'X') return readHex();
        if (controlEscape(d) >= 0) {
            ++pos_;
            return controlEscape(d);
        }
        return readPlain();
    }

    Token readClass() {
        const std::size_t start = pos_;
        ++pos_;
        bool negated = false;
        if (pos_ < end_ && p_[pos_] == '^') {
            negated = true;
            ++pos_;
        }
        RECharClass cls;
        for (;;) {
            // An unclosed class is reported at its opening bracket rather than at the end of the
            // text.
            if (pos_ >= end_) fail(start);
            // The bracket closes the class wherever it appears unescaped, even as the first item,
            // so "[]" is a class without members and "[^]" its negation.
            if (p_[pos_] == ']') {
                ++pos_;
                break;
            }
            const int low = readClassItem(cls);
            // A set such as \d can't begin a range. In "[\d-z]" the hyphen is therefore read next
            // as an ordinary item and becomes a member, as does z.
            if (low < 0) continue;
            // A hyphen right before the closing bracket isn't a range operator: "[a-]" has the
            // members a and the hyphen. The bounds test also makes sure that an item exists behind
            // the hyphen for readClassItem().
            if (pos_ + 1 < end_ && p_[pos_] == '-' && p_[pos_ + 1] != ']') {
                const std::size_t save = pos_;
                ++pos_;
                // The upper end is read into a throwaway class, because if it turns out to be a
                // set the text is read once more from the hyphen, and that second reading is what
                // adds the set to cls.
                RECharClass scratch;
                const int high = readClassItem(scratch);
                if (high >= 0) {
                    cls.addRange(static_cast<uint16_t>(low), static_cast<uint16_t>(high));
                    continue;
                }
                // "a-\d": the hyphen is a member and the set is read again.
                pos_ = save;
            }
            cls.addMember(static_cast<uint16_t>(low));
        }
        return classToken(negated, start, std::move(cls));
    }

    const unsigned char* p_;
    std::size_t pos_;
    // One past the last pattern byte. In the delimited forms the closing delimiter, the
    // replacement and the option letters lie beyond it and are not seen by the lexer.
    std::size_t end_;
    bool icase_;
    bool multiLine_;
    MBCSUtil util_;
    std::vector<RECharClass>& classes_;
    // Kind of the token most recently read from the text, used only to judge whether a quantifier
    // may follow.
    Tok last_ = Tok::End;
    bool pushedBack_ = false;
    Token pushed_;
    std::vector<Token> pending_;
    int groupsSeen_ = 0;
};

// Recursive descent; the nesting limit bounds the recursion.
class REParser {
public:
    REParser(RELexer& lexer, BlockAllocator<65536>& arena) : lexer_(lexer), arena_(arena) {}

    SNode* parse() {
        SNode* root = expression(0);
        // expression() stops only at the end of the pattern or at a closing parenthesis, so
        // whatever else is left over here is an unmatched one.
        const Token t = lexer_.next();
        if (t.kind != Tok::End) throw SyntaxError{-1};  // a stray ")"
        // Done last, when every reference is known. A reference to a group that the pattern never
        // opens raises no error here; it just marks no node.
        for (SNode* g : groups_)
            if (g->group < backReferenced_.size() && backReferenced_[g->group])
                g->backReferenced = true;
        return root;
    }

    bool hasBackReference() const { return hasBackReference_; }

private:
    SNode* node(StateKind kind) {
        // Nodes belong to the arena and their destructors are not run, so SNode must keep to
        // members that need no cleanup. The tree is usable only as long as the arena exists.
        void* memory = arena_.allocate(sizeof(SNode));
        if (!memory) throw std::bad_alloc();
        SNode* n = new (memory) SNode();
        n->kind = kind;
        return n;
    }

    // Reads alternatives separated by "|" and links them in pattern order. Empty alternatives are
    // refused, which rules out "a|", "|a" and "()". The token that ends the list is pushed back
    // for the caller, which decides whether it is legal there.
    SNode* expression(int depth) {
        SNode* expr = node(StateKind::Expression);
        SNode* alt = alternative(depth);
        if (!alt) throw SyntaxError{-1};
        expr->left = alt;
        SNode* last = alt;
        for (;;) {
            const Token t = lexer_.next();
            if (t.kind != Tok::Alt) {
                lexer_.pushBack(t);
                break;
            }
            SNode* more = alternative(depth);
            if (!more) throw SyntaxError{-1};
            last->next = more;
            last = more;
        }
        return expr;
    }

    // Null when the alternative is empty.
    SNode* alternative(int depth) {
        SNode* alt = nullptr;
        SNode* last = nullptr;
        for (;;) {
            // unit() returns null at the end, at ")" and at "|", with that token pushed back, so
            // the loop needs no lookahead of its own.
            SNode* u = unit(depth);
            if (!u) break;
            if (!alt) {
                alt = node(StateKind::Alternative);
                alt->left = u;
            } else {
                last->next = u;
            }
            last = u;
        }
        return alt;
    }

    // Reads one atom and the quantifier behind it, if there is one. Groups and look-aheads recurse
    // into expression() one level deeper and must find their closing parenthesis on return.
    SNode* unit(int depth) {
        const Token t = lexer_.next();
        SNode* atom = nullptr;
        switch (t.kind) {
        case Tok::End:
        case Tok::Close:
        case Tok::Alt: lexer_.pushBack(t); return nullptr;
        case Tok::Error:
        case Tok::Quantifier: throw SyntaxError{t.pos};
        case Tok::Char:
            atom = node(StateKind::Char);
            atom->value = t.value;
            break;
        case Tok::Any: atom = node(StateKind::Any); break;
        case Tok::TextStart: atom = node(StateKind::TextStart); break;
        case Tok::TextEnd: atom = node(StateKind::TextEnd); break;
        case Tok::LineStart: atom = node(StateKind::LineStart); break;
        case Tok::LineEnd: atom = node(StateKind::LineEnd); break;
        case Tok::WordBoundary: atom = node(StateKind::WordBoundary); break;
        case Tok::NonBoundary: atom = node(StateKind::NonBoundary); break;
        case Tok::Class:
        case Tok::NegatedClass:
            atom = node(t.kind == Tok::Class ? StateKind::Class : StateKind::NegatedClass);
            atom->classIndex = t.classIndex;
            break;
        case Tok::BackReference:
            atom = node(StateKind::BackReference);
            atom->group = t.value;
            // Grows on demand, so numbers up to 35 from the letter groups need no fixed size.
            // parse() treats numbers beyond the end as not referenced.
            if (backReferenced_.size() <= t.value) backReferenced_.resize(t.value + 1u, false);
            backReferenced_[t.value] = true;
            hasBackReference_ = true;
            break;
        case Tok::Open: {
            // Checked before recursing, since each nesting level takes stack space here and again
            // when the tree is counted and compiled.
            if (depth + 1 > kReMaxNesting) throw SyntaxError{-1};
            switch (t.open) {
            case OpenKind::Capture:
            case OpenKind::Named:
                atom = node(StateKind::Group);
                atom->group = t.value;
                // Collected so that parse() can mark the referenced groups without walking the
                // tree again.
                groups_.push_back(atom);
                break;
            case OpenKind::LookAhead: atom = node(StateKind::LookAhead); break;
            case OpenKind::NegativeLookAhead: atom = node(StateKind::NegativeLookAhead); break;
            }
            atom->left = expression(depth + 1);
            if (lexer_.next().kind != Tok::Close) throw SyntaxError{-1};
            break;
        }
        }
        SNode* u = node(StateKind::Unit);
        u->left = atom;
        const Token q = lexer_.next();
        if (q.kind != Tok::Quantifier) {
            lexer_.pushBack(q);
            return u;
        }
        // The operand of a repetition must not be able to consist of optional parts or anchors
        // alone: "(a*)*" is refused because a round of the outer loop could pass without taking a
        // character. The test also applies to finite bounds, so "(a*){2}" fails too.
        if (!quantifiable(atom)) throw SyntaxError{-1};
        // Refuses reversed bounds such as "{5,2}" and bounds above the limit. Because "{n,}" was
        // given kReMaxBound as its maximum, an n above the limit fails the first comparison. The
        // -1 of * and + is exempt.
        if (q.max >= 0 && (q.min > q.max || q.max > kReMaxBound)) throw SyntaxError{-1};
        // {1}, {1,1} and bounds with a maximum of 0 build no iterator.
        if (q.max == 0 || (q.min == 1 && q.max == 1)) return u;
        u->hasIterator = true;
        u->min = q.min;
        u->max = q.max;
        u->lazy = q.lazy;
        return u;
    }

    // Characters, ".", classes and back references; groups every alternative of which holds one.
    static bool nonZeroWidth(const SNode* unit) {
        const SNode* atom = unit->left;
        // An optional unit guarantees nothing, whatever its atom is.
        if (unit->hasIterator && unit->min == 0) return false;
        switch (atom->kind) {
        case StateKind::Char:
        case StateKind::Any:
        case StateKind::Class:
        case StateKind::NegatedClass:
        case StateKind::BackReference: return true;
        case StateKind::Group: return everyAlternativeNonEmpty(atom->left);
        default: return false;
        }
    }
    static bool everyAlternativeNonEmpty(const SNode* expr) {
        // One consuming unit is enough for an alternative, but each alternative needs one.
        // "(a|^b)" passes, while "(a|b*)" fails because its second alternative holds only an
        // optional unit.
        for (const SNode* alt = expr->left; alt; alt = alt->next) {
            bool found = false;
            for (const SNode* u = alt->left; u && !found; u = u->next) found = nonZeroWidth(u);
            if (!found) return false;
        }
        return true;
    }
    // Differs from nonZeroWidth() in the look-aheads: they may be repeated if their content
    // consumes something, yet they don't count as consuming inside a surrounding group. Anchors
    // and boundaries may never be repeated.
    static bool quantifiable(const SNode* atom) {
        switch (atom->kind) {
        case StateKind::Char:
        case StateKind::Any:
        case StateKind::Class:
        case StateKind::NegatedClass:
        case StateKind::BackReference: return true;
        case StateKind::Group:
        case StateKind::LookAhead:
        case StateKind::NegativeLookAhead: return everyAlternativeNonEmpty(atom->left);
        default: return false;
        }
    }

    RELexer& lexer_;
    BlockAllocator<65536>& arena_;
    std::vector<SNode*> groups_;
    std::vector<bool> backReferenced_;
    bool hasBackReference_ = false;
};

// Saturating state count of a subtree, computed before any state is built.
uint64_t countStates(const SNode* n);

// Everything above the limit collapses to limit + 1, which still fails the check in compile().
// This keeps nested bounds, whose counts multiply, from overflowing 64 bits.
uint64_t saturate(uint64_t v) { return std::min<uint64_t>(v, kReMaxStates + 1); }

// These counting functions mirror RECompiler state for state. compile() relies on them for the
// size limit and the reservation, so a construct that starts to add a state there needs the same
// change here.
uint64_t countExpression(const SNode* expr) {
    uint64_t total = 0;
    for (const SNode* alt = expr->left; alt; alt = alt->next) {
        if (alt != expr->left) ++total;  // one alternation state per extra alternative
        for (const SNode* u = alt->left; u; u = u->next) total = saturate(total + countStates(u));
    }
    return total;
}

uint64_t countAtom(const SNode* atom) {
    switch (atom->kind) {
    // A numbered group costs an open and a close state, an unnumbered one nothing beyond its
    // content. A look-ahead adds three states: the test, the body entry and the end.
    case StateKind::Group: return saturate((atom->group ? 2 : 0) + countExpression(atom->left));
    case StateKind::LookAhead:
    case StateKind::NegativeLookAhead: return saturate(3 + countExpression(atom->left));
    case StateKind::BackReference: return 2;
    default: return 1;
    }
}

uint64_t countStates(const SNode* unit) {
    const uint64_t a = countAtom(unit->left);
    if (!unit->hasIterator) return a;
    // A greedy split is one state; a lazy one needs a LazyMarker as well.
    const uint64_t split = unit->lazy ? 2 : 1;
    if (unit->max < 0) return saturate(a + split);
    // The atom is copied min times plainly and max - min times with a split each. "a{2,4}" needs 2
    // x 1 + 2 x (1 + 1) = 6 states, and the lazy form 2 x 1 + 2 x (1 + 2) = 8.
    const uint64_t optional = static_cast<uint64_t>(unit->max - unit->min);
    return saturate(static_cast<uint64_t>(unit->min) * a + optional * (a + split));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Compiler: every construct is built with its continuation known, so sequences are built from
// their last element backwards.

class RECompiler {
public:
    explicit RECompiler(StateMachine& m) : m_(m) {}

    // Appends a state and returns its index. Links are indices and not pointers, because the
    // vector may move its elements while it grows. The narrowing to 16 bits depends on compile()
    // having checked the state count beforehand.
    uint16_t add(StateKind kind, uint16_t second = 0, uint16_t value = 0) {
        REState s;
        s.kind = kind;
        s.second = second;
        s.value = value;
        m_.states.push_back(s);
        return static_cast<uint16_t>(m_.states.size() - 1);
    }

    uint16_t buildExpression(const SNode* expr, uint16_t cont) {
        std::vector<const SNode*> alts;
        for (const SNode* a = expr->left; a; a = a->next) alts.push_back(a);
        // The parser delivers at least one alternative, which back() needs. Working from the last
        // one backwards, "a|b|c" becomes an Alternation with first = a and second = another
        // Alternation of b and c. first is the preferred branch, so the order in the pattern is
        // the order of preference.
        uint16_t rest = buildAlternative(alts.back(), cont);
        for (std::size_t k = alts.size() - 1; k-- > 0;) {
            const uint16_t first = buildAlternative(alts[k], cont);
            const uint16_t alt = add(StateKind::Alternation, rest);
            m_.states[alt].first = first;
            rest = alt;
        }
        return rest;
    }

    uint16_t buildAlternative(const SNode* alt, uint16_t cont) {
        std::vector<const SNode*> units;
        for (const SNode* u = alt->left; u; u = u->next) units.push_back(u);
        // Each unit is built with the entry of the one behind it as continuation, so after the
        // loop cont is the entry of the first unit.
        for (std::size_t k = units.size(); k-- > 0;) cont = buildUnit(units[k], cont);
        return cont;
    }

    // A split whose preferred branch is `atom` (greedy) or `cont` (lazy, through a marker).
    uint16_t split(uint16_t atom, uint16_t cont, bool lazy) {
        const uint16_t s = add(StateKind::Split);
        setSplit(s, atom, cont, lazy);
        return s;
    }
    // Fills in a split that already exists, which the loops in buildUnit() need. In the lazy case
    // the marker is added before the split is written, and the split is addressed by index because
    // add() may have moved the states.
    void setSplit(uint16_t s, uint16_t atom, uint16_t cont, bool lazy) {
        if (lazy) {
            const uint16_t marker = add(StateKind::LazyMarker, atom);
            m_.states[s].first = cont;
            m_.states[s].second = marker;
        } else {
            m_.states[s].first = atom;
            m_.states[s].second = cont;
        }
    }

    uint16_t buildUnit(const SNode* u, uint16_t cont) {
        const SNode* atom = u->left;
        if (!u->hasIterator) return buildAtom(atom, cont);
        if (u->max < 0) {  // * and +
            // The loop is circular: the atom continues at the split and the split leads to the
            // atom. The split is therefore created empty, the atom is built against it, and then
            // the links are filled in. Entering at the split allows zero rounds (*); entering at
            // the atom forces one (+).
            const uint16_t s = add(StateKind::Split);
            const uint16_t entry = buildAtom(atom, s);
            setSplit(s, entry, cont, u->lazy);
            return u->min == 0 ? s : entry;
        }
        uint16_t next = cont;
        // Optional copies are nested from the inside out, and every skip leads straight to cont,
        // not to the next copy. "a{1,3}" yields a(a(a)?)?: the innermost a, its split, the middle
        // a continuing at that split, its split, and then the one mandatory a in front from the
        // loop below.
        for (int k = 0; k < u->max - u->min; ++k) {
            const uint16_t entry = buildAtom(atom, next);
            next = split(entry, cont, u->lazy);
        }
        for (int k = 0; k < u->min; ++k) next = buildAtom(atom, next);
        return next;
    }

    uint16_t buildAtom(const SNode* a, uint16_t cont) {
        switch (a->kind) {
        case StateKind::Char: return add(StateKind::Char, cont, a->value);
        case StateKind::Class:
        case StateKind::NegatedClass:
            return add(a->kind, cont, static_cast<uint16_t>(a->classIndex));
        case StateKind::Group: {
            // An unnumbered group leaves no trace of its own; its content is linked directly to
            // the continuation.
            if (a->group == 0) return buildExpression(a->left, cont);
            const uint8_t flags = a->backReferenced ? REState::kFlagBackReferenced : 0;
            // Built from back to front: the close state needs cont, the body needs the close
            // state, and the open state needs the body. When a quantifier copies the group, each
            // copy gets its own pair of states with the same group number.
            const uint16_t close = add(StateKind::GroupClose, cont, a->group);
            m_.states[close].flags = flags;
            const uint16_t body = buildExpression(a->left, close);
            const uint16_t open = add(StateKind::GroupOpen, body, a->group);
            m_.states[open].flags = flags;
            return open;
        }
        case StateKind::LookAhead:
        case StateKind::NegativeLookAhead: {
            // The inner expression ends in its own LookAheadEnd and doesn't run on into cont. The
            // test state holds the two paths apart: first leads to the body and second to whatever
            // follows the look-ahead.
            const uint16_t end = add(StateKind::LookAheadEnd);
            const uint16_t inner = buildExpression(a->left, end);
            const uint16_t body = add(StateKind::LookAheadBody, inner);
            const uint16_t look = add(a->kind, cont);
            m_.states[look].first = body;
            return look;
        }
        case StateKind::BackReference: {
            // A reference is a pair of states, both carrying the group number; the second one
            // leads on to cont.
            const uint16_t end = add(StateKind::BackReferenceEnd, cont, a->group);
            return add(StateKind::BackReference, end, a->group);
        }
        default: return add(a->kind, cont);
        }
    }

private:
    StateMachine& m_;
};

// ---------------------------------------------------------------------------------------------
// Successor lists and leading keywords

namespace {
// These states only branch and consume nothing, so the successor lists replace them with what lies
// behind them. A LazyMarker isn't among them and stays visible in the lists.
bool isEpsilon(StateKind k) { return k == StateKind::Alternation || k == StateKind::Split; }
bool isGroupState(StateKind k) { return k == StateKind::GroupOpen || k == StateKind::GroupClose; }
}  // namespace

// Computes two successor lists for each state, stored back to back in successors. List 0 also
// looks through group states, while list 1 keeps them as entries. Returns false when the lists or
// the work to build them exceed the limits; the lists are then incomplete and compile() discards
// the machine.
bool StateMachine::makeEpsilonClosure() {
    successors.clear();
    const std::size_t n = states.size();
    // A state counts as visited when its entry equals the current stamp. Raising the stamp resets
    // the whole vector at once, where clearing it for every state would cost quadratic time.
    std::vector<uint32_t> seen(n, 0);
    uint32_t stamp = 0;
    std::vector<uint16_t> stack;
    uint64_t work = 0;
    for (int which = 0; which < 2; ++which) {
        // Starts at 1 because state 0 is the placeholder that compile() adds first.
        for (std::size_t s = 1; s < n; ++s) {
            REState& st = states[s];
            st.listOffset[which] = static_cast<uint32_t>(successors.size());
            st.listCount[which] = 0;
            // States that are looked through never appear in a list of this kind, so they keep an
            // empty list of their own.
            if (isEpsilon(st.kind) || (which == 0 && isGroupState(st.kind))) continue;
            ++stamp;
            stack.clear();
            // The stack returns the last push first, so second is pushed before first and the
            // preferred branch comes out first. For "a|b" the list of the start state is a, then
            // b. Swapping the pushes would reverse the preference of alternatives and of greedy
            // against lazy.
            stack.push_back(st.second);
            // For a look-ahead, first is the entry of its body, which isn't a successor in the
            // outer sequence and so stays out of the list.
            if (st.kind != StateKind::LookAhead && st.kind != StateKind::NegativeLookAhead)
                stack.push_back(st.first);
            uint32_t count = 0;
            while (!stack.empty()) {
                const uint16_t t = stack.back();
                stack.pop_back();
                // A state reachable along several paths is kept only at its first, most preferred
                // place. This also ends the walk around loops of splits.
                if (t == kNoState || seen[t] == stamp) continue;
                seen[t] = stamp;
                // Counts visited states as well as entries, so long chains of splits and
                // alternations, which add work but no entries, are limited too.
                if (++work > 4 * kReMaxSuccessorEntries) return false;
                const REState& ts = states[t];
                if (isEpsilon(ts.kind) || (which == 0 && isGroupState(ts.kind))) {
                    stack.push_back(ts.second);
                    if (!isGroupState(ts.kind)) stack.push_back(ts.first);
                    continue;
                }
                if (successors.size() >= kReMaxSuccessorEntries) return false;
                successors.push_back(t);
                ++count;
            }
            st.listCount[which] = static_cast<uint16_t>(count);
        }
    }
    return true;
}

namespace {
// The states that can come first behind `state`, passing through boundary tests and lazy
// markers; false when any of them is not a character state.
bool leadingChars(const StateMachine& m, uint16_t state, std::vector<uint16_t>& out) {
    std::vector<uint16_t> work{state};
    // Each state is expanded at most once, so loops that lead back through a boundary test or a
    // marker come to an end.
    std::vector<bool> passed(m.states.size(), false);
    passed[state] = true;
    while (!work.empty()) {
        const uint16_t s = work.back();
        work.pop_back();
        // Uses the list without group states, so parentheses don't interrupt a keyword.
        const uint16_t* list = m.list(s, 0);
        for (uint16_t k = 0; k < m.listSize(s, 0); ++k) {
            const uint16_t t = list[k];
            switch (m.states[t].kind) {
            case StateKind::Char:
                // Collects state indices and not character values: in "ab|ac" the two a's remain
                // separate entries.
                if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
                break;
            case StateKind::WordBoundary:
            case StateKind::NonBoundary:
            case StateKind::LazyMarker:
                if (!passed[t]) {
                    passed[t] = true;
                    work.push_back(t);
                }
                break;
            default: return false;
            }
        }
    }
    return true;
}
}  // namespace

std::vector<std::string> StateMachine::findLeadingKeywords() const {
    std::vector<uint16_t> first;
    // Keywords are useful only if each possible match begins with one of them. One start that
    // isn't a fixed character, such as ".", a class or the accepting state, therefore means none
    // at all.
    if (states.size() <= kStartState || !leadingChars(*this, kStartState, first) || first.empty())
        return {};
    // Shared by all keywords, so a tail belongs to the first one that reaches it. For "(a|b)cd"
    // the first keyword becomes "acd" and the second stops at "b", because c is already visited. A
    // shorter keyword is still a valid beginning of a match.
    std::vector<bool> visited(states.size(), false);
    std::vector<std::string> keywords;
    for (uint16_t f : first) {
        visited[f] = true;
        std::string keyword;
        helper::appendChar(keyword, states[f].value);
        uint16_t last = f;
        for (;;) {
            std::vector<uint16_t> next;
            // Extends only while exactly one character state can follow. In "a+b" either a or b
            // can come behind a, so the keyword ends as "a".
            if (!leadingChars(*this, last, next) || next.size() != 1 || visited[next[0]]) break;
            last = next[0];
            visited[last] = true;
            helper::appendChar(keyword, states[last].value);
        }
        keywords.push_back(std::move(keyword));
    }
    return keywords;
}

// ---------------------------------------------------------------------------------------------
// Pattern preparation and REProgram::compile

namespace {

// The pattern is the half-open byte range [begin, end) of the trimmed text. options are the
// caller's plus any option letters, and blocks is filled only in the substitution form.
struct Prepared {
    std::size_t begin = 0;
    std::size_t end = 0;
    int options = 0;
    std::vector<RESubstBlock> blocks;
};

// Length of the character at i (1 or 2).
std::size_t charLength(const MBCSUtil& util, const std::string& s, std::size_t i) {
    // A lead byte at the very end counts as one character of length 1, so scanning never steps
    // past the end.
    return util.isJChar(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

bool sameChar(const std::string& s, std::size_t i, std::size_t len, const std::string& delim) {
    // Compares whole characters. Together with stepping by charLength() this prevents the trail
    // byte of a double-byte character from being taken for a one-byte delimiter.
    return len == delim.size() && s.compare(i, len, delim) == 0;
}

void applyOptionLetters(const std::string& s, std::size_t i, int& options) {
    // Letters can only switch options on, in addition to what the caller passed. Unknown
    // characters are skipped without an error.
    for (; i < s.size(); ++i) {
        switch (s[i]) {
        case 'g': options |= kReGlobal; break;
        case 'i': options |= kReIgnoreCase; break;
        case 'm': options |= kReMultiLine; break;
        case 'p': options |= kReTrackGroups; break;
        default: break;
        }
    }
}

// The replacement text [i, end of replacement) into blocks; returns the offset behind it (on
// the closing delimiter or the end).
std::size_t parseReplacement(const MBCSUtil& util, const std::string& s, std::size_t i,
                             const std::string& delim, std::vector<RESubstBlock>& blocks) {
    std::string literal;
    const auto flushGroup = [&](int group) {
        // A block is a piece of literal text followed by a group number. "x\1y" gives {"x", 1} and
        // then {"y", -1}, where -1 means that no group follows.
        blocks.push_back({literal, group});
        literal.clear();
    };
    while (i < s.size()) {
        const std::size_t len = charLength(util, s, i);
        if (sameChar(s, i, len, delim)) break;
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '\\' && i + 1 < s.size()) {
            const auto d = static_cast<unsigned char>(s[i + 1]);
            // A digit not followed by an octal digit is a group number; with one behind it, it
            // starts a character code. "\1" inserts group 1 and "\101" the letter A.
            if (Ctype::isDigit(d) && !(i + 2 < s.size() && isOctal(s[i + 2]))) {
                flushGroup(d - '0');
                i += 2;
                continue;
            }
            if (Ctype::isDigit(d)) {
                int v = d - '0';
                i += 2;
                for (int k = 0; k < 2 && i < s.size() && Ctype::isDigit(s[i]); ++k)
                    v = v * 8 + (s[i++] - '0');
                literal.push_back(static_cast<char>(v & 0xFF));
                continue;
            }
            if (d == 'x' || d == 'X') {
                int v = 0, n = 0;
                i += 2;
                while (n < 2 && i < s.size() && hexValue(s[i]) >= 0) {
                    v = v * 16 + hexValue(s[i++]);
                    ++n;
                }
                literal.push_back(n ? static_cast<char>(v) : static_cast<char>(d));
                continue;
            }
            if (controlEscape(d) >= 0) {
                literal.push_back(static_cast<char>(controlEscape(d)));
                i += 2;
                continue;
            }
            // Any other escaped character is copied without its backslash, both bytes of it if it
            // is double-byte. This is also how the delimiter itself gets into the replacement.
            const std::size_t l2 = charLength(util, s, i + 1);
            literal.append(s, i + 1, l2);
            i += 1 + l2;
            continue;
        }
        // Only a complete "${x}" with one letter or digit is a group reference, with the same
        // numbering as in the pattern. In all other cases the $ is ordinary text.
        if (c == '$' && i + 3 < s.size() && s[i + 1] == '{' && Ctype::isAlnum(s[i + 2]) &&
            s[i + 3] == '}') {
            const auto x = static_cast<unsigned char>(s[i + 2]);
            flushGroup(Ctype::isDigit(x) ? x - '0' : letterGroup(x));
            i += 4;
            continue;
        }
        literal.append(s, i, len);
        i += len;
    }
    if (!literal.empty()) blocks.push_back({literal, -1});
    return i;
}

// Cuts the trailing line end and, in the delimited forms, finds the pattern, the replacement
// and the option letters.
Prepared prepare(const MBCSUtil& util, std::string& s, int options) {
    // Removes one line end at most, "\n" or "\r\n"; a "\r" on its own stays. The text is changed
    // in place, so all offsets in the result refer to the shortened string.
    if (!s.empty() && s.back() == '\n') {
        s.pop_back();
        if (!s.empty() && s.back() == '\r') s.pop_back();
    }
    Prepared p;
    p.options = options;
    p.end = s.size();
    // In the plain form the whole text is the pattern, with begin at 0.
    if (!(options & (kReDelimited | kReSubstForm)) || s.empty()) return p;
    // The first character, whatever it is and whether of one or two bytes, serves as the
    // delimiter: "/ab/i" has the pattern at offsets 1 to 3 and the option letter i.
    const std::size_t dlen = charLength(util, s, 0);
    const std::string delim = s.substr(0, dlen);
    std::size_t i = dlen;
    p.begin = i;
    bool inClass = false;
    while (i < s.size()) {
        const std::size_t len = charLength(util, s, i);
        const char c = s[i];
        if (c == '\\') {
            // Steps over the backslash and the whole character behind it, so an escaped delimiter
            // doesn't end the pattern. The backslash remains in the text for the lexer to
            // interpret.
            i += 1 + (i + 1 < s.size() ? charLength(util, s, i + 1) : 0);
            continue;
        }
        // Inside a class the delimiter is an ordinary member and isn't compared.
        if (inClass) {
            if (c == ']') inClass = false;
            i += len;
            continue;
        }
        if (sameChar(s, i, len, delim)) break;
        if (c == '[') {
            inClass = true;
            i += len;
            if (i < s.size() && s[i] == '^') ++i;
            if (i < s.size() && s[i] == ']') ++i;  // "[]" is the empty class
            continue;
        }
        i += len;
    }
    p.end = std::min(i, s.size());
    // Without a closing delimiter the pattern runs to the end of the text, and there is neither a
    // replacement nor option letters.
    if (i >= s.size()) return p;
    i += dlen;
    if (options & kReSubstForm) {
        i = parseReplacement(util, s, i, delim, p.blocks);
        // A replacement that isn't closed still counts; only the option letters are missing then.
        if (i >= s.size()) return p;
        i += dlen;
    }
    applyOptionLetters(s, i, p.options);
    return p;
}

}  // namespace

REProgram::REProgram(int code) : code_(helper::MBCSUtil(code).code()) {}
REProgram::~REProgram() = default;

// Prepares the text, parses it, builds the states, computes the successor lists and derives the
// leading keywords, in that order. The previous program is erased at the start, so a failed call
// leaves no usable one behind. Returns true only when all steps succeed, and status_ becomes 0 at
// the very end.
bool REProgram::compile(const char* pattern, std::size_t length, int options) {
    machine_.clear();
    classes_.clear();
    keywords_.clear();
    keywordSearch_.clear();
    hasKeywords_ = false;
    blocks_.clear();
    status_ = -1;
    lastMatched_ = false;
    // A missing or empty pattern fails without touching errorPos_.
    if (!pattern || length == 0) return false;
    if (length > kReMaxPatternLength) {
        errorPos_ = -1;
        return false;
    }
    const MBCSUtil util(code_);
    std::string text(pattern, length);
    // The substitution form needs its delimiters, so it implies the delimited form.
    if (options & kReSubstForm) options |= kReDelimited;
    Prepared prep = prepare(util, text, options);
    if (prep.end <= prep.begin) return false;  // empty pattern: position unchanged
    // Has to precede the lexer, which takes case folding and multi-line mode from these options.
    options = prep.options;
    try {
        // Holds the parse tree, so root is valid only inside this block. Everything that survives
        // it has been copied into machine_ and classes_.
        BlockAllocator<65536> arena;
        RELexer lexer(text, prep.begin, prep.end, options, code_, classes_);
        REParser parser(lexer, arena);
        const SNode* root = parser.parse();
        // Tested before any state is built, since a short pattern with nested bounds can expand to
        // an enormous number. The 3 stands for the placeholder, start and accept states added
        // below.
        if (countExpression(root) + 3 > kReMaxStates) {
            errorPos_ = -1;
            machine_.clear();
            classes_.clear();
            return false;
        }
        // A back reference depends on where its group matched, so it turns group tracking on even
        // if the caller didn't ask for it.
        if (parser.hasBackReference()) options |= kReTrackGroups;
        machine_.states.reserve(static_cast<std::size_t>(countExpression(root)) + 3);
        RECompiler compiler(machine_);
        // These three must come first and in this order, because the code addresses start and
        // accept through fixed indices in StateMachine.
        compiler.add(StateKind::None);
        compiler.add(StateKind::Start);
        compiler.add(StateKind::Accept);
        const uint16_t entry = compiler.buildExpression(root, StateMachine::kAcceptState);
        // The start state can be linked only now: the pattern is built from its end, so its entry
        // is known last.
        machine_.states[StateMachine::kStartState].second = entry;
        // Applies only when the entry itself is the text-start test, as in "^ab". For "^a|b" the
        // entry is an Alternation and for "(^a)" a GroupOpen, so neither is flagged.
        if (machine_.states[entry].kind == StateKind::TextStart)
            machine_.states[entry].flags |= REState::kFlagLeadingTextStart;
    } catch (const SyntaxError& e) {
        errorPos_ = e.pos;
        machine_.clear();
        classes_.clear();
        return false;
    } catch (const std::bad_alloc&) {
        errorPos_ = -1;
        machine_.clear();
        classes_.clear();
        return false;
    }
    if (!machine_.makeEpsilonClosure()) {
        errorPos_ = -1;
        machine_.clear();
        classes_.clear();
        return false;
    }
    keywords_ = machine_.findLeadingKeywords();
    if (!keywords_.empty()) {
        const int searchOptions =
            code_ | ((options & kReIgnoreCase) ? helper::kIgnoreCase : 0);
        // One keyword gets a plain string search, several get a search for all of them at once.
        // Both receive the character code and, if set, the ignore-case option.
        if (keywords_.size() == 1)
            keywordSearch_.setSearcher(std::make_unique<const MBCSSearch>(keywords_[0], searchOptions));
        else
            keywordSearch_.setSearcher(std::make_unique<const ACSearch>(keywords_, searchOptions));
        hasKeywords_ = true;
    }
    blocks_ = std::move(prep.blocks);
    // Stored only on success, with the option letters and any forced group tracking included.
    options_ = options;
    status_ = 0;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Regexp

namespace {
// Process-wide and atomic, so one thread can set it while others construct expressions.
std::atomic<int> g_defaultJCode{0};
}

void Regexp::SetDefaultJCode(int code) { g_defaultJCode.store(code); }
int Regexp::defaultJCode() { return g_defaultJCode.load(); }

// Picks the code from the option bits. If they name neither code alone, the process-wide default
// at the time of the call is used.
int Regexp::codeOf(int options) {
    switch (options & kReCodeMask) {
    case kReSJIS: return helper::kJCodeSJIS;
    case kReEUC: return helper::kJCodeEUC;
    default: return defaultJCode();
    }
}

Regexp::Regexp(const char* pattern, int options) : program_(codeOf(options)) {
    // A null pattern leaves the program uncompiled. The character code is fixed by the initializer
    // beforehand, because compile() reads it.
    if (pattern) program_.compile(pattern, std::strlen(pattern), options);
}

Regexp::Regexp(const std::string& pattern, int options) : program_(codeOf(options)) {
    program_.compile(pattern, options);
}

Regexp::~Regexp() = default;

bool Regexp::regcomp(const char* pattern, int options) {
    // The code changes only when the options name one; otherwise the object keeps what it had,
    // even if the default has changed meanwhile. It must be set before compile(), which splits the
    // pattern into characters by it.
    if (options & kReCodeMask) program_.setCode(codeOf(options));
    // Unlike in the constructor, a null pattern still goes through compile(), which erases the
    // previous program and returns false.
    return pattern ? program_.compile(pattern, std::strlen(pattern), options)
                   : program_.compile(nullptr, 0, options);
}

bool Regexp::regcomp(const std::string& pattern, int options) {
    if (options & kReCodeMask) program_.setCode(codeOf(options));
    return program_.compile(pattern, options);
}

}  // namespace tallvane::regexp
