#pragma once
// The code tables of the Japanese-to-English registration dialog: rows of a label (Shift-JIS,
// as the pop-ups and radio cells show it) and the code written into the source line. Codes
// carry their closing "/". Plain data, no Qt.

#include <array>
#include <string>
#include <vector>

namespace wb::je {

struct CodeRow {
    std::string label;  // Shift-JIS
    std::string code;
};
using CodeTable = std::vector<CodeRow>;

// The part-of-speech slots 1 to 6 are the rows 0 to 5.
const CodeTable& jePosTbl();
// The engine's part-of-speech names of the same slots ("N", "V", ... "JSTAI").
const std::array<const char*, 6>& PosTbl();

// Nouns.
const CodeTable& jeNounType();
const CodeTable& jeNinshou();
const CodeTable& jeGender();
const CodeTable& jeKanshi();  // article codes begin with "/" as well
const CodeTable& jeKasan();   // "C/PL/" and "UC/" before "C/": the first fitting row wins

// Adjectives and adverbs.
const CodeTable& jeYouhou();
const CodeTable& jeShuushokuPos();
const CodeTable& jeKakarisaki();
const CodeTable& jeKoou();
const CodeTable& jeSeiseiPos();

// Conjugation types: verb row r is conjugation index r + 1, adjective row r index 16 + r.
const CodeTable& jeVerbInfTbl();
const CodeTable& jeAdjInfTbl();

// Case patterns: rows of three word-property indexes (0 an empty slot); pattern n is row n
// (row 0 unused), and the table ends with a 99 row and a -1 row.
using PatternRow = std::array<short, 3>;
const std::vector<PatternRow>& verbPat();  // 5 patterns
const std::vector<PatternRow>& adjPat();   // 3 patterns
// The number of patterns of such a table (rows before the 99 row, row 0 not counted).
int patternCount(const std::vector<PatternRow>& table);

// Source-line elements the views cannot show.
const std::vector<std::string>& invalElement();

// The value written in the radix with "0"-"9" and then lower-case letters, a leading "-" when
// negative, NUL-terminated; any int, the most negative too. A radix below 2 (or above 36)
// writes nothing and answers nullptr. The buffer holds 34 bytes at most.
char* ANSI_itoa(int value, char* buffer, int radix);

// The UTF-8 literal as Shift-JIS (without the converter's closing NUL).
std::string sj(const char* utf8);

}  // namespace wb::je
