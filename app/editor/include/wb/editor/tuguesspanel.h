#pragma once
// The guess panel: the spelling panel of the pair editor (our own, over Hunspell). It shows the
// misspelled word the last check found, the guesses for it and the language of the check;
// Find Next checks on from the editor's selection, Change puts the chosen guess in place of the
// word and checks on. One panel serves every document window: it works for the controller
// that showed it last, for as long as that controller's window lives.
//
// Thread safety: main thread only.

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace wb::editor {

class TUPairCon;
class TUPairWin;

// The panel's language for the edited column: "en", or, in a multi-language mode and the
// foreign-language column (2; 5 in the Japanese-to-English edition), by the document's language
// index: 0 "fr", 1 "de", 2 "es", 3 "pt", 4 "it", 5 "ko", 6 and 7 "zh".
QString TUGuessPanelLanguage(bool ej, int column, bool multiLang, int indexOfLang);
// The Hunspell dictionary of a panel language ("en" -> "en_US"); empty for "ko" and "zh",
// which have none here.
QString TUGuessDictionaryForLanguage(const QString& language);

class TUGuessPanel : public QDialog {
    Q_OBJECT

public:
    static TUGuessPanel& sharedGuessPanel();

    // Empties the word field and the guesses.
    void clear();
    void setLanguage(const QString& language);
    QString language() const { return language_; }
    void setWord(const QString& word, const QStringList& guesses);
    QString word() const;
    QStringList guesses() const;
    // The controller Find Next and Change work for (held weakly, through its window).
    void setTarget(TUPairCon* controller);
    TUPairCon* target() const;

    // The buttons' work.
    void findNext();
    // Puts `guess` (the selected guess, else the word field) in place of the editor's
    // selection, then checks on.
    void change(const QString& guess = QString());

    QLineEdit* wordField() const { return word_; }
    QListWidget* guessList() const { return list_; }

private:
    TUGuessPanel();
    QString language_;
    QLineEdit* word_;
    QListWidget* list_;
    QLabel* languageLabel_;
    TUPairCon* target_ = nullptr;
    QPointer<TUPairWin> targetWindow_;
};

}  // namespace wb::editor
