/*
 * Pairs each language with its own cooked sentence and sentence difference classes, so that
 * callers work through the interfaces alone. The filling overloads build on the virtual
 * no-argument creator, and a difference is made only for a query of the factory's own class. Two
 * free functions split a language pair into its source and target factories.
 */
#include "transmem/engine/lang_factory.h"

namespace quintaris::engine::tm {

ILangFactory::~ILangFactory() = default;

std::unique_ptr<ICookedSentence> ILangFactory::createCookedSentence(const std::string& text,
                                                                    bool first,
                                                                    bool second) const {
    // The virtual overload picks the concrete class, so a new language overrides that one and both
    // filling overloads follow.
    auto sentence = createCookedSentence();
    sentence->setSentence(text, first, second);
    return sentence;
}

std::unique_ptr<ICookedSentence> ILangFactory::createCookedSentence(
    const std::vector<std::string>& words, bool first, bool second) const {
    auto sentence = createCookedSentence();
    sentence->setSentence(words, first, second);
    return sentence;
}

std::unique_ptr<ISentenceDiff> LangFactoryE::createSentenceDiff(const ICookedSentence& query,
                                                                int mode) const {
    // The pointer cast gives null for another language's sentence, where a reference cast would
    // throw.
    const auto* e = dynamic_cast<const CookedSentenceE*>(&query);
    return e ? std::make_unique<SentenceDiffE>(*e, mode) : nullptr;
}

std::unique_ptr<ISentenceDiff> LangFactoryJ::createSentenceDiff(const ICookedSentence& query,
                                                                int mode) const {
    const auto* j = dynamic_cast<const CookedSentenceJ*>(&query);
    return j ? std::make_unique<SentenceDiffJ>(*j, mode) : nullptr;
}

std::shared_ptr<const ILangFactory> ILangFactory::createLangFactory(int languageCode) {
    if (languageCode == 1) return std::make_shared<LangFactoryE>();
    return std::make_shared<LangFactoryJ>();
}

// Unknown pairs are turned away here, because createLangFactory answers any code but 1 with
// Japanese.
std::shared_ptr<const ILangFactory> createSourceLang(int pairSpec) {
    if (pairSpec == 0x102) return ILangFactory::createLangFactory(1);
    if (pairSpec == 0x201) return ILangFactory::createLangFactory(2);
    return nullptr;
}

std::shared_ptr<const ILangFactory> createTargetLang(int pairSpec) {
    if (pairSpec == 0x102) return ILangFactory::createLangFactory(2);
    if (pairSpec == 0x201) return ILangFactory::createLangFactory(1);
    return nullptr;
}

}  // namespace quintaris::engine::tm
