/*
 * Checks whether newer versions of the installed components are offered and lists them in a
 * dialog. TRInstalledComponents finds out what is installed, a TRVersionChecker fetches the update
 * information and compares, and checkNow puts the result into the table. updateCheck is the quiet
 * way in, which skips the check if one was made within the day; updateCheckWithNonUpdateMessage
 * ignores the date and also tells the user when there is nothing. The OK button looks up the
 * download page and opens it.
 */
#include "wb/app/trupdateinfowindow.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "wb/alert.h"
#include "wb/edition.h"
#include "wb/install_paths.h"
#include "wb/plist_xml.h"
#include "wb/settings_resources.h"
#include "wb/string_tables.h"

namespace wb {

namespace {
QString table(const char* name, const char* key) {
    return localizedString(QString::fromLatin1(name), QString::fromLatin1(key));
}
}  // namespace

// Lists the components named in updateContents that are present under base. Unreadable contents or
// a root that is not an array give an empty list. An entry without a path, signature, installed
// file or version is skipped, and the others still count.
QList<TRInstalledComponent> TRInstalledComponents(const QByteArray& updateContents, const QString& base) {
    QList<TRInstalledComponent> out;
    QString error;
    const PlistValue root = readPlistXml(updateContents, &error);
    if (!error.isEmpty() || !root.isArray()) return out;
    for (const PlistValue& entry : root.toArray()) {
        if (!entry.isDict()) continue;
        const PlistDict d = entry.toDict();
        const QString path = d.value(QStringLiteral("Install Path")).toString();
        const QString signature = d.value(QStringLiteral("Signature")).toString();
        if (path.isEmpty() || signature.isEmpty()) continue;
        // A relative path is taken from base: "a/b.plist" under "/opt/wb" gives
        // "/opt/wb/a/b.plist". An absolute path stays as it is.
        const QString file = QDir(base).absoluteFilePath(path);
        if (!QFileInfo(file).isFile()) continue;  // not installed
        const PlistValue version = readPlistFile(file);
        if (!version.isDict()) continue;
        const QString number = version.toDict().value(QStringLiteral("CFBundleVersion")).toString();
        if (number.isEmpty()) continue;
        // Only the last suffix is dropped from the name: "Foo.Bar.plist" gives "Foo.Bar".
        out.append({QFileInfo(file).completeBaseName(), signature, number});
    }
    return out;
}

// Made on first use and held by a plain pointer, so no static destructor touches the widget after
// the application object has gone.
TRUpdateInfoWindowController& TRUpdateInfoWindowController::sharedUpdateInfoWindowController() {
    static TRUpdateInfoWindowController* shared = new TRUpdateInfoWindowController();
    return *shared;
}

// Fills in whatever the caller left unset in the environment. Afterwards infoUrl and fallbackPage
// both hold a value, though perhaps an empty address, which is why the other methods dereference
// them without a test.
TRUpdateInfoWindowController::TRUpdateInfoWindowController(Environment environment, QWidget* parent)
    : QDialog(parent), env_(std::move(environment)) {
    if (env_.dateFile.isEmpty())
        env_.dateFile = TRVersionChecker::defaultDateFilePath(table("Product", "PListVersionCheckDate"));
    if (!env_.clock) env_.clock = [] { return QDateTime::currentDateTimeUtc(); };
    // A fetcher from the caller is only pointed to and must outlive this window; the default one
    // is owned here.
    if (!env_.fetcher) {
        ownFetcher_ = TRMakeNetworkUpdateFetcher();
        env_.fetcher = ownFetcher_.get();
    }
    // No update server exists for this program: the shipped address is empty, which fetches
    // nothing.
    if (!env_.infoUrl) {
        const QUrl url(table("UpdateInfoURL", "UpdateInfoURL").trimmed());
        // Without its table the key itself would come back: only a web address is fetched.
        const QString scheme = url.scheme().toLower();
        // The bare key has no scheme, so it turns into an empty address, and both ways of checking
        // stop early on that.
        env_.infoUrl = scheme == QLatin1String("http") || scheme == QLatin1String("https") ? url : QUrl();
    }
    if (!env_.fallbackPage) env_.fallbackPage = QUrl(table("UpdateInfoURL", "DownloadPageURL").trimmed());
    if (!env_.installed)
        env_.installed = [] {
            // Runs anew for every comparison, so components installed or updated in the meantime
            // are seen.
            return TRInstalledComponents(readResource(QStringLiteral("UpdateContents"), QStringLiteral("plist")),
                                         dataFolder());
        };
    if (!env_.openUrl) env_.openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    // Built only now because it takes the date file, clock and fetcher settled above.
    checker_ = std::make_unique<TRVersionChecker>(env_.dateFile, env_.clock, *env_.fetcher);

    setObjectName(QStringLiteral("TRUpdateInfoWindow"));
    setWindowTitle(table("UpdateMessage", "Update Info Title"));
    auto* box = new QVBoxLayout(this);
    table_ = new QTableWidget(0, 2, this);
    table_->setObjectName(QStringLiteral("updateTable"));
    table_->setHorizontalHeaderLabels({table("UpdateMessage", "Name"), table("UpdateMessage", "Version")});
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    box->addWidget(table_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(table("UpdateMessage", "Cancel"), this);
    auto* ok = new QPushButton(table("UpdateMessage", "OK"), this);
    ok->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    box->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TRUpdateInfoWindowController::okAction);
    connect(cancel, &QPushButton::clicked, this, &TRUpdateInfoWindowController::cancelAction);
    resize(380, 240);
}

TRUpdateInfoWindowController::~TRUpdateInfoWindowController() = default;

// Runs the comparison and hands the entries to done. The answer may come after the window is
// deleted; done is then not called, which matters because checkNow's callback uses this window.
void TRUpdateInfoWindowController::compare(std::function<void(QList<TRUpdateEntry>)> done) {
    QPointer<TRUpdateInfoWindowController> self(this);
    checker_->arrayOfUpdateInfo(*env_.infoUrl, env_.installed(), [self, done](QList<TRUpdateEntry> entries) {
        if (self) done(std::move(entries));
    });
}

// The quiet check: without an address, or within a day of the last check, it reports false and
// shows nothing. done may be empty.
void TRUpdateInfoWindowController::updateCheck(std::function<void(bool)> done) {
    // Without an address nothing can be checked: no check ran, so no date is written either.
    if (env_.infoUrl->isEmpty()) {
        if (done) done(false);
        return;
    }
    // Asked before the file is created, since afterwards the answer would no longer tell a first
    // run. A first run has no earlier check to wait for and goes straight to checkNow.
    const bool existed = checker_->isExistVersionCheckDateFile();
    checker_->createDateFileIfMissing();
    if (existed && !checker_->isOneDayPassed()) {
        if (done) done(false);
        return;
    }
    checkNow(false, std::move(done));
}

void TRUpdateInfoWindowController::updateCheckWithNonUpdateMessage(std::function<void(bool)> done) {
    if (env_.infoUrl->isEmpty()) {
        // Saying that nothing newer is offered would claim a check that cannot run.
        showNoUpdateAlert("No update address is set");
        if (done) done(false);
        return;
    }
    // The day test is left out here: the user asked for this check and expects a result.
    checker_->createDateFileIfMissing();
    checkNow(true, std::move(done));
}

void TRUpdateInfoWindowController::checkNow(bool sayWhenNone, std::function<void(bool)> done) {
    // Written before the comparison: a failed fetch still counts as the day's check.
    checker_->synchronizeCheckedDate();
    compare([this, sayWhenNone, done](QList<TRUpdateEntry> entries) {
        const bool shown = !entries.isEmpty();
        if (shown) {
            setUpdateInfo(entries);
            showWindow();
        } else if (sayWhenNone) {
            showNoUpdateAlert("No update contents");
        }
        // Called after the window or the alert has been brought up; true means that updates were
        // listed.
        if (done) done(shown);
    });
}

void TRUpdateInfoWindowController::showNoUpdateAlert(const char* key) {
    Alert alert;
    alert.style = Alert::Style::Informational;
    alert.message = table("UpdateMessage", "Update Info Title");
    alert.informativeText = table("UpdateMessage", key);
    alert.buttons = {table("UpdateMessage", "Confirm")};
    showAlert(alert);
}

void TRUpdateInfoWindowController::setUpdateInfo(const QList<TRUpdateEntry>& entries) {
    // Stored first, because the cells below are filled through objectValue, which reads entries_.
    entries_ = entries;
    table_->setRowCount(numberOfRows());
    for (int row = 0; row < numberOfRows(); ++row) {
        // The table takes ownership of each item and deletes the one it replaces, so lists can be
        // set repeatedly.
        table_->setItem(row, 0, new QTableWidgetItem(objectValue(QStringLiteral("Name"), row)));
        table_->setItem(row, 1, new QTableWidgetItem(objectValue(QStringLiteral("Version"), row)));
    }
}

// A row out of range or an unknown column gives an empty string.
QString TRUpdateInfoWindowController::objectValue(const QString& column, int row) const {
    if (row < 0 || row >= numberOfRows()) return {};
    if (column == QLatin1String("Name")) return entries_[row].packageName;
    if (column == QLatin1String("Version")) return entries_[row].latestVersion;
    return {};
}

// Subtracting the window's own centre gives its top left corner. At 380 by 240 on a free area of
// 1920 by 1080 from the origin, (959, 539) minus (189, 119) places it at (770, 420).
void TRUpdateInfoWindowController::showWindow() {
    // Centred on the screen each time.
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}

// The window is hidden at once, while the page address may come later. If the window has been
// deleted by then, or the address is empty, nothing is opened.
void TRUpdateInfoWindowController::okAction() {
    hide();
    QPointer<TRUpdateInfoWindowController> self(this);
    checker_->downloadPage(*env_.infoUrl, *env_.fallbackPage, [self](QUrl page) {
        if (self && !page.isEmpty()) self->env_.openUrl(page);
    });
}

void TRUpdateInfoWindowController::cancelAction() { hide(); }

}  // namespace wb
