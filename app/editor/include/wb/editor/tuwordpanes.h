#pragma once
// Word choice and the side drawer joined: the correspondence found by word choice fills the
// drawer's translation-word pane and looks the word up in the dictionary pane, and a choice in
// the pane asks word choice for the word's number and shows the correspondence again.
//
//   con.wordChoice().setHooks(std::make_unique<TUDrawerWordChoiceHooks>(con));
//   TUInstallDrawerWordHooks();   // once, process-wide
//
// Thread safety: main thread only.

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

}  // namespace wb::editor
