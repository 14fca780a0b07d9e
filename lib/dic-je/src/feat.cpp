// Semantic feature conversion tables.

#include "wb/dicje/feat.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "wb/dicje/code.h"

namespace {
// Converts semantic feature names between two code sets through two static tables that refer to
// each other by position, with 0xFFFF for "no counterpart". featInit links the tables once, and
// the public functions run it before they touch them. A conversion also marks its target entry as
// used and refuses it from then on, until the matching clear function resets the marks. featStr
// relies on this to turn a list of codes into a comma-separated text without repeats. The marks
// are shared by the whole process.
constexpr uint16_t kNone = 0xFFFF;
}

extern "C" {

// Alphabetical; the positions of the JE counterparts are filled on first use (featInit).
EjFeat ej_feat_tab[] = {
    {"ACTION", kNone, 0},        {"ANIMAL", kNone, 0},     {"ANIMATE", kNone, 0},   {"BUILDING", kNone, 0},
    {"COLOR", kNone, 0},        {"COMPUTER", kNone, 0},  {"CONDITION", kNone, 0}, {"DEVICE", kNone, 0},
    {"FOOD", kNone, 0},         {"GAS", kNone, 0},       {"HUMAN", kNone, 0},     {"IDEA", kNone, 0},
    {"LAW", kNone, 0},          {"LOCATION", kNone, 0},  {"MATERIAL", kNone, 0},  {"MATTER", kNone, 0},
    {"MEDICINE", kNone, 0},     {"METHOD", kNone, 0},    {"NATION", kNone, 0},    {"NUMBER", kNone, 0},
    {"OPERATION", kNone, 0},    {"ORGANIZATION", kNone, 0}, {"PERIOD", kNone, 0}, {"PICTURE", kNone, 0},
    {"PLANT", kNone, 0},        {"PLAY", kNone, 0},      {"POSITION", kNone, 0},  {"RELATION", kNone, 0},
    {"SOUND", kNone, 0},        {"TIME", kNone, 0},      {"UNIT", kNone, 0},      {"VEHICLE", kNone, 0},
    {"WEATHER", kNone, 0},      {nullptr, kNone, 0},
};

// The JE code names in alphabetical order, the X-prefixed names after the others. Codes are
// filled from the code table on first use (feat_init below).
JeFeat je_feat_tab[85];

}  // extern "C"

namespace {

// A row holds names only; featInit resolves them to codes and positions at run time.
struct JeRow {
    const char* name;
    const char* ej;  // EJ counterpart or null
};

// Positions matter: ej_feat_tab refers to them.
constexpr JeRow kJe[] = {
    {"ACT", "ACTION"},  {"AGE", "UNIT"},      {"ANG", "UNIT"},     {"ANI", "ANIMAL"},
    {"ARE", "UNIT"},    {"BIR", "ANIMAL"},    {"BOA", "VEHICLE"},  {"CAP", "UNIT"},
    {"CHA", "RELATION"}, {"CMP", "ORGANIZATION"}, {"COL", "COLOR"}, {"COM", "ACTION"},
    {"CUS", "CONDITION"}, {"DEG", "RELATION"}, {"DIR", "LOCATION"}, {"DIS", "UNIT"},
    {"DUR", "PERIOD"},  {"EMO", "IDEA"},      {"EXI", "RELATION"}, {"FIS", "ANIMAL"},
    {"FLO", "PLANT"},   {"FRE", "RELATION"},  {"GAS", "GAS"},      {"GEO", "LOCATION"},
    {"GIN", "VEHICLE"}, {"GON", "VEHICLE"},   {"HUM", "HUMAN"},    {"INS", nullptr},
    {"INT", nullptr},   {"ISC", "ANIMAL"},    {"LIF", "ANIMATE"},  {"LIN", "ACTION"},
    {"LIQ", "MATTER"},  {"LOC", "LOCATION"},  {"MEN", "IDEA"},     {"MET", "METHOD"},
    {"MON", "UNIT"},    {"NTN", "NATION"},    {"NUM", "NUMBER"},   {"ORG", "ORGANIZATION"},
    {"PHY", "ACTION"},  {"PLA", "PLANT"},     {"POI", "POSITION"}, {"PUN", "TIME"},
    {"QAD", "ANIMAL"},  {"QUA", "NUMBER"},    {"RAT", "UNIT"},     {"REL", "RELATION"},
    {"RID", "VEHICLE"}, {"RTN", "IDEA"},      {"SEN", "IDEA"},     {"SOL", "MATTER"},
    {"SPA", "LOCATION"}, {"SUB", "MATTER"},   {"TAK", "VEHICLE"},  {"TAT", "TIME"},
    {"TIM", "TIME"},    {"TIN", "TIME"},      {"TON", "TIME"},     {"TRE", "PLANT"},
    {"UNI", "UNIT"},    {"VEH", "VEHICLE"},   {"WEI", "UNIT"},
    {"XACT", nullptr},  {"XANI", "ANIMAL"},   {"XAPR", nullptr},   {"XART", nullptr},
    {"XCOM", "ACTION"}, {"XCON", nullptr},    {"XDEG", "RELATION"}, {"XLIF", "ANIMATE"},
    {"XLOC", "LOCATION"}, {"XMEN", "IDEA"},   {"XNAT", nullptr},   {"XORG", "ORGANIZATION"},
    {"XPHE", nullptr},  {"XPLA", "PLANT"},    {"XPUN", "TIME"},    {"XQUA", "NUMBER"},
    {"XREL", "RELATION"}, {"XSUB", "MATTER"}, {"XTIM", "TIME"},    {"XUNI", "UNIT"},
    {"XVEH", "VEHICLE"},
};
// 84 rows plus the terminating entry fill the 85 slots of je_feat_tab exactly, so a new row needs
// a larger table as well.
static_assert(std::size(kJe) == 84);

// The index found in kJe is also the index in je_feat_tab, because featInit fills that table in
// the same order.
int jePos(const char* name) {
    for (size_t i = 0; i < std::size(kJe); ++i)
        if (std::strcmp(kJe[i].name, name) == 0) return int(i);
    return -1;
}

// The null name at the end of the table stops the scan.
int ejPos(const char* name) {
    for (int i = 0; ej_feat_tab[i].name; ++i)
        if (std::strcmp(ej_feat_tab[i].name, name) == 0) return i;
    return -1;
}

// Fills the JE table's codes and both tables' positions from the names, once.
void featInit() {
    // Initialization of a local static runs once even with several threads calling; the others
    // wait until it is finished.
    static const bool done = [] {
        for (size_t i = 0; i < std::size(kJe); ++i) {
            je_feat_tab[i].code = wb::dicje::codeByName(kJe[i].name, false);
            // Several names may share one target: AGE and UNI both get position 30, UNIT. An
            // unknown name's -1 would become 65535 in the cast, which equals kNone.
            je_feat_tab[i].ej = kJe[i].ej ? uint16_t(ejPos(kJe[i].ej)) : kNone;
            je_feat_tab[i].used = 0;
        }
        // Code 0 ends the loops that walk this table.
        je_feat_tab[std::size(kJe)] = JeFeat{0, kNone, 0};
        // The way back needs its own table because it is not the inverse of kJe: BUILDING leads to
        // XART, while XART has no counterpart.
        static const char* const kEjToJe[][2] = {
            {"ACTION", "ACT"},    {"ANIMAL", "ANI"},     {"ANIMATE", "LIF"},  {"BUILDING", "XART"},
            {"COLOR", "COL"},     {"COMPUTER", "XART"},  {"CONDITION", "XREL"}, {"DEVICE", "INS"},
            {"FOOD", "XCON"},     {"GAS", "GAS"},        {"HUMAN", "HUM"},    {"IDEA", "XMEN"},
            {"LAW", "XAPR"},      {"LOCATION", "LOC"},   {"MATERIAL", "XNAT"}, {"MATTER", "SUB"},
            {"MEDICINE", "XART"}, {"METHOD", "MET"},     {"NATION", "NTN"},   {"NUMBER", "NUM"},
            {"OPERATION", "XACT"}, {"ORGANIZATION", "ORG"}, {"PERIOD", "DUR"}, {"PICTURE", "INT"},
            {"PLANT", "PLA"},     {"PLAY", "XACT"},      {"POSITION", "POI"}, {"RELATION", "REL"},
            {"SOUND", "XPHE"},    {"TIME", "TIM"},       {"UNIT", "UNI"},     {"VEHICLE", "VEH"},
            {"WEATHER", "XPHE"},
        };
        // The result of ejPos is used as an index unchecked, so each first name here must exist in
        // ej_feat_tab.
        for (const auto& row : kEjToJe) ej_feat_tab[ejPos(row[0])].je = uint16_t(jePos(row[1]));
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" {

// Starts a new run for feat_conv_ej, which marks the JE entries.
void feat_clear_je(void) {
    featInit();
    for (int i = 0; je_feat_tab[i].code; ++i) je_feat_tab[i].used = 0;
}

// Starts a new run for feat_conv_je, which marks the EJ entries.
void feat_clear_ej(void) {
    featInit();
    for (int i = 0; ej_feat_tab[i].name; ++i) ej_feat_tab[i].used = 0;
}

// Null means an unknown name, no counterpart, or a target already given out. After a clear,
// BUILDING yields the name for XART, and COMPUTER, which shares that target, then yields null.
const char* feat_conv_ej(const char* name) {
    featInit();
    if (!name) return nullptr;
    const int i = ejPos(name);
    if (i < 0 || ej_feat_tab[i].je == kNone) return nullptr;
    JeFeat& je = je_feat_tab[ej_feat_tab[i].je];
    if (je.used) return nullptr;
    je.used = 1;
    return cd_get_name_bycode(je.code);
}

// The mark sits on the EJ entry, so different codes with one target count as repeats: after the
// code of AGE, the code of ANG returns null.
const char* feat_conv_je(int code) {
    featInit();
    for (int i = 0; je_feat_tab[i].code; ++i) {
        if (je_feat_tab[i].code != code) continue;
        if (je_feat_tab[i].ej == kNone) return nullptr;
        EjFeat& ej = ej_feat_tab[je_feat_tab[i].ej];
        if (ej.used) return nullptr;
        ej.used = 1;
        return ej.name;
    }
    return nullptr;
}

}  // extern "C"

namespace wb::dicje {

// Clears the EJ marks first, which also ends any run a caller had going with feat_conv_je. Null
// codes give an empty text and 0.
int featStr(const uint16_t* codes, int count, char* out, int size) {
    feat_clear_ej();
    std::string text;
    int n = 0;
    for (int i = 0; codes && i < count; ++i) {
        const char* name = feat_conv_je(codes[i]);
        // Codes without a counterpart and repeated targets are dropped and not counted.
        if (!name) continue;
        if (n) text += ',';
        text += name;
        ++n;
    }
    if (out && size > 0) {
        // The names are short and at most 33; a caller's buffer too small still ends with NUL.
        const size_t k = std::min(text.size(), size_t(size - 1));
        // With size 8 the text "ANIMAL,PLANT" is cut to its first seven characters, "ANIMAL,",
        // while the return value stays 2.
        std::memcpy(out, text.data(), k);
        out[k] = '\0';
    }
    return n;
}

}  // namespace wb::dicje
