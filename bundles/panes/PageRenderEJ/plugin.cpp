// The plug-in "PageRenderEJ": makes TRPageRenderEJ panes.
#include <QObject>

#include "trpagerenderej.h"

// Each makePane call builds a new pane that the caller owns through the returned unique_ptr; the
// pane works on the preference passed in.
class PageRenderEJPlugin : public QObject, public TRPrefPanePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TRPrefPanePlugin_iid)
    Q_INTERFACES(TRPrefPanePlugin)

public:
    QString paneClassName() const override { return QStringLiteral("TRPageRenderEJ"); }
    std::unique_ptr<TRPrefPane> makePane(TRPreference* pref) override {
        return std::make_unique<TRPageRenderEJ>(pref);
    }
};

#include "plugin.moc"
