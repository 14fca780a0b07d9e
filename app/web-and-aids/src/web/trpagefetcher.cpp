/*
 * Fetches one page at a time over a plain or TLS socket, speaking HTTP/1.1 itself and driven by
 * socket and timer signals. fetch calls request, send writes the GET once the connection is up,
 * and readAnswer gathers bytes in in_, from which readHeader and readBody take what they can;
 * answered then follows a redirect or hands over the page. Unless the object is destroyed first, a
 * running fetch ends in finish, which calls the callback. After a complete answer the connection
 * is kept if the server allows it, for the next request to the same scheme, host and port.
 */
#include "wb/webaids/web/trpagefetcher.h"

#include <QSslSocket>
#include <QTcpSocket>

namespace wb::webaids::web {
namespace {

constexpr int kFetchTimeoutMs = 30000;
// A header, a chunk-size line or a trailer longer than this is no answer of a web server.
constexpr qsizetype kMaxHeaderBytes = 64 * 1024;

QString overCap() {
    return QStringLiteral("the page is larger than %1 MiB").arg(TRPageFetcher::kMaxPageBytes >> 20);
}

bool isWebScheme(const QUrl& url) { return url.scheme() == u"http" || url.scheme() == u"https"; }

int defaultPort(const QUrl& url) { return url.scheme() == u"https" ? 443 : 80; }

}  // namespace

TRPageFetcher::TRPageFetcher() {
    // The timer limits silence, not the whole fetch: request starts it and readAnswer restarts it
    // whenever bytes arrive, so a slow page that keeps coming is not cut off.
    timer_.setSingleShot(true);
    timer_.setInterval(kFetchTimeoutMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        fail(QStringLiteral("the server sent nothing for %1 s").arg(timer_.interval() / 1000.0));
    });
}

TRPageFetcher::~TRPageFetcher() {
    done_ = nullptr;  // nobody is told while the owner goes
    dropConnection();
}

bool TRPageFetcher::fetch(const QUrl& url, Done done) {
    // False means that nothing was started and done will not be called; a fetch under way goes on
    // undisturbed.
    if (running_ || !isWebScheme(url) || url.host().isEmpty()) return false;
    running_ = true;
    done_ = std::move(done);
    redirects_ = 0;
    retried_ = false;
    request(url);
    return true;
}

// The callback runs inside this call, with cancelled set. With nothing running there is no
// callback.
void TRPageFetcher::abort() {
    if (!running_) return;
    dropConnection();
    TRFetchedPage page;
    page.url = url_.toString();
    page.cancelled = true;
    finish(std::move(page));
}

void TRPageFetcher::request(const QUrl& url) {
    url_ = url;
    timer_.start();
    // The port is written out even when the URL leaves it to the default, so https with an
    // explicit 443 and https without a port share a connection.
    const QString key = url.scheme() + QStringLiteral("://") + url.host(QUrl::FullyEncoded) +
                        QLatin1Char(':') + QString::number(url.port(defaultPort(url)));
    if (socket_ && key == connectionKey_ && socket_->state() == QAbstractSocket::ConnectedState) {
        // An open socket will emit no connected signal again, so send is called directly.
        reused_ = true;
        send();
        return;
    }
    dropConnection();
    reused_ = false;
    connectionKey_ = key;
    const quint16 port = quint16(url.port(defaultPort(url)));
    if (url.scheme() == u"https") {
        if (!QSslSocket::supportsSsl()) {
            // Told later, as every answer is: the caller has not yet heard that the fetch began.
            QMetaObject::invokeMethod(
                this, [this] { fail(QStringLiteral("this system offers no TLS for https pages")); },
                Qt::QueuedConnection);
            return;
        }
        auto* socket = new QSslSocket(this);
        socket_ = socket;
        // Certificate errors are never ignored: the handshake fails and the fetch with it.
        connect(socket, &QSslSocket::encrypted, this, &TRPageFetcher::send);
        socket->connectToHostEncrypted(url.host(), port);
    } else {
        socket_ = new QTcpSocket(this);
        connect(socket_, &QAbstractSocket::connected, this, &TRPageFetcher::send);
        socket_->connectToHost(url.host(), port);
    }
    connect(socket_, &QIODevice::readyRead, this, &TRPageFetcher::readAnswer);
    connect(socket_, &QAbstractSocket::disconnected, this, &TRPageFetcher::connectionEnded);
    connect(socket_, &QAbstractSocket::errorOccurred, this, &TRPageFetcher::connectionEnded);
}

void TRPageFetcher::send() {
    if (!running_ || !socket_) return;
    // Redirects, retries and kept connections all come through here with the last answer still in
    // the fields, so each of them is reset before the new request goes out.
    in_.clear();
    headerRead_ = false;
    status_ = 0;
    reason_.clear();
    contentType_.clear();
    location_.clear();
    keepAlive_ = false;
    body_ = Body::None;
    remaining_ = 0;
    chunk_ = Chunk::Size;
    bodyBytes_.clear();

    // Fully encoded parts are ASCII: toLatin1 loses nothing, and no space can split the request
    // line. HTTP wants at least "/" as the path.
    QByteArray target = url_.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty()) target = "/";
    if (url_.hasQuery()) target += '?' + url_.query(QUrl::FullyEncoded).toLatin1();
    QByteArray host = url_.host(QUrl::FullyEncoded).toLatin1();
    // An IPv6 host has colons of its own; the brackets keep them apart from the port added below,
    // which appears only when it is not the scheme's default.
    if (host.contains(':')) host = '[' + host + ']';
    if (url_.port() != -1 && url_.port() != defaultPort(url_)) host += ':' + QByteArray::number(url_.port());
    // An encoding of identity asks for an uncompressed body: nothing here unpacks one, and the
    // bytes go to the caller as they come.
    socket_->write("GET " + target + " HTTP/1.1\r\nHost: " + host +
                   "\r\nUser-Agent: Mozilla/5.0\r\nAccept: text/html,*/*\r\n"
                   "Accept-Language: en-US,*\r\nAccept-Encoding: identity\r\n"
                   "Connection: keep-alive\r\n\r\n");
}

void TRPageFetcher::readAnswer() {
    if (!socket_) return;
    if (!running_) {
        // A kept connection has nothing to say between pages.
        dropConnection();
        return;
    }
    timer_.start();
    in_ += socket_->readAll();
    if (!headerRead_ && !readHeader()) return;
    // False can mean that more bytes are needed or that fail has already finished the fetch;
    // answered must run in neither case.
    if (readBody()) answered();
}

bool TRPageFetcher::readHeader() {
    for (;;) {
        qsizetype end = in_.indexOf("\r\n\r\n");
        qsizetype gap = 4;
        // A bare blank line counts only before the first CRLF one: the body is not searched.
        const QByteArrayView head =
            end < 0 ? QByteArrayView(in_) : QByteArrayView(in_).first(end + 2);
        const qsizetype bare = head.indexOf("\n\n");
        if (bare >= 0 && (end < 0 || bare < end)) {
            end = bare;
            gap = 2;
        }
        if (end < 0) {
            if (in_.size() > kMaxHeaderBytes) fail(QStringLiteral("the server's answer has too long a header"));
            return false;
        }
        const QList<QByteArray> lines = in_.left(end).split('\n');
        in_.remove(0, end + gap);
        const QByteArray statusLine = lines.first().trimmed();
        const QList<QByteArray> parts = statusLine.split(' ');
        bool ok = false;
        status_ = parts.value(1).toInt(&ok);
        if (!statusLine.startsWith("HTTP/1.") || !ok || status_ < 100 || status_ > 999) {
            fail(QStringLiteral("the server's answer is not HTTP"));
            return false;
        }
        if (status_ < 200 && status_ != 101) continue;  // an interim answer: the real one follows
        // In "HTTP/1.1 404 Not Found" the search from position 9 finds the space at 12, and the
        // rest is the reason. Without a reason no space is found and the whole line is taken,
        // which the next line clears.
        reason_ = QString::fromLatin1(statusLine.mid(statusLine.indexOf(' ', 9) + 1)).trimmed();
        if (parts.value(2).isEmpty()) reason_.clear();
        // HTTP/1.1 keeps a connection by default and HTTP/1.0 closes it; a Connection header below
        // can override either.
        keepAlive_ = statusLine.startsWith("HTTP/1.1");
        bool chunked = false;
        qint64 length = -1;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon <= 0) continue;
            const QByteArray name = lines[i].left(colon).trimmed().toLower();
            const QByteArray value = lines[i].mid(colon + 1).trimmed();
            if (name == "content-length") {
                const qint64 n = value.toLongLong(&ok);
                // A repeated Content-Length is accepted if it says the same; two different ones
                // would leave the end of the body undecided.
                if (!ok || n < 0 || (length >= 0 && n != length)) {
                    fail(QStringLiteral("the server's answer has a broken length"));
                    return false;
                }
                length = n;
            } else if (name == "transfer-encoding") {
                chunked = value.toLower().trimmed().endsWith("chunked");
            } else if (name == "connection") {
                for (const QByteArray& token : value.toLower().split(',')) {
                    if (token.trimmed() == "close") keepAlive_ = false;
                    if (token.trimmed() == "keep-alive") keepAlive_ = true;
                }
            } else if (name == "location") {
                location_ = value;
            } else if (name == "content-type") {
                contentType_ = value;
            }
        }
        // The order matters: 204 and 304 have no body whatever the headers say, and chunked takes
        // precedence over a length. With neither, only the end of the connection marks the end of
        // the body, so it cannot be kept.
        if (status_ == 204 || status_ == 304) {
            body_ = Body::None;
        } else if (chunked) {
            body_ = Body::Chunked;
        } else if (length >= 0) {
            if (length > kMaxPageBytes) {
                fail(overCap());
                return false;
            }
            body_ = Body::Length;
            remaining_ = length;
        } else {
            body_ = Body::UntilClose;
            keepAlive_ = false;
        }
        headerRead_ = true;
        return true;
    }
}

bool TRPageFetcher::readBody() {
    switch (body_) {
        case Body::None:
            return true;
        case Body::Length: {
            // Bytes beyond the stated length stay in in_, which makes answered drop the
            // connection. With 100 remaining and 130 waiting, 100 are taken and 30 stay.
            const qsizetype n = qsizetype(qMin<qint64>(remaining_, in_.size()));
            if (bodyBytes_.isEmpty() && n == in_.size()) {
                bodyBytes_ = std::move(in_);  // the whole rest is body: taken, not copied
                in_ = QByteArray();
            } else {
                bodyBytes_ += QByteArrayView(in_).first(n);
                in_.remove(0, n);
            }
            remaining_ -= n;
            return remaining_ == 0;
        }
        case Body::UntilClose:
            bodyBytes_ += in_;
            in_.clear();
            if (bodyBytes_.size() > kMaxPageBytes) fail(overCap());
            return false;  // complete when the connection ends
        case Body::Chunked:
            break;
    }
    // Goes round from size line to data to the line end after it until in_ runs short; chunk_ and
    // remaining_ hold the place for the next readAnswer. The body "5\r\nhello\r\n0\r\n\r\n" passes
    // Size, Data, DataEnd, Size and Trailers and gives "hello".
    for (;;) {
        if (chunk_ == Chunk::Data) {
            const qsizetype n = qsizetype(qMin<qint64>(remaining_, in_.size()));
            bodyBytes_ += QByteArrayView(in_).first(n);
            in_.remove(0, n);
            remaining_ -= n;
            if (remaining_ > 0) return false;
            chunk_ = Chunk::DataEnd;
            continue;
        }
        const qsizetype newline = in_.indexOf('\n');
        if (newline < 0) {
            if (in_.size() > kMaxHeaderBytes) fail(QStringLiteral("the server's answer has a broken chunk"));
            return false;
        }
        const QByteArray line = in_.left(newline).trimmed();
        in_.remove(0, newline + 1);
        switch (chunk_) {
            case Chunk::DataEnd:
                if (!line.isEmpty()) {
                    fail(QStringLiteral("the server's answer has a broken chunk"));
                    return false;
                }
                chunk_ = Chunk::Size;
                break;
            case Chunk::Size: {
                bool ok = false;
                const qsizetype extension = line.indexOf(';');  // "size;name=value"
                // Sizes are hexadecimal: "1a;x=y" gives 26.
                const qint64 size = (extension < 0 ? line : line.first(extension)).trimmed().toLongLong(&ok, 16);
                if (!ok || size < 0) {
                    fail(QStringLiteral("the server's answer has a broken chunk"));
                    return false;
                }
                // Compared with the room left, not added to the total first, since a huge size
                // could overflow the sum.
                if (size > kMaxPageBytes - bodyBytes_.size()) {
                    fail(overCap());
                    return false;
                }
                remaining_ = size;
                chunk_ = size == 0 ? Chunk::Trailers : Chunk::Data;
                break;
            }
            case Chunk::Trailers:
                if (line.isEmpty()) return true;  // the blank line after the last chunk
                break;
            case Chunk::Data:
                break;
        }
    }
}

void TRPageFetcher::answered() {
    timer_.stop();
    // Bytes past the answer belong to nothing asked for: the connection is not used again.
    if (!keepAlive_ || !in_.isEmpty()) dropConnection();
    if (status_ == 301 || status_ == 302 || status_ == 303 || status_ == 307 || status_ == 308) {
        // A redirect status without a Location is not followed: its body is delivered as the page.
        if (!location_.isEmpty()) {
            const QUrl next = url_.resolved(QUrl::fromEncoded(location_));
            if (!next.isValid() || !isWebScheme(next) || next.host().isEmpty())
                return fail(QStringLiteral("the page moved to an address that is not on the web"));
            if (url_.scheme() == u"https" && next.scheme() == u"http")
                return fail(QStringLiteral("the page moved from https to http"));
            if (++redirects_ > kMaxRedirects) return fail(QStringLiteral("the page moved too many times"));
            // Each hop may use the one retry afresh, while redirects_ counts over the whole fetch.
            retried_ = false;
            request(next);
            return;
        }
    }
    if (status_ >= 400) {
        return fail(reason_.isEmpty() ? QStringLiteral("the server answered %1").arg(status_)
                                      : QStringLiteral("the server answered %1 %2").arg(status_).arg(reason_));
    }
    TRFetchedPage page;
    page.url = url_.toString();
    page.bytes = std::move(bodyBytes_);
    const QString type = QString::fromLatin1(contentType_);
    const qsizetype at = type.indexOf(QStringLiteral("charset="), 0, Qt::CaseInsensitive);
    // The 8 skips "charset=", and the cut at ';' drops later parameters: 'text/html;
    // charset="Shift_JIS"; x=1' gives Shift_JIS.
    if (at >= 0) page.charset = type.mid(at + 8).section(u';', 0, 0).remove(u'"').remove(u'\'').trimmed();
    finish(std::move(page));
}

void TRPageFetcher::connectionEnded() {
    // An ending socket can emit both errorOccurred and disconnected; a signal from one already
    // replaced must not touch its successor.
    if (!socket_ || (sender() && sender() != socket_)) return;
    if (!running_) {
        dropConnection();  // the server closed a kept connection between pages
        return;
    }
    // What arrived before the end is read first: it may complete the answer.
    if (socket_->bytesAvailable() > 0) {
        readAnswer();
        if (!running_ || !socket_) return;
    }
    const QAbstractSocket::SocketError error = socket_->error();
    const QString why = socket_->errorString();
    if (headerRead_ && body_ == Body::UntilClose &&
        (error == QAbstractSocket::RemoteHostClosedError || socket_->state() == QAbstractSocket::UnconnectedState)) {
        dropConnection();
        keepAlive_ = false;
        answered();
        return;
    }
    // A kept connection the server had closed before it read the request: the request goes
    // again, once, on a new one.
    if (reused_ && !retried_ && !headerRead_ && in_.isEmpty() &&
        error == QAbstractSocket::RemoteHostClosedError) {
        retried_ = true;
        dropConnection();
        request(url_);
        return;
    }
    if (error == QAbstractSocket::SslHandshakeFailedError || error == QAbstractSocket::SslInternalError ||
        error == QAbstractSocket::SslInvalidUserDataError)
        return fail(QStringLiteral("the secure connection failed: %1").arg(why));
    fail(error == QAbstractSocket::RemoteHostClosedError
             ? QStringLiteral("the connection ended before the whole page came")
             : why);
}

void TRPageFetcher::fail(const QString& error) {
    if (!running_) return;
    // The answer may be half read, and on a kept connection its rest would be taken for the start
    // of the next one.
    dropConnection();
    TRFetchedPage page;
    page.url = url_.toString();
    page.error = error;
    finish(std::move(page));
}

void TRPageFetcher::finish(TRFetchedPage page) {
    timer_.stop();
    running_ = false;
    bodyBytes_.clear();
    in_.clear();
    // The callback is moved out and running_ cleared before the call, so that it can start the
    // next fetch itself. Clearing done_ after the call would erase the callback of that new fetch.
    const Done done = std::move(done_);
    done_ = nullptr;
    if (done) done(page);
}

void TRPageFetcher::dropConnection() {
    if (!socket_) return;
    QAbstractSocket* socket = socket_;
    // The field is cleared and the signals are disconnected before abort, which can emit
    // disconnected at once and would otherwise re-enter connectionEnded. Deletion waits for the
    // event loop because this can run inside a slot called by that very socket.
    socket_ = nullptr;
    connectionKey_.clear();
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

}  // namespace wb::webaids::web
