/*
 * Runs the channel's framing on its own, then a server and a client over a local socket. A frame
 * is a four-byte big-endian byte count followed by the text; raw bytes go into a reader through
 * feed() and finished messages come out of takeMessages(). The server part needs an application
 * object and a runtime folder before listen(), and pumps events by hand because both ends share
 * one thread.
 */
#include "wb/app/trservice_channel.h"

#include <QApplication>
#include <QLocalSocket>
#include <QtEndian>
#include <gtest/gtest.h>

#include "wb/apptest/private_runtime_folder.h"

namespace {

TEST(ServiceChannel, FramesRoundTripAndAnOversizedLengthIsRefusedAtOnce) {
    wb::TRServiceFrameReader reader;
    // A leading U+FEFF is text like any other.
    const QStringList texts{QStringLiteral("Hello 世界"), QString(), QStringLiteral("\uFEFF\uFEFFabc")};
    QByteArray frames;
    for (const QString& text : texts) frames += wb::TRServiceFrame(text);
    // Byte by byte: messages come out whole and unchanged.
    for (char c : frames) ASSERT_TRUE(reader.feed(QByteArray(1, c)));
    EXPECT_EQ(reader.takeMessages(), texts);

    wb::TRServiceFrameReader big;
    QByteArray header(4, Qt::Uninitialized);
    // One byte above the limit. The header is all the reader gets, so it must refuse on the length
    // alone.
    qToBigEndian<quint32>(wb::kTRServiceMaxMessageBytes + 1, header.data());
    EXPECT_FALSE(big.feed(header));  // no wait for 4 MiB of data
    EXPECT_TRUE(big.failed());

    wb::TRServiceFrameReader invalid;
    QByteArray bad(4, Qt::Uninitialized);
    qToBigEndian<quint32>(2, bad.data());
    // The count of 2 is right, so the refusal comes from the content: 0xff cannot occur in UTF-8.
    EXPECT_FALSE(invalid.feed(bad + QByteArray("\xff\xfe")));
}

TEST(ServiceChannel, TheServerAnswersItsUsersRequests) {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "app_tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    const auto upper = [](const QString& request, auto reply) {
        reply(!request.isEmpty(), request.isEmpty() ? QStringLiteral("no text") : request.toUpper());
    };
    const QString name = QStringLiteral("channel-test-%1").arg(QCoreApplication::applicationPid());
    {
        // Without a runtime folder there is no channel, and the error says why.
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        // Restored below if it was set; isNull() tells an unset variable from an empty one.
        qunsetenv("XDG_RUNTIME_DIR");
        wb::TRServiceServer server(upper);
        EXPECT_FALSE(server.listen(name));
        EXPECT_TRUE(server.errorString().contains(QLatin1String("XDG_RUNTIME_DIR"))) << server.errorString().toStdString();
        if (!runtime.isNull()) qputenv("XDG_RUNTIME_DIR", runtime);
    }
    wb::apptest::PrivateRuntimeFolder runtime;
    wb::TRServiceServer server(upper);
    ASSERT_TRUE(server.listen(name)) << server.errorString().toStdString();
    QLocalSocket client;
    client.connectToServer(server.fullServerName());
    ASSERT_TRUE(client.waitForConnected(2000));
    client.write(wb::TRServiceFrame(QStringLiteral("abc")));
    client.flush();
    wb::TRServiceFrameReader answers;
    // At most 100 rounds of up to 20 ms, about two seconds.
    for (int i = 0; i < 100 && answers.takeMessages().isEmpty(); ++i) {
        // Lets the server accept and answer; the wait below serves the client's socket alone.
        QCoreApplication::processEvents();
        if (client.waitForReadyRead(20)) {
            answers.feed(client.readAll());
            const QStringList got = answers.takeMessages();
            if (!got.isEmpty()) {
                EXPECT_EQ(got.front(), QStringLiteral("ok:ABC"));
                return;
            }
        }
    }
    FAIL() << "no answer";
}

}  // namespace
