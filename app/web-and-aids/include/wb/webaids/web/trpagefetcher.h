#pragma once
// Fetches a shown page again for its translation (the web view keeps no copy of it): http
// and https only, through the application's proxy, at most 5 redirects (never from https to
// http), a 30-second time-out and a 16 MiB cap checked while the bytes arrive.
//
//   fetcher.fetch(url, [](const TRFetchedPage& page) { ... });   // later, on this thread
//
// Thread safety: main thread only.

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;

namespace wb::webaids::web {

struct TRFetchedPage {
    QByteArray bytes;
    QString url;      // after redirects
    QString charset;  // of the answer's Content-Type; empty when none
    QString error;    // empty when the page came
    bool cancelled = false;
};

class TRPageFetcher : public QObject {
public:
    static constexpr qint64 kMaxPageBytes = 16 * 1024 * 1024;
    using Done = std::function<void(const TRFetchedPage&)>;

    // false (and nothing fetched) for a URL that is not http or https, or while a fetch runs.
    bool fetch(const QUrl& url, Done done);
    // The running fetch ends as cancelled.
    void abort();
    bool isRunning() const { return reply_ != nullptr; }
    // Not owned; the fetcher's own by default.
    void setNetworkAccessManager(QNetworkAccessManager* manager) { network_ = manager; }

private:
    void finished(QNetworkReply* reply, const Done& done);

    QNetworkAccessManager* network_ = nullptr;
    QPointer<QNetworkReply> reply_;
    bool overCap_ = false;
};

}  // namespace wb::webaids::web
