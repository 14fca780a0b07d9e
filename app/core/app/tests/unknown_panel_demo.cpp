// Shows the unknown-word panel over a fake pair view until SIGTERM, for a screenshot under a
// real X server (tools/screenshot).
#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "wb/app/trunknown.h"
#include "wb/apptest/fake_unknown_word_view.h"

namespace {
int gFds[2] = {-1, -1};
void onTerm(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(gFds[0], &byte, 1);
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gFds) == 0) {
        auto* notifier = new QSocketNotifier(gFds[1], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, [] { QApplication::quit(); });
        struct sigaction sa {};
        sa.sa_handler = onTerm;
        sigemptyset(&sa.sa_mask);
        ::sigaction(SIGTERM, &sa, nullptr);
    }
    wb::apptest::FakeUnknownWordPairView view;
    view.originals = {QStringLiteral("The qqwidget is not in any dictionary.")};
    view.edited = 0;
    TUPairViewUnknown walker(view, [](const QString& text, TUTextRange* range) {
        const qsizetype at = text.indexOf(QStringLiteral("qq"), range->location);
        if (at < 0) return QString();
        qsizetype end = at;
        while (end < text.size() && text.at(end).isLetter()) ++end;
        *range = {at, end - at};
        return text.mid(at, end - at);
    });
    walker.showUnknownPanel();
    walker.sharedUnknownCtlr().move(40, 40);
    return app.exec();
}
