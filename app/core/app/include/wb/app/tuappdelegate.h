#pragma once
// TUAppDelegate: the application's delegate. It builds the process-wide services in a fixed
// order at launch (applicationWillFinishLaunching, applicationDidFinishLaunching) and releases
// them in a fixed order at quit (applicationWillTerminate), answers the process-wide mode
// queries, adapts the application menus of every window, validates and performs the
// application-wide commands, hands Services text to the next new document, keeps the recent
// pair editors that the translation-memory windows serve, and opens the word registration.
//
// Subsystems are reached through TUAppSubsystems, whose every method does nothing by default:
// the program's own subclass (application.cpp) fills what exists; tests record the calls.
// The translation-memory window is TransMemController (wb/transmem_controller.h).
//
// Editors are held weakly: an editor counts only while its window object lives, so a closing
// or closed editor is never named current nor handed to the translation-memory windows.
//
// Thread safety: main thread only.

#include <QAction>
#include <QDateTime>
#include <QMenuBar>
#include <QWidget>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

#include "wb/app/trnetworksettings.h"
#include "wb/app/trsplash.h"
#include "wb/editor/tuappresponder.h"
#include "wb/editor/tudicview.h"
#include "wb/editor/tupaircon_editmode.h"
#include "wb/notification_center.h"
#include "wb/transmem_port_window.h"

class QAction;
class QFileSystemWatcher;
class QMenu;
class QMenuBar;
class QWidget;
class TransMemController;
class TRAppPreference;
class TRPreference;
class TUDocument;
class TUPairCon;

namespace wb {

// Notifications the delegate observes (user-info keys below).
inline constexpr char kTMKeyWindowChangeNotification[] = "TMKeyWindowChangeNotification";
inline constexpr char kTMKeyWindowCloseNotification[] = "TMKeyWindowCloseNotification";
inline constexpr char kTRDicRegNotification[] = "TRDicRegNotification";
// The dictionary pane posts it too: one name and one key for both sides.
using editor::kTROpenPrePanefNotification;
// Of "TRDicRegNotification": the word and its part-of-speech number.
inline constexpr char kTRWordKey[] = "TRWord";
inline constexpr char kTRHinshiKey[] = "TRHinshi";
// Of "TROpenPrePanefNotification": the pane's label.
using editor::kTRPaneLabelKey;
// Set on the one notification re-posted after making a document for it.
inline constexpr char kTRRepostedKey[] = "TRReposted";

// What the delegate asks of other subsystems. Every method does nothing (or answers "none")
// by default.
class TUAppSubsystems {
public:
    virtual ~TUAppSubsystems() = default;

    // ---- init ----
    virtual void makeWorkspaces() {}
    // The Services provider (made and registered; released at quit).
    virtual void makeServiceProvider() {}
    virtual void releaseServiceProvider() {}
    virtual void initEngineLock() {}
    virtual void exitEngineLock() {}

    // ---- applicationWillFinishLaunching ----
    virtual void makeDocumentController() {}
    // The dictionary look-up window's frame from the user defaults.
    virtual void dicSearchSetFrameFromReference() {}
    // The dictionary look-up window, brought to the front.
    virtual void showDicReference() {}
    // The dictionary tool window (application-modal), and whether the edition has one.
    virtual bool hasLexbench() { return false; }
    virtual void showLexbench() {}
    // The application preference window and one of its panes (loading it).
    virtual void makePreferenceWindow() {}
    virtual void prefPaneWithDescription(const QString& description) { (void)description; }
    virtual void releasePreferenceWindow() {}
    virtual void showAppPreference() {}
    // Whether the preference window and the network set-up exist (their items are disabled
    // without them).
    virtual bool hasPreferenceWindow() { return true; }
    virtual bool hasNetworkSetup() { return true; }
    // The engine holder of the running edition.
    virtual void configureEngine(const QString& hostName, const QString& homePath, int timeout) {
        (void)hostName, (void)homePath, (void)timeout;
    }
    virtual int connectEngine() { return 0; }
    virtual void disconnectEngine() {}
    virtual QString engineVersion() { return {}; }
    // EJ: the result decoder with the EJ workspace's home folder. JE: the EJ server of the
    // verify translation is started instead, and ended at quit.
    virtual void initDecoder() {}
    virtual void launchEJServer() {}
    virtual void quitEJServerIfNeed() {}
    virtual void makeGhostDocument() {}
    // The ghost document's style, whose database list the translation memory repairs.
    virtual TRPreference* ghostPreference() { return nullptr; }
    // The outside dictionary application.
    virtual bool outerDictionaryAvailable() { return false; }
    virtual void initializeOuterDictionary() {}
    virtual void terminateOuterDictionary() {}

    // ---- applicationDidFinishLaunching ----
    virtual void updateCheck() {}
    virtual void updateCheckWithNonUpdateMessage() {}

    // ---- applicationWillTerminate ----
    // The current document's engine gets the list of the system dictionary alone.
    virtual void setDictNameOfCurrent(const QString& list) { (void)list; }
    virtual QString restoredDictNameOfCurrent() { return {}; }
    virtual void synchronizePreferences() {}

    // ---- Commands ----
    virtual void showAboutPanel(const QString& build, const QString& kind) {
        (void)build, (void)kind;
    }
    // Starts a program by its argument vector; false when it could not start.
    virtual bool launchProgram(const QStringList& arguments) {
        (void)arguments;
        return false;
    }
    virtual bool sweepfindPresent() { return false; }
    virtual void showSweepfindWindow() {}
    virtual bool bookmarkPaletteVisible() { return false; }
    virtual void showBookmarkPalette() {}
    virtual void hideBookmarkPalette() {}
    virtual void showSerialTransWindow() {}
    virtual void addSerialTransFiles() {}
    virtual void openNetworkSetup() {}
    // The translation memory's import and export windows; null: none.
    virtual TRTransMemPortWindow* importController() { return nullptr; }
    virtual TRTransMemPortWindow* exportController() { return nullptr; }
    // The document controller's open command (the end of the command chain): the open panel.
    virtual bool hasDocumentController() { return false; }
    virtual void openDocument() {}
    // The document controller's recent documents (most recent first) and the opening of one
    // of them (a failure is reported to the user).
    virtual QStringList recentDocuments() { return {}; }
    virtual void openRecentDocument(const QString& path) { (void)path; }

    // ---- Word registration (the dialog) ----
    // The writable user dictionary's name of the current dictionary manager; empty: none.
    virtual QString writeUserDicDesc() { return {}; }
    virtual void showRegistrationDialog(const QString& title, const QString& userDicName,
                                        const QString& word, int hinshi, QObject* parentWindow) {
        (void)title, (void)userDicName, (void)word, (void)hinshi, (void)parentWindow;
    }
};

// The installed Japanese font: "IPAGothic", else "Noto Sans CJK JP", from the families given;
// "IPAGothic" when neither is there.
QString TUJapaneseFontName(const QStringList& families);

// The delegate is the end of every editor window's command chain: selectors no window answers
// come to it (installed while it lives, wb/editor/tuappresponder.h).
class TUAppDelegate : public QObject, public editor::TUApplicationResponder {
    Q_OBJECT

public:
    // init: the recent-editor list, the workspaces, the Services provider, the default entry
    // point of the server client, the watch of the network set-up file, the engine lock.
    explicit TUAppDelegate(TUAppSubsystems& subsystems, TRAppPreference& preferences,
                           QString networkSettingsPath = {}, QObject* parent = nullptr);
    ~TUAppDelegate() override;
    TUAppDelegate(const TUAppDelegate&) = delete;
    TUAppDelegate& operator=(const TUAppDelegate&) = delete;

    // The delegate of the running program (null before one is made).
    static TUAppDelegate* sharedDelegate();

    // ---- Mode queries ----
    static bool isModeEJ();
    static bool isModeUseVerifyTrans();
    // The system version query always succeeds here.
    static bool isOSTigerOrLater() { return true; }
    static bool isOSLeopardOrLater() { return true; }
    static int maxSentenceCount();
    TRAppPreference& pref() const { return *pref_; }
    // The installed Japanese font, decided on the first call and kept.
    static QString defaultFontNameForDilexorSystem();
    // Nothing to do: the font is found among the installed ones.
    void checkPreferredFont() {}
    bool noProgressPanel() const { return noProgressPanel_; }
    void setNoProgressPanel(bool on) { noProgressPanel_ = on; }

    // ---- Launch and quit ----
    // The splash panel (not owned; none by default). Set before launching.
    void setSplashWindow(QWidget* panel) { splashWindow_ = panel; }
    // Milliseconds since launch step 1 (tests give a clock).
    void setSplashClock(std::function<qint64()> clock) { splashClock_ = std::move(clock); }
    const TRSplash* splash() const { return splash_.get(); }
    void applicationWillFinishLaunching();
    void applicationDidFinishLaunching();
    // Quit: the review of edited documents first (Cancel: false, nothing happens); then
    // applicationWillTerminate and the end of the event loop.
    bool terminate();
    void setQuitReview(std::function<bool()> review) { quitReview_ = std::move(review); }
    void applicationWillTerminate();
    bool applicationShouldOpenUntitledFile() const;
    // Counts one pending hand-over and answers NO (the caller opens the document).
    bool applicationOpenUntitledFile();
    // Opens the files named on the command line (the document controller, which shows each
    // failure in an alert); the ones that could not be opened with their reasons.
    QStringList openFiles(const QStringList& paths);

    // ---- Network set-up ----
    TRNetworkSettings& networkSettings() { return *relayne_; }
    void applyRelayne();
    void relayneDidChange();

    // ---- Menus (tuappdelegate_menus.cpp) ----
    // Adds the application's menus and items to a window's bar (merging into menus of the same
    // tag), then adapts them (setupMenus). Items are validated and performed here.
    void installMenus(QMenuBar& bar);
    void setupMenus(QMenuBar& bar);
    void setupAppMenu(QMenuBar& bar);
    void setupEditMenu(QMenuBar& bar);
    // The translation options of the Translate menu (302): the subjects (303, tags 1 to 9) and
    // the omitted-subject forms (305, tags 12 to 15) of the current style.
    void setupTranOptionMenu(QMenuBar& bar);
    void validateMenus(QMenuBar& bar);
    // The one Quit item of every bar: its key works in every window of the program, whatever
    // has the focus, and whatever the state the menus were last validated in.
    QAction* quitAction();
    // File > Open Recent (the submenu 3 of the File menu 13): the recent documents, by index.
    void fillOpenRecentMenu(QMenu& menu);
    // The submenu under the item with `tag` of the menu with `menuTag` (found among items that
    // carry a submenu); null when none.
    static QMenu* submenuWithTag(QMenuBar& bar, int menuTag, int tag);
    static void removeMenuItemWithAction(QMenu& menu, const QString& action);
    static void replaceMenuItemTitleWithAction(QMenu& menu, const QString& action,
                                               const QString& title);

    // ---- Commands (tuappdelegate_commands.cpp) ----
    bool validateMenuItem(const QString& selector, int tag) const override;
    // Performs a selector the delegate answers; false for one it does not know.
    bool performMenuItem(const QString& selector, int tag) override;
    // The selectors it performs (and the document controller's open command behind it).
    bool respondsToSelector(const QString& selector) const override;
    // The bookmark palette's item is titled by the palette's state.
    void decorateMenuItem(QAction& item) const override;
    void showAboutPanel();
    void launchLexbench();
    void showHideBookmarkPalette();
    QString bookmarkPaletteItemTitle() const;

    // ---- Services hand-over ----
    void newDocumentWihtString(const QString& text);
    QString stringForService(bool flag = false);
    int serviceCounter() const { return serviceCounter_; }

    // ---- Recent editors and notifications ----
    void tmKeyWindowChangeNotification(::TUPairCon* editor);
    void tmKeyWindowCloseNotification(::TUPairCon* editor);
    // Kept only when it is the installed shared controller (the object is not trusted).
    void trSetTransMemControllerNotification(const void* controller);
    void dicRegNotification(const QVariantMap& info);
    void openPrePanefNotification(const QVariantMap& info);
    // The surviving recent editors, least recent first.
    QList<::TUPairCon*> recentEditors() const;
    // The editor the translation-memory commands act on (null when none survives).
    ::TUPairCon* currentTUPairCon() const;

    // ---- Word registration ----
    void showRegisterWindow(const QVariantMap& info);
    void openPrefPane();

    // ---- Translation-memory bridge ----
    TransMemController& transMemController();
    bool isTransMemWindowVisible();
    void closeTransMemWindow();
    void tmAllLockRegist();
    void tmAllBookmarkRegist();
    void tmShowImportWindow();
    void tmShowExportWindow();
    void tmShowTransMem();

    // ---- Documents ----
    // The documents of the editor windows, front first.
    QList<TUDocument*> orderedDocuments() const;

signals:
    // The network set-up was read again and applied.
    void networkSettingsApplied();

private:
    struct EditorRef {
        ::TUPairCon* editor = nullptr;
        QPointer<QObject> window;
        bool alive() const { return editor && window; }
    };
    EditorRef refFor(::TUPairCon* editor);
    void nameClients();
    void watchNetworkSettings();
    bool isAsian() const;
    // An item of the key editor's (validated and performed by the editor, by tag and title).
    QAction* addEditorItem(QMenu& menu, const QString& selector, int tag, const QString& title);
    void runPortWindow(TRTransMemPortWindow* window, TRTransMemPortWindow*& kept);

    TUAppSubsystems* subsystems_;
    TRAppPreference* pref_;
    QList<EditorRef> objTUPairWin_;
    EditorRef currentTUPairConObj_;
    std::shared_ptr<TransMemController> transMemControllerObj_;
    TRTransMemPortWindow* importControllerObj_ = nullptr;
    TRTransMemPortWindow* exportControllerObj_ = nullptr;
    QString stringForService_;
    bool hasStringForService_ = false;
    int serviceCounter_ = 0;
    bool noProgressPanel_ = false;
    QPointer<QWidget> splashWindow_;
    std::function<qint64()> splashClock_;
    std::unique_ptr<TRSplash> splash_;
    std::unique_ptr<TRNetworkSettings> relayne_;
    QFileSystemWatcher* watcher_ = nullptr;
    std::function<bool()> quitReview_;
    bool terminated_ = false;
    std::vector<ObserverToken> observers_;
    QDateTime lastNetworkStamp_;
    bool launched_ = false;
    // A change to an Asian edit mode closes the translation-memory window through the delegate.
    std::unique_ptr<editor::TUEditModeHooks> editModeHooks_;
    QList<QPointer<QMenuBar>> menuBars_;
    QPointer<QAction> quitAction_;
    // The delegate's own actions (menus it added, items it answers) per bar.
    QList<QPointer<QAction>> actions_;
};

}  // namespace wb
