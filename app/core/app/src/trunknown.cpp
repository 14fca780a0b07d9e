/*
 * Walks through the originals of a pair view looking for words that a search function reports, and
 * drives a modeless panel to step through, replace or register them. The view's editor selection
 * is the cursor that both classes share: scanUnregWord selects the word it finds, and the next
 * scan and the replacement start from that selection. The walk goes from the edited row to the
 * last displayed pair and does not wrap around.
 */
#include "wb/app/trunknown.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdlib>
#include <cstring>

#include "wb/alert.h"
#include "wb/string_tables.h"
#include "wb/textconv.h"

namespace {

QString message(const char* key) {
    return wb::localizedString(QStringLiteral("Message"), QString::fromLatin1(key));
}

void alert(QWidget* window, const char* key) {
    wb::Alert a;
    a.message = wb::localizedString(QStringLiteral("Localizable"), QString::fromLatin1(key));
    a.buttons = {wb::localizedString(QStringLiteral("Localizable"), QStringLiteral("OK"))};
    a.window = window;
    wb::showAlert(a);
}

// Apostrophe and hyphen count, so "don't" and "well-known" are one word each.
bool isWordCharacter(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('\'') || c == QLatin1Char('-'); }

}  // namespace

// ---- the pair view's walk ----

TUPairViewUnknown::TUPairViewUnknown(TUUnknownWordPairView& view, Search search)
    : _view(view), _search(std::move(search)) {}

// The panel is also a child of the view's window. If the window deleted it first, the guarded
// pointer is null and the delete does nothing.
TUPairViewUnknown::~TUPairViewUnknown() { delete __sharedUnknownCtlr.data(); }

TRUnknownCtlr& TUPairViewUnknown::sharedUnknownCtlr() {
    if (!__sharedUnknownCtlr) {
        __sharedUnknownCtlr = new TRUnknownCtlr(_view.window());
        __sharedUnknownCtlr->setTaiyakuView(this);
    }
    return *__sharedUnknownCtlr;
}

// Searches the edited row from start and each later row from 0, then selects the first word found.
// With four pairs, row 2 edited and start 5, it looks at row 2 from 5 and row 3 from 0. The result
// is empty when no original is being edited, no search function is set or nothing is found; the
// editor is then left as it was.
QString TUPairViewUnknown::scanUnregWord(qsizetype start) {
    const int edited = _view.editedOriginalRow();
    if (edited < 0 || !_search) return QString();
    const int count = _view.displayedPairCount();
    for (int row = edited; row < count; ++row) {
        const QString original = _view.originalOfDisplayedPair(row);
        // Goes into the search as the place to begin and is used afterwards as the place of the
        // word found.
        TUTextRange range{row == edited ? start : 0, 0};
        // Nothing is left to search in this row; this also skips empty originals.
        if (original.size() <= range.location) continue;
        const QString word = _search(original, &range);
        if (word.isEmpty()) continue;
        // The old edit is closed before the found row is opened, and the selection comes last
        // because it applies to the newly opened editor.
        _view.endEditing();
        _view.startEditingOriginal(row);
        _view.setEditorSelection(range);
        _view.setNeedsDisplay();
        return word;
    }
    return QString();
}

void TUPairViewUnknown::showUnknownPanel() {
    qsizetype start = 0;
    if (_view.editedOriginalRow() >= 0) {
        // The start of the word at the insertion point.
        const QString text = _view.originalOfDisplayedPair(_view.editedOriginalRow());
        start = std::min<qsizetype>(_view.editorSelection().location, text.size());
        while (start > 0 && isWordCharacter(text.at(start - 1))) --start;
    }
    _view.resetPairSelection();
    const QString word = scanUnregWord(start);
    if (word.isEmpty()) {
        _view.setMessage(message("No unregistered word"));
        return;
    }
    _view.setMessage(QString());
    sharedUnknownCtlr().showPanel(_view.window(), word);
}

// Goes on after the end of the selection, so the current word is not found again: a selection at 4
// with length 7 continues at 11.
QString TUPairViewUnknown::getUnregWord() {
    const TUTextRange selection = _view.editorSelection();
    return scanUnregWord(selection.location + selection.length);
}

// Replaces the selected word in the edited original. Text equal to the selection only brings an
// alert and changes nothing.
void TUPairViewUnknown::replaceUnknown(const QString& text) {
    const int row = _view.editedOriginalRow();
    if (row < 0) return;
    const TUTextRange selection = _view.editorSelection();
    const QString selected = _view.originalOfDisplayedPair(row).mid(selection.location, selection.length);
    if (text == selected) {
        alert(_view.window(), "replace unknown string is same to input string");
        return;
    }
    _view.replaceEditorSelection(text);
    // Selects the new text, so the next search starts behind it. Replacing "foo" at 4 with "food"
    // selects 4 to 8, and the search goes on at 8.
    _view.setEditorSelection({selection.location, text.size()});
}

// ---- the panel ----

TRUnknownCtlr::TRUnknownCtlr(QWidget* parent) : QDialog(parent), _wordField(new QLineEdit(this)) {
    setObjectName(QStringLiteral("TRUnknown"));
    setWindowTitle(tr("Unregistered Word"));
    // Modeless, so the pair view stays usable while the panel is open.
    setModal(false);
    _wordField->setObjectName(QStringLiteral("wordField"));
    auto* next = new QPushButton(tr("Next"), this);
    auto* replaceButton = new QPushButton(tr("Replace"), this);
    auto* regist = new QPushButton(tr("Register"), this);
    auto* close = new QPushButton(tr("Close"), this);
    next->setObjectName(QStringLiteral("next"));
    replaceButton->setObjectName(QStringLiteral("replace"));
    regist->setObjectName(QStringLiteral("register"));
    close->setObjectName(QStringLiteral("close"));
    next->setDefault(true);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {regist, replaceButton, next, close}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Word not in any dictionary:"), this));
    layout->addWidget(_wordField);
    layout->addLayout(buttons);
    connect(next, &QPushButton::clicked, this, &TRUnknownCtlr::nextSearch);
    connect(replaceButton, &QPushButton::clicked, this, &TRUnknownCtlr::replace);
    connect(regist, &QPushButton::clicked, this, &TRUnknownCtlr::registDict);
    connect(close, &QPushButton::clicked, this, &TRUnknownCtlr::dialogCancel);
    // textEdited is sent for the user's typing but not for setText, so putting the old text back
    // in controlTextDidChange does not call it again.
    connect(_wordField, &QLineEdit::textEdited, this, &TRUnknownCtlr::controlTextDidChange);
}

bool TRUnknownCtlr::showPanel(QWidget*, const QString& word) {
    _wordField->setText(word);
    // The last accepted text, to which controlTextDidChange goes back when the input gets too
    // long.
    saveInpitString = word;
    _wordField->selectAll();
    show();
    raise();
    return false;
}

void TRUnknownCtlr::nextSearch() {
    if (!_pairView) return;
    const QString word = _pairView->getUnregWord();
    if (!word.isEmpty()) {
        _wordField->setText(word);
        saveInpitString = word;
        _wordField->selectAll();
        return;
    }
    _pairView->view().setMessage(message("Reached to the last"));
    close();
}

void TRUnknownCtlr::replace() {
    if (!_pairView) return;
    _pairView->replaceUnknown(_wordField->text());
    nextSearch();
}

void TRUnknownCtlr::registDict() {
    if (_pairView) _pairView->view().doRegister(this);
}

void TRUnknownCtlr::dialogCancel() { close(); }

// Limits the word by its length in Shift-JIS bytes, not in characters: a kanji counts as two.
// Input over the limit is put back to the last accepted text; other convertible input becomes the
// new accepted text.
void TRUnknownCtlr::controlTextDidChange() {
    const QString text = _wordField->text();
    char* bytes = createSJISStringFromNSString(text);
    if (!bytes) return;  // not convertible: neither checked nor kept
    const std::size_t length = std::strlen(bytes);
    // The converted string belongs to the caller and is released with free, not delete.
    std::free(bytes);
    if (length > std::size_t(kMaxWordBytes)) {
        _wordField->setText(saveInpitString);
        alert(this, "Max sentence length error");
    }
    saveInpitString = _wordField->text();
}
