// The plug-ins "PageLexiconEJ" and "PageLexiconJE" (one source, LEXICON_JE for the second):
// make TRPageLexicon panes of their direction.
#include <QObject>

#include "trpagelexicon.h"

class PageLexiconPlugin : public QObject, public TRPrefPanePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TRPrefPanePlugin_iid)
    Q_INTERFACES(TRPrefPanePlugin)

public:
    static const TRPageLexicon::Direction& direction() {
#ifdef LEXICON_JE
        return TRPageLexicon::je();
#else
        return TRPageLexicon::ej();
#endif
    }
    QString paneClassName() const override { return QStringLiteral("TR") + direction().label; }
    std::unique_ptr<TRPrefPane> makePane(TRPreference* pref) override {
        return std::make_unique<TRPageLexicon>(pref, direction());
    }
};

#include "plugin.moc"
