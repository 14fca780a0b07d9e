// The English-to-Japanese translation server: one engine shared by the clients of this user
// (the JE edition's verify bundle), over the local channel. See docs/protocol.md.
//
//   workbench-transrv-ej [--channel NAME] [--idle-ms N] [--start-idle-ms N] [--frame-timeout-ms N]
//
// Exits 0 at once when a copy already serves the channel, 0 after its idle time or SIGTERM,
// 1 when there is no channel.
#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstdlib>
#include <malloc.h>
#include <sys/socket.h>
#include <unistd.h>

#include "wb/engine/tran_engine_ej.h"
#include "wb/engine_server/server.h"
#include "wb/system_log.h"

namespace {

int signalPipe[2] = {-1, -1};

void onTerminate(int) {
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &c, 1);
}

}  // namespace

int main(int argc, char** argv) {
    // Every message allocates and frees buffers of tens of kilobytes (the 64,000-byte analysis
    // record among them). With the allocator's default trim threshold the top of the heap went
    // back to the system after nearly every message and was taken again, its pages faulted in
    // afresh, by the next: that doubled the server's processor time per sentence. Freed heap up
    // to 16 MiB is kept for the next message instead.
    mallopt(M_TRIM_THRESHOLD, 16 << 20);
    QCoreApplication app(argc, argv);
    wb::engine_server::TranSrvServer::Options options;
    options.channelName = QStringLiteral("TRTranSrvEJ");
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        bool ok = true;
        const QString& name = args[i];
        const QString& value = args[i + 1];
        if (name == QLatin1String("--channel")) options.channelName = value;
        else if (name == QLatin1String("--idle-ms")) options.idleMs = value.toInt(&ok);
        else if (name == QLatin1String("--start-idle-ms")) options.startIdleMs = value.toInt(&ok);
        else if (name == QLatin1String("--frame-timeout-ms")) options.frameTimeoutMs = value.toInt(&ok);
        else ok = false;
        if (!ok) {
            wb::systemLog(QStringLiteral("TranSrv : bad option %1 %2").arg(name, value));
            return 2;
        }
    }

    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return 1;
    struct sigaction action = {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    QSocketNotifier terminate(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&terminate, &QSocketNotifier::activated, &app, [] {
        wb::systemLog(QStringLiteral("TranSrv : terminated"));
        QCoreApplication::quit();
    });

    wb::engine::TRTranEngineEJ engine;
    wb::engine_server::TranSrvServer server(engine, options);
    switch (server.start()) {
        case wb::engine_server::TranSrvServer::Start::AlreadyRunning:
            return 0;
        case wb::engine_server::TranSrvServer::Start::Failed:
            wb::systemLog(QStringLiteral("TranSrv : cannot serve: ") + server.errorString());
            return 1;
        case wb::engine_server::TranSrvServer::Start::Listening:
            break;
    }
    QObject::connect(&server, &wb::engine_server::TranSrvServer::idle, &app, [] {
        wb::systemLog(QStringLiteral("TranSrv : no clients, ending"));
        QCoreApplication::quit();
    });
    return app.exec();
}
