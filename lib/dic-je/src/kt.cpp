// The conjugation-type estimate: a fixed table of endings searched from the top.

#include "wb/dicje/kt.h"

#include <cstring>
#include <string>
#include <vector>

#include "wb/dicje/code.h"
#include "wb/sjis.h"
#include "sjis_util.h"

// One ending and the codes it implies. KtState holds a pointer into the array of these rows, so
// the array must not move once the table is built.
extern "C" struct KtRow {
    std::string ending;  // Shift-JIS; "？" stands for any one two-byte character
    int16_t pos;
    int16_t it;
    // How many characters to take off the word to reach its stem. This can be fewer than the
    // ending has: "？する" is three characters long but has len 2.
    int16_t len;
};

namespace {

struct RowSpec {
    const char* ending;
    uint16_t pos;
    uint16_t it;
    int16_t len;
};

// Row order is answer order. Literal endings such as "来る" stand before the general "？る", and the
// bare "？" rows with len 0 come last, since one character is enough to match them. Moving a row
// changes which guess comes first.
constexpr RowSpec kRows[] = {
    {"来る", VAL_V, VAL_K2, 1},     {"くる", VAL_V, VAL_K3, 2},     {"？する", VAL_V, VAL_S1, 2},
    {"？する", VAL_V, VAL_S2, 2},   {"？じる", VAL_V, VAL_Z1, 2},   {"？ずる", VAL_V, VAL_Z1, 2},
    {"いる", VAL_V, VAL_UL, 1},     {"きる", VAL_V, VAL_UL, 1},     {"？ちる", VAL_V, VAL_UL, 1},
    {"にる", VAL_V, VAL_UL, 1},     {"びる", VAL_V, VAL_UL, 1},     {"見る", VAL_V, VAL_UL, 1},
    {"みる", VAL_V, VAL_UL, 1},     {"りる", VAL_V, VAL_UL, 1},     {"得る", VAL_V, VAL_UL, 1},
    {"える", VAL_V, VAL_UL, 1},     {"ける", VAL_V, VAL_UL, 1},     {"げる", VAL_V, VAL_UL, 1},
    {"せる", VAL_V, VAL_UL, 1},     {"ぜる", VAL_V, VAL_UL, 1},     {"？てる", VAL_V, VAL_UL, 1},
    {"でる", VAL_V, VAL_UL, 1},     {"ねる", VAL_V, VAL_UL, 1},     {"へる", VAL_V, VAL_UL, 1},
    {"べる", VAL_V, VAL_UL, 1},     {"める", VAL_V, VAL_UL, 1},     {"れる", VAL_V, VAL_UL, 1},
    {"？る", VAL_V, VAL_R5, 1},     {"？る", VAL_V, VAL_UL, 1},     {"行く", VAL_V, VAL_K1, 1},
    {"いく", VAL_V, VAL_K1, 1},     {"？く", VAL_V, VAL_K5, 1},     {"？ぐ", VAL_V, VAL_G5, 1},
    {"？す", VAL_V, VAL_S5, 1},     {"？つ", VAL_V, VAL_T5, 1},     {"？ぬ", VAL_V, VAL_N5, 1},
    {"？ぶ", VAL_V, VAL_B5, 1},     {"？む", VAL_V, VAL_M5, 1},     {"？う", VAL_V, VAL_W5, 1},
    {"？い", VAL_A, VAL_A1, 1},     {"？な", VAL_A, VAL_D1, 1},     {"？の", VAL_A, VAL_DN, 1},
    {"？たる", VAL_A, VAL_D3, 1},   {"？", VAL_N, VAL_OO, 0},       {"？", VAL_A, VAL_OO, 0},
    {"？", VAL_D, VAL_OO, 0},       {"？", VAL_JSKAK, VAL_OO, 0},   {"？", VAL_JSTAI, VAL_OO, 0},
};
static_assert(std::size(kRows) == 48);

struct Table {
    std::vector<KtRow> rows;
    std::string any;  // "？" in Shift-JIS
};

const Table& table() {
    // Built on the first call and not changed afterwards, which lets a KtState keep its row
    // pointer from one call to the next.
    static const Table t = [] {
        Table t;
        t.any = wb::dicje::sjisOf("？");
        for (const RowSpec& r : kRows)
            t.rows.push_back(KtRow{wb::dicje::sjisOf(r.ending), int16_t(r.pos), int16_t(r.it), r.len});
        // One past the last row marks the end of the table.
        t.rows.reserve(t.rows.size() + 1);
        return t;
    }();
    return t;
}

// The word's characters, split from its start: a lead byte takes its trail byte with it
// (a lead byte right before the end stands alone), every other byte is a character.
std::vector<std::string_view> characters(const char* word, int len) {
    // The views point into word, so the buffer must outlive the result.
    std::vector<std::string_view> out;
    int i = 0;
    while (i < len) {
        const int n = (vk_IsSjis1((unsigned char)word[i]) && i + 1 < len) ? 2 : 1;
        out.emplace_back(word + i, size_t(n));
        i += n;
    }
    return out;
}

// Compares backwards from the last character. For "勉強する" against "？する", need is 3: る and す are
// equal and 強 falls under the wildcard. "する" alone has two characters and fails the count check.
bool matches(const std::vector<std::string_view>& chars, const KtRow& row, const std::string& any) {
    // The ending is written in two-byte characters.
    const size_t need = row.ending.size() / 2;
    if (chars.size() < need) return false;
    for (size_t k = 0; k < need; ++k) {
        const std::string_view want(row.ending.data() + row.ending.size() - 2 * (k + 1), 2);
        const std::string_view got = chars[chars.size() - 1 - k];
        if (want == any) continue;
        if (got != want) return false;
    }
    return true;
}

}  // namespace

extern "C" {

// Clears earlier restrictions as well, so the kt_set_ calls belong after it.
void kt_init(KtState* st) {
    if (!st) return;
    *st = KtState{};
    st->pos = table().rows.data();
}

// The field set here also receives the result of kt_assume. The flag tells the two apart: without
// it a found value does not narrow the next search.
void kt_set_pos(KtState* st, int pos) {
    if (!st) return;
    st->hinshi = int16_t(pos);
    st->posFixed = 1;
}

void kt_set_it(KtState* st, int it) {
    if (!st) return;
    // Rows without a conjugation type carry VAL_OO, so 0 is mapped to it to let them match.
    st->it = int16_t(it == 0 ? VAL_OO : it);
    st->itFixed = 1;
}

void kt_set_len(KtState* st, int len) {
    if (!st) return;
    st->len = int16_t(len);
    st->lenFixed = 1;
}

// Gives one matching row per call and returns 1, or returns 0 when the rows are used up. Repeating
// the call with the same word and state walks through the remaining guesses.
int kt_assume(const char* word, int len, KtState* st) {
    if (!st || !st->pos) return 0;
    const Table& t = table();
    const KtRow* end = t.rows.data() + t.rows.size();
    // A position equal to end is valid: it is what a match on the last row leaves behind, and the
    // loop then finds nothing.
    if (st->pos < t.rows.data() || st->pos > end) {
        st->pos = nullptr;
        return 0;
    }
    // A null word is treated as empty, which matches no row because each ending needs at least one
    // character.
    if (!word || len < 0) len = 0;
    const auto chars = characters(word ? word : "", len);
    for (const KtRow* r = st->pos; r < end; ++r) {
        if (st->posFixed && r->pos != st->hinshi) continue;
        if (st->itFixed && r->it != st->it) continue;
        if (st->lenFixed && r->len != st->len) continue;
        if (!matches(chars, *r, t.any)) continue;
        st->hinshi = r->pos;
        st->it = r->it;
        st->len = r->len;
        st->pos = r + 1;
        return 1;
    }
    // Marks the search as finished, so further calls return 0 until kt_init. The result fields
    // keep the values of the last match.
    st->pos = nullptr;
    return 0;
}

int kt_get_pos(const KtState* st) { return st ? st->hinshi : 0; }
int kt_get_it(const KtState* st) { return st ? st->it : 0; }
int kt_get_len(const KtState* st) { return st ? st->len : 0; }

// Looks only at the first two bytes, so text may continue after the symbol. Text shorter than two
// bytes or an unlisted symbol gives -1. The codes have gaps: 18, 20 and 23 are not in the list.
int get_jsymbol_code(const char* text) {
    static const std::vector<std::pair<std::string, int>> symbols = [] {
        const std::pair<const char*, int> list[] = {
            {"。", 1},  {"．", 2},  {"？", 3},  {"！", 4},  {"：", 5},  {"；", 6},
            {"、", 7},  {"，", 8},  {"（", 9},  {"）", 10}, {"｛", 11}, {"｝", 12},
            {"［", 13}, {"］", 14}, {"－", 15}, {"・", 16}, {"「", 17}, {"『", 19},
            {"’", 21},  {"”", 22},  {"‐", 24},  {"～", 25}, {"…", 26}, {"‥", 27}};
        std::vector<std::pair<std::string, int>> v;
        for (const auto& [s, n] : list) v.emplace_back(wb::dicje::sjisOf(s), n);
        return v;
    }();
    if (!text || !text[0] || !text[1]) return -1;
    for (const auto& [s, n] : symbols)
        if (s.size() == 2 && text[0] == s[0] && text[1] == s[1]) return n;
    return -1;
}

}  // extern "C"
