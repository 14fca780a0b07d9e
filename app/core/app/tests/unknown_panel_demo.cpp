// Shows the unknown-word panel over a fake pair view until SIGTERM, for a screenshot under a
// real X server (tools/screenshot).
#include <QApplication>

#include "wb/apptest/demo_shell.h"
#include "wb/app/trunknown.h"
#include "wb/apptest/fake_unknown_word_view.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    wb::apptest::endOnSigterm(app);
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
