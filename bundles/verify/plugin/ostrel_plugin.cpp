// The plug-in "Ostrel": its root object hands the program the bundle's one manager.
#include "wb/verify/ostrel_plugin.h"

#include <QObject>

#include "jeverify_trans_manager.h"

class OstrelPlugin : public QObject, public OstrelInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID OstrelInterface_iid)
    Q_INTERFACES(OstrelInterface)

public:
    QString principalClassName() const override { return QStringLiteral("JEVerifyTransManager"); }
    JEVerifyTransManagerInterface* sharedVerifyTransManager() override {
        return &JEVerifyTransManager::sharedVerifyTransManager();
    }
};

#include "ostrel_plugin.moc"
