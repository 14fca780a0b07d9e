/*
 * Upper-cases text in place with upperByte(), the mapping namecmp() compares by.
 */
#include "sp_obj.h"

namespace fendrel {

char* CSpObj::upper(char* text) {
    for (char* p = text; *p; ++p) *p = static_cast<char>(CSpObj::upperByte(static_cast<unsigned char>(*p)));
    return text;
}

}  // namespace fendrel
