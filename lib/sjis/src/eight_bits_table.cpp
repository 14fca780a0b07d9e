#include "wb/sjis_tables.h"

// Plain-ASCII stand-ins for the Windows Latin-1 codes 0x80..0xFF, used where eight-bit text
// must reach the engine, which reads only ASCII and Shift-JIS.
// clang-format off
extern const char* const eight_bits_characters_conversion_table[128] = {
    // 0x80
    "C", " ", ",", "f", "\"", "...", "!", "!!",
    "^", "0/00", "S", "<", "OE", " ", "Z", " ",
    // 0x90
    " ", "`", "'", "\"", "\"", "*", "-", "-",
    "~", "TM", "s", ">", "oe", " ", "z", "Y",
    // 0xA0
    " ", "!", "c.", "l.", "*", "Yen", "|", "Section",
    ":", "(C)", "a", "<<", "-", "-", "(R)", "-",
    // 0xB0
    "deg.", "+/-", "2", "3", "'", "micro", "|", "*",
    ",", "1", "0", ">>", "1/4", "1/2", "3/4", "?",
    // 0xC0
    "A", "A", "A", "A", "A", "A", "AE", "C",
    "E", "E", "E", "E", "I", "I", "I", "I",
    // 0xD0
    "D", "N", "O", "O", "O", "O", "O", "*",
    "PHI", "U", "U", "U", "U", "Y", "P", "B",
    // 0xE0
    "a", "a", "a", "a", "a", "a", "ae", "c",
    "e", "e", "e", "e", "i", "i", "i", "i",
    // 0xF0
    "o", "n", "o", "o", "o", "o", "o", "/",
    "phi", "u", "u", "u", "u", "y", "p", "Y",
};
// clang-format on
