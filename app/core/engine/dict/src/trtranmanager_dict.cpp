/*
 * Turns dictionary requests into engine calls: looking up and browsing entries, editing and
 * checking them, reading and setting dictionary descriptions, and building dictionary files. Most
 * methods follow one path: arguments are checked and copied into fixed-size engine buffers, a
 * session is opened with the current engine, client ID and lock, and the call is sent through it.
 * Answers land in a temporary record first and reach the caller's buffer only once their length is
 * known to fit. A negative return code is an error and is logged; zero or more goes back to the
 * caller unchanged.
 */
#include "wb/trtranmanager_dict.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <memory>

#include "wb/engine_session.h"
#include "wb/system_log.h"
#include "wb/textconv.h"
#include "wb/trtranmanager.h"

namespace {

using wb::EngineSession;
using wb::systemLog;

void logError(const char* operation, int rc) {
    systemLog(QStringLiteral("TranManager : %1 error: %2").arg(QLatin1String(operation)).arg(rc));
}

// A C string into a TRText: false (and a log line) when it does not fit with its NUL.
bool copyCString(char* out, const char* text, const char* operation) {
    if (!text) text = "";
    // The search stops at kTRTextSize bytes, so an overlong text is never scanned further. The
    // longest text accepted has kTRTextSize - 1 characters, which leaves the last byte for the
    // NUL.
    const void* nul = std::memchr(text, 0, kTRTextSize);
    if (!nul) {
        // On failure the buffer still holds a valid empty string, not leftover bytes.
        out[0] = '\0';
        systemLog(QStringLiteral("TranManager : %1: text too long for the engine (over %2 bytes)")
                      .arg(QLatin1String(operation))
                      .arg(kTRTextSize - 1));
        return false;
    }
    std::memcpy(out, text, std::size_t(static_cast<const char*>(nul) - text) + 1);
    return true;
}

// A path in its file-system form into a TRText.
bool copyPath(char* out, const QString& path, const char* operation) {
    const QByteArray bytes = QFile::encodeName(path);
    // The size excludes the NUL, hence >= here: a path of exactly kTRTextSize bytes would leave no
    // room for it.
    if (bytes.size() >= qsizetype(kTRTextSize)) {
        out[0] = '\0';
        systemLog(QStringLiteral("TranManager : %1: path too long for the engine")
                      .arg(QLatin1String(operation)));
        return false;
    }
    return copyCString(out, bytes.constData(), operation);
}

// The capacity of an answer: the caller's, never more than the engine's record.
uint32_t answerCapacity(const uint32_t* size) {
    return std::min<uint32_t>(*size, uint32_t(kTRInfoSize));
}

// Copies an answer when it fits the caller's capacity; kTSErrTooSmall (logged) otherwise.
int copyAnswer(const char* operation, const unsigned char* data, uint32_t used, uint32_t capacity,
               uint32_t* size, unsigned char* result, int rc) {
    // With a capacity of 100 and an answer of 120 bytes, nothing is copied and *size stays 100.
    // With an answer of 40 bytes, 40 are copied and *size becomes 40. The rc passed in is returned
    // as it came, so a caller can hand over an error code together with data.
    if (used > capacity) {
        systemLog(QStringLiteral("TranManager : %1: answer of %2 bytes does not fit %3")
                      .arg(QLatin1String(operation))
                      .arg(used)
                      .arg(capacity));
        return kTSErrTooSmall;
    }
    if (used > 0) std::memcpy(result, data, used);
    *size = used;
    return rc;
}

}  // namespace

// In this form the engine comes from a callback that is asked again for each session, the client
// ID never changes, and lock() yields null.
TRTranManagerDict::TRTranManagerDict(EngineSource engine, int clientID)
    : engine_(std::move(engine)), fixedClient_(clientID) {}

// In this form the engine, client ID and lock are read from the manager at each session, so
// nothing is cached here. Only the pointer is kept, so the manager must outlive this object.
TRTranManagerDict::TRTranManagerDict(TRTranManager& manager)
    : manager_(&manager) {}

TRTranSrv* TRTranManagerDict::engine() const {
    if (manager_) return manager_->tranSrvProxy();
    // An empty callback gives a null engine instead of throwing std::bad_function_call.
    return engine_ ? engine_() : nullptr;
}

int TRTranManagerDict::clientID() const { return manager_ ? manager_->clientID() : fixedClient_; }

wb::EngineSession TRTranManagerDict::openSession() const {
    // The engine is fetched in a statement of its own because C++ does not fix the order in which
    // function arguments are evaluated. This way it is always obtained before the client ID and
    // the lock are read.
    TRTranSrv* e = engine();
    return wb::EngineSession(e, clientID(), lock());
}

wb::EngineLock* TRTranManagerDict::lock() const {
    return manager_ ? manager_->engineLock() : nullptr;
}

bool TRTranManagerDict::getText(char* out, const QString& text) {
    const QByteArray bytes = unicode2sjis(text);  // with its NUL
    // The size already counts the NUL, so the test is > and not >= as in copyPath: a text that
    // fills all kTRTextSize bytes with its NUL still fits. Nothing is logged here; the caller
    // reports the failure.
    if (bytes.size() > qsizetype(kTRTextSize)) {
        out[0] = '\0';
        return false;
    }
    std::memcpy(out, bytes.constData(), std::size_t(bytes.size()));
    return true;
}

QString TRTranManagerDict::stringWithText(char* buffer, uint32_t size, uint32_t capacity) {
    // The NUL is written at buffer[size], so size must be below capacity. A length equal to the
    // capacity gives a null string instead of a write past the end.
    if (!buffer || size >= capacity) return QString();
    buffer[size] = '\0';
    return stringWithShiftJISString(buffer, qsizetype(size));
}

int TRTranManagerDict::setDictName(const QString& dictionaryList) {
    TRText list;
    const QByteArray bytes = QFile::encodeName(dictionaryList);
    // An embedded NUL is refused as well, since the engine receives the list as a C string and
    // would see only the part before it. Both cases return kTSErrTooLong.
    if (bytes.size() >= qsizetype(kTRTextSize) || bytes.contains('\0')) {
        systemLog(QStringLiteral("[TRTranManagerDict] : setDictName error: %1").arg(kTSErrTooLong));
        systemLog(QStringLiteral("[TRTranManagerDict] : setDictName error: %1").arg(dictionaryList));
        return kTSErrTooLong;
    }
    // The extra byte is the NUL that QByteArray keeps after its data.
    std::memcpy(list, bytes.constData(), std::size_t(bytes.size()) + 1);
    EngineSession session = openSession();
    const int rc =
        session.send([&](TRTranSrv& e) { return e.TS_setDictName(session.clientID(), list); });
    if (rc < 0) {
        systemLog(QStringLiteral("[TRTranManagerDict] : setDictName error: %1").arg(rc));
        systemLog(QStringLiteral("[TRTranManagerDict] : setDictName error: %1").arg(dictionaryList));
    }
    return rc;
}

int TRTranManagerDict::setDictDesc(const QString& path, const QString& description) {
    TRText file, text;
    // Logs only the part after the last slash, so "/a/b/user.dic" appears as "user.dic".
    const auto fail = [&](int rc) {
        systemLog(QStringLiteral("TranManager : setDictDesc error: %1 dict: %2")
                      .arg(rc)
                      .arg(path.section(QLatin1Char('/'), -1)));
        return rc;
    };
    if (!copyPath(file, path, "setDictDesc") || !getText(text, description))
        return fail(kTSErrTooLong);
    EngineSession session = openSession();
    const int rc = session.send([&](TRTranSrv& e) { return e.TS_setDictDesc(file, text); });
    return rc < 0 ? fail(rc) : rc;
}

int TRTranManagerDict::getDictDesc(const QString& path, QString* description) {
    // Cleared before anything can fail, so the caller never keeps an old description after an
    // error.
    if (description) *description = QString();
    TRText file, text;
    const auto fail = [&](int rc) {
        systemLog(QStringLiteral("TranManager : getDictDesc error: %1 dict: %2")
                      .arg(rc)
                      .arg(path.section(QLatin1Char('/'), -1)));
        return rc;
    };
    if (!copyPath(file, path, "getDictDesc")) return fail(kTSErrTooLong);
    // Goes in as the buffer size and comes back as the length of the text.
    uint32_t length = kTRTextSize;
    text[0] = '\0';
    EngineSession session = openSession();
    const int rc =
        session.send([&](TRTranSrv& e) { return e.TS_getDictDesc(file, &length, text); });
    if (rc < 0) return fail(rc);
    const QString found = stringWithText(text, length, kTRTextSize);
    // stringWithText has already returned an empty string for such a length; this test turns that
    // into an error, so it is not mistaken for a dictionary without a description. An empty
    // description still returns the engine's success code.
    if (length >= kTRTextSize) return fail(kTSErrTooSmall);
    if (description && !found.isEmpty()) *description = found;
    return rc;
}

int TRTranManagerDict::getDicKind(const QString& path) {
    TRText file;
    if (!copyPath(file, path, "getDictKind")) {
        systemLog(QStringLiteral("[TRTranManagerDict] : getDictKind error: %1").arg(kTSErrTooLong));
        return kTSErrTooLong;
    }
    EngineSession session = openSession();
    const int rc =
        session.send([&](TRTranSrv& e) { return e.TS_getDicKind(session.clientID(), file); });
    if (rc < 0) systemLog(QStringLiteral("[TRTranManagerDict] : getDictKind error: %1").arg(rc));
    return rc;
}

int TRTranManagerDict::referDict(const char* headword, uint32_t* size, unsigned char* result,
                                 bool referSysDict) {
    TRText word;
    // The comma operator logs first and then yields the code to return; the other early exits
    // below use the same form.
    if (!size || !result) return logError("referDict", kTSErrArgument), kTSErrArgument;
    if (!copyCString(word, headword, "referDict"))
        return logError("referDict", kTSErrTooLong), kTSErrTooLong;
    const uint32_t capacity = answerCapacity(size);
    auto info = TRTranInfo::tranInfo();
    // The engine gets its own copy of the length, so *size changes only when copyAnswer accepts
    // the answer.
    uint32_t length = capacity;
    EngineSession session = openSession();
    int rc = session.send([&](TRTranSrv& e) {
        return e.TS_referDict(word, &length, info->info(), referSysDict ? 1 : 0);
    });
    if (rc >= 0) rc = copyAnswer("referDict", info->info()->data, length, capacity, size, result, rc);
    if (rc < 0) logError("referDict", rc);
    return rc;
}

// Shared body of the four lookups below, which differ only in the engine method passed as message
// and in the name used for logging. The key is copied and the capacity fixed before the session
// opens, so bad arguments never reach the engine.
int TRTranManagerDict::dictReply(const char* name, const char* key, uint32_t* size,
                                 unsigned char* result,
                                 int (TRTranSrv::*message)(const char*, uint32_t*,
                                                           unsigned char*)) {
    TRText text;
    if (!size || !result) return logError(name, kTSErrArgument), kTSErrArgument;
    if (!copyCString(text, key, name)) return logError(name, kTSErrTooLong), kTSErrTooLong;
    const uint32_t capacity = answerCapacity(size);
    auto info = TRTranInfo::tranInfo();
    uint32_t length = capacity;
    EngineSession session = openSession();
    int rc = session.send(
        [&](TRTranSrv& e) { return (e.*message)(text, &length, info->info()->data); });
    // The engine's partial answer (-4016 with a new size) is data as well.
    if (rc >= 0 || (rc == kTSErrNoHeadword && length != capacity))
        rc = copyAnswer(name, info->info()->data, length, capacity, size, result, rc);
    if (rc < 0) logError(name, rc);
    return rc;
}

int TRTranManagerDict::getDict(const char* key, uint32_t* size, unsigned char* result) {
    return dictReply("getDict", key, size, result, &TRTranSrv::TS_getDict);
}

int TRTranManagerDict::getDictTop(const char* key, uint32_t* size, unsigned char* result) {
    return dictReply("getDictTop", key, size, result, &TRTranSrv::TS_getDictTop);
}

int TRTranManagerDict::getDictNext(const char* key, uint32_t* size, unsigned char* result) {
    return dictReply("getDictNext", key, size, result, &TRTranSrv::TS_getDictNext);
}

int TRTranManagerDict::dispSrc(const char* key, uint32_t* size, unsigned char* result) {
    return dictReply("dispSrc", key, size, result, &TRTranSrv::TS_dispSrc);
}

// Here result is input as well as output: it carries the caller's text in and the answer out. On
// an error it still holds that text, as kTSErrNoHeadword brings no partial data here, unlike in
// dictReply.
int TRTranManagerDict::browseDict(const char* word, uint32_t* size, unsigned char* result) {
    const auto fail = [](int rc) {
        if (rc == kTSErrNoHeadword)
            systemLog(QStringLiteral("[TRTranManagerDict] : browseDict: word not found"));
        else
            systemLog(QStringLiteral("[TRTranManagerDict] : browseDict error: %1").arg(rc));
        return rc;
    };
    TRText text;
    if (!size || !result) return fail(kTSErrArgument);
    if (!copyCString(text, word, "browseDict")) return fail(kTSErrTooLong);
    const uint32_t capacity = answerCapacity(size);
    auto info = TRTranInfo::tranInfo();
    // The engine reads the caller's text from the record: up to its NUL, within the capacity.
    const void* nul = std::memchr(result, 0, capacity);
    // If no NUL lies within the capacity, the text counts as empty. For "abc" with its NUL, given
    // is 3 and the record gets its own NUL at index 3.
    const uint32_t given = nul ? uint32_t(static_cast<const unsigned char*>(nul) - result) : 0;
    std::memcpy(info->info()->data, result, given);
    if (given < kTRInfoSize) info->info()->data[given] = 0;
    uint32_t length = capacity;
    EngineSession session = openSession();
    int rc = session.send(
        [&](TRTranSrv& e) { return e.TS_browseDict(text, &length, info->info()->data); });
    if (rc >= 0) rc = copyAnswer("browseDict", info->info()->data, length, capacity, size, result, rc);
    return rc < 0 ? fail(rc) : rc;
}

int TRTranManagerDict::setDict(const char* dictionary, uint32_t size,
                               const unsigned char* source, int* errLineNum) {
    TRText name;
    // A null source is allowed only with size 0. The source is passed by length without a NUL, so
    // it may fill the record completely.
    if ((!source && size > 0) || size > kTRInfoSize) {
        logError("setDict", kTSErrTooLong);
        return kTSErrTooLong;
    }
    if (!copyCString(name, dictionary, "setDict")) return logError("setDict", kTSErrTooLong), kTSErrTooLong;
    auto info = TRTranInfo::tranInfo();
    if (size > 0) std::memcpy(info->info()->data, source, size);
    info->info()->length = size;
    // A local stands in when the caller passes no errLineNum, so the engine always has a valid
    // place to write. The value is copied back whatever the return code, because the line number
    // matters most on failure; the early exits above leave the caller's value alone.
    int line = errLineNum ? *errLineNum : 0;
    EngineSession session = openSession();
    const int rc = session.send([&](TRTranSrv& e) { return e.TS_setDict(name, info->info(), &line); });
    if (errLineNum) *errLineNum = line;
    if (rc < 0) logError("setDict", rc);
    return rc;
}

int TRTranManagerDict::delDict(const char* dictionary) {
    TRText name;
    if (!copyCString(name, dictionary, "delDict")) return logError("delDict", kTSErrTooLong), kTSErrTooLong;
    EngineSession session = openSession();
    const int rc = session.send([&](TRTranSrv& e) { return e.TS_delDict(name); });
    if (rc < 0) logError("delDict", rc);
    return rc;
}

int TRTranManagerDict::checkSrc(const char* source) {
    TRText text;
    if (!copyCString(text, source, "checkSrc")) return logError("checkSrc", kTSErrTooLong), kTSErrTooLong;
    EngineSession session = openSession();
    const int rc = session.send([&](TRTranSrv& e) { return e.TS_checkSrc(text); });
    if (rc < 0) logError("checkSrc", rc);
    return rc;
}

// Both pointers go to the engine exactly as given, without a temporary record or a length, unlike
// the lookups.
int TRTranManagerDict::getDicInfo(int16_t* info, int16_t* yaku) {
    EngineSession session = openSession();
    const int rc = session.send([&](TRTranSrv& e) { return e.TS_getDicInfo(info, yaku); });
    if (rc < 0) logError("getDicInfo", rc);
    return rc;
}

int TRTranManagerDict::getConjList(const char* partOfSpeech, const char* word, uint32_t* size,
                                   unsigned char* result) {
    const auto fail = [](int rc) {
        systemLog(QStringLiteral("[TRTranManagerDict] : getConjList error: %1").arg(rc));
        return rc;
    };
    TRText kind, text;
    if (!size || !result) return fail(kTSErrArgument);
    // Either text being too long ends the call; copyCString has by then logged the size limit, and
    // fail adds the code.
    if (!copyCString(kind, partOfSpeech, "getConjList") || !copyCString(text, word, "getConjList"))
        return fail(kTSErrTooLong);
    const uint32_t capacity = answerCapacity(size);
    auto info = TRTranInfo::tranInfo();
    uint32_t length = capacity;
    EngineSession session = openSession();
    int rc = session.send([&](TRTranSrv& e) {
        return e.TS_getConjList(session.clientID(), kind, text, &length, info->info());
    });
    if (rc >= 0) rc = copyAnswer("getConjList", info->info()->data, length, capacity, size, result, rc);
    return rc < 0 ? fail(rc) : rc;
}

int TRTranManagerDict::compile(const QString& source, const QString& dictionary) {
    EngineSession session = openSession();
    const int rc = session.send([&](TRTranSrv& e) {
        // The paths travel as std::string, so the kTRTextSize limit of copyPath does not apply to
        // them.
        return e.TS_compile(QFile::encodeName(source).toStdString(),
                            QFile::encodeName(dictionary).toStdString());
    });
    if (rc < 0) logError("compile", rc);
    return rc;
}

int TRTranManagerDict::decompile(const QString& dictionary) {
    EngineSession session = openSession();
    const int rc = session.send(
        [&](TRTranSrv& e) { return e.TS_decompile(QFile::encodeName(dictionary).toStdString()); });
    if (rc < 0) logError("decompile", rc);
    return rc;
}
