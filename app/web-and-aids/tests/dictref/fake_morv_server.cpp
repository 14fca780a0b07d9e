// A stand-in for the outside dictionary server, for tests: it serves the entries of
// "fake-morvik.json" in its own folder over the dictionary protocol, writes each request's
// message to "requests.log" there and its process id to "pid". "broken" in the JSON names
// messages to answer with an oversized or malformed frame.
#include <QCborArray>
#include <QCborMap>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QtEndian>

namespace {

// Entries have no key check on loading: a field absent from the JSON becomes an empty string or 0.
// Clients name an entry by word, by index or by the pair dicID and keyID, and where two entries
// match, the first in the file's order is taken.
struct Entry {
    QString word, title, index, html;
    int dicID = 0, keyID = 0;
};

class FakeServer : public QObject {
public:
    explicit FakeServer(const QString& folder) : folder_(folder) {
        QFile file(QDir(folder).filePath(QStringLiteral("fake-morvik.json")));
        file.open(QIODevice::ReadOnly);
        config_ = QJsonDocument::fromJson(file.readAll()).object();
        for (const QJsonValue& v : config_.value(QStringLiteral("entries")).toArray()) {
            const QJsonObject o = v.toObject();
            // The braces fill Entry by position, so this order must stay that of its members:
            // word, title, index, html, dicID, keyID.
            entries_.append({o.value(QStringLiteral("word")).toString(),
                             o.value(QStringLiteral("title")).toString(),
                             o.value(QStringLiteral("index")).toString(),
                             o.value(QStringLiteral("html")).toString(),
                             o.value(QStringLiteral("dicID")).toInt(),
                             o.value(QStringLiteral("keyID")).toInt()});
        }
        // In the user's runtime folder, where the workbench looks for it.
        const QString name =
            QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
                .filePath(config_.value(QStringLiteral("portName")).toString());
        // The tests end this program with SIGKILL, which leaves the socket file behind, and
        // listen() would then fail because the address is in use.
        QLocalServer::removeServer(name);
        // The option only takes effect when set before listen(). It limits the socket to the user
        // who runs the program.
        server_.setSocketOptions(QLocalServer::UserAccessOption);
        if (!server_.listen(name)) qFatal("cannot listen");
        connect(&server_, &QLocalServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (QLocalSocket* s = server_.nextPendingConnection()) {
                connect(s, &QLocalSocket::readyRead, this, [this, s] { read(s); });
                connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        // Written after listen() has succeeded, so a process id in the file means the server had
        // reached the listening state. The test's folder class reads it to end the program.
        QFile pid(QDir(folder).filePath(QStringLiteral("pid")));
        pid.open(QIODevice::WriteOnly);
        pid.write(QByteArray::number(QCoreApplication::applicationPid()));
    }

private:
    // The file is opened and closed for each line, so a test in another process can read the line
    // as soon as this returns.
    void log(const QString& line) {
        QFile file(QDir(folder_).filePath(QStringLiteral("requests.log")));
        file.open(QIODevice::Append);
        file.write(line.toUtf8() + '\n');
    }
    // A frame is a four-byte big-endian length and then the payload. The length leaves out the
    // header itself: a 5-byte payload goes out as 00 00 00 05 and five bytes.
    static void send(QLocalSocket* s, const QByteArray& payload) {
        QByteArray header(4, '\0');
        qToBigEndian<quint32>(quint32(payload.size()), header.data());
        s->write(header + payload);
    }
    // Data may come in pieces or several frames at once, so the bytes are gathered per socket, the
    // loop handles each complete frame, and a partial one stays for the next call.
    void read(QLocalSocket* s) {
        QByteArray& buffer = buffers_[s];
        buffer += s->readAll();
        while (buffer.size() >= 4) {
            const quint32 length = qFromBigEndian<quint32>(buffer.constData());
            // With a length of 10, for example, nothing is read until 14 bytes are there.
            if (buffer.size() < qsizetype(4 + length)) return;
            const QCborMap request = QCborValue::fromCbor(buffer.mid(4, length)).toMap();
            buffer.remove(0, 4 + length);
            // The opening handshake is answered here and skips the log, so a test's first logged
            // line is the first real message.
            if (request.contains(QStringLiteral("protocol"))) {
                QCborMap answer;
                answer.insert(QStringLiteral("version"), 1);
                send(s, QCborValue(answer).toCbor());
                continue;
            }
            const QString m = request.value(QStringLiteral("m")).toString();
            const QCborArray a = request.value(QStringLiteral("a")).toArray();
            QStringList args;
            // Booleans are written as 1 or 0 and need their own test, as toInteger() gives 0 for a
            // value that is not a number. A jump to 256 and 5 is logged as "jump 256,5".
            for (const QCborValue& v : a) args << (v.isString() ? v.toString() : v.isBool() ? QString::number(v.toBool()) : QString::number(v.toInteger()));
            // Logging comes before any answer, so a client that has its answer finds the line, and
            // messages answered with a broken frame are logged too.
            log(m + (args.isEmpty() ? QString() : u' ' + args.join(u',')));
            const QString broken = config_.value(QStringLiteral("broken")).toObject().value(m).toString();
            // The header announces 2147483647 bytes but only 64 follow, so a client that trusted
            // it would wait for the rest.
            if (broken == u"oversized") {
                QByteArray header(4, '\0');
                qToBigEndian<quint32>(0x7FFFFFFF, header.data());
                s->write(header + QByteArray(64, 'x'));
                continue;
            }
            // Here the frame's length is right and only the payload is wrong: 0xFF is CBOR's
            // "break" byte, which cannot start an item.
            if (broken == u"malformed") {
                send(s, QByteArray("\xFF\xFF\xFF not cbor"));
                continue;
            }
            QCborMap answer;
            answer.insert(QStringLiteral("r"), answerTo(m, a));
            send(s, QCborValue(answer).toCbor());
        }
    }
    // Makes the first matching entry the current one. Without a match the current entry stays as
    // it was, so the getResult messages go on describing the earlier hit.
    bool pick(std::function<bool(const Entry&)> match) {
        for (const Entry& e : entries_) {
            if (match(e)) {
                current_ = e;
                return true;
            }
        }
        return false;
    }
    // Works in two steps, as the client does: search, searchNext and jump choose current_, and the
    // getResult messages read it. There is one current_ for all connections, so two clients at
    // once change each other's result.
    QCborValue answerTo(const QString& m, const QCborArray& a) {
        const QJsonArray dicts = config_.value(QStringLiteral("dicts")).toArray();
        if (m == u"prepare") return true;
        if (m == u"search") {
            const QString word = a.at(0).toString();
            const int dic = int(a.at(1).toInteger());
            // Dictionary 0 matches every dictionary. A third argument, the search option, is
            // logged but plays no part.
            return pick([&](const Entry& e) { return e.word == word && (dic == 0 || e.dicID == dic); });
        }
        // Steps from the entry with the given index, not from current_. With cat, dog, eel in the
        // file, "cat-idx" forward gives dog, while backward gives position -1 and so false.
        if (m == u"searchNext") {
            const QString index = a.at(0).toString();
            const bool backward = a.at(3).toBool();
            for (qsizetype i = 0; i < entries_.size(); ++i) {
                if (entries_[i].index != index) continue;
                const qsizetype j = backward ? i - 1 : i + 1;
                if (j < 0 || j >= entries_.size()) return false;
                current_ = entries_[j];
                return true;
            }
            return false;
        }
        if (m == u"jump") {
            const int dic = int(a.at(0).toInteger()), key = int(a.at(1).toInteger());
            return pick([&](const Entry& e) { return e.dicID == dic && e.keyID == key; });
        }
        // Both messages only report whether the key, such as "256:5", is present; nothing is
        // played, and the value stored under the key is not looked at.
        if (m == u"canPlaySound" || m == u"playSound")
            return config_.value(QStringLiteral("sounds")).toObject().contains(
                QStringLiteral("%1:%2").arg(a.at(0).toInteger()).arg(a.at(1).toInteger()));
        // The second argument is text here, not a number, but "5" leads to the same key as the
        // number 5 above.
        if (m == u"canPlaySoundVic" || m == u"playSoundVic")
            return config_.value(QStringLiteral("sounds")).toObject().contains(
                QStringLiteral("%1:%2").arg(a.at(0).toInteger()).arg(a.at(1).toString()));
        if (m == u"getResultIndex") return current_.index;
        if (m == u"getResultTitle") return current_.title;
        if (m == u"getResultHtml") return current_.html;
        if (m == u"getResultDicID") return current_.dicID;
        if (m == u"getResultKeyID") return current_.keyID;
        if (m == u"numOfDict") return dicts.size();
        // The three lists follow the order of "dicts", so equal positions speak of the same
        // dictionary. The type is 0 for each.
        if (m == u"dicNames" || m == u"dicIDs" || m == u"dicTypes") {
            QCborArray out;
            for (const QJsonValue& d : dicts) {
                if (m == u"dicNames") out.append(d.toObject().value(QStringLiteral("name")).toString());
                else if (m == u"dicIDs") out.append(d.toObject().value(QStringLiteral("id")).toInt());
                else out.append(0);
            }
            return out;
        }
        // Messages without a case, such as registerClient, still get a frame, with an undefined
        // value under "r", so the client is not left waiting.
        return QCborValue();
    }

    QString folder_;
    QJsonObject config_;
    QList<Entry> entries_;
    Entry current_;
    QLocalServer server_;
    QHash<QLocalSocket*, QByteArray> buffers_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The data folder is the one the program lies in, so a test gets a server of its own by
    // copying the program next to its own JSON file.
    FakeServer server(QCoreApplication::applicationDirPath());
    return app.exec();
}
