// The plug-in "PageLookFeel": makes TRPageLookFeel panes.
#include <QObject>

#include "trpagelookfeel.h"

// Qt's plug-in loader creates this object from the metadata, and each makePane call hands the
// caller a new pane that the caller owns.
class PageLookFeelPlugin : public QObject, public TRPrefPanePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TRPrefPanePlugin_iid)
    Q_INTERFACES(TRPrefPanePlugin)

public:
    QString paneClassName() const override { return QStringLiteral("TRPageLookFeel"); }
    std::unique_ptr<TRPrefPane> makePane(TRPreference* pref) override {
        return std::make_unique<TRPageLookFeel>(pref);
    }
};

#include "plugin.moc"
