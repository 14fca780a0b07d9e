#pragma once
// English prose 64 bytes at a time: where the CPU has the vector instructions for it, the
// counts of a stretch of plain words, numbers, symbols and single spaces come from bit masks of
// the whole stretch instead of piece by piece.

#include <cstddef>

#include "line_spec.h"

namespace fendrel::fast {

struct Span {
    int tokensEnd;  // the stretch's tokens end here (its last byte is no space); 0: no stretch
    int next;       // the piece to judge next starts here, after the stretch and its spaces
};

// The stretch at p (a word character or a symbol) of words, numbers and symbols separated by
// one to three spaces, none of whose tokens any rule but the plain word, number and symbol rules
// could take: no word touches a period, hyphen, colon or any other byte those rules do not
// take, or a comma that may belong to a number or precede a quote. The stretch ends before the
// word that touches the first such byte, or before the end of the 64 bytes. When the stretch
// holds a token, adds to counts (those of the run it is part of, which go to the unit's and the
// line's as a whole) what its tokens and the gap spaces before p add to them.
// REQUIRES: 64 bytes can be read at p.
using SpanFunction = Span (*)(const char* p, int gap, SpecCounts* counts);

// The vector instruction sets this CPU offers for spans: 0 none, 1 AVX2, 2 AVX-512.
int spanLevels();
// The span function for the given level or the highest below it that the CPU offers; null for
// none (0), where the caller counts piece by piece.
SpanFunction spanFunction(int level);

// For the input filter: copies to out the bytes at the start of in (n bytes) that are printable
// ASCII, TABs or line feeds, a vector at a time, as far as whole vectors of them go; answers
// how many it copied. copyPlainText uses the best vector instructions of this CPU (and copies
// nothing without them); copyFunction gives the function of a level as spanFunction does.
using CopyFunction = std::size_t (*)(char* out, const char* in, std::size_t n);
CopyFunction copyFunction(int level);
std::size_t copyPlainText(char* out, const char* in, std::size_t n);

// For a record's original (regularCopy in plane_text_rep.h), 64 bytes at a time: writes to out
// the length bytes of text, or those before a NUL among them, with line ends joined (a line end
// after a hyphen or, in English, before another line end dropped, any other a space in English
// and dropped in Japanese) and every blank after a blank dropped; appends a NUL and answers the
// length made. out is apart from text and has room for length + 1 bytes; no byte after text is
// read. Null where the CPU has no AVX-512 with byte compression (VBMI2).
using RegularFunction = std::size_t (*)(char* out, const char* text, std::size_t length,
                                        bool english);
RegularFunction regularFunction();

}  // namespace fendrel::fast
