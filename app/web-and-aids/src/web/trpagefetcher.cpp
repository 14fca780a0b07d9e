#include "wb/webaids/web/trpagefetcher.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace wb::webaids::web {
namespace {
constexpr int kFetchTimeoutMs = 30000;
constexpr int kMaxRedirects = 5;
}  // namespace

bool TRPageFetcher::fetch(const QUrl& url, Done done) {
    if (reply_ || (url.scheme() != u"http" && url.scheme() != u"https")) return false;
    if (!network_) network_ = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    request.setTransferTimeout(kFetchTimeoutMs);
    QNetworkReply* reply = network_->get(request);
    reply_ = reply;
    overCap_ = false;
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64) {
        if (received > kMaxPageBytes) {
            overCap_ = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, done = std::move(done)] { finished(reply, done); });
    return true;
}

void TRPageFetcher::abort() {
    if (reply_) reply_->abort();
}

void TRPageFetcher::finished(QNetworkReply* reply, const Done& done) {
    reply->deleteLater();
    if (reply_ == reply) reply_ = nullptr;
    TRFetchedPage page;
    page.url = reply->url().toString();
    if (overCap_) {
        page.error = QStringLiteral("the page is larger than %1 MiB").arg(kMaxPageBytes >> 20);
    } else if (reply->error() == QNetworkReply::OperationCanceledError) {
        page.cancelled = true;
    } else if (reply->error() != QNetworkReply::NoError) {
        page.error = reply->errorString();
    } else {
        // What has arrived is all there is; read as it stands (a read of the cap's size would
        // reserve 16 MiB for every page).
        if (reply->bytesAvailable() > kMaxPageBytes)
            page.error = QStringLiteral("the page is larger than %1 MiB").arg(kMaxPageBytes >> 20);
        else
            page.bytes = reply->readAll();
        const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
        const qsizetype at = type.indexOf(QStringLiteral("charset="), 0, Qt::CaseInsensitive);
        if (at >= 0)
            page.charset =
                type.mid(at + 8).section(u';', 0, 0).remove(u'"').remove(u'\'').trimmed();
    }
    if (done) done(page);
}

}  // namespace wb::webaids::web
