#pragma once
// Input filter of imported text: one LF per line end; Shift-JIS is cleaned (half-width kana
// widened and joined with their sound marks, lead bytes without a trail dropped, control bytes
// dropped), or eight-bit Western text is transliterated to ASCII. Stateless.

#include <cstddef>
#include <cstdint>

namespace fendrel {

// Filters at most length bytes of input (stopping at a NUL) into output, which needs room for
// eight bytes per input byte with eightBit and two without. Answers the output length; no NUL is
// added. The direction has no effect.
std::size_t InFilter(char* output, const char* input, std::size_t length, int16_t direction,
                     bool eightBit);

// The full-width code for a half-width kana byte, joining a sound mark into *prev (answering 0)
// where it belongs there.
uint16_t KanaConv(uint16_t* prev, unsigned char c);

}  // namespace fendrel
