#pragma once
// The value slot shared by the DTD scanner and grammar.

#include "sgml_types.h"

namespace fendrel {

union DtdValue {
    DtdTokenValue tok;
    SGML_GROUP* grp;
    SGML_LITSTR* lit;
    SGML_GRP_EXCEPT* exc;
    SGML_ENT_TEXT* ent;
    char* str;
    long num;
};

}  // namespace fendrel
