#pragma once
// Semantic features of dictionary sources: the EJ feature table (Japanese labels and codes),
// the feature taxonomy with three-letter codes, the display tables of Japanese-to-English
// dictionary data, and their look-ups. One list for both dictionary libraries. Labels are
// Shift-JIS.

#include <cstdint>

extern "C" {

// A row of an option table: a 64-byte label and a 32-byte code; an empty label ends a table.
struct _jeOptInfo {
    char label[64];
    char code[32];
};

// A node of the taxonomy: label, code, children (ended by a node with a null label; null for
// a leaf).
struct FeatNode {
    const char* label;
    const char* code;
    const FeatNode* children;
};

// A row of the flattened taxonomy: label, code, parent row and first child row (-1 for none).
struct FeatRow {
    const char* label;
    const char* code;
    int parent;
    int firstChild;
};

// A row of the two-column display tables {label, code}, ended by a null pair.
struct FeatPair {
    const char* label;
    const char* code;
};

}  // extern "C"

// The tables (built once, on first use).
const _jeOptInfo* ejFeatTbl();     // 36 rows and the end row; row 0 is "追加..."
const FeatNode* featListRoot();    // "意味素性" and its three children
int featListNodeCount();           // nodes of the taxonomy, the root included
const FeatPair* featListEasy();
const FeatRow* featTable();        // children before their parent
int featTableCount();
const FeatPair* dataList();
const FeatPair* SPdataList();
const FeatPair* VdataList();
const FeatPair* SdataList();
extern const char FiltList[16][10];

// Look-ups: linear, exact byte comparison, the first match wins. Buffers must hold the
// longest entry.
short EjFeatWordToCode(char* code, const char* label);
short EjFeatCodeToWord(char* label, const char* code);
int OptWordToCode(char* code, const char* label, const _jeOptInfo* table);
int OptCodeToWord(char* label, const char* code, const _jeOptInfo* table);
int tr_feat_sword(char* label, const char* code);
int tr_feat_word(char* label, const char* code);
int tr_feat_code(char* code, const char* label);
int tr_data_word(char* label, const char* code);
int tr_SPdata_word(char* label, const char* code);
int tr_patt_word(char* label, char kind, const char* code);
int tr_hit_filt(const char* code);
