// The plug-in "PageOutputMethod": makes TRPageOutputMethod panes.
#include <QObject>

#include "trpageoutputmethod.h"

// Each makePane call builds a new pane that the caller owns through the returned unique_ptr; the
// preference pointer is only handed on to the pane.
class PageOutputMethodPlugin : public QObject, public TRPrefPanePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TRPrefPanePlugin_iid)
    Q_INTERFACES(TRPrefPanePlugin)

public:
    QString paneClassName() const override { return QStringLiteral("TRPageOutputMethod"); }
    std::unique_ptr<TRPrefPane> makePane(TRPreference* pref) override {
        return std::make_unique<TRPageOutputMethod>(pref);
    }
};

#include "plugin.moc"
