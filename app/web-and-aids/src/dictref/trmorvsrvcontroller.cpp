/*
 * Talks to a dictionary server process over a local socket, starting the process if needed.
 * initialize() launches, connects and does the handshake; after that each request goes through
 * call(), which writes one frame and blocks until the answer or a timeout. A frame is a four-byte
 * length followed by a CBOR map. socket_ is the whole connection state: a failed write or a bad
 * answer drops it, and the request methods then return false, 0 or empty values until initialize()
 * connects again.
 */
#include "wb/webaids/dictref/trmorvsrvcontroller.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCborMap>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>

#include "wb/string_tables.h"
#include "wb/system_log.h"

namespace wb::webaids::dictref {
namespace {

// Upper limit for the length announced by an answer, checked before the body is awaited.
constexpr qint64 kMaxFrameBytes = 8 * 1024 * 1024;
constexpr int kAnswerTimeoutMs = 5000;
// Serves both as the wait for one connection attempt and as the distance between the starts of two
// attempts.
constexpr int kAttemptSpacingMs = 100;
constexpr int kProtocolVersion = 1;

// A missing answer and one of another type both count as false, so callers need not tell a lost
// connection from a refusal.
bool asBool(const std::optional<QCborValue>& v) { return v && v->isBool() && v->toBool(); }
int asInt(const std::optional<QCborValue>& v) {
    return v && v->isInteger() ? int(v->toInteger()) : 0;
}

}  // namespace

TRMorvConfig TRMorvConfig::fromStrings() {
    const QString table = QStringLiteral("Morvik");
    return {wb::localizedString(table, QStringLiteral("SrvPath")),
            wb::localizedString(table, QStringLiteral("IniPath")),
            wb::localizedString(table, QStringLiteral("MorvPortName"))};
}

TRMorvSrvController::TRMorvSrvController(TRMorvConfig config) : config_(std::move(config)) {
    // Started detached, so the server can outlive this process, with its own folder as working
    // directory.
    launcher_ = [](const QString& program) {
        return QProcess::startDetached(program, {}, QFileInfo(program).absolutePath());
    };
}

TRMorvSrvController::~TRMorvSrvController() = default;

TRMorvSrvController& TRMorvSrvController::sharedInstance() {
    static TRMorvSrvController controller;
    return controller;
}

// Looks at the files alone; it does not tell whether the server runs or answers.
bool TRMorvSrvController::isAvailable() const {
    return QFileInfo(config_.srvPath).isFile() && QFileInfo(config_.iniPath).isFile();
}

bool TRMorvSrvController::isConnectedMorvSrv() const { return socket_ != nullptr; }

QString TRMorvSrvController::serverFolder() const {
    if (config_.srvPath.isEmpty()) return {};
    return QFileInfo(config_.srvPath).absolutePath();
}

QUrl TRMorvSrvController::baseURL() const {
    const QString folder = serverFolder();
    return folder.isEmpty() ? QUrl() : QUrl::fromLocalFile(folder + u'/');
}

QString TRMorvSrvController::socketPath() const {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._-]+$"));
    // The name has to stay directly inside the runtime folder. A slash does not match the pattern
    // and a leading dot is refused, so "../x" gives an empty path.
    if (!plain.match(config_.portName).hasMatch() || config_.portName.startsWith(u'.')) return {};
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QString() : QDir(runtime).filePath(config_.portName);
}

// Looks through /proc for a process of this user whose executable is the configured program.
// Comparing needs the canonical path, because the exe link shows the resolved file.
bool TRMorvSrvController::isServerRunning() const {
    const QString program = QFileInfo(config_.srvPath).canonicalFilePath();
    if (program.isEmpty()) return false;
    const uid_t me = getuid();
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        bool number = false;
        pid.toInt(&number);
        if (!number) continue;
        const QByteArray dir = QByteArray("/proc/") + pid.toLatin1();
        struct stat info {};
        // A process may end during the scan; stat or readlink then fails and it is skipped.
        if (stat(dir.constData(), &info) != 0 || info.st_uid != me) continue;
        char target[10000];
        const ssize_t n = readlink((dir + "/exe").constData(), target, sizeof target - 1);
        if (n <= 0) continue;
        // readlink() does not terminate its result, so the length has to be passed along.
        if (QString::fromLocal8Bit(target, n) == program) return true;
    }
    return false;
}

// True means that the process exists, not that it is listening yet, which is why initialize()
// retries the connection. A server already running is not started a second time.
bool TRMorvSrvController::launchMorvSrv() {
    if (isServerRunning()) return true;
    const bool started = launcher_ && launcher_(config_.srvPath);
    if (!started) wb::systemLog(QStringLiteral("TRMorvSrvController : cannot start ") + config_.srvPath);
    return started;
}

// Does nothing when already connected. Success is not returned; callers find it out through
// isConnectedMorvSrv().
void TRMorvSrvController::initialize() {
    if (socket_ || !launchMorvSrv()) return;
    const QString path = socketPath();
    if (path.isEmpty()) {
        wb::systemLog(QStringLiteral("TRMorvSrvController : the port name is not a plain name."));
        return;
    }
    connectAttempts_ = 0;
    QElapsedTimer clock;
    clock.start();
    // The server needs a moment after its start: attempts 100 ms apart, up to the limit.
    while (true) {
        ++connectAttempts_;
        QElapsedTimer attempt;
        attempt.start();
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(path);
        if (socket->waitForConnected(kAttemptSpacingMs)) {
            socket_ = std::move(socket);
            break;
        }
        // Gives up when another attempt could pass the limit. With a limit of 1000 ms, a failure
        // at 900 ms is followed by another attempt, one at 901 ms is not.
        if (clock.elapsed() + kAttemptSpacingMs > connectLimitMs_) return;
        // An attempt on a socket that does not exist yet fails at once, so the remaining time is
        // slept: after 3 ms, another 97. Without it the loop would spin.
        const qint64 rest = kAttemptSpacingMs - attempt.elapsed();
        if (rest > 0) QThread::msleep(static_cast<unsigned long>(rest));
    }
    QCborMap hello;
    hello.insert(QStringLiteral("protocol"), QStringLiteral("workbench-dictionary"));
    hello.insert(QStringLiteral("version"), kProtocolVersion);
    if (!writeFrame(hello)) return;
    const std::optional<QCborValue> answer = readFrame();
    // A missing version reads as -1 and so counts as a mismatch. After a failed read the socket is
    // already gone, and drop() tolerates that.
    if (!answer || answer->toMap().value(QStringLiteral("version")).toInteger(-1) != kProtocolVersion) {
        wb::systemLog(QStringLiteral("TRMorvSrvController : the server speaks another protocol."));
        drop();
        return;
    }
    call(QStringLiteral("registerClient"));
    // registerClient may have lost the connection, hence the check of socket_. A failed prepare is
    // logged, but does not by itself close the connection.
    if (socket_ && !asBool(call(QStringLiteral("prepare"))))
        wb::systemLog(QStringLiteral("morvSrvProxy prepare error."));
}

// Signs off before closing; the answer is not looked at, since the socket is dropped either way.
void TRMorvSrvController::terminate() {
    if (!socket_) return;
    call(QStringLiteral("unregisterClient"));
    drop();
}

void TRMorvSrvController::drop() {
    if (!socket_) return;
    // abort() closes at once and discards unsent data, so this does not block.
    socket_->abort();
    socket_.reset();
}

bool TRMorvSrvController::writeFrame(const QCborValue& value) {
    if (!socket_) return false;
    const QByteArray payload = value.toCbor();
    QByteArray frame(4, '\0');
    // The length goes first, in big-endian order: a payload of 300 bytes is preceded by 00 00 01
    // 2C.
    qToBigEndian<quint32>(quint32(payload.size()), frame.data());
    frame += payload;
    socket_->write(frame);
    // The timeout applies to each wait, so a large frame may take longer as long as bytes keep
    // flowing. A frame cut short would leave the server out of step, hence the drop.
    while (socket_->bytesToWrite() > 0) {
        if (!socket_->waitForBytesWritten(kAnswerTimeoutMs)) {
            drop();
            return false;
        }
    }
    return true;
}

std::optional<QCborValue> TRMorvSrvController::readFrame() {
    if (!socket_) return std::nullopt;
    // One deadline covers header and body together, so an answer that trickles in cannot stretch
    // the wait.
    QDeadlineTimer deadline(kAnswerTimeoutMs);
    // Waits until that many bytes are buffered. Bytes that have already arrived count even if the
    // server has closed its end since.
    auto need = [&](qint64 bytes) {
        while (socket_->bytesAvailable() < bytes) {
            if (socket_->state() != QLocalSocket::ConnectedState ||
                !socket_->waitForReadyRead(int(deadline.remainingTime())))
                return false;
        }
        return true;
    };
    if (!need(4)) {
        drop();
        return std::nullopt;
    }
    char header[4];
    socket_->read(header, 4);
    const quint32 length = qFromBigEndian<quint32>(header);
    // The length is tested first, so an oversized one fails without waiting for its body. The
    // connection cannot be kept, because the start of the next frame is no longer known.
    if (length > kMaxFrameBytes || !need(qint64(length))) {
        wb::systemLog(QStringLiteral("TRMorvSrvController : a broken answer; disconnected."));
        drop();
        return std::nullopt;
    }
    QCborParserError error;
    const QCborValue value = QCborValue::fromCbor(socket_->read(length), &error);
    // An announced length of 0 ends here too, as empty input is not valid CBOR.
    if (error.error != QCborError::NoError || !value.isMap()) {
        wb::systemLog(QStringLiteral("TRMorvSrvController : a malformed answer; disconnected."));
        drop();
        return std::nullopt;
    }
    return value;
}

// Sends the message name under "m" and the arguments under "a", and returns what the answer holds
// under "r". Answers carry no request number here and are matched by order alone, so a timeout has
// to drop the connection; otherwise a late answer would be taken for that of the next request.
std::optional<QCborValue> TRMorvSrvController::call(const QString& message, const QCborArray& arguments) {
    if (!socket_) return std::nullopt;
    QCborMap request;
    request.insert(QStringLiteral("m"), message);
    request.insert(QStringLiteral("a"), arguments);
    if (!writeFrame(request)) return std::nullopt;
    const std::optional<QCborValue> answer = readFrame();
    if (!answer) return std::nullopt;
    const QCborMap map = answer->toMap();
    if (!map.contains(QStringLiteral("r"))) {
        drop();
        return std::nullopt;
    }
    return map.value(QStringLiteral("r"));
}

// On true the server holds the result, which the getResult methods then fetch one by one.
bool TRMorvSrvController::search(const QString& word, int dicID, int option) {
    return asBool(call(QStringLiteral("search"), {word, dicID, option}));
}
bool TRMorvSrvController::searchNext(const QCborValue& index, int dicID, int option, bool backward) {
    return asBool(call(QStringLiteral("searchNext"), {index, dicID, option, backward}));
}
bool TRMorvSrvController::jump(int dicID, int keyID) {
    return asBool(call(QStringLiteral("jump"), {dicID, keyID}));
}
bool TRMorvSrvController::playSound(int dicID, int keyID) {
    return asBool(call(QStringLiteral("playSound"), {dicID, keyID}));
}
// Sounds addressed by a text index use a message of their own, unlike those addressed by key id.
bool TRMorvSrvController::playSound(int dicID, const QString& vicIndex) {
    return asBool(call(QStringLiteral("playSoundVic"), {dicID, vicIndex}));
}
bool TRMorvSrvController::canPlaySound(int dicID, int keyID) {
    return asBool(call(QStringLiteral("canPlaySound"), {dicID, keyID}));
}
bool TRMorvSrvController::canPlaySound(int dicID, const QString& vicIndex) {
    return asBool(call(QStringLiteral("canPlaySoundVic"), {dicID, vicIndex}));
}
// Without an answer the value is undefined, which callers can tell from a real index.
QCborValue TRMorvSrvController::getResultIndex() {
    return call(QStringLiteral("getResultIndex")).value_or(QCborValue());
}
QCborValue TRMorvSrvController::getResultTitle() {
    return call(QStringLiteral("getResultTitle")).value_or(QCborValue());
}
QString TRMorvSrvController::getResultHtml() {
    const auto v = call(QStringLiteral("getResultHtml"));
    return v && v->isString() ? v->toString() : QString();
}
// 0 stands for a failed call as well as for an id of 0.
int TRMorvSrvController::getResultDicID() { return asInt(call(QStringLiteral("getResultDicID"))); }
int TRMorvSrvController::getResultKeyID() { return asInt(call(QStringLiteral("getResultKeyID"))); }
int TRMorvSrvController::numOfDict() { return asInt(call(QStringLiteral("numOfDict"))); }
QCborValue TRMorvSrvController::dicInfoAtIndex(int index) {
    return call(QStringLiteral("dicInfoAtIndex"), {index}).value_or(QCborValue());
}
QStringList TRMorvSrvController::dicNames() {
    QStringList names;
    const auto v = call(QStringLiteral("dicNames"));
    if (v && v->isArray())
        for (const QCborValue& name : v->toArray()) names << name.toString();
    return names;
}
// Entries that are not integers become 0 instead of being left out, so positions still match the
// server's list; searchKeyword() picks an id by position.
QList<int> TRMorvSrvController::dicIDs() {
    QList<int> ids;
    const auto v = call(QStringLiteral("dicIDs"));
    if (v && v->isArray())
        for (const QCborValue& id : v->toArray()) ids << int(id.toInteger());
    return ids;
}
QCborArray TRMorvSrvController::dicTypes() {
    const auto v = call(QStringLiteral("dicTypes"));
    return v && v->isArray() ? v->toArray() : QCborArray();
}

}  // namespace wb::webaids::dictref
