#pragma once
// Common base of the segmentation bundle's parser classes: name comparison shared by every
// name-keyed tree. Stateless; safe on any thread.

namespace fendrel {

class CSpObj {
public:
    // Upper-cases the ASCII letters of the NUL-terminated text in place and answers it; every
    // other byte (Shift-JIS and Latin-1 included) stays as it is.
    static char* upper(char* text);
    // strcmp when ignoreCase is 0; otherwise compares as if both were upper-cased with upper().
    // Answers a negative number, 0 or a positive number.
    static int namecmp(const char* a, const char* b, int ignoreCase);
};

}  // namespace fendrel
