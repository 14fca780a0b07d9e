#pragma once
// The Shift-JIS form of a translation, term by term (the decoding of the input is shared with
// the other engine: wb/engine/common/sjis_text.h).

#include <cstdint>
#include <string>
#include <vector>

#include "wb/engine/common/sjis_text.h"
#include "wb/engine/transfer.h"

namespace wb::engine {

// A translation in Shift-JIS with each term's byte range, computed term by term.
struct SjisOutput {
    std::string text;
    std::vector<uint32_t> termStart;  // terms.size() + 1 entries
};
SjisOutput encodeTerms(const TransferResult& result);

}  // namespace wb::engine
