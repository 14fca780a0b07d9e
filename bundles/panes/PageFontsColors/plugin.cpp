// The plug-in "PageFontsColors": makes TRPageFontsColors panes.
#include <QObject>

#include "trpagefontscolors.h"

// Loading the plug-in creates one object of this class. The pane returned by makePane() belongs to
// the caller and edits the store passed as pref.
class PageFontsColorsPlugin : public QObject, public TRPrefPanePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TRPrefPanePlugin_iid)
    Q_INTERFACES(TRPrefPanePlugin)

public:
    QString paneClassName() const override { return QStringLiteral("TRPageFontsColors"); }
    std::unique_ptr<TRPrefPane> makePane(TRPreference* pref) override {
        return std::make_unique<TRPageFontsColors>(pref);
    }
};

#include "plugin.moc"
