// The program's verify executor loading the built plug-in "Ostrel" by name and back-translating
// through the real translation server, with the program's own shared objects: the tail-edit
// font, the translation memory and the alerts. Each case runs in a process of its own, since the
// plug-in's one manager lives as long as its process and ends for good at terminate; the server
// it starts serves that case alone and is ended with it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

#include "wb/alert.h"
#include "wb/apptest/private_runtime_folder.h"
#include "wb/apptest/recording_transmem.h"
#include "wb/plist_xml.h"
#include "wb/tupair.h"
#include "wb/user_defaults.h"
#include "wb/webaids/verify/trjeverifytransexecutor.h"

using wb::webaids::verify::TRJEVerifyTransExecutor;

namespace {

// The English-to-Japanese edition's preference file in a folder of the test's own, naming the
// engine's home folder.
class VerifyExecutor : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("XDG_CONFIG_HOME", config->path().toLocal8Bit());
        TransMemController::setSharedTransMemController(memory);
    }
    void TearDown() override { TransMemController::setSharedTransMemController(nullptr); }

    // Runs a case in a fresh process of this program, which ends the plug-in's use of the
    // server and the server itself, and fails with the case's failures when there are any.
    void runAlone(const std::function<void()>& body) {
        EXPECT_EXIT(
            {
                body();
                executor.terminate();
                const bool noServerLeft = runtime->endServers();
                EXPECT_TRUE(noServerLeft);
                const int status = reportFailures();
                // Nothing unwinds past exit: the folders go now.
                runtime.reset();
                config.reset();
                std::exit(status);
            },
            ::testing::ExitedWithCode(0), "");
    }
    // The running case's failures on the error output, which the parent process shows; 1 when
    // there are any.
    static int reportFailures() {
        const ::testing::TestResult* result =
            ::testing::UnitTest::GetInstance()->current_test_info()->result();
        for (int i = 0; i < result->total_part_count(); ++i) {
            const ::testing::TestPartResult& part = result->GetTestPartResult(i);
            if (part.failed())
                std::fprintf(stderr, "%s:%d: %s\n", part.file_name() ? part.file_name() : "?",
                             part.line_number(), part.message());
        }
        return result->Failed() ? 1 : 0;
    }
    static void writePreferences(const QString& home) {
        const QString path = wb::UserDefaults::defaultPath(wb::EditionKind::EJ);
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(wb::writePlistFile(
            path, wb::PlistDict{{"TRPreference",
                                 wb::PlistDict{{"TRSystem", wb::PlistDict{{"TRHomePath", home}}}}}}));
    }

    // The cases, each run alone.
    void backTranslatesAPair();
    void showsItsAlertThroughTheProgram();

    std::optional<QTemporaryDir> config{std::in_place};
    std::optional<wb::apptest::PrivateRuntimeFolder> runtime{std::in_place};
    std::shared_ptr<wb::apptest::RecordingTransMemController> memory =
        std::make_shared<wb::apptest::RecordingTransMemController>();
    TRJEVerifyTransExecutor executor{QStringLiteral("Ostrel"), [] { return true; }};
    wb::ScriptedAlerts alerts;
};

}  // namespace

TEST_F(VerifyExecutor, BackTranslatesAPairWithTheProgramsFontAndMemory) {
    runAlone([this] { backTranslatesAPair(); });
}

void VerifyExecutor::backTranslatesAPair() {
    writePreferences(QStringLiteral(WB_TEST_ENGINE_HOME));
    const QFont font(QStringLiteral("Serif"), 17);
    TUPair::setTailEditFont(font);
    memory->verifyResult = -1;  // the memory finds nothing

    ASSERT_TRUE(executor.hasBundle());
    executor.sendModeAndDict();
    TUPair pair = TUPair::pairWithStrings(QStringLiteral("これはペンです。"),
                                          QStringLiteral("This is a pen."));
    EXPECT_EQ(executor.translatePair(pair, false), 0);
    const wb::AttributedText& tail = pair.tailEditString();
    ASSERT_FALSE(tail.text().isEmpty());
    EXPECT_EQ(tail.attributeAt(QString::fromLatin1(kTUFontAttributeName), 0).value<QFont>(), font);
    // The bundle's memory step is the program's memory.
    ASSERT_EQ(memory->verifyLookups().size(), 1U);
    EXPECT_EQ(memory->verifyLookups().front(), "This is a pen.");

    // A run of pairs, as the editor's verify run sends them: the same verify texts (colours
    // and font included) as one pair after the other, and the memory asked for each.
    const char* english[] = {"This is a pen.", "The old dog likes green tea.",
                             "We open the window.", "My sister writes a letter."};
    std::vector<TUPair> together, alone;
    QList<TUPair*> run;
    for (const char* e : english) {
        together.push_back(TUPair::pairWithStrings(QStringLiteral("原文"), QString::fromUtf8(e)));
        alone.push_back(TUPair::pairWithStrings(QStringLiteral("原文"), QString::fromUtf8(e)));
    }
    for (TUPair& p : together) run << &p;
    EXPECT_EQ(executor.translatePairs(run, false), (QList<int>{0, 0, 0, 0}));
    EXPECT_EQ(memory->verifyLookups().size(), 5U);
    for (std::size_t i = 0; i < alone.size(); ++i) {
        EXPECT_EQ(executor.translatePair(alone[i], false), 0);
        EXPECT_FALSE(together[i].tailEditString().text().isEmpty());
        EXPECT_TRUE(together[i].tailEditString() == alone[i].tailEditString()) << english[i];
    }
    EXPECT_TRUE(alerts.shown().isEmpty());
}

TEST_F(VerifyExecutor, TheBundlesAlertIsTheProgramsOwn) {
    runAlone([this] { showsItsAlertThroughTheProgram(); });
}

void VerifyExecutor::showsItsAlertThroughTheProgram() {
    // A home folder without the engine's files: the server cannot initialise.
    QTemporaryDir home;
    writePreferences(home.path());
    alerts.answer(1);  // "NO": go on without verify translation
    TUPair pair = TUPair::pairWithStrings(QStringLiteral("原文"), QStringLiteral("This is a pen."));
    pair.setTailEdit(QStringLiteral("before"), false);
    EXPECT_NE(executor.translatePair(pair, false), 0);
    EXPECT_EQ(pair.tailEditString().text(), QStringLiteral("before"));
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_TRUE(alerts.shown().front().informativeText.contains(home.path()))
        << alerts.shown().front().informativeText.toStdString();
}
