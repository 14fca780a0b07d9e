#pragma once
// TRUpdateInfoWindowController: the update check's window (the components offered newer, OK
// opens the download page) and the two checks: the daily one at the end of launch, silent when
// nothing is newer, and the one on request, which says "No update contents" then. Without an
// update address neither checks anything: the one on request says "No update address is set".
//
// The checks are asynchronous (the fetch has a time-out); the result comes through a callback.
// The components compared are those of the resource "UpdateContents" that are installed: each
// entry's "Install Path" (below the data folder unless absolute) is a version property list
// with "CFBundleVersion", which the build writes.
//
// Hook for the launch and the menus:
//   TRUpdateInfoWindowController::sharedUpdateInfoWindowController().updateCheck();
//   TRUpdateInfoWindowController::sharedUpdateInfoWindowController().updateCheckWithNonUpdateMessage();
//
// Thread safety: main thread only.

#include <QDialog>
#include <QUrl>
#include <functional>
#include <memory>

#include "wb/app/trversionchecker.h"

class QTableWidget;

namespace wb {

// The installed components listed in an "UpdateContents" array (XML property list): entries
// whose version list is missing or has no "CFBundleVersion" are skipped. `base` resolves
// relative install paths.
QList<TRInstalledComponent> TRInstalledComponents(const QByteArray& updateContents, const QString& base);

// What the update check works with; every member has a default.
struct TRUpdateEnvironment {
    // The date file's place; default: $XDG_CONFIG_HOME/workbench/ and the localized
    // "PListVersionCheckDate" of table "Product".
    QString dateFile;
    TRVersionChecker::Clock clock;  // default: the current time
    TRUpdateFetcher* fetcher = nullptr;  // default: the network with its time-out and cap
    // Default: the localized "UpdateInfoURL" and "DownloadPageURL" (table "UpdateInfoURL").
    std::optional<QUrl> infoUrl;
    std::optional<QUrl> fallbackPage;
    // Default: the installed components of the resource "UpdateContents".
    std::function<QList<TRInstalledComponent>()> installed;
    // Default: the desktop's browser.
    std::function<void(const QUrl&)> openUrl;
};

class TRUpdateInfoWindowController : public QDialog {
    Q_OBJECT

public:
    using Environment = TRUpdateEnvironment;

    static TRUpdateInfoWindowController& sharedUpdateInfoWindowController();
    explicit TRUpdateInfoWindowController(Environment environment = {}, QWidget* parent = nullptr);
    ~TRUpdateInfoWindowController() override;

    // The daily check: nothing when no address is set (not even the date file), or when the
    // date file existed and a day has not passed; otherwise the date is written, the offer
    // compared, and the window shown when something is newer. done(shown).
    void updateCheck(std::function<void(bool)> done = {});
    // The check on request: without an address, the alert "No update address is set" and
    // nothing written; else the date written, the offer compared, and the window or the alert
    // "No update contents". done(shown).
    void updateCheckWithNonUpdateMessage(std::function<void(bool)> done = {});

    void setUpdateInfo(const QList<TRUpdateEntry>& entries);
    const QList<TRUpdateEntry>& updateInfo() const { return entries_; }
    // The table's data: column "Name" the package, "Version" the offered version.
    int numberOfRows() const { return int(entries_.size()); }
    QString objectValue(const QString& column, int row) const;
    void showWindow();

    // OK: the window closes and the download page is opened (the offer's when it is a web
    // address, else the fallback). Cancel only closes.
    void okAction();
    void cancelAction();

    TRVersionChecker& checker() { return *checker_; }

private:
    // Writes the check date, compares with the offer, and shows the window when something newer
    // is offered (else, with sayWhenNone, the "No update contents" alert).
    void checkNow(bool sayWhenNone, std::function<void(bool)> done);
    void compare(std::function<void(QList<TRUpdateEntry>)> done);
    // The informational alert with the text of `key` (table "UpdateMessage").
    void showNoUpdateAlert(const char* key);

    Environment env_;
    std::unique_ptr<TRUpdateFetcher> ownFetcher_;
    std::unique_ptr<TRVersionChecker> checker_;
    QList<TRUpdateEntry> entries_;
    QTableWidget* table_;
};

}  // namespace wb
