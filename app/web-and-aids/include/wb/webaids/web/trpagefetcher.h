#pragma once
// Fetches a shown page again for its translation (the web view keeps no copy of it): http
// and https only (certificates checked), through the application's proxy, at most 5
// redirects (never from https to http), a 30-second time-out while nothing arrives and a
// 16 MiB cap checked while the bytes arrive.
//
//   fetcher.fetch(url, [](const TRFetchedPage& page) { ... });   // later, on this thread
//
// A small HTTP/1.1 client of its own on the calling thread: one connection kept open from page
// to page (a server that closed it meanwhile gets the request again on a new one), bodies by
// length, in chunks or up to the end of the connection. Qt's own client reads every byte of a
// response's header with a system call of its own and hands each answer across two threads,
// which cost more than a short page's translation.
//
// Thread safety: main thread only (the thread the fetcher lives in).

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <functional>

class QAbstractSocket;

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
    static constexpr int kMaxRedirects = 5;
    using Done = std::function<void(const TRFetchedPage&)>;

    TRPageFetcher();
    ~TRPageFetcher() override;

    // false (and nothing fetched) for a URL that is not http or https, or while a fetch runs.
    bool fetch(const QUrl& url, Done done);
    // The running fetch ends as cancelled (its answer comes before this returns).
    void abort();
    bool isRunning() const { return running_; }
    // How long a fetch waits while nothing arrives (30 s).
    void setTimeout(int milliseconds) { timer_.setInterval(milliseconds); }

private:
    enum class Body { None, Length, Chunked, UntilClose };
    // Where a chunked body stands: a size line, its data, the line end after the data, or the
    // trailers after the last chunk.
    enum class Chunk { Size, Data, DataEnd, Trailers };

    void request(const QUrl& url);
    void send();
    void readAnswer();
    bool readHeader();
    bool readBody();
    void answered();
    void connectionEnded();
    void fail(const QString& error);
    void finish(TRFetchedPage page);
    void dropConnection();

    QUrl url_;
    Done done_;
    bool running_ = false;
    int redirects_ = 0;
    QTimer timer_;

    QPointer<QAbstractSocket> socket_;
    QString connectionKey_;  // scheme, host and port of the kept connection
    bool reused_ = false;    // the request went out on a connection kept from an earlier one
    bool retried_ = false;   // already sent again after a kept connection had been closed

    // The answer being read.
    QByteArray in_;
    bool headerRead_ = false;
    int status_ = 0;
    QString reason_;
    QByteArray contentType_;
    QByteArray location_;
    bool keepAlive_ = false;
    Body body_ = Body::None;
    qint64 remaining_ = 0;  // bytes of the body (or of the current chunk) still to come
    Chunk chunk_ = Chunk::Size;
    QByteArray bodyBytes_;
};

}  // namespace wb::webaids::web
