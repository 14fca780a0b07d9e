// A Qt plug-in for the plug-in loader's tests; an example of what wb_add_plugin builds.
#include <QObject>

#include "greeter.h"

class GreeterPlugin : public QObject, public TestGreeter {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TestGreeter_iid)
    Q_INTERFACES(TestGreeter)

public:
    QString greet(const QString& who) const override {
        return QStringLiteral("こんにちは、") + who;
    }
};

#include "greeter_plugin.moc"
