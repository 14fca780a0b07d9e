#pragma once
// The Services translation between programs. The running program serves requests on its local
// channel (trservice_channel.h) with the provider on the ghost document (tuserviceprovider.h);
// `WorkbenchEJ --service-translate` is the requesting side: it reads the text from standard
// input (the clipboard when that is empty), hands it to the running program or starts one,
// and prints the translation (exit 0) or the error (stderr, exit 1).
//
// Hook for the application's launch: after the documents are set up, the launch keeps
//   std::unique_ptr<TRServiceHost> services = TRStartServiceHost(options);
// alive until quit (null: another program of this user and edition already serves).
//
// Thread safety: main thread only.

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "wb/app/trservice_channel.h"
#include "wb/app/tuserviceprovider.h"

namespace wb {

// Exit statuses of --service-translate.
inline constexpr int kServiceTranslateFailed = 1;     // the program answered an error
inline constexpr int kServiceUnreachable = 3;         // no program could be reached or started
// The hidden option of a program started for a request.
inline constexpr char kServiceStartedOption[] = "--service-started";

class TRServiceHost {
public:
    struct Options {
        // The program was started by --service-translate: closing the panel quits it when no
        // document is open.
        bool startedForRequest = false;
        std::function<bool()> hasOpenDocuments;
        // Default: QCoreApplication::quit.
        std::function<void()> quit;
        QString serverName = TRServiceServerName();
        // Default: the Qt timers and the clipboard with the shared clipboard panel.
        TUServiceTimers* timers = nullptr;
        TUServiceOutput* output = nullptr;
        TUServiceProvider::Loader loader;
    };
    explicit TRServiceHost(Options options);
    ~TRServiceHost();
    // false when another running program holds the server name.
    bool listen();
    QString fullServerName() const { return server_.fullServerName(); }
    TUServiceProvider& provider() { return *provider_; }
    // The clipboard panel closed.
    void panelClosed();

private:
    Options options_;
    std::unique_ptr<TUServiceTimers> ownTimers_;
    std::unique_ptr<TUServiceOutput> ownOutput_;
    std::unique_ptr<TUServiceProvider> provider_;
    TRServiceServer server_;
};

// The launch's hook: the host listening, or null when another program already serves.
std::unique_ptr<TRServiceHost> TRStartServiceHost(TRServiceHost::Options options);

// One request to a running program: nullopt when nothing listens under `serverName`; else
// (ok, answer). With no local channel, or a listener of another user (refused before anything
// is sent), the answer is an error that says so, marked unreachable: no program is started then.
struct TRServiceAnswer {
    bool ok = false;
    QString text;
    bool unreachable = false;
};
std::optional<TRServiceAnswer> TRSendServiceRequest(const QString& serverName, const QString& text,
                                                    int timeoutMs);

// `--service-translate`: the whole requesting side; `program` is the path started when no
// program answers. Returns the exit status.
int TRRunServiceTranslate(const QString& program);

}  // namespace wb
