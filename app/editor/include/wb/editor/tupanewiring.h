#pragma once
// The window's panes joined. Word choice and the side drawer: the correspondence found by word
// choice fills the drawer's translation-word pane and looks the word up in the dictionary
// pane, and a choice in the pane asks word choice for the word's number and shows the
// correspondence again. The window's commands and its drawer and work space: the look-up, the
// pane toggles and the work-space commands act on this window's own drawer and split.
//
//   con.wordChoice().setHooks(std::make_unique<TUDrawerWordChoiceHooks>(con));
//   TUInstallDrawerWordHooks();      // once, process-wide
//   TUInstallEditorPaneServices();   // once, process-wide
//
// Thread safety: main thread only.

#include "wb/editor/tupaircon_window.h"
#include "wb/editor/tusidepanel.h"
#include "wb/editor/tuwordchoice.h"

namespace wb::editor {

class TUPairCon;

// Word choice's panes: the window's drawer (nothing while it has none).
class TUDrawerWordChoiceHooks : public TUWordChoiceHooks {
public:
    explicit TUDrawerWordChoiceHooks(TUPairCon& con) : con_(con) {}
    void setupListAsync(bool showAll, int wordNum) override;
    void clearYakugoView() override;
    bool isYakugoShowAllState() const override;
    void setYakugoShowAllState(bool on) override;
    bool isMorvPaneActive() const override;
    void searchKeywordAsync(const QString& keyword) override;
    // The pane's keyword and result emptied, the refusal shaded over it.
    void refuseKeywordSearch(const QString& message) override;
    void setDrawerLocked(bool locked) override;

private:
    TUPairCon& con_;
};

// The drawer's side: the word number and the correspondence from word choice.
class TUWordChoiceDrawerHooks : public TUSidePanelWordHooks {
public:
    int currWordNo(TUPairCon& con) override;
    bool searchStringUnderlineAttribute(const wb::AttributedText& text, wb::TextRange* range) override;
    void yakugoTaiouByOriginal(TUPairCon& con, qsizetype position) override;
};
// Installs one TUWordChoiceDrawerHooks for the process.
void TUInstallDrawerWordHooks();

// The window services this editor has itself: the drawer, the work space, the web search (the
// window's TRWebSearchController) of each window and the document's style sheet.
class TUEditorPaneServices : public TUPairConWindowServices {
public:
    // The web search when TRWebAndAidsServices has one.
    bool provides(const QString& selector) override;
    // The document's style sheet, when the program installs one.
    void showStyleSetup(TUPairCon& con) override;
    bool isShowWebSearchOnEditor(TUPairCon& con) override;
    int curWebSearchEngineIndex(TUPairCon& con) override;
    void showWebSearchOnEditor(TUPairCon& con, bool show) override;
    // The engine and keyword set, then the result shown.
    void execWebSearch(TUPairCon& con, int engine, const QString& keyword) override;
    QString selectedStringOnWebSearch(TUPairCon& con) override;
    bool searchOnWebSearch(TUPairCon& con, const QString& text, bool forward, bool caseSensitive) override;
    bool hasDrawer(TUPairCon& con) override;
    void openDrawer(TUPairCon& con) override;
    void placeSidePanes(TUPairCon& con) override;
    void referKeyword(TUPairCon& con, const QString& word) override;
    bool isShowWorkSpace(TUPairCon& con) override;
    // Opens or closes with the animation and stores the work space's state.
    void showWorkSpace(TUPairCon& con, bool show) override;
    QString activeWorkSpaceIdentifier(TUPairCon& con) override;
    void switchWorkSpace(TUPairCon& con, const QString& identifier) override;
    void handleMouseMoved(TUPairCon& con) override;
    QString currentWordHinshi(TUPairCon& con) override;
    // The process's batch phrase panel (TRWebAndAidsServices).
    void openBatchPhrase(TUPairCon& con) override;
};
// Installs one TUEditorPaneServices for the process.
void TUInstallEditorPaneServices();

}  // namespace wb::editor
