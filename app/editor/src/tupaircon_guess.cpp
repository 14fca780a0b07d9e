// The guess panel and TUPairCon's showGuessPanel.
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "wb/edition.h"
#include "wb/editor/tueditview.h"
#include "wb/editor/tuguesspanel.h"
#include "wb/editor/tupaircon.h"
#include "wb/tudocument.h"

namespace wb::editor {

// Keeps one shared spelling dialog working on the editor of the controller that last opened it.
// showGuessPanel sets the panel's language and target. The panel's buttons then go back through
// target() to guessPanelFindNext, which runs checkSpelling, reads the word left selected and fills
// the panel with that word and its guesses. The panel's language code is what picks the dictionary
// for the guesses, so it has to be set before a word is looked up.
QString TUGuessPanelLanguage(bool ej, int column, bool multiLang, int indexOfLang) {
    const int foreign = ej ? kTUColumnHeadEdit : kTUColumnTailEdit;
    if (multiLang && column == foreign) {
        static const char* const languages[] = {"fr", "de", "es", "pt", "it", "ko", "zh", "zh"};
        if (indexOfLang >= 0 && indexOfLang < 8) return QString::fromLatin1(languages[indexOfLang]);
    }
    return QStringLiteral("en");
}

// "de" gives "de_DE". The codes "ko" and "zh" are not in the table and give a null string, for
// which guessPanelFindNext builds no checker and shows the word without guesses.
QString TUGuessDictionaryForLanguage(const QString& language) {
    static const char* const pairs[][2] = {{"en", "en_US"}, {"fr", "fr_FR"}, {"de", "de_DE"},
                                           {"es", "es_ES"}, {"pt", "pt_PT"}, {"it", "it_IT"}};
    for (const auto& p : pairs)
        if (language == QLatin1String(p[0])) return QString::fromLatin1(p[1]);
    return {};
}

namespace {
// Turns null if the dialog is destroyed, so sharedGuessPanel builds a new one instead of handing
// out a dangling reference.
QPointer<TUGuessPanel> sGuessPanel;
}

TUGuessPanel& TUGuessPanel::sharedGuessPanel() {
    if (!sGuessPanel) sGuessPanel = new TUGuessPanel();
    return *sGuessPanel;
}

TUGuessPanel::TUGuessPanel() : QDialog(nullptr, Qt::Tool) {
    setObjectName(QStringLiteral("TUGuessPanel"));
    setWindowTitle(tr("Spelling"));
    auto* box = new QVBoxLayout(this);
    word_ = new QLineEdit(this);
    list_ = new QListWidget(this);
    languageLabel_ = new QLabel(this);
    box->addWidget(word_);
    box->addWidget(list_);
    box->addWidget(languageLabel_);
    auto* buttons = new QHBoxLayout;
    auto* changeButton = new QPushButton(tr("Change"), this);
    auto* next = new QPushButton(tr("Find Next"), this);
    buttons->addWidget(changeButton);
    buttons->addWidget(next);
    box->addLayout(buttons);
    connect(next, &QPushButton::clicked, this, [this] { findNext(); });
    connect(changeButton, &QPushButton::clicked, this, [this] { change(); });
    // Picking a guess copies it into the word field. Emptying a list that has a current entry also
    // fires this, with an empty text.
    connect(list_, &QListWidget::currentTextChanged, word_, &QLineEdit::setText);
    setLanguage(QStringLiteral("en"));
}

void TUGuessPanel::clear() {
    word_->clear();
    list_->clear();
}

void TUGuessPanel::setLanguage(const QString& language) {
    language_ = language;
    languageLabel_->setText(language);
}

void TUGuessPanel::setWord(const QString& word, const QStringList& guesses) {
    // The list is filled before the word is set: a change of its current entry writes into the
    // word field and would overwrite the new word.
    list_->clear();
    list_->addItems(guesses);
    word_->setText(word);
}

QString TUGuessPanel::word() const { return word_->text(); }

QStringList TUGuessPanel::guesses() const {
    QStringList out;
    for (int i = 0; i < list_->count(); ++i) out << list_->item(i)->text();
    return out;
}

void TUGuessPanel::setTarget(TUPairCon* controller) {
    target_ = controller;
    targetWindow_ = controller ? controller->pairWin() : nullptr;
}

// The remembered window vouches for the controller: without a window there is no target, and the
// buttons do nothing.
TUPairCon* TUGuessPanel::target() const { return targetWindow_ ? target_ : nullptr; }

void TUGuessPanel::findNext() {
    if (TUPairCon* con = target()) con->guessPanelFindNext();
}

void TUGuessPanel::change(const QString& guess) {
    TUPairCon* con = target();
    TUEditView* editor = con && con->gridView() ? con->gridView()->editor() : nullptr;
    if (!editor || !editor->textCursor().hasSelection()) return;
    QString text = guess;
    // An explicit guess comes first, then the current list entry, then the word field.
    if (text.isEmpty()) text = list_->currentItem() ? list_->currentItem()->text() : word_->text();
    // Inserting an empty text would delete the selected word.
    if (text.isEmpty()) return;
    // Typed as the user would type it: the cell's typing rules apply.
    editor->insertPlainText(text);
    con->guessPanelFindNext();
}

// ---- TUPairCon ----

void TUPairCon::showGuessPanel() {
    clearMessage();
    TUGuessPanel& panel = TUGuessPanel::sharedGuessPanel();
    panel.clear();
    panel.setLanguage(QStringLiteral("en"));
    panel.setTarget(this);
    const wb::editor::TUPairView* view = gridView();
    if (view && view->editor() && document_->useMultiLang())
        panel.setLanguage(TUGuessPanelLanguage(wb::Edition::current() == wb::EditionKind::EJ,
                                               view->editGrid().x, true, document_->indexOfLang()));
    // A panel already on screen moves on to the next word. One just opened stays empty until Find
    // Next is pressed.
    if (panel.isVisible()) {
        guessPanelFindNext();
    } else {
        panel.show();
    }
}

void TUPairCon::guessPanelFindNext() {
    TUGuessPanel& panel = TUGuessPanel::sharedGuessPanel();
    // The check may jump to another row, so the view's editor is looked up only afterwards.
    checkSpelling();
    wb::editor::TUPairView* view = gridView();
    TUEditView* editor = view ? view->editor() : nullptr;
    if (!editor || !editor->textCursor().hasSelection()) {
        panel.clear();
        return;
    }
    // The word found, with the guesses of the panel's language.
    const QString word = editor->textCursor().selectedText();
    const QString dictionary = TUGuessDictionaryForLanguage(panel.language());
    std::unique_ptr<TUSpellChecker> checker =
        dictionary.isEmpty() ? nullptr : makeSpellChecker(dictionary);
    panel.setWord(word, checker ? checker->suggestions(word) : QStringList());
}

}  // namespace wb::editor
