// See recording_pane.h. PREF_TEST_LABEL names the plug-in; PREF_TEST_CLASS the class it
// answers; PREF_TEST_NO_PANE makes it fail to make a pane.
#include "recording_pane.h"

#include <QLabel>

#include "wb/panes/trprefpane.h"
#include "wb/trpreference.h"

namespace {

// Makes a preference pane that writes its calls as text lines into a string list, so that a test
// can compare the exact order in which a window drives its panes. The plug-in object takes the
// list through setLog and builds panes in makePane; each pane's add then reads the shared pointer
// below. The list is borrowed and shared by all panes of one built plug-in, so setLog(nullptr) has
// to come before the list is destroyed. While the pointer is null, calls go unrecorded but the
// panes still work.
QStringList* recordLog = nullptr;

class RecordingPane : public TRPrefPane, public TRFontChangeTarget {
public:
    explicit RecordingPane(TRPreference* pref) : TRPrefPane(pref) { add("init"); }
    QString description() const override { return QStringLiteral(PREF_TEST_CLASS); }
    // The base stores the option first, because both button states are then worked out again from
    // options(). An absent key is not "NO", so it enables its button: after "OK"="NO", a later
    // "commit"="a1" leaves OK disabled and Default enabled.
    void setOption(const QString& key, const QString& value) override {
        add("setOption " + key + "=" + value);
        TRPrefPane::setOption(key, value);
        setOKButtonEnabled(options().value(QStringLiteral("OK")) != QLatin1String("NO"));
        setInitButtonEnabled(options().value(QStringLiteral("Default")) != QLatin1String("NO"));
    }
    bool setDicManager(TRDocumentDicManager*) override {
        add("setDicManager");
        return true;
    }
    bool initDB() override {
        add("initDB");
        return true;
    }
    void updateUI() override {
        add("updateUI");
        TRPrefPane::updateUI();
    }
    void commitDisplayedValues() override {
        add("commitDisplayedValues");
        const QString value = options().value(QStringLiteral("commit"));
        if (!value.isEmpty()) _pref->setObject(value, QStringLiteral("PrefTest"), QStringLiteral(PREF_TEST_LABEL));
    }
    // Logs this pane's entry as it stood at open and restores nothing itself. With no such entry
    // the line ends in a blank, "cancel ".
    void cancel(const wb::PlistDict& valuesAtOpen) override {
        add("cancel " + valuesAtOpen.value(QStringLiteral("PrefTest")).toDict()
                            .value(QStringLiteral(PREF_TEST_LABEL)).toString());
    }
    void revertToDefault() override {
        add("revertToDefault");
        TRPrefPane::revertToDefault();
    }
    void resetUI() override { add("resetUI"); }
    void saveUI() override { add("saveUI"); }
    void restoreUI() override { add("restoreUI"); }
    void changeFont(const QFont& font) override {
        if (QStringLiteral(PREF_TEST_LABEL) == QLatin1String("PrefTestPaneA")) {
            add("changeFont " + font.family());
        }
    }

protected:
    QWidget* makeView() override {
        add("loadUI");
        return new QLabel(QStringLiteral(PREF_TEST_LABEL));
    }

private:
    void add(const QString& call) const {
        if (recordLog) recordLog->append(QStringLiteral(PREF_TEST_LABEL " ") + call);
    }
};

}  // namespace

class RecordingPanePlugin : public QObject, public TRPrefPanePlugin, public PrefTestRecorder {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TRPrefPanePlugin_iid)
    Q_INTERFACES(TRPrefPanePlugin PrefTestRecorder)

public:
    QString paneClassName() const override { return QStringLiteral(PREF_TEST_CLASS); }
    std::unique_ptr<TRPrefPane> makePane(TRPreference* pref) override {
#ifdef PREF_TEST_NO_PANE
        (void)pref;
        return nullptr;
#else
        return std::make_unique<RecordingPane>(pref);
#endif
    }
    void setLog(QStringList* log) override { recordLog = log; }
};

#include "recording_pane.moc"
