/*
 * Holds the label and code tables of dictionary sources and translates between the two columns.
 * The tables are written as UTF-8 literals, converted to Shift-JIS on first use and kept until the
 * program ends, so the pointers handed out stay valid. The taxonomy is written once as a nested
 * literal, from which both the tree of nodes and the flat table of rows are built. Look-ups scan a
 * table from the top, copy the matching text into the caller's buffer without a length check and
 * return a row number or -1. Keys must be Shift-JIS too, since bytes are compared.
 */
#include "wb/dicsource/feat_tables.h"

#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "wb/sjis_convert.h"

namespace {

// Texts converted once to Shift-JIS and kept for the life of the program.
const char* sj(const char* utf8) {
    // A deque does not move its elements when it grows at the end. In a vector the strings would
    // move, and the pointers to short texts stored inside the string objects would dangle.
    static std::deque<std::string> store;
    static std::mutex mutex;
    // Different tables may be built on different threads at the same time, and all of them add to
    // this store. Equal texts are not shared: each call adds another, so it belongs in code that
    // runs once.
    std::lock_guard lock(mutex);
    std::string s = wb::text::utf8ToSjis(utf8);
    if (!s.empty() && s.back() == '\0') s.pop_back();
    store.push_back(std::move(s));
    return store.back().c_str();
}

// The source form of a taxonomy node, with its label still in UTF-8. An empty children list marks
// a leaf.
struct Src {
    const char* label;
    const char* code;
    std::vector<Src> children;
};

// The taxonomy, depth first. Labels of "X" codes read "その他の" and their parent's sense.
const Src& taxonomy() {
    // A code may occur more than once: ORG with its children and GEO stand under both DIV and LOC.
    // Codes are therefore not unique keys, and a look-up by code finds the row that was flattened
    // first, the one under DIV.
    static const Src root{"意味素性", "", {
        {"物・事", "DIV", {
            {"具体物", "CON", {
                {"自然物", "NAT", {
                    {"生物", "LIF", {
                        {"動物", "ANI", {
                            {"人間", "HUM", {}}, {"四足動物", "QAD", {}}, {"鳥", "BIR", {}},
                            {"昆虫", "ISC", {}}, {"魚", "FIS", {}}, {"その他の動物", "XANI", {}}}},
                        {"植物", "PLA", {
                            {"木", "TRE", {}}, {"花", "FLO", {}}, {"その他の植物", "XPLA", {}}}},
                        {"その他の生物", "XLIF", {}}}},
                    {"無生物", "IAN", {
                        {"地形", "GEO", {}},
                        {"物質", "SUB", {
                            {"固体", "SOL", {}}, {"液体", "LIQ", {}}, {"気体", "GAS", {}},
                            {"その他の物質", "XSUB", {}}}},
                        {"その他の無生物", "XIAN", {}}}},
                    {"その他の自然物", "XNAT", {}}}},
                {"人工物", "ART", {
                    {"機械", "AUT", {
                        {"乗り物", "VEH", {
                            {"陸上の乗り物", "GON", {}}, {"乗用車・タクシー", "GIN", {}},
                            {"自転車・バイク", "RID", {}}, {"船", "BOA", {}}, {"航空機", "TAK", {}},
                            {"その他の乗り物", "XVEH", {}}}},
                        {"その他の機械", "XAUT", {}}}},
                    {"器具・道具", "INS", {}},
                    {"建造物", "USB", {}},
                    {"その他の人工物", "XART", {}}}},
                {"組織", "ORG", {
                    {"国家", "NTN", {}}, {"会社", "CMP", {}}, {"その他の組織", "XORG", {}}}},
                {"その他の具体物", "XCON", {}}}},
            {"抽象物", "ABS", {
                {"行為", "ACT", {
                    {"身体的行為", "PHY", {}},
                    {"伝達", "COM", {{"言語", "LIN", {}}, {"その他の伝達", "XCOM", {}}}},
                    {"精神活動", "MEN", {
                        {"思考", "RTN", {}}, {"感情", "EMO", {}}, {"感覚", "SEN", {}},
                        {"その他の精神活動", "XMEN", {}}}},
                    {"現象", "PHE", {
                        {"一般現象", "GPH", {}},
                        {"自然現象", "NPH", {{"物理現象", "PPH", {}}, {"その他の自然現象", "XNPH", {}}}},
                        {"社会現象", "SPH", {}},
                        {"その他の現象", "XPHE", {}}}},
                    {"その他の行為", "XACT", {}}}},
                {"関係", "REL", {{"存在", "EXI", {}}, {"その他の関係", "XREL", {}}}},
                {"方法・手段", "APR", {
                    {"意図", "INT", {}}, {"方法", "MET", {}}, {"習慣", "CUS", {}},
                    {"その他の方法・手段", "XAPR", {}}}},
                {"属性", "ATT", {
                    {"様態", "MAN", {
                        {"色", "COL", {}}, {"形", "FOR", {}}, {"動き方", "MOA", {}},
                        {"その他の様態", "XMAN", {}}}},
                    {"性質", "CHA", {}},
                    {"程度", "DEG", {{"頻度", "FRE", {}}, {"その他の程度", "XDEG", {}}}},
                    {"量", "QUA", {
                        {"数", "NUM", {}},
                        {"単位", "UNI", {
                            {"距離", "DIS", {}}, {"重さ", "WEI", {}}, {"容量", "CAP", {}},
                            {"面積", "ARE", {}}, {"金額", "MON", {}}, {"年齢", "AGE", {}},
                            {"角度", "ANG", {}}, {"割合", "RAT", {}}, {"その他の単位", "XUNI", {}}}},
                        {"その他の量", "XQUA", {}}}},
                    {"その他の属性", "XATT", {}}}},
                {"その他の抽象物", "XABS", {}}}},
            {"その他の物・事", "XDIV", {}}}},
        {"時", "TIM", {
            {"時点", "PUN", {
                {"時刻", "TAT", {}}, {"日付", "TON", {}}, {"時期", "TIN", {}},
                {"その他の時点", "XPUN", {}}}},
            {"期間", "DUR", {}},
            {"その他の時", "XTIM", {}}}},
        {"場所", "LOC", {
            {"地点", "POI", {}}, {"空間", "SPA", {}}, {"方向", "DIR", {}}, {"地名", "PLN", {}},
            {"組織", "ORG", {
                {"国家", "NTN", {}}, {"会社", "CMP", {}}, {"その他の組織", "XORG", {}}}},
            {"地形", "GEO", {}},
            {"その他の場所", "XLOC", {}}}},
    }};
    return root;
}

// Owns both forms of the taxonomy. Node pointers lead into the vectors of arrays, so a copy would
// still point into the original. The deque keeps each vector in place while further ones are
// added.
struct Built {
    std::deque<std::vector<FeatNode>> arrays;
    FeatNode root{};
    int nodes = 0;
    std::vector<FeatRow> rows;
};

// Turns one list of siblings into an array and returns its start, or null for a leaf. Four
// children give five nodes, the last being the end mark.
const FeatNode* buildNodes(const std::vector<Src>& src, Built& b) {
    if (src.empty()) return nullptr;
    b.arrays.emplace_back();
    // This reference stays good through the recursion below, which appends more vectors to the
    // same deque.
    std::vector<FeatNode>& out = b.arrays.back();
    out.reserve(src.size() + 1);
    for (const Src& s : src) {
        ++b.nodes;
        // The children's arrays are finished before their parent node is stored, so the pointer is
        // final. Codes are plain ASCII and need no conversion.
        out.push_back(FeatNode{sj(s.label), s.code, buildNodes(s.children, b)});
    }
    out.push_back(FeatNode{nullptr, nullptr, nullptr});
    return out.data();
}

// Children before their parent; an "X" code takes its parent's label.
int flatten(const Src& node, const char* parentLabel, Built& b) {
    // The children's row numbers are collected first, because their parent gets its own number
    // only after them. The taxonomy starts with HUM in row 0 and XANI in row 5, followed by their
    // parent ANI in row 6.
    std::vector<int> kids;
    for (const Src& c : node.children) kids.push_back(flatten(c, node.label, b));
    // XANI is written as その他の動物 but its row reads 動物. The tree built by buildNodes keeps the
    // longer label.
    const bool other = node.code[0] == 'X';
    // The parent is still unknown and stays -1 until the caller fills it in. Siblings need not be
    // neighbours: ANI is row 6 and PLA row 10, as the children of PLA come between them.
    b.rows.push_back(FeatRow{sj(other ? parentLabel : node.label), node.code, -1,
                             kids.empty() ? -1 : kids.front()});
    const int me = static_cast<int>(b.rows.size()) - 1;
    // For ANI this sets the parent of rows 0 to 5 to 6.
    for (int k : kids) b.rows[static_cast<size_t>(k)].parent = me;
    return me;
}

const Built& built() {
    // Initialisation of a local static runs once even when several threads arrive together; the
    // others wait until it is complete.
    static const Built b = [] {
        Built x;
        // Counts the root, which buildNodes never sees because it starts with the root's children.
        x.nodes = 1;
        x.root = FeatNode{sj(taxonomy().label), "", buildNodes(taxonomy().children, x)};
        // The root gets no row of its own, so its three children keep the parent -1.
        for (const Src& c : taxonomy().children) flatten(c, taxonomy().label, x);
        // The end row with a null label stops the scans in tr_feat_word and tr_feat_code.
        x.rows.push_back(FeatRow{nullptr, nullptr, -1, -1});
        return x;
    }();
    return b;
}

// Codes are converted as well as labels, since some of them are Japanese, such as に. The closing
// null pair is what ends the loop in pairLookup.
std::vector<FeatPair> pairs(std::initializer_list<std::pair<const char*, const char*>> src) {
    std::vector<FeatPair> out;
    for (const auto& [label, code] : src) out.push_back(FeatPair{sj(label), sj(code)});
    out.push_back(FeatPair{nullptr, nullptr});
    return out;
}

// Searches by code and copies the label, or the other way round. When nothing matches or the key
// is null, out is left untouched, so the caller has to look at the result before using the buffer.
int pairLookup(const FeatPair* table, char* out, const char* key, bool byCode) {
    if (!key) return -1;
    for (int i = 0; table[i].label; ++i) {
        const char* match = byCode ? table[i].code : table[i].label;
        if (std::strcmp(match, key) == 0) {
            std::strcpy(out, byCode ? table[i].label : table[i].code);
            return i;
        }
    }
    return -1;
}

}  // namespace

const _jeOptInfo* ejFeatTbl() {
    // The pointer returned below stays valid because the vector is never changed after this
    // initialisation.
    static const std::vector<_jeOptInfo> table = [] {
        const std::pair<const char*, const char*> rows[] = {
            {"追加...", ""}, {"生物", "ANIMATE"}, {"動物", "ANIMAL"}, {"人間", "HUMAN"},
            {"植物", "PLANT"}, {"原料・物質", "MATERIAL"}, {"食物", "FOOD"}, {"薬", "MEDICINE"},
            {"ガス", "GAS"}, {"機械", "MACHINE"}, {"乗り物", "VEHICLE"}, {"コンピュータ", "COMPUTER"},
            {"場所", "LOCATION"}, {"位置", "POSITION"}, {"建造物", "BUILDING"}, {"国", "NATION"},
            {"組織・機関", "ORGANIZATION"}, {"時間", "TIME"}, {"期間", "PERIOD"}, {"こと", "THING"},
            {"行為", "ACTION"}, {"思考", "IDEA"}, {"遊び", "PLAY"}, {"方法", "METHOD"},
            {"法律", "LAW"}, {"権利", "RIGHT"}, {"条件", "CONDITION"}, {"関係", "RELATION"},
            {"天気", "WEATHER"}, {"絵", "PICTURE"}, {"音", "SOUND"}, {"色", "COLOR"},
            {"数", "NUMBER"}, {"単位", "UNIT"}, {"oneself", "oneself"}, {"it", "it"}};
        std::vector<_jeOptInfo> t;
        for (const auto& [label, code] : rows) {
            // The row starts zeroed and at most 63 and 31 bytes are copied, so both texts always
            // end in a NUL.
            _jeOptInfo r{};
            std::strncpy(r.label, sj(label), sizeof r.label - 1);
            std::strncpy(r.code, code, sizeof r.code - 1);
            t.push_back(r);
        }
        // A row of zeros has an empty label and an empty code, so scans that stop on either column
        // end here.
        t.push_back(_jeOptInfo{});
        return t;
    }();
    return table.data();
}

const FeatNode* featListRoot() { return &built().root; }
int featListNodeCount() { return built().nodes; }
const FeatRow* featTable() { return built().rows.data(); }
// Leaves out the end row. As the root has no row, this is one less than featListNodeCount.
int featTableCount() { return static_cast<int>(built().rows.size()) - 1; }

// A short list with its own wording: HUM is 人 here but 人間 in the full taxonomy.
const FeatPair* featListEasy() {
    static const std::vector<FeatPair> t = pairs({{"人", "HUM"}, {"組織", "ORG"}, {"物", "CON"}, {"事", "ABS"},
                                      {"場所", "LOC"}, {"時間", "TIM"}});
    return t.data();
}

// Blanks and brackets belong to the labels and are copied with them. Labels may repeat, as サ変 does
// for S1 and S2, so this table only works as a key from code to label.
const FeatPair* dataList() {
    static const std::vector<FeatPair> t = pairs({
        {"that…", "that"}, {"to…", "to"}, {"…ing", "ing"}, {"oneself", "oneself"},
        {" 数えられる", "C"}, {" 複数扱い", "PL"}, {"【名", "N"}, {"【動", "V"}, {"【形", "AOO"},
        {"【形動", "ADOO"}, {"【副", "D"}, {"(格)", "JSKAK"}, {"(態)", "JSTAI"}, {"一段", "UL"},
        {"カ五", "K5"}, {"ガ五", "G5"}, {"サ五", "S5"}, {"タ五", "T5"}, {"ナ五", "N5"},
        {"バ五", "B5"}, {"マ五", "M5"}, {"ラ五", "R5"}, {"ワ五", "W5"}, {"カ変", "K1"},
        {"カ変(2)", "K2"}, {"カ変(3)", "K3"}, {"サ変", "S1"}, {"サ変", "S2"}, {"ザ変", "Z1"},
        {"形容詞", "A1"}, {"形容動詞", "D1"}, {"形容動詞(2)", "D2"}, {"連体詞", "DN"},
        {"タリ活用", "D3"}, {"～ない", "REL_NEG"}, {"二重否定", "DNOTNOT"}, {" the", "DEF"},
        {"it", "it"}, {"be", "be"}, {"there", "there"}, {"(単数形)", "singular"},
        {"(複数形)", "plural"}, {"原形", "_"}, {"[前] ～", "p"}, {"a～", "PREDM"}});
    return t.data();
}

// CPACPA needs a row of its own because codes are compared whole and never split into two CPA.
const FeatPair* SPdataList() {
    static const std::vector<FeatPair> t = pairs({{" the most(最上級)", "SUP"}, {" more(比較級)", "CPA"},
                                      {" more(比較級) and more(比較級)", "CPACPA"}});
    return t.data();
}

const FeatPair* VdataList() {
    static const std::vector<FeatPair> t = pairs({{"…しに", "に"}, {"…しようと", "うと"}});
    return t.data();
}

// Kept apart from VdataList because the same code reads differently: に is …ことに here and …しに there.
const FeatPair* SdataList() {
    static const std::vector<FeatPair> t = pairs({{"…と", "と"}, {"…ことを", "を"}, {"…ことに", "に"},
                                      {"…するように", "ように"}, {"…して", "で"}, {"…ことが", "が"}});
    return t.data();
}

// Each cell has room for nine characters and a NUL. The extern declaration in the header makes the
// array visible to other sources; a const array would otherwise be local to this one.
const char FiltList[16][10] = {"JAAT", "STAT", "A", "AN", "PREDM", "to", "ing", "_",
                               "that", "of-to", "for-to", "SUP", "CPA", "CPACPA", "GPL", "comma"};

// Starts at row 1, as row 0 is the "追加..." item and no feature. The label 動物 gives ANIMAL and 2;
// without a match the buffer stays as it was.
short EjFeatWordToCode(char* code, const char* label) {
    const _jeOptInfo* t = ejFeatTbl();
    if (!label) return -1;
    for (short i = 1; t[i].label[0]; ++i)
        if (std::strcmp(t[i].label, label) == 0) {
            std::strcpy(code, t[i].code);
            return i;
        }
    return -1;
}

short EjFeatCodeToWord(char* label, const char* code) {
    const _jeOptInfo* t = ejFeatTbl();
    if (!code) return -1;
    // The scan stops at an empty code, which row 0 also has, so starting there would end it at
    // once.
    for (short i = 1; t[i].code[0]; ++i)
        if (std::strcmp(t[i].code, code) == 0) {
            std::strcpy(label, t[i].label);
            return i;
        }
    return -1;
}

// Unlike the EjFeat functions this searches from row 0 of any table and empties the buffer on
// failure. A null table or label counts as no match, but the buffer itself must not be null.
int OptWordToCode(char* code, const char* label, const _jeOptInfo* table) {
    for (int i = 0; table && label && table[i].label[0]; ++i)
        if (std::strcmp(table[i].label, label) == 0) {
            std::strcpy(code, table[i].code);
            return i;
        }
    code[0] = '\0';
    return -1;
}

int OptCodeToWord(char* label, const char* code, const _jeOptInfo* table) {
    // The end is recognised by the label, so a row with an empty code can still match: in
    // ejFeatTbl an empty code gives "追加..." and 0.
    for (int i = 0; table && code && table[i].label[0]; ++i)
        if (std::strcmp(table[i].code, code) == 0) {
            std::strcpy(label, table[i].label);
            return i;
        }
    label[0] = '\0';
    return -1;
}

// The row returned counts within the short list and is no index into featTable.
int tr_feat_sword(char* label, const char* code) { return pairLookup(featListEasy(), label, code, true); }

// An "X" code gives the label of its parent: XANI yields 動物 and row 5.
int tr_feat_word(char* label, const char* code) {
    if (!code) return -1;
    const FeatRow* t = featTable();
    for (int i = 0; t[i].label; ++i)
        if (std::strcmp(t[i].code, code) == 0) {
            std::strcpy(label, t[i].label);
            return i;
        }
    return -1;
}

// Labels are not unique in the flat table, and children stand before their parent. For 動物 both row
// 5 (XANI) and row 6 (ANI) fit, and the first one is returned.
int tr_feat_code(char* code, const char* label) {
    if (!label) return -1;
    const FeatRow* t = featTable();
    for (int i = 0; t[i].label; ++i)
        if (std::strcmp(t[i].label, label) == 0) {
            std::strcpy(code, t[i].code);
            return i;
        }
    return -1;
}

// The code UL, for example, gives 一段 and row 13.
int tr_data_word(char* label, const char* code) { return pairLookup(dataList(), label, code, true); }
int tr_SPdata_word(char* label, const char* code) { return pairLookup(SPdataList(), label, code, true); }

// Returns 1 for each known kind and -1 for another one, never a row number. With kind V the code に
// gives …しに, with kind S …ことに.
int tr_patt_word(char* label, char kind, const char* code) {
    static const char* adjective = sj("(形容詞)");
    static const char* thing = sj("…こと");
    // An adjective has a single label, so the code is not looked at and may be null.
    if (kind == 'A') {
        std::strcpy(label, adjective);
        return 1;
    }
    if (kind != 'V' && kind != 'S') return -1;
    const FeatPair* table = kind == 'V' ? VdataList() : SdataList();
    // A null code is searched as an empty one, which neither table contains, so it ends at the
    // general label …こと just as an unlisted code does.
    if (pairLookup(table, label, code ? code : "", true) < 0) std::strcpy(label, thing);
    return 1;
}

// A hit is 0 and a miss is 1, so the result reads as "not in the list": "A" gives 0, "N" gives 1,
// and null also gives 1.
int tr_hit_filt(const char* code) {
    for (const auto& f : FiltList)
        if (code && std::strcmp(f, code) == 0) return 0;
    return 1;
}
