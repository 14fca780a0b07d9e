/*
 * Keeps an ordered list of translation-memory database files in rows_, with the current row's
 * index in selected_, and shows it as a table beside a column of buttons. updateUI fills the list
 * from the preference section, revertToDefault from the section's defaults, and
 * commitDisplayedValues writes it back. A button handler changes rows_ and selected_ first and
 * then calls reload, which redraws the table and the button states; a click in the table comes
 * back through selectRow. Kind 0 marks a read-only database, 1 a writable one and 2 the write
 * target.
 */
#include "trpagememorystore.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "wb/alert.h"
#include "wb/dictionary/dicreg_qt.h"
#include "wb/string_tables.h"
#include "wb/tmwindow/tm_helpers.h"
#include "wb/trpreference.h"
#include "wb/trworkspace.h"

namespace {

const QString kSection = QStringLiteral("TRDataBase");
const QString kOpenDirectory = QStringLiteral("TRDataBaseOpenDirectory");

QString text(const QString& key) {
    return wb::localizedString(QStringLiteral("PageMemoryStore"), key);
}

// The keys of one row share the index i, counted from 0: path, name, comment and kind of row 0 all
// carry the number 0.
QString entry(const char* prefix, int i) { return TRPreference::numberedEntry(QString::fromLatin1(prefix), i); }

// The database path without its extension, and with one.
QString withoutExtension(const QString& path) {
    // Only the last extension goes: "/dbs/my.old.ty2" gives "/dbs/my.old".
    const QFileInfo info(path);
    return info.suffix().isEmpty() ? path : info.path() + QLatin1Char('/') + info.completeBaseName();
}

// The list shows what the header holds (the header's fields cut a longer name or comment).
void showHeader(TRPrePaneDBItem& row) {
    wb::tmwindow::TMDataBaseInfo info;
    // When the header can't be read, the row keeps the name and comment it already had.
    if (wb::tmwindow::GetDBInfo(row.dbItemPath(), info) != 0) return;
    row.setDbItemName(info.name);
    row.setDbItemComment(info.comment);
}

}  // namespace

// Sets the number and its display text together, so the two can't disagree. A number other than 0
// or 2 reads as a plain user database. A fresh item has kind 1 but no text until this is called.
void TRPrePaneDBItem::setDbItemKindId(int kind) {
    dbItemKindId_ = kind;
    dbItemKind_ = text(kind == 0   ? QStringLiteral("DbKindSystem")
                       : kind == 2 ? QStringLiteral("DbKindUserWrite")
                                   : QStringLiteral("DbKindUser"));
}

TRPageMemoryStore::TRPageMemoryStore(TRPreference* pref) : TRPrefPane(pref) {
    panels_.open = [](const QString& folder) {
        return QFileDialog::getOpenFileName(nullptr, QString(), folder,
                                            QStringLiteral("*.ty2"));
    };
    panels_.save = [](const QString& folder, const QString& name) {
        return QFileDialog::getSaveFileName(nullptr, QString(), folder + QLatin1Char('/') + name);
    };
    // The default dialog is bound to this pane, because runNameDialog uses the pane's view as its
    // parent.
    panels_.nameDialog = [this](DialogFields& fields) { return runNameDialog(fields); };
}

QString TRPageMemoryStore::userCommonFolder() const {
    return TRWorkspaceEJ::sharedWorkspace().userCommonFolderPath();
}

bool TRPageMemoryStore::initDB() {
    // commitDisplayedValues writes this key even for an empty list, so a missing key means the
    // section was never filled, whereas a missing row could also mean an empty list.
    if (_pref->objectForSection(kSection, kOpenDirectory).isNull()) {
        revertToDefault();
        commitDisplayedValues();
    }
    return true;
}

void TRPageMemoryStore::updateUI() {
    rows_.clear();
    for (int i = 0;; ++i) {
        const QString path =
            _pref->currentObjectForSection(kSection, entry("TRDataBaseItemPath", i)).toString();
        // The first number without a path ends the list, so the stored numbers must have no gaps.
        // A missing file, in contrast, is only left out and the reading goes on.
        if (path.isEmpty()) break;
        // The index files are a cache the library rebuilds: the database file is what counts.
        if (!QFileInfo::exists(path)) continue;
        TRPrePaneDBItem row;
        row.setDbItemPath(path);
        wb::tmwindow::TMDataBaseInfo info;
        if (wb::tmwindow::GetDBInfo(path, info) == 0) {
            row.setDbItemName(info.name);
            row.setDbItemComment(info.comment);
        } else {
            // An existing file with an unreadable header stays in the list under the name and
            // comment stored at the last commit.
            row.setDbItemName(_pref->stringForSection(kSection, entry("TRDataBaseItemName", i)));
            row.setDbItemComment(
                _pref->stringForSection(kSection, entry("TRDataBaseItemComment", i)));
        }
        // The kind comes from the preferences, as the choice of write target is recorded there;
        // the header only tells whether a database is writable.
        row.setDbItemKindId(
            _pref->currentObjectForSection(kSection, entry("TRDataBaseItemKind", i)).toInt());
        rows_.append(row);
    }
    // A selection past the end falls back to the first row: with index 2 selected and two rows
    // left, row 0 is selected. An empty list gives -1.
    if (selected_ >= rows_.size()) selected_ = rows_.isEmpty() ? -1 : 0;
    reload();
    openDirectorystring_ = _pref->stringForSection(kSection, kOpenDirectory);
    TRPrefPane::updateUI();
}

void TRPageMemoryStore::commitDisplayedValues() {
    // The old section goes first, or a shorter list would leave old entries behind: after going
    // from three rows to two, number 2 would still be found by updateUI.
    _pref->removeObjectForSection(kSection);
    for (int i = 0; i < rows_.size(); ++i) {
        const TRPrePaneDBItem& row = rows_.at(i);
        _pref->setObject(wb::PlistValue(row.dbItemPath()), kSection, entry("TRDataBaseItemPath", i));
        _pref->setObject(wb::PlistValue(row.dbItemName()), kSection, entry("TRDataBaseItemName", i));
        _pref->setObject(wb::PlistValue(row.dbItemComment()), kSection,
                         entry("TRDataBaseItemComment", i));
        _pref->setInt(row.dbItemKindId(), kSection, entry("TRDataBaseItemKind", i));
    }
    _pref->setObject(wb::PlistValue(openDirectorystring_), kSection, kOpenDirectory);
    TRPrefPane::commitDisplayedValues();
}

// Rebuilds the list in memory only; initDB follows it with a commit to store the result. The
// remembered open folder is left as it is.
void TRPageMemoryStore::revertToDefault() {
    rows_.clear();
    TRWorkspaceEJ::sharedWorkspace().commonDicFolderPath();  // made when missing
    const QString defaultDB = userCommonFolder() + QStringLiteral("/user.ty2");
    for (int i = 0;; ++i) {
        const QString path =
            _pref->defaultObjectForSection(kSection, entry("TRDataBaseItemPath", i)).toString();
        if (path.isEmpty()) break;
        if (!QFileInfo::exists(path)) {
            // Only the user's own default database is created when its file is missing; other
            // missing defaults are skipped.
            if (path != defaultDB) continue;
            TRPrePaneDBItem row;
            row.setDbItemPath(path);
            row.setDbItemName(text(QStringLiteral("DbKindUser")));
            row.setDbItemKindId(2);
            // The file is created before the list changes, so a failure adds no row and demotes no
            // other database.
            if (wb::tmwindow::createNewDataBase(path, row.dbItemName(), QString()) != 0) continue;
            // It becomes the write target: the list keeps only one.
            for (TRPrePaneDBItem& other : rows_)
                if (other.dbItemKindId() == 2) other.setDbItemKindId(1);
            // The new database goes to the head even if other defaults were read before it. With a
            // writable A already listed as kind 2, the result is user.ty2 (2), then A (1).
            rows_.insert(0, row);
            continue;
        }
        appendDBItem(path, false);
    }
    selected_ = rows_.isEmpty() ? -1 : 0;
    reload();
}

// Releasing the write target can leave the list without one. The next writable database added then
// takes the role, unless registBtn has given it to a row.
bool TRPageMemoryStore::hasWriteTarget() const {
    for (const TRPrePaneDBItem& row : rows_)
        if (row.dbItemKindId() == 2) return true;
    return false;
}

void TRPageMemoryStore::alert(const QString& key) {
    wb::Alert a;
    a.message = text(QStringLiteral("Database Title"));
    a.informativeText = text(key);
    a.buttons = {text(QStringLiteral("OK"))};
    wb::showAlert(a);
}

// Adds an existing database file to rows_ without touching the selection or the table, so the
// caller sets selected_ and calls reload. The count limit is the caller's to check, as openBtn
// does.
bool TRPageMemoryStore::appendDBItem(const QString& path, bool atTheHead) {
    for (const TRPrePaneDBItem& row : rows_) {
        if (row.dbItemPath() == path) {
            alert(QStringLiteral("Allready set database"));
            return false;
        }
    }
    wb::tmwindow::TMDataBaseInfo info;
    // A file whose header can't be read is refused without a message; only a duplicate path raises
    // an alert.
    if (wb::tmwindow::GetDBInfo(path, info) != 0) return false;
    TRPrePaneDBItem row;
    row.setDbItemPath(path);
    row.setDbItemName(info.name);
    row.setDbItemComment(info.comment);
    // A read-only database gets 0. A writable one gets 2 if the list has no target yet, else 1.
    // The row isn't in rows_ at this point, so it can't count itself.
    row.setDbItemKindId(info.isWritable ? (hasWriteTarget() ? 1 : 2) : 0);
    if (atTheHead)
        rows_.insert(0, row);
    else
        rows_.append(row);
    return true;
}

void TRPageMemoryStore::setDBFileToTableView(const QString& path) {
    // A refused file leaves both the list and the selection as they were.
    if (!appendDBItem(path, true)) return;
    selected_ = 0;
    reload();
}

void TRPageMemoryStore::openBtn() {
    if (rows_.size() >= kMaxDataBases) {
        alert(QStringLiteral("Database count is Max"));
        return;
    }
    if (openDirectorystring_.isEmpty()) openDirectorystring_ = userCommonFolder();
    const QString chosen = panels_.open(openDirectorystring_);
    if (chosen.isEmpty()) return;
    // The folder is remembered before the file is added, so it is kept even if the list refuses
    // the file. It reaches the preferences at the next commit.
    openDirectorystring_ = QFileInfo(chosen).path();
    setDBFileToTableView(chosen);
}

QString TRPageMemoryStore::proposedName(const QString& folder) {
    const QDir dir(folder);
    if (!dir.exists(QStringLiteral("user.ty2"))) return QStringLiteral("user");
    // Takes the lowest free number: with user.ty2, user1.ty2 and user3.ty2 present, n stops at 2
    // and the answer is "user2".
    int n = 1;
    while (n < 65534 && dir.exists(QStringLiteral("user%1.ty2").arg(n))) ++n;
    return QStringLiteral("user%1").arg(n);
}

void TRPageMemoryStore::newBtn() {
    // A database the list would refuse is not made.
    if (rows_.size() >= kMaxDataBases) {
        alert(QStringLiteral("Database count is Max"));
        return;
    }
    const QString folder = userCommonFolder();
    QString chosen = panels_.save(folder, proposedName(folder));
    if (chosen.isEmpty()) return;
    // displayDataBaseDialog adds the extension itself, so "user1.ty2" must become "user1" here, or
    // the file would be named "user1.ty2.ty2".
    if (chosen.endsWith(QLatin1String(".ty2"))) chosen.chop(4);
    displayDataBaseDialog(chosen);
}

// Expects a path without the ".ty2" extension. It creates the database on disk, then puts it at
// the head of the list and selects it.
void TRPageMemoryStore::displayDataBaseDialog(const QString& path) {
    const QString base = withoutExtension(path);
    DialogFields fields{base, QFileInfo(path).fileName(), QString()};
    const QString database = path + QStringLiteral(".ty2");
    if (QFileInfo::exists(database) && QFileInfo::exists(path + QStringLiteral(".ty2.en.idx")) &&
        QFileInfo::exists(path + QStringLiteral(".ty2.ja.idx"))) {
        alert(QStringLiteral("Allready exist database"));
        return;
    }
    const bool ok = panels_.nameDialog(fields);
    TRPrePaneDBItem row;
    row.setDbItemPath(database);
    // Cancelling the dialog doesn't stop the creation: the database then takes its file name as
    // its name, and an empty comment, as the dialog leaves the fields unchanged.
    row.setDbItemName(ok ? fields.name : QFileInfo(path).fileName());
    row.setDbItemComment(fields.comment);
    row.setDbItemKindId(hasWriteTarget() ? 1 : 2);
    if (wb::tmwindow::createNewDataBase(database, row.dbItemName(), row.dbItemComment()) != 0)
        return;
    showHeader(row);
    if (rows_.size() >= kMaxDataBases) {
        alert(QStringLiteral("Database count is Max"));
        return;
    }
    rows_.insert(0, row);
    selected_ = 0;
    reload();
}

void TRPageMemoryStore::renameBtn() {
    if (!renameEnabled()) return;  // a read-only database keeps its header
    // Edits a copy, which replaces the row in the list only after the file has been written; a
    // cancel or a failed write leaves the list unchanged.
    TRPrePaneDBItem row = rows_.at(selected_);
    DialogFields fields{withoutExtension(row.dbItemPath()), row.dbItemName(), row.dbItemComment()};
    if (!panels_.nameDialog(fields)) return;
    row.setDbItemName(fields.name);
    row.setDbItemComment(fields.comment);
    // The header's own flags go back with the new name: a rename changes nothing else.
    wb::tmwindow::TMDataBaseInfo info;
    if (wb::tmwindow::GetDBInfo(row.dbItemPath(), info) != 0) info = {};
    if (wb::tmwindow::createNewDataBase(row.dbItemPath(), row.dbItemName(), row.dbItemComment(),
                                        info.version ? info.version : 1, info.isWritable,
                                        info.isEncrypted, info.nEntry) != 0)
        return;
    showHeader(row);
    rows_[selected_] = row;
    reload();
}

void TRPageMemoryStore::registBtn() {
    if (!registEnabled()) return;
    // All writable rows are demoted before the selected one is promoted, as the loop would
    // otherwise undo the choice. Kinds 2, 0, 1 with the last row selected become 1, 0, 2.
    for (TRPrePaneDBItem& row : rows_)
        if (row.dbItemKindId() != 0) row.setDbItemKindId(1);
    rows_[selected_].setDbItemKindId(2);
    reload();
}

void TRPageMemoryStore::releaseBtn() {
    if (selected_ < 0 || selected_ >= rows_.size()) return;
    // Only the list entry goes; the database file stays on disk.
    rows_.removeAt(selected_);
    // The row that moves up into the gap becomes the selected one. If the last of three rows was
    // removed, index 2 becomes 1; removing the only row gives -1.
    if (selected_ >= rows_.size()) selected_ = int(rows_.size()) - 1;
    reload();
}

void TRPageMemoryStore::upBtn() {
    if (!upEnabled()) return;
    rows_.swapItemsAt(selected_, selected_ - 1);
    // The selection follows the moved row, so repeated clicks carry the same database further.
    --selected_;
    reload();
}

void TRPageMemoryStore::downBtn() {
    if (!downEnabled()) return;
    rows_.swapItemsAt(selected_, selected_ + 1);
    ++selected_;
    reload();
}

void TRPageMemoryStore::selectRow(int row) {
    // An index outside the list, such as the -1 the table reports when it has no current cell,
    // clears the selection.
    selected_ = row >= 0 && row < rows_.size() ? row : -1;
    // Only the buttons are refreshed: this runs inside the table's own signal, where a reload
    // would rebuild the table for a mere change of selection.
    validateAllBtn();
}

bool TRPageMemoryStore::registEnabled() const {
    // Kind 2 already is the write target and kind 0 can't be written, which leaves kind 1.
    return selected_ >= 0 && selected_ < rows_.size() && rows_.at(selected_).dbItemKindId() == 1;
}
bool TRPageMemoryStore::renameEnabled() const {
    return selected_ >= 0 && selected_ < rows_.size() && rows_.at(selected_).dbItemKindId() != 0;
}
// Depends on the row count alone, so that the button can't empty the list.
bool TRPageMemoryStore::releaseEnabled() const { return rows_.size() > 1; }
bool TRPageMemoryStore::upEnabled() const { return selected_ > 0 && selected_ < rows_.size(); }
bool TRPageMemoryStore::downEnabled() const {
    return selected_ >= 0 && selected_ < rows_.size() - 1;
}

// The new and open buttons aren't here because they stay enabled; their handlers show an alert
// when the list is full.
void TRPageMemoryStore::validateAllBtn() {
    const std::pair<QPushButton*, bool> states[] = {{registBtn_, registEnabled()},
                                                    {renameBtn_, renameEnabled()},
                                                    {releaseBtn_, releaseEnabled()},
                                                    {upBtn_, upEnabled()},
                                                    {downBtn_, downEnabled()}};
    for (const auto& [button, on] : states)
        if (button) button->setEnabled(on);
}

// Also works before makeView has run or after the view is gone: the table part is skipped, and
// validateAllBtn passes over null buttons.
void TRPageMemoryStore::reload() {
    if (dbTableView_) {
        // Without the blocker, changing the row count or the selection would emit
        // currentCellChanged, and selectRow would overwrite selected_ in the middle of the redraw.
        const QSignalBlocker block(dbTableView_);
        dbTableView_->setRowCount(int(rows_.size()));
        for (int i = 0; i < rows_.size(); ++i) {
            // The table owns its items and deletes the one it replaces, so nothing has to be freed
            // here.
            dbTableView_->setItem(i, 0, new QTableWidgetItem(rows_.at(i).dbItemName()));
            dbTableView_->setItem(i, 1, new QTableWidgetItem(rows_.at(i).dbItemKind()));
            dbTableView_->item(i, 0)->setToolTip(rows_.at(i).dbItemPath());
        }
        // Handlers that shorten the list must correct selected_ before the reload, as item() has
        // no cell to scroll to past the last row.
        if (selected_ >= 0) {
            dbTableView_->selectRow(selected_);
            dbTableView_->scrollToItem(dbTableView_->item(selected_, 0));
        } else {
            dbTableView_->clearSelection();
        }
    }
    // Called directly, because the blocked signals don't reach selectRow.
    validateAllBtn();
}

// Writes the name and comment back only on OK; after a cancel the caller's fields are untouched.
// The path is shown for information and never changed.
bool TRPageMemoryStore::runNameDialog(DialogFields& fields) const {
    QDialog dialog(_view);
    dialog.setObjectName(QStringLiteral("dbWindow"));
    auto* form = new QFormLayout(&dialog);
    auto* path = new QLineEdit(fields.path, &dialog);
    path->setReadOnly(true);
    // Room for a whole path in the user's folders.
    path->setMinimumWidth(path->fontMetrics().averageCharWidth() * 60);
    auto* name = new QLineEdit(fields.name, &dialog);
    // Limits the text while it is typed, so that the header has less to cut. The line edit owns
    // its validator.
    name->setValidator(new TRTextLimitFormatter(kNameBytes, name));
    auto* comment = new QLineEdit(fields.comment, &dialog);
    comment->setValidator(new TRTextLimitFormatter(kCommentBytes, comment));
    form->addRow(text(QStringLiteral("Path")), path);
    form->addRow(text(QStringLiteral("Name")), name);
    form->addRow(text(QStringLiteral("Comment")), comment);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted) return false;
    fields.name = name->text();
    fields.comment = comment->text();
    return true;
}

QWidget* TRPageMemoryStore::makeView() {
    auto* view = new QWidget;
    auto* layout = new QHBoxLayout(view);
    dbTableView_ = new QTableWidget(0, 2, view);
    dbTableView_->setObjectName(QStringLiteral("dbTableView"));
    dbTableView_->setHorizontalHeaderLabels(
        {text(QStringLiteral("dbItemName")), text(QStringLiteral("dbItemKind"))});
    dbTableView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbTableView_->setSelectionMode(QAbstractItemView::SingleSelection);
    dbTableView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbTableView_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(dbTableView_, 1);
    // The view is the context object, so the connection ends with it. The lambda takes only the
    // first of the signal's arguments, the new current row.
    QObject::connect(dbTableView_.data(), &QTableWidget::currentCellChanged, view,
                     [this](int row) { selectRow(row); });
    auto* column = new QVBoxLayout;
    // One key serves as the button's text lookup and as its object name. The click handler copies
    // the action, since the helper's parameter is gone by the time of a click.
    const auto button = [&](const char* key, void (TRPageMemoryStore::*action)()) {
        auto* b = new QPushButton(text(QString::fromLatin1(key)), view);
        b->setObjectName(QString::fromLatin1(key));
        QObject::connect(b, &QPushButton::clicked, view, [this, action] { (this->*action)(); });
        column->addWidget(b);
        return b;
    };
    button("newBtn", &TRPageMemoryStore::newBtn);
    button("openBtn", &TRPageMemoryStore::openBtn);
    registBtn_ = button("registBtn", &TRPageMemoryStore::registBtn);
    renameBtn_ = button("renameBtn", &TRPageMemoryStore::renameBtn);
    releaseBtn_ = button("releaseBtn", &TRPageMemoryStore::releaseBtn);
    upBtn_ = button("upBtn", &TRPageMemoryStore::upBtn);
    downBtn_ = button("downBtn", &TRPageMemoryStore::downBtn);
    column->addStretch(1);
    layout->addLayout(column);
    // Comes last because it needs the table and the stored button pointers; it shows the rows that
    // were loaded before the view existed.
    reload();
    return view;
}
