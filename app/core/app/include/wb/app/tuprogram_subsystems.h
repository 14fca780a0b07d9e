#pragma once
// TUProgramSubsystems: the subsystems the running program has, as the application delegate
// drives them: the workspaces, the engine lock and holder of the edition, the result decoder,
// the document controller with the engine's document managers, the ghost document, the
// preferences and the preference windows (their panes are plug-ins), the About window, the
// bookmark palette and the batch window. The rest (the dictionary look-up window, the
// translation memory's windows, the outside dictionary application, the registration dialog, the update window,
// the Services provider) keep the do-nothing defaults until they exist.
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
    void makeGhostDocument() override;
    TRPreference* ghostPreference() override;
    void setDictNameOfCurrent(const QString& list) override;
    QString restoredDictNameOfCurrent() override;
    QString writeUserDicDesc() override;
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
};

}  // namespace wb
