#pragma once
// TUProgramSubsystems: the subsystems the running program has, as the application delegate
// drives them: the workspaces, the engine lock and holder of the edition, the result decoder,
// the document controller with the engine's document managers, the ghost document, the
// preferences, the About window, the bookmark palette, the batch window and the registration
// dialog of the English-to-Japanese edition, the dictionary tool window. The rest (the
// dictionary look-up window, the preference window and its panes, the translation memory's
// windows, the outside dictionary application) keep the do-nothing defaults until they exist.
//
// Thread safety: main thread only.

#include <memory>

#include "wb/app/trservices_launch.h"
#include "wb/app/tuappdelegate.h"

class TRDocumentController;
class TRDocumentManagerFactory;
class TRSerialTrans;

namespace wb {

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
    // Not built yet: the preference window and the network set-up window.
    bool hasPreferenceWindow() override { return false; }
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
    bool serviceStartedForRequest_ = false;
    std::unique_ptr<TRServiceHost> services_;
};

}  // namespace wb
