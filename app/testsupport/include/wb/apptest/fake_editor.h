/*
 * Stands in for the pair editor so that document code can run without a real window. The factory
 * owns one log and hands out pair controllers; each controller holds its view by value and passes
 * the log on, so requests to either land in one sequence. Plain getters answer from public fields
 * and leave no entry in the log. The fakes keep only a pointer to the log, so the log has to
 * outlive them.
 */
#pragma once
// Recording fakes of what the document core asks of the pair editor (wb/editor_services.h).
// Every call is appended to a shared log as text ("updateActBounds {0, 100}"), so a test reads
// the order of calls; answers come from public fields the test sets.

#include <QList>
#include <QObject>
#include <QStringList>
#include <memory>

#include "wb/editor_services.h"

namespace wb::apptest {

// The call log shared by the fakes of one test.
struct CallLog {
    QStringList calls;
    void add(const QString& call) { calls.append(call); }
    // The calls that start with prefix.
    QStringList matching(const QString& prefix) const;
    // Counts by prefix, so arguments need not be spelled out, but a short prefix can catch several
    // calls: "update" matches both "updateToolTips" and "updateStylePopup".
    int count(const QString& prefix) const { return int(matching(prefix).size()); }
    // Empties the log in place. Fakes that point to it go on recording, so a test can drop the
    // set-up calls and look at just what follows.
    void clear() { calls.clear(); }
};

class FakePairView : public TUPairView {
public:
    // Takes the log by reference, so it can't be null, and keeps its address without owning it.
    explicit FakePairView(CallLog& log) : log_(&log) {}

    // Answers.
    TUGrid grid = TUNilGrid;
    wb::TextRange selection;
    // Starts true, so code that asks hasEditor() finds an editor unless the test clears this.
    bool editor = true;
    bool editorHidden = false;
    wb::TextRange selectedSent;

    TUGrid editGrid() const override { return grid; }
    wb::TextRange selectedRange() const override { return selection; }
    void setSelectedRange(const wb::TextRange& range) override;
    void endEditing() override;
    void setEmptySelection() override { log_->add(QStringLiteral("setEmptySelection")); }
    // Only logs the rectangle and leaves grid and selection as they were. Position comes before
    // size: x 1, y 4, width 2, height 3 gives "setPairSelection 1 4 2 3".
    void setPairSelection(const TUIRect& r) override {
        log_->add(QStringLiteral("setPairSelection %1 %2 %3 %4")
                      .arg(r.loc.x).arg(r.loc.y).arg(r.sz.w).arg(r.sz.h));
    }
    void startEditing(const TUGrid& g) override;
    void lockUpdateToolTip(bool lock) override;
    void updateToolTips() override { log_->add(QStringLiteral("updateToolTips")); }
    void updateShadingPaneIfNeed() override {
        log_->add(QStringLiteral("updateShadingPaneIfNeed"));
    }
    wb::TextRange getSelectedSent() const override { return selectedSent; }
    QString pairText(int column, int row) const override;
    bool hasEditor() const override { return editor; }
    void hideEditor() override;
    void showEditor() override;
    void resetTaiou() override { log_->add(QStringLiteral("resetTaiou")); }

private:
    CallLog* log_;
};

class FakePairCon : public TUPairCon {
public:
    // The view is declared before log_ and so is built first; it must get the parameter, as log_
    // is not set yet at that point.
    explicit FakePairCon(CallLog& log) : view(log), log_(&log) {}

    // Answers and state.
    FakePairView view;
    // A bare QObject, not a widget: window() gives a non-null pointer that lives as long as this
    // controller, but a cast to QWidget yields null.
    QObject windowObject;
    bool visible = false;
    bool loop = false;
    bool sidePanelOpened = false;
    TUSidePanelInfo sidePanel;
    bool progressActive = true;
    bool webSearchOnEditor = false;

    void postCreated() override { log_->add(QStringLiteral("postCreated")); }
    // Returns the same member each time, so answers set on view beforehand are what the caller
    // sees.
    TUPairView* pairView() override { return &view; }
    QObject* window() override { return &windowObject; }
    bool isWindowVisible() const override { return visible; }
    void showWindow() override;
    void display() override { log_->add(QStringLiteral("display")); }
    TUSidePanelInfo getSidePanelInfo() const override { return sidePanel; }
    void setSidePanelInfo(const TUSidePanelInfo& info) override;
    bool isSidePanelOpened() const override { return sidePanelOpened; }
    void toggleSidePanel() override { log_->add(QStringLiteral("toggleSidePanel")); }
    void updateStylePopup() override { log_->add(QStringLiteral("updateStylePopup")); }
    void syncSidePanel() override { log_->add(QStringLiteral("syncSidePanel")); }
    void updateActBounds(const wb::TextRange& range) override;
    void widthWasChanged(bool force) override;
    void jumpTo(const TUGrid& grid, const wb::TextRange& range, bool flush) override;
    void forceDisplayPairAtIndex(int gridIndex) override;
    void showDocPreferenceWithLabel(const QString& label) override;
    bool isLoop() const override { return loop; }
    void startProgress(int total, int delta, const QString& title, int effective) override;
    bool continueProgress() override;
    void endProgress() override { log_->add(QStringLiteral("endProgress")); }
    void updateMailToolbarPullDownMenu() override {
        log_->add(QStringLiteral("updateMailToolbarPullDownMenu"));
    }
    void updateWebSearchToolbarPullDownMenu() override {
        log_->add(QStringLiteral("updateWebSearchToolbarPullDownMenu"));
    }
    void adjustItemPosition() override { log_->add(QStringLiteral("adjustItemPosition")); }
    void setEditMode(int mode) override;
    void showIfNeed() override { log_->add(QStringLiteral("showIfNeed")); }
    void startObservingTimers() override { log_->add(QStringLiteral("startObservingTimers")); }
    bool isShowWebSearchOnEditor() const override { return webSearchOnEditor; }
    void clearMessage() override { log_->add(QStringLiteral("clearMessage")); }
    // The flag is formatted as a number, so the entry ends in 1 or 0, not true or false.
    void setYakugoShowAllState(bool on) override {
        log_->add(QStringLiteral("setYakugoShowAllState %1").arg(on));
    }

private:
    CallLog* log_;
};

// The bookmark list: the document only makes and keeps it (the factory logs that).
class FakeBookmarkManager : public TRBookmarkManager {};

// Makes fakes sharing one log and keeps a pointer to the last pair controller made.
class FakeEditorFactory : public TUEditorFactory {
public:
    // Held by value, so the factory must outlive the controllers it made. FakeManagerFactory has a
    // log of its own, so the order between editor calls and manager calls can't be read from
    // either one.
    CallLog log;
    // Does not own the controller: makePairCon gives ownership to its caller, and this pointer
    // dangles once that owner destroys it.
    FakePairCon* lastPairCon = nullptr;

    std::unique_ptr<TUPairCon> makePairCon(TUDocument& document) override;
    std::unique_ptr<TRBookmarkManager> makeBookmarkManager(TUDocument& document) override;
};

}  // namespace wb::apptest
