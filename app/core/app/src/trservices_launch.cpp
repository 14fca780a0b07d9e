/*
 * Holds both ends of a translation request between two processes. TRServiceHost listens on a local
 * channel and hands each request to a TUServiceProvider, whose result goes to the output object,
 * by default the clipboard and the shared panel. TRRunServiceTranslate is the command-line end: it
 * takes text from standard input or the clipboard, sends it with TRSendServiceRequest and prints
 * the answer. When nobody listens, it starts the program detached and keeps sending until an
 * answer comes or the start time runs out.
 */
#include "wb/app/trservices_launch.h"

#include <unistd.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>
#include <cstdio>

#include "wb/app/display_check.h"
#include "wb/app/trclipboardpanel.h"

namespace wb {

namespace {

// How long a request may take (a long text is translated pair by pair), and how long a
// program started for the request may take to listen.
constexpr int kAnswerTimeoutMs = 10 * 60 * 1000;
constexpr int kStartTimeoutMs = 60 * 1000;

// The clipboard as plain text only, and the panel.
class ClipboardPanelOutput : public TUServiceOutput {
public:
    // The clipboard is replaced whether or not display is set; only the panel depends on it.
    void deliver(const QString& translation, int editMode, bool display) override {
        if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(translation);
        if (display)
            TRClipboardPanelController::sharedClipboardPanelController().showTranslation(translation,
                                                                                          editMode);
    }
};

QString programText(const char* text) { return QString::fromLatin1(text); }

}  // namespace

// The request handler uses provider_, which is created at the end of this constructor. That order
// holds because the server accepts nothing until listen() is called.
TRServiceHost::TRServiceHost(Options options)
    : options_(std::move(options)),
      server_([this](const QString& request, std::function<void(bool, const QString&)> reply) {
          // An empty request is a clipboard without a string.
          provider_->onTranslateAndDisplay(request.isEmpty() ? std::nullopt : std::optional(request),
                                           std::move(reply));
      }) {
    // Timers and output given by the caller are only pointed to and must outlive the host. For
    // those left null, the host makes and owns its own and stores the pointer in options_, so the
    // code below has one place to read.
    if (!options_.timers) {
        ownTimers_ = TUMakeQtServiceTimers();
        options_.timers = ownTimers_.get();
    }
    if (!options_.output) {
        ownOutput_ = std::make_unique<ClipboardPanelOutput>();
        options_.output = ownOutput_.get();
        TRClipboardPanelController::sharedClipboardPanelController().setCloseHandler(
            [this] { panelClosed(); });
    }
    provider_ = std::make_unique<TUServiceProvider>(*options_.timers, *options_.output, options_.loader);
}

TRServiceHost::~TRServiceHost() {
    // The close handler captures this host, while the panel controller is shared, so the handler
    // is taken away here. A host with the caller's output did not set one and leaves the
    // controller alone.
    if (ownOutput_) TRClipboardPanelController::sharedClipboardPanelController().setCloseHandler({});
}

bool TRServiceHost::listen() { return server_.listen(options_.serverName); }

void TRServiceHost::panelClosed() {
    // Only a program that exists for the request ends with its panel; one the user started,
    // or one that holds documents now, keeps running.
    if (!options_.startedForRequest) return;
    if (options_.hasOpenDocuments && options_.hasOpenDocuments()) return;
    if (options_.quit) options_.quit();
    else QCoreApplication::quit();
}

// Returns null when the channel cannot be opened, so a host that is returned is already listening.
std::unique_ptr<TRServiceHost> TRStartServiceHost(TRServiceHost::Options options) {
    auto host = std::make_unique<TRServiceHost>(std::move(options));
    if (!host->listen()) return nullptr;
    return host;
}

// Sends one request and blocks until its answer, the deadline or a lost connection. nullopt means
// that nobody listens, which tells the caller it may start a program; any other connection failure
// comes back as an answer marked unreachable. Every later failure is an answer with ok false and a
// text to show.
std::optional<TRServiceAnswer> TRSendServiceRequest(const QString& serverName, const QString& text,
                                                    int timeoutMs) {
    LocalConnection connection = connectLocalChannel(serverName, 1000);
    if (connection.failure == LocalChannelFailure::NoListener) return std::nullopt;
    if (!connection.socket) return TRServiceAnswer{false, connection.error, true};
    QLocalSocket& socket = *connection.socket;
    socket.write(TRServiceFrame(text));
    socket.flush();
    TRServiceFrameReader reader;
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // Waits only when nothing is buffered, since bytes that have already arrived may bring no
        // new signal to wait for. The wait is kept at 1 ms or more because Qt takes a negative
        // timeout as no limit.
        if (socket.bytesAvailable() == 0 &&
            !socket.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1)))) {
            // A wait that fails on a live connection goes back to the deadline check; on a closed
            // one no more bytes can come.
            if (socket.state() != QLocalSocket::ConnectedState) break;
            continue;
        }
        if (!reader.feed(socket.readAll()))
            return TRServiceAnswer{false, programText("The program's answer could not be read.")};
        const QStringList messages = reader.takeMessages();
        // Only part of the frame has arrived; the reader keeps it for the next round.
        if (messages.isEmpty()) continue;
        const QString& answer = messages.front();
        if (answer.startsWith(QLatin1String("ok:"))) return TRServiceAnswer{true, answer.mid(3)};
        // "error:bad request" becomes "bad request". An answer with neither prefix counts as a
        // failure and is passed on whole.
        return TRServiceAnswer{false, answer.startsWith(QLatin1String("error:")) ? answer.mid(6) : answer};
    }
    return TRServiceAnswer{false, deadline.hasExpired()
                                      ? programText("The program gave no answer in time.")
                                      : programText("The program ended the request without an answer.")};
}

namespace {

// Standard input, at most the channel's cap (nullopt above it); nothing from a terminal.
std::optional<QByteArray> readStandardInput() {
    QByteArray input;
    // Reading from a terminal would block until the user typed an end of file; the empty result
    // sends the caller to the clipboard instead.
    if (::isatty(STDIN_FILENO)) return input;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // A signal interrupted the read before any data came, so it is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        input.append(buffer, n);
        // Checked after every chunk, so endless input is cut off no more than one buffer, 65536
        // bytes, above the cap.
        if (input.size() > qsizetype(kTRServiceMaxMessageBytes)) return std::nullopt;
    }
    return input;
}

}  // namespace

int TRRunServiceTranslate(const QString& program) {
    const std::optional<QByteArray> input = readStandardInput();
    if (!input) {
        std::fprintf(stderr, "%s: the text is longer than %u bytes\n", qUtf8Printable(program),
                     kTRServiceMaxMessageBytes);
        return kServiceTranslateFailed;
    }
    QString text = QString::fromUtf8(*input);
    std::unique_ptr<QCoreApplication> app;
    int argc = 1;
    QByteArray name = program.toLocal8Bit();
    char* argv[] = {name.data(), nullptr};
    // The clipboard needs a QGuiApplication, and that needs a working display. Without one the
    // empty text is still sent, and the host treats it as a clipboard without a string.
    if (text.isEmpty() && displayProblem(DisplaySettings::fromEnvironment({}, {})).isEmpty()) {
        // Nothing on standard input: the clipboard's text.
        app = std::make_unique<QGuiApplication>(argc, argv);
        text = QGuiApplication::clipboard()->text();
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    const QString server = TRServiceServerName();
    std::optional<TRServiceAnswer> answer = TRSendServiceRequest(server, text, kAnswerTimeoutMs);
    if (!answer) {
        // No program listens: start one for this request and wait until it listens.
        if (!QProcess::startDetached(program, {QString::fromLatin1(kServiceStartedOption)})) {
            std::fprintf(stderr, "%s: cannot start the program\n", qUtf8Printable(program));
            return kServiceUnreachable;
        }
        QElapsedTimer waited;
        waited.start();
        // The start limit is tested between attempts only. Once an attempt connects, it may use
        // the full answer timeout, and any answer, even a failed one, ends the loop.
        while (!answer && waited.elapsed() < kStartTimeoutMs) {
            QThread::msleep(200);
            answer = TRSendServiceRequest(server, text, kAnswerTimeoutMs);
        }
    }
    if (!answer) {
        std::fprintf(stderr, "%s: the program did not answer\n", qUtf8Printable(program));
        return kServiceUnreachable;
    }
    if (!answer->ok) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(answer->text));
        return answer->unreachable ? kServiceUnreachable : kServiceTranslateFailed;
    }
    std::fputs(qUtf8Printable(answer->text), stdout);
    // "abc" is printed with a newline added; "abc\n" is printed as it is.
    if (!answer->text.endsWith(u'\n')) std::fputc('\n', stdout);
    return 0;
}

}  // namespace wb
