// The plug-in "PageEntryMeta": makes TRPageEntryMeta panes.
#include <QObject>

#include "trpageentrymeta.h"

// Loading the plug-in creates one object of this class. makePane() hands the caller a new pane to
// own, which works on the given preference store.
class PageEntryMetaPlugin : public QObject, public TRPrefPanePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TRPrefPanePlugin_iid)
    Q_INTERFACES(TRPrefPanePlugin)

public:
    QString paneClassName() const override { return QStringLiteral("TRPageEntryMeta"); }
    std::unique_ptr<TRPrefPane> makePane(TRPreference* pref) override {
        return std::make_unique<TRPageEntryMeta>(pref);
    }
};

#include "plugin.moc"
