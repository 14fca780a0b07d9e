#pragma once
// td_get_data: decodes the Japanese-to-English engine's analysis data into the word table
// the translation manager reads (the same layout as the EJ decoder's, wb/tdecoder.h). Plain
// C++ with a C entry point: no exception leaves it.
//
// The data: bytes 0 and 1 are not read; from byte 2 a variable-length count, that many
// variable-length numbers (each stored as the next 16-bit word of the table, low 16 bits),
// then two NUL-terminated strings, copied after the last word. A variable-length number from
// its first byte b: 0xFF is -1; below 0x80 b; 10xxxxxx + one byte; 110xxxxx + two bytes;
// 111xxxxx + three bytes. A count of -1 or 0 writes no word.
//
// The space for words and strings is size less 10 bytes. Every read stays within length and
// every write within that space.

#include <cstddef>
#include <cstdint>

// Result codes: 0; -1 for a missing argument or a table too small (strings that do not fit
// answer -1 after the words were written); kTDJeErrDamaged when the data ends inside a
// number or a string.
inline constexpr int kTDJeErrMissing = -1;
inline constexpr int kTDJeErrDamaged = -2;

extern "C" int td_get_data(const unsigned char* data, std::size_t length, unsigned char* out,
                           std::size_t size);

// The count of words the data holds (read as td_get_data reads it): 0, or kTDJeErrMissing /
// kTDJeErrDamaged as td_get_data answers them.
extern "C" int td_get_count(const unsigned char* data, std::size_t length, long* count);
