// WorkbenchJE's engine at start-up: a home without the system dictionary fails the engine's
// initialisation, and the alert names the JE engine and its folder; "Quit" ends the program
// through the holder's quit function.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "wb/alert.h"
#include "wb/engine/je/tran_engine_je.h"
#include "wb/string_tables.h"
#include "wb/trtransrvcontroller.h"

namespace wb {
namespace {

TEST(JapaneseToEnglishStart, AHomeWithoutTheSystemDictionaryAsksToQuit) {
    if (!qApp) {
        static int argc = 1;
        static char name[] = "edition_je_engine_tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    QTemporaryDir home;  // no sys/jesys.jdc
    engine::je::TRTranEngineJE engine;
    TRTranSrvControllerJE& holder = TRTranSrvControllerJE::sharedTranSrvController();
    const QString keptHome = holder.homePath();
    holder.setTranSrvProxyForTesting(&engine);
    holder.setHomePath(home.path());
    int quits = 0;
    TRTranSrvController::setQuitFunction([&quits] { ++quits; });
    {
        ScriptedAlerts alerts;
        alerts.answer(1);  // go on without the engine
        EXPECT_LT(holder.connect(), 0);
        alerts.answer(0);  // quit
        EXPECT_LT(holder.connect(), 0);
        ASSERT_EQ(alerts.shown().size(), 2);
        const Alert& alert = alerts.shown().first();
        EXPECT_EQ(alert.message, localizedString(QStringLiteral("Localizable"),
                                                 QStringLiteral("Failed in initialization of a %@ server."))
                                     .replace(QStringLiteral("%@"), QStringLiteral("JE")));
        EXPECT_EQ(alert.informativeText,
                  localizedString(QStringLiteral("Error"), QStringLiteral("Not install files."))
                      .replace(QStringLiteral("%@"), QDir::toNativeSeparators(home.path())));
    }
    EXPECT_EQ(quits, 1);
    TRTranSrvController::setQuitFunction({});
    holder.setTranSrvProxyForTesting(nullptr);
    holder.setHomePath(keptHome);
}

}  // namespace
}  // namespace wb
