/*
 * Builds and runs a tabbed settings window over one TRPreference, in an application variant and a
 * document variant. Labels from a resource list lead to plug-in pane classes, then to pane objects
 * and, on first showing, to tabs, so a pane's index is also its tab's index. Showing the window
 * refreshes the panes and then copies the preference's values; Cancel writes that copy back, while
 * OK lets the panes commit. Bits in __controllerMode turn off synchronizing, notifications and
 * saving of the tab index, and make the document window modal, so another controller can borrow
 * it.
 */
#include "wb/prefwindow/trpreferencecontroller.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "wb/alert.h"
#include "wb/edition.h"
#include "wb/notification_center.h"
#include "wb/panes/trprefpane.h"
#include "wb/plist_xml.h"
#include "wb/plugin_loader.h"
#include "wb/settings_resources.h"
#include "wb/string_tables.h"
#include "wb/system_log.h"
#include "wb/trapppreference.h"
#include "wb/trdocpreference.h"
#include "wb/trpreference.h"
#include "wb/trstylemanager.h"
#include "wb/tudocument.h"
#include "wb/user_defaults.h"

namespace wb::prefs {

namespace {

// A missing resource gives an empty list, which leaves the controller without panes and the window
// without tabs. Entries without text are dropped, and the order of the rest becomes the tab order.
QStringList readLabels(const QString& labelsName) {
    bool found = false;
    const QByteArray bytes = wb::readResource(labelsName, QStringLiteral("plist"), &found);
    if (!found) return {};
    PlistValue root = wb::readPlistXml(bytes);
    // A list per edition, or one list for both.
    if (root.isDict()) root = root.toDict().value(wb::Edition::suffix());
    QStringList labels;
    for (const PlistValue& v : root.toArray()) {
        if (!v.toString().isEmpty()) labels.append(v.toString());
    }
    return labels;
}

// The stored tab index, 0 when it is not a tab of `count`.
int storedTabIndex(const QString& key, int count) {
    // The range is checked on the 64-bit value, before the narrowing to int, so a huge stored
    // number cannot wrap round to a valid tab. With 6 tabs, a stored 5 is kept and a stored 6
    // gives 0.
    const qint64 index = wb::UserDefaults::standard().integer(key);
    return index >= 0 && index < count ? int(index) : 0;
}

}  // namespace

// ---- TRPreferenceController ----

TRPreferenceController::TRPreferenceController(TRPreference* pref, const QString& labelsName)
    : _labels(readLabels(labelsName)), _pref(pref) {
    // Classes first, panes second: loadPrefPanes looks labels up in the registry and loads nothing
    // itself.
    for (const QString& label : _labels) loadPrefPaneClassWithName(label);
    loadPrefPanes();
}

// The body runs before the members are destroyed, so the window and the views in its tabs go while
// the pane objects still exist. A window that was not built is null, and deleting null does
// nothing.
TRPreferenceController::~TRPreferenceController() {
    // The panes' views belong to the window's tabs.
    delete _window.data();
}

// One registry for the whole process, shared by the application and document controllers. It is
// created on the first call, so registering a class does not depend on the order of static
// initialization.
QHash<QString, TRPrefPanePlugin*>& TRPreferenceController::prefPaneClasses() {
    static QHash<QString, TRPrefPanePlugin*> classes;
    return classes;
}

void TRPreferenceController::registerPrefPaneClass(const QString& label,
                                                    TRPrefPanePlugin* paneClass) {
    // Replaces an earlier class for the same label. A class registered before a controller is
    // constructed also keeps the plug-in of that label from being loaded.
    prefPaneClasses().insert(label, paneClass);
}

void TRPreferenceController::resetPrefPaneClassesForTesting() { prefPaneClasses().clear(); }

void TRPreferenceController::loadPrefPaneClassWithName(const QString& label) {
    // A label is loaded once per process. A failed load is not remembered, so the next controller
    // with that label tries again and logs again.
    if (prefPaneClasses().contains(label)) return;
    QString error;
    QObject* bundle = wb::PluginLoader::load(label, &error);
    if (!bundle) {
        wb::systemLog(QStringLiteral("[TRPreferenceController]: Failed to load %1.bundle.").arg(label));
        return;
    }
    // A plug-in without the pane class "TR" + label gives nothing, silently.
    auto* paneClass = qobject_cast<TRPrefPanePlugin*>(bundle);
    if (!paneClass || paneClass->paneClassName() != QLatin1String("TR") + label) return;
    prefPaneClasses().insert(label, paneClass);
}

// A label without a class or a pane is logged and skipped without leaving a gap, so positions here
// can differ from those in _labels. If the first of three labels fails, the second label's pane
// has index 0. Look a pane up with paneIndexWithLabel rather than by its place in the label list.
void TRPreferenceController::loadPrefPanes() {
    for (const QString& label : _labels) {
        TRPrefPanePlugin* paneClass = prefPaneClasses().value(label);
        if (!paneClass) {
            wb::systemLog(QStringLiteral("prefPaneClass : Failed to nil. %1").arg(label));
            continue;
        }
        std::unique_ptr<TRPrefPane> pane = paneClass->makePane(_pref);
        if (!pane) {
            wb::systemLog(QStringLiteral("prefPane : Failed to nil. %1").arg(label));
            continue;
        }
        _prefPanes.push_back(std::move(pane));
    }
}

TRPrefPane* TRPreferenceController::paneAt(int index) const {
    return index >= 0 && index < paneCount() ? _prefPanes[size_t(index)].get() : nullptr;
}

TRPrefPane* TRPreferenceController::prefPaneWithDescription(const QString& description) const {
    for (const auto& pane : _prefPanes) {
        if (pane->description() == description) return pane.get();
    }
    return nullptr;
}

// Redirects the panes but refreshes no control and leaves the Cancel backup as it was. Both are
// brought up to date when the window is next shown, by updateUI and restoreCurPref.
void TRPreferenceController::setPref(TRPreference* pref) {
    _pref = pref;
    for (const auto& pane : _prefPanes) pane->setPreference(pref);
}

int TRPreferenceController::selectedTabIndex() const {
    return _tabView ? _tabView->currentIndex() : -1;
}

// The backup comes last, so Cancel returns to the values as they stood after updateUI had
// synchronized them, not to older ones.
void TRPreferenceController::showWindow() {
    loadWindow();
    updateUI();
    restoreCurPref();
}

int TRPreferenceController::paneIndexWithLabel(const QString& label) const {
    if (label.isEmpty()) return -1;
    const QString description = QLatin1String("TR") + label;
    for (int i = 0; i < paneCount(); ++i) {
        if (_prefPanes[size_t(i)]->description() == description) return i;
    }
    return -1;
}

void TRPreferenceController::selectPaneWithLabel(const QString& label) {
    if (const int index = paneIndexWithLabel(label); index >= 0) selectTab(index);
}

void TRPreferenceController::loadWindow() {
    // The window is built once and kept; later calls return here, so callers can ask for it before
    // touching any of its widgets.
    if (_window) return;
    auto* window = new QDialog;
    _window = window;
    window->setObjectName(QStringLiteral("TRPreferenceWindow"));
    auto* top = new QVBoxLayout(window);

    // The style template's name and type (the document window's).
    auto* styleRow = new QHBoxLayout;
    __styleNameTitle = new QLabel(wb::localizedString(QStringLiteral("TRStyle"), QStringLiteral("StyleNameTitle")));
    __styleNameText = new QLineEdit;
    __styleNameText->setObjectName(QStringLiteral("styleNameText"));
    __styleTypeTitle = new QLabel(wb::localizedString(QStringLiteral("TRStyle"), QStringLiteral("StyleTypeTitle")));
    __styleTypeText = new QLabel;
    __styleTypeText->setObjectName(QStringLiteral("styleTypeText"));
    styleRow->addWidget(__styleNameTitle);
    styleRow->addWidget(__styleNameText, 1);
    styleRow->addWidget(__styleTypeTitle);
    styleRow->addWidget(__styleTypeText);
    top->addLayout(styleRow);
    __separator = new QFrame;
    __separator->setFrameShape(QFrame::HLine);
    top->addWidget(__separator);

    _tabView = new QTabWidget;
    // Every pane's tab in view: the window is at least as wide as the tab bar.
    _tabView->setUsesScrollButtons(false);
    top->addWidget(_tabView, 1);

    auto* buttons = new QHBoxLayout;
    __initButton = new QPushButton(wb::localizedString(QStringLiteral("Localizable"), QStringLiteral("Default")));
    __cancelButton = new QPushButton(wb::localizedString(QStringLiteral("Localizable"), QStringLiteral("Cancel")));
    __okButton = new QPushButton(wb::localizedString(QStringLiteral("Localizable"), QStringLiteral("OK")));
    __okButton->setDefault(true);
    buttons->addWidget(__initButton);
    buttons->addStretch(1);
    buttons->addWidget(__cancelButton);
    buttons->addWidget(__okButton);
    top->addLayout(buttons);

    QObject::connect(__okButton, &QPushButton::clicked, this, [this] { buttonOK(); });
    QObject::connect(__cancelButton, &QPushButton::clicked, this, [this] { buttonCancel(); });
    QObject::connect(__initButton, &QPushButton::clicked, this, [this] { buttonDefault(); });
    // Closing the window (or Escape) is Cancel.
    QObject::connect(window, &QDialog::rejected, this, [this] {
        // Ending the dialog from code calls done(), and done(0) emits rejected as well. The flag
        // is set around those calls; without it a Cancel would start a second Cancel from inside
        // itself.
        if (!ending_) buttonCancel();
    });
    window->installEventFilter(this);
    // The font panel's changes for this window's panes go to the selected one.
    TRPrefPane::setFontPanelHost(window, [this](const QFont& font) { changeFont(font); });

    // The tabs are added before currentChanged is connected, because QTabWidget emits that signal
    // for the first tab added and the handler is meant for changes made in the finished window.
    loadUI();
    QObject::connect(_tabView, &QTabWidget::currentChanged, this,
                     [this](int index) { tabWillBeSelected(index); });
    adjustUI();
}

void TRPreferenceController::loadUI() {
    for (const auto& pane : _prefPanes) {
        pane->loadUI();
        QWidget* view = pane->view();
        if (!view) view = new QWidget;  // a pane without a layout keeps an empty tab
        const QString description = pane->description();
        QString title = wb::localizedString(QStringLiteral("Localizable"), description);
        // When the lookup hands back the key itself, there is no title for this pane in the table,
        // and the pane's own label is shown instead.
        if (title == description) title = pane->label();
        // A tab title shows "&" as such only doubled (a single one marks a shortcut).
        const int index = _tabView->addTab(view, title.replace(QLatin1Char('&'), QLatin1String("&&")));
        _tabView->tabBar()->setTabData(index, pane->label());
    }
}

bool TRPreferenceController::eventFilter(QObject* watched, QEvent* event) {
    // Only observes the activation, so that the document window can refresh its buttons; the event
    // goes on to the dialog as usual.
    if (watched == _window && event->type() == QEvent::WindowActivate) windowDidBecomeKey();
    return QObject::eventFilter(watched, event);
}

void TRPreferenceController::updateUI() {
    // Synchronizing comes before the panes read their values. A caller that edits a temporary
    // preference sets the bit to keep it from being synchronized.
    if (!(__controllerMode & kPrefModeNoSynchronize) && _pref) _pref->synchronize();
    for (const auto& pane : _prefPanes) pane->updateUI();
}

void TRPreferenceController::restoreCurPref() {
    // Takes the snapshot that buttonCancel puts back. It is a deep copy, so changes made while the
    // window is open do not reach it, and it is emptied first, so no preference or no values
    // leaves an empty snapshot, not an old one.
    _backupValues = PlistDict();
    if (_pref && _pref->values()) _backupValues = _pref->values()->deepCopy();
}

void TRPreferenceController::resetUI() {
    for (const auto& pane : _prefPanes) pane->resetUI();
    selectTab(0);
}

void TRPreferenceController::saveUI() {
    for (const auto& pane : _prefPanes) pane->saveUI();
    // Without a window or tabs the index is -1 and 0 is kept, which restoreUI can pass to
    // selectTab without harm.
    __savedTabViewIndex = std::max(0, selectedTabIndex());
}

void TRPreferenceController::restoreUI() {
    for (const auto& pane : _prefPanes) pane->restoreUI();
    selectTab(__savedTabViewIndex);
}

void TRPreferenceController::buttonOK() {
    for (const auto& pane : _prefPanes) pane->ok();
    windowDidEnd();
}

void TRPreferenceController::buttonCancel() {
    // The panes undo their own effects first, then the preference gets its old values, and the
    // notification follows so that observers read the restored ones. A copy is handed over, so the
    // snapshot does not become the live values.
    for (const auto& pane : _prefPanes) pane->cancel(_backupValues);
    if (_pref) _pref->setValues(_backupValues.deepCopy());
    if (!(__controllerMode & kPrefModeNoNotification)) postNotification(kAppPrefCanceledNotification);
    windowDidEnd();
}

void TRPreferenceController::buttonDefault() {
    if (TRPrefPane* pane = paneAt(selectedTabIndex())) pane->revertToDefault();
}

void TRPreferenceController::changeFont(const QFont& font) {
    // A null pane or a pane that is not a font target fails the cast, and the font change is
    // dropped.
    if (auto* target = dynamic_cast<TRFontChangeTarget*>(paneAt(selectedTabIndex()))) {
        target->changeFont(font);
    }
}

void TRPreferenceController::closePanels() { TRPrefPane::closeSharedPanels(); }

void TRPreferenceController::tabWillBeSelected(int index) {
    (void)index;
    closePanels();
}

void TRPreferenceController::selectTab(int index) {
    if (!_tabView || index < 0 || index >= _tabView->count()) return;
    _tabView->setCurrentIndex(index);
}

void TRPreferenceController::orderOut() {
    if (!_window) return;
    // done() is given the result the dialog already has, which is 0 unless something set it, so
    // rejected can fire here; the flag keeps that from being taken as the user's Cancel.
    ending_ = true;
    _window->done(_window->result());
    _window->hide();
    ending_ = false;
}

void TRPreferenceController::postNotification(const char* name) {
    wb::NotificationCenter::defaultCenter().post(QString::fromLatin1(name), this);
}

// ---- TRAppPrefController ----

TRAppPrefController::TRAppPrefController(TRPreference* pref)
    : TRPreferenceController(pref, QStringLiteral("PrefAppLabels")) {}

void TRAppPrefController::showWindow(const QString& label) {
    TRPreferenceController::showWindow();
    // The base call has built the tabs by now, so an index can be checked against them. A label
    // that matches no pane leaves the current tab selected; the stored index is used only when no
    // label is given.
    if (label.isEmpty()) {
        selectTab(storedTabIndex(QStringLiteral("TRAppPrefTabIndex"), paneCount()));
    } else {
        selectPaneWithLabel(label);
    }
    if (const QScreen* screen = _window->screen()) {
        // Centres the frame, title bar included, because move() places the frame's corner. On an
        // available area of 1920 by 1040 at the origin, a frame of 800 by 480 goes to (560, 280).
        QRect frame = _window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        _window->move(frame.topLeft());
    }
    _window->show();
    _window->raise();
    _window->activateWindow();
}

void TRAppPrefController::adjustUI() {
    for (QWidget* w : std::initializer_list<QWidget*>{__styleNameTitle, __styleNameText,
                                                      __styleTypeTitle, __styleTypeText, __separator}) {
        w->hide();
    }
    // The width is asked for after the style row is hidden, so that row does not widen the
    // application window.
    _window->resize(_window->sizeHint().width(), 448);
}

void TRAppPrefController::buttonOK() {
    // The base call commits the panes and, through windowDidEnd, hides the window. Synchronizing
    // follows and the notification is last, so observers find the values already synchronized.
    TRPreferenceController::buttonOK();
    if (!(__controllerMode & kPrefModeNoSynchronize) && _pref) _pref->synchronize();
    if (!(__controllerMode & kPrefModeNoNotification)) postNotification(kAppPrefChangedNotification);
}

void TRAppPrefController::windowDidEnd() {
    if (!(__controllerMode & kPrefModeNoTabIndexSave)) {
        wb::UserDefaults::standard().setObject(QStringLiteral("TRAppPrefTabIndex"),
                                               PlistValue(qint64(std::max(0, selectedTabIndex()))));
    }
    closePanels();
    orderOut();
}

// ---- TRDocPrefController ----

TRDocPrefController::TRDocPrefController(TRDocPreference& pref)
    : TRPreferenceController(&pref, QStringLiteral("PrefDocLabels")),
      ::TRDocPrefController(pref),
      __document(pref.document()) {}

void TRDocPrefController::install() {
    ::TRDocPrefController::setFactory([](TRDocPreference& pref) {
        return std::unique_ptr<::TRDocPrefController>(new TRDocPrefController(pref));
    });
}

TRDocPrefPane* TRDocPrefController::prefPaneWithDescription(const QString& description) {
    return TRPreferenceController::prefPaneWithDescription(description);
}

void TRDocPrefController::showWindow(QWidget* parentWindow, const QString& label) {
    prepereWindowWithLabel(label);
    showWindowImmediate(parentWindow);
}

void TRDocPrefController::showWindow(QWidget* parentWindow, int tabIndex) {
    prepereWindowWithTabIndex(tabIndex);
    showWindowImmediate(parentWindow);
}

void TRDocPrefController::prepereWindowWithLabel(const QString& label) {
    loadWindow();
    prepareStyleTemplateInfo();
    // An empty or unknown label gives -1 and falls back to the tab stored when the window last
    // ended. The overload that takes an index has no such fallback: an index out of range leaves
    // the tab as it is.
    int index = paneIndexWithLabel(label);
    // The multi-language dictionary tab ("TRPageLexiconPoly") would prepare the document's
    // server dictionaries here; its plug-in does not exist, so neither does its tab.
    if (index < 0) index = storedTabIndex(QStringLiteral("TRDocPrefTabIndex"), paneCount());
    selectTab(index);
    updateUI();
    restoreCurPref();
}

void TRDocPrefController::prepereWindowWithTabIndex(int index) {
    loadWindow();
    prepareStyleTemplateInfo();
    selectTab(index);
    updateUI();
    restoreCurPref();
}

void TRDocPrefController::showWindowImmediate(QWidget* parentWindow) {
    QWidget* parent = parentWindow ? parentWindow->window() : nullptr;
    if (_window->parentWidget() != parent) {
        // The flags have to be passed along: setParent with a parent alone clears the window flags
        // and would embed the dialog in the parent as a plain child widget.
        _window->setParent(parent, _window->windowFlags() | Qt::Dialog);
    }
    // Called directly because selecting the tab that is already current emits no signal, which
    // would leave the buttons in the state of the last showing.
    windowDidBecomeKey();
    if (__controllerMode & kPrefModeModal) {
        _window->setWindowModality(Qt::ApplicationModal);
        // exec() returns after endSheetOrModal has ended the dialog, so a modal caller continues
        // with the outcome settled. The open() branch returns at once.
        modalResult_ = _window->exec();
    } else {
        _window->setWindowModality(parent ? Qt::WindowModal : Qt::NonModal);
        _window->open();
    }
}

void TRDocPrefController::prepareStyleTemplateInfo() {
    // The cast holds as long as the preference is a document's, as the constructor and the style
    // sheet's edit provide. The name starts out read-only and without a frame, and type 2 alone
    // makes it editable again; type 0 hides the type and its title.
    auto* docPref = static_cast<TRDocPreference*>(_pref);
    const std::optional<PlistDict> styleTemplate = docPref->selectedStyleTemplate();
    __styleNameText->setText(styleTemplate ? styleTemplate->value(QStringLiteral("StyleName")).toString()
                                           : QString());
    __styleNameText->setReadOnly(true);
    __styleNameText->setFrame(false);
    __styleTypeText->show();
    __styleTypeTitle->show();
    const auto typeText = [](const char* key) {
        return wb::localizedString(QStringLiteral("TRStyle"), QString::fromLatin1(key));
    };
    switch (TRStyleManager::styleTypeWithStyleTemplate(styleTemplate)) {
    case 1:
        __styleTypeText->setText(typeText("System"));
        break;
    case 3:
        __styleTypeText->setText(typeText("AnotherSystem"));
        break;
    case 2:
        __styleTypeText->setText(typeText("User"));
        __styleNameText->setReadOnly(false);
        __styleNameText->setFrame(true);
        break;
    case 0:
        __styleTypeText->clear();
        __styleTypeText->hide();
        __styleTypeTitle->hide();
        break;
    default:
        break;
    }
    if (QWidget* focus = _window->focusWidget()) focus->clearFocus();
}

bool TRDocPrefController::applyStyleTemplateName() {
    auto* docPref = static_cast<TRDocPreference*>(_pref);
    std::optional<PlistDict> styleTemplate = docPref->selectedStyleTemplate();
    if (!styleTemplate) return true;
    const QString name = __styleNameText->text();
    // Ideographic and plain spaces are removed for the empty test only. A name of two spaces is
    // refused, while " A " is stored with its spaces.
    QString bare = name;
    bare.remove(QChar(0x3000)).remove(QLatin1Char(' '));
    const auto error = [](const char* key) {
        return wb::localizedString(QStringLiteral("Error"), QString::fromLatin1(key));
    };
    QString message;
    if (bare.isEmpty()) {
        message = error("Empty style name error.");
    } else {
        const QStringList names = docPref->styleTemplateNameArray();
        const int selected = docPref->selectedStyleTemplateIndex();
        for (int i = 0; i < names.size(); ++i) {
            // The selected template is left out of the comparison, so an unchanged name passes.
            // The match is exact, so names differing in case count as different.
            if (i != selected && names[i] == name) {
                message = error("Same style name exists (%@).").replace(QLatin1String("%@"), name);
                break;
            }
        }
    }
    if (message.isEmpty()) {
        styleTemplate->insert(QStringLiteral("StyleName"), PlistValue(name));
        return true;
    }
    wb::Alert alert;
    alert.message = error("Style Template Name Error");
    alert.informativeText = message;
    alert.buttons = {error("confirm")};
    alert.window = _window;
    wb::showAlert(alert);
    return false;
}

void TRDocPrefController::buttonOK() {
    // The name is checked before a pane commits, so a refused name leaves the window open with
    // nothing applied. The dialog is ended last, which lets a modal caller resume after the panes,
    // notification and synchronizing are done.
    if (!applyStyleTemplateName()) return;
    TRPreferenceController::buttonOK();
    if (!(__controllerMode & kPrefModeNoNotification)) postNotification(kDocPrefChangedNotification);
    if (!(__controllerMode & kPrefModeNoSynchronize) && _pref) _pref->synchronize();
    endSheetOrModal(1);
}

void TRDocPrefController::buttonCancel() {
    TRPreferenceController::buttonCancel();
    endSheetOrModal(0);
}

void TRDocPrefController::windowDidEnd() {
    // Reached from OK and Cancel alike, so either one stores the tab. Unlike the application
    // window, this one is not closed here: endSheetOrModal does that, because it needs the result
    // code.
    if (!(__controllerMode & kPrefModeNoTabIndexSave)) {
        wb::UserDefaults::standard().setObject(QStringLiteral("TRDocPrefTabIndex"),
                                               PlistValue(qint64(std::max(0, selectedTabIndex()))));
    }
    closePanels();
}

void TRDocPrefController::endSheetOrModal(int code) {
    modalResult_ = code;
    if (!_window) return;
    ending_ = true;
    _window->done(code);
    ending_ = false;
}

void TRDocPrefController::windowDidBecomeKey() {
    if (TRPrefPane* pane = paneAt(selectedTabIndex())) {
        // The buttons follow the selected pane, which is asked again whenever the window becomes
        // active, as its answer may have changed meanwhile.
        __okButton->setEnabled(pane->isOKButtonEnabled());
        __initButton->setEnabled(pane->isInitButtonEnabled());
    }
}

void TRDocPrefController::tabWillBeSelected(int index) {
    TRPreferenceController::tabWillBeSelected(index);
    if (TRPrefPane* pane = paneAt(index)) {
        __okButton->setEnabled(pane->isOKButtonEnabled());
        __initButton->setEnabled(pane->isInitButtonEnabled());
    }
}

}  // namespace wb::prefs
