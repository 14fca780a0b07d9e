#pragma once
// Spelling of the pair editor's cells over Hunspell. No grammar checker exists here: the
// editor keeps its grammar flag, and nothing is checked for grammar.
//
// Thread safety: one checker per thread.

#include <QString>
#include <QStringList>
#include <memory>

#include "wb/attributed_text.h"

class Hunspell;

namespace wb::editor {

class TUSpellChecker {
public:
    virtual ~TUSpellChecker() = default;
    virtual bool isCorrect(const QString& word) = 0;
    virtual QStringList suggestions(const QString& word) = 0;
};

class TUHunspellChecker : public TUSpellChecker {
public:
    TUHunspellChecker(const QString& affPath, const QString& dicPath);
    ~TUHunspellChecker() override;
    // The dictionary of a language ("en_US") in `folder`; null when it is not installed.
    static std::unique_ptr<TUHunspellChecker> forLanguage(const QString& language,
                                                          const QString& folder = QStringLiteral("/usr/share/hunspell"));
    bool isCorrect(const QString& word) override;
    QStringList suggestions(const QString& word) override;

private:
    std::unique_ptr<Hunspell> hunspell_;
    bool utf8_ = true;
};

// The first misspelled word at or after `start` ({start, 0}-style empty range at the text's
// length when none). Words are found by Unicode word boundaries; those without a letter are
// skipped.
wb::TextRange TUCheckSpellWithString(TUSpellChecker& checker, const QString& text, qsizetype start,
                                     qsizetype end = -1);

// The dictionary language of a column: English for the original (EJ) or translation (JE);
// in a multi-language mode the foreign column by the language index (0 fr, 1 de, 2 es, 3 pt,
// 4 it; 5 ko and 6, 7 zh have none: empty).
QString TUSpellLanguage(bool ej, int column, bool multiLang, int indexOfLang);

}  // namespace wb::editor
