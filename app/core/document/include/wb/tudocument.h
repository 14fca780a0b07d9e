#pragma once
// TUDocument: the document of sentence pairs. One per open translation document, plus one
// windowless ghost document that stands for the application when no document is open.
//
// It owns all pairs in reading order (actual index, ignored pairs included) and the displayed
// pairs (grid index = the pair editor's row), the document's managers (translation,
// dictionary, style, preference sheet, style manager), the pair editor's window controller
// and the state of the incremental display and recolouring.
//
// A document holds at most 49,999 displayed pairs; ignored pairs do not count.
//
// Files (reading, writing, dividing text, export) are built on this class elsewhere; this
// class keeps the model, the translation commands, the display and the edit modes.
//
// Thread safety: main thread only. Timers and delayed steps run on the main event loop.

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "wb/attributed_text.h"
#include "wb/document_base.h"
#include "wb/document_managers.h"
#include "wb/editor_services.h"
#include "wb/notification_center.h"
#include "wb/plist.h"
#include "wb/server_services.h"
#include "wb/tugrid.h"
#include "wb/tupair.h"

class QMenu;
class QObject;
class QTimer;
class TRDocPreference;
class TRStyleManager;
class TUCommand;

// The most displayed pairs a document holds (the application's maxSentenceCount).
inline constexpr int kTUMaxSentenceCount = 49999;
// Pairs prepared at once and per tick of the incremental display and recolouring.
inline constexpr int kTUDisplayStep = 100;

// The type of the workbench's own files.
inline constexpr char TRTranslationDocumentType[] = "Translation Format";

// Notifications.
inline constexpr char kAppPrefChangedNotification[] = "AppPref Changed Notification";
inline constexpr char kDocPrefChangedNotification[] = "DocPref Changed Notification";
inline constexpr char kTRSetTransMemControllerNotification[] =
    "TRSetTransMemControllerNotification";
inline constexpr char kTRWorkSpaceRefreshActiveViewNotification[] =
    "TRWorkSpaceRefreshActiveViewNotification";

// One entry of the document type table the document controller reads.
struct TUDocumentType {
    QString name;
    QStringList extensions;
};
// The document types of the running edition: "Translation Format" with "etf" (EJ) or "jtf"
// (JE).
QList<TUDocumentType> TUDocumentTypes();
// The extensions listed for a type name; empty for an unknown one.
QStringList TUFileExtensionsFromType(const QString& type);

// The limit alert of the file loaders.
void alertMaxSentence();
// Non-empty and containing "\n", "\r" or "\t".
bool isContainLineBreakOrTab(const QString& text);

class TUDocument : public wb::DocumentBase {
public:
    using PairPtr = std::shared_ptr<TUPair>;
    using PairList = QList<PairPtr>;

    // A document with its pair editor (when an editor factory is installed), observers and
    // bookmark list.
    TUDocument();
    // The ghost: managers only.
    struct WithoutWindow {};
    explicit TUDocument(WithoutWindow);
    ~TUDocument() override;

    // ---- Class-wide ----
    // Asks the document controller for a new untitled document; null without one.
    static TUDocument* newDocument();
    // The explicitly set current document, else the front-most open document, else the ghost.
    static TUDocument& currentDocument();
    // Not owned; nullptr clears.
    static void setCurrentDocument(TUDocument* document);
    static int forceEditMode();
    static void setForceEditMode(int mode);
    static bool isClearDocumentOnLoadingData();
    static void setClearDocumentFlagOnLoadingData(bool clear);
    // Made on first request, kept until the context is reset.
    static TUDocument& ghostDocument();
    // The editor reports that this document's window came to the front.
    static void documentWindowDidBecomeMain(TUDocument* document);
    // Whether currentDocument() answers this document (without making the ghost).
    bool isCurrentDocument() const;

    // ---- Accessors ----
    TRDocumentTranManager* tranManager() const { return _tranManager.get(); }
    TRDocumentDicManager* dicManager() const { return _dicManager.get(); }
    TRDocPreference& pref() const { return *_pref; }
    TRDocPrefController& docPrefController() const { return *_docPrefController; }
    // The style sheet, made on first request; null when the program installs none.
    TRStyleSetupSheet* styleSetupSheet();
    TRStyleManager& styleManager() const { return *__styleManager; }
    TUPairCon* pairCon() const { return __pairCon.get(); }
    TUPairView* pairView() const { return __pairCon ? __pairCon->pairView() : nullptr; }
    TRBookmarkManager* bookmarkManager() const { return __bookmarkManager.get(); }
    PairList& pairs() { return _pairs; }
    const PairList& pairsOfGrid() const { return _pairsOfGrid; }
    bool isGhost() const { return !__pairCon; }
    // setTranMode on the translation manager, then setDictName on the dictionary manager.
    void setModeAndDict();

    // ---- Pair lists and index maps ----
    PairList pairsForRange(const wb::TextRange& actualRange) const;
    // REQUIRES: a valid index.
    TUPair& pairByActualIndex(qsizetype index) const { return *_pairs[index]; }
    TUPair& pairByGridIndex(qsizetype index) const { return *_pairsOfGrid[index]; }
    // The displayed pair, or null out of range.
    TUPair* pair(qsizetype gridIndex) const;
    // The actual index of the g-th displayed pair; the number of all pairs when there are
    // fewer.
    qsizetype actualIndex(qsizetype gridIndex) const;
    wb::TextRange actualAllRange() const { return {0, _pairs.size()}; }
    wb::TextRange actualRange(const wb::TextRange& gridRange) const;
    int actualIndexFromGridIndex(qsizetype gridIndex) const;
    int gridIndexFromActualIndex(qsizetype actualIndex) const;
    int gridIndexFromPair(const TUPair* pair) const;
    int numOfPairs();
    // During the incremental display, the displayed pairs laid out so far.
    int numOfDisplayedPairs();
    bool isPairLayouted(qsizetype actualIndex) const;
    void updatePairsOfGrid();
    // Inserts the pairs at the actual index up to the limit; the number inserted.
    int insertPairs(const PairList& pairs, qsizetype at);
    void removePairsInRange(const wb::TextRange& actualRange);
    void clearDocument();
    void makeDummySent();
    // For the file loaders, which append to pairs() directly.
    void markNumOfPairsStale() { _numOfPairs = -1; }

    // ---- Life cycle ----
    void setupManagers();
    void initEditMode();
    void initEditModeWithAppPref();
    // The edit-mode table applied to a mode number.
    void applyEditMode(int mode);
    void makeWindowControllers();
    void showWindows();
    bool isVisibleNewDocument() const;
    // The platform's open: file name and type; when the document controller is opening a
    // batch source, the workbench's own type and extension instead.
    void initWithContentsOfFile(const QString& path, const QString& type,
                                int openDocumentActionType = 0);
    // In place when a file (not a folder) is at the path, else save-as. The result of the
    // write or of the save-as.
    bool saveDocument();
    // Validation of the File menu items by action name.
    bool validateMenuItem(const QString& action) const;
    // Type and creator codes are accepted and ignored on this platform.
    wb::PlistDict fileAttributesToWriteToFile(const QString& path, const QString& type) const;

    // ---- Undo ----
    // Runs the command (the undo stack takes it); clearUndo empties the stack first.
    void postCommand(std::unique_ptr<TUCommand> command, bool clearUndo);
    void undoCommand(TUCommand& command);
    void redoCommand(TUCommand& command);

    // ---- Multi-language modes ----
    bool useMultiLang() const { return __useMultiLang; }
    void setUseMultiLang(bool on) { __useMultiLang = on; }
    bool useMultiLangEuro() const { return __useMultiLangEuro; }
    void setUseMultiLangEuro(bool on) { __useMultiLangEuro = on; }
    bool useMultiLangAsia() const { return __useMultiLangAsia; }
    void setUseMultiLangAsia(bool on) { __useMultiLangAsia = on; }
    int indexOfLang() const { return __indexOfLang; }
    void setIndexOfLang(int index) { __indexOfLang = index; }
    bool useVerifyTranslation() const { return __useVerifyTranslation; }
    void setUseVerifyTranslation(bool on) { __useVerifyTranslation = on; }
    bool useHeadEditArea() const;
    bool useTailEditArea() const;
    QString langString() const;
    std::optional<QString> engineSignature() const;
    SoapTranManager* soapTranManager();
    bool isValidSoapTranManager();
    bool updateSoapEngine();
    void setupSoapDictionaryPreference();
    wb::PlistValue defaultSoapDictionaryPreference();
    std::optional<QStringList> allSoapEnginePrefKey() const;
    bool translateFromHeadEdit(TUPair& pair);
    bool translateToTailEdit(TUPair& pair);
    bool translateToTranslate(TUPair& pair);
    void deleteAllEditArea();
    void deleteAllTranslateArea();
    void deleteAllHeadEditArea();
    void deleteAllTailEditArea();
    void convertAllLock(int lockClass, int lockType);

    // ---- Translation ----
    int translate(qsizetype gridIndex, uint16_t hint);
    // translate() for `count` pairs from gridIndex, one code per pair translated. In verify
    // mode their back-translations go to the verify bundle together, after the pairs' own
    // translations. Ends after a pair whose code is -2 (the server failed).
    QList<int> translatePairs(qsizetype gridIndex, qsizetype count, uint16_t hint);
    int translateAll();
    // One step of the self-rescheduling loop; the next runs 10 ms later on the event loop
    // while the document lives.
    int translateLoop();
    int tryTranslation();
    int loopCount() const { return _loopCount; }

    // ---- Display ----
    void setDisplay();
    void reflectsAppPrefs();
    void reflectsDocPrefs();
    void displayPairsAsync();
    void forceStopDisplayPairsAsync();
    bool nowAsyncDisplayPairs() const;
    wb::TextRange asyncNeedDisplayPairsRange() const { return _asyncNeedDisplayPairsRange; }
    void asyncDisplayPairsTask();
    void setForeColorForPairs();
    void updatePairsTextColorAsync();
    void forceStopUpdatePairsTextColorAsync();
    bool nowAsyncUpdatePairsTextColor() const;
    wb::TextRange asyncNeedUpdatePairsTextColorRange() const {
        return _asyncNeedUpdatePairsTextColorRange;
    }
    void asyncUpdatePairsForTextColorTask();
    void setTranMode();
    void applyStyleTemplateAtIndex(int index);
    bool hasStringWithEditSideBit(int sideBits) const;
    void syncIgnorePairs();
    QString editModeString() const;
    void updateMenu();

    // The cell and selection to show again after loading ({-1, 0} and {0, 0} when none).
    TUGrid restorePositionGrid() const { return __restorePositontGrid; }
    wb::TextRange restorePositionRange() const { return __restorePositontRange; }
    void setRestorePosition(const TUGrid& grid, const wb::TextRange& range) {
        __restorePositontGrid = grid;
        __restorePositontRange = range;
    }

    // Testing and the pair editor: whether the timers run.
    bool hasDisplayTimer() const;
    bool hasTextColorTimer() const;
    // For tests of the pending ranges: sets a range as if its timer were running.
    void setPendingRangesForTesting(const std::optional<wb::TextRange>& display,
                                    const std::optional<wb::TextRange>& recolour);

private:
    void documentStateDidChange() override;
    void initCommon();
    void prepareDisplayed(TUPair& pair);
    static void applyFontsAndColors(TUPair& pair, bool headEdit, bool tailEdit);
    bool displayNextStep(wb::TextRange& pending);
    void applyAreaFontsFromAppPref();
    bool forceMachineTranslation() const;
    int verifyStep(TUPair& pair, bool forceMT, bool prepare);
    // A pair whose back-translation is still to come.
    struct PendingVerify {
        TUPair* pair = nullptr;
        bool forceMT = false;
        bool prepare = false;  // warm the engine up first (a locked pair)
        bool locked = false;   // only the back-translation: a failure changes nothing
    };
    // What translate() does before the pair's back-translation; *pending names the pair when
    // one is due (the code is then meaningless), else the code is translate()'s.
    int translateUntilVerify(qsizetype gridIndex, uint16_t hint, PendingVerify* pending);
    void prepareVerify(bool prepare);
    int finishVerify(const PendingVerify& pending, int verifyCode);
    static void adjustPendingForInsert(wb::TextRange& pending, qsizetype at, qsizetype n);
    static void adjustPendingForRemove(wb::TextRange& pending, const wb::TextRange& removed);

    PairList _pairs;
    PairList _pairsOfGrid;
    wb::TextRange _asyncNeedDisplayPairsRange;
    std::unique_ptr<QTimer> _asyncDisplayPairsTimer;
    wb::TextRange _asyncNeedUpdatePairsTextColorRange;
    std::unique_ptr<QTimer> _asyncUpdatePairsTextColorTimer;
    std::unique_ptr<TUPairCon> __pairCon;
    std::unique_ptr<TRDocPreference> _pref;
    std::unique_ptr<TRDocPrefController> _docPrefController;
    std::unique_ptr<TRStyleSetupSheet> __styleSetupSheet;
    std::unique_ptr<TRStyleManager> __styleManager;
    std::unique_ptr<TRDocumentTranManager> _tranManager;
    std::unique_ptr<TRDocumentDicManager> _dicManager;
    int _numOfPairs = -1;
    int _loopCount = 0;
    bool __useMultiLang = false;
    int __indexOfLang = 0;
    std::unique_ptr<SoapTranManager> __soapTranManager;
    bool __useMultiLangEuro = false;
    bool __useMultiLangAsia = false;
    bool __useVerifyTranslation = false;
    std::unique_ptr<TRBookmarkManager> __bookmarkManager;
    TUGrid __restorePositontGrid{-1, 0};
    wb::TextRange __restorePositontRange{0, 0};
    bool windowControllerAdded_ = false;
    // Context of delayed steps: destroyed with the document, which cancels them.
    std::unique_ptr<QObject> lifeGuard_;
    wb::ObserverToken appPrefObserver_;
    wb::ObserverToken docPrefObserver_;
};

// Remembers the current document (and, given one, makes that document current); on leaving
// the scope the remembered document becomes the explicitly set current document.
class CurrentDocumentSaver {
public:
    CurrentDocumentSaver() : saved_(&TUDocument::currentDocument()) {}
    explicit CurrentDocumentSaver(TUDocument* document) : saved_(&TUDocument::currentDocument()) {
        TUDocument::setCurrentDocument(document);
    }
    ~CurrentDocumentSaver() { TUDocument::setCurrentDocument(saved_); }
    CurrentDocumentSaver(const CurrentDocumentSaver&) = delete;
    CurrentDocumentSaver& operator=(const CurrentDocumentSaver&) = delete;

private:
    TUDocument* saved_;
};

// The current document's translation manager (TRTranManager's currentTranManager).
TRDocumentTranManager* currentTranManager();
// The current document's dictionary manager (TRDicManager's currentDicManager).
TRDocumentDicManager* currentDicManager();
