#pragma once
// The window side of TUPairCon: its toolbar and tool strip, the edit-mode commands with their
// confirmations, the menu and toolbar validation (the rules of tupaircon_validation.h filled
// from the document, grid and panes), the commands that hand the current word or the document
// to other windows and panes, and the window's event rules (Ctrl+. stops a run, a press while
// the word list is open only closes it, a zoom re-lays the rows out, closing stops the tasks).
// TUPairCon owns one TUPairConWindow.
//
// The panes other parts of the editor build (web search, side drawer panes, work space, batch
// phrase marking, the word-choice engine state) are reached through TUPairConWindowServices,
// whose defaults do nothing.
//
// Thread safety: main thread only.

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "wb/editor/tupaircon_validation.h"
#include "wb/editor/tuwordchoice.h"

class QAction;
class QMenu;
class QMainWindow;

namespace wb::editor {

class TUPairCon;
class TUPairWinToolbar;
class TRToolView;

inline constexpr char kTRSidePanelStateSection[] = "TRSidePanelState";
inline constexpr char kTRWebSearchSection[] = "TRWebSearch";
inline constexpr char kTRSelectedEngineIndexEntry[] = "TRSelectedEngineIndex";
// The character attribute of a word-correspondence underline: kTUUnderlineAttributeName
// (tuwordchoice.h).

// What the window's commands ask of panes built elsewhere. The defaults do nothing (no web
// search shown, no work space, no drawer panes).
class TUPairConWindowServices {
public:
    virtual ~TUPairConWindowServices() = default;
    // Web search over the editor (the window's web-search controller).
    // Whether the window of one of the commands below (the web search, batch phrase marking,
    // the style set-up) exists here; without it the command is disabled.
    virtual bool provides(const QString& /*selector*/) { return true; }
    virtual bool isShowWebSearchOnEditor(TUPairCon&) { return false; }
    virtual int curWebSearchEngineIndex(TUPairCon&) { return 0; }
    virtual void showWebSearchOnEditor(TUPairCon&, bool) {}
    virtual void execWebSearch(TUPairCon&, int /*engine*/, const QString& /*keyword*/) {}
    virtual QString selectedStringOnWebSearch(TUPairCon&) { return {}; }
    virtual bool searchOnWebSearch(TUPairCon&, const QString&, bool /*forward*/, bool /*caseSensitive*/) {
        return false;
    }
    // The side drawer: whether the window has one, its panes' views placed by the record.
    virtual bool hasDrawer(TUPairCon&) { return true; }
    virtual void openDrawer(TUPairCon&) {}
    virtual void placeSidePanes(TUPairCon&) {}
    virtual void referKeyword(TUPairCon&, const QString& /*word*/) {}
    // The work space under the grid and its tabs ("Rodevura", "AnotherInterpret").
    virtual bool isShowWorkSpace(TUPairCon&) { return false; }
    virtual void showWorkSpace(TUPairCon&, bool /*show*/) {}
    virtual QString activeWorkSpaceIdentifier(TUPairCon&) { return {}; }
    virtual void switchWorkSpace(TUPairCon&, const QString& /*identifier*/) {}
    virtual void handleMouseMoved(TUPairCon&) {}
    // The batch phrase window for this editor.
    virtual void openBatchPhrase(TUPairCon&) {}
    // The first part-of-speech name of the word under choice (two-character prefix included).
    virtual QString currentWordHinshi(TUPairCon&) { return {}; }
    // The document's style set-up window.
    virtual void showStyleSetup(TUPairCon&) {}
    // The word list running over the window stops (answer -1).
    virtual void closeYakugoPanel(TUPairCon&) {}
};
// Process-wide; null restores the do-nothing services. The caller keeps ownership.
void TUSetPairConWindowServices(TUPairConWindowServices* services);
TUPairConWindowServices& TUPairConWindowServicesInstance();

// Makes the translation driver's toolbar requests reach each window's toolbar.
void TUInstallWindowToolbarHooks();

// The names of the edit-mode language indices 0-7 (default table), "Euro"/"Asia" beyond.
QString TULanguageName(int index, bool european);

class TUPairConWindow : public QObject {
    Q_OBJECT
public:
    explicit TUPairConWindow(TUPairCon& con);
    ~TUPairConWindow() override;

    // The window's toolbar (from postCreated) and tool strip; the header's pop-up enabled.
    void setupWindow();
    void setToolbar();
    // After a change of edit mode: style and registration items off in the Asian modes.
    void editModeDidChange();
    TUPairWinToolbar* toolbar() const { return toolbar_.get(); }
    TRToolView* toolView() const;
    // The in-place editor's context menu (look up and register the word: tags 1000, 1001).
    QMenu* editorMenu() const { return editorMenu_; }

    // ---- Validation ----
    TUPairConValidationState validationState() const;
    // The controller's answer for a selector: false for every item during a modal session or a
    // run; the rules for the selectors of these rules (some by the item's title); nothing for
    // the others.
    std::optional<bool> validateMenuItem(const QString& selector, int tag, const QString& title = {}) const;
    // Titles and check marks of the rules.
    void decorateMenuItem(QAction& item) const;
    bool validateToolbarItem(const QString& action, int tag) const;
    // Performs the commands of this part; false for others.
    bool performMenuItem(const QString& selector, int tag);
    // Sends the selector along the controller's responder chain; whether someone performed it.
    bool pairViewDoCommandBySelector(const QString& selector);

    // ---- Edit-mode commands ----
    void goToNormalEditMode();
    void goToVerifyEditMode();
    void goToEuroLanguageEditMode(int index);
    void goToAsiaLanguageEditMode(int index);
    // The header's pop-up chose the mode tag.
    void modeChosenInHeader(int mode);

    // ---- Commands reaching other windows and panes ----
    // The word meant: the first underlined run of the edited row's original, else the
    // editor's selection; `fromCorrespondence` tells which.
    QString currentWord(bool* fromCorrespondence = nullptr) const;
    void doReffer();
    void doRegister();
    void doEiwa();
    // Japanese-to-English: example sentences are not offered; the message line says so.
    void doExample();
    void doWebSearch(int tag);
    void doRodevura();
    void toggleRodevura();
    void toggleAnotherInterpret();
    void doSolution();
    void toggleWorkSpace();
    void doBatchPhrase();
    void doSpeech();
    // mailto:?&BODY= with the translation; a failed hand-off is reported by an alert.
    bool createMail();
    void toggleSidePanel();
    void toggleYakugoPane();
    void toggleDictPane();
    void switchPanes();
    void forceOpenDictPane();
    void writeSidePanelStateToAppPref();
    void writeSidePanelSizeToAppPref();
    QSizeF drawerWillResizeContents(const QSizeF& size);
    void windowDidBecomeKey();
    void windowWillClose();

    // ---- Window ----
    // The tool strip's (or a toolbar's) search: forward unless Shift; the text becomes the
    // find string.
    bool searchUsingToolbarSearchField(const QString& text, bool shift);
    bool searchFor(const QString& text, bool forward, bool caseSensitive);
    bool yakugoPanelOpened() const { return yakugoPanelOpened_; }
    void setYakugoPanelOpened(bool opened) { yakugoPanelOpened_ = opened; }
    void closeYakugoPanel();
    // The style pop-ups from the document's style manager.
    void updateStylePopup();
    void selectStyleTemplate(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void confirmModeChange(int mode, const QString& title, const QString& message);
    void resetHeader();
    void toggleWorkSpaceTab(const QString& identifier, const char* forceNotification);

    TUPairCon& con_;
    std::unique_ptr<TUPairWinToolbar> toolbar_;
    QPointer<TRToolView> toolView_;
    QMenu* editorMenu_ = nullptr;
    bool yakugoPanelOpened_ = false;
    bool closeRequested_ = false;
};

}  // namespace wb::editor
