#pragma once
// CPattern: pattern tags ("<$" name ["/" attribute] ["=" text] ">") in Shift-JIS texts. It reads
// tags out of a text, checks that a pair's tags are well formed and correspond, turns tags into
// phrase tables and back, marks the words in which two sentences differ with dummy tags
// ("$0" to "$F") and fits a query into a pattern. Positions are byte offsets.
//
// Phrase table: 31 signed 16-bit values, the number of entries and then at most 10 entries of
// (level, start, end), end inclusive and -1 for an empty phrase. Operations that build a table
// keep its first 10 entries.
//
// A CPattern keeps the tags of its last GetTags; one object belongs to one thread at a time
// (the manager makes one per call).

#include <string>
#include <vector>

class CPattern {
public:
    static constexpr int kPhraseTableSize = 31;
    static constexpr int kMaxPhrases = 10;
    static constexpr int kMaxTags = 10;
    static constexpr std::size_t kMaxNameLength = 63;

    // Tag-check codes.
    enum : int {
        kTagCountDiffers = -1,
        kTagNameTwice = -2,
        kTagsAdjacent = -3,
        kTagNamesDiffer = -4,
        kTagNameTooLong = -5,
        kTagInTag = -6,
        kTooManyTags = -7,
    };

    struct CPatTag {
        std::string name;  // with its "$"
        std::string attr;  // with its "/", or empty
        std::string text;
        long start = -1;   // the "<"
        long end = -1;     // the ">"
    };

    // The texts of the tag-check codes, Shift-JIS; index -code, the last for any other code.
    static const char* const nfErrorInfoStr[8];
    static const char* GetTagCheckError(long code);

    // Number of tags; m_Tags holds them in text order. A ">" closes a tag only when it balances
    // every "<" opened inside it; an unclosed tag ends the scan.
    int GetTags(const std::string& s);
    // Replaces every tag by its text. `ranges` (2 values per tag, may be null) receives the
    // position of each tag's text in the new s and of its last byte (-1 when empty).
    int ClearTags(std::string& s, long* ranges);
    int CheckRegTagsOne(const std::string& s, std::string& name, std::vector<std::string>& names);
    int CheckRegTags(const std::string& org, const std::string& tra, std::string& name);
    int CheckRegTags(const char* org, const char* tra);
    // 1 English, 2 Japanese (a Shift-JIS lead byte outside the tags' markup).
    static int CheckLang(const std::string& s);
    static int CheckLang(const char* s) { return CheckLang(std::string(s ? s : "")); }

    // Puts tags named names[k] around the phrases of the table. Entries outside the text, with
    // a start after their end, or without a name are skipped.
    int SetPhraseTags(std::string& s, const short* phrases, const std::vector<std::string>& names);
    // Reads the tags of s into a phrase table (text mode: tags become their texts; slot mode:
    // their attributes). Returns the number of tags; s and the table are untouched without tags.
    int GetPhraseOne(std::string& s, short* phrases, std::vector<std::string>& names, bool textMode);
    // The phrase tables of a pattern pair: the original in text mode, the translation in slot
    // mode, the translation's entries reordered to pair with the original's by name (without
    // regard to case). Returns the number of phrases, 0, or a tag-check code.
    int GetPhraseInfo(std::string& org, std::string& tra, short* orgPhrases, short* traPhrases,
                      std::vector<std::string>& names);
    // The same on NUL-terminated buffers of the given capacities; the texts are written back
    // only when the result is positive (-1002 when one does not fit).
    int GetPhraseInfo(char* org, std::size_t orgCapacity, char* tra, std::size_t traCapacity,
                      short* orgPhrases, short* traPhrases);
    // Tags the translation's phrases with the original's words; the translation phrase table
    // then describes the translation read in text mode.
    int SetPhraseTagsFromOrg(const std::string& org, std::string& tra, const short* orgPhrases,
                             short* traPhrases, const std::vector<std::string>& names);

    // out = a with dummy tags around the portions where it differs from b (when fewer than 17).
    // Returns the number of differing portions, or a negative alignment result.
    int SetDummyTagsOntoWords(std::string& out, const std::string& a, const std::string& b,
                              bool ignoreCase, bool ignorePunctuation, bool ignoreInflection);
    // out = query with the pattern's tags filled by the query's differing words. Returns the
    // number of tags filled, 0 when the query does not fit, -1 when the alignment failed.
    int SetTagsOntoWords(std::string& out, const std::string& query, const std::string& pattern,
                         bool ignoreCase, bool ignorePunctuation, bool ignoreInflection);

    // -1 a new tag may go over the selection, 0 it may not, 1 the selection was moved onto the
    // tags it touches.
    int CheckTags(const std::string& s, long& start, long& end);

    static int CompareNoCase(const std::string& a, const std::string& b);
    static bool CheckAllSpace(const std::string& s, bool allowOneMark);
    static std::string TrimLeft(const std::string& s);
    static std::string TrimRight(const std::string& s);
    static bool IsStringEmpty(const char* text);
    static bool CheckTagsJapNoSel(const std::string& s, long start, long end);

    std::vector<CPatTag> m_Tags;

private:
    int FitOnce(std::string& out, const std::string& query, const std::string& pattern,
                bool japanese, bool ignoreCase, bool ignorePunctuation, bool ignoreInflection);
};
