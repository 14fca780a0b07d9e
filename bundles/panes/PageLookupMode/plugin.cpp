// The plug-in "PageLookupMode": makes TRPageLookupMode panes.
#include <QObject>

#include "trpagelookupmode.h"

class PageLookupModePlugin : public QObject, public TRPrefPanePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TRPrefPanePlugin_iid)
    Q_INTERFACES(TRPrefPanePlugin)

public:
    QString paneClassName() const override { return QStringLiteral("TRPageLookupMode"); }
    // Each call makes a new pane and gives it to the caller to own; the pane loads from and stores
    // to the pref passed here.
    std::unique_ptr<TRPrefPane> makePane(TRPreference* pref) override {
        return std::make_unique<TRPageLookupMode>(pref);
    }
};

#include "plugin.moc"
