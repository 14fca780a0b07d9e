/*
 * Spell checking on top of Hunspell. A language code is chosen from the column being edited, a
 * checker is opened for that code if its two dictionary files exist, and a scan walks the text
 * word by word, asking the checker about each word until one is wrong.
 */
#include "wb/editor/tuspellchecker.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextBoundaryFinder>
#include <hunspell/hunspell.hxx>

#include "wb/tugrid.h"

namespace wb::editor {

TUHunspellChecker::TUHunspellChecker(const QString& affPath, const QString& dicPath)
    : hunspell_(std::make_unique<Hunspell>(QFile::encodeName(affPath).constData(),
                                           QFile::encodeName(dicPath).constData())) {
    // Hunspell works on bytes in the dictionary's own encoding. The answer is kept because words
    // going in and suggestions coming out must be converted the same way; a dictionary that isn't
    // UTF-8 is handled as Latin-1.
    utf8_ = QString::fromStdString(hunspell_->get_dict_encoding()).compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
}

TUHunspellChecker::~TUHunspellChecker() = default;

std::unique_ptr<TUHunspellChecker> TUHunspellChecker::forLanguage(const QString& language,
                                                                  const QString& folder) {
    if (language.isEmpty()) return nullptr;
    const QString aff = folder + u'/' + language + QStringLiteral(".aff");
    const QString dic = folder + u'/' + language + QStringLiteral(".dic");
    // Both files are needed, so a missing one gives null here, before Hunspell is constructed.
    if (!QFileInfo::exists(aff) || !QFileInfo::exists(dic)) return nullptr;
    return std::make_unique<TUHunspellChecker>(aff, dic);
}

bool TUHunspellChecker::isCorrect(const QString& word) {
    const QByteArray bytes = utf8_ ? word.toUtf8() : word.toLatin1();
    return hunspell_->spell(bytes.toStdString());
}

QStringList TUHunspellChecker::suggestions(const QString& word) {
    const QByteArray bytes = utf8_ ? word.toUtf8() : word.toLatin1();
    QStringList out;
    for (const std::string& s : hunspell_->suggest(bytes.toStdString()))
        out << (utf8_ ? QString::fromStdString(s) : QString::fromLatin1(s.c_str()));
    return out;
}

// Returns the first wrong word lying wholly within start and end; a negative or too large end
// means the end of the text. In "the qick fox" from 0, "the" passes, the space has no letters, and
// "qick" gives {4, 4}.
wb::TextRange TUCheckSpellWithString(TUSpellChecker& checker, const QString& text, qsizetype start,
                                     qsizetype end) {
    if (end < 0 || end > text.size()) end = text.size();
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
    words.setPosition(int(std::clamp<qsizetype>(start, 0, text.size())));
    // Stepping back keeps a word cut by start whole. With start 5 in the example the scan begins
    // at 4, and "qick" is skipped for starting too early; without the step its tail "ick" would be
    // checked as a word.
    if (!words.isAtBoundary()) words.toPreviousBoundary();
    qsizetype from = words.position();
    while (from >= 0 && from < end) {
        const qsizetype to = words.toNextBoundary();
        if (to < 0) break;
        const QString word = text.mid(from, to - from);
        bool letters = false;
        for (QChar c : word) letters = letters || c.isLetter();
        if (letters && from >= start && to <= end && !checker.isCorrect(word)) return {from, to - from};
        from = to;
    }
    // Nothing wrong was found: callers can tell by the zero length.
    return {text.size(), 0};
}

QString TUSpellLanguage(bool ej, int column, bool multiLang, int indexOfLang) {
    const int english = ej ? kTUColumnOriginal : kTUColumnTranslation;
    if (column == english) return QStringLiteral("en_US");
    const int foreign = ej ? kTUColumnHeadEdit : kTUColumnTailEdit;
    if (multiLang && column == foreign) {
        static const char* const languages[] = {"fr_FR", "de_DE", "es_ES", "pt_PT", "it_IT"};
        // An index outside the table falls through to the empty result, for which forLanguage
        // returns null. Index 1 gives "de_DE".
        if (indexOfLang >= 0 && indexOfLang < 5) return QString::fromLatin1(languages[indexOfLang]);
    }
    return {};
}

}  // namespace wb::editor
