#pragma once
// The preference windows: a tabbed window whose tabs are preference panes, each a plug-in
// loaded by its label (bundles/panes). TRPreferenceController loads the panes named by a label
// list over one preference store and runs OK, Cancel and Default over all of them;
// TRAppPrefController edits the application's store, TRDocPrefController a document's style
// (shown as a sheet on the document's pair window, or modally while the style sheet edits a
// template).
//
// The panes exist from the controller's creation on; the window (a QDialog with a QTabWidget)
// is made on the first showing and kept. Main thread only.

#include <QDialog>
#include <QFont>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "wb/plist.h"
#include "wb/server_services.h"


class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TRAppPreference;
class TRDocPreference;
class TRPreference;
class TRPrefPane;
class TRPrefPanePlugin;
class TUDocument;

namespace wb::prefs {

// Controller-mode bits.
inline constexpr int kPrefModeNoSynchronize = 1;     // no synchronize, at showing nor after OK
inline constexpr int kPrefModeNoNotification = 2;    // no change or cancel notification
inline constexpr int kPrefModeModal = 4;             // the document window runs modally
inline constexpr int kPrefModeNoTabIndexSave = 8;    // the selected tab is not stored at the end

inline constexpr char kAppPrefCanceledNotification[] = "AppPref Canceled Notification";

class TRPreferenceController : public QObject {
    Q_OBJECT
public:
    // initWithPreference:labels:. The label list is the resource `labelsName` of type "plist": an
    // array of labels, or a dictionary of such arrays by edition ("EJ", "JE").
    TRPreferenceController(TRPreference* pref, const QString& labelsName);
    ~TRPreferenceController() override;

    // The process-wide label → pane class cache: the plug-in's root object, or a pane class a
    // test linked in (registerPrefPaneClass). Shared by every controller.
    static QHash<QString, TRPrefPanePlugin*>& prefPaneClasses();
    static void registerPrefPaneClass(const QString& label, TRPrefPanePlugin* paneClass);
    static void resetPrefPaneClassesForTesting();
    static void loadPrefPaneClassWithName(const QString& label);

    const QStringList& labels() const { return _labels; }
    int paneCount() const { return int(_prefPanes.size()); }
    TRPrefPane* paneAt(int index) const;
    TRPrefPane* prefPaneWithDescription(const QString& description) const;

    TRPreference* pref() const { return _pref; }
    void setPref(TRPreference* pref);
    int controllerMode() const { return __controllerMode; }
    void setControllerMode(int mode) { __controllerMode = mode; }
    // The window, made by loadWindow(); null before.
    QDialog* window() const { return _window; }
    QTabWidget* tabView() const { return _tabView; }
    QPushButton* okButton() const { return __okButton; }
    QPushButton* cancelButton() const { return __cancelButton; }
    QPushButton* initButton() const { return __initButton; }
    QLineEdit* styleNameText() const { return __styleNameText; }
    QLabel* styleTypeText() const { return __styleTypeText; }
    int selectedTabIndex() const;

    virtual void showWindow();
    void selectPaneWithLabel(const QString& label);
    // The tab of the pane whose class is "TR" + label, or -1.
    int paneIndexWithLabel(const QString& label) const;
    void loadWindow();
    void updateUI();
    void restoreCurPref();
    const wb::PlistDict& backupValues() const { return _backupValues; }
    void resetUI();
    void saveUI();
    void restoreUI();

    virtual void buttonOK();
    virtual void buttonCancel();
    // The window became the active one.
    virtual void windowDidBecomeKey() {}
    void buttonDefault();
    void changeFont(const QFont& font);
    void closePanels();

protected:
    virtual void adjustUI() {}
    virtual void windowDidEnd() {}
    // Before another tab is selected; the document window sets its buttons from the pane.
    virtual void tabWillBeSelected(int index);
    void selectTab(int index);
    void orderOut();
    void postNotification(const char* name);

    QPointer<QDialog> _window;
    QTabWidget* _tabView = nullptr;
    QPushButton* __okButton = nullptr;
    QPushButton* __cancelButton = nullptr;
    QPushButton* __initButton = nullptr;
    QLabel* __styleNameTitle = nullptr;
    QLineEdit* __styleNameText = nullptr;
    QLabel* __styleTypeTitle = nullptr;
    QLabel* __styleTypeText = nullptr;
    QFrame* __separator = nullptr;

    QStringList _labels;
    std::vector<std::unique_ptr<TRPrefPane>> _prefPanes;
    TRPreference* _pref = nullptr;  // not owned
    wb::PlistDict _backupValues;
    int __controllerMode = 0;
    int __savedTabViewIndex = 0;
    bool ending_ = false;

private:
    void loadPrefPanes();
    void loadUI();
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class TRAppPrefController : public TRPreferenceController {
    Q_OBJECT
public:
    explicit TRAppPrefController(TRPreference* pref);
    void showWindow() override { showWindow(QString()); }
    // The tab of the label, or with an empty label the stored tab ("TRAppPrefTabIndex").
    void showWindow(const QString& label);
    void buttonOK() override;

protected:
    void adjustUI() override;
    void windowDidEnd() override;
};

class TRDocPrefController : public TRPreferenceController, public ::TRDocPrefController {
    Q_OBJECT
public:
    explicit TRDocPrefController(TRDocPreference& pref);
    // Installs this controller as the documents' preference sheet.
    static void install();

    TUDocument* document() const { return __document; }

    // ::TRDocPrefController
    TRDocPrefPane* prefPaneWithDescription(const QString& description) override;
    void showWindow(QWidget* parentWindow, const QString& label) override;
    void showWindow(QWidget* parentWindow, int tabIndex) override;
    int lastModalResult() const override { return modalResult_; }

    void showWindow() override { showWindow(nullptr, QString()); }
    void prepereWindowWithLabel(const QString& label);
    void prepereWindowWithTabIndex(int index);
    void showWindowImmediate(QWidget* parentWindow);
    void prepareStyleTemplateInfo();
    bool applyStyleTemplateName();
    void buttonOK() override;
    void buttonCancel() override;
    // OK and Default follow the selected pane.
    void windowDidBecomeKey() override;

protected:
    void windowDidEnd() override;
    void tabWillBeSelected(int index) override;

private:
    void endSheetOrModal(int code);
    TUDocument* __document = nullptr;
    int modalResult_ = 0;
};

}  // namespace wb::prefs
