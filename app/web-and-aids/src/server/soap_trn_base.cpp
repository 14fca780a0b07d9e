/*
 * Carries out the translation server's operations as SOAP requests over HTTP. Each operation
 * method builds its arguments with element(), passes them to call() and picks its result out of
 * the Node tree it gets back. call() wraps the arguments in an envelope and hands it to Network,
 * whose own thread does the transfer while the calling thread blocks. Zero means success, -1 a
 * lost or timed-out connection, values above 200 an HTTP status, and small positive codes a
 * failure in transport or in the answer. SetupEngine can also return the server's own number.
 */
#include "wb/webaids/server/soap_trn_base.h"

#include <QAuthenticator>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <condition_variable>
#include <mutex>

#include "wb/server_services.h"

namespace wb::webaids {

namespace {

constexpr char kEnvelopeNs[] = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr char kServiceNs[] = "urn:workbench:translation-server";
// A time-out of 0 in the network set-up means "the default".
constexpr int kDefaultTimeOutSeconds = 60;
// Bounds of an answer's element tree (beyond the byte cap).
constexpr int kMaxDepth = 16;

int seconds(int value) { return value > 0 ? value : kDefaultTimeOutSeconds; }

}  // namespace

// One element of an answer: its local name, its text and its child elements.
struct SoapTrnBase::Node {
    QString name;
    // UTF-8, or the server's raw bytes when the body was not valid UTF-8. Text inside child
    // elements is not included.
    QByteArray text;
    QList<Node> children;

    // Looks at direct children and gives the first of that name, or null. The pointer leads into
    // this node's list, so it must not outlive the tree.
    const Node* child(const char* childName) const {
        for (const Node& c : children)
            if (c.name == QLatin1String(childName)) return &c;
        return nullptr;
    }
    QList<const Node*> all(const char* childName) const {
        QList<const Node*> list;
        for (const Node& c : children)
            if (c.name == QLatin1String(childName)) list.append(&c);
        return list;
    }
};

namespace {

// What the network thread hands back to the waiting caller.
struct Exchange {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;  // protected by mutex
    int code = 0;           // protected by mutex
    QByteArray body;        // protected by mutex
};

}  // namespace

// The network thread and its access manager (made on that thread, used only there).
class SoapTrnBase::Network {
public:
    // The stack size has to be set before start(). context_ moves to the new thread so that
    // functions queued on it run there.
    Network() {
        thread_.setObjectName(QStringLiteral("SoapTrnBase"));
        thread_.setStackSize(8 * 1024 * 1024);
        thread_.start();
        context_.moveToThread(&thread_);
    }
    // The manager is destroyed on the thread that made it, and the blocking call finishes that
    // before the event loop is told to quit. wait() then keeps the members alive until the thread
    // has ended. Running this destructor on the network thread itself would deadlock.
    ~Network() {
        QMetaObject::invokeMethod(
            &context_, [this] { manager_.reset(); }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }

    // Posts and waits for the whole answer (or its failure). No event loop runs here.
    int post(const QUrl& url, const QByteArray& action, const QByteArray& envelope, qint64 cap,
             const SoapTranManager::Settings& settings, QByteArray& body) {
        // Shared by this thread and the reply's handler. The other arguments are captured by value
        // because the lambda runs later on the network thread.
        auto exchange = std::make_shared<Exchange>();
        QMetaObject::invokeMethod(
            &context_,
            [this, url, action, envelope, cap, settings, exchange] {
                start(url, action, envelope, cap, settings, exchange);
            },
            Qt::QueuedConnection);
        std::unique_lock lock(exchange->mutex);
        // The predicate covers spurious wake-ups and an answer that came before the wait began.
        // There is no time limit here; the timer set in start() is what ends a silent exchange.
        exchange->done.wait(lock, [&] { return exchange->finished; });
        body = exchange->body;
        return exchange->code;
    }

private:
    void start(const QUrl& url, const QByteArray& action, const QByteArray& envelope, qint64 cap,
               const SoapTranManager::Settings& settings, std::shared_ptr<Exchange> exchange) {
        // Made on first use because a QNetworkAccessManager belongs to the thread that creates it,
        // and this runs on thread_. The proxy is set anew for each request, so changed settings
        // take effect.
        if (!manager_) manager_ = std::make_unique<QNetworkAccessManager>();
        if (settings.proxyHost.isEmpty()) {
            manager_->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        } else {
            manager_->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, settings.proxyHost,
                                             static_cast<quint16>(settings.proxyPort),
                                             settings.proxyAccount, settings.proxyPassword));
        }
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("text/xml; charset=utf-8"));
        request.setRawHeader("SOAPAction", '"' + QByteArray(kServiceNs) + '#' + action + '"');
        // Redirects are not followed: a 302 reaches call() as status 302.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::AlwaysNetwork);
        QNetworkReply* reply = manager_->post(request, envelope);

        struct State {
            QByteArray buffer;
            bool overCap = false;
            bool timedOut = false;
        };
        auto state = std::make_shared<State>();
        auto* timer = new QTimer(reply);
        timer->setSingleShot(true);
        const int connectMs = seconds(settings.connectionTimeOut) * 1000;
        const int sendMs = seconds(settings.sendTimeOut) * 1000;
        const int receiveMs = seconds(settings.receiveTimeOut) * 1000;
        // One timer serves the stages in turn. The first span covers connecting and the start of
        // sending: with both settings 0 it is 60000 + 60000 = 120000 ms. Upload progress restarts
        // it with the send limit, or with the receive limit once everything is sent, and arriving
        // data restarts it again. It therefore limits silence, not the total time.
        timer->start(connectMs + sendMs);
        QObject::connect(timer, &QTimer::timeout, reply, [reply, state] {
            // Set before abort(), because abort() can emit finished at once and that handler reads
            // the flag.
            state->timedOut = true;
            reply->abort();
        });
        QObject::connect(reply, &QNetworkReply::uploadProgress, reply,
                         [timer, sendMs, receiveMs](qint64 sent, qint64 total) {
                             timer->start(sent >= total ? receiveMs : sendMs);
                         });
        QObject::connect(reply, &QNetworkReply::readyRead, reply,
                         [reply, state, timer, cap, receiveMs] {
                             if (state->overCap) return;
                             state->buffer += reply->readAll();
                             // A body of exactly cap bytes is accepted; one byte more stops the
                             // transfer, so a long answer cannot fill the memory.
                             if (state->buffer.size() > cap) {
                                 state->overCap = true;
                                 reply->abort();
                                 return;
                             }
                             timer->start(receiveMs);
                         });
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, state, cap, exchange] {
            int code = 0;
            if (!state->overCap && !state->timedOut) {
                state->buffer += reply->readAll();
                if (state->buffer.size() > cap) state->overCap = true;
            }
            // The flags are looked at before the reply's own error, which after abort() would not
            // tell an oversized answer (38) from a time-out (-1). The difference matters because
            // callWithRetry repeats a call after -1 and not after 38.
            if (state->overCap) {
                code = 38;
            } else if (state->timedOut) {
                code = -1;
            } else {
                code = transportCode(*reply);
            }
            reply->deleteLater();
            std::lock_guard lock(exchange->mutex);
            exchange->code = code;
            // The body goes along for success and for HTTP statuses above 200, which may carry a
            // Fault. Code and body are stored before finished is set, under the same lock, so the
            // waiting caller sees them complete.
            if (code == 0 || code > 200) exchange->body = std::move(state->buffer);
            exchange->finished = true;
            exchange->done.notify_all();
        });
    }

    // 0 when an HTTP answer came (its status is examined with the body), else the code.
    static int transportCode(const QNetworkReply& reply) {
        const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        switch (reply.error()) {
            case QNetworkReply::NoError:
                break;
            case QNetworkReply::ConnectionRefusedError:
            case QNetworkReply::HostNotFoundError:
            case QNetworkReply::ProxyConnectionRefusedError:
            case QNetworkReply::ProxyNotFoundError:
            case QNetworkReply::ProtocolUnknownError:
                return 21;
            case QNetworkReply::SslHandshakeFailedError:
                return 23;
            default:
                // A whole HTTP answer with an error status is read as an answer; anything
                // cut short counts as a lost connection.
                if (status == 0 || !reply.isFinished()) return -1;
                // Counts as a lost connection even with status 200, since the body may be
                // incomplete.
                if (reply.error() == QNetworkReply::RemoteHostClosedError) return -1;
                break;
        }
        // 200 gives 0, while a status such as 204 or 404 is returned as its own number for call()
        // to weigh against the body.
        return status == 200 || status == 0 ? 0 : status;
    }

    QThread thread_;
    QObject context_;
    std::unique_ptr<QNetworkAccessManager> manager_;  // on thread_ only
};

SoapTrnBase::SoapTrnBase() : network_(std::make_unique<Network>()) {}
SoapTrnBase::~SoapTrnBase() = default;

namespace {

// Reads one element and its children; false when the tree is deeper than allowed.
template <typename NodeT>
bool readElement(QXmlStreamReader& reader, NodeT& node, int depth, bool rawLatin1) {
    // The root has depth 0, so 16 levels below it are accepted and the next one is refused, which
    // bounds the recursion.
    if (depth > kMaxDepth) return false;
    node.name = reader.name().toString();
    QString text;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            NodeT child;
            if (!readElement(reader, child, depth + 1, rawLatin1)) return false;
            node.children.append(std::move(child));
        } else if (reader.isCharacters()) {
            text += reader.text();
        } else if (reader.isEndElement()) {
            break;
        } else if (reader.tokenType() == QXmlStreamReader::DTD ||
                   reader.tokenType() == QXmlStreamReader::EntityReference) {
            return false;
        }
    }
    // With rawLatin1 each character of the body stood for one byte, so toLatin1 restores it: byte
    // 0xE9 was read as U+00E9 and becomes 0xE9 again.
    node.text = rawLatin1 ? text.toLatin1() : text.toUtf8();
    return !reader.hasError();
}

}  // namespace

// Returns 0 with answer filled, or a code with answer untouched. operation is put into the markup
// and the SOAPAction header as it is, so it must be a plain XML name; bodyXml must be escaped
// already, which element() does.
int SoapTrnBase::call(const QByteArray& operation, const QByteArray& bodyXml, Node& answer) {
    const SoapTranManager::Settings settings = SoapTranManager::settings();
    const QUrl url(settings.entryPoint, QUrl::StrictMode);
    if (settings.entryPoint.isEmpty() || !url.isValid() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        return 21;
    }
    QByteArray envelope;
    envelope += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"";
    envelope += kEnvelopeNs;
    envelope += "\" xmlns:qx=\"";
    envelope += kServiceNs;
    envelope += "\"><SOAP-ENV:Body><qx:" + operation + '>' + bodyXml + "</qx:" + operation +
                "></SOAP-ENV:Body></SOAP-ENV:Envelope>\n";

    QByteArray body;
    const int transport = network_->post(url, operation, envelope, answerCap_, settings, body);
    // Codes up to 200 are transport failures and come without a body. Higher ones are HTTP
    // statuses, whose body is still read in case it holds a Fault.
    if (transport != 0 && transport <= 200) return transport;

    // The answer's strings are taken as bytes: a body that is not valid UTF-8 is read byte for
    // byte (its markup is ASCII), so that the caller sees the bytes and refuses them itself.
    const bool valid = QUtf8StringView(body).isValidUtf8();
    QXmlStreamReader reader;
    if (valid) {
        reader.addData(body);
    } else {
        reader.addData(QString::fromLatin1(body));
    }
    // Makes name() give the local part, so "Body" matches whichever prefix the server chose.
    reader.setNamespaceProcessing(true);
    Node envelopeNode;
    bool readOk = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.tokenType() == QXmlStreamReader::DTD) break;
        if (reader.isStartElement()) {
            readOk = readElement(reader, envelopeNode, 0, !valid);
            break;
        }
    }
    if (readOk) {
        // Nothing but blanks may follow the envelope.
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() || reader.tokenType() == QXmlStreamReader::DTD) {
                readOk = false;
                break;
            }
        }
    }
    // An unreadable page sent with status 503 gives 503, while the same page with status 200 gives
    // 5. hasError() also catches damage found after the envelope.
    if (!readOk || reader.hasError()) {
        // An error status without a readable body is the status itself.
        return transport > 200 ? transport : 5;
    }
    const Node* soapBody =
        envelopeNode.name == QLatin1String("Envelope") ? envelopeNode.child("Body") : nullptr;
    if (!soapBody || soapBody->children.isEmpty()) return transport > 200 ? transport : 6;
    const Node& first = soapBody->children.first();
    // Tested before the status, so a 500 that carries a Fault gives 12, not 500.
    if (first.name == QLatin1String("Fault")) return 12;
    if (transport > 200) return transport;
    if (first.name != QString::fromLatin1(operation + "Response")) return 6;
    // A copy, as envelopeNode and the pointers into it end with this function.
    answer = first;
    validUtf8_ = valid;
    return 0;
}

namespace {

// The writer escapes markup characters, so an ampersand or less-than sign in the text cannot break
// the envelope. Bytes that are not valid UTF-8 become replacement characters on the way through
// QString.
QByteArray element(const char* name, const QByteArray& utf8) {
    QByteArray out;
    QXmlStreamWriter writer(&out);
    writer.writeTextElement(QString::fromLatin1(name), QString::fromUtf8(utf8));
    return out;
}

// Blanks around the number are accepted, other text is not: " 12 " gives 12 and "12x" fails,
// leaving value at 0.
bool readInt(const QByteArray& text, int& value) {
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok;
}

}  // namespace

// A single engine or dictionary with a missing element, or with flags or a type that is no number,
// makes the whole answer fail with 6; list then holds the engines read so far. An answer without
// engines is a success with an empty list.
int SoapTrnBase::GetEngineInfoList(QList<SoapEngineInfo>& list, int flags) {
    Node answer;
    const int result =
        call("GetEngineInfoList", element("flags", QByteArray::number(flags)), answer);
    if (result != 0) return result;
    list.clear();
    for (const Node* e : answer.all("engine")) {
        SoapEngineInfo info;
        const Node* id = e->child("id");
        const Node* title = e->child("title");
        const Node* from = e->child("from");
        const Node* to = e->child("to");
        const Node* engineFlags = e->child("flags");
        if (!id || !title || !from || !to || !engineFlags) return 6;
        info.id = id->text;
        info.title = title->text;
        info.from = from->text;
        info.to = to->text;
        if (!readInt(engineFlags->text, info.flags)) return 6;
        for (const Node* d : e->all("dictionary")) {
            SoapDicInfo dic;
            const Node* dicId = d->child("id");
            const Node* type = d->child("type");
            const Node* name = d->child("name");
            if (!dicId || !type || !name || !readInt(type->text, dic.type)) return 6;
            dic.id = dicId->text;
            dic.name = name->text;
            info.dictionaries.append(dic);
        }
        list.append(info);
    }
    return 0;
}

// A nonzero value may come from call() or be the number the server put into its answer; 0 means
// that both the exchange and the server's own result were 0.
int SoapTrnBase::SetupEngine(QByteArray engineId, QByteArray toLanguage, QByteArray dictionaries) {
    Node answer;
    const int result = call("SetupEngine",
                            element("engineId", engineId) + element("to", toLanguage) +
                                element("dictionaries", dictionaries),
                            answer);
    if (result != 0) return result;
    const Node* server = answer.child("result");
    int value = 0;
    if (!server || !readInt(server->text, value)) return 6;
    return value;
}

int SoapTrnBase::TranslateText(QByteArray text, QByteArray& result) {
    Node answer;
    const int code = call("TranslateText", element("text", text), answer);
    if (code != 0) return code;
    const Node* translation = answer.child("translation");
    // A missing element is an error, but an empty one is a success with an empty translation.
    // result is not written on failure.
    if (!translation) return 6;
    result = translation->text;
    return 0;
}

// displayBoth is reduced to 1 or 0 for the server. The page is read from the element's text, so
// the server has to send it escaped: markup sent as child elements would not be part of it.
int SoapTrnBase::TranslateHTML(QByteArray url, QByteArray html, QByteArray& result,
                               int displayBoth) {
    Node answer;
    const int code = call("TranslateHTML",
                          element("url", url) + element("html", html) +
                              element("displayBoth", displayBoth ? "1" : "0"),
                          answer);
    if (code != 0) return code;
    const Node* page = answer.child("html");
    if (!page) return 6;
    result = page->text;
    return 0;
}

int SoapTrnBase::TranslateTextArray(QList<QByteArray> texts, QList<QByteArray>& results) {
    QByteArray body;
    // Empty texts get an element too, so the server sees the list with its positions intact.
    for (const QByteArray& text : texts) body += element("text", text);
    Node answer;
    const int code = call("TranslateTextArray", body, answer);
    if (code != 0) return code;
    results.clear();
    for (const Node* t : answer.all("translation")) results.append(t->text);
    return 0;
}

namespace {

// Gives false on a missing or non-numeric part; toUInt also refuses a negative number such as -1.
// Ranges read before the failure stay in the list. A parent without ranges is valid and adds
// nothing.
template <typename NodeT>
bool readRangeList(const NodeT& parent, QList<SoapSentenceRange>& ranges) {
    for (const NodeT* r : parent.all("range")) {
        const NodeT* location = r->child("location");
        const NodeT* length = r->child("length");
        if (!location || !length) return false;
        bool ok1 = false;
        bool ok2 = false;
        SoapSentenceRange range;
        range.location = location->text.trimmed().toUInt(&ok1);
        range.length = length->text.trimmed().toUInt(&ok2);
        if (!ok1 || !ok2) return false;
        ranges.append(range);
    }
    return true;
}

}  // namespace

int SoapTrnBase::DivideSentence(QByteArray text, QList<SoapSentenceRange>& ranges) {
    Node answer;
    const int code = call("DivideSentence", element("text", text), answer);
    if (code != 0) return code;
    ranges.clear();
    return readRangeList(answer, ranges) ? 0 : 6;
}

int SoapTrnBase::DivideSentenceArray(QList<QByteArray> texts,
                                     QList<QList<SoapSentenceRange>>& ranges) {
    QByteArray body;
    for (const QByteArray& text : texts) body += element("text", text);
    Node answer;
    const int code = call("DivideSentenceArray", body, answer);
    if (code != 0) return code;
    ranges.clear();
    for (const Node* s : answer.all("sentences")) {
        QList<SoapSentenceRange> list;
        if (!readRangeList(*s, list)) return 6;
        // A sentences element without ranges still adds an empty list, so the later lists keep the
        // position of their text.
        ranges.append(list);
    }
    return 0;
}

int SoapTrnBase::TestEcho() {
    // A fresh random token ties the answer to this request: an echo with a different text, or
    // none, gives 100.
    const QByteArray token = QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    Node answer;
    const int code = call("TestEcho", element("echo", token), answer);
    if (code != 0) return code;
    const Node* echo = answer.child("echo");
    return echo && echo->text == token ? 0 : 100;
}

}  // namespace wb::webaids
