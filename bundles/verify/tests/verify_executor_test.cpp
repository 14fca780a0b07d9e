// The program's verify executor loading the built plug-in "Ostrel" by name and back-translating
// through the real translation server, with the program's own shared objects: the tail-edit
// font, the translation memory and the alerts. Each case runs in a process of its own (the
// plug-in's manager is made once per process).
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QTemporaryDir>

#include "wb/alert.h"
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
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        TransMemController::setSharedTransMemController(memory);
    }
    void TearDown() override {
        executor.terminate();
        TransMemController::setSharedTransMemController(nullptr);
    }
    static void writePreferences(const QString& home) {
        const QString path = wb::UserDefaults::defaultPath(wb::EditionKind::EJ);
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(wb::writePlistFile(
            path, wb::PlistDict{{"TRPreference",
                                 wb::PlistDict{{"TRSystem", wb::PlistDict{{"TRHomePath", home}}}}}}));
    }

    QTemporaryDir config;
    std::shared_ptr<wb::apptest::RecordingTransMemController> memory =
        std::make_shared<wb::apptest::RecordingTransMemController>();
    TRJEVerifyTransExecutor executor{QStringLiteral("Ostrel"), [] { return true; }};
    wb::ScriptedAlerts alerts;
};

}  // namespace

TEST_F(VerifyExecutor, BackTranslatesAPairWithTheProgramsFontAndMemory) {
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
    EXPECT_TRUE(alerts.shown().isEmpty());
}

TEST_F(VerifyExecutor, TheBundlesAlertIsTheProgramsOwn) {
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
