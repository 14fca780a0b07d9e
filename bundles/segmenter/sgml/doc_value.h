/*
 * Fixes the numbers that the instance scanner and its grammar must agree on, and the kinds that
 * mark token positions. Token codes start above 255, which leaves the lower values to single
 * characters.
 */
#pragma once
// Tokens of the document instance scanner and grammar.

#include "sgml_types.h"

namespace fendrel {

enum DocToken : int {
    kDocName = 257,
    kDocMdc = 262,
    kDocStago = 263,
    kDocEtago = 264,
    kDocTagc = 265,
    kDocEq = 270,
    kDocNet = 271,
    kDocMsEnd = 282,
    kDocUselink = 283,
    kDocUsemap = 284,
    kDocDefault = 285,
    kDocEmpty = 286,
    kDocInitial = 287,
    kDocRestore = 288,
    kDocWord = 289,
    kDocNameGroup = 290,
    kDocEntRef = 291,
    kDocPeRef = 292,
    kDocCharRef = 293,
    kDocData = 294,
    kDocLineEnd = 295,
    kDocComment = 297,
    kDocMsInclude = 299,
    kDocMsIgnore = 300,
    kDocError = 301,
};

// Kinds of token positions.
enum TOKEN_KIND : long {
    // The enum is based on long, the type of the kind argument of create_TOKEN_POS() and
    // create_pos().
    kKindToken = 0,
    kKindStartTag = 1,
    kKindEndTag = 2,
    kKindNullEnd = 3,
    kKindData = 4,
    kKindLineEnd = 5,
    kKindEntRef = 6,
    kKindCharRef = 7,
    kKindMarkup = 9,
};

}  // namespace fendrel
