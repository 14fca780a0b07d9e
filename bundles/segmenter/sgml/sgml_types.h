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
    kDtdName = 257,
    kDtdNumberToken = 259,
    kDtdNumber = 260,
    kDtdMdClose = 262,
    kDtdDsOpen = 266,
    kDtdDsClose = 267,
    kDtdGrpOpen = 268,
    kDtdGrpClose = 269,
    kDtdEquals = 270,
    kDtdAnd = 272,
    kDtdOr = 273,
    kDtdPlus = 274,
    kDtdMinus = 275,
    kDtdSeq = 276,
    kDtdOpt = 277,
    kDtdRep = 278,
    kDtdDtgOpen = 279,
    kDtdDtgClose = 280,
    kDtdLita = 283,
    kDtdLit = 284,
    kDtdPeroBlank = 286,
    kDtdKwFirst = 289,
    kDtdRniFirst = 329,
    kDtdMdFirst = 343,
    kDtdMinBoth = 354,
    kDtdMinStart = 355,
    kDtdMinEnd = 356,
    kDtdMinNeither = 357,
    kDtdGrpOpt = 358,
    kDtdGrpPlus = 359,
    kDtdGrpRep = 360,
    kDtdLitText = 361,
    kDtdPeRef = 363,
    kDtdOther = 370,  // in a prolog: where the instance starts
};

}  // namespace fendrel
