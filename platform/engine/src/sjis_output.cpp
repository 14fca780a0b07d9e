#include "sjis_text.h"

namespace wb::engine {

SjisOutput encodeTerms(const TransferResult& result) {
    SjisOutput out;
    out.termStart.reserve(result.terms.size() + 1);
    for (const Term& term : result.terms) {
        out.termStart.push_back(uint32_t(out.text.size()));
        out.text += toSjis(term.text);
    }
    out.termStart.push_back(uint32_t(out.text.size()));
    return out;
}

}  // namespace wb::engine
