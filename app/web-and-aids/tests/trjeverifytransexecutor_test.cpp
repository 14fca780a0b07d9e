// The verify executor with a fake verify plug-in (OstrelTestPlugin).
#include "wb/webaids/verify/trjeverifytransexecutor.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "wb/plugin_loader.h"
#include "wb/string_tables.h"
#include "wb/system_log.h"
#include "wb/trworkspace.h"
#include "wb/tupair.h"

using wb::webaids::verify::TRJEVerifyTransExecutor;

namespace {

// The executors and the two helpers below use the same name, so the helpers read the very root
// object that the executors call.
constexpr char kFake[] = "OstrelTestPlugin";

// The fake plug-in's record (its root object is loaded once per process: counts go up).
int count(const char* name) {
    // A result of -1 means that the plug-in did not load. A property that does not exist reads as
    // 0, since toInt() of an invalid QVariant is 0. Because the counts go up over the whole
    // process, tests compare differences and not totals.
    QObject* root = wb::PluginLoader::load(QString::fromLatin1(kFake));
    return root ? root->property(name).toInt() : -1;
}
// Without the plug-in this gives an invalid QVariant, which reads as false through toBool().
QVariant last(const char* name) {
    QObject* root = wb::PluginLoader::load(QString::fromLatin1(kFake));
    return root ? root->property(name) : QVariant();
}

TEST(VerifyExecutor, WithoutThePlugInEveryBackTranslationFailsAndTheRestDoesNothing) {
    TRJEVerifyTransExecutor executor(QStringLiteral("NoSuchVerifyPlugin"), [] { return true; });
    TUPair pair = TUPair::pairWithStrings(QStringLiteral("原文"), QStringLiteral("Text"));
    EXPECT_EQ(executor.translatePair(pair, false), -1);
    // Neither call returns anything to check; the test needs them to come back without a plug-in
    // behind them.
    executor.sendModeAndDict();
    executor.terminate();
    EXPECT_FALSE(executor.hasBundle());
}

TEST(VerifyExecutor, EachRunPreparesOnceAndTheColourFlagFollowsThePreference) {
    ASSERT_GE(count("verify"), 0) << "the fake plug-in did not load";
    bool colour = false;
    // The preference is captured by reference, so changing the variable later changes what the
    // executor is told when it asks.
    TRJEVerifyTransExecutor executor(QString::fromLatin1(kFake), [&colour] { return colour; });
    // The shared pointer refers to a local object, so it has to be cleared before this test
    // returns.
    JEVerifyTransExecutor::setSharedJEVerifyTransExecutor(&executor);
    const int prepared = count("setModeAndDict");
    const int verified = count("verify");
    TUPair pair = TUPair::pairWithStrings(QStringLiteral("原文"), QStringLiteral("Text"));
    // Two runs of three pairs: the ready flag is cleared at the start of a run and set at its
    // first pair, so preparation happens twice in all while verification happens 2 x 3 = 6 times.
    for (int run = 0; run < 2; ++run) {
        // What a translation run of the editor does for its verify-mode pairs.
        JEVerifyTransExecutor::setTransReadyOK(false);
        for (int p = 0; p < 3; ++p) {
            if (!JEVerifyTransExecutor::isTransReadyOK()) {
                JEVerifyTransExecutor::setModeAndDict();
                JEVerifyTransExecutor::setTransReadyOK(true);
            }
            EXPECT_EQ(
                JEVerifyTransExecutor::sharedJEVerifyTransExecutor().translatePair(pair, p == 1),
                0);
        }
    }
    EXPECT_EQ(count("setModeAndDict") - prepared, 2);
    EXPECT_EQ(count("verify") - verified, 6);
    // The same executor is used for both values, so the flag can only follow if the preference is
    // read again for a later call.
    for (bool on : {true, false}) {
        colour = on;
        executor.translatePair(pair, true);
        EXPECT_EQ(last("useDicColor").toBool(), on);
        EXPECT_TRUE(last("forceMT").toBool());
    }
    JEVerifyTransExecutor::setSharedJEVerifyTransExecutor(nullptr);
    // The ready flag is static and would otherwise stay set for the tests that follow.
    JEVerifyTransExecutor::setTransReadyOK(false);
}

TEST(VerifyExecutor, QuittingWithoutVerifyingLoadsThePlugInAndTerminatesOnce) {
    const int before = count("terminate");
    TRJEVerifyTransExecutor executor(QString::fromLatin1(kFake), [] { return false; });
    // This executor has not verified anything, so terminate() has to get hold of the plug-in by
    // itself before it can pass the call on.
    executor.terminate();
    EXPECT_EQ(count("terminate") - before, 1);
}

TEST(VerifyExecutor, LaunchStartsTheNamedProgramWithoutAShellAndLogsAMissingOne) {
    // The EJ translation server program, in the EJ workspace's bin folder, without ".app".
    const QString server = TRJEVerifyTransExecutor::ejServerPath();
    // Both sides are made absolute, so a relative or differently written folder path does not
    // matter.
    EXPECT_EQ(QFileInfo(server).absolutePath(),
              QFileInfo(TRWorkspaceEJ::sharedWorkspace().binFolderPath()).absoluteFilePath());
    EXPECT_EQ(QFileInfo(server).fileName(),
              wb::localizedString(QStringLiteral("Product"), QStringLiteral("TRNameTranSrvEJ")));

    QTemporaryDir folder;
    const QString program = QDir(folder.path()).filePath(QStringLiteral("server"));
    QStringList log;
    // The sink writes to a local list by reference and is therefore removed at the end of the
    // test, before the list goes away.
    wb::setSystemLogSinkForTesting([&log](const QString& line) { log << line; });
    QStringList launched;
    // The launcher only records "path|arguments" and reports success, so no process is started.
    const auto launcher = [&launched](const QString& path, const QStringList& arguments) {
        launched << path + QLatin1Char('|') + arguments.join(QLatin1Char(' '));
        return true;
    };
    // Missing: logged, nothing started.
    EXPECT_FALSE(TRJEVerifyTransExecutor::launchServerProgram(program, launcher));
    EXPECT_TRUE(launched.isEmpty());
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.first().contains(program));
    // Present: started once, by its path, serving the verify bundle's channel.
    QFile file(program);
    // An empty file is enough, since the fake launcher does not run it; it only has to exist with
    // owner read and execute permission.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(TRJEVerifyTransExecutor::launchServerProgram(program, launcher));
    // The canonical path is expected because the temporary folder may itself be reached through a
    // symbolic link.
    EXPECT_EQ(launched, QStringList{QFileInfo(program).canonicalFilePath() +
                                    QStringLiteral("|--channel TRTranSrvEJ")});
    // The successful start has added one line to the one logged for the missing program.
    EXPECT_EQ(log.size(), 2);
    wb::setSystemLogSinkForTesting({});
}

}  // namespace
