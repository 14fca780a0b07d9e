#pragma once
// What the document core asks of the pair editor: its window controller (TUPairCon), its pair
// view (TUPairView), the bookmark list (TRBookmarkManager) and the guard that hides the
// in-place editor. The pair editor (its grid, in-place editing and the application shell)
// implements these with its widgets; the document sees only these interfaces, so that it is
// built and tested without them (recording fakes in wb_app_testsupport, wb/apptest/).
//
// The document makes its editor through the TUEditorFactory installed in the document context
// (TUDocumentContext::editorFactory); without one a document has no editor and behaves as the
// windowless ghost document does.
//
// Thread safety: main thread only.

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>

#include "wb/attributed_text.h"
#include "wb/tugrid.h"

class TUDocument;
class TUPair;

// The side panel's state: {opened, translation-word pane visible, dictionary pane visible,
// translation-word pane upper, drawer content width and height}.
struct TUSidePanelInfo {
    bool opened = false;
    bool yakugoVisible = false;
    bool dicVisible = false;
    bool yakugoUpper = false;
    double width = 0;
    double height = 0;
    friend bool operator==(const TUSidePanelInfo&, const TUSidePanelInfo&) = default;
};

// The grid of pairs with its shared in-place editor.
class TUPairView {
public:
    virtual ~TUPairView() = default;

    // The cell being edited, or the nil grid.
    virtual TUGrid editGrid() const = 0;
    // The selection inside the edited cell (the in-place editor's selectedRange).
    virtual wb::TextRange selectedRange() const = 0;
    // Selects `range` in the edited cell.
    virtual void setSelectedRange(const wb::TextRange& range) = 0;
    virtual void endEditing() = 0;
    // Clears the grid selection.
    virtual void setEmptySelection() = 0;
    // Selects the cells of the rectangle (no in-place editing).
    virtual void setPairSelection(const TUIRect& selection) = 0;
    // Starts in-place editing of the cell (startEditing:withEvent: without an event).
    virtual void startEditing(const TUGrid& grid) = 0;
    // YES suppresses rebuilding the row tool tips, NO allows it again.
    virtual void lockUpdateToolTip(bool lock) = 0;
    virtual void updateToolTips() = 0;
    // Tells the side panes whether word correspondence applies to the edited column.
    virtual void updateShadingPaneIfNeed() = 0;
    // The selected rows: {first row, count}.
    virtual wb::TextRange getSelectedSent() const = 0;
    // The text of the cell at (column, row).
    virtual QString pairText(int column, int row) const = 0;
    // Removes the word-correspondence underlines.
    virtual void resetTaiou() {}

    // For EditorHideOnStack: whether an in-place editor exists, and hiding it (clearing the
    // window's first responder) or showing it again (making it first responder).
    virtual bool hasEditor() const = 0;
    virtual void hideEditor() = 0;
    virtual void showEditor() = 0;
};

// The pair editor's window controller of one document.
class TUPairCon {
public:
    virtual ~TUPairCon() = default;

    // Called once after the document adds the editor as its window controller.
    virtual void postCreated() = 0;
    virtual TUPairView* pairView() = 0;
    // The editor's window (its identity for the key-window rule); may be null.
    virtual QObject* window() = 0;
    virtual bool isWindowVisible() const = 0;
    // Shows the window (the platform's showWindows).
    virtual void showWindow() = 0;
    // Titles the window with the document's name and marks unsaved changes on it.
    virtual void synchronizeWindowTitleWithDocumentName() {}
    // Redraws the window.
    virtual void display() = 0;

    virtual TUSidePanelInfo getSidePanelInfo() const = 0;
    virtual void setSidePanelInfo(const TUSidePanelInfo& info) = 0;
    virtual bool isSidePanelOpened() const = 0;
    virtual void toggleSidePanel() = 0;
    virtual void updateStylePopup() = 0;
    virtual void syncSidePanel() = 0;

    // Measures the pairs of the actual range {location, length} and sets their rectangles.
    virtual void updateActBounds(const wb::TextRange& actualRange) = 0;
    // Lays all rows out again for the current width.
    virtual void widthWasChanged(bool force) = 0;
    // Ends editing, scrolls to the row, starts editing the cell and selects the range.
    virtual void jumpTo(const TUGrid& grid, const wb::TextRange& range, bool flushGrid) = 0;
    // Lays out and redraws the row at once.
    virtual void forceDisplayPairAtIndex(int gridIndex) = 0;
    // Whether the web-search pane covers the editor.
    virtual bool isShowWebSearchOnEditor() const { return false; }
    // Clears the message line.
    virtual void clearMessage() {}
    // The translation-word list's show-all state.
    virtual void setYakugoShowAllState(bool on) { (void)on; }
    virtual void showDocPreferenceWithLabel(const QString& label) = 0;

    // The translation progress controller's isLoop: YES while a translation loop runs.
    virtual bool isLoop() const = 0;
    // The window's embedded progress view; its animation frames (none by default).
    virtual void setProgressAnimeImages(const QList<QImage>&, double /*interval*/) {}
    virtual void startProgress(int total, int delta, const QString& title, int effective) = 0;
    virtual bool continueProgress() = 0;
    virtual void endProgress() = 0;

    // The window's two toolbar pull-downs.
    virtual void updateMailToolbarPullDownMenu() = 0;
    virtual void updateWebSearchToolbarPullDownMenu() = 0;
    // The header view: lays the column labels out; selects the edit-mode item with this tag.
    virtual void adjustItemPosition() = 0;
    virtual void setEditMode(int mode) = 0;
    // The base split view: shows the workspace pane when its preference says it was open.
    virtual void showIfNeed() = 0;
    // Starts the observing timers of the reading-aid controller and, when there is one, of the
    // another-interpretation controller.
    virtual void startObservingTimers() = 0;
};

// The bookmark list of one document. It rebuilds itself on
// kTRBookmarkManagerReloadDataNotification with the document as sender, unless the
// process-wide flag below is set.
class TRBookmarkManager {
public:
    virtual ~TRBookmarkManager() = default;

    // A plain process-wide flag, not a thread lock: while set, a reload schedules nothing.
    // The bookmarked pairs in row order.
    virtual QList<std::shared_ptr<TUPair>> pairs() const { return {}; }

    static void lockReloadDataTask();
    static void unlockReloadDataTask();
    static bool isLockedReloadDataTask();
};

inline constexpr char kTRBookmarkManagerReloadDataNotification[] =
    "TRBookmarkManagerReloadDataNotification";

// Makes the editor parts of a new document. Installed by the application shell; tests install
// a fake.
class TUEditorFactory {
public:
    virtual ~TUEditorFactory() = default;
    virtual std::unique_ptr<TUPairCon> makePairCon(TUDocument& document) = 0;
    virtual std::unique_ptr<TRBookmarkManager> makeBookmarkManager(TUDocument& document) = 0;
};

// Hides the pair view's in-place editor for its lifetime; nothing without a view or editor.
class EditorHideOnStack {
public:
    explicit EditorHideOnStack(TUPairView* view);
    ~EditorHideOnStack();
    EditorHideOnStack(const EditorHideOnStack&) = delete;
    EditorHideOnStack& operator=(const EditorHideOnStack&) = delete;

private:
    TUPairView* view_;
};

// Shows `text` in the message line of `window` (posts "ShowMessageNotification" with the
// window as sender and the text under "MessageKey"), localized from `table` when one is given.
// An empty text clears the line.
void TUMessage(QObject* window, const QString& text, const QString& table = QString());

inline constexpr char kShowMessageNotification[] = "ShowMessageNotification";
inline constexpr char kMessageKey[] = "MessageKey";
