#pragma once
// RemoteTranSrv: the translation engine of the server program, reached over the local channel
// (wb/local_channel.h) with the protocol of docs/protocol.md. It answers TRTranSrv like the
// in-process engine, plus the three messages of a shared server: registerClient,
// unregisterClient and clientIDPublisher.
//
// Each message waits for its answer without an event loop, at most timeout() milliseconds.
// Answers are read with the same checks as the server reads requests; output buffers are
// filled only from a whole, well-formed answer, and never past the capacity the caller gave.
// A failed connection, a time-out or a malformed answer breaks the connection for good: it is
// logged once, and that message and every later one answer kTSErrNoServer (a new connection
// is a new RemoteTranSrv).
//
// Pipelined (setPipelined), TS_lock and TS_unlock answer 0 at once without waiting: the lock
// goes out in the same write as the next message (or the unlock), the unlock at once; their
// answers are read, in order, before the next message's own. So a message between a lock and
// an unlock costs one round trip and two writes, not three round trips. A lock or an unlock
// whose answer is negative breaks the connection, and the message that met it answers
// kTSErrNoServer; a lock the server makes wait counts against that message's time-out.
//
// Thread safety: one thread at a time (the holders' engine lock).

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

#include "wb/trtransrv.h"

class QDeadlineTimer;

namespace wb::engine_server {

class FrameReader;
class WireWriter;

class RemoteTranSrv : public TRTranSrv {
public:
    explicit RemoteTranSrv(int timeoutMs = 60000);
    ~RemoteTranSrv() override;

    // Connects to the server listening under `channelName` and greets it; false (with *error)
    // when there is no channel, nobody listens, the listener is another user's, or it does not
    // answer the greeting within the time-out.
    bool connectToServer(const QString& channelName, QString* error = nullptr);
    bool isConnected() const;
    // Closes the connection; later messages answer kTSErrNoServer.
    void close();

    int timeout() const { return timeoutMs_; }
    void setTimeout(int ms) { timeoutMs_ = ms; }
    void setPipelined(bool on) { pipelined_ = on; }
    bool pipelined() const { return pipelined_; }

    int registerClient();
    int unregisterClient();
    // The client ID the server gave this connection (positive), or kTSErrNoServer.
    int clientIDPublisher();

    int TS_init(const std::string& homePath) override;
    int TS_lock(int client) override;
    int TS_unlock() override;
    int TS_version(uint32_t* length, char* text) override;
    int TS_translateSimple(int client, uint16_t kind, const char* orig, const char* pattern,
                           uint32_t* length, char* tran, TRPhrase* origPhrase,
                           TRPhrase* tranPhrase) override;
    int TS_getInfo(int client, uint32_t* length, TRInfo* info, TRPhrase* first,
                   TRPhrase* second) override;
    // TS_translateSimple, then (when it succeeded) TS_getInfo of that translation, in one
    // round trip: the translation's code, and *infoResult the analysis data's (the
    // translation's code after a failed one, the outputs of TS_getInfo then untouched).
    int translateSimpleWithInfo(int client, uint16_t kind, const char* orig, const char* pattern,
                                uint32_t* length, char* tran, TRPhrase* origPhrase,
                                TRPhrase* tranPhrase, int* infoResult, uint32_t* infoLength,
                                TRInfo* info, TRPhrase* first, TRPhrase* second);
    // One sentence of translateBatch: the arguments and outputs of TS_translateSimple, and of
    // TS_getInfo too when `info` is given (translateSimpleWithInfo).
    struct BatchSentence {
        const char* orig = nullptr;
        const char* pattern = nullptr;
        uint16_t kind = 0;
        TRPhrase origPhrase{};  // in and out
        TRPhrase tranPhrase{};  // in and out
        uint32_t length = kTRTextSize;  // the capacity of tran, then the length used
        TRText tran{};
        TRInfo* info = nullptr;  // the analysis data, when wanted (the caller's record)
        uint32_t infoLength = kTRInfoSize;
        TRPhrase first{}, second{};
        int result = kTSErrNoServer;
        int infoResult = kTSErrNoServer;
    };
    // Translates the sentences in order, as many single messages would, called holding the
    // engine (between TS_lock and TS_unlock) like any message. Every request goes out before
    // the first answer is read, so that the server translates them all in one turn; between two
    // sentences the engine is given up and taken again (TS_unlock and TS_lock sent ahead), so
    // each sentence is bracketed as a single message is. Each answer waits at most the time-out.
    // 0 when every sentence was answered (each with its own result); kTSErrNoServer when the
    // connection broke: the sentences answered before keep their results, the others keep
    // result kTSErrNoServer and their outputs untouched, to be sent again on a new connection.
    // A sentence that cannot be sent (too long) answers its code and is not sent.
    int translateBatch(int client, std::vector<BatchSentence>& sentences);
    int TS_translate(int client, int maximum, uint16_t kind, const char* orig, int* count,
                     uint32_t* length, TRInfo* info, TRPhrase* origPhrase) override;
    int TS_setTran(int client, int index) override;
    int TS_getTrnTxt(int client, uint32_t* length, char* text) override;
    int TS_setmode(int client, const char* modeLetters) override;
    int TS_setYakuMode(const char* word, const char* partOfSpeech, const char* comment,
                       const char* translation) override;
    int TS_clearCache(int client) override;
    int TS_setDictName(int client, const char* dictionaryList) override;
    int TS_setInfo(int client, const char* orig, const char* tran, uint32_t length,
                   const unsigned char* data, const TRPhrase* origPhrase,
                   const TRPhrase* tranPhrase) override;
    int TS_getEquiv(int client, int which, int position, int* wordNum, uint32_t* length,
                    TRRangeList* ranges) override;
    int TS_getHinshi(int client, int wordNum, int* count, uint32_t* length, char* buffer) override;
    int TS_setHinshi(int client, int wordNum, int hinshiNum) override;
    int TS_getWord(int client, int wordNum, int* count, uint32_t* length, TRInfo* info,
                   int showAll) override;
    int TS_setWord(int client, int wordNum, int yakuNum) override;
    int TS_canLearn(int client, int* flag) override;
    int TS_setLearn(int client, int on) override;
    int TS_delLearn(int client, const char* word) override;
    int TS_searchUnreg(int client, const char* text, uint16_t* start, uint16_t* length,
                       char* word) override;
    int TS_setDictDesc(const char* path, const char* description) override;
    int TS_getDictDesc(const char* path, uint32_t* length, char* description) override;
    int TS_getDicKind(int client, const char* path) override;
    int TS_referDict(const char* headword, uint32_t* size, TRInfo* result,
                     int referSysDict) override;
    int TS_getDict(const char* key, uint32_t* size, unsigned char* result) override;
    int TS_getDictTop(const char* key, uint32_t* size, unsigned char* result) override;
    int TS_getDictNext(const char* key, uint32_t* size, unsigned char* result) override;
    int TS_dispSrc(const char* key, uint32_t* size, unsigned char* result) override;
    int TS_browseDict(const char* key, uint32_t* size, unsigned char* result) override;
    int TS_setDict(const char* dictionary, const TRInfo* data, int* lineNum) override;
    int TS_delDict(const char* dictionary) override;
    int TS_checkSrc(const char* source) override;
    int TS_getDicInfo(int16_t* info, int16_t* yaku) override;
    int TS_getConjList(int client, const char* string, const char* word, uint32_t* size,
                       TRInfo* result) override;
    int TS_compile(const std::string& source, const std::string& dictionary) override;
    int TS_decompile(const std::string& dictionary) override;

    // Answer readers, apart from the socket for the fuzzers: they read `answer` as the
    // answer of the message named, write the outputs, and return the result, or
    // kTSErrNoServer when the answer is malformed.
    static int readTextAnswer(const QByteArray& answer, uint32_t* length, char* text);
    static int readTranslateSimpleAnswer(const QByteArray& answer, uint32_t* length, char* tran,
                                         TRPhrase* origPhrase, TRPhrase* tranPhrase);
    static int readGetInfoAnswer(const QByteArray& answer, uint32_t* length, TRInfo* info,
                                 TRPhrase* first, TRPhrase* second);
    static int readTranslateSimpleInfoAnswer(const QByteArray& answer, uint32_t* length,
                                             char* tran, TRPhrase* origPhrase,
                                             TRPhrase* tranPhrase, int* infoResult,
                                             uint32_t* infoLength, TRInfo* info, TRPhrase* first,
                                             TRPhrase* second);

private:
    // Sends the request and waits for its answer (after those of the frames sent ahead);
    // false (the connection broken) on failure.
    bool roundTrip(const WireWriter& request, QByteArray* answer);
    // The next answer into *answer, after those of the frames sent ahead; false (the
    // connection broken) on failure.
    bool receive(FrameReader& frames, QByteArray* answer, const QDeadlineTimer& deadline);
    // Writes the request whole within the deadline; false (the connection broken) on failure.
    bool send(const WireWriter& request, const QDeadlineTimer& deadline);
    bool sendBytes(const QByteArray& frames, const QDeadlineTimer& deadline);
    // A lock or unlock sent without waiting for its answer (pipelined): 0, or kTSErrNoServer.
    int sendAhead(const WireWriter& request);
    // A lock kept back to go out with the next write (pipelined): 0, or kTSErrNoServer.
    int holdAhead(const WireWriter& request);
    // Until the connection can be written or read (POLLOUT, POLLIN), or the deadline passes.
    bool waitFor(short events, const QDeadlineTimer& deadline);
    int broken(const QString& why);
    int simple(const WireWriter& request);
    int dictionaryBytes(uint16_t message, const char* key, uint32_t* size, unsigned char* result);

    int fd_ = -1;      // the connection, or -1
    QByteArray held_;  // a lock's frame not written yet
    int timeoutMs_;
    bool logged_ = false;
    bool pipelined_ = false;
    int pendingAnswers_ = 0;  // of the frames sent ahead, not read yet
};

}  // namespace wb::engine_server
