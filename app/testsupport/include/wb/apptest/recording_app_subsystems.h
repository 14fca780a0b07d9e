/*
 * Stands in for the application's subsystems, the translation memory window and the import and
 * export windows, so a test can drive the delegate and then check what it asked for and in what
 * order. Commands go into the CallLog as text; questions are answered from public fields, as a
 * rule without an entry. The subsystems and the memory window can share one log, which then shows
 * their calls in a single sequence. Both hold the log by plain pointer, so it must outlive them.
 * No command changes an answer field: a test that wants a new state sets it itself.
 */
#pragma once
// Recording fakes of what the application delegate drives (wb/app/tuappdelegate.h), header
// only: their tests link wb_app. Every call is appended to a CallLog ("connectEngine",
// "setDictNameOfCurrent \tS01"); answers come from public fields.
//
//   wb::apptest::CallLog log;
//   wb::apptest::RecordingAppSubsystems subsystems(log);
//   auto memory = std::make_shared<wb::apptest::RecordingTransMemWindow>(log);
//   TransMemController::setSharedTransMemController(memory);
//   wb::TUAppDelegate delegate(subsystems, preferences);

#include <QObject>

#include "wb/app/tuappdelegate.h"
#include "wb/apptest/fake_editor.h"
#include "wb/apptest/recording_transmem.h"

namespace wb::apptest {

// Answer fields are read at the moment of the call, so a value changed in mid-test, for instance
// from onConnectEngine, counts from the next question on.
class RecordingAppSubsystems : public wb::TUAppSubsystems {
public:
    explicit RecordingAppSubsystems(CallLog& log) : log_(&log) {}

    // Answers.
    bool outerDictionary = false;
    bool paletteVisible = false;
    bool launchSucceeds = true;
    QString userDictionary;
    QString dictionaryList = QStringLiteral("\tU10\tS01");
    QString version;
    // Borrowed pointers that are never deleted here: the test keeps the windows alive for as long
    // as they may be asked for. Null is handed on as null.
    wb::TRTransMemPortWindow* importWindow = nullptr;
    wb::TRTransMemPortWindow* exportWindow = nullptr;
    // Run at the step of the same name (after logging it).
    std::function<void()> onConnectEngine;
    std::function<void()> onDisconnectEngine;

    void makeWorkspaces() override { add("makeWorkspaces"); }
    void makeServiceProvider() override { add("makeServiceProvider"); }
    void releaseServiceProvider() override { add("releaseServiceProvider"); }
    void initEngineLock() override { add("initEngineLock"); }
    void exitEngineLock() override { add("exitEngineLock"); }
    void makeDocumentController() override { add("makeDocumentController"); }
    void dicSearchSetFrameFromReference() override { add("dicSearchSetFrameFromReference"); }
    void showDicReference() override { add("showDicReference"); }
    // Fixed answer with no field behind it, so the case without a lexbench cannot be scripted with
    // this class.
    bool hasLexbench() override { return true; }
    void showLexbench() override { add("showLexbench"); }
    void makePreferenceWindow() override { add("makePreferenceWindow"); }
    void prefPaneWithDescription(const QString& d) override { add("prefPaneWithDescription " + d); }
    void releasePreferenceWindow() override { add("releasePreferenceWindow"); }
    void showAppPreference() override { add("showAppPreference"); }
    void configureEngine(const QString& host, const QString& home, int timeout) override {
        // Host "h", home "/d" and timeout 5 give "configureEngine h|/d|5"; an empty host still
        // leaves its bar, as in "configureEngine |/d|5".
        add(QStringLiteral("configureEngine %1|%2|%3").arg(host, home).arg(timeout));
    }
    int connectEngine() override {
        add("connectEngine");
        // The entry is already in the log when the hook runs, so whatever the hook causes is
        // logged after it. The test for an empty hook is needed because calling an empty
        // std::function throws.
        if (onConnectEngine) onConnectEngine();
        // The answer is 0 whatever the hook did; a failed connection cannot be scripted here.
        return 0;
    }
    void disconnectEngine() override {
        add("disconnectEngine");
        if (onDisconnectEngine) onDisconnectEngine();
    }
    QString engineVersion() override { return version; }
    void initDecoder() override { add("initDecoder"); }
    void launchEJServer() override { add("launchEJServer"); }
    void quitEJServerIfNeed() override { add("quitEJServerIfNeed"); }
    void makeGhostDocument() override { add("makeGhostDocument"); }
    bool outerDictionaryAvailable() override { return outerDictionary; }
    void initializeOuterDictionary() override { add("initializeOuterDictionary"); }
    void terminateOuterDictionary() override { add("terminateOuterDictionary"); }
    void updateCheck() override { add("updateCheck"); }
    void updateCheckWithNonUpdateMessage() override { add("updateCheckWithNonUpdateMessage"); }
    // The list is only logged. restoredDictNameOfCurrent goes on answering dictionaryList, so a
    // set followed by a restore does not return the list just set.
    void setDictNameOfCurrent(const QString& list) override { add("setDictNameOfCurrent " + list); }
    QString restoredDictNameOfCurrent() override { return dictionaryList; }
    void synchronizePreferences() override { add("synchronizePreferences"); }
    void showAboutPanel(const QString& build, const QString& kind) override {
        add("showAboutPanel " + build + "|" + kind);
    }
    bool launchProgram(const QStringList& arguments) override {
        // Arguments are joined by single spaces, so the lists {"a b"} and {"a", "b"} leave the
        // same entry. The entry is made even when launchSucceeds is false.
        add("launchProgram " + arguments.join(QLatin1Char(' ')));
        return launchSucceeds;
    }
    // Showing or hiding the palette does not touch paletteVisible; a test of a toggle sets the
    // field between the two calls.
    bool bookmarkPaletteVisible() override { return paletteVisible; }
    void showBookmarkPalette() override { add("showBookmarkPalette"); }
    void hideBookmarkPalette() override { add("hideBookmarkPalette"); }
    void showSerialTransWindow() override { add("showSerialTransWindow"); }
    void addSerialTransFiles() override { add("addSerialTransFiles"); }
    void openNetworkSetup() override { add("openNetworkSetup"); }
    wb::TRTransMemPortWindow* importController() override { return importWindow; }
    wb::TRTransMemPortWindow* exportController() override { return exportWindow; }
    QString writeUserDicDesc() override { return userDictionary; }
    void showRegistrationDialog(const QString& title, const QString& userDic, const QString& word,
                                int hinshi, QObject*) override {
        // The last entry part is the number hinshi, as in "showRegistrationDialog t|u|w|3". The
        // QObject argument leaves no trace in the log.
        add(QStringLiteral("showRegistrationDialog %1|%2|%3|%4").arg(title, userDic, word).arg(hinshi));
    }
    // The document controller behind the delegate (openDocument:).
    bool hasDocuments = false;
    bool hasDocumentController() override { return hasDocuments; }
    void openDocument() override { add("openDocument"); }

private:
    void add(const QString& call) { log_->add(call); }
    // Takes the plain literals, read as UTF-8; entries built with + or arg() are QStrings and go
    // to the overload above.
    void add(const char* call) { log_->add(QString::fromUtf8(call)); }
    CallLog* log_;
};

// The translation memory with its window's side recorded ("tm.checkUserDatabase",
// "tm.client <window object name>"); the window is visible or key as the fields say.
class RecordingTransMemWindow : public RecordingTransMemController {
public:
    explicit RecordingTransMemWindow(CallLog& log) : log_(&log) {}

    bool visible = false;
    // Independent of visible: a test that wants a visible key window sets both.
    bool key = false;
    bool allRegVisible = false;
    bool validates = true;
    ::TUPairCon* client = nullptr;
    // Counts calls, not different editors: setting the same editor twice, or setting null, adds
    // one each time.
    int clientChanges = 0;

    void checkUserDatabase() override { log_->add(QStringLiteral("tm.checkUserDatabase")); }
    void dbCorrect(TRPreference*, bool isLaunch) override {
        // The flag is written as a number: "tm.dbCorrect 1" for true, "tm.dbCorrect 0" for false.
        // The preference object is not looked at.
        log_->add(QStringLiteral("tm.dbCorrect %1").arg(isLaunch));
    }
    bool doSearchSetting() override {
        log_->add(QStringLiteral("tm.doSearchSetting"));
        // Passing the call on keeps the base class's own handling and its answer; returning a
        // value here instead would bypass both.
        return RecordingTransMemController::doSearchSetting();
    }
    void windowClose() override { log_->add(QStringLiteral("tm.windowClose")); }
    bool isWindowVisible() const override { return visible; }
    void closeWindow() override { log_->add(QStringLiteral("tm.closeWindow")); }
    bool isKeyWindow() const override { return key; }
    bool isVisibleAllRegWin() const override { return allRegVisible; }
    // One answer for all menu items; neither the item's name nor the number is considered.
    bool validateMenuItem(const QString&, int) const override { return validates; }
    void setClientTUPairConObj(::TUPairCon* editor) override {
        // Leaves no log entry, so tests look at client and clientChanges. The editor is not owned
        // and may be null.
        client = editor;
        ++clientChanges;
    }
    void tmAllRegist(int kind) override { log_->add(QStringLiteral("tm.tmAllRegist %1").arg(kind)); }
    void tmLikeSearch() override { log_->add(QStringLiteral("tm.tmLikeSearch")); }
    void setOriginalText(const QString& t) override { log_->add(QStringLiteral("tm.original ") + t); }
    void setTranslateText(const QString& t) override { log_->add(QStringLiteral("tm.translation ") + t); }
    void showWindow() override { log_->add(QStringLiteral("tm.showWindow")); }
    void updateToolbarButton() override { log_->add(QStringLiteral("tm.updateToolbarButton")); }

private:
    CallLog* log_;
};

// The import or export window.
class RecordingPortWindow : public wb::TRTransMemPortWindow {
public:
    bool visible = false;
    ::TUPairCon* client = nullptr;
    int runs = 0;
    void setClientTUPairConObj(::TUPairCon* editor) override { client = editor; }
    void setDatabaseListfromPrefernce() override {}
    // Returns at once instead of waiting for a user, and leaves visible as it was; runs tells how
    // often the window was asked to run.
    void runModal() override { ++runs; }
    bool isVisible() const override { return visible; }
};

}  // namespace wb::apptest
