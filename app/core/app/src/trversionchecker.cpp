/*
 * Decides when an update check is due, fetches the vendor's version list and reports which
 * installed components have a newer version. A date file holds the time of the last check and is
 * the only state kept between runs; the caller asks isOneDayPassed() and later calls
 * synchronizeCheckedDate(). The two fetching methods share one path: the fetcher delivers a body
 * or nothing, parseUpdateInfo() turns it into a map, and compare() or acceptedPage() takes the
 * answer out of it. A failure on that path ends in an empty list or the fallback page, not in an
 * error.
 */
#include "wb/app/trversionchecker.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTimer>

#include "wb/plist.h"
#include "wb/plist_xml.h"

namespace wb {

namespace {
constexpr char kCheckedDate[] = "Checked Date";
constexpr qint64 kOneDaySeconds = 86400;

// A missing, non-numeric or overflowing part counts as 0, so "1.2" equals "1.2.0" and the "3b" in
// "1.3b" reads as 0.
int componentValue(const QStringList& parts, qsizetype i) {
    if (i >= parts.size()) return 0;
    bool ok = false;
    const int v = parts[i].trimmed().toInt(&ok);
    return ok ? v : 0;
}

class NetworkFetcher : public TRUpdateFetcher {
public:
    explicit NetworkFetcher(int timeoutMs) : timeoutMs_(timeoutMs) {}
    void fetch(const QUrl& url, std::function<void(std::optional<QByteArray>)> done) override {
        // Here `done` runs before fetch() returns, while for a real request it runs later from the
        // event loop; callers must cope with both.
        if (!url.isValid() || url.isEmpty()) {
            done(std::nullopt);
            return;
        }
        QNetworkRequest request(url);
        request.setTransferTimeout(timeoutMs_);
        QNetworkReply* reply = manager_.get(request);
        // abort() makes the reply emit finished with an error, so an oversized download still
        // reaches `done` once, through the handler below.
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 got, qint64) {
            if (got > kTRUpdateInfoMaxBytes) reply->abort();  // no more than the cap is read
        });
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done] {
            reply->deleteLater();
            if (reply->error() != QNetworkReply::NoError) {
                done(std::nullopt);
                return;
            }
            // One byte more than the cap is asked for, so that a body of exactly the cap passes
            // and a longer one can be told apart.
            const QByteArray body = reply->read(kTRUpdateInfoMaxBytes + 1);
            if (body.size() > kTRUpdateInfoMaxBytes) {
                done(std::nullopt);
                return;
            }
            done(body);
        });
    }

private:
    int timeoutMs_;
    QNetworkAccessManager manager_;
};
}  // namespace

// Parts are compared as numbers from the left and the first difference decides: "1.10" against
// "1.9" gives 10 > 9 and returns 1, where a text comparison would say the opposite.
int TRCompareVersions(const QString& a, const QString& b) {
    const QStringList pa = a.split(u'.');
    const QStringList pb = b.split(u'.');
    const qsizetype n = std::max(pa.size(), pb.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int x = componentValue(pa, i), y = componentValue(pb, i);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

std::unique_ptr<TRUpdateFetcher> TRMakeNetworkUpdateFetcher(int timeoutMs) {
    return std::make_unique<NetworkFetcher>(timeoutMs);
}

TRVersionChecker::TRVersionChecker(QString dateFile, Clock clock, TRUpdateFetcher& fetcher)
    : dateFile_(std::move(dateFile)), clock_(std::move(clock)), fetcher_(fetcher) {}

QString TRVersionChecker::defaultDateFilePath(const QString& name) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/workbench/") + name;
}

bool TRVersionChecker::isExistVersionCheckDateFile() const { return QFileInfo::exists(dateFile_); }

void TRVersionChecker::createDateFileIfMissing() {
    if (isExistVersionCheckDateFile()) return;
    QDir().mkpath(QFileInfo(dateFile_).absolutePath());
    PlistDict d;
    // The epoch as the first date makes isOneDayPassed() true at once, so a new installation is
    // due for a check.
    d.set(QString::fromLatin1(kCheckedDate), QDateTime::fromSecsSinceEpoch(0, Qt::UTC));
    writePlistFile(dateFile_, d);
}

bool TRVersionChecker::isOneDayPassed() const {
    const PlistValue root = readPlistFile(dateFile_);
    // An unreadable file or a missing date means a check is due.
    if (!root.isDict()) return true;
    const QDateTime checked = root.toDict().value(QString::fromLatin1(kCheckedDate)).toDate();
    if (!checked.isValid()) return true;
    // 86399 seconds are too few and 86400 are enough. A stored date in the future gives a negative
    // span, so no check is due until the clock has caught up.
    return checked.secsTo(clock_()) >= kOneDaySeconds;
}

void TRVersionChecker::synchronizeCheckedDate() {
    // A missing file is not made here; that is left to createDateFileIfMissing().
    if (!isExistVersionCheckDateFile()) return;
    PlistDict d;
    d.set(QString::fromLatin1(kCheckedDate), clock_());
    writePlistFile(dateFile_, d);  // whole or not at all
}

std::optional<QVariantMap> TRVersionChecker::parseUpdateInfo(const QByteArray& body) {
    // The cap is tested again because the fetcher is handed in from outside and need not be the
    // network one.
    if (body.size() > kTRUpdateInfoMaxBytes) return std::nullopt;
    // Only an XML property list (no binary or other formats from the network).
    if (!body.trimmed().startsWith("<?xml") && !body.trimmed().startsWith("<plist")) return std::nullopt;
    QString error;
    const PlistValue root = readPlistXml(body, &error);
    if (!error.isEmpty() || !root.isDict()) return std::nullopt;
    return root.toVariant().toMap();
}

QList<TRUpdateEntry> TRVersionChecker::compare(const QVariantMap& info,
                                               const QList<TRInstalledComponent>& installed) {
    QList<TRUpdateEntry> out;
    const QVariant latest = info.value(QStringLiteral("Latest Version"));
    if (latest.typeId() != QMetaType::QVariantMap) return out;
    const QVariantMap offers = latest.toMap();
    for (const TRInstalledComponent& c : installed) {
        const QString offered = offers.value(c.signature).toString();
        if (offered.isEmpty()) continue;
        // Only a strictly newer offer is listed; an equal or older one is passed over like a
        // component with no offer.
        if (TRCompareVersions(offered, c.version) > 0) out.append({c.name, offered});
    }
    return out;
}

QUrl TRVersionChecker::acceptedPage(const QVariantMap& info, const QUrl& fallback) {
    const QUrl page(info.value(QStringLiteral("Download Page URL")).toString());
    const QString scheme = page.scheme().toLower();
    // The address comes from the fetched data, so only a web address with a host is taken; a
    // "file:" address or a relative path gives the fallback.
    if (page.isValid() && !page.host().isEmpty() &&
        (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        return page;
    return fallback;
}

void TRVersionChecker::arrayOfUpdateInfo(const QUrl& infoUrl,
                                         const QList<TRInstalledComponent>& installed,
                                         std::function<void(QList<TRUpdateEntry>)> done) {
    if (infoUrl.isEmpty()) {
        done({});  // no update server: nothing is fetched
        return;
    }
    // The lambda holds copies and not `this`, so a late answer does not need the checker to be
    // alive. A failed fetch and "nothing newer" both arrive as an empty list.
    fetcher_.fetch(infoUrl, [installed, done](std::optional<QByteArray> body) {
        const auto info = body ? parseUpdateInfo(*body) : std::nullopt;
        done(info ? compare(*info, installed) : QList<TRUpdateEntry>{});
    });
}

void TRVersionChecker::downloadPage(const QUrl& infoUrl, const QUrl& fallback,
                                    std::function<void(QUrl)> done) {
    if (infoUrl.isEmpty()) {
        done(fallback);
        return;
    }
    fetcher_.fetch(infoUrl, [fallback, done](std::optional<QByteArray> body) {
        const auto info = body ? parseUpdateInfo(*body) : std::nullopt;
        done(info ? acceptedPage(*info, fallback) : fallback);
    });
}

}  // namespace wb
