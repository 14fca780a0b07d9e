/*
 * Runs a document's style sheet: a table of style templates over read-only views of the selected
 * one's settings. showWindow copies the document's preference and gives the copy its own style
 * manager; the actions change that copy, and a row change passes through
 * tableViewSelectionDidChange to refill the views from fresh TRStyleSummary objects. Editing
 * borrows the document's preference window, points it at the copy for one modal run and restores
 * it. OK hands the copy's template database to the document before applying the selected row,
 * Cancel discards it, and both finish in end(). The flags reloading_ and editing_ hold back
 * handlers while tables are filled or an edit is running.
 */
#include "wb/prefwindow/trstylesetupwindowcontroller.h"

#include <pwd.h>
#include <unistd.h>

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QUuid>
#include <QVBoxLayout>

#include "wb/alert.h"
#include "wb/edition.h"
#include "wb/editor_services.h"
#include "wb/plist_xml.h"
#include "wb/prefwindow/trpreferencecontroller.h"
#include "wb/prefwindow/trstylesummary.h"
#include "wb/settings_resources.h"
#include "wb/string_tables.h"
#include "wb/system_log.h"
#include "wb/trdocpreference.h"
#include "wb/trstylemanager.h"
#include "wb/tudocument.h"

namespace wb::prefs {

namespace {

const QString kStyleName = QStringLiteral("StyleName");

QString text(const char* key) { return wb::localizedString(QStringLiteral("TRStyle"), QString::fromLatin1(key)); }

// The choice lists of the English-to-Japanese renderings; empty when missing or unreadable.
wb::PlistDict readYakuModeList() {
    // A missing file gives an empty list quietly, while a file that is there but holds no
    // dictionary is logged. With an empty list the acronym page shows just its blank sample.
    bool found = false;
    const QByteArray bytes = wb::readResource(QStringLiteral("YakuModeEJ"), QStringLiteral("plist"), &found);
    if (!found) return {};
    QString error;
    const wb::PlistValue root = wb::readPlistXml(bytes, &error);
    if (!root.isDict()) wb::systemLog(QStringLiteral("TRStyleSetupWindowController : YakuModeEJ.plist unreadable: %1").arg(error));
    return root.toDict();
}

// The user's full name: the account description up to its first comma, else the login name.
QString userFullName() {
    // A description such as "Full Name,Room 4,," gives "Full Name". An empty one falls back to the
    // login name, and an account without an entry to the USER variable. The strings are converted
    // at once because getpwuid returns storage that a later call may overwrite.
    if (const passwd* pw = getpwuid(getuid())) {
        const QString gecos = QString::fromLocal8Bit(pw->pw_gecos ? pw->pw_gecos : "").section(QLatin1Char(','), 0, 0);
        if (!gecos.isEmpty()) return gecos;
        if (pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
    }
    return qEnvironmentVariable("USER");
}

// The Type column's text; a type outside these three leaves the cell blank.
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
    // Holds what the window had before the edit: its preference, mode and title. The tab and the
    // panes' state are not kept here but by saveUI, which has to run before this guard is
    // destroyed.
    EditGuard(TRDocPrefController& prefs, TRPreference* store, int mode, QString title)
        : prefs_(prefs), store_(store), mode_(mode), title_(std::move(title)) {}
    ~EditGuard() {
        // restoreUI still runs with the panes on the working copy; the document's own preference
        // comes back right after it. The copy must therefore outlive the guard, which editing_
        // ensures by holding off OK and Cancel.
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

TRStyleSetupWindowController::TRStyleSetupWindowController(TUDocument& document)
    : __document(&document), ej_(wb::Edition::current() == wb::EditionKind::EJ) {
    const QString edition = wb::Edition::suffix();
    // The position in this list is the tab index, and editStyleAction uses it to find the matching
    // pane. The first two labels depend on the edition and the other four are common to both. The
    // category() calls below must keep this order.
    categoryLabels_ = {QStringLiteral("PageRender") + edition, QStringLiteral("PageLexicon") + edition,
                       QStringLiteral("PageOutputMethod"),     QStringLiteral("PageLookupMode"),
                       QStringLiteral("PageEntryMeta"),        QStringLiteral("PageMemoryStore")};
    // Has to be read before makeTranslationCategory runs, since the acronym samples are built from
    // this list and are not rebuilt later.
    if (ej_) __yakuModeList = readYakuModeList();

    // Created without a parent, because the pair window is looked up at each showing. The QPointer
    // turns null if a later parent deletes the dialog first.
    auto* window = new QDialog;
    _window = window;
    window->setObjectName(QStringLiteral("TRStyleSetupWindow"));
    auto* layout = new QVBoxLayout(window);

    // The templates, with their buttons beside them.
    auto* templates = new QHBoxLayout;
    __styleTableView = new QTableWidget(0, 2, window);
    __styleTableView->setObjectName(QStringLiteral("styleTableView"));
    __styleTableView->setHorizontalHeaderLabels({text("Name"), text("Type")});
    __styleTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    __styleTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    __styleTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    __styleTableView->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    __styleTableView->verticalHeader()->hide();
    templates->addWidget(__styleTableView, 1);
    auto* side = new QVBoxLayout;
    // The outer lambda borrows locals and is used only inside this constructor. The click handler
    // outlives it and therefore copies the member pointer.
    const auto button = [&](QBoxLayout* box, const char* key, void (TRStyleSetupWindowController::*action)()) {
        auto* b = new QPushButton(text(key), window);
        box->addWidget(b);
        QObject::connect(b, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
        return b;
    };
    __newButton = button(side, "New", &TRStyleSetupWindowController::newStyleAction);
    __duplicateButton = button(side, "Duplicate", &TRStyleSetupWindowController::duplicateAction);
    __deleteButton = button(side, "Delete", &TRStyleSetupWindowController::deleteStyleAction);
    __editButton = button(side, "Edit", &TRStyleSetupWindowController::editStyleAction);
    side->addStretch(1);
    templates->addLayout(side);
    layout->addLayout(templates, 2);

    // One category per pane of the document's preference window, with the same titles.
    __settingCategoryTabView = new QTabWidget(window);
    __settingCategoryTabView->setObjectName(QStringLiteral("settingCategoryTabView"));
    __settingCategoryTabView->setUsesScrollButtons(false);
    // Titles use the same string table and "TR" keys as the preference window, with "&" doubled
    // because a single one would mark a shortcut.
    const auto category = [&](QWidget* page, const QString& label) {
        __settingCategoryTabView->addTab(page, wb::localizedString(QStringLiteral("Localizable"), QStringLiteral("TR") + label)
                                                   .replace(QLatin1Char('&'), QLatin1String("&&")));
    };
    category(makeTranslationCategory(ej_), categoryLabels_[0]);

    auto* dictionaries = new QWidget;
    auto* dictionariesLayout = new QVBoxLayout(dictionaries);
    __dictSettingTableView = makeSettingsTable(dictionaries, TRStyleSummary::Dictionary);
    dictionariesLayout->addWidget(__dictSettingTableView, 1);
    auto* learning = new QFormLayout;
    learning->addRow(text("UseLearnDictTitle"), makeField(QStringLiteral("useLearnDict"), dictionaries));
    learning->addRow(text("LearnDictColorTitle"), makeField(QStringLiteral("learnDictColor"), dictionaries));
    dictionariesLayout->addLayout(learning);
    category(dictionaries, categoryLabels_[1]);

    auto* generation = new QWidget;
    auto* generationLayout = new QVBoxLayout(generation);
    __generateMethodSettingTableView = makeSettingsTable(generation, TRStyleSummary::GenerateMethod);
    generationLayout->addWidget(__generateMethodSettingTableView);
    category(generation, categoryLabels_[2]);

    auto* search = new QWidget;
    auto* searchLayout = new QVBoxLayout(search);
    __searchModeSettingTableView = makeSettingsTable(search, TRStyleSummary::SearchMode);
    searchLayout->addWidget(__searchModeSettingTableView, 1);
    auto* results = new QFormLayout;
    results->addRow(text("SearchResultTranFlagTitle"), makeField(QStringLiteral("searchResultTranFlag"), search));
    results->addRow(text("SearchResultRegInfoFlagTitle"), makeField(QStringLiteral("searchResultRegInfoFlag"), search));
    searchLayout->addLayout(results);
    category(search, categoryLabels_[3]);

    auto* registration = new QWidget;
    auto* registrationLayout = new QFormLayout(registration);
    // Puts a value and its automatic mark on one row. The mark's field is held to the width of
    // four letters M, leaving the rest of the row to the value.
    const auto withAutoFlag = [&](const char* title, const QString& field, const QString& flag) {
        auto* row = new QHBoxLayout;
        row->addWidget(makeField(field, registration), 1);
        row->addWidget(new QLabel(text("RegInfoAutoFlagTitle"), registration));
        QLineEdit* mark = makeField(flag, registration);
        mark->setMaximumWidth(mark->fontMetrics().horizontalAdvance(QStringLiteral("MMMM")));
        row->addWidget(mark);
        registrationLayout->addRow(text(title), row);
    };
    withAutoFlag("RegInfoAuthorTitle", QStringLiteral("regInfoAuthor"), QStringLiteral("regInfoAuthorAutoFlag"));
    withAutoFlag("RegInfoDateTitle", QStringLiteral("regInfoDate"), QStringLiteral("regInfoDateAutoFlag"));
    withAutoFlag("RegInfoDocumentNameTitle", QStringLiteral("regInfoDocumentName"),
                 QStringLiteral("regInfoDocumentNameAutoFlag"));
    // The comment can have several lines, so it is no QLineEdit and is not in fields_; setField
    // cannot reach it, and summaryFieldText treats its name separately.
    __regInfoCommentText = new QPlainTextEdit(registration);
    __regInfoCommentText->setObjectName(QStringLiteral("regInfoComment"));
    __regInfoCommentText->setReadOnly(true);
    __regInfoCommentText->setMaximumHeight(__regInfoCommentText->fontMetrics().lineSpacing() * 4);
    registrationLayout->addRow(text("RegInfoCommentTitle"), __regInfoCommentText);
    registrationLayout->addRow(text("RegInfoTranFlagTitle"), makeField(QStringLiteral("regInfoTranFlag"), registration));
    registrationLayout->addRow(text("RegInfoHideConfirmationTitle"),
                               makeField(QStringLiteral("regInfoHideConfirmation"), registration));
    registrationLayout->addRow(text("RegInfoAutoRegistOnCloseTitle"),
                               makeField(QStringLiteral("regInfoAutoRegistOnClose"), registration));
    category(registration, categoryLabels_[4]);

    auto* memories = new QWidget;
    auto* memoriesLayout = new QVBoxLayout(memories);
    __transMemSettingTableView = makeSettingsTable(memories, TRStyleSummary::TransMem);
    memoriesLayout->addWidget(__transMemSettingTableView);
    category(memories, categoryLabels_[5]);
    layout->addWidget(__settingCategoryTabView, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    button(buttons, "Cancel", &TRStyleSetupWindowController::cancelAction);
    button(buttons, "OK", &TRStyleSetupWindowController::okAction)->setDefault(true);
    layout->addLayout(buttons);
    window->resize(640, 600);

    QObject::connect(__styleTableView, &QTableWidget::itemSelectionChanged, this, [this] {
        // Filling the table and selecting rows from code also change the selection. Those changes
        // are ignored here, and selectRow calls the handler itself once the table is consistent.
        if (!reloading_) tableViewSelectionDidChange();
    });
    QObject::connect(__styleTableView, &QTableWidget::cellDoubleClicked, this, [this] { editStyleAction(); });
    // Closing the sheet (or Escape) is Cancel.
    QObject::connect(window, &QDialog::rejected, this, [this] {
        // end() drops the working copy before it calls done(), so the rejected signal of a Cancel
        // finds no copy and stops here. Escape or the close button finds one and goes through
        // cancelAction. During an edit the copy is still in use, so nothing is cancelled.
        if (__workDocPref && !editing_) cancelAction();
    });
}

QWidget* TRStyleSetupWindowController::makeTranslationCategory(bool ej) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    if (!ej) {
        // The Japanese-to-English options fit one table.
        __tranSettingTableView = makeSettingsTable(page, TRStyleSummary::TranslationMethod);
        layout->addWidget(__tranSettingTableView);
        return page;
    }
    // English to Japanese: a pop-up chooses the method table, the renderings or the acronyms.
    __translateEJView = page;
    __translateEJPopup = new QComboBox(page);
    __translateEJPopup->setObjectName(QStringLiteral("translateEJPopup"));
    // The item order must match the order in which pages are added to the stack below, because
    // popupDidChange uses the item's index as the page's: 0 methods, 1 renderings, 2 acronyms.
    __translateEJPopup->addItems({text("TransMethodPage"), text("SpecificationPage"), text("AcronymPage")});
    layout->addWidget(__translateEJPopup, 0, Qt::AlignLeft);
    __translateEJTabView = new QStackedWidget(page);
    __translateEJTransMethodTableView = makeSettingsTable(__translateEJTabView, TRStyleSummary::TranslationMethod);
    __translateEJTabView->addWidget(__translateEJTransMethodTableView);
    __translateEJSpecificationTableView = makeSettingsTable(__translateEJTabView, TRStyleSummary::Specification);
    __translateEJTabView->addWidget(__translateEJSpecificationTableView);
    auto* acronyms = new QWidget(__translateEJTabView);
    auto* acronymsLayout = new QFormLayout(acronyms);
    __translateEJAcronymTextField = makeField(QStringLiteral("acronym"), acronyms);
    acronymsLayout->addRow(text("AcronymTitle"), __translateEJAcronymTextField);
    // One sample per choice, as the options pane shows them; the last page is blank, for an
    // index outside the list.
    __translateEJAcronymSampleTabView = new QStackedWidget(acronyms);
    // The page number equals the choice's position in the list, which lets a stored index select
    // its sample directly. An empty list leaves the blank page alone, at index 0.
    const wb::PlistArray choices =
        __yakuModeList.value(QStringLiteral("TRAcronymTran")).toDict().value(QStringLiteral("YakuList")).toArray();
    for (const wb::PlistValue& choice : choices) {
        __translateEJAcronymSampleTabView->addWidget(new QLabel(
            wb::localizedString(QStringLiteral("PageRenderEJ"), QStringLiteral("AcronymSample"))
                .replace(QLatin1String("%@"), choice.toString()),
            acronyms));
    }
    __translateEJAcronymSampleTabView->addWidget(new QLabel(acronyms));
    acronymsLayout->addRow(QString(), __translateEJAcronymSampleTabView);
    __translateEJTabView->addWidget(acronyms);
    layout->addWidget(__translateEJTabView, 1);
    QObject::connect(__translateEJPopup, &QComboBox::currentIndexChanged, this,
                     [this](int index) { popupDidChange(index); });
    return page;
}

// Sets up the columns once, from the same identifiers that fillTable later uses for the cells, so
// headers and contents stay in step. The table starts without rows and takes neither selection,
// editing nor focus.
QTableWidget* TRStyleSetupWindowController::makeSettingsTable(QWidget* parent, int table) {
    const QStringList columns = TRStyleSummary::columns(TRStyleSummary::Table(table));
    auto* view = new QTableWidget(0, int(columns.size()), parent);
    QStringList titles;
    for (const QString& column : columns) titles.append(TRStyleSummary::columnTitle(column));
    view->setHorizontalHeaderLabels(titles);
    view->setProperty("summaryTable", table);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setFocusPolicy(Qt::NoFocus);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return view;
}

// Registers the field under its name for setField and summaryFieldText. A name used twice would
// leave the first field out of reach, so names must be unique. The parent widget owns the field;
// fields_ just points to it.
QLineEdit* TRStyleSetupWindowController::makeField(const QString& name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    fields_.insert(name, field);
    return field;
}

// Takes the child widgets with it, and does nothing when the dialog was already deleted together
// with a parent window.
TRStyleSetupWindowController::~TRStyleSetupWindowController() { delete _window.data(); }

void TRStyleSetupWindowController::install() {
    ::TRStyleSetupSheet::setFactory(
        [](TUDocument& document) { return std::make_unique<TRStyleSetupWindowController>(document); });
}

void TRStyleSetupWindowController::showWindow() {
    // The old manager goes before the preference it was built on, since it was given a reference
    // to it.
    __workStyleManager.reset();
    __workDocPref.reset();
    std::unique_ptr<TRPreference> copy = __document->pref().mutableCopy();
    // mutableCopy returns the base type; the cast relies on the copy of a document preference
    // being a document preference too. Ownership moves over with release().
    __workDocPref.reset(static_cast<TRDocPreference*>(copy.release()));
    __workStyleManager = std::make_unique<TRStyleManager>(*__workDocPref, __document->dicManager());
    returnCode_ = -1;
    reloadStyleTable();
    // The copy carries the document's selected index, so the sheet opens on the style in use. This
    // call also fills the settings views, which reloadStyleTable does not do.
    selectRow(__workDocPref->selectedStyleTemplateIndex());
    QWidget* parent = nullptr;
    if (TUPairCon* con = __document->pairCon()) parent = qobject_cast<QWidget*>(con->window());
    if (parent) parent = parent->window();
    // Reparenting has to repeat the window flags, or the dialog would turn into a child widget
    // inside the pair window. Without a pair window the parent is null and the sheet stands alone.
    if (_window->parentWidget() != parent) _window->setParent(parent, _window->windowFlags() | Qt::Dialog);
    _window->setWindowModality(parent ? Qt::WindowModal : Qt::NonModal);
    _window->open();
}

int TRStyleSetupWindowController::selectedRow() const { return __styleTableView->currentRow(); }

std::optional<wb::PlistDict> TRStyleSetupWindowController::selectedStyleTemplate() const {
    if (!__workDocPref) return std::nullopt;
    const int row = selectedRow();
    // The current row is -1 when nothing is selected, and it can lag behind the store between a
    // change and the table's reload, so both ends are checked. Callers take nullopt as no
    // selection.
    if (row < 0 || row >= __workDocPref->styleTemplateCount()) return std::nullopt;
    return __workDocPref->styleTemplateAtIndex(row);
}

// Follows the same row rule as selectedStyleTemplate. A nullopt here goes on into the summary,
// which then shows empty tables and blank fields.
std::optional<wb::PlistDict> TRStyleSetupWindowController::selectedStyleData() const {
    if (!__workDocPref) return std::nullopt;
    const int row = selectedRow();
    if (row < 0 || row >= __workDocPref->styleTemplateCount()) return std::nullopt;
    return __workDocPref->styleDataAtIndex(row);
}

void TRStyleSetupWindowController::reloadStyleTable() {
    // Covers the refill, during which the selection may move. The method does not select a row or
    // refresh the settings, so callers follow it with selectRow.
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
    // selectedRow() reads the current cell, while the highlight comes from the selection, so both
    // are set. The signals are held back and the handler is called once by hand, which also covers
    // a row that was already selected and would emit nothing.
    __styleTableView->setCurrentCell(row, 0);
    __styleTableView->selectRow(row);
    reloading_ = false;
    tableViewSelectionDidChange();
}

void TRStyleSetupWindowController::tableViewSelectionDidChange() {
    const int row = selectedRow();
    // The working copy follows the table, so its own selected index stays equal to the highlighted
    // row.
    if (__workDocPref && row >= 0) __workDocPref->changeStyleTemplateIndex(row);
    const int type = TRStyleManager::styleTypeWithStyleTemplate(selectedStyleTemplate());
    // Presets cannot be deleted. With no selection the type is asked of nullopt, and the button is
    // enabled only if the answer is one of these two types.
    __deleteButton->setEnabled(type == TRStyleManager::kStyleTypeUser || type == TRStyleManager::kStyleTypeForeign);
    reloadAllSetting();
}

void TRStyleSetupWindowController::popupDidChange(int index) {
    // A combo box reports -1 when it has no current item, and the stack is null in the other
    // edition.
    if (__translateEJTabView && index >= 0 && index < __translateEJTabView->count())
        __translateEJTabView->setCurrentIndex(index);
}

namespace {

// What the sheet shows of the selected template, with the document's context.
std::unique_ptr<TRStyleSummary> summaryOf(const std::optional<wb::PlistDict>& styleData, TUDocument& document,
                                          bool ej, const wb::PlistDict& yakuModeList) {
    // Built anew for each use, so there is no cached summary to invalidate after an edit or a row
    // change. Name, window title and time are gathered at that moment; without a pair window the
    // title stays empty.
    TRStyleSummary::Context context;
    context.ej = ej;
    context.yakuModeList = yakuModeList;
    context.fullName = userFullName();
    if (TUPairCon* con = document.pairCon())
        if (auto* window = qobject_cast<QWidget*>(con->window())) context.documentTitle = window->window()->windowTitle();
    context.now = QDateTime::currentDateTime();
    return std::make_unique<TRStyleSummary>(styleData, std::move(context));
}

}  // namespace

void TRStyleSetupWindowController::fillTable(QTableWidget* view, int table) {
    // Lets reloadTranSetting name the tables of both editions and fill those that exist.
    if (!view) return;
    const auto summary = summaryOf(selectedStyleData(), *__document, ej_, __yakuModeList);
    const auto t = TRStyleSummary::Table(table);
    const QStringList columns = TRStyleSummary::columns(t);
    const int rows = summary->rowCount(t);
    view->clearContents();
    view->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        for (int c = 0; c < columns.size(); ++c) {
            auto* item = new QTableWidgetItem(summary->cell(t, row, columns[c]));
            const QColor color = summary->cellColor(t, row, columns[c]);
            // An invalid colour means the cell has none of its own, and the table's normal text
            // colour is left in place. The table takes ownership of the item in setItem.
            if (color.isValid()) item->setForeground(color);
            view->setItem(row, c, item);
        }
    }
}

void TRStyleSetupWindowController::setField(const QString& name, const QString& value, const QColor& color) {
    QLineEdit* field = fields_.value(name);
    if (!field) return;
    field->setText(value);
    QPalette palette = field->palette();
    // The colour is set back to the style's standard one when none is given; otherwise the colour
    // of the previously selected template would remain in the field.
    palette.setColor(QPalette::Text, color.isValid() ? color : field->style()->standardPalette().color(QPalette::Text));
    field->setPalette(palette);
}

QString TRStyleSetupWindowController::summaryFieldText(const QString& name) const {
    if (name == QLatin1String("regInfoComment")) return __regInfoCommentText->toPlainText();
    const QLineEdit* field = fields_.value(name);
    return field ? field->text() : QString();
}

void TRStyleSetupWindowController::reloadAllSetting() {
    reloadTranSetting();
    reloadDictSetting();
    reloadGenerateMethodSetting();
    reloadSearchModeSetting();
    reloadRegInfoSetting();
    reloadTransMemSetting();
}

void TRStyleSetupWindowController::reloadTranSetting() {
    fillTable(__tranSettingTableView, TRStyleSummary::TranslationMethod);
    fillTable(__translateEJTransMethodTableView, TRStyleSummary::TranslationMethod);
    fillTable(__translateEJSpecificationTableView, TRStyleSummary::Specification);
    // The other edition built no acronym widgets, so the sample stack below would be null.
    if (!ej_) return;
    const auto summary = summaryOf(selectedStyleData(), *__document, ej_, __yakuModeList);
    setField(QStringLiteral("acronym"), summary->acronym());
    // A stored index outside the choices shows the blank last page.
    const int index = summary->acronymIndex();
    // With three choices the stack has four pages and the blank one is page 3. A stored 1 shows
    // page 1, while -1 or 5 shows page 3.
    const int blank = __translateEJAcronymSampleTabView->count() - 1;
    __translateEJAcronymSampleTabView->setCurrentIndex(index >= 0 && index < blank ? index : blank);
}

void TRStyleSetupWindowController::reloadDictSetting() {
    fillTable(__dictSettingTableView, TRStyleSummary::Dictionary);
    const auto summary = summaryOf(selectedStyleData(), *__document, ej_, __yakuModeList);
    setField(QStringLiteral("useLearnDict"), summary->useLearnDict());
    const QColor color = summary->learnDictColor();
    // The colour is shown as a square mark drawn in it; without a valid colour the field is
    // emptied.
    setField(QStringLiteral("learnDictColor"), color.isValid() ? text("BlackSquareMark") : QString(), color);
}

void TRStyleSetupWindowController::reloadGenerateMethodSetting() {
    fillTable(__generateMethodSettingTableView, TRStyleSummary::GenerateMethod);
}

void TRStyleSetupWindowController::reloadSearchModeSetting() {
    fillTable(__searchModeSettingTableView, TRStyleSummary::SearchMode);
    const auto summary = summaryOf(selectedStyleData(), *__document, ej_, __yakuModeList);
    setField(QStringLiteral("searchResultTranFlag"), summary->searchResultTranFlag());
    setField(QStringLiteral("searchResultRegInfoFlag"), summary->searchResultRegInfoFlag());
}

void TRStyleSetupWindowController::reloadRegInfoSetting() {
    const auto summary = summaryOf(selectedStyleData(), *__document, ej_, __yakuModeList);
    setField(QStringLiteral("regInfoAuthor"), summary->regInfoAuthor());
    setField(QStringLiteral("regInfoDate"), summary->regInfoDate());
    setField(QStringLiteral("regInfoDocumentName"), summary->regInfoDocumentName());
    setField(QStringLiteral("regInfoAuthorAutoFlag"), summary->regInfoAuthorAutoFlag());
    setField(QStringLiteral("regInfoDateAutoFlag"), summary->regInfoDateAutoFlag());
    setField(QStringLiteral("regInfoDocumentNameAutoFlag"), summary->regInfoDocumentNameAutoFlag());
    __regInfoCommentText->setPlainText(summary->regInfoComment());
    setField(QStringLiteral("regInfoTranFlag"), summary->regInfoTranFlag());
    setField(QStringLiteral("regInfoHideConfirmation"), summary->regInfoHideConfirmation());
    setField(QStringLiteral("regInfoAutoRegistOnClose"), summary->regInfoAutoRegistOnClose());
}

void TRStyleSetupWindowController::reloadTransMemSetting() {
    fillTable(__transMemSettingTableView, TRStyleSummary::TransMem);
}

QString TRStyleSetupWindowController::uniqueName(const QString& base) const {
    const QStringList names = __workDocPref ? __workDocPref->styleTemplateNameArray() : QStringList();
    // The scan starts again from the first template after each match.
    QString candidate = base;
    // The plain base is tried first, then base1, base2 and so on until one is free. With
    // "NewStyle" and "NewStyle1" taken the result is "NewStyle2"; with "NewStyle" and "NewStyle2"
    // the gap is filled with "NewStyle1". The loop ends because the list of names is finite.
    for (int n = 1; names.contains(candidate); ++n) candidate = base + QString::number(n);
    return candidate;
}

QString TRStyleSetupWindowController::makeNewName() const { return uniqueName(text("NewStyle")); }

QString TRStyleSetupWindowController::makeDuplicatedName(const QString& name) const {
    // The suffix is added to whatever the source is called, so copying a copy adds it again.
    // Copying the same source twice gives the suffixed name and then that name with 1.
    return uniqueName(name + text("Of Copy"));
}

void TRStyleSetupWindowController::appendAndSelect(const wb::PlistDict& styleTemplate) {
    std::optional<wb::PlistArray> templates = __workDocPref->styleTemplateArray();
    if (!templates) return;
    // The append has to reach the working copy's own list through this array, because
    // reloadStyleTable counts the rows from the working copy. The new template is last: five
    // templates after the append select row 4.
    templates->append(styleTemplate);
    reloadStyleTable();
    selectRow(int(templates->size()) - 1);
}

void TRStyleSetupWindowController::newStyleAction() {
    if (!__workDocPref) return;
    // The document's style manager makes the template, but it is added to the working copy. Name,
    // type and signature are then overwritten, the name after a look at the copy's names, so that
    // it does not clash with an unsaved one.
    wb::PlistDict t = __document->styleManager().makeNewStyleTemplate(false);
    t.set(kStyleName, makeNewName());
    t.set(QStringLiteral("StyleType"), QStringLiteral("User"));
    t.set(QStringLiteral("Signature"), QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    appendAndSelect(t);
}

void TRStyleSetupWindowController::duplicateAction() {
    const std::optional<wb::PlistDict> source = selectedStyleTemplate();
    if (!source) return;
    // A deep copy, so the new name, type and signature, and later edits of nested settings, do not
    // reach the source. Being of type User, the duplicate of a preset can be deleted. The fresh
    // UUID gives it a signature apart from its source's.
    wb::PlistDict t = source->deepCopy();
    t.set(kStyleName, makeDuplicatedName(source->value(kStyleName).toString()));
    t.set(QStringLiteral("StyleType"), QStringLiteral("User"));
    t.set(QStringLiteral("Signature"), QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    appendAndSelect(t);
}

void TRStyleSetupWindowController::deleteStyleAction() {
    const std::optional<wb::PlistDict> t = selectedStyleTemplate();
    // The button's state stands for the type check made when the row was selected, so a direct
    // call obeys the same rule as a click.
    if (!t || !__deleteButton->isEnabled()) return;
    wb::Alert alert;
    alert.message = wb::localizedString(QStringLiteral("Message"), QStringLiteral("Remove Style"));
    alert.informativeText =
        wb::localizedString(QStringLiteral("Message"), QStringLiteral("Are you sure that you will remove the style %@."))
            .replace(QLatin1String("%@"), t->value(kStyleName).toString());
    alert.buttons = {wb::localizedString(QStringLiteral("Localizable"), QStringLiteral("OK")),
                     wb::localizedString(QStringLiteral("Localizable"), QStringLiteral("Cancel"))};
    alert.window = _window;
    // The result is the position in the button list above, where 0 is OK; anything else leaves the
    // template in place.
    if (wb::showAlert(alert) != 0) return;
    std::optional<wb::PlistArray> templates = __workDocPref->styleTemplateArray();
    int row = selectedRow();
    templates->removeAt(row);
    // The row keeps its number, so the template that moved up gets selected. Deleting row 1 of
    // four selects the new row 1; deleting row 3 leaves three templates and selects row 2.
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
    // The preference window runs its own event loop during the edit, so the sheet's handlers can
    // still be called. The flag turns away OK, Cancel, closing and a second edit, and this struct
    // clears it on each return. It is declared before the guard, hence cleared after the window
    // has been put back.
    struct Editing {
        bool& flag;
        ~Editing() { flag = false; }
    } editing{editing_};
    const int mode = prefs->controllerMode();
    // The borrowed run must not synchronize the copy, announce changes or overwrite the stored tab
    // index. The modal bit makes showWindow below wait until the window ends.
    prefs->setControllerMode(kPrefModeNoSynchronize | kPrefModeNoNotification | kPrefModeModal | kPrefModeNoTabIndexSave);
    // The window may not have been built yet, and its title and tabs are needed before it is
    // shown.
    prefs->loadWindow();
    const QString title = prefs->window()->windowTitle();
    prefs->window()->setWindowTitle(text("EditStyle"));
    TRPreference* store = prefs->pref();
    prefs->setPref(__workDocPref.get());
    EditGuard guard(*prefs, store, mode, title);
    prefs->saveUI();
    prefs->resetUI();
    // Has to come before showWindow, which fills the panes and takes the Cancel snapshot from the
    // working copy. That way the window opens on this template, and its Cancel returns to this
    // template's values.
    __workStyleManager->applyStyleTemplateAtIndex(row);
    // The pane of this sheet's category; the window's own tab when that pane is missing.
    const int category = __settingCategoryTabView->currentIndex();
    // Goes by label, not by number, because a pane that failed to load leaves no gap among the
    // tabs. Category 2 is "PageOutputMethod"; if the first pane is missing, its tab is 1.
    int tab = category >= 0 && category < categoryLabels_.size() ? prefs->paneIndexWithLabel(categoryLabels_[category]) : -1;
    if (tab < 0) tab = prefs->selectedTabIndex();
    prefs->showWindow(_window, tab);
    // Reached after OK and after Cancel alike. After a Cancel the working copy's values have
    // already been set back to the snapshot.
    __workStyleManager->syncWorkStyleDataToCurTemplate();
    __workStyleManager->rebuildDictForAllTemplates();
    reloadAllSetting();
}

void TRStyleSetupWindowController::end(int code) {
    returnCode_ = code;
    // The copy is dropped before done(), which makes the rejected handler ignore this close. The
    // document's pop-up and side panel are refreshed in between, after OK or Cancel has settled
    // the document's styles.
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
    // Read first and applied after the database is handed over, since the row counts in the edited
    // list. If template 0 was deleted in the sheet, the others moved up by one, and the same row
    // in the document's old list would be a different style.
    const int row = selectedRow();
    __document->pref().setStyleTemplateDatabase(__workDocPref->styleTemplateDatabase());
    __document->applyStyleTemplateAtIndex(row);
    end(1);
}

void TRStyleSetupWindowController::cancelAction() {
    if (!__workDocPref || editing_) return;
    __workDocPref.reset();
    // The working style manager was given the document's dictionary manager, so a rebuild during
    // an edit went through a shared object. Cancel therefore rebuilds once more, this time from
    // the document's own style manager.
    __document->styleManager().rebuildDictForAllTemplates();
    end(0);
}

}  // namespace wb::prefs
