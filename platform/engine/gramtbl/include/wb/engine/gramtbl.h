#pragma once
// The engine's grammar table: which part of speech each of its word-class codes stands for.
// Process-wide, loaded at start-up and replaced as a whole; bswc2posid may run on any thread.

// Result codes of load_gramtbl.
inline constexpr int kTDErrNoRules = -1;   // grammar table missing
inline constexpr int kTDErrBadRules = -2;  // grammar table malformed

// The engine's parts of speech, as the grammar table names them.
enum PosID : int {
    PosID_Other = 0,
    PosID_Verb, PosID_Vi, PosID_Vt, PosID_Bv, PosID_Gv, PosID_Rv, PosID_Pv,
    PosID_Noun, PosID_Adj, PosID_Adv, PosID_Hv, PosID_Aux, PosID_Be, PosID_Art, PosID_Det,
    PosID_Conj, PosID_Prep, PosID_Rel, PosID_Pron, PosID_Poss, PosID_Num, PosID_Unit,
    PosID_Prop, PosID_Wh, PosID_Int, PosID_PreCls, PosID_AdvCls, PosID_CusCls, PosID_Sym,
    PosID_Count
};

// The part of speech of an engine word-class code, from the loaded grammar table;
// PosID_Other for codes the table does not name or when no table is loaded.
int bswc2posid(int bswc);

// The Shift-JIS name of a part of speech into name (at least 32 bytes): 0, or -1 for an
// unknown id (name empty).
int posid2posname(int id, char* name);

extern "C" {
// Loads the grammar table file at path (replacing the loaded one only on success):
// 0, kTDErrNoRules when it cannot be read, kTDErrBadRules when malformed.
int load_gramtbl(const char* path);
// Forgets the grammar table. 0.
int end_gramtbl(void);
}
