#include "wb/engine/transfer.h"

#include "grammar.h"
#include "text_util.h"
#include "tokenize.h"

namespace wb::engine {

struct Transfer::Impl {
    Lexicons lexicons;
};

Transfer::Transfer(std::vector<std::shared_ptr<const Lexicon>> lexicons)
    : impl_(std::make_unique<Impl>()) {
    setLexicons(std::move(lexicons));
}

Transfer::~Transfer() = default;

void Transfer::setLexicons(std::vector<std::shared_ptr<const Lexicon>> lexicons) {
    impl_->lexicons.clear();
    for (auto& l : lexicons)
        if (l) impl_->lexicons.push_back(std::move(l));
}

TransferResult Transfer::translate(std::string_view english, const TransferOptions& options,
                                   const std::map<int, int>& overrides,
                                   const std::vector<ProtectedUnit>& units,
                                   const std::string* pattern) {
    (void)pattern;
    TransferResult result;
    std::vector<Token> tokens = tokenize(english, units);
    std::vector<std::vector<Reading>> readings(tokens.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == TokenKind::Word)
            readings[i] = lookupReadings(impl_->lexicons, tokens[i].norm);
        else if (tokens[i].kind == TokenKind::Other)
            readings[i] = lookupReadings(impl_->lexicons, text::lower(tokens[i].norm));
    }
    runGrammar(tokens, std::move(readings), options, overrides, result);
    return result;
}

std::vector<TransferResult> Transfer::alternatives(std::string_view english,
                                                   const TransferOptions& options, int max) {
    std::vector<TransferResult> out;
    if (max <= 0) return out;
    out.push_back(translate(english, options));
    const auto words = out.front().words;
    // Each further alternative changes one word to its next candidate, in sentence order.
    for (size_t c = 1; static_cast<int>(out.size()) < max; ++c) {
        bool any = false;
        for (size_t i = 0; i < words.size() && static_cast<int>(out.size()) < max; ++i) {
            if (words[i].chosen < 0 || c >= words[i].candidates.size()) continue;
            any = true;
            auto alt = translate(english, options, {{static_cast<int>(i), static_cast<int>(c)}});
            bool seen = false;
            for (const auto& o : out) seen = seen || o.output() == alt.output();
            if (!seen) out.push_back(std::move(alt));
        }
        if (!any) break;
    }
    return out;
}

}  // namespace wb::engine
