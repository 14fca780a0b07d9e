#pragma once
// The translation server's rules over bytes: the clients' frames in, the engine's answers out,
// with no sockets, so that tests and fuzzers drive it directly (docs/protocol.md).
//
// - The first frame of a client carries the protocol's magic number and version.
// - A client must send registerClient before any other message; clientIDPublisher answers its
//   ID, which every message that carries a client ID must repeat.
// - TS_lock gives the engine to one client until its TS_unlock, its unregisterClient or its
//   end (dropClient); meanwhile the other clients' engine messages answer Wait and are handed
//   in again later (greeting, registration and the client ID go through).
// - The server keeps each client's last mode string, per-word choices and dictionary list;
//   when the engine passes from one client to another, the new client's settings are sent
//   again and the cache cleared before its message.
// - TS_init initialises the engine once, with the first home folder that succeeds; a later,
//   different folder answers kTSErrArgument and both are logged.
// - A frame that breaks the protocol answers Refuse with the reason; the server then closes
//   that client and goes on serving the others.
//
// Thread safety: one thread (the server's).

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "wb/trtransrv.h"

namespace wb::engine_server {

class Dispatcher {
public:
    using Log = std::function<void(const QString&)>;
    // Lines go to `log`, by default the system log.
    explicit Dispatcher(TRTranSrv& engine, Log log = {});

    // A new connection: its client ID (positive, distinct from every earlier one).
    int newClient();
    // The connection ended: its lock is released and its state forgotten.
    void dropClient(int client);

    enum class Outcome { Reply, Wait, Refuse };
    struct Result {
        Outcome outcome = Outcome::Reply;
        QByteArray reply;  // the answer's bytes, without the frame length
        std::string why;   // Refuse: the reason
    };
    Result handle(int client, const QByteArray& frame);

    // The client holding the engine, 0 when none.
    int lockOwner() const { return lockOwner_; }
    int clientCount() const { return int(clients_.size()); }

private:
    struct Client {
        bool greeted = false;
        bool registered = false;
        bool hasMode = false;
        std::string mode;
        std::vector<std::array<std::string, 4>> yakuModes;
        bool hasDicts = false;
        std::string dicts;
    };
    Result dispatch(int id, Client& c, const QByteArray& frame);
    void switchTo(int id, const Client& c);
    void release(int id);

    TRTranSrv& engine_;
    Log log_;
    std::map<int, Client> clients_;
    int nextId_ = 1;
    int lockOwner_ = 0;
    int lastServed_ = 0;
    bool initialised_ = false;
    std::string home_;
};

}  // namespace wb::engine_server
