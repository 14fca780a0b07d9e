#include "wb/prefwindow/trstylesetupwindowcontroller.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QUuid>
#include <QVBoxLayout>

#include "wb/alert.h"
#include "wb/editor_services.h"
#include "wb/prefwindow/trpreferencecontroller.h"
#include "wb/string_tables.h"
#include "wb/trdocpreference.h"
#include "wb/trstylemanager.h"
#include "wb/tudocument.h"

namespace wb::prefs {

namespace {

const QString kStyleName = QStringLiteral("StyleName");

QString text(const char* key) { return wb::localizedString(QStringLiteral("TRStyle"), QString::fromLatin1(key)); }

QString typeText(const wb::PlistDict& styleTemplate) {
    switch (TRStyleManager::styleTypeWithStyleTemplate(styleTemplate)) {
    case TRStyleManager::kStyleTypePreset:
        return text("System");
    case TRStyleManager::kStyleTypeUser:
        return text("User");
    case TRStyleManager::kStyleTypeForeign:
        return text("AnotherSystem");
    default:
        return QString();
    }
}

// Puts the borrowed preference window back on every way out of an edit.
class EditGuard {
public:
    EditGuard(TRDocPrefController& prefs, TRPreference* store, int mode, QString title)
        : prefs_(prefs), store_(store), mode_(mode), title_(std::move(title)) {}
    ~EditGuard() {
        prefs_.restoreUI();
        prefs_.setPref(store_);
        prefs_.setControllerMode(mode_);
        if (prefs_.window()) prefs_.window()->setWindowTitle(title_);
    }
    EditGuard(const EditGuard&) = delete;
    EditGuard& operator=(const EditGuard&) = delete;

private:
    TRDocPrefController& prefs_;
    TRPreference* store_;
    int mode_;
    QString title_;
};

}  // namespace

TRStyleSetupWindowController::TRStyleSetupWindowController(TUDocument& document) : __document(&document) {
    auto* window = new QDialog;
    _window = window;
    window->setObjectName(QStringLiteral("TRStyleSetupWindow"));
    auto* layout = new QVBoxLayout(window);
    __styleTableView = new QTableWidget(0, 2, window);
    __styleTableView->setHorizontalHeaderLabels({text("Name"), text("Type")});
    __styleTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    __styleTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    __styleTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    __styleTableView->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    __styleTableView->verticalHeader()->hide();
    layout->addWidget(__styleTableView, 1);
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* key, void (TRStyleSetupWindowController::*action)()) {
        auto* b = new QPushButton(text(key), window);
        buttons->addWidget(b);
        QObject::connect(b, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
        return b;
    };
    __newButton = button("New", &TRStyleSetupWindowController::newStyleAction);
    __duplicateButton = button("Duplicate", &TRStyleSetupWindowController::duplicateAction);
    __deleteButton = button("Delete", &TRStyleSetupWindowController::deleteStyleAction);
    __editButton = button("Edit", &TRStyleSetupWindowController::editStyleAction);
    buttons->addStretch(1);
    button("Cancel", &TRStyleSetupWindowController::cancelAction);
    button("OK", &TRStyleSetupWindowController::okAction)->setDefault(true);
    layout->addLayout(buttons);
    QObject::connect(__styleTableView, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!reloading_) tableViewSelectionDidChange();
    });
    QObject::connect(__styleTableView, &QTableWidget::cellDoubleClicked, this, [this] { editStyleAction(); });
    // Closing the sheet (or Escape) is Cancel.
    QObject::connect(window, &QDialog::rejected, this, [this] {
        if (__workDocPref && !editing_) cancelAction();
    });
}

TRStyleSetupWindowController::~TRStyleSetupWindowController() { delete _window.data(); }

void TRStyleSetupWindowController::install() {
    ::TRStyleSetupSheet::setFactory(
        [](TUDocument& document) { return std::make_unique<TRStyleSetupWindowController>(document); });
}

void TRStyleSetupWindowController::showWindow() {
    __workStyleManager.reset();
    __workDocPref.reset();
    std::unique_ptr<TRPreference> copy = __document->pref().mutableCopy();
    __workDocPref.reset(static_cast<TRDocPreference*>(copy.release()));
    __workStyleManager = std::make_unique<TRStyleManager>(*__workDocPref, __document->dicManager());
    returnCode_ = -1;
    reloadStyleTable();
    selectRow(__workDocPref->selectedStyleTemplateIndex());
    QWidget* parent = nullptr;
    if (TUPairCon* con = __document->pairCon()) parent = qobject_cast<QWidget*>(con->window());
    if (parent) parent = parent->window();
    if (_window->parentWidget() != parent) _window->setParent(parent, _window->windowFlags() | Qt::Dialog);
    _window->setWindowModality(parent ? Qt::WindowModal : Qt::NonModal);
    _window->open();
}

int TRStyleSetupWindowController::selectedRow() const { return __styleTableView->currentRow(); }

std::optional<wb::PlistDict> TRStyleSetupWindowController::selectedStyleTemplate() const {
    if (!__workDocPref) return std::nullopt;
    const int row = selectedRow();
    if (row < 0 || row >= __workDocPref->styleTemplateCount()) return std::nullopt;
    return __workDocPref->styleTemplateAtIndex(row);
}

std::optional<wb::PlistDict> TRStyleSetupWindowController::selectedStyleData() const {
    if (!__workDocPref) return std::nullopt;
    const int row = selectedRow();
    if (row < 0 || row >= __workDocPref->styleTemplateCount()) return std::nullopt;
    return __workDocPref->styleDataAtIndex(row);
}

void TRStyleSetupWindowController::reloadStyleTable() {
    reloading_ = true;
    const int count = __workDocPref ? __workDocPref->styleTemplateCount() : 0;
    __styleTableView->setRowCount(count);
    for (int row = 0; row < count; ++row) {
        const wb::PlistDict t = __workDocPref->styleTemplateAtIndex(row).value_or(wb::PlistDict{});
        __styleTableView->setItem(row, 0, new QTableWidgetItem(t.value(kStyleName).toString()));
        __styleTableView->setItem(row, 1, new QTableWidgetItem(typeText(t)));
    }
    reloading_ = false;
}

void TRStyleSetupWindowController::selectRow(int row) {
    reloading_ = true;
    __styleTableView->setCurrentCell(row, 0);
    __styleTableView->selectRow(row);
    reloading_ = false;
    tableViewSelectionDidChange();
}

void TRStyleSetupWindowController::tableViewSelectionDidChange() {
    const int row = selectedRow();
    if (__workDocPref && row >= 0) __workDocPref->changeStyleTemplateIndex(row);
    const int type = TRStyleManager::styleTypeWithStyleTemplate(selectedStyleTemplate());
    __deleteButton->setEnabled(type == TRStyleManager::kStyleTypeUser || type == TRStyleManager::kStyleTypeForeign);
}

QString TRStyleSetupWindowController::uniqueName(const QString& base) const {
    const QStringList names = __workDocPref ? __workDocPref->styleTemplateNameArray() : QStringList();
    // The scan starts again from the first template after each match.
    QString candidate = base;
    for (int n = 1; names.contains(candidate); ++n) candidate = base + QString::number(n);
    return candidate;
}

QString TRStyleSetupWindowController::makeNewName() const { return uniqueName(text("NewStyle")); }

QString TRStyleSetupWindowController::makeDuplicatedName(const QString& name) const {
    return uniqueName(name + text("Of Copy"));
}

void TRStyleSetupWindowController::appendAndSelect(const wb::PlistDict& styleTemplate) {
    std::optional<wb::PlistArray> templates = __workDocPref->styleTemplateArray();
    if (!templates) return;
    templates->append(styleTemplate);
    reloadStyleTable();
    selectRow(int(templates->size()) - 1);
}

void TRStyleSetupWindowController::newStyleAction() {
    if (!__workDocPref) return;
    wb::PlistDict t = __document->styleManager().makeNewStyleTemplate(false);
    t.set(kStyleName, makeNewName());
    t.set(QStringLiteral("StyleType"), QStringLiteral("User"));
    t.set(QStringLiteral("Signature"), QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    appendAndSelect(t);
}

void TRStyleSetupWindowController::duplicateAction() {
    const std::optional<wb::PlistDict> source = selectedStyleTemplate();
    if (!source) return;
    wb::PlistDict t = source->deepCopy();
    t.set(kStyleName, makeDuplicatedName(source->value(kStyleName).toString()));
    t.set(QStringLiteral("StyleType"), QStringLiteral("User"));
    t.set(QStringLiteral("Signature"), QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    appendAndSelect(t);
}

void TRStyleSetupWindowController::deleteStyleAction() {
    const std::optional<wb::PlistDict> t = selectedStyleTemplate();
    if (!t || !__deleteButton->isEnabled()) return;
    wb::Alert alert;
    alert.message = wb::localizedString(QStringLiteral("Message"), QStringLiteral("Remove Style"));
    alert.informativeText =
        wb::localizedString(QStringLiteral("Message"), QStringLiteral("Are you sure that you will remove the style %@."))
            .replace(QLatin1String("%@"), t->value(kStyleName).toString());
    alert.buttons = {wb::localizedString(QStringLiteral("Localizable"), QStringLiteral("OK")),
                     wb::localizedString(QStringLiteral("Localizable"), QStringLiteral("Cancel"))};
    alert.window = _window;
    if (wb::showAlert(alert) != 0) return;
    std::optional<wb::PlistArray> templates = __workDocPref->styleTemplateArray();
    int row = selectedRow();
    templates->removeAt(row);
    if (row >= templates->size()) row = std::max(0, int(templates->size()) - 1);
    __workDocPref->changeStyleTemplateIndex(row);
    reloadStyleTable();
    selectRow(row);
}

void TRStyleSetupWindowController::editStyleAction() {
    auto* prefs = dynamic_cast<TRDocPrefController*>(&__document->docPrefController());
    const int row = selectedRow();
    if (!prefs || !__workDocPref || row < 0 || editing_) return;
    // The working copy stays until the edit ends.
    editing_ = true;
    struct Editing {
        bool& flag;
        ~Editing() { flag = false; }
    } editing{editing_};
    const int mode = prefs->controllerMode();
    prefs->setControllerMode(kPrefModeNoSynchronize | kPrefModeNoNotification | kPrefModeModal | kPrefModeNoTabIndexSave);
    prefs->loadWindow();
    const QString title = prefs->window()->windowTitle();
    prefs->window()->setWindowTitle(text("EditStyle"));
    TRPreference* store = prefs->pref();
    prefs->setPref(__workDocPref.get());
    EditGuard guard(*prefs, store, mode, title);
    prefs->saveUI();
    prefs->resetUI();
    __workStyleManager->applyStyleTemplateAtIndex(row);
    prefs->showWindow(_window, prefs->selectedTabIndex());
    __workStyleManager->syncWorkStyleDataToCurTemplate();
    __workStyleManager->rebuildDictForAllTemplates();
}

void TRStyleSetupWindowController::end(int code) {
    returnCode_ = code;
    __workStyleManager.reset();
    __workDocPref.reset();
    if (TUPairCon* con = __document->pairCon()) {
        con->updateStylePopup();
        con->syncSidePanel();
    }
    if (_window) _window->done(code);
}

void TRStyleSetupWindowController::okAction() {
    if (!__workDocPref || editing_) return;
    const int row = selectedRow();
    __document->pref().setStyleTemplateDatabase(__workDocPref->styleTemplateDatabase());
    __document->applyStyleTemplateAtIndex(row);
    end(1);
}

void TRStyleSetupWindowController::cancelAction() {
    if (!__workDocPref || editing_) return;
    __workDocPref.reset();
    __document->styleManager().rebuildDictForAllTemplates();
    end(0);
}

}  // namespace wb::prefs
