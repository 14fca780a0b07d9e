#pragma once
// TRPrefPane: the base of every preference pane, and the face each pane plug-in shows its host.
//
// A pane edits some sections of one preference store (the application's or a document's): it
// reads everything it shows in updateUI() from the store it holds now (setPreference() may
// switch it to another, a style template's working copy), writes only in
// commitDisplayedValues(), and puts its entries back to the store's defaults in
// revertToDefault(). Its rules live in the pane, its widgets only show and forward, so the
// host's protocol also runs with panes that make no widgets at all.
//
// Each pane is a Qt plug-in of its own (bundles/panes/<Label>) whose root object implements
// TRPrefPanePlugin: it names the pane's class ("TR" + the label) and makes panes over a store.
//
// Thread safety: main thread only.

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QColorDialog;
class QFontDialog;

#include "wb/plist.h"
#include "wb/server_services.h"

class TRPreference;

class TRPrefPane : public TRDocPrefPane {
public:
    // initWithPreference:. The store is not owned.
    explicit TRPrefPane(TRPreference* pref);
    ~TRPrefPane() override;
    TRPrefPane(const TRPrefPane&) = delete;
    TRPrefPane& operator=(const TRPrefPane&) = delete;

    TRPreference* pref() const { return _pref; }
    void setPreference(TRPreference* pref) { _pref = pref; }

    // Host options ("__EDITOR__", "__ALT__", "__PALETTE__", "__EJ__", "__JE__"): string values.
    void setObject(const QString& value, const QString& key) { _option.insert(key, value); }
    void setOption(const QString& key, const QString& value) override { setObject(value, key); }
    const QMap<QString, QString>& options() const { return _option; }
    // The answers of a pane that takes neither (the dictionary and database panes override).
    bool setDicManager(TRDocumentDicManager* manager) override;
    bool initDB() override;

    // Makes the pane's view once (makeView()); logs "Failed to load <description>.nib" when the
    // pane has none to make.
    void loadUI();
    QWidget* view() const { return _view; }
    // The class name, "TR" + the plug-in's label: the key of the tab title.
    virtual QString description() const = 0;
    // The text of the key "label" in the pane's own string table (named after its label): the
    // tab's identifier.
    QString label() const;

    virtual void updateUI();
    virtual void commitDisplayedValues() {}
    virtual void ok() { commitDisplayedValues(); }
    // The store's values when the window was shown (the host puts them back afterwards).
    virtual void cancel(const wb::PlistDict& valuesAtOpen) { (void)valuesAtOpen; }
    // The base only shows the store again; panes first put their entries back to the defaults.
    virtual void revertToDefault() { updateUI(); }
    // View state kept around a style edit (selected tabs and pop-ups).
    virtual void resetUI() {}
    virtual void saveUI() {}
    virtual void restoreUI() {}

    bool isOKButtonEnabled() const { return __okButtonEnabled; }
    bool isInitButtonEnabled() const { return __initButtonEnabled; }
    // The running program's edition (the host always answers it).
    bool isEJ() const;
    bool isPalette() const;
    // The Japanese-to-English edition checks translations; the English-to-Japanese one does not.
    bool useVerifyTrans() const;

    // The font panel and the colour panel every pane shares (made on first use), and hiding
    // both (the host does at each end of a window and each change of tab).
    static QFontDialog* sharedFontPanel();
    static QColorDialog* sharedColorPanel();
    static void closeSharedPanels();
    // A host window takes the font panel's changes made for its panes (it forwards them to its
    // selected pane as changeFont:). Registered once per window; forgotten with the window.
    static void setFontPanelHost(QWidget* window, std::function<void(const QFont&)> changeFont);

protected:
    // The pane's widgets, made on the first loadUI(); nullptr when the pane has none.
    virtual QWidget* makeView() { return nullptr; }
    bool doneUpdateUIOnce() const { return __doneUpdateUIOnce; }
    void setOKButtonEnabled(bool enabled) { __okButtonEnabled = enabled; }
    void setInitButtonEnabled(bool enabled) { __initButtonEnabled = enabled; }
    // Brings the font panel to the front on `font`; its changes go to the host of this pane's
    // window.
    void orderFrontFontPanel(const QFont& font);

    TRPreference* _pref = nullptr;  // not owned
    QPointer<QWidget> _view;        // owned by the pane until the host's tab takes it

private:
    bool __okButtonEnabled = true;
    bool __initButtonEnabled = true;
    QMap<QString, QString> _option;
    bool __doneUpdateUIOnce = false;
    bool loadTried_ = false;
};

// A pane that takes the font panel's changes (changeFont:).
class TRFontChangeTarget {
public:
    virtual ~TRFontChangeTarget() = default;
    virtual void changeFont(const QFont& font) = 0;
};

// The root object of a pane plug-in.
class TRPrefPanePlugin {
public:
    virtual ~TRPrefPanePlugin() = default;
    // "TR" + the label: the class the host asks the plug-in named by the label for.
    virtual QString paneClassName() const = 0;
    // A new pane over the store, or nullptr when it cannot make one.
    virtual std::unique_ptr<TRPrefPane> makePane(TRPreference* pref) = 0;
};

#define TRPrefPanePlugin_iid "org.workbench.TRPrefPanePlugin/1.0"
Q_DECLARE_INTERFACE(TRPrefPanePlugin, TRPrefPanePlugin_iid)
