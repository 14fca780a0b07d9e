#include "sjis_text.h"

namespace wb::engine {

SjisOutput encodeTerms(const TransferResult& result) {
    SjisOutput out;
    out.termStart.reserve(result.terms.size() + 1);
    // (room for the longest conversion: two bytes a UTF-8 byte)
    std::size_t room = 0;
    for (const Term& term : result.terms) room += term.text.size();
    out.text.reserve(2 * room);
    for (const Term& term : result.terms) {
        out.termStart.push_back(uint32_t(out.text.size()));
        appendSjis(out.text, term.text);
    }
    out.termStart.push_back(uint32_t(out.text.size()));
    return out;
}

}  // namespace wb::engine
