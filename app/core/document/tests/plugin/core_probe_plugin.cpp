// A plug-in linking the application core as a preference pane does (see core_probe.h).
#include <QObject>

#include "core_probe.h"
#include "wb/alert.h"
#include "wb/engine_session.h"
#include "wb/notification_center.h"
#include "wb/trapppreference.h"
#include "wb/tudocument_context.h"
#include "wb/user_defaults.h"

// Each method goes straight to the core's own accessor and keeps no state here, so what a caller
// sees depends only on which copy of the core this plug-in is bound to.
class CoreProbePlugin : public QObject, public CoreProbe {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CoreProbe_iid)
    Q_INTERFACES(CoreProbe)

public:
    int raiseAlert(const QString& message) const override {
        wb::Alert alert;
        alert.message = message;
        alert.buttons = {QStringLiteral("OK"), QStringLiteral("Cancel")};
        return wb::showAlert(alert);
    }
    void setUserDefault(const QString& key, const QString& value) const override {
        wb::UserDefaults::standard().setObject(key, wb::PlistValue(value));
    }
    QString userDefault(const QString& key) const override {
        return wb::UserDefaults::standard().string(key);
    }
    void postNotification(const QString& name) const override {
        wb::NotificationCenter::defaultCenter().post(name, this);
    }
    QList<const void*> singletons() const override {
        // The order follows the list in core_probe.h, so a host can compare entry by entry with
        // its own addresses. The last entry is an integer id carried in a pointer: it may be
        // compared but never dereferenced.
        return {&wb::NotificationCenter::defaultCenter(), &wb::UserDefaults::standard(),
                &TUDocumentContext::instance(), &TRAppPreference::sharedInstance(),
                reinterpret_cast<const void*>(static_cast<quintptr>(wb::engineAccessMutexId()))};
    }
};

#include "core_probe_plugin.moc"
