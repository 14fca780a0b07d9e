#pragma once
// The translation server's client: one object per server translation manager, making each
// call of the server's interface as one SOAP 1.1 request over HTTP(S) (the wire form is in
// app/web-and-aids/docs/translation-server.md).
//
//   SoapTrnBase client;
//   QByteArray translation;
//   int result = client.TranslateText("Hello.", translation);   // 0 on success
//
// Every call blocks the calling thread until the answer is whole or a time-out passes; the
// request runs on the client's own network thread, so the caller runs no event loop meanwhile
// (timers of the calling thread do not fire during a call). Settings (entry point, proxy,
// time-outs) are read from SoapTranManager::settings() at the start of each call.
//
// Result codes: 0 success; 21 connection refused, unknown host or no entry point configured
// (nothing is sent then); 23 TLS failure (certificate errors are never ignored); -1 time-out or
// connection lost before the whole answer; an HTTP status 201..505 as itself; 12 SOAP Fault;
// 5 malformed XML; 6 a missing or unreadable element; 38 an answer over the size cap; 100 a
// failed echo test. Strings go both ways as UTF-8 bytes; an answer whose bytes are not valid
// UTF-8 still answers 0, with the bytes as they came (validUtf8() tells).
//
// Thread safety: one object is used from one thread at a time.

#include <QByteArray>
#include <QList>
#include <memory>

namespace wb::webaids {

struct SoapDicInfo {
    QByteArray id;
    int type = 0;
    QByteArray name;
};

struct SoapEngineInfo {
    QByteArray id;
    QByteArray title;
    QByteArray from;
    QByteArray to;
    int flags = 0;
    QList<SoapDicInfo> dictionaries;
};

// A sentence of a text, in UTF-16 code units of the text sent.
struct SoapSentenceRange {
    quint32 location = 0;
    quint32 length = 0;
};

class SoapTrnBase {
public:
    SoapTrnBase();
    ~SoapTrnBase();
    SoapTrnBase(const SoapTrnBase&) = delete;
    SoapTrnBase& operator=(const SoapTrnBase&) = delete;

    // The largest answer read, in bytes (counted as the bytes come, whatever the headers say).
    static constexpr qint64 kDefaultAnswerCap = 16 * 1024 * 1024;
    void setAnswerCap(qint64 bytes) { answerCap_ = bytes; }

    int GetEngineInfoList(QList<SoapEngineInfo>& list, int flags);
    // The server's own result of the selection.
    int SetupEngine(QByteArray engineId, QByteArray toLanguage, QByteArray dictionaries);
    int TranslateText(QByteArray text, QByteArray& result);
    int TranslateHTML(QByteArray url, QByteArray html, QByteArray& result, int displayBoth);
    int TranslateTextArray(QList<QByteArray> texts, QList<QByteArray>& results);
    int DivideSentence(QByteArray text, QList<SoapSentenceRange>& ranges);
    int DivideSentenceArray(QList<QByteArray> texts, QList<QList<SoapSentenceRange>>& ranges);
    int TestEcho();

    // Whether the strings of the last successful answer were valid UTF-8.
    bool validUtf8() const { return validUtf8_; }

private:
    struct Node;
    class Network;
    // Posts the request of one operation and reads the answer's body element; 0 or a code.
    int call(const QByteArray& operation, const QByteArray& bodyXml, Node& answer);

    std::unique_ptr<Network> network_;
    qint64 answerCap_ = kDefaultAnswerCap;
    bool validUtf8_ = true;
};

}  // namespace wb::webaids
