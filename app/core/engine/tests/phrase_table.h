#pragma once

#include <initializer_list>

#include "wb/trbuffers.h"

// A phrase table of the given entries.
inline TRPhrase table(std::initializer_list<TRPhraseEntry> entries) {
    TRPhrase p{};
    for (const auto& e : entries) p.entries[p.count++] = e;
    return p;
}
