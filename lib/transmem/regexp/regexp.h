#pragma once
// The library's own regular expressions over EUC-JP or Shift-JIS bytes, where a double-byte
// character is one character to every construct.
//
// A pattern is parsed into a tree, compiled into a state machine whose empty transitions are
// resolved once into successor lists, and run by following every path at once (each state at
// most once per offset), so the running time is bounded by states x text length. Leftmost
// match, longest among those starting there; groups are recorded only when asked for.
//
// Compilation never throws: it reports failure through failed() and getErrorPos(). Hostile
// patterns and texts are bounded: see the limits below; a run that exceeds one answers false
// and tooComplex() tells it apart from "no match".
//
// A Regexp and its last match belong to one thread at a time. The default code is atomic.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "transmem/regexp/keyword_search.h"

namespace tallvane::regexp {

// Option bits given to compile and execute; they combine.
enum RegexpOption : int {
    kReIgnoreCase = 4,          // ASCII letters compare without case
    kReMultiLine = 8,           // ^ and $ at line starts and ends
    kReGlobal = 64,             // substitution replaces every match
    kReSubstForm = 0x10000,     // "/pattern/replacement/options"
    kReDelimited = 0x20000,     // "/pattern/options"
    kReTrackGroups = 0x40000,   // record groups from the first run
    kReSJIS = 0x10000000,       // text and pattern are Shift-JIS
    kReEUC = 0x20000000,        // text and pattern are EUC-JP
    kReCodeMask = 0x70000000,
};

// Limits against hostile patterns and texts.
inline constexpr std::size_t kReMaxPatternLength = 65535;
inline constexpr int kReMaxNesting = 255;
inline constexpr std::size_t kReMaxStates = 65535;
inline constexpr std::size_t kReMaxSuccessorEntries = 1048576;
inline constexpr int kReMaxBound = 100;
inline constexpr int kReMaxSubRunDepth = 64;
inline constexpr std::size_t kReMaxRecordBytes = std::size_t(64) << 20;
inline constexpr uint64_t kReMinStepBudget = 10'000'000;
inline constexpr std::size_t kReMaxCachedPrograms = 256;

inline constexpr int kReGroupCount = 36;  // range 0 is the whole match, 1-35 the groups

enum class StateKind : uint8_t {
    None,
    Start,
    Accept,
    Alternation,
    Split,
    Char,
    Any,
    Class,
    NegatedClass,
    TextStart,
    TextEnd,
    LineStart,
    LineEnd,
    WordBoundary,
    NonBoundary,
    GroupOpen,
    GroupClose,
    LookAhead,
    NegativeLookAhead,
    LookAheadBody,
    LookAheadEnd,
    BackReference,
    BackReferenceEnd,
    LazyMarker,
    // Roles that only the parse tree uses.
    Expression,
    Alternative,
    Unit,
    Group,
};

// Byte offsets into the text; -1 when unset.
struct REMatchRange {
    int32_t start = -1;
    int32_t end = -1;
    bool operator==(const REMatchRange&) const = default;
};

class RECharClass {
public:
    void addSingleRange(unsigned char low, unsigned char high);
    void addDoubleRange(uint16_t low, uint16_t high);
    void addMember(uint16_t value);
    // Replaces the double-byte ranges by the one range of every double-byte character.
    void setAllDoubleBytes();
    // A range between two characters; one of each width adds both ends as members.
    void addRange(uint16_t low, uint16_t high);

    bool matches(int c) const;

private:
    struct Range {
        uint16_t low, high;
    };
    std::vector<Range> singleRanges_;
    std::vector<Range> doubleRanges_;
    std::vector<uint8_t> singleMembers_;
    std::vector<uint16_t> doubleMembers_;
    std::array<uint64_t, 4> singleBits_{};  // every single-byte character the class holds
};

// A literal text and the group inserted behind it (-1 for none).
struct RESubstBlock {
    std::string text;
    int group = -1;
};

struct REState {
    StateKind kind = StateKind::None;
    uint8_t flags = 0;  // kFlagLeadingTextStart, kFlagBackReferenced
    uint16_t first = 0;
    uint16_t second = 0;
    uint16_t value = 0;  // character, class index or group number
    // Successor lists in StateMachine::successors: [0] steps over group states, [1] keeps them.
    uint32_t listOffset[2] = {0, 0};
    uint16_t listCount[2] = {0, 0};

    static constexpr uint8_t kFlagLeadingTextStart = 1;
    static constexpr uint8_t kFlagBackReferenced = 4;
};

class StateMachine {
public:
    static constexpr uint16_t kNoState = 0;
    static constexpr uint16_t kStartState = 1;
    static constexpr uint16_t kAcceptState = 2;

    std::vector<REState> states;
    std::vector<uint16_t> successors;

    void clear() {
        states.clear();
        successors.clear();
    }
    // Builds both successor lists of every state. False when they would exceed
    // kReMaxSuccessorEntries.
    bool makeEpsilonClosure();
    // The literal prefixes every match must begin with, or none.
    std::vector<std::string> findLeadingKeywords() const;

    const uint16_t* list(uint16_t state, int which) const {
        return successors.data() + states[state].listOffset[which];
    }
    uint16_t listSize(uint16_t state, int which) const { return states[state].listCount[which]; }
};

// The text of the current run and the ranges of its match.
class RETextManager {
public:
    void reset(const char* text, std::size_t length, bool ignoreCase, int code);
    // The character at `offset` (-1 at or past the end); *next receives the offset behind it.
    int getChar(std::size_t offset, std::size_t* next) const;

    const char* text() const { return text_; }
    std::size_t length() const { return length_; }
    bool ignoreCase() const { return ignoreCase_; }
    int code() const { return code_; }

    std::array<REMatchRange, kReGroupCount> ranges;

private:
    const char* text_ = nullptr;
    std::size_t length_ = 0;
    bool ignoreCase_ = false;
    int code_ = 1;
};

class REExecuter;

class REProgram {
public:
    // code: 1 EUC-JP, 2 Shift-JIS, 0 the library default.
    explicit REProgram(int code);
    ~REProgram();

    bool compile(const char* pattern, std::size_t length, int options);
    bool compile(const std::string& pattern, int options) {
        return compile(pattern.data(), pattern.size(), options);
    }

    // True when the text holds a match (length 0: up to the NUL).
    bool execute(const char* text, std::size_t length, int options);
    bool substitute(const char* text, std::size_t length, std::string& result, int options);
    // Range n (0 the match, 1-35 groups) of the last successful execution, re-running it with
    // groups tracked when they were not.
    REMatchRange matchedRange(int n);

    int status() const { return status_; }
    int errorPos() const { return errorPos_; }
    int options() const { return options_; }
    int code() const { return code_; }
    void setCode(int code);
    bool tooComplex() const { return tooComplex_; }
    const std::vector<RESubstBlock>& substBlocks() const { return blocks_; }
    const StateMachine& machine() const { return machine_; }
    const std::vector<std::string>& keywords() const { return keywords_; }

private:
    friend class RECompiler;
    friend class REExecuter;

    bool runOnce(REExecuter& ex, std::size_t from, bool tracking, bool anchored,
                 REMatchRange* match, std::array<REMatchRange, kReGroupCount>* ranges);
    bool keywordsUsable() const;

    StateMachine machine_;
    std::vector<RECharClass> classes_;
    std::vector<std::string> keywords_;
    REKeywordSearch keywordSearch_;
    bool hasKeywords_ = false;
    std::vector<RESubstBlock> blocks_;
    int options_ = 0;
    int status_ = -1;
    int errorPos_ = 0;
    int code_;
    bool tooComplex_ = false;
    bool lastMatched_ = false;
    bool lastTracked_ = false;
    bool runIgnoreCase_ = false;
    RETextManager text_;
};

class Regexp {
public:
    Regexp(const char* pattern, int options);
    Regexp(const std::string& pattern, int options);
    ~Regexp();
    Regexp(const Regexp&) = delete;
    Regexp& operator=(const Regexp&) = delete;

    bool regcomp(const char* pattern, int options);
    bool regcomp(const std::string& pattern, int options);
    bool succeeded() const { return program_.status() == 0; }
    bool failed() const { return program_.status() != 0; }
    int getErrorPos() const { return program_.errorPos(); }

    bool regexec(const char* text, unsigned long length = 0, int options = 0);
    bool regexec(const std::string& text, int options = 0) {
        return regexec(text.c_str(), text.size(), options);
    }
    // n: 0-35, or a letter (A/a = 10 ... Z/z = 35); anything beyond means 35.
    REMatchRange getMatchedRange(unsigned long n);
    bool regsubst(const char* text, unsigned long length, std::string& result, int options = 0);
    // Into a caller's buffer (NUL-terminated, cut to fit); false and the buffer untouched when
    // nothing matched.
    bool regsubst(const char* text, unsigned long length, char* buffer, unsigned long capacity,
                  int options = 0);

    // The last run stopped at a limit; it answered false without deciding.
    bool tooComplex() const { return program_.tooComplex(); }
    const REProgram& program() const { return program_; }

    // The code used when the options carry none (1 EUC-JP, 2 Shift-JIS, 0 the library default).
    static void SetDefaultJCode(int code);
    static int defaultJCode();

private:
    static int codeOf(int options);
    REProgram program_;
};

}  // namespace tallvane::regexp
