#pragma once
// TRStyleSetupWindowController: a document's style sheet, a window-modal sheet on its pair
// window. It lists the style templates of a working copy of the document's store (with a style
// manager of its own), so Cancel drops every change; New, Duplicate, Delete and Edit act on the
// copy, OK hands its templates to the document and applies the selected one. Edit borrows the
// document's preference window (mode 15, on the working copy) and puts it back afterwards, on
// every way out.
//
// Thread safety: main thread only.

#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

#include "wb/plist.h"
#include "wb/server_services.h"

class QDialog;
class QPushButton;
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

    // "NewStyle", then with 1, 2, … appended; a copy's name is the source's with "Of Copy".
    QString makeNewName() const;
    QString makeDuplicatedName(const QString& name) const;

    QDialog* window() const { return _window; }
    QTableWidget* styleTableView() const { return __styleTableView; }
    QPushButton* deleteButton() const { return __deleteButton; }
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

    TUDocument* __document;
    std::unique_ptr<TRDocPreference> __workDocPref;
    std::unique_ptr<TRStyleManager> __workStyleManager;
    QPointer<QDialog> _window;
    QTableWidget* __styleTableView = nullptr;
    QPushButton* __newButton = nullptr;
    QPushButton* __duplicateButton = nullptr;
    QPushButton* __editButton = nullptr;
    QPushButton* __deleteButton = nullptr;
    bool reloading_ = false;
    bool editing_ = false;
    int returnCode_ = -1;
};

}  // namespace wb::prefs
