#pragma once
// The inflected forms of an English word (TS_getConjList), NUL-separated with the word first:
// "N" its plural; "V" past, past participle, third person and -ing; "A" comparative and
// superlative. Irregular forms come from the generated table of the dictionary layer.

#include <cstdint>

#include "wb/trbuffers.h"

namespace wb::engine::dictionary {

// The number of strings written; -1001 for an unknown kind or word; the store's too-small
// code (with *size set to what is needed) when the answer does not fit within *size, never
// more than a TRInfo holds.
int getConjList(const char* kind, const char* word, uint32_t* size, TRInfo* result);

}  // namespace wb::engine::dictionary
