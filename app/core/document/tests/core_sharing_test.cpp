// A plug-in loaded from the plug-in folder shares the host's application core: the libraries
// holding process-wide state are one copy in the process, not a second, silent one inside the
// plug-in.
#include <gtest/gtest.h>

#include <QObject>

#include "plugin/core_probe.h"
#include "wb/alert.h"
#include "wb/engine_session.h"
#include "wb/notification_center.h"
#include "wb/plugin_loader.h"
#include "wb/trapppreference.h"
#include "wb/tudocument_context.h"
#include "wb/user_defaults.h"

namespace {

CoreProbe* loadProbe() {
    QString error;
    CoreProbe* probe = wb::PluginLoader::load<CoreProbe>(QStringLiteral("CoreSharingProbe"), &error);
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. Each test therefore checks the pointer again before using it.
    EXPECT_NE(probe, nullptr) << error.toStdString();
    return probe;
}

}  // namespace

TEST(CoreSharing, APluginSeesTheHostsSingletons) {
    CoreProbe* probe = loadProbe();
    ASSERT_NE(probe, nullptr);
    // Called before either side reads the mutex id that is compared below.
    wb::InitEngineAccessCriticalSection();
    // Identity is tested by address: a second copy of a library would have its objects elsewhere.
    // The mutex id is cast to a pointer to fit the same list, and the order must match that of
    // singletons().
    const QList<const void*> host = {
        &wb::NotificationCenter::defaultCenter(), &wb::UserDefaults::standard(),
        &TUDocumentContext::instance(), &TRAppPreference::sharedInstance(),
        reinterpret_cast<const void*>(static_cast<quintptr>(wb::engineAccessMutexId()))};
    EXPECT_EQ(probe->singletons(), host);
}

TEST(CoreSharing, APluginsAlertIsAnsweredByTheHostsScript) {
    CoreProbe* probe = loadProbe();
    ASSERT_NE(probe, nullptr);
    wb::ScriptedAlerts alerts;
    alerts.answer(1);
    // Getting back the scripted 1 shows that the plug-in's alert reached the script set up in the
    // host.
    EXPECT_EQ(probe->raiseAlert(QStringLiteral("Database count is Max")), 1);
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown()[0].message, QStringLiteral("Database count is Max"));
    EXPECT_EQ(alerts.unanswered(), 0);
}

TEST(CoreSharing, DefaultsAndNotificationsCrossBothWays) {
    CoreProbe* probe = loadProbe();
    ASSERT_NE(probe, nullptr);
    auto& defaults = wb::UserDefaults::standard();
    probe->setUserDefault(QStringLiteral("CoreSharingFromPlugin"), QStringLiteral("pane"));
    EXPECT_EQ(defaults.string(QStringLiteral("CoreSharingFromPlugin")), QStringLiteral("pane"));
    defaults.setObject(QStringLiteral("CoreSharingFromHost"), wb::PlistValue("host"));
    EXPECT_EQ(probe->userDefault(QStringLiteral("CoreSharingFromHost")), QStringLiteral("host"));
    // The defaults outlive this test within the process, so both keys are taken out again.
    defaults.removeObject(QStringLiteral("CoreSharingFromPlugin"));
    defaults.removeObject(QStringLiteral("CoreSharingFromHost"));

    int seen = 0;
    const wb::ObserverToken token = wb::NotificationCenter::defaultCenter().observe(
        QStringLiteral("CoreSharing Notification"), nullptr,
        [&](const wb::Notification&) { ++seen; });
    probe->postNotification(QStringLiteral("CoreSharing Notification"));
    // Checked straight after the post, so the observer must have run during the call. A separate
    // centre in the plug-in would leave the count at 0.
    EXPECT_EQ(seen, 1);
}
