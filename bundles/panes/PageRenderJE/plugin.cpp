// The plug-in "PageRenderJE": makes TRPageRenderJE panes.
#include <QObject>

#include "trpagerenderje.h"

// Supplies the Japanese-to-English pane: makePane builds a TRPageRenderJE on the given
// TRPreference and passes its ownership to the caller, and paneClassName returns that class's
// name.
class PageRenderJEPlugin : public QObject, public TRPrefPanePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TRPrefPanePlugin_iid)
    Q_INTERFACES(TRPrefPanePlugin)

public:
    QString paneClassName() const override { return QStringLiteral("TRPageRenderJE"); }
    std::unique_ptr<TRPrefPane> makePane(TRPreference* pref) override {
        return std::make_unique<TRPageRenderJE>(pref);
    }
};

#include "plugin.moc"
