/*
 * Drives a modal panel that searches the bound pair document for the strings typed into it and
 * sets or removes phrase marks on the hits, singly or in a batch run. Opening the panel binds it
 * to a pair controller, which the actions then reach through pairCon(). A run is a chain of timer
 * ticks: a tick searches for one hit and changes its mark, so the event loop gets its turn in
 * between and the stop button stays usable. nowBatchPhrasing_ tells whether a run is wanted, while
 * hint_ keeps the view state to restore and the first hit, which shows when the search has come
 * full circle.
 */
#include "wb/webaids/batch/trbatchphrasewindowcontroller.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "wb/edition.h"
#include "wb/editor/tueditview.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tupaircon_window.h"
#include "wb/editor/tupairview.h"
#include "wb/editor/tuphrase.h"
#include "wb/plist_xml.h"
#include "wb/settings_resources.h"
#include "wb/string_tables.h"
#include "wb/textfilters.h"

namespace wb::webaids::batch {

namespace {

QString message(const char* key) {
    return wb::localizedString(QStringLiteral("Message"), QLatin1String(key));
}

// The phrase kinds offered: {"Desc", "Hint"} records of the edition's key in "PhraseType".
QList<std::pair<QString, int>> phraseKinds() {
    const QByteArray xml =
        wb::readResource(QStringLiteral("PhraseType"), QStringLiteral("plist"), nullptr);
    const wb::PlistDict table = wb::readPlistXml(xml).toDict();
    // An edition other than EJ gets the JE list.
    const QString key = wb::Edition::current() == wb::EditionKind::EJ
                            ? QStringLiteral("PhraseTypeEJ")
                            : QStringLiteral("PhraseTypeJE");
    QList<std::pair<QString, int>> kinds;
    for (const wb::PlistValue& record : table.value(key).toArray()) {
        const wb::PlistDict r = record.toDict();
        // Hint becomes the item data of the popup, and setPhraseSub() reads it back from there as
        // the tag of the mark.
        kinds.append({r.value(QStringLiteral("Desc")).toString(),
                      int(r.value(QStringLiteral("Hint")).toInt())});
    }
    return kinds;
}

}  // namespace

void TRBatchPhraseTextView::inputMethodEvent(QInputMethodEvent* event) {
    // A non-empty preedit string means that an input method is still composing. keyPressEvent()
    // reads the flag to leave Return and Tab to the composition.
    hasMarkedText_ = !event->preeditString().isEmpty();
    QPlainTextEdit::inputMethodEvent(event);
}

void TRBatchPhraseTextView::keyPressEvent(QKeyEvent* event) {
    if (!hasMarkedText_) {
        const bool shift = event->modifiers() & Qt::ShiftModifier;
        const int key = event->key();
        // A plain Return clicks the default button. Shift+Return goes on to the base class and
        // breaks the line, which is how several search strings are entered.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !shift) {
            // The panel's default button.
            if (auto* dialog = qobject_cast<QDialog*>(window())) {
                for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
                    if (b->isDefault() && b->isEnabled()) {
                        b->click();
                        return;
                    }
                }
            }
            // Return is swallowed even if no enabled default button was found, for example while
            // Find is disabled during a run, so it does not add a line.
            return;
        }
        if (key == Qt::Key_Tab) {
            focusNextChild();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

// The widgets are children of the dialog that window_ owns, and the connections use the dialog as
// their context, so both go away with it.
TRBatchPhraseWindowController::TRBatchPhraseWindowController()
    : window_(std::make_unique<QDialog>()) {
    QDialog& w = *window_;
    w.setObjectName(QStringLiteral("TRBatchPhrasePanel"));
    w.setWindowTitle(QObject::tr("Batch Phrase Marking"));
    w.setWindowModality(Qt::ApplicationModal);
    textView_ = new TRBatchPhraseTextView(&w);
    findNoCaseCheck_ = new QCheckBox(QObject::tr("Ignore case"), &w);
    phraseTypePopup_ = new QComboBox(&w);
    for (const auto& [desc, hint] : phraseKinds()) phraseTypePopup_->addItem(desc, hint);
    findButton_ = new QPushButton(QObject::tr("Find"), &w);
    setPhraseButton_ = new QPushButton(QObject::tr("Set"), &w);
    removePhraseButton_ = new QPushButton(QObject::tr("Remove"), &w);
    setAllPhraseButton_ = new QPushButton(message("BatchPhraseSet"), &w);
    removeAllPhraseButton_ = new QPushButton(message("BatchPhraseRemove"), &w);
    closeButton_ = new QPushButton(QObject::tr("Close"), &w);
    findButton_->setDefault(true);
    spin_ = new QProgressBar(&w);
    // A range from 0 to 0 turns the bar into a busy indicator; a run does not know its number of
    // hits beforehand.
    spin_->setRange(0, 0);
    statusText_ = new QLabel(&w);

    auto* layout = new QVBoxLayout(&w);
    layout->addWidget(textView_);
    auto* options = new QHBoxLayout;
    options->addWidget(findNoCaseCheck_);
    options->addWidget(phraseTypePopup_);
    layout->addLayout(options);
    auto* buttons = new QGridLayout;
    buttons->addWidget(findButton_, 0, 0);
    buttons->addWidget(setPhraseButton_, 0, 1);
    buttons->addWidget(removePhraseButton_, 0, 2);
    buttons->addWidget(setAllPhraseButton_, 1, 1);
    buttons->addWidget(removeAllPhraseButton_, 1, 2);
    buttons->addWidget(closeButton_, 1, 0);
    layout->addLayout(buttons);
    auto* status = new QHBoxLayout;
    status->addWidget(spin_);
    status->addWidget(statusText_, 1);
    layout->addLayout(status);
    spin_->hide();
    statusText_->hide();

    QObject::connect(findButton_, &QPushButton::clicked, &w, [this] { findAction(); });
    QObject::connect(setPhraseButton_, &QPushButton::clicked, &w, [this] { setPhraseAction(); });
    QObject::connect(removePhraseButton_, &QPushButton::clicked, &w,
                     [this] { removePhraseAction(); });
    QObject::connect(setAllPhraseButton_, &QPushButton::clicked, &w,
                     [this] { setAllPhraseAction(); });
    QObject::connect(removeAllPhraseButton_, &QPushButton::clicked, &w,
                     [this] { removeAllPhraseAction(); });
    QObject::connect(closeButton_, &QPushButton::clicked, &w, [this] { closePanel(); });
    // Closing the window (its close box, Escape) ends a run as the stop button does.
    QObject::connect(&w, &QDialog::finished, &w, [this] {
        if (nowBatchPhrasing_) {
            nowBatchPhrasing_ = false;
            timer_.stop();
            endBatchPhrase();
        }
    });
    // At 50 ms there are at most 20 timer steps a second, with room between them for a click on
    // the stop button.
    timer_.setInterval(50);
    QObject::connect(&timer_, &QTimer::timeout, &w, [this] { batchPhraseTask(); });
}

TRBatchPhraseWindowController::~TRBatchPhraseWindowController() = default;

TRBatchPhraseWindowController& TRBatchPhraseWindowController::sharedWinController() {
    // Created on first use and not deleted, so the dialog is not destroyed during static
    // destruction, when the application object may be gone.
    static TRBatchPhraseWindowController* shared = new TRBatchPhraseWindowController;
    return *shared;
}

// The raw pointer is handed out only while the guard, set to the pair's window, is not null.
// Callers have to handle a null result and should ask again for each action rather than keep the
// pointer.
editor::TUPairCon* TRBatchPhraseWindowController::pairCon() const {
    return pairConGuard_ ? pairCon_ : nullptr;
}

void TRBatchPhraseWindowController::openPanelWithPairCon(TUPairCon& con) {
    // A controller of another type gives null here. The panel still opens, with an empty text, and
    // its actions then do nothing.
    pairCon_ = dynamic_cast<editor::TUPairCon*>(&con);
    pairConGuard_ = pairCon_ ? pairCon_->window() : nullptr;
    // The editing cell is moved before currentWord() is read below, so the proposed word is asked
    // for after the switch to the original column.
    changeOrgGridIfNeed();
    spin_->hide();
    statusText_->hide();
    textView_->setPlainText(pairCon_ ? pairCon_->windowPart().currentWord() : QString());
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void TRBatchPhraseWindowController::closePanel() {
    // A run is wound up before the panel disappears, so that the editor gets back its cell,
    // selection and scroll position and the buttons their labels.
    if (nowBatchPhrasing_) {
        nowBatchPhrasing_ = false;
        timer_.stop();
        endBatchPhrase();
    }
    window_->hide();
}

// Each line is one search string, trimmed, and blank lines are dropped: "cat", an empty line and
// "dog" give two strings. Without this an empty string would be among the things searched for.
QStringList TRBatchPhraseWindowController::buildFindStrArray() const {
    QStringList strings;
    for (const QString& line : textView_->toPlainText().split(QLatin1Char('\n'))) {
        const QString trimmed = ::headAndEndSpaceRemoveFilter(line);
        if (!trimmed.isEmpty()) strings.append(trimmed);
    }
    return strings;
}

// Does one search with the list in arrayFindStr_, which the caller must have filled. False means
// no pair, no strings or no hit, and a run ends on it.
bool TRBatchPhraseWindowController::findSub(bool cancelControl) {
    editor::TUPairCon* con = pairCon();
    if (!con || arrayFindStr_.isEmpty()) return false;
    editor::TUFindCancel cancel;
    // Single searches pass an empty function; a batch step passes one that reports a stop request
    // while the search is going on.
    if (cancelControl) cancel = [this] { return canceled(); };
    return con->findStringArray(arrayFindStr_, false, findNoCaseCheck_->isChecked(), cancel);
}

// Keeps the row and switches to the original column, the one in which setPhraseSub() agrees to
// work. Without a view or a current row nothing changes.
void TRBatchPhraseWindowController::changeOrgGridIfNeed() {
    editor::TUPairCon* con = pairCon();
    editor::TUPairView* view = con ? con->gridView() : nullptr;
    if (!view) return;
    const TUGrid grid = view->editGrid();
    if (grid.x != kTUColumnOriginal && grid.y != kTUNilGridValue)
        view->startEditing(TUGrid{kTUColumnOriginal, grid.y});
}

void TRBatchPhraseWindowController::findAction() {
    arrayFindStr_ = buildFindStrArray();
    findSub(false);
}

// Marks the current selection, for the Set button as well as for a batch step. Outside the
// original column, or with no cell being edited, it does nothing.
void TRBatchPhraseWindowController::setPhraseSub() {
    editor::TUPairCon* con = pairCon();
    editor::TUPairView* view = con ? con->gridView() : nullptr;
    editor::TUEditView* editor = view ? view->editor() : nullptr;
    if (!editor || view->editGrid().x != kTUColumnOriginal) return;
    // An empty popup has no current data, which makes the tag 0.
    const int tag = phraseTypePopup_->currentData().toInt();
    const wb::TextRange hit = editor->selectedRange();
    // A hit inside a mark changes the mark's kind rather than nesting a new one.
    if (editor::TUGetPhrase(editor->attributedText(), hit.location).level > 0) {
        con->setPhraseType(tag);
    } else {
        con->setPhrase(tag, true);  // the edition decides whether it widens to words
    }
    // The hit stays selected, so that the next search goes on after it.
    view->setSelectedRange(hit);
}

// Counterpart of setPhraseSub(): the selection is saved around resetPhrase() for the same reason,
// to let the next search continue after the hit.
void TRBatchPhraseWindowController::removePhraseSub() {
    editor::TUPairCon* con = pairCon();
    editor::TUPairView* view = con ? con->gridView() : nullptr;
    editor::TUEditView* editor = view ? view->editor() : nullptr;
    if (!editor) return;
    const wb::TextRange hit = editor->selectedRange();
    con->resetPhrase();
    view->setSelectedRange(hit);
}

void TRBatchPhraseWindowController::setPhraseAction() { setPhraseSub(); }
void TRBatchPhraseWindowController::removePhraseAction() { removePhraseSub(); }

void TRBatchPhraseWindowController::setAllPhraseAction() {
    arrayFindStr_ = buildFindStrArray();
    batchPhraseAction(true);
}

void TRBatchPhraseWindowController::removeAllPhraseAction() {
    arrayFindStr_ = buildFindStrArray();
    batchPhraseAction(false);
}

// Serves both clicks on the run button. The first turns the flag on and starts; the second only
// turns it off, and the next tick of batchPhraseTask() sees this and restores the view.
void TRBatchPhraseWindowController::batchPhraseAction(bool set) {
    nowBatchPhrasing_ = !nowBatchPhrasing_;
    // The run's button is also its stop button: the next step's search sees the cancel.
    if (nowBatchPhrasing_) startBatchPhrase(set);
}

void TRBatchPhraseWindowController::startBatchPhrase(bool set) {
    // Starting from a fresh Hint forgets the first hit of the previous run, which could otherwise
    // end this one too early.
    hint_ = Hint{};
    hint_.setPhrase = set;
    if (editor::TUPairCon* con = pairCon(); con && con->gridView()) {
        editor::TUPairView* view = con->gridView();
        // Taken before the first search moves the editing cell; endBatchPhrase() puts these values
        // back.
        hint_.scrollPos = view->scrollY();
        hint_.curGrid = view->editGrid();
        hint_.curRange = view->editor() ? view->editor()->selectedRange() : wb::TextRange{};
    }
    spin_->show();
    statusText_->setText(set ? message("Now search and phrasing on...")
                             : message("Now search and phrasing off..."));
    statusText_->show();
    // Everything is disabled first, then the button that started the run is enabled again to serve
    // as its stop button.
    enableAllControls(false);
    QPushButton* run = set ? setAllPhraseButton_ : removeAllPhraseButton_;
    run->setEnabled(true);
    run->setText(message("BatchPhraseStop"));
    // The timer has to be active before the direct call, because batchPhraseTask() returns at once
    // otherwise. The call does the first step without waiting for a tick.
    timer_.start();
    batchPhraseTask();
}

void TRBatchPhraseWindowController::batchPhraseTask() {
    if (!timer_.isActive()) return;
    editor::TUPairCon* con = pairCon();
    if (!nowBatchPhrasing_) {
        // Stopped: the run ends after the step that was going on.
        timer_.stop();
        endBatchPhrase();
        return;
    }
    editor::TUPairView* view = con ? con->gridView() : nullptr;
    // A lost pair, an empty list and a search without a hit all end the run. The editor is checked
    // after the search because its selection is read next.
    if (!view || !findSub(true) || !view->editor()) {
        timer_.stop();
        endBatchPhrase();
        return;
    }
    const TUGrid grid = view->editGrid();
    const wb::TextRange range = view->editor()->selectedRange();
    // The first hit is remembered, and meeting it again ends the run before it is handled twice.
    // With hits A, B and C the searches give A, B, C, A, and the fourth stops; with a single hit
    // the second search stops.
    if (!hint_.hasFirstHit) {
        hint_.hasFirstHit = true;
        hint_.firstHitGrid = grid;
        hint_.firstHitRange = range;
    } else if (TUEqualGrids(grid, hint_.firstHitGrid) && range == hint_.firstHitRange) {
        // Wrapped around to where the run began.
        timer_.stop();
        endBatchPhrase();
        return;
    }
    if (hint_.setPhrase) {
        setPhraseSub();
    } else {
        removePhraseSub();
    }
}

// Common end of a run, whether finished, stopped or closed. It does not stop the timer, so callers
// do that first.
void TRBatchPhraseWindowController::endBatchPhrase() {
    editor::TUPairCon* con = pairCon();
    editor::TUPairView* view = con ? con->gridView() : nullptr;
    if (view) {
        // If no cell was being edited at the start, the one opened by the search is closed again.
        if (hint_.curGrid.x != kTUNilGridValue) {
            view->startEditing(hint_.curGrid);
            view->setSelectedRange(hint_.curRange);
        } else {
            view->endEditing();
        }
        // Scrolling comes last, so that the saved position prevails over whatever the calls above
        // did to the view.
        view->scrollPoint(QPointF(0, hint_.scrollPos));
    }
    spin_->hide();
    enableAllControls(true);
    statusText_->hide();
    setAllPhraseButton_->setText(message("BatchPhraseSet"));
    removeAllPhraseButton_->setText(message("BatchPhraseRemove"));
    nowBatchPhrasing_ = false;
}

void TRBatchPhraseWindowController::enableAllControls(bool enable) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             findButton_, setPhraseButton_, setAllPhraseButton_, removePhraseButton_,
             removeAllPhraseButton_, closeButton_, findNoCaseCheck_, phraseTypePopup_}) {
        w->setEnabled(enable);
    }
    textView_->setReadOnly(!enable);
    // Must follow setReadOnly(), which sets interaction flags of its own and would leave the text
    // selectable during a run.
    textView_->setTextInteractionFlags(enable ? Qt::TextEditorInteraction : Qt::NoTextInteraction);
}

}  // namespace wb::webaids::batch
