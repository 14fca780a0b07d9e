/*
 * Runs the dialogs for exporting a translation memory, importing into one, and settling pairs that
 * clash during an import. The base dialog lists the memories from a document's preferences and
 * keeps the run button in step with two conditions: a path in the field and a selected row that is
 * not a system memory. The export and import windows add file choosers and hand the row's path to
 * doExport or doImport. Table and preferences have to follow rows_, so a new memory is shown and
 * committed after it is added.
 */
#include "wb/tmwindow/tm_port_windows.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "wb/alert.h"
#include "wb/string_tables.h"
#include "wb/tmwindow/tm_helpers.h"
#include "wb/tmwindow/tm_registration.h"
#include "wb/trdocpreference.h"
#include "wb/trpreference.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/user_defaults.h"

namespace wb::tmwindow {

namespace {

// Keys are looked up in the Localizable table unless the caller names another, as newDBBtn does
// with PageMemoryStore.
QString localized(const char* key, const char* table = "Localizable") {
    return localizedString(QString::fromLatin1(table), QString::fromLatin1(key));
}

// The remembered folder, else the user's documents.
QString folder(const char* key) {
    const QString stored = UserDefaults::standard().string(QString::fromLatin1(key));
    return stored.isEmpty() ? QDir::home().filePath(QStringLiteral("Documents")) : stored;
}

// Keeps the folder rather than the file: /a/b/pairs.ntm is stored as /a/b, which folder() returns
// for the same key next time.
void rememberFolder(const char* key, const QString& path) {
    UserDefaults::standard().setObject(QString::fromLatin1(key),
                                       PlistValue(QFileInfo(path).absolutePath()));
}

std::optional<std::pair<QString, int>> chooseExportFile(QWidget* parent, const QString& dir,
                                                        const QString& name) {
    // The position in this list is the format number handed back: 0 for .ntm, 1 for the pair text,
    // 2 for the tab-separated text. createBtn accepts 0 to 2 and passes the number on to
    // exportFileName and doExport, so moving a filter here changes what gets written.
    const QStringList filters = {
        QObject::tr("Translation memory text (*.ntm)"),
        QObject::tr("Pair text (*.%1)").arg(localized("ExportNameExtensionAddTranslate")),
        QObject::tr("Tab-separated text (*.txt)")};
    QString selected = filters[0];
    const QString path = QFileDialog::getSaveFileName(parent, localized("Export Title"),
                                                      QDir(dir).filePath(name),
                                                      filters.join(QStringLiteral(";;")), &selected);
    if (path.isEmpty()) return std::nullopt;
    // The dialog reports the filter by its text. If that matches none of them, indexOf gives -1
    // and max turns it into 0, the .ntm format.
    return std::pair{path, int(std::max<qsizetype>(0, filters.indexOf(selected)))};
}

// The new memory's name and comment.
std::optional<std::pair<QString, QString>> askNewDatabaseName(QWidget* parent, const QString& name) {
    // The window lives on the stack and its layouts make it the owner of the fields and buttons,
    // so they go when it goes; the two texts are copied out before that.
    QDialog window(parent);
    window.setObjectName(QStringLiteral("dataBaseWin"));
    window.setWindowTitle(QObject::tr("New Memory"));
    auto* nameField = new QLineEdit(name);
    auto* commentField = new QLineEdit;
    auto* ok = new QPushButton(localized("OK"));
    auto* cancel = new QPushButton(localized("Cancel"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &window, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    auto* form = new QFormLayout(&window);
    form->addRow(QObject::tr("Name:"), nameField);
    form->addRow(QObject::tr("Comment:"), commentField);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    form->addRow(buttons);
    // No value means cancelled. An emptied name is still returned, and newDBBtn then falls back to
    // the file's name.
    if (window.exec() != QDialog::Accepted) return std::nullopt;
    return std::pair{nameField->text(), commentField->text()};
}

}  // namespace

// Builds the parts both windows share. The list stays empty until setDatabaseListfromPrefernce
// runs, and the actions of choose_ and exec_, as well as the title of exec_, are supplied by the
// derived constructors.
TMPortDialog::TMPortDialog(bool withComment, QWidget* parent)
    : QDialog(parent), withComment_(withComment) {
    setWindowModality(Qt::ApplicationModal);
    table_ = new QTableWidget(0, 2);
    table_->setObjectName(QStringLiteral("dbTableView"));
    table_->setHorizontalHeaderLabels({tr("Memory"), tr("Kind")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setColumnWidth(0, 260);
    path_ = new QLineEdit;
    path_->setObjectName(QStringLiteral("filePathEdFld"));
    path_->setReadOnly(true);
    choose_ = new QPushButton(tr("Choose…"));
    exec_ = new QPushButton;
    exec_->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"));
    // Cancelling empties the path as well, so a window shown again starts without a file and with
    // its run button off.
    connect(cancel, &QPushButton::clicked, this, [this] {
        path_->clear();
        validateExecBtn();
        reject();
    });
    connect(table_, &QTableWidget::itemSelectionChanged, this, [this] { validateExecBtn(); });
    auto* file = new QHBoxLayout;
    file->addWidget(path_, 1);
    file->addWidget(choose_);
    // Kept as a member so that the import window can put its New Memory button into the same row.
    buttons_ = new QHBoxLayout;
    buttons_->addStretch();
    buttons_->addWidget(cancel);
    buttons_->addWidget(exec_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(file);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons_);
    resize(480, 320);
}

// Picks the preferences of the open document whose pairCon() is client_. Without a client, or when
// no open document matches, the current document's preferences are used, both for the list and for
// committing a new memory.
TRPreference* TMPortDialog::getPreferenceObj() const {
    for (TUDocument* d : TUDocumentContext::instance().openDocuments)
        if (d && client_ && d->pairCon() == client_) return &d->pref();
    return &TUDocument::currentDocument().pref();
}

// Replaces the rows and redraws at once, because row r of the table has to be rows_[r] for
// selectedRow to find the right memory.
void TMPortDialog::setDatabaseListfromPrefernce() {
    rows_ = databaseItems(getPreferenceObj(), withComment_);
    showRows();
}

// Rebuilds the table from rows_. The selection is dropped at the end because a row number may now
// stand for another memory, and the run button is then tested again.
void TMPortDialog::showRows() {
    table_->setRowCount(int(rows_.size()));
    for (int r = 0; r < int(rows_.size()); ++r) {
        const ImportExportDBItem& row = rows_[r];
        for (int c = 0; c < 2; ++c) {
            auto* item = new QTableWidgetItem(c == 0 ? row.dbItemName : row.dbItemKind);
            if (row.isSystem()) {
                // System memories are shown but cannot be chosen.
                item->setFlags(Qt::NoItemFlags);
                item->setForeground(Qt::gray);
            }
            // The table takes ownership of the item and deletes the one that was in the cell
            // before.
            table_->setItem(r, c, item);
        }
    }
    table_->clearSelection();
    validateExecBtn();
}

// Returns null for no selection, for a row beyond rows_ and for a system memory. The pointer goes
// straight into rows_, so it must not be kept across a change to the list such as the prepend in
// newDBBtn.
const ImportExportDBItem* TMPortDialog::selectedRow() const {
    const QModelIndexList selected = table_->selectionModel()->selectedRows();
    if (selected.isEmpty()) return nullptr;
    const int r = selected.first().row();
    return r < rows_.size() && !rows_[r].isSystem() ? &rows_[r] : nullptr;
}

// Has to be called after the path is changed, since the field's signals are not connected to it; a
// change of selection calls it through the table's signal.
void TMPortDialog::validateExecBtn() {
    exec_->setEnabled(!path_->text().isEmpty() && selectedRow() != nullptr);
}

// chooser_ starts as the file dialog above. An empty one counts as a cancelled choice in
// createBtn.
TMExportWindow::TMExportWindow(QWidget* parent)
    : TMPortDialog(false, parent), chooser_(chooseExportFile) {
    setObjectName(QStringLiteral("Export"));
    setWindowTitle(localized("Export Title"));
    exec_->setText(tr("Export"));
    connect(choose_, &QPushButton::clicked, this, [this] { createBtn(); });
    connect(exec_, &QPushButton::clicked, this, [this] { execBtnAction(); });
}

// Asks for the target file, suggesting the selected memory's name or, with no usable row, a
// default one. A cancelled dialog leaves the earlier path and format in place.
void TMExportWindow::createBtn() {
    const ImportExportDBItem* row = selectedRow();
    const QString name = row ? row->dbItemName : localized("ExportNameDefault");
    const auto chosen = chooser_ ? chooser_(this, folder("TRMEMExportSaveDirectory"), name)
                                 : std::nullopt;
    if (chosen && chosen->second >= 0 && chosen->second <= 2) {
        const QFileInfo info(chosen->first);
        // The chosen folder is kept while exportFileName settles the file name for the format. The
        // full result goes to selectFilePath_, and the field shows the bare name.
        selectFilePath_ = info.dir().filePath(exportFileName(info.fileName(), chosen->second));
        format_ = chosen->second;
        path_->setText(QFileInfo(selectFilePath_).fileName());
        rememberFolder("TRMEMExportSaveDirectory", selectFilePath_);
    }
    validateExecBtn();
}

// Tests row and path again before exporting. The field here tells merely whether a file was
// chosen; the path handed to doExport is selectFilePath_.
void TMExportWindow::execBtnAction() {
    const ImportExportDBItem* row = selectedRow();
    if (!row || path_->text().isEmpty()) return;
    doExport(row->dbItemPath, selectFilePath_, format_);
    path_->clear();
    validateExecBtn();
    accept();
}

// Sets the default file, name and overwrite questions as function members, then adds and connects
// the import buttons. openBtn and newDBBtn treat an empty chooser or name asker as a cancel.
TMImportWindow::TMImportWindow(QWidget* parent) : TMPortDialog(true, parent) {
    setObjectName(QStringLiteral("Import"));
    setWindowTitle(localized("Import Title"));
    exec_->setText(tr("Import"));
    chooser_ = [](QWidget* parent, const QString& dir) {
        return QFileDialog::getOpenFileName(
            parent, localized("Import Title"), dir,
            QObject::tr("Translation memories and texts (*.ty2 *.tyd *.txt *.ntm *.tsv)"));
    };
    newDatabaseChooser_ = [](QWidget* parent, const QString& dir) {
        return QFileDialog::getSaveFileName(parent, tr("New Memory"),
                                            QDir(dir).filePath(QStringLiteral("user")));
    };
    nameAsker_ = [](QWidget* parent, const QString& name) {
        return askNewDatabaseName(parent, name);
    };
    asker_ = [](const QString& message) {
        return ImportOverwriteMessageWindowController::sharedWindowController().ask(message);
    };
    auto* newDB = new QPushButton(tr("New Memory…"));
    // Position 0 lies before the stretch, which puts this button at the left end and leaves Cancel
    // and Import at the right.
    buttons_->insertWidget(0, newDB);
    connect(newDB, &QPushButton::clicked, this, [this] { newDBBtn(); });
    connect(choose_, &QPushButton::clicked, this, [this] { openBtn(); });
    connect(exec_, &QPushButton::clicked, this, [this] { execBtnAction(); });
}

// Unlike in the export window, the field holds the full path, because execBtnAction reads it back
// from there. A cancelled dialog keeps the earlier one.
void TMImportWindow::openBtn() {
    const QString path = chooser_ ? chooser_(this, folder("TRMEMImportOpenDirectory")) : QString();
    if (!path.isEmpty()) {
        path_->setText(path);
        rememberFolder("TRMEMImportOpenDirectory", path);
    }
    validateExecBtn();
}

void TMImportWindow::execBtnAction() {
    const ImportExportDBItem* row = selectedRow();
    if (!row || path_->text().isEmpty()) return;
    TRPreference* pref = getPreferenceObj();
    const QString section = QStringLiteral("TRRegistInfo");
    // doImport is given the typed translator name only when there are preferences and
    // TRMakePersonChkBtn is off; otherwise it gets the account's full name.
    const QString person = pref && !pref->boolForSection(section, QStringLiteral("TRMakePersonChkBtn"))
                               ? pref->stringForSection(section, QStringLiteral("TRMakePersonEdit"))
                               : userFullName();
    // A false result keeps the window open with its path and row, so the user can try again or
    // choose another file.
    if (!doImport(path_->text(), row->dbItemPath, person, asker_)) return;
    path_->clear();
    validateExecBtn();
    accept();
}

// Makes a memory file and puts it at the head of the list. The steps that can stop come first: the
// limit, the file choice, the existing files, the name and the creation itself. Until
// createNewDataBase returns 0, neither rows_ nor the preferences are changed.
void TMImportWindow::newDBBtn() {
    const auto refuse = [](const char* key) {
        Alert alert;
        alert.message = localized("Import Title");
        alert.informativeText = localized(key, "PageMemoryStore");
        alert.buttons = {localized("OK")};
        showAlert(alert);
    };
    // Nine rows leave room for one more; at ten the user is told before being asked for a file.
    // System memories in the list count too.
    if (rows_.size() >= 10) return refuse("Database count is Max");
    const QString chosen = newDatabaseChooser_ ? newDatabaseChooser_(this, QDir::homePath()) : QString();
    if (chosen.isEmpty()) return;
    const QFileInfo info(chosen);
    // The last extension is taken off before .ty2 is added, so both user and user.ty2 lead to
    // user.ty2.
    const QString base = info.dir().filePath(info.completeBaseName());
    const QString path = base + QStringLiteral(".ty2");
    if (QFileInfo::exists(path) || QFileInfo::exists(chosen + QStringLiteral(".tyd")) ||
        QFileInfo::exists(chosen + QStringLiteral(".tyx")))
        return refuse("Allready exist database");
    // Cancel in the name window makes nothing.
    const auto named = nameAsker_ ? nameAsker_(this, info.completeBaseName()) : std::nullopt;
    if (!named) return;
    ImportExportDBItem row;
    row.dbItemPath = path;
    row.dbItemName = named->first.isEmpty() ? info.completeBaseName() : named->first;
    row.dbItemComment = named->second;
    row.setDbItemKindId(1);
    if (createNewDataBase(path, row.dbItemName, row.dbItemComment) != 0) return;
    // Going first shifts the other rows by one, so the table must be redrawn to keep its row
    // numbers equal to the indexes of rows_.
    rows_.prepend(row);
    showRows();
    commitDisplayedValues(getPreferenceObj(), rows_);
}

// ---- The overwrite question ----

ImportOverwriteMessageWindowController& ImportOverwriteMessageWindowController::sharedWindowController() {
    // Kept for the life of the program: never deleted while a nested question runs.
    static auto* shared = new ImportOverwriteMessageWindowController;
    return *shared;
}

ImportOverwriteMessageWindowController::ImportOverwriteMessageWindowController(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ImportOverwriteMessageWindow"));
    setWindowTitle(localized("Import Title"));
    setModal(true);
    iconImage_ = new QLabel;
    iconImage_->setPixmap(QApplication::windowIcon().pixmap(48, 48));
    messageText_ = new QLabel;
    messageText_->setObjectName(QStringLiteral("messageText"));
    messageText_->setWordWrap(true);
    // Plain text, so that a character such as < in the message is shown and not read as markup.
    messageText_->setTextFormat(Qt::PlainText);
    messageText_->setMinimumWidth(360);
    auto* top = new QHBoxLayout;
    top->addWidget(iconImage_, 0, Qt::AlignTop);
    top->addWidget(messageText_, 1);
    auto* row = new QHBoxLayout;
    const struct {
        Answer answer;
        const char* title;
    } answers[] = {{kSkipAll, "Skip All"}, {kSkip, "Skip"}, {kOverwriteAll, "Overwrite All"},
                   {kOverwrite, "Overwrite"}};
    row->addStretch(1);
    for (const auto& a : answers) {
        auto* b = new QPushButton(tr(a.title));
        // The answer's value serves as the index, here and in button(), so the four values have to
        // fit buttons_.
        buttons_[a.answer] = b;
        row->addWidget(b);
        // The code is copied into the handler because the loop's reference is gone by the time of
        // a click. It is stored before accept, which ends exec() and lets ask read it.
        connect(b, &QPushButton::clicked, this, [this, code = int(a.answer)] {
            answer_ = code;
            accept();
        });
    }
    buttons_[kOverwrite]->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(row);
}

void ImportOverwriteMessageWindowController::setMessage(const QString& message) {
    messageText_->setText(message);
}

QPushButton* ImportOverwriteMessageWindowController::button(Answer answer) const {
    return buttons_[answer];
}

// Shows the question and waits for a reply. answer_ is reset first because the shared window still
// holds the last one; without that, closing it with Escape could repeat an earlier Overwrite All.
int ImportOverwriteMessageWindowController::ask(const QString& message) {
    setMessage(message);
    answer_ = -1;
    exec();
    hide();
    // Closed without a button: the stored pair stays, and the next one is asked about.
    return answer_ < 0 ? int(kSkip) : answer_;
}

}  // namespace wb::tmwindow
