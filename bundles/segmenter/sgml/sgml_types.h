#pragma once
// Records of the SGML parser's grammars. They live in the parse's arena (arena.h) and die with
// it; nothing here owns anything.

namespace fendrel {

// One token of a name group or content model; a group is a chain of these.
struct SGML_GRP_EXCEPT;
struct SGML_GROUP {
    SGML_GROUP* next;
    SGML_GROUP* tail;  // in the first token: the last one of the chain, once known
    long cls;          // 0 name group token, 1 content model token
    long type;         // SgmlGroupType
    void* content;     // name, nested group, reference name, keyword or literal text
    long rank;
    char connector;  // ',' '|' '&' joining this token to the next; 0 on the last
    char occurrence;  // '?' '+' '*' or 0
    SGML_GRP_EXCEPT* exceptions;

    const char* text() const { return static_cast<const char*>(content); }
    const SGML_GROUP* group() const { return static_cast<const SGML_GROUP*>(content); }
};

enum SgmlGroupType : long {
    kGrpName = 0,
    kGrpGroup = 1,
    kGrpDataTag = 2,
    kGrpReference = 3,
    kGrpKeyword = 4,
    kGrpLiteral = 5,
};

struct SGML_GRP_EXCEPT {
    SGML_GROUP* exclusions;
    SGML_GROUP* inclusions;
};

struct SGML_GRP_DTAG {
    const char* name;
    SGML_GROUP* pattern;
};

// Text types of entities.
enum ENTTXT_TYPE : long {
    kEntNone = 0,
    kEntInternal = 1,  // a literal, already expanded
    kEntCdata = 2,
    kEntSdata = 3,
    kEntPi = 4,
    kEntStartTag = 5,
    kEntEndTag = 6,
    kEntMs = 7,
    kEntMd = 8,
    kEntExternal = 9,  // the system identifier
};

enum ENT_TYPE : long { kEntParameter = 1, kEntGeneral = 2 };

struct SGML_ENT_TEXT {
    long type;  // ENTTXT_TYPE
    char* text;
};

// One piece of a literal: text, or a parameter entity reference.
struct SGML_LITSTR {
    SGML_LITSTR* next;
    SGML_LITSTR* tail;
    long kind;  // 0 text, 1 reference
    char* text;
};

// Omitted-tag minimization of an element declaration.
enum TK_OTAG_KIND : long {
    kOtagNone = 0,
    kOtagBoth = 1,      // - -
    kOtagStart = 2,     // O -
    kOtagEnd = 3,       // - O
    kOtagNeither = 4,   // O O
};

// Content of an element declaration: declared content or a model.
enum ELMCON_TYPE : long { kElmDeclared = 0, kElmModel = 1 };
enum DeclaredContent : long { kConCdata = 1, kConRcdata = 2, kConEmpty = 3 };

// A piece of the document with its place in the file (chains of them: next, previous, and
// the last one in the first record).
struct TOKEN_POS {
    TOKEN_POS* next;
    TOKEN_POS* previous;
    TOKEN_POS* tail;
    long offset;
    long length;
    long kind;
    long value;
};

// The value of a DTD token: where it starts in the outer file, and its text.
struct DtdTokenValue {
    long offset;
    const char* text;
};

// Token codes shared by the DTD scanner and grammar.
enum DtdToken : int {
    kTokName = 257,
    kTokNumberToken = 259,
    kTokNumber = 260,
    kTokMdClose = 262,
    kTokDsOpen = 266,
    kTokDsClose = 267,
    kTokGrpOpen = 268,
    kTokGrpClose = 269,
    kTokEquals = 270,
    kTokAnd = 272,
    kTokOr = 273,
    kTokPlus = 274,
    kTokMinus = 275,
    kTokSeq = 276,
    kTokOpt = 277,
    kTokRep = 278,
    kTokDtgOpen = 279,
    kTokDtgClose = 280,
    kTokLita = 283,
    kTokLit = 284,
    kTokPeroBlank = 286,
    kTokKwFirst = 289,
    kTokRniFirst = 329,
    kTokMdFirst = 343,
    kTokMinBoth = 354,
    kTokMinStart = 355,
    kTokMinEnd = 356,
    kTokMinNeither = 357,
    kTokGrpOpt = 358,
    kTokGrpPlus = 359,
    kTokGrpRep = 360,
    kTokLitText = 361,
    kTokPeRef = 363,
    kTokOther = 370,  // in a prolog: where the instance starts
};

}  // namespace fendrel
