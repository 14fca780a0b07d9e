#pragma once
// TRVersionChecker: the daily update check's bookkeeping and comparison. The date of the last
// check lives in an XML property list ("Checked Date"), written atomically; the offer is a
// property list fetched from the "UpdateInfoURL" address (none ships: an empty address fetches
// nothing). Clock and fetcher are injected; the fetch is asynchronous with a time-out.
//
// The fetched list is outside input: it is read only when it is an XML property list of at
// most kTRUpdateInfoMaxBytes, and the page it names is opened only when it is http or https.
//
// Thread safety: main thread only.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

namespace wb {

inline constexpr qsizetype kTRUpdateInfoMaxBytes = 1 << 20;
inline constexpr int kTRUpdateFetchTimeoutMs = 15000;

// Compares version strings component by component as numbers ("1.2.10" > "1.2.9"); a missing
// component counts as 0, a non-numeric one as 0. Negative, 0 or positive.
int TRCompareVersions(const QString& a, const QString& b);

// One installed component: its display name, its key in "Latest Version" and its version.
struct TRInstalledComponent {
    QString name;
    QString signature;
    QString version;
};

// One row of the update window.
struct TRUpdateEntry {
    QString packageName;
    QString latestVersion;
    friend bool operator==(const TRUpdateEntry&, const TRUpdateEntry&) = default;
};

// Fetches an address; the callback gets the body, or nullopt on failure or time-out.
class TRUpdateFetcher {
public:
    virtual ~TRUpdateFetcher() = default;
    virtual void fetch(const QUrl& url, std::function<void(std::optional<QByteArray>)> done) = 0;
};

// QNetworkAccessManager with a time-out (no data for that long ends the fetch) and the size cap.
std::unique_ptr<TRUpdateFetcher> TRMakeNetworkUpdateFetcher(int timeoutMs = kTRUpdateFetchTimeoutMs);

class TRVersionChecker {
public:
    using Clock = std::function<QDateTime()>;
    // dateFile: the path of the date file; its folder is made when missing.
    TRVersionChecker(QString dateFile, Clock clock, TRUpdateFetcher& fetcher);

    // $XDG_CONFIG_HOME/workbench/<name>: the date file's place.
    static QString defaultDateFilePath(const QString& name);

    bool isExistVersionCheckDateFile() const;
    // Creates the date file with the distant past when it does not exist.
    void createDateFileIfMissing();
    // Missing or unreadable file, no date, or 86,400 s or more since it.
    bool isOneDayPassed() const;
    // Writes the current time (only when the file exists).
    void synchronizeCheckedDate();

    // The entries offered newer than installed; empty when the address is empty, the fetch
    // fails or the answer is no XML property list within the size cap.
    void arrayOfUpdateInfo(const QUrl& infoUrl, const QList<TRInstalledComponent>& installed,
                           std::function<void(QList<TRUpdateEntry>)> done);
    // The page to open: the answer's "Download Page URL" when it is http or https, else the
    // fallback.
    void downloadPage(const QUrl& infoUrl, const QUrl& fallback, std::function<void(QUrl)> done);

    // The parsing steps on their own (tests and the two calls above).
    static std::optional<QVariantMap> parseUpdateInfo(const QByteArray& body);
    static QList<TRUpdateEntry> compare(const QVariantMap& info,
                                        const QList<TRInstalledComponent>& installed);
    static QUrl acceptedPage(const QVariantMap& info, const QUrl& fallback);

private:
    QString dateFile_;
    Clock clock_;
    TRUpdateFetcher& fetcher_;
};

}  // namespace wb
