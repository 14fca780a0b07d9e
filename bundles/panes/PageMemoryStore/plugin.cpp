// The plug-in "PageMemoryStore": makes TRPageMemoryStore panes.
#include <QObject>

#include "trpagememorystore.h"

class PageMemoryStorePlugin : public QObject, public TRPrefPanePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TRPrefPanePlugin_iid)
    Q_INTERFACES(TRPrefPanePlugin)

public:
    QString paneClassName() const override { return QStringLiteral("TRPageMemoryStore"); }
    // The caller owns the new pane, which works on the store passed in as pref; the plug-in itself
    // keeps no pointer to either of them.
    std::unique_ptr<TRPrefPane> makePane(TRPreference* pref) override {
        return std::make_unique<TRPageMemoryStore>(pref);
    }
};

#include "plugin.moc"
