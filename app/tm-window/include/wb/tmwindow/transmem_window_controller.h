#pragma once
// TransMemWindowController: the program's memory controller. It owns the one memory manager
// (through TMSearchSetup), answers the translation step, creates the user memory at start-up,
// repairs the database list of the preferences and runs the window "TransMem" with its
// searches (one job at a time, TMSearchJob).
//
// runWorkbench installs it as the shared controller before the launch and removes it after
// the quit. Main thread, except the translation step's calls (TransMemController).

#include <QHash>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QMenuBar;
class TUDocument;
class TRDocumentTranManager;

#include "wb/edition.h"
#include "wb/notification_center.h"
#include "wb/transmem_controller.h"
#include "wb/tmwindow/tm_regist_windows.h"
#include "wb/tmwindow/tm_registration.h"
#include "wb/tmwindow/tm_result_adapt.h"
#include "wb/tmwindow/tm_search_setup.h"

namespace wb::tmwindow {

class TMSearchJob;
class TransMemWindow;
struct TMSearchOutcome;
enum class TMCommand;
class TMTextView;
struct TagEdit;

// A document's translation manager as the search's worker reaches it: the main thread forgets
// it before the document lets it go; a translation in flight is waited for (one engine call),
// later ones are refused (-1).
class SharedTranManager {
public:
    explicit SharedTranManager(TRDocumentTranManager* manager) : manager_(manager) {}
    int translateText(const char* orig, const char* pattern, char* translation,
                      TRPhrase* origPhrase, TRPhrase* tranPhrase);
    void forget();

private:
    std::mutex mutex_;
    TRDocumentTranManager* manager_;
};

class TransMemWindowController : public TransMemController {
public:
    // The folders a memory list refers to (the workspace's, by default).
    struct Folders {
        QString commonDic;   // the common dictionary folder: the system memories
        QString userCommon;  // the user's common folder: the user memory
        QString maker;       // the maker's folder in the user's data folder
    };

    explicit TransMemWindowController(EditionKind edition = Edition::current());
    ~TransMemWindowController() override;

    // The preferences: the client's document, else the current document's.
    TRPreference* getPreferenceObj() const;
    // Tests: the preferences to use instead, and the folders.
    void setPreferenceSource(std::function<TRPreference*()> source);
    void setFolders(const Folders& folders) { folders_ = folders; }
    void setBeep(std::function<void()> beep) { beep_ = std::move(beep); }
    const Folders& folders() const { return folders_; }
    TMSearchSetup& setup() { return setup_; }

    // "user.ty2" in the user's common folder.
    QString userDatabasePath() const;

    // ---- TransMemController ----
    bool bExact() const override { return setup_.bExact(); }
    bool bPattern() const override { return setup_.bPattern(); }
    bool bFuzzy() const override { return setup_.bFuzzy(); }
    bool bMacine() const override { return setup_.bMacine(); }
    int tmTranslate(const char* orig, char* pattern, TRPhrase* origPhrase, TRPhrase* tranPhrase,
                    uint16_t* status) override;
    int tmTranslateJEVerify(const char* orig, char* pattern, TRPhrase* origPhrase,
                            TRPhrase* tranPhrase, uint16_t* status) override;
    int setPhraseTagsFromOriginal(const char* orig, const char* pattern, TRPhrase* origPhrase,
                                  TRPhrase* tranPhrase, char* translate) override;
    bool doSearchKindSetting(bool flag) override { return setup_.doSearchKindSetting(flag); }
    bool doSearchSetting() override { return setup_.doSearchSetting(); }
    void checkUserDatabase() override;
    void dbCorrect(TRPreference* pref, bool isLaunch) override;
    void setClientTUPairConObj(TUPairCon* editor) override { client_ = editor; }
    TUPairCon* getTUPairConObj() const { return client_; }

    // ---- the window ----
    bool hasWindow() const override { return true; }
    bool canRegisterAll() const override { return true; }
    void showWindow() override;
    bool isWindowVisible() const override;
    bool isKeyWindow() const override;
    void closeWindow() override;
    // The program quits (or the window goes): the search is stopped and waited for.
    void windowClose() override;
    bool validateMenuItem(const QString& selector, int tag) const override;
    void setOriginalText(const QString& text) override;
    void setTranslateText(const QString& text) override;
    // The translation editor's text came from the machine (a human one otherwise).
    void setTranslated(bool translated) override;
    bool translated() const { return translated_; }
    // Whether the translation editor holds a human translation: typing makes it one.
    bool bTranslateHumanOrMachine() const { return human_; }
    void setStatusTranslateHumanOrMachine(bool human) { human_ = human; }
    void updateToolbarButton() override;
    // Menu searches: similar (2), pattern (3), keyword (6), exact (4); toolbar searches:
    // sentence (0), similar (1), keyword (5).
    void tmLikeSearch() override { search(2); }
    void tmSentenceAgreeSearch() override { search(3); }
    void tmKeywordSearch() override { search(6); }
    void tmPerfectAgreeSearch() override { search(4); }
    // Asks, then deletes the selected hit from its memory: the row goes, or the manager's
    // refusal is alerted and the row stays.
    void deleteTBarBtn() override;
    // Writes the editors' texts into the client editor's selected pair (undoable).
    void decisionTBarBtn() override;
    // Has the document's engine translate the original (no memory) into the translation
    // editor, as a machine translation; a failure leaves it as it was.
    void translateTBarBtn() override;
    // Encloses the focused editor's selection in a new tag / removes the tag at its caret.
    void tagTBarBtn() override;
    void tagDeleteTBarBtn() override;
    // Whether a command may run now (the toolbar's items and the memory menu's).
    bool validateCommand(TMCommand command) const;
    // Gives the window the application's menus (the program installs the delegate's).
    void setMenuInstaller(std::function<void(QMenuBar&)> installer) {
        menuInstaller_ = std::move(installer);
    }
    void agreeTBarBtn() { search(0); }
    void likeTBarBtn() { search(1); }
    void keywordTBarBtn() { search(5); }
    void stopTBarBtn() override;

    // Registers the editors' pair: the details from the preferences, checked on the sheet
    // unless the preferences register at once.
    void registTBarBtn() override;
    void registSheetDialogDisplay();
    // Registers the editors' pair with the sheet's details (a date that is not a date text
    // is replaced by now, on the sheet too).
    void regist();
    TMRegistSheet* registSheet() const { return registSheet_; }
    // Registers the client editor's locked (0) or bookmarked (1) pairs one by one, asking for
    // each in the bulk window: register, skip, register all the rest, or cancel.
    void tmAllRegist(int kind) override;
    bool isVisibleAllRegWin() const override { return allRegRunning_; }
    TMAllRegistWindow* allRegWin() const { return allRegWin_.get(); }
    // Tests: answers the bulk window's questions instead of its modal run (the window shows
    // the state of the question).
    void setAllRegAsker(std::function<int(TMAllRegistWindow&)> asker) {
        allRegAsker_ = std::move(asker);
    }
    // Whether the preferences list a memory; NO posts "TROpenPrePanefNotification" for the
    // memory pane.
    bool preferenceCheck();
    bool isSearching() const;
    TransMemWindow* window() const { return window_.get(); }
    TMSearchJob& job() { return *job_; }

private:
    // The registration of one pair into `dbPath`: through the program's manager (already
    // loaded) when `dbPath` is the memory the preferences register into, under its lock;
    // otherwise on a manager of its own.
    bool registInto(const QString& dbPath, const TRPreference* pref, const TMRegistPair& pair,
                    bool chkExsistence, bool regOkDisp);
    // The name of a memory to register into: from the program's manager when it is the one
    // the preferences register into.
    TMDataBaseNameReader dbNameReader(const TRPreference* pref);
    void search(int kind);
    // The editor the running search was asked for closed: its hits are never shown.
    void searchClientGone();
    // The search settings of the preferences, read once; without a memory listed, the memory
    // pane is asked for and nullopt answered.
    std::optional<TMSearchSettings> checkedSettings();
    bool validateRegistTBarBtn() const;
    int askAllReg();
    void ensureWindow();
    // Shows the hits (adapted to the query on the worker) as the table's rows.
    void showOutcome(const TMSearchOutcome& outcome);
    // The engine translation of adapted hits through a document's manager.
    static HitTranslator hitTranslator(std::shared_ptr<SharedTranManager> engine);
    TUDocument* clientDocument() const;
    void replaceEditorText(TMTextView* editor, const TagEdit& edit);
    // An editor's text over 1,024 Shift-JIS bytes goes back to the last one accepted, with an
    // alert; texts the program sets are not checked (and become the ones accepted).
    void checkLength(TMTextView* editor);
    QString savedOriginal_;
    QString savedTranslation_;
    int programSet_ = 0;
    TMSearchSettings shownSettings_;  // the list the shown hits were found in

    std::function<TRPreference*()> source_;
    TMSearchSetup setup_;
    Folders folders_;
    std::function<void()> beep_;
    TUPairCon* client_ = nullptr;
    // The editor the running search was asked for, and its window.
    TUPairCon* searchClient_ = nullptr;
    QPointer<QObject> searchClientWindow_;
    QMetaObject::Connection searchClientGone_;
    // The engines of the documents searched for, by their editor windows.
    QHash<QObject*, std::shared_ptr<SharedTranManager>> engines_;
    ObserverToken editorClosed_;
    std::vector<ObserverToken> focusObservers_;
    std::function<void(QMenuBar&)> menuInstaller_;
    std::unique_ptr<TMSearchJob> job_;
    std::unique_ptr<TransMemWindow> window_;
    bool translated_ = false;
    bool human_ = true;
    bool settingTranslation_ = false;  // the translation editor's text set by the program
    QPointer<TMRegistSheet> registSheet_;  // a child of the window
    std::unique_ptr<TMAllRegistWindow> allRegWin_;
    std::function<int(TMAllRegistWindow&)> allRegAsker_;
    bool allRegRunning_ = false;
};

// Whether `path` lies inside `folder` (compared by path components, not as text).
bool isInsideFolder(const QString& path, const QString& folder);

}  // namespace wb::tmwindow
