#pragma once
// TRStyleSetupWindowController: a document's style sheet, a window-modal sheet on its pair
// window. It lists the style templates of a working copy of the document's store (with a style
// manager of its own), so Cancel drops every change, and shows the selected template's settings
// read-only, one category tab per pane of the document's preference window, in the same order; New, Duplicate, Delete and Edit act on the
// copy, OK hands its templates to the document and applies the selected one. Edit borrows the
// document's preference window (mode 15, on the working copy) and puts it back afterwards, on
// every way out.
//
// Thread safety: main thread only.

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

#include "wb/plist.h"
#include "wb/server_services.h"

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class TRDocPreference;
class TRStyleManager;
class TUDocument;

namespace wb::prefs {

class TRStyleSetupWindowController : public QObject, public ::TRStyleSetupSheet {
    Q_OBJECT
public:
    // initWithDocument:.
    explicit TRStyleSetupWindowController(TUDocument& document);
    ~TRStyleSetupWindowController() override;
    // Installs this controller as the documents' style sheet.
    static void install();

    // Opens the sheet over a fresh working copy of the document's store.
    void showWindow() override;

    // The template and its style data at the selected row of the working copy.
    std::optional<wb::PlistDict> selectedStyleTemplate() const;
    std::optional<wb::PlistDict> selectedStyleData() const;
    TRDocPreference* workDocPref() const { return __workDocPref.get(); }

    void newStyleAction();
    void duplicateAction();
    void deleteStyleAction();
    void editStyleAction();
    void okAction();
    void cancelAction();

    // The translation pop-up chose a page of the translation view.
    void popupDidChange(int index);
    // Fills every settings table and summary field from the selected template.
    void reloadAllSetting();
    void reloadTranSetting();
    void reloadDictSetting();
    void reloadGenerateMethodSetting();
    void reloadSearchModeSetting();
    void reloadRegInfoSetting();
    void reloadTransMemSetting();

    // "NewStyle", then with 1, 2, … appended; a copy's name is the source's with "Of Copy".
    QString makeNewName() const;
    QString makeDuplicatedName(const QString& name) const;

    QDialog* window() const { return _window; }
    QTableWidget* styleTableView() const { return __styleTableView; }
    QPushButton* deleteButton() const { return __deleteButton; }
    QTabWidget* settingCategoryTabView() const { return __settingCategoryTabView; }
    // The labels of the panes the category tabs stand for, in tab order.
    const QStringList& categoryLabels() const { return categoryLabels_; }
    // The settings tables (null when the edition has none: the JE edition has no specification
    // table and shows its options in tranSettingTableView).
    QTableWidget* tranSettingTableView() const { return __tranSettingTableView; }
    QTableWidget* transMethodTableView() const { return __translateEJTransMethodTableView; }
    QTableWidget* specificationTableView() const { return __translateEJSpecificationTableView; }
    QTableWidget* dictSettingTableView() const { return __dictSettingTableView; }
    QTableWidget* generateMethodSettingTableView() const { return __generateMethodSettingTableView; }
    QTableWidget* searchModeSettingTableView() const { return __searchModeSettingTableView; }
    QTableWidget* transMemSettingTableView() const { return __transMemSettingTableView; }
    QComboBox* translateEJPopup() const { return __translateEJPopup; }
    QStackedWidget* translateEJTabView() const { return __translateEJTabView; }
    QLineEdit* acronymTextField() const { return __translateEJAcronymTextField; }
    QStackedWidget* acronymSampleTabView() const { return __translateEJAcronymSampleTabView; }
    // The summary fields by name ("useLearnDict", "regInfoAuthor", ...; see the source).
    QString summaryFieldText(const QString& name) const;
    // 1 after OK, 0 after Cancel, -1 while open or never shown.
    int returnCode() const { return returnCode_; }

private:
    void reloadStyleTable();
    void selectRow(int row);
    void tableViewSelectionDidChange();
    int selectedRow() const;
    QString uniqueName(const QString& base) const;
    void appendAndSelect(const wb::PlistDict& styleTemplate);
    void end(int code);
    QWidget* makeTranslationCategory(bool ej);
    QTableWidget* makeSettingsTable(QWidget* parent, int table);
    void fillTable(QTableWidget* view, int table);
    QLineEdit* makeField(const QString& name, QWidget* parent);
    void setField(const QString& name, const QString& text, const QColor& color = QColor());

    TUDocument* __document;
    std::unique_ptr<TRDocPreference> __workDocPref;
    std::unique_ptr<TRStyleManager> __workStyleManager;
    QPointer<QDialog> _window;
    QTableWidget* __styleTableView = nullptr;
    QPushButton* __newButton = nullptr;
    QPushButton* __duplicateButton = nullptr;
    QPushButton* __editButton = nullptr;
    QPushButton* __deleteButton = nullptr;
    QTabWidget* __settingCategoryTabView = nullptr;
    QTableWidget* __tranSettingTableView = nullptr;
    QTableWidget* __translateEJTransMethodTableView = nullptr;
    QTableWidget* __translateEJSpecificationTableView = nullptr;
    QTableWidget* __dictSettingTableView = nullptr;
    QTableWidget* __generateMethodSettingTableView = nullptr;
    QTableWidget* __searchModeSettingTableView = nullptr;
    QTableWidget* __transMemSettingTableView = nullptr;
    QWidget* __translateEJView = nullptr;
    QComboBox* __translateEJPopup = nullptr;
    QStackedWidget* __translateEJTabView = nullptr;
    QLineEdit* __translateEJAcronymTextField = nullptr;
    QStackedWidget* __translateEJAcronymSampleTabView = nullptr;
    QPlainTextEdit* __regInfoCommentText = nullptr;
    QHash<QString, QLineEdit*> fields_;  // the one-line summary fields by name
    wb::PlistDict __yakuModeList;        // "YakuModeEJ.plist"; empty in JE or when missing
    QStringList categoryLabels_;
    bool ej_ = true;
    bool reloading_ = false;
    bool editing_ = false;
    int returnCode_ = -1;
};

}  // namespace wb::prefs
