// The Services translation: newest request wins, the ghost document's pairs one per tick, the
// answers of every failure (the program keeps running), the direction line, quitting with the
// panel, and the channel's checks of a request from another process.

#include "wb/app/tuserviceprovider.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocalSocket>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtEndian>
#include <map>

#include "../../document/tests/document_fixture.h"
#include "wb/app/trclipboardpanel.h"
#include "wb/app/trservices_launch.h"
#include "wb/edition.h"
#include "wb/local_channel.h"
#include "wb/testsupport/foreign_listener.h"
#include "wb/trsentence.h"
#include "wb/user_defaults.h"

namespace {

// Timers on a fake clock: a zero-interval repeating timer fires once per millisecond.
class FakeTimers : public wb::TUServiceTimers {
public:
    // Current fake time in ms. It moves only inside advance(), which sets it to a timer's due time
    // before firing, so a callback reads the moment it was due and not the end of the advance.
    qint64 now = 0;
    // A repeating timer of interval 0 is first due at now + 1 and then every 1 ms, so advance(10)
    // gives it ten ticks. A one-shot of interval 0 is due at once and fires even in advance(0).
    // Ids count up from 1, so 0 is never handed out.
    Id start(int intervalMs, bool repeating, std::function<void()> fire) override {
        timers_[++last_] = {now + std::max(intervalMs, repeating ? 1 : 0), std::max(intervalMs, 1),
                            repeating, std::move(fire)};
        return last_;
    }
    // An unknown or already fired id is ignored. A callback may stop its own timer, since
    // advance() holds no iterator while a callback runs.
    void stop(Id id) override { timers_.erase(id); }
    // Fires what falls due up to now + ms, in time order.
    void advance(qint64 ms) {
        // Fixed before the loop because `now` changes with each timer fired.
        const qint64 until = now + ms;
        // The bound ends the loop when callbacks keep starting timers that are due immediately;
        // without it such a chain would hang the test.
        for (int guard = 0; guard < 100000; ++guard) {
            auto next = timers_.end();
            // The map is searched again after every fire, because a callback can add or remove
            // timers. The strict comparison leaves the lowest id in front when two are due
            // together, so the timer started first fires first.
            for (auto it = timers_.begin(); it != timers_.end(); ++it)
                if (it->second.due <= until && (next == timers_.end() || it->second.due < next->second.due))
                    next = it;
            if (next == timers_.end()) break;
            now = next->second.due;
            // A copy, because the entry may be erased before or during the call, and with it the
            // function being run.
            std::function<void()> fire = next->second.fire;
            // The timer is rescheduled or erased before its callback runs, so a callback that
            // looks at the timers or starts a new one finds the fired one-shot already gone.
            if (next->second.repeating) next->second.due += next->second.interval;
            else timers_.erase(next);
            fire();
        }
        now = until;
    }
    // One-shots leave the map when they fire, repeating timers only through stop(). True after a
    // finished job therefore shows that its ticking was stopped too.
    bool idle() const { return timers_.empty(); }

private:
    struct Timer {
        qint64 due;
        int interval;
        bool repeating;
        std::function<void()> fire;
    };
    std::map<Id, Timer> timers_;
    Id last_ = 0;
};

struct Delivery {
    QString text;
    int mode;
    qint64 at;
};

class RecordingOutput : public wb::TUServiceOutput {
public:
    // The clock is not owned and must outlive this object. Without one, every delivery is recorded
    // at time 0.
    explicit RecordingOutput(const FakeTimers* clock = nullptr) : clock_(clock) {}
    QList<Delivery> deliveries;
    void deliver(const QString& text, int mode, bool) override {
        deliveries.append({text, mode, clock_ ? clock_->now : 0});
    }

private:
    const FakeTimers* clock_;
};

// One pair per line; "UNLOADABLE" cannot be loaded.
bool lineLoader(TUDocument& document, const QString& text) {
    if (text == QLatin1String("UNLOADABLE")) return false;
    // Empty lines are dropped, so a text of line breaks alone loads successfully with no pairs,
    // which is a different case from a failed load.
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts))
        document.pairs().append(std::make_shared<TUPair>(TUPair::pairWithStrings(line, QString())));
    document.updatePairsOfGrid();
    document.markNumOfPairsStale();
    return true;
}

// The count is kept beside the last answer so that a test notices a request answered twice or not
// at all.
struct Answer {
    int count = 0;
    bool ok = false;
    QString text;
};
// The reply keeps a reference and may run much later, from a timer, so the Answer has to outlive
// the request.
wb::TUServiceProvider::Reply recordInto(Answer& answer) {
    return [&answer](bool ok, const QString& text) {
        ++answer.count;
        answer.ok = ok;
        answer.text = text;
    };
}

class ServiceProviderTest : public DocumentTest {
protected:
    // The order of these three matters: the provider is built from the timers and the output, so
    // they come before it and are destroyed after it.
    FakeTimers timers;
    RecordingOutput output{&timers};
    wb::TUServiceProvider provider{timers, output, lineLoader};
};

TEST_F(ServiceProviderTest, TheNewestRequestWinsAndStartsThirtyMillisecondsLater) {
    QStringList many;
    for (int i = 0; i < 20; ++i) many << QStringLiteral("a%1").arg(i);
    Answer first, second;
    // An empty result means the request was accepted; an error comes back as a value, as in the
    // failure test below.
    EXPECT_FALSE(provider.onTranslateAndDisplay(many.join(u'\n'), recordInto(first)));
    timers.advance(10);
    ASSERT_TRUE(provider.isRunning());  // 20 pairs are not done in 10 ticks
    provider.onTranslateAndDisplay(QStringLiteral("b0\nb1"), recordInto(second));
    // The replaced request is answered inside the second call, before the clock moves again.
    EXPECT_EQ(first.count, 1);
    EXPECT_FALSE(first.ok);  // told it was replaced, not left waiting
    EXPECT_TRUE(provider.isWaiting());
    timers.advance(100);
    ASSERT_EQ(output.deliveries.size(), 1);
    // The translations are joined without a separator: "b0-tr" and "b1-tr" give "b0-trb1-tr".
    EXPECT_EQ(output.deliveries[0].text, QStringLiteral("b0-trb1-tr"));
    EXPECT_EQ(output.deliveries[0].mode, 0);
    // Started at 10 + 30 ms; two pairs and the delivering tick: three ticks.
    EXPECT_EQ(output.deliveries[0].at, 10 + wb::TUServiceProvider::kReprepareDelayMs + 3);
    EXPECT_EQ(second.count, 1);
    EXPECT_TRUE(second.ok);
    EXPECT_EQ(second.text, QStringLiteral("b0-trb1-tr"));
    // Checked again after the second job ends: the replaced request must not receive a later
    // answer as well.
    EXPECT_EQ(first.count, 1);
    EXPECT_TRUE(timers.idle());
    EXPECT_EQ(wb::TUServiceProvider::tag(), 309);
}

TEST_F(ServiceProviderTest, ATextWithoutPairsDeliversAnEmptyTranslation) {
    Answer answer;
    provider.onTranslateAndDisplay(QStringLiteral("\n\n"), recordInto(answer));
    // 5 ms are enough, so the start delay is not applied to a request that replaces nothing.
    timers.advance(5);
    ASSERT_EQ(output.deliveries.size(), 1);
    EXPECT_EQ(output.deliveries[0].text, QString());
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(managerLog().count(QStringLiteral("tm.doSearchSetting")), 1);
}

TEST_F(ServiceProviderTest, FailuresAnswerAnErrorAndTheProviderGoesOn) {
    managers().setUpTranManager = [](wb::apptest::FakeTranManager& m) {
        // A nonzero return marks a failed sentence; "bad" gets no translation, and its code -7 has
        // to show up in the error text.
        m.translator = [](TRSentence& s, int, bool) {
            if (s.origString() == QLatin1String("bad")) return -7;
            s.setTranString(s.origString() + QStringLiteral("-tr"));
            return 0;
        };
    };
    Answer none, unloadable, failed, good;
    // A request without a string fails at once, and the error is both returned and passed to the
    // reply.
    EXPECT_TRUE(provider.onTranslateAndDisplay(std::nullopt, recordInto(none)).has_value());
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.text, QStringLiteral("Error: Pasteboard doesn't contain a string."));

    provider.onTranslateAndDisplay(QStringLiteral("UNLOADABLE"), recordInto(unloadable));
    // No time has passed, so a load failure is answered within the call itself.
    EXPECT_EQ(unloadable.count, 1);
    EXPECT_FALSE(unloadable.ok);

    provider.onTranslateAndDisplay(QStringLiteral("ok\nbad\nnever"), recordInto(failed));
    timers.advance(10);
    EXPECT_EQ(failed.count, 1);
    EXPECT_FALSE(failed.ok);
    // "bad" is the second line, and the message counts from one.
    EXPECT_TRUE(failed.text.contains(QLatin1String("2"))) << failed.text.toStdString();
    EXPECT_TRUE(failed.text.contains(QLatin1String("-7"))) << failed.text.toStdString();
    // "ok" was translated before the failure, yet no partial text may reach the output.
    EXPECT_TRUE(output.deliveries.isEmpty());
    EXPECT_FALSE(provider.isRunning());

    provider.onTranslateAndDisplay(QStringLiteral("fine"), recordInto(good));
    timers.advance(10);
    EXPECT_TRUE(good.ok);
    EXPECT_EQ(good.text, QStringLiteral("fine-tr"));
}

TEST(ServiceDirectionLine, NamesTheLanguagesOfTheModeInTheEditionsOrder) {
    const struct { int mode; const char* ej; const char* je; } cases[] = {
        {-1, "Translation Mode:English-Japanese", "Translation Mode:Japanese-English"},
        {0, "Translation Mode:English-Japanese", "Translation Mode:Japanese-English"},
        {2, "Translation Mode:French-Japanese", "Translation Mode:Japanese-French"},
        {3, "Translation Mode:German-Japanese", "Translation Mode:Japanese-German"},
        {4, "Translation Mode:Spanish-Japanese", "Translation Mode:Japanese-Spanish"},
        {5, "Translation Mode:Portuguese-Japanese", "Translation Mode:Japanese-Portuguese"},
        {6, "Translation Mode:Italian-Japanese", "Translation Mode:Japanese-Italian"},
        {1, "", ""}, {7, "", ""}, {11, "", ""},
    };
    for (const auto& c : cases) {
        // QString's == treats null and empty as equal, so for modes without a line either result
        // passes.
        EXPECT_EQ(wb::TRServiceDirectionLine(c.mode, wb::EditionKind::EJ), QString::fromLatin1(c.ej)) << c.mode;
        EXPECT_EQ(wb::TRServiceDirectionLine(c.mode, wb::EditionKind::JE), QString::fromLatin1(c.je)) << c.mode;
    }
}

TEST(ClipboardPanel, ShowsTheTranslationWithItsDirectionAndReportsItsClosing) {
    // The edition is global state and decides the direction shown, so it is set here and not taken
    // over from an earlier test.
    wb::Edition::set(wb::EditionKind::EJ);
    wb::TRClipboardPanelController panel;
    int closed = 0;
    panel.setCloseHandler([&closed] { ++closed; });
    panel.showTranslation(QStringLiteral("猫が座った。"), 0);
    EXPECT_TRUE(panel.window()->isVisible());
    EXPECT_EQ(panel.textView()->toPlainText(), QStringLiteral("猫が座った。"));
    EXPECT_EQ(panel.transModeText()->text(), QStringLiteral("Translation Mode:English-Japanese"));
    // A mode without a direction line must clear the label; otherwise the line of mode 0 would
    // stay beside the text.
    panel.setEditMode(9);
    EXPECT_EQ(panel.transModeText()->text(), QString());
    panel.window()->close();
    EXPECT_EQ(closed, 1);
}

TEST(ClipboardPanel, KeepsItsFrameInThePreferencesAtClose) {
    wb::UserDefaults& defaults = wb::UserDefaults::standard();
    // Removes a frame saved by an earlier run, which would make the emptiness check below fail.
    // The stored key is the panel's name behind the "NSWindow Frame " prefix, while windowFrame()
    // takes the name alone.
    defaults.removeObject(QStringLiteral("NSWindow Frame Clipboard Panel"));
    const QRect frame(150, 160, 440, 280);
    {
        wb::TRClipboardPanelController panel;
        panel.showTranslation(QStringLiteral("猫"), 0);
        panel.window()->setGeometry(frame);
        // Moving the window writes nothing yet; the frame is stored on closing.
        EXPECT_TRUE(defaults.windowFrame(QStringLiteral("Clipboard Panel")).isEmpty());
        panel.window()->close();
    }
    EXPECT_FALSE(defaults.windowFrame(QStringLiteral("Clipboard Panel")).isEmpty());
    // The first panel is already destroyed, so this one can know the frame only from the
    // preferences.
    wb::TRClipboardPanelController again;
    again.showTranslation(QStringLiteral("犬"), 0);
    EXPECT_EQ(again.window()->geometry(), frame);
}

// ---- The program's host of requests ----

class ServiceHostTest : public DocumentTest {
protected:
    RecordingOutput output;
    // Its own name on the channel: test programs run side by side.
    const QString name = QStringLiteral("services-test-%1").arg(QCoreApplication::applicationPid());
    int quits = 0;
    bool documentsOpen = false;
    // Yields null when the name is already held. The callbacks capture the fixture, so a host must
    // not outlive the test body.
    std::unique_ptr<wb::TRServiceHost> start(bool startedForRequest = false) {
        wb::TRServiceHost::Options o;
        o.serverName = name;
        o.output = &output;
        o.loader = lineLoader;
        o.startedForRequest = startedForRequest;
        o.hasOpenDocuments = [this] { return documentsOpen; };
        o.quit = [this] { ++quits; };
        return wb::TRStartServiceHost(std::move(o));
    }
    // Sends raw bytes; the first answer message, or nullopt when the connection ends first.
    static std::optional<QString> exchange(const QString& server, const QByteArray& bytes) {
        QLocalSocket client;
        client.connectToServer(server);
        if (!client.waitForConnected(2000)) return std::nullopt;
        client.write(bytes);
        client.flush();
        wb::TRServiceFrameReader reader;
        QElapsedTimer clock;
        clock.start();
        // The host runs in this same thread, so its events have to be processed here for the
        // request to be read, translated and answered. The ten-second limit ends the wait if no
        // message arrives.
        while (clock.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            // Processing events may already have moved the answer into the socket's buffer, and
            // waitForReadyRead() reports only new data, so the buffer is looked at first.
            if (client.bytesAvailable() > 0 || client.waitForReadyRead(10)) {
                reader.feed(client.readAll());
                const QStringList got = reader.takeMessages();
                if (!got.isEmpty()) return got.front();
            }
        }
        return std::nullopt;
    }
};

TEST_F(ServiceHostTest, ARequestOverTheChannelIsAnsweredWithItsTranslation) {
    const auto host = start();
    ASSERT_TRUE(host);
    EXPECT_EQ(exchange(host->fullServerName(), wb::TRServiceFrame(QStringLiteral("x\ny"))),
              QStringLiteral("ok:x-try-tr"));
    // The text goes to the program's own output as well as back to the client.
    ASSERT_EQ(output.deliveries.size(), 1);
    // An empty string over the channel gets the same answer as a pasteboard without a string.
    EXPECT_EQ(exchange(host->fullServerName(), wb::TRServiceFrame(QString())),
              QStringLiteral("error:Error: Pasteboard doesn't contain a string."));
    // A second program of the same user and edition does not take the name over.
    EXPECT_FALSE(start());
}

TEST_F(ServiceHostTest, OnlyItsOwnUserReachesItAndAHugeLengthIsRefusedAtOnce) {
    const auto host = start();
    ASSERT_TRUE(host);
    // The socket file admits this user only.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFileInfo(host->fullServerName()).permissions() & others, QFileDevice::Permissions());
    EXPECT_EQ(QFileInfo(QFileInfo(host->fullServerName()).path()).permissions() & others,
              QFileDevice::Permissions());
    // 100 MB announced, 4 bytes sent: refused without waiting for (or keeping) the rest.
    QByteArray header(4, Qt::Uninitialized);
    // A frame starts with its length as four big-endian bytes; these four are all that is sent
    // here.
    qToBigEndian<quint32>(100u * 1000 * 1000, header.data());
    EXPECT_EQ(exchange(host->fullServerName(), header), QStringLiteral("error:bad request"));
    EXPECT_TRUE(output.deliveries.isEmpty());
}

TEST_F(ServiceHostTest, AListenerOfAnotherUserAtTheOldOrTheNewPlaceGetsNoText) {
    using wb::testsupport::ForeignListener;
    if (!ForeignListener::possible()) GTEST_SKIP() << "needs root to run another user's process";
    // Where programs used to listen, in the shared temporary folder: never asked any more.
    const QString old = QDir::tempPath() +
                        QStringLiteral("/workbench-service-%1-%2").arg(::getuid()).arg(wb::Edition::suffix());
    // A leftover file at this path would keep the listener from binding to it.
    QFile::remove(old);
    {
        ForeignListener squatter(QFile::encodeName(old).toStdString(), false);
        ASSERT_TRUE(squatter.listening());
        // No value means no program was found on the channel, unlike the refusal below, which is
        // an answer with `unreachable` set.
        EXPECT_EQ(wb::TRSendServiceRequest(name, QStringLiteral("secret"), 2000), std::nullopt);
        EXPECT_EQ(squatter.stop(), 0);
    }
    // On the channel (a process of another user can only be there through root): refused
    // before the text is written, and no program is to be started for it.
    ForeignListener squatter(QFile::encodeName(wb::localChannelPath(name)).toStdString(), true);
    ASSERT_TRUE(squatter.listening());
    const std::optional<wb::TRServiceAnswer> answer = wb::TRSendServiceRequest(name, QStringLiteral("secret"), 2000);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->ok);
    EXPECT_TRUE(answer->unreachable);
    EXPECT_TRUE(answer->text.contains(QStringLiteral("another user"))) << answer->text.toStdString();
    // The program takes its name back and answers.
    const auto host = start();
    ASSERT_TRUE(host);
    EXPECT_EQ(exchange(host->fullServerName(), wb::TRServiceFrame(QStringLiteral("x"))), QStringLiteral("ok:x-tr"));
    EXPECT_EQ(squatter.stop(), 0);
    // Only "x" was delivered; the refused "secret" did not reach the host later.
    EXPECT_EQ(output.deliveries.size(), 1);
}

TEST_F(ServiceHostTest, ClosingThePanelQuitsOnlyAProgramStartedForTheRequestWithoutDocuments) {
    const struct { bool started; bool documents; int quits; } cases[] = {
        {true, false, 1}, {true, true, 0}, {false, false, 0}, {false, true, 0},
    };
    for (const auto& c : cases) {
        quits = 0;
        documentsOpen = c.documents;
        // Destroyed at the end of each pass, which frees the name; a host left alive would make
        // the next start() return null.
        auto host = start(c.started);
        ASSERT_TRUE(host);
        host->panelClosed();
        EXPECT_EQ(quits, c.quits) << c.started << c.documents;
    }
}

}  // namespace
