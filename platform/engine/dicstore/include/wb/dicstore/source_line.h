#pragma once
// Dictionary source lines of English-to-Japanese user dictionaries (Shift-JIS): the one
// Shift-JIS-aware escape reader, the split of a text into its lines and the line parser.
//
// A line: headword "(" tag [inflection] ")" ":" [head features] translation [" (" letter ")"]
// [":" flags [":" items]]. Blanks around the separators are accepted (the spaced form that
// converted sources use: "eat(v,*) : 食べる(I) :: [ON] {を}"), and so is "( )" for "no
// conjugation letter". A line that starts with ";" is a comment.

#include <string>
#include <string_view>
#include <vector>

namespace wb::dicstore {

// Parse codes.
inline constexpr int kParsePos = -10000;           // part of speech
inline constexpr int kParseConjType = -10001;      // conjugation type letter
inline constexpr int kParseConjForm = -10002;      // conjugated form of an item
inline constexpr int kParseItems = -10003;         // case or items
inline constexpr int kParseFeature = -10004;       // semantic feature
inline constexpr int kParsePrep = -10005;          // preposition
inline constexpr int kParseFlag = -10006;          // flag letters
inline constexpr int kParseInflection = -10007;    // inflected forms
inline constexpr int kParseFormat = -10008;        // format
inline constexpr int kParseComment = -10009;       // a comment line
inline constexpr int kParseNoDivision = -10011;    // no headword/translation division
inline constexpr int kParseIrregular = -10012;     // irregular forms
inline constexpr int kParseMark = -10013;          // preposition or adverb mark
inline constexpr int kParseHeadword = -10014;      // headword
inline constexpr int kParseNoTranslation = -10015; // no translation
inline constexpr int kParseDuplicate = -10016;     // a line already held
inline constexpr int kParseTooLong = -1002;
inline constexpr int kParseWrong = -1003;

// True for a byte that starts a two-byte Shift-JIS character.
inline bool isSjisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The escape reader: a backslash at a character boundary escapes the byte after it (the
// second byte of a two-byte character is never taken for a backslash). The first unescaped
// c at or after from, scanning from the start; npos when there is none.
size_t realPos(std::string_view s, char c, size_t from = 0);
// s with its escapes removed ("\\x" -> "x").
std::string removeBackslash(std::string_view s);
// s with each of the special characters escaped (default: the eight of headwords and
// translations, backslash : ( [ { < , |).
std::string insertBackslash(std::string_view s, std::string_view special = "\\:([{<,|");
// A headword, translation or form escaped for a line: insertBackslash, and a blank at either
// end escaped too (the parser trims unescaped ones).
std::string escapeText(std::string_view text, std::string_view special = "\\:([{<,|");

// The logical lines of a source text: LF-separated (a CR before the LF is dropped), a
// backslash before the LF continuing the line (the backslash and the LF stay in the line).
// Empty lines are dropped.
std::vector<std::string_view> sourceLines(std::string_view text);

// One property item of a line: "[" code "]" [form letter] ["{" particle "}"].
struct SourceItem {
    std::string code;      // between the brackets, features included
    std::string form;      // the form letter, or empty
    std::string particle;  // between the braces
    bool hasParticle = false;
};

// The fields of a parsed line (field numbers of the parser's nine buffers in brackets).
struct SourceLine {
    std::string headword;     // [1] escapes removed
    std::string tag;          // [2] n v vt vi a adv conj prep unit
    std::string field3;       // [3] unused
    std::string inflFlags;    // [4] one digit per form, or "*"
    std::string forms;        // [5] spelled-out forms, ","-separated
    std::string features;     // [6] head features, ","-separated
    std::string translation;  // [7] escapes removed
    std::string conjType;     // [8] the letter, or empty
    std::string field9;       // [9] unused
    std::string flags;
    std::vector<SourceItem> items;
};

// Parses one logical line (continuations allowed). 0, or a parse code.
int parseSourceLine(std::string_view line, SourceLine& out);

// True when two parsed lines say the same.
bool sameLine(const SourceLine& a, const SourceLine& b);
// A compact text that two lines share exactly when sameLine holds for them.
std::string lineKey(const SourceLine& line);

// Checks the lines of text as lines of headword (headword empty: the first line's) following
// the lines already held (existing). 0 with the lines, each LF-ended, appended to out; or the
// first bad line's code with its 0-based number in *badLine. Comment lines are passed over.
// A line equivalent to a held one or an earlier one gives kParseDuplicate.
int checkEntryText(std::string_view headword, std::string_view existing, std::string_view text,
                   std::string& out, int* badLine = nullptr, std::string* headwordOut = nullptr);

// True when letter is a conjugation type letter.
bool isConjLetter(char letter);

}  // namespace wb::dicstore
