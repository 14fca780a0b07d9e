#pragma once
// TUPairCon: the window controller of one document's pair editor. It owns the document's
// window (TUPairWin: grid, message line), is the grid's data source and delegate, lays the
// rows out (TUPairLayout over QTextLayout), and shows messages posted for its window.
// The document makes it through TUPairEditorFactory (installed in the document context by the
// application).
//
// Thread safety: main thread only.

#include <QPointer>
#include <QSizeF>
#include <functional>
#include <memory>
#include <optional>

#include "wb/editor/trbookmarkmenu.h"
#include "wb/editor/tufind.h"
#include "wb/editor/tumenus.h"
#include "wb/editor/tupaircon_editmode.h"
#include "wb/editor/tuspeaker.h"
#include "wb/editor/tuspellchecker.h"
#include "wb/editor/tupairlayout.h"
#include "wb/editor/tupairview.h"
#include "wb/editor/tupairwin.h"
#include "wb/editor/tuprintcon.h"
#include "wb/editor/tuwordchoice.h"
#include "wb/editor_services.h"
#include "wb/notification_center.h"
#include "wb/plist.h"
#include "wb/trtranmanager_dict.h"

class QDialog;
class QLabel;
class QMimeData;
class QMainWindow;
class TUDocument;

namespace wb::webaids {
class TRRodevuraController;
class TRWebSearchController;
}  // namespace wb::webaids

namespace wb::editor {

class TRBookmarkManager;
class TUPairConWindow;
class TUPairViewUnknownBridge;
class TUTranslateDriver;
class TUSidePanel;
class TRPairWinSplitView;
class TRWorkSpaceViewController;
// How long a jump's target cell flashes.
inline constexpr int kTUJumpFlashMs = 250;

class TUPairCon : public ::TUPairCon,
                  public TUPairViewDataSource,
                  public TUPairViewDelegate,
                  public TUMenuResponder {
public:
    explicit TUPairCon(TUDocument& document);
    ~TUPairCon() override;
    TUPairCon(const TUPairCon&) = delete;
    TUPairCon& operator=(const TUPairCon&) = delete;

    TUDocument& document() const { return *document_; }

    // Closing a document window goes through this (the document controller's close with its
    // save review), run just after the close event; a cancelled review keeps the window. Without
    // one the window only hides.
    static void setCloseHandler(std::function<bool(TUDocument&)> handler);
    // Cuts pasted plain text into pairs (the document's sentence division, installed by the
    // application). Without one, pasted text always goes into the cell.
    using PlainTextDivider = std::function<QList<std::shared_ptr<TUPair>>(TUDocument&, const QString&)>;
    static void setPlainTextDivider(PlainTextDivider divider);
    TUPairWin* pairWin() const { return window_; }
    wb::editor::TUPairView* gridView() const;
    TUPairLayout& layout() { return layout_; }

    // The window became the active one: the engine takes this document's translation mode, the
    // document becomes the front one, and "TMKeyWindowChangeNotification" names this controller.
    void windowDidBecomeMain();

    // Makes this window's File menu the one the document fills (its save-text and mail
    // submenus follow the edit mode) and has the document fill it.
    void updateFileMenu();

    // ---- Message line ----
    void message(const QString& text);
    void clearMessage() override;
    bool isShowWebSearchOnEditor() const override;
    void setYakugoShowAllState(bool on) override;
    QString messageText() const;

    // ---- Layout ----
    // The bounds pass over an actual range; sets the grid's height when it reaches the end.
    double updateActBoundsAndHeight(const wb::TextRange& actualRange);
    // The first run of consecutive rows whose bounds meet the rectangle; {0, 0} for none.
    wb::TextRange intersectsRange(const QRectF& rect);
    // The row whose bounds contain the point; kTUNotFound for none.
    int hitTaiyaku(const QPointF& point);
    // Shows "NoTranInfo" / "EdittedText" when the pair at the row is not translated; YES then.
    bool checkDirty(int row);

    // ---- Structural commands (posted with the undo stack emptied first) ----
    // Nothing when the rectangle's column or row is the nil value.
    void deleteTaiyaku(const TUIRect& selection);
    void concatTaiyaku(const TUGrid& grid);
    void separateTaiyaku(const TUGrid& grid, const wb::TextRange& range);
    void insertTaiyaku(const QList<std::shared_ptr<TUPair>>& pairs, const TUGrid& grid);

    // ---- Menus (tupaircon_menus.cpp) ----
    bool validateMenuItem(const QString& selector, int tag = 0, const QString& title = {}) const override;
    bool performMenuItem(const QString& selector, int tag = 0) override;
    // The phrase commands on the edited original (setPhrase: with the kind's tag 100..107,
    // resetPhrase:); refusals go to the message line.
    void setPhrase(int tag, bool widenToWords);
    void resetPhrase();
    // Gives the phrase at the caret of the edited original the kind of `tag` (100-107).
    void setPhraseType(int tag);
    // Shows the level and kind of the phrase at the index of the edited original ("PhraseInfoFmt");
    // nothing outside phrases.
    void checkPhrase(qsizetype index);
    void pairViewClickedInEditor(wb::editor::TUPairView& view, int index) override;
    // Spelling from the end of the editor's selection: this cell, then the same column row by
    // row to the last, then from row 0 back to where it began; "Finished checking" when
    // nothing is found, a message when the column's language has no dictionary.
    void checkSpelling();
    using SpellCheckerFactory = std::function<std::unique_ptr<TUSpellChecker>(const QString& language)>;
    // Hunspell's installed dictionaries unless set (tests give fixtures).
    static void setSpellCheckerFactory(SpellCheckerFactory factory);

    // Speech: the originals (translations in the Japanese-to-English edition) of the selected
    // rows, or of the rows from the edited one to the last, each followed by two line feeds.
    void startSpeaking();
    void stopSpeaking();
    bool isSpeaking() const override;
    TUSpeaker& speaker();
    // The system's voice unless set (tests give a null speaker).
    static void setSpeakerFactory(std::function<std::unique_ptr<TUSpeaker>()> factory);
    // The plain text of the selected cells: each row's selected columns joined by a tab, rows
    // by line breaks.
    QString stringForSelection(const TUIRect& selection) const;
    void copyTaiyaku(const TUIRect& selection);
    // The selection, with the lock or number column as the left one meaning the original and
    // translation, deleted by the delete command.
    void deleteSelection();

    // ---- ::TUPairCon ----
    void postCreated() override;
    ::TUPairView* pairView() override;
    QObject* window() override;
    bool isWindowVisible() const override;
    void showWindow() override;
    void synchronizeWindowTitleWithDocumentName() override;
    void display() override;
    TUSidePanelInfo getSidePanelInfo() const override { return sidePanelInfo_; }
    void setSidePanelInfo(const TUSidePanelInfo& info) override { sidePanelInfo_ = info; }
    bool isSidePanelOpened() const override { return sidePanelInfo_.opened; }
    void toggleSidePanel() override;  // tupaircon_panewiring.cpp
    void updateStylePopup() override;
    void syncSidePanel() override;
    void updateActBounds(const wb::TextRange& actualRange) override {
        updateActBoundsAndHeight(actualRange);
    }
    void widthWasChanged(bool force) override;
    void jumpTo(const TUGrid& grid, const wb::TextRange& range, bool flushGrid) override;
    void forceDisplayPairAtIndex(int gridIndex) override;
    // The document's preference sheet on this window, at the label's tab (the stored tab for
    // an empty label).
    void showDocPreferenceWithLabel(const QString& label) override;
    bool isLoop() const override;
    void setProgressAnimeImages(const QList<QImage>& images, double interval) override;
    void startProgress(int total, int delta, const QString& title, int effective) override;
    bool continueProgress() override;
    void endProgress() override;
    bool isShowProgressView() const override;
    void updateMailToolbarPullDownMenu() override;
    void updateWebSearchToolbarPullDownMenu() override;
    void adjustItemPosition() override;
    void setEditMode(int mode) override;
    // The header's mode and label texts from the document.
    void prepareHeaderView();
    // The document's mode number: indexOfLang + 2 in a multi-language mode, 11 verify, else 0.
    int documentEditMode() const;
    void showIfNeed() override;
    // The reading aids and the work space's panes start following the edited sentence.
    void startObservingTimers() override;

    // ---- TUPairViewDataSource ----
    int countPairs() const override;
    TUPairRect pairBounds(int row) const override;
    bool useHeadEditArea() const override;
    bool useTailEditArea() const override;
    const TUPair* pairAtRow(int row) const override;
    TUPair* getPair(int row) override;

    // ---- TUPairViewDelegate ----
    void pairViewCellDidChange(wb::editor::TUPairView& view, const TUGrid& grid) override;
    void widthWasChanged() override { widthWasChanged(false); }
    void pairViewDidResize(wb::editor::TUPairView&) override { widthWasChanged(false); }
    bool useMultiLang() const override;
    bool useMultiLangAsia() const override;
    bool useVerifyTranslation() const override;
    QString langString() const override;
    bool pairViewPastePlainText(wb::editor::TUPairView& view, const QString& text) override;
    QUndoStack* undoStack() override;
    void pairViewCellWillChange(wb::editor::TUPairView& view, const TUGrid& grid, bool first) override;
    bool textViewDoCommandBySelector(wb::editor::TUPairView& view, const QString& selector) override;

    // ---- Cell editing (tupaircon_editdelegate.cpp) ----
    // The locks and status a change of the cell gives its pair.
    void prepareBeginEditing(const TUGrid& grid);
    // Ends the edit and edits the cell with the caret at `position` (0 the start, -1 the end).
    void jumpTo(const TUGrid& grid, int position, bool flushGrid);
    bool insertTab();
    bool insertBacktab();
    bool insertNewline();
    bool deleteBackward();
    bool deleteForward();
    bool moveLeft(bool toStart);
    bool moveRight();
    bool moveToEndOfParagraph();
    bool moveUp();
    bool moveDown();
    void jumpToBeginningOfSelection();
    void jumpToEndOfSelection();

    // ---- Edit modes ----
    // Switches the document to `mode` (0, 2-9 or 11; anything else does nothing), discarding
    // what the new mode cannot keep; `option` may name "DeleteType" for a change to normal.
    void changeEditMode(int mode, const std::optional<wb::PlistDict>& option = std::nullopt);
    void captureCurrentView();
    void doFlipmotion();
    // The transition played around a change (a crossfade by default; null plays none).
    void setPageTransition(std::unique_ptr<TUPageTransition> transition);
    TUPageTransition* pageTransition() const { return transition_.get(); }

    // ---- Locks and jumping (tupaircon_lock.cpp) ----
    // Locks (translation lock, replacing an English-translation lock) or unlocks (both kinds)
    // every pair of the rows; the document is marked edited once when one changed.
    void lockUnlock(bool lock, const wb::TextRange& rows);
    void doLock();
    void doUnlock();
    // The opposite of the first selected pair's lock over all selected rows.
    void doLockUnlock();
    // Cycles the first selected pair: none -> lock -> English-translation lock -> none.
    void doNextLock();
    void doEnglishTrnsLock();
    // Opens the jump sheet; its OK jumps to the row typed (jumpToNumber).
    void doJump();
    // The jump sheet (null while closed).
    QDialog* jumpPanel() const;
    // Edits row n (counted from 1) in the edited column, clamped to the pairs laid out, with
    // the flash; nothing for n < 1.
    void jumpToNumber(int n);
    // The jump with the flash: the cell is selected and drawn flashing for 0.25 s, input to
    // the window is held back meanwhile, then the selection and the flash are cleared.
    void jumpFlashing(const TUGrid& grid);
    bool isJumpFlashing() const;
    // ---- Bookmarks (tupaircon_bookmark.cpp) ----
    // The document's bookmark list, a pending rebuild flushed first; null without one.
    TRBookmarkManager* bookmarkList() const;
    // Bookmarks the selected rows (ignored pairs left out), or the edited pair without a
    // selection; the overflow alert instead when the document would hold more than 49,999.
    void addBookmark();
    void removeBookmark();
    void removeAllBookmark();
    void setBookmarkOnSelection(bool on);
    // After a drag over the bookmark zone: the first selected pair's bookmark decides.
    void setBookmarkOnDraggSelect();
    void lockAtBookMark();
    void unlockAtBookMark();
    void jumpNextBookmark() { searchAndJumpBookmark(true); }
    void jumpPreviousBookmark() { searchAndJumpBookmark(false); }
    void searchAndJumpBookmark(bool forward);
    // Edits the row of the index-th bookmark, flashing; nothing outside the list.
    void jumpToBookmarkWithIndex(int index);
    void showBookmarkOverflowMessage();

    // ---- Find and replace (tupaircon_find.cpp) ----
    // Searches the edit column cell by cell from the editor's selection, wrapping around the
    // document once; the first hit is edited and selected. The cancel check runs between
    // strings and between cells.
    bool findStringArray(const QStringList& strings, bool backward, bool ignoreCase,
                         const TUFindCancel& canceled = {});
    bool findString(const QString& string, bool backward, bool ignoreCase,
                    const TUFindCancel& canceled = {});
    // Edits the cell (when it is not the edited one) and selects the range.
    void foundText(const TUGrid& grid, const wb::TextRange& range);
    // All: every displayed row, original and translation (head edit only, tail edit only in
    // those modes). Else the selected rows and columns, else the editor's selection.
    TUFindSelection findSelectedRange(bool all) const;
    // Replaces over the rows in the columns from the lowest to the highest bit of `which`; a
    // changed cell gets the locks and status of typing. The number of replacements.
    int replaceString(const QString& find, const QString& by, const wb::TextRange& rows, int options,
                      int which);
    // Replace-all of the find panel: over the document or the selection; the count. A change
    // is one undo step (the changed pairs restored whole) and marks the document edited.
    int replaceAll(const QString& find, const QString& by, bool ignoreCase, bool wholeDocument);
    // Changes the pair of `row` as one undo step (the pair restored whole) and marks the document
    // edited. False without such a pair.
    bool changePairAsOneStep(int row, const std::function<void(TUPair&)>& change);

    // The grid's lock-zone commands and the like ("doLockUnlock:", "doNextLock:").
    void pairViewDoCommandBySelector(wb::editor::TUPairView& view, const QString& selector) override;

    // ---- Window and toolbar (tupaircon_window.cpp) ----
    // The toolbar, tool strip, mode commands, validation and commands to other windows.
    TUPairConWindow& windowPart() const { return *windowPart_; }
    bool validateToolbarItem(const QString& selector, int tag = 0) const;
    void decorateMenuItem(QAction& item) const override;
    // ---- Pair clipboard (tupaircon_clipboard.cpp) ----
    // The side bits of a selection: 1 head edit, 2 original, 4 translation, 8 tail edit (the
    // head and tail only while their areas are in use).
    int sideBitsForSelection(const TUIRect& selection) const;
    // The clipboard as pairs for the edited column x: our own type first, then plain text;
    // nullopt with neither.
    std::optional<QList<std::shared_ptr<TUPair>>> pasteTaiyaku(int x);
    std::optional<QList<std::shared_ptr<TUPair>>> pairsFromMimeData(const QMimeData* data, int x,
                                                                   bool* ownType);
    // Plain text cut into pairs: the head area's (server) division for column 2 and, in the
    // English-to-Japanese edition, in an Asian mode; else the installed divider.
    QList<std::shared_ptr<TUPair>> pairsFromPlainText(const QString& text, int x);
    // Our own type pasted in the edited cell: its pairs inserted there (true); false for
    // anything else, which the editor pastes as text.
    bool pairViewPastePairs(wb::editor::TUPairView& view, const QMimeData& data) override;
    static PlainTextDivider& plainTextDivider();
    // ---- Translation driver (tupaircon_translate.cpp) ----
    // The translate command of menus, toolbar and number-column drags: the sender's tag picks
    // the rows and the hint (TUTranslateTargetForTag).
    void doTranslate(int tag);
    void translateRange(const wb::TextRange& rows, int16_t hint);
    void translateAtBookMark();
    void translatePairs(const QList<std::shared_ptr<TUPair>>& pairs, int16_t hint);
    void stopTranslate();
    void stopTranslateByCmdPeriod();
    TUTranslateDriver& translateDriver() const { return *translateDriver_; }
    // ---- Side drawer and work space (tupaircon_sidepanel.cpp, trworkspace.cpp) ----
    // Builds the drawer and the work-space split once (from postCreated).
    void prepareSidePanes();
    TUSidePanel* sidePanel() const { return sidePanel_.get(); }
    TRPairWinSplitView* baseSplitView() const;
    TRWorkSpaceViewController* workSpaceViewController() const { return workSpace_.get(); }
    // This window's reading-aid and web-search controllers (TRWebAndAidsServices).
    wb::webaids::TRRodevuraController& rodevuraController() const { return *rodevura_; }
    wb::webaids::TRWebSearchController& webSearchController() const { return *webSearch_; }
    void clearYakugoView();
    void clearYakugoDataSource();
    // Closing: stops what works for this window (a translation run, the bookmark list's pending
    // rebuild, the reading aids, the web search, the work space's panes).
    void forceStopCurrentTask();
    bool isVisibleYakugoPane() const { return sidePanelInfo_.yakugoVisible; }
    bool isVisibleDicPane() const { return sidePanelInfo_.dicVisible; }
    bool isYakugoPaneUpper() const { return sidePanelInfo_.yakugoUpper; }
    QSizeF drawerContentSize() const { return {sidePanelInfo_.width, sidePanelInfo_.height}; }
    // ---- Printing (tupaircon_print.cpp) ----
    // Every print is of this controller's document, not of the front one.
    TUPrintCon& printCon();
    // The full pair table; YES when pages were printed.
    bool printShowingPrintPanel(bool showPanel);
    // One side of every pair: original, translation, English translation, verified translation.
    bool doPrintOriginal();
    bool doPrintTranslate();
    bool doPrintEnglishTranslate();
    bool doPrintVerifyTranslate();
    // The print commands by selector ("printDocument:", "doPrintOriginal:" ...); false (or
    // nullopt) for another selector.
    bool performPrintMenuItem(const QString& selector);
    std::optional<bool> validatePrintMenuItem(const QString& selector) const;
    // ---- Guess panel (tupaircon_guess.cpp) ----
    // Clears the message line, empties the shared guess panel and sets its language by the
    // edited column; checks on when the panel is already visible, else shows it.
    void showGuessPanel();
    // checkSpelling, then the panel shows the word found with the guesses of its language.
    void guessPanelFindNext();
    // The spelling checker of a dictionary ("en_US"): the installed one unless the tests set a
    // factory (setSpellCheckerFactory); null when there is none.
    static std::unique_ptr<TUSpellChecker> makeSpellChecker(const QString& dictionary);
    // ---- Unknown words (tupairview_unknown.cpp) ----
    // The engine's search of each document's original texts; without one (the default) the
    // command stays disabled.
    using UnknownWordSearch = std::function<QString(const QString&, TRTranManagerDict::Range*)>;
    using UnknownWordSearchFactory = std::function<UnknownWordSearch(TUDocument&)>;
    static void setUnknownWordSearchFactory(UnknownWordSearchFactory factory);
    // The unknown-word walk of this window, made on first use; null when the document has no
    // search.
    TUPairViewUnknownBridge* unknownWords() const;
    // "showUnknownPanel:": the grid's rules and a search to run.
    bool validateShowUnknownPanel() const;
    // The document's unknown-word search (a new one); empty when the document has none.
    UnknownWordSearch unknownWordSearch() const;
    // ---- Word choice (tupaircon_wordchoice.cpp, wb/editor/tuwordchoice.h) ----
    TUWordChoice& wordChoice();
    void pairViewStartEditing(wb::editor::TUPairView& view) override;
    void pairViewEndEditing(wb::editor::TUPairView& view) override;
    // A moved selection leaves the word the translation-word pane lists: the pane empties. A
    // double click's own moves come before the pane's lists, which arrive on a timer.
    void textViewDidChangeSelection(wb::editor::TUPairView& view) override;
    // Writes into the rows the offset they owe to the edited row's change of height.
    void flushPendingRowShift();
    // A command by selector from the view's doCommand: word choice, the editor's commands,
    // the menus' and the grid's commands; false for one the controller does not know.
    bool pairViewPerformCommand(wb::editor::TUPairView& view, const QString& selector, QObject* object) override;
    // The name of the user dictionary that takes registrations: the first "TRDic%02d" entry of
    // the style's dictionaries ("TRDictionaryEJ"/"TRDictionaryJE") in use and of kind 2, the
    // walk ending at the first missing number; empty when there is none.
    QString stringForWriteUserDic() const;
    // ---- Application fall-through and the Bookmark menu (tupaircon_appresponder.cpp) ----
    // Selectors the application answers go to its responder (wb/editor/tuappresponder.h). The
    // Edit menu's Bookmark submenu: six fixed items, then the document's bookmarks.
    void prepareBookmarkMenu();
    // The bookmark commands by selector (after the window's rules); nullopt / false for others.
    std::optional<bool> validateBookmarkMenuItem(const QString& selector) const;
    bool performBookmarkMenuItem(const QString& selector);
    // Before the window closes: speech stops, this editor becomes the application's current one
    // and, when the document's style asks for it ("TRRegistInfo" / "TRAutoCloseDocRegistChkBtn"),
    // the application registers its locked pairs in the translation memory.
    void windowShouldClose();

private:
    class LayoutSource;

    TUDocument* document_;
    QPointer<TUPairWin> window_;
    bool menusToValidate_ = false;  // a validation of the menus is queued
    std::unique_ptr<LayoutSource> layoutSource_;
    TUQtTextMeasurer measurer_;
    TUPairLayout layout_{measurer_};
    double viewWidth_ = -1;
    TUSidePanelInfo sidePanelInfo_{false, true, true, true, 0, 0};
    bool setMessage_ = false;
    wb::ObserverToken messageObserver_;
    std::unique_ptr<TUSpeaker> speaker_;
    std::unique_ptr<TUPageTransition> transition_ = std::make_unique<TUCrossfadeTransition>();
    // window and toolbar
    std::unique_ptr<TUPairConWindow> windowPart_;
    // Translation driver: the run state of this window.
    std::unique_ptr<TUTranslateDriver> translateDriver_;
    // Side drawer and work space
    std::unique_ptr<TUSidePanel> sidePanel_;
    std::unique_ptr<TRWorkSpaceViewController> workSpace_;
    std::unique_ptr<wb::webaids::TRRodevuraController> rodevura_;
    std::unique_ptr<wb::webaids::TRWebSearchController> webSearch_;
    QPointer<TRPairWinSplitView> baseSplitView_;
    // Printing
    std::unique_ptr<TUPrintCon> printCon_;
    // Word choice.
    std::unique_ptr<TUWordChoice> wordChoice_;
    // Unknown words; its panel is a child of the window, so it goes before the window.
    mutable std::unique_ptr<TUPairViewUnknownBridge> unknownWords_;
    // Application fall-through and the Bookmark menu
    struct BookmarkMenu {
        explicit BookmarkMenu(TUPairCon& con) : manager(con) {}
        TRBookmarkMenuManager manager;
        wb::ObserverToken updates;
    };
    std::unique_ptr<BookmarkMenu> bookmarkMenu_;
};

// Makes the pair editor of each new document.
class TUPairEditorFactory : public TUEditorFactory {
public:
    std::unique_ptr<::TUPairCon> makePairCon(TUDocument& document) override;
    std::unique_ptr<::TRBookmarkManager> makeBookmarkManager(TUDocument& document) override;
};

}  // namespace wb::editor
