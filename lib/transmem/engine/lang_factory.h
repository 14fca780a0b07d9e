#pragma once
// Language factories: the cooked sentences and sentence differences of one language.

#include <memory>
#include <string>
#include <vector>

#include "transmem/engine/cooked_sentence.h"
#include "transmem/engine/sentence_diff.h"

namespace quintaris::engine::tm {

class ILangFactory {
public:
    virtual ~ILangFactory();
    virtual std::string getLangName() const = 0;
    virtual std::string getDefaultDatabaseFilename() const { return "ebdb"; }
    virtual void initMorphAnalyzer(const std::string&) {}
    virtual void termMorphAnalyzer() {}
    virtual std::unique_ptr<ICookedSentence> createCookedSentence() const = 0;
    std::unique_ptr<ICookedSentence> createCookedSentence(const std::string& text, bool first,
                                                          bool second) const;
    std::unique_ptr<ICookedSentence> createCookedSentence(const std::vector<std::string>& words,
                                                          bool first, bool second) const;
    // Null when the query is not of this factory's language.
    virtual std::unique_ptr<ISentenceDiff> createSentenceDiff(const ICookedSentence& query,
                                                              int mode) const = 0;
    // No language offers one.
    virtual void* createExamSentChecker(const void*) const { return nullptr; }

    // English for code 1, Japanese for any other code.
    static std::shared_ptr<const ILangFactory> createLangFactory(int languageCode);
};

class LangFactoryE : public ILangFactory {
public:
    std::string getLangName() const override { return "en"; }
    std::unique_ptr<ICookedSentence> createCookedSentence() const override {
        return std::make_unique<CookedSentenceE>();
    }
    std::unique_ptr<ISentenceDiff> createSentenceDiff(const ICookedSentence& query,
                                                      int mode) const override;
};

class LangFactoryJ : public ILangFactory {
public:
    std::string getLangName() const override { return "ja"; }
    std::unique_ptr<ICookedSentence> createCookedSentence() const override {
        return std::make_unique<CookedSentenceJ>();
    }
    std::unique_ptr<ISentenceDiff> createSentenceDiff(const ICookedSentence& query,
                                                      int mode) const override;
};

// Language pairs: 0x102 English to Japanese, 0x201 Japanese to English; null otherwise.
std::shared_ptr<const ILangFactory> createSourceLang(int pairSpec);
std::shared_ptr<const ILangFactory> createTargetLang(int pairSpec);

}  // namespace quintaris::engine::tm
