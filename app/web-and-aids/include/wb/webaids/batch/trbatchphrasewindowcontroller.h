#pragma once
// Batch phrase marking: a modal panel that marks (or unmarks) every occurrence of one or more
// strings in the original column of one pair editor, or steps through them one by one. A run
// goes in small timer steps (one search and one mark each), so the panel stays responsive and
// its stop button works; at the end the editor is back where it was (scroll, cell, selection).
//
//   TRBatchPhraseWindowController::sharedWinController().openPanelWithPairCon(pairCon);
//
// Thread safety: main thread only.

#include <QDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include "wb/attributed_text.h"
#include "wb/tugrid.h"
#include "wb/webaids/webaids_services.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace wb::editor {
class TUPairCon;
}

namespace wb::webaids::batch {

// The search strings' text: Return, Enter (without Shift) and Tab act on the panel (default
// button, next control) unless the input method holds uncommitted text.
class TRBatchPhraseTextView : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    bool hasMarkedText() const { return hasMarkedText_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    bool hasMarkedText_ = false;
};

// The program's panel behind the editor's batch-phrase command.
class TRBatchPhraseWindowController : public wb::webaids::TRBatchPhraseWindowController {
public:
    TRBatchPhraseWindowController();
    ~TRBatchPhraseWindowController() override;

    static TRBatchPhraseWindowController& sharedWinController();

    // Remembers the editor, moves editing to the original column of the edited row, puts the
    // editor's current word into the text and shows the panel application-modal.
    void openPanelWithPairCon(TUPairCon& con) override;
    void closePanel();

    void findAction();
    void setPhraseAction();
    void removePhraseAction();
    void setAllPhraseAction();
    void removeAllPhraseAction();
    // Starts a run (set or remove), or stops the running one.
    void batchPhraseAction(bool set);
    // YES when no run is active (the search's cancel check).
    bool canceled() const { return !nowBatchPhrasing_; }
    // One step of a run (the timer's).
    void batchPhraseTask();

    bool isBatchPhrasing() const { return nowBatchPhrasing_; }
    QDialog& window() { return *window_; }
    TRBatchPhraseTextView& textView() { return *textView_; }
    QComboBox& phraseTypePopup() { return *phraseTypePopup_; }
    QCheckBox& findNoCaseCheck() { return *findNoCaseCheck_; }
    QPushButton& setAllPhraseButton() { return *setAllPhraseButton_; }
    QPushButton& removeAllPhraseButton() { return *removeAllPhraseButton_; }
    QPushButton& findButton() { return *findButton_; }
    QLabel& statusText() { return *statusText_; }
    const QTimer& timer() const { return timer_; }
    // The search strings of the text: trimmed lines, blank ones left out.
    QStringList buildFindStrArray() const;

private:
    editor::TUPairCon* pairCon() const;
    bool findSub(bool cancelControl);
    void changeOrgGridIfNeed();
    void setPhraseSub();
    void removePhraseSub();
    void startBatchPhrase(bool set);
    void endBatchPhrase();
    void enableAllControls(bool enable);

    // The panel works on this editor; cleared when its window goes.
    QPointer<QObject> pairConGuard_;
    editor::TUPairCon* pairCon_ = nullptr;
    std::unique_ptr<QDialog> window_;
    QPushButton* findButton_ = nullptr;
    QCheckBox* findNoCaseCheck_ = nullptr;
    QComboBox* phraseTypePopup_ = nullptr;
    QPushButton* removeAllPhraseButton_ = nullptr;
    QPushButton* removePhraseButton_ = nullptr;
    QPushButton* setAllPhraseButton_ = nullptr;
    QPushButton* setPhraseButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    TRBatchPhraseTextView* textView_ = nullptr;
    QProgressBar* spin_ = nullptr;
    QLabel* statusText_ = nullptr;
    QTimer timer_;

    // The run's state.
    struct Hint {
        bool setPhrase = true;
        double scrollPos = 0;
        TUGrid curGrid = TUNilGrid;
        wb::TextRange curRange;
        bool hasFirstHit = false;
        TUGrid firstHitGrid = TUNilGrid;
        wb::TextRange firstHitRange;
    } hint_;
    bool nowBatchPhrasing_ = false;
    QStringList arrayFindStr_;
};

}  // namespace wb::webaids::batch
