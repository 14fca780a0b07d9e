#pragma once
// The interface of the test plug-in CoreSharingProbe: it reaches the application core's
// process-wide objects from inside a plug-in, so that a test can see whether the plug-in and
// its host share one copy of them.

#include <QList>
#include <QObject>
#include <QString>

class CoreProbe {
public:
    virtual ~CoreProbe() = default;
    // Raises an alert with this message; answers the button chosen.
    virtual int raiseAlert(const QString& message) const = 0;
    virtual void setUserDefault(const QString& key, const QString& value) const = 0;
    virtual QString userDefault(const QString& key) const = 0;
    virtual void postNotification(const QString& name) const = 0;
    // The process-wide objects as the plug-in sees them: the notification hub, the user
    // defaults, the documents' context, the application preference, the engine lock's identity.
    virtual QList<const void*> singletons() const = 0;
};

#define CoreProbe_iid "org.workbench.test.CoreProbe/1.0"
Q_DECLARE_INTERFACE(CoreProbe, CoreProbe_iid)
