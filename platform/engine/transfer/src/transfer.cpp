// The transfer core: a first word-by-word version.

#include "wb/engine/transfer.h"

#include "text_util.h"
#include "tokenize.h"

namespace wb::engine {

struct Transfer::Impl {
    std::vector<std::shared_ptr<const Lexicon>> lexicons;

    // First lexicon that knows the headword (exact form, then irregular base form).
    bool find(std::string_view norm, Word& w) const {
        for (const auto& lex : lexicons) {
            auto entries = lex->lookup(norm);
            std::string lemma(norm);
            if (entries.empty()) {
                for (const auto& base : lex->baseForms(norm)) {
                    entries = lex->lookup(base);
                    if (!entries.empty()) {
                        lemma = base;
                        break;
                    }
                }
            }
            if (entries.empty()) continue;
            w.lemma = lemma;
            w.wordClass = entries.front().wordClass;
            w.candidates = entries.front().translations;
            w.dictId = lex->dictId();
            return true;
        }
        return false;
    }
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
    (void)options;
    (void)pattern;
    TransferResult r;
    r.nodes.push_back(Node{1, -1, 0, 0});
    for (const auto& tok : tokenize(english, units)) {
        Word w;
        w.srcStart = tok.start;
        w.srcEnd = tok.end;
        w.surface = tok.surface;
        w.lemma = tok.norm;
        w.node = 0;
        int index = static_cast<int>(r.words.size());
        std::string text;
        if (tok.kind == TokenKind::Punct) {
            w.wordClass = WordClass::Punctuation;
            text = tok.norm == "." ? "。" : tok.norm == "," ? "、" : tok.norm == "?" ? "？" : tok.norm;
        } else if (tok.kind == TokenKind::Number) {
            w.wordClass = WordClass::Number;
            text = tok.surface;
        } else if (impl_->find(tok.norm, w)) {
            auto ov = overrides.find(index);
            w.chosen = 0;
            if (ov != overrides.end() && ov->second >= 0 &&
                ov->second < static_cast<int>(w.candidates.size()))
                w.chosen = ov->second;
            text = w.candidates[w.chosen];
        } else {
            text = tok.surface;
        }
        r.words.push_back(std::move(w));
        r.terms.push_back(Term{text, index});
    }
    if (!r.words.empty()) r.nodes[0].lastWord = static_cast<int>(r.words.size()) - 1;
    return r;
}

std::vector<TransferResult> Transfer::alternatives(std::string_view english,
                                                   const TransferOptions& options, int max) {
    std::vector<TransferResult> out;
    if (max <= 0) return out;
    out.push_back(translate(english, options));
    const auto& words = out.front().words;
    for (size_t i = 0; i < words.size() && static_cast<int>(out.size()) < max; ++i) {
        for (size_t c = 1; c < words[i].candidates.size() && static_cast<int>(out.size()) < max;
             ++c) {
            auto alt = translate(english, options, {{static_cast<int>(i), static_cast<int>(c)}});
            bool seen = false;
            for (const auto& o : out) seen = seen || o.output() == alt.output();
            if (!seen) out.push_back(std::move(alt));
        }
    }
    return out;
}

}  // namespace wb::engine
