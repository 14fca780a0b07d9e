#pragma once
// TUProgramSubsystems: the subsystems the running program has, as the application delegate
// drives them: the workspaces, the engine lock and holder of the edition, the result decoder,
// the document controller with the engine's document managers, the ghost document, the
// preferences and the preference windows (their panes are plug-ins), the About window, the
// bookmark palette, the batch window, the registration dialog of the English-to-Japanese
// edition, the dictionary look-up and tool windows, the translation memory's import and export
// dialogs. The rest (the outside dictionary application) keeps the do-nothing defaults.
//
// Thread safety: main thread only.

#include <memory>

#include "wb/app/trservices_launch.h"
#include "wb/app/tuappdelegate.h"

class TRDocumentController;
class TRDocumentManagerFactory;
class TRSerialTrans;

namespace wb {
namespace prefs {
class TRAppPrefController;
}

class TUProgramSubsystems : public TUAppSubsystems {
public:
    TUProgramSubsystems();
    ~TUProgramSubsystems() override;

    TRDocumentController* documentController() const { return documents_.get(); }

    void makeWorkspaces() override;
    void initEngineLock() override;
    void exitEngineLock() override;
    void makeDocumentController() override;
    void configureEngine(const QString& hostName, const QString& homePath, int timeout) override;
    int connectEngine() override;
    void disconnectEngine() override;
    QString engineVersion() override;
    void initDecoder() override;
    // JE: the verify translation's server program, and the verify plug-in's end at quit.
    void launchEJServer() override;
    void quitEJServerIfNeed() override;
    // The outside dictionary server (its reference tab in the dictionary pane).
    bool outerDictionaryAvailable() override;
    void initializeOuterDictionary() override;
    void terminateOuterDictionary() override;
    void makeGhostDocument() override;
    TRPreference* ghostPreference() override;
    void setDictNameOfCurrent(const QString& list) override;
    QString restoredDictNameOfCurrent() override;
    QString writeUserDicDesc() override;
    // The dictionary look-up window over the current document's engine.
    void dicSearchSetFrameFromReference() override;
    void showDicReference() override;
    // The dictionary tool window, when the edition has a dictionary controller.
    bool hasLexbench() override;
    void showLexbench() override;
    // The registration dialog, application-modal, on the current document's engine (the
    // English-to-Japanese edition's; none in the other yet).
    void showRegistrationDialog(const QString& title, const QString& userDicName, const QString& word,
                                int hinshi, QObject* parentWindow) override;
    void synchronizePreferences() override;
    void showAboutPanel(const QString& build, const QString& kind) override;
    bool launchProgram(const QStringList& arguments) override;
    bool bookmarkPaletteVisible() override;
    void showBookmarkPalette() override;
    void hideBookmarkPalette() override;
    void showSerialTransWindow() override;
    void addSerialTransFiles() override;
    bool hasDocumentController() override { return documents_ != nullptr; }
    void openDocument() override;
    // The application preference window (its panes are plug-ins).
    void makePreferenceWindow() override;
    void prefPaneWithDescription(const QString& description) override;
    void releasePreferenceWindow() override;
    void showAppPreference() override;
    wb::prefs::TRAppPrefController* preferenceWindow() const { return prefController_.get(); }
    // Not built yet: the network set-up window.
    bool hasNetworkSetup() override { return false; }
    // The translation memory's import and export dialogs (made on first use).
    TRTransMemPortWindow* importController() override;
    TRTransMemPortWindow* exportController() override;
    QStringList recentDocuments() override;
    void openRecentDocument(const QString& path) override;
    // Services requests: the program was started by --service-translate (set before the
    // delegate makes the provider).
    void setServiceStartedForRequest(bool started) { serviceStartedForRequest_ = started; }
    void makeServiceProvider() override;
    void releaseServiceProvider() override;
    void updateCheck() override;
    void updateCheckWithNonUpdateMessage() override;

private:
    std::unique_ptr<TRDocumentManagerFactory> managers_;
    std::unique_ptr<TRDocumentController> documents_;
    std::unique_ptr<TRSerialTrans> serialTrans_;
    std::unique_ptr<wb::prefs::TRAppPrefController> prefController_;
    bool serviceStartedForRequest_ = false;
    std::unique_ptr<TRServiceHost> services_;
    std::unique_ptr<TRTransMemPortWindow> import_;
    std::unique_ptr<TRTransMemPortWindow> export_;
};

}  // namespace wb
