/*
 * Supplies the constant tables behind the part-of-speech settings: Shift-JIS labels paired with
 * the code text written into an entry, and rows of slot numbers for verb and adjective patterns.
 * Label tables pass through make, which converts the UTF-8 literals with sj. The tables are
 * function-local statics, built on first call and then shared by const reference, and their rows
 * keep the order written here, so a row's position can serve as its index.
 */
#include "wb/je/dicreg_tables.h"

#include <charconv>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "wb/sjis_convert.h"

namespace wb::je {

// A NUL left at the end of the converted text would count towards the string's size and spoil
// comparisons, so one is dropped.
std::string sj(const char* utf8) {
    std::string s = wb::text::utf8ToSjis(utf8);
    if (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

namespace {

CodeTable make(std::initializer_list<std::pair<const char*, const char*>> rows) {
    CodeTable t;
    for (const auto& [label, code] : rows) t.push_back({sj(label), code});
    return t;
}

}  // namespace

const CodeTable& jePosTbl() {
    static const CodeTable t = make({{"名詞", "/N/"}, {"動詞", "/V/"}, {"形容(動)詞", "/A/"},
        {"副詞", "/D/"}, {"格助詞", "/JSKAK/"}, {"連体助詞", "/JSTAI/"}});
    return t;
}

// Runs in the same order as jePosTbl, so one index fits both: index 4 is "JSKAK" here and
// "/JSKAK/" there.
const std::array<const char*, 6>& PosTbl() {
    static const std::array<const char*, 6> t = {"N", "V", "A", "D", "JSKAK", "JSTAI"};
    return t;
}

const CodeTable& jeNounType() {
    static const CodeTable t = make({{"普通名詞", "COMMON/"}, {"固有名詞", "PROPER/"}});
    return t;
}

const CodeTable& jeNinshou() {
    static const CodeTable t = make({{"三人称", "THI/"}, {"二人称", "SEC/"}, {"一人称", "FIR/"}});
    return t;
}

const CodeTable& jeGender() {
    static const CodeTable t = make({{"中性", "NEU/"}, {"男性", "MAS/"}, {"女性", "FEM/"}});
    return t;
}

// These codes open with "/", unlike the other noun options; TJeNounSettingView::GetSetting cuts
// that slash off when appending.
const CodeTable& jeKanshi() {
    static const CodeTable t = make({{"冠詞なし", "/NOINDEF/NODEF/"}, {"常に定冠詞生成", "/DEF/"},
        {"定冠詞禁止", "/NODEF/"}, {"常に不定冠詞生成", "/INDEF/"}, {"不定冠詞禁止", "/NOINDEF/"}});
    return t;
}

// "C/" is also a substring of "C/PL/" and "UC/", so a search that takes the first matching row
// depends on it staying last.
const CodeTable& jeKasan() {
    static const CodeTable t = make({{"複数扱い", "C/PL/"}, {"不可算", "UC/"}, {"可算", "C/"}});
    return t;
}

const CodeTable& jeYouhou() {
    static const CodeTable t = make({{"限定用法のみ", "ATTR/"}, {"述語用法のみ", "PRED/"}});
    return t;
}

const CodeTable& jeShuushokuPos() {
    static const CodeTable t = make({{"前置修飾", "PREP/"}, {"後置修飾", "POST/"}});
    return t;
}

const CodeTable& jeKakarisaki() {
    static const CodeTable t = make({{"述語", "M_S/"}, {"動詞", "M_V/"}, {"形容詞・副詞", "M_A/"},
        {"名詞", "M_N/"}});
    return t;
}

const CodeTable& jeKoou() {
    static const CodeTable t = make({{"否定含意", "REL_NEG/"}, {"否定含意なし", "DNOTNOT/"}});
    return t;
}

const CodeTable& jeSeiseiPos() {
    static const CodeTable t = make({{"述部末", "predend/"}, {"修飾語の直前", "jprep/"},
        {"修飾語の直後", "jpost/"}, {"文頭", "sentbeg/"}, {"文末", "sentend/"}});
    return t;
}

const CodeTable& jeVerbInfTbl() {
    static const CodeTable t = make({{"一段", "UL/"}, {"カ行五段", "K5/"}, {"ガ行五段", "G5/"},
        {"サ行五段", "S5/"}, {"タ行五段", "T5/"}, {"ナ行五段", "N5/"}, {"バ行五段", "B5/"},
        {"マ行五段", "M5/"}, {"ラ行五段", "R5/"}, {"ワ行五段", "W5/"}, {"行く型", "K1/"},
        {"来る型", "K2/"}, {"くる型", "K3/"}, {"サ変", "S1/"}, {"ザ変", "Z1/"}});
    return t;
}

const CodeTable& jeAdjInfTbl() {
    static const CodeTable t = make({{"形容詞", "A1/"}, {"形動な", "D1/"}, {"形動の", "DN/"},
        {"形動たる", "D3/"}, {"無活用", "OO/"}});
    return t;
}

// The numbers index fWordProp in the views and 0 is an empty slot: {1, 2, 4} means ga, ni, wo. Row
// 0 is a placeholder, and 99 or -1 ends the usable rows.
const std::vector<PatternRow>& verbPat() {
    static const std::vector<PatternRow> t = {{0, 0, 0}, {1, 0, 0}, {1, 4, 0}, {1, 2, 4},
        {1, 2, 0}, {1, 3, 0}, {99, 99, 99}, {-1, -1, -1}};
    return t;
}

const std::vector<PatternRow>& adjPat() {
    static const std::vector<PatternRow> t = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {1, 3, 0},
        {99, 99, 99}, {-1, -1, -1}};
    return t;
}

// Counting starts after row 0, so the result is also the last valid row number: 5 for verbPat, 3
// for adjPat.
int patternCount(const std::vector<PatternRow>& table) {
    int n = 0;
    for (size_t r = 1; r < table.size() && table[r][0] != 99 && table[r][0] != -1; ++r) ++n;
    return n;
}

const std::vector<std::string>& invalElement() {
    static const std::vector<std::string> t = {"/DM/", "/DP/", "/p/", "/singular/", "/plural/",
        "/ones"};
    return t;
}

// A null buffer or a radix outside 2 to 36 gives nullptr and writes nothing. Otherwise the buffer
// must hold 34 bytes. Negative values get a minus sign in whatever radix: -255 in radix 16 becomes
// "-ff".
char* ANSI_itoa(int value, char* buffer, int radix) {
    if (!buffer || radix < 2 || radix > 36) return nullptr;
    // 32 binary digits, the sign and the NUL.
    const auto r = std::to_chars(buffer, buffer + 33, value, radix);
    *r.ptr = '\0';
    return buffer;
}

}  // namespace wb::je
