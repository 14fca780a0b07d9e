/*
 * Keeps the list of dictionaries for one translation direction: reads it from numbered preference
 * entries, shows it in a table and writes it back. _dics is the working copy that the table
 * handlers and buttons change, and reload redraws the table from it. writeDics stores it at
 * commit, but creating or deleting a dictionary stores it immediately, because files on disk have
 * changed. The manager has to be set before a list can be read or built. After a deletion, cancel
 * also edits the values the host restores, so the deleted dictionary does not come back.
 */
#include "trpagelexicon.h"

#include <QDateTime>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMimeData>
#include <QObject>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

#include "wb/alert.h"
#include "wb/document_engine_adapters.h"
#include "wb/string_tables.h"
#include "wb/system_log.h"
#include "wb/trdicmanager.h"
#include "wb/trpreference.h"
#include "wb/trworkspace.h"

namespace {

using wb::PlistDict;
using wb::PlistValue;

const QString kDicType = QStringLiteral("TRDicType");
enum Column { UseColumn, ColorColumn, NameColumn, KindColumn };

QString entryAt(int n) { return TRPreference::numberedEntry(QStringLiteral("TRDic"), n); }

QString withoutExtension(const QString& path) { return TRDicManager::pathWithoutExtension(path); }

QString baseName(const QString& path) { return QFileInfo(path).completeBaseName(); }

// The code treats the kinds so: 1 is the system dictionary, which setUse keeps in use and which
// cannot be deleted; 2 is the user dictionary written to; 3 is a user dictionary that can take
// that role; 7 follows the user folder and can be deleted but not renamed; 4 gets its name from
// optionName.
int kindOf(const PlistDict& d) { return int(d.value(TRDicKeyKind).toInt()); }

// The dictionary list: a table whose rows are dragged by their path (type "TRDicType") and
// dropped between rows, never on one.
class DicTable : public QTableWidget {
public:
    DicTable(TRPageLexicon* pane, QWidget* parent) : QTableWidget(0, 4, parent), pane_(pane) {
        setDragEnabled(true);
        setAcceptDrops(true);
        setDropIndicatorShown(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        setDefaultDropAction(Qt::MoveAction);
    }

protected:
    QStringList mimeTypes() const override { return {kDicType}; }
    QMimeData* mimeData(const QList<QTableWidgetItem*>& items) const override {
        // A null result starts no drag.
        if (items.isEmpty()) return nullptr;
        const int row = items.first()->row();
        if (row < 0 || row >= pane_->dics().size()) return nullptr;
        auto* data = new QMimeData;
        // The path identifies the row, so dropDic finds it by content and not by a position that
        // may have changed.
        data->setData(kDicType, withoutExtension(pane_->dics()[row].value(TRDicKeyPath).toString()).toUtf8());
        return data;
    }
    void dropEvent(QDropEvent* event) override {
        // The drop indicator tells a gap from a row; a drop on a row is turned away, as are drags
        // that do not carry this type.
        if (!event->mimeData()->hasFormat(kDicType) || dropIndicatorPosition() == OnItem) {
            event->ignore();
            return;
        }
        const QModelIndex at = indexAt(event->position().toPoint());
        // A drop past the last row counts as the end of the list; one below row 3 means the gap
        // before row 4.
        int row = at.isValid() ? at.row() : rowCount();
        if (at.isValid() && dropIndicatorPosition() == BelowItem) ++row;
        const QString dragged = QString::fromUtf8(event->mimeData()->data(kDicType));
        // Were the result left as a move, the view would remove the dragged row itself when the
        // drag ends.
        event->setDropAction(Qt::IgnoreAction);  // the pane moves the row itself
        event->accept();
        pane_->dropDic(dragged, row);
    }

private:
    TRPageLexicon* pane_;
};

}  // namespace

// The extension list names the files deleteDic moves together; the last flag, false here, makes
// renameDic address the dictionary's own path.
const TRPageLexicon::Direction& TRPageLexicon::ej() {
    static const Direction d{QStringLiteral("PageLexiconEJ"), QStringLiteral("TRDictionaryEJ"),
                             {"udc", "dir", "key"},
                             {"fundamentals", "surgeries", "sense_organs", "psychiatry", "public_health", "life_science"},
                             {}, false};
    return d;
}

// Here deleteDic looks for five files, "medical" and "life_science" get "_je" appended before
// optionName asks for their display name, and renames go through pathForDictDesc.
const TRPageLexicon::Direction& TRPageLexicon::je() {
    static const Direction d{QStringLiteral("PageLexiconJE"), QStringLiteral("TRDictionaryJE"),
                             {"udc", "dir", "key", "jdc", "idx"}, {"medical", "life_science"},
                             {"medical", "life_science"}, true};
    return d;
}

TRPageLexicon::TRPageLexicon(TRPreference* pref, const Direction& direction)
    : TRPrefPane(pref), direction_(direction) {
    // Read once, so a later change of TRMaxDicNum does not reach an existing pane; zero or a
    // negative number means 10.
    _maxDictNum = int(pref->intForSection(direction_.section, QStringLiteral("TRMaxDicNum")));
    if (_maxDictNum <= 0) _maxDictNum = 10;
}

namespace {
QString text(const QString& table, const QString& key) { return wb::localizedString(table, key); }
}  // namespace

bool TRPageLexicon::setDicManager(TRDocumentDicManager* manager) {
    // Null or another implementation is refused with false and leaves the present manager in
    // place.
    auto* adapter = dynamic_cast<TRDicManagerDocumentAdapter*>(manager);
    if (!adapter) return false;
    setDicManager(&adapter->manager());
    return true;
}

void TRPageLexicon::setDicManager(TRDicManager* manager) {
    _dicManager = manager;
    // The list is loaded at once, with or without a view, since reload does nothing until the
    // table exists.
    initDics();
}

// ---- reading and writing the list ----

PlistValue TRPageLexicon::prefObjectFromEntry(const QString& entry) const {
    if (options().contains(QStringLiteral("__EDITOR__"))) return _pref->currentObjectForSection(direction_.section, entry);
    return _pref->objectForSection(direction_.section, entry);
}

QString TRPageLexicon::userDicColor() const {
    return _pref->objectForSection(QStringLiteral("TRColor"), QStringLiteral("TRUserDicColor")).toString();
}

void TRPageLexicon::initDics() {
    if (!_dicManager) return;
    // A first entry that is not a dictionary means there is no list to read, so one is built from
    // the files found.
    if (_pref->objectForSection(direction_.section, entryAt(0)).isDict()) {
        readDics();
    } else {
        initDicsMain();
    }
    // Runs after readDics, which takes the absence of this entry as its cue to recolour moved user
    // dictionaries.
    setLearnDicColor();
}

void TRPageLexicon::setLearnDicColor() {
    const QString entry = QStringLiteral("TRLearnDicColor");
    // Seeds the section's own colour from TRColor; a colour already set is left alone, and nothing
    // is stored when TRColor has none.
    if (_pref->currentObjectForSection(direction_.section, entry).isNull()) {
        const PlistValue color = _pref->objectForSection(QStringLiteral("TRColor"), entry);
        if (!color.isNull()) _pref->setObject(color, direction_.section, entry);
    }
}

void TRPageLexicon::initDicsMain() {
    QList<PlistDict> list;
    const QString user = _dicManager->defaultUserDic();
    // A missing default user dictionary is created; if that fails, or the manager gives no entry
    // for the file, the list starts without it.
    if (QFileInfo::exists(user) || _dicManager->makeDefaultUserDic()) {
        if (std::optional<PlistDict> d = _dicManager->dicAtPath(user)) {
            // Set by hand: the default user dictionary becomes the write target of a new list,
            // whatever kind the manager reports.
            d->set(TRDicKeyKind, 2);
            d->set(TRDicKeyUse, true);
            d->set(TRDicKeyColor, userDicColor());
            list.append(*d);
        }
    }
    const QString system = _dicManager->defaultSystemDic();
    if (QFileInfo::exists(system)) {
        if (std::optional<PlistDict> d = _dicManager->dicAtPath(system)) {
            d->set(TRDicKeyUse, true);
            list.append(*d);
        }
    }
    // Goes before addOtherDics so that these dictionaries are switched on; added afterwards, they
    // would already be listed and be skipped.
    if (options().contains(QStringLiteral("__ALT__"))) addMedicalDics(list);
    addOtherDics(list);
    // The system dictionary goes last: [user, system, a] becomes [user, a, system]. The loop stops
    // there, since the moved row would otherwise be met again at the end.
    for (int i = 0; i < list.size(); ++i) {
        if (kindOf(list[i]) == 1) {
            list.append(list.takeAt(i));
            break;
        }
    }
    writeRows(list);
    _dics = list;
    reload();
}

bool TRPageLexicon::addMedicalDics(QList<PlistDict>& list) {
    const wb::PlistArray all = _dicManager->allDics();
    bool found = false;
    // The outer loop follows the direction's names, so the rows come in that order and not in the
    // manager's. A name already listed counts as found but is left as it is.
    for (const QString& name : direction_.medicalNames) {
        for (const PlistValue& v : all) {
            PlistDict d = v.toDict();
            if (baseName(d.value(TRDicKeyPath).toString()) != name) continue;
            found = true;
            if (!containsDic(list, d)) {
                // A copy, so that switching it on does not alter the manager's entry.
                d = d.deepCopy();
                d.set(TRDicKeyUse, true);
                list.append(d);
            }
            break;
        }
    }
    return found;
}

bool TRPageLexicon::addOtherDics(QList<PlistDict>& list) {
    bool added = false;
    for (const PlistValue& v : _dicManager->allDics()) {
        const PlistDict d = v.toDict();
        if (containsDic(list, d)) continue;
        // Appended with the use flag it came with; the return value tells readDics whether rows
        // now stand behind the system dictionary.
        list.append(d.deepCopy());
        added = true;
    }
    return added;
}

QString TRPageLexicon::optionName(const QString& path) const {
    const QString name = baseName(path);
    return TRDicManager::dicNameString(direction_.jeSuffixedNames.contains(name) ? name + QStringLiteral("_je") : name);
}

void TRPageLexicon::readDics() {
    QList<PlistDict> rows;
    // The numbers have to be contiguous: reading ends at the first gap, and later entries are not
    // seen.
    for (int n = 0;; ++n) {
        const PlistValue v = prefObjectFromEntry(entryAt(n));
        if (!v.isDict()) break;
        rows.append(v.toDict().deepCopy());
    }
    const QString userFolder = _dicManager->workspace() ? _dicManager->workspace()->userFolderPath() : QString();
    const bool noLearnColor = _pref->currentObjectForSection(direction_.section, QStringLiteral("TRLearnDicColor")).isNull();
    QList<PlistDict> kept;
    for (PlistDict& d : rows) {
        const int kind = kindOf(d);
        QString path = d.value(TRDicKeyPath).toString();
        if (kind == 2 || kind == 3 || kind == 7) {
            // User dictionaries follow the current user folder.
            const QString rebased = userFolder + QLatin1Char('/') + QFileInfo(path).fileName();
            if (!userFolder.isEmpty() && path != rebased) {
                path = rebased;
                d.set(TRDicKeyPath, path);
                if (noLearnColor) d.set(TRDicKeyColor, userDicColor());
            }
            // The name held by the dictionary wins over the stored one, unless it comes back
            // empty.
            const QString name = _dicManager->nameAtPath(path, kind);
            if (!name.isEmpty()) d.set(TRDicKeyName, name);
        } else if (kind == 1) {
            if (path != _dicManager->defaultSystemDic()) {
                path = _dicManager->defaultSystemDic();
                d.set(TRDicKeyPath, path);
            }
        } else if (kind == 4) {
            d.set(TRDicKeyName, optionName(path));
        }
        // Checked after the paths are corrected; otherwise a moved user dictionary would be lost
        // here.
        if (!QFileInfo::exists(path)) continue;
        d.set(TRDicKeyDicID, TRDicManager::dicIDStringWithDicID(_dicManager->dicIDAtPath(path, kind)));
        kept.append(d);
    }
    // New rows land behind the system dictionary, so it is moved to the end again. When nothing
    // was added, the stored order, including rows the user has dragged, is kept.
    if (addOtherDics(kept)) {
        for (int i = 0; i < kept.size(); ++i) {
            if (kindOf(kept[i]) == 1) {
                kept.append(kept.takeAt(i));
                break;
            }
        }
    }
    // Old entries go first: with five stored and four kept, the fifth would otherwise stay and be
    // read back next time.
    clearDics();
    writeRows(kept);
    _dics = kept;
    reload();
}

// Removing entry n does not renumber the others, so n can simply go up until it meets a gap.
void TRPageLexicon::clearDics() {
    for (int n = 0; !_pref->currentObjectForSection(direction_.section, entryAt(n)).isNull(); ++n)
        _pref->removeObjectForSection(direction_.section, entryAt(n));
}

void TRPageLexicon::writeRows(const QList<PlistDict>& rows) {
    // Copies: the rows change with the user's edits, the store only when written.
    for (int n = 0; n < rows.size(); ++n) _pref->setObject(rows[n].deepCopy(), direction_.section, entryAt(n));
}

void TRPageLexicon::writeDics() {
    clearDics();
    reload();
    writeRows(_dics);
}

void TRPageLexicon::sortDics() {
    // Default paths are cleaned and compared without extension, so a.udc and a.key count as one
    // dictionary.
    QStringList defaults;
    for (int n = 0;; ++n) {
        const PlistValue v = _pref->defaultObjectForSection(direction_.section, entryAt(n));
        if (!v.isDict()) break;
        defaults.append(withoutExtension(QDir::cleanPath(v.toDict().value(TRDicKeyPath).toString())));
    }
    // Dictionaries in use move ahead and both groups keep their inner order. The system dictionary
    // stays in the second group even when in use, so it is not pulled to the front.
    QList<PlistDict> inUse, others;
    for (PlistDict& d : _dics) {
        d.set(TRDicKeyUse, defaults.contains(withoutExtension(QDir::cleanPath(d.value(TRDicKeyPath).toString()))));
        (d.value(TRDicKeyUse).toBool() && kindOf(d) != 1 ? inUse : others).append(d);
    }
    _dics = inUse + others;
    // No clearing is needed: the same number of rows overwrites those that initDicsMain has just
    // written.
    writeRows(_dics);
}

void TRPageLexicon::forceInitDics() {
    initDicsMain();
    sortDics();
    setLearnDicColor();
}

// ---- the rows ----

int TRPageLexicon::usedDicNum() const {
    // The system dictionary counts too, and the callers therefore test for more than _maxDictNum:
    // with a limit of 10, a count of 10 still lets one more in, giving ten besides the system one.
    int n = 0;
    for (const PlistDict& d : _dics) n += d.value(TRDicKeyUse).toBool() ? 1 : 0;
    return n;
}

// Callers run this before giving kind 2 to their own row, which would be demoted with the others
// in the opposite order.
void TRPageLexicon::clearWriteDicKindOfDics() {
    for (PlistDict& d : _dics)
        if (kindOf(d) == 2) d.set(TRDicKeyKind, 3);
}

void TRPageLexicon::checkWriteUserDic() {
    for (const PlistDict& d : _dics)
        if (kindOf(d) == 2) return;
    // Without a write target the first row of kind 3 is promoted; kind 7 is passed over, and with
    // no candidate the list stays without a target.
    for (PlistDict& d : _dics) {
        if (kindOf(d) == 3) {
            d.set(TRDicKeyKind, 2);
            return;
        }
    }
}

bool TRPageLexicon::containsPath(const QList<PlistDict>& dics, const QString& path) {
    // The extension is ignored because one dictionary consists of several files, and cleaning
    // makes a//b equal to a/b.
    const QString wanted = QDir::cleanPath(withoutExtension(path));
    for (const PlistDict& d : dics)
        if (QDir::cleanPath(withoutExtension(d.value(TRDicKeyPath).toString())) == wanted) return true;
    return false;
}

bool TRPageLexicon::containsDic(const QList<PlistDict>& dics, const PlistDict& dic) {
    return containsPath(dics, dic.value(TRDicKeyPath).toString());
}

void TRPageLexicon::selectRow(int row) {
    // An invalid row becomes -1, which the update below turns into row 0 unless the list is empty.
    selected_ = row >= 0 && row < _dics.size() ? row : -1;
    updateItemStateOnSelectionChange();
}

void TRPageLexicon::updateItemStateOnSelectionChange() {
    if (selected_ < 0 && !_dics.isEmpty()) selected_ = 0;
    if (selected_ >= _dics.size()) selected_ = _dics.isEmpty() ? -1 : 0;
    const int kind = selected_ >= 0 ? kindOf(_dics[selected_]) : 0;
    // A dictionary that is already the target does not offer Write again.
    canWrite_ = !isPalette() && selected_ >= 0 && kind == 3;
    canDelete_ = !isPalette() && selected_ >= 0 && (kind == 2 || kind == 3 || kind == 7);
    if (_writeDic) _writeDic->setEnabled(canWrite_);
    if (_deleteDic) _deleteDic->setEnabled(canDelete_);
    if (_tableView && selected_ >= 0 && _tableView->currentRow() != selected_) {
        // The guard keeps the table's signal from calling selectRow again. The old value is put
        // back, so a call made while the guard is up does not lower it.
        const bool was = reloading_;
        reloading_ = true;
        _tableView->selectRow(selected_);
        reloading_ = was;
    }
}

bool TRPageLexicon::setUse(int row, bool on) {
    if (row < 0 || row >= _dics.size()) return false;
    // A row that is already on skips the limit, so setting it again is not refused.
    if (on && !_dics[row].value(TRDicKeyUse).toBool() && usedDicNum() > _maxDictNum) {
        wb::Alert a;
        a.message = text(direction_.label, QStringLiteral("A Maximum count of Dictionary for use is %d."))
                        .replace(QLatin1String("%d"), QString::number(_maxDictNum));
        a.informativeText = text(direction_.label, QStringLiteral("If you want to turn on, you need to turn off another check box."));
        a.buttons = {text(direction_.label, QStringLiteral("Confirm"))};
        wb::showAlert(a);
        // The check box has already changed on the screen, and redrawing from _dics puts it back.
        reload();
        return false;
    }
    // The system dictionary is always in use.
    _dics[row].set(TRDicKeyUse, kindOf(_dics[row]) == 1 ? true : on);
    reload();
    return true;
}

bool TRPageLexicon::isRowEditable(int row) const {
    if (isPalette() || row < 0 || row >= _dics.size()) return false;
    const int kind = kindOf(_dics[row]);
    return kind != 1 && kind != 4 && kind != 7;
}

bool TRPageLexicon::renameDic(int row, const QString& name) {
    if (row < 0 || row >= _dics.size()) return false;
    QString refused;
    if (name.isEmpty()) {
        refused = QStringLiteral("You can not set a empty name.");
    } else if (QString(name).remove(QChar(0x3000)).remove(QLatin1Char(' ')).isEmpty()) {
        // Tested on a copy without ASCII and ideographic spaces, so an accepted name keeps its
        // spaces as typed.
        refused = QStringLiteral("You can not set a white-space only name.");
    }
    const auto alert = [this](const QString& key) {
        wb::Alert a;
        a.message = text(direction_.label, QStringLiteral("Invalid User Dictionary Name"));
        a.informativeText = text(direction_.label, key);
        a.buttons = {text(direction_.label, QStringLiteral("Confirm"))};
        wb::showAlert(a);
    };
    if (!refused.isEmpty()) {
        alert(refused);
        // Redraws the old name over the text typed into the cell.
        reload();
        return false;
    }
    const QString path = _dics[row].value(TRDicKeyPath).toString();
    // The dictionary holds its name: one it does not take is not shown as taken.
    if (!_dicManager ||
        _dicManager->setDictDesc(direction_.renameThroughDescPath ? _dicManager->pathForDictDesc(path) : path, name) != 0) {
        alert(QStringLiteral("The dictionary did not take the name."));
        reload();
        return false;
    }
    // Reached after the dictionary has accepted the name; the stored row follows at the next
    // writeDics.
    _dics[row].set(TRDicKeyName, name);
    reload();
    return true;
}

void TRPageLexicon::setDicColor(int row, const QColor& color) {
    if (row < 0 || row >= _dics.size()) return;
    _dics[row].set(TRDicKeyColor, TRPreference::stringWithColor(color));
}

bool TRPageLexicon::dropDic(const QString& draggedPath, int row) {
    int from = -1;
    for (int i = 0; i < _dics.size(); ++i)
        if (withoutExtension(_dics[i].value(TRDicKeyPath).toString()) == draggedPath) from = i;
    // row names a gap between rows, so it may equal the number of rows.
    if (from < 0 || row < 0 || row > _dics.size()) return false;
    const PlistDict d = _dics.takeAt(from);
    // Taking the row out shifts those behind it: from 1 to gap 4 gives index 3, from 4 to gap 1
    // gives 1.
    const int to = from < row ? row - 1 : row;
    _dics.insert(to, d);
    reload();
    selectRow(to);
    return true;
}

// ---- the buttons ----

void TRPageLexicon::newDic() {
    if (!_dicManager) return;
    const QFileInfo user(_dicManager->defaultUserDic());
    const QString base = text(direction_.label, QStringLiteral("user's dic"));
    QString name = base;
    QString path;
    // Tries the base name, then the base name with 1, 2 and so on, until no listed path matches.
    for (int n = 0;; ++n) {
        name = n == 0 ? base : QStringLiteral("%1 %2").arg(base).arg(n);
        path = user.absolutePath() + QLatin1Char('/') + name + QLatin1Char('.') + user.suffix();
        if (!containsPath(_dics, path)) break;
    }
    if (_dicManager->makeDicAtPath(path, name)) {
        if (std::optional<PlistDict> made = _dicManager->dicAtPath(path)) {
            PlistDict d = *made;
            // Above the limit the new dictionary keeps the kind and use flag the manager gave it,
            // and the present write target stays.
            if (usedDicNum() <= _maxDictNum) {
                clearWriteDicKindOfDics();
                d.set(TRDicKeyKind, 2);
                d.set(TRDicKeyUse, true);
            }
            d.set(TRDicKeyColor, userDicColor());
            _dics.insert(0, d);
            selectRow(0);
        }
    }
    writeDics();
}

void TRPageLexicon::writeDic() {
    if (selected_ < 0 || selected_ >= _dics.size()) return;
    clearWriteDicKindOfDics();
    PlistDict& d = _dics[selected_];
    // Above the limit the row still becomes the write target, but its use flag is left as it was.
    if (usedDicNum() <= _maxDictNum) d.set(TRDicKeyUse, true);
    d.set(TRDicKeyKind, 2);
    reload();
    // The row is kind 2 now, so the Write button has to be disabled.
    updateItemStateOnSelectionChange();
}

namespace {
// While this is empty, deleteDic calls moveToTrash.
std::function<QString(const QString&)> trashMover;
}  // namespace

void TRPageLexicon::setMoveToTrashForTesting(std::function<QString(const QString&)> mover) {
    trashMover = std::move(mover);
}

QString TRPageLexicon::trashFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
}

QString TRPageLexicon::moveToTrash(const QString& path) {
    const QString trash = trashFolder();
    QDir().mkpath(trash + QStringLiteral("/files"));
    QDir().mkpath(trash + QStringLiteral("/info"));
    const QString fileName = QFileInfo(path).fileName();
    QString name = fileName;
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // A name has to be free in both folders, since the file and its record share it. A taken a.udc
    // is followed by a space and six characters drawn from 62, and the result is tested again.
    while (QFileInfo::exists(trash + QStringLiteral("/files/") + name) ||
           QFileInfo::exists(trash + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo"))) {
        QString unique = QStringLiteral(" ");
        for (int i = 0; i < 6; ++i) unique += QLatin1Char(kChars[QRandomGenerator::global()->bounded(62)]);
        name = fileName + unique;
    }
    const QString info = trash + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo");
    QFile record(info);
    // NewOnly makes the creation fail when the record has appeared since the test, so the name is
    // claimed before the file moves.
    if (!record.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return QString();
    record.write("[Trash Info]\nPath=");
    record.write(QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/"));
    record.write("\nDeletionDate=");
    record.write(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toUtf8());
    record.write("\n");
    record.close();
    if (!QFile::rename(path, trash + QStringLiteral("/files/") + name)) {
        // A record without its file would leave a Trash entry that cannot be restored.
        QFile::remove(info);
        return QString();
    }
    return name;
}

bool TRPageLexicon::restoreFromTrash(const QString& trashedName, const QString& path) {
    const QString trash = trashFolder();
    // The record goes after the file is back, so a failed rename leaves the Trash entry whole.
    if (!QFile::rename(trash + QStringLiteral("/files/") + trashedName, path)) return false;
    QFile::remove(trash + QStringLiteral("/info/") + trashedName + QStringLiteral(".trashinfo"));
    return true;
}

void TRPageLexicon::deleteDic() {
    if (selected_ < 0 || selected_ >= _dics.size() || !canDelete_) return;
    wb::Alert a;
    a.message = text(direction_.label, QStringLiteral("May I leave a dictionary to a trash box?"));
    a.informativeText = text(direction_.label, QStringLiteral("A dictionary moves to a trash box."));
    a.buttons = {text(direction_.label, QStringLiteral("OK")), text(direction_.label, QStringLiteral("Cancel"))};
    if (wb::showAlert(a) == 0) {
        const QString base = withoutExtension(_dics[selected_].value(TRDicKeyPath).toString());
        QList<std::pair<QString, QString>> moved;  // (trashed name, path)
        bool failed = false;
        for (const QString& ext : direction_.trashExtensions) {
            const QString file = base + QLatin1Char('.') + ext;
            // Files a dictionary does not have are skipped and do not count as a failure.
            if (!QFileInfo::exists(file)) continue;
            const QString trashed = trashMover ? trashMover(file) : moveToTrash(file);
            // The mover answers a null string on failure, and the files not yet tried stay where
            // they are.
            if (trashed.isNull()) {
                failed = true;
                break;
            }
            moved.append({trashed, file});
        }
        if (failed) {
            // All or none: what moved comes back.
            for (const auto& [trashed, file] : moved) restoreFromTrash(trashed, file);
            wb::systemLog(QStringLiteral("TRPageLexicon : could not move %1 to the Trash").arg(base));
        } else {
            _dics.removeAt(selected_);
            reload();
            selected_ = -1;
            selectRow(0);
            // If the write target was deleted, the first remaining row of kind 3 takes over before
            // the list is stored.
            checkWriteUserDic();
            writeDics();
            // Tells cancel that the host's values at open still name the deleted dictionary.
            _deleteDicButton = true;
        }
    }
    // The promotion may have changed the selected row from kind 3 to 2, which disables Write.
    updateItemStateOnSelectionChange();
}

// ---- the protocol ----

void TRPageLexicon::sendDictName() {
    // A manager working on other preferences is not told about this pane's list.
    if (_dicManager && _dicManager->pref() == _pref) _dicManager->setDictName();
}

void TRPageLexicon::updateUI() {
    // Rows are read afresh, so edits not yet written are replaced by what the store holds.
    if (_dicManager) readDics();
    selected_ = -1;
    selectRow(0);
    learn_ = _pref->boolForSection(direction_.section, QStringLiteral("TRLearn"));
    // Three sources are tried in turn: the pane's own section, then black for a palette, or the
    // general TRColor entry for other panes.
    const PlistValue learnColor = _pref->objectForSection(direction_.section, QStringLiteral("TRLearnDicColor"));
    if (!learnColor.isNull()) {
        learnColor_ = TRPreference::colorWithObject(learnColor);
    } else if (isPalette()) {
        learnColor_ = Qt::black;
    } else {
        learnColor_ = _pref->colorForSection(QStringLiteral("TRColor"), QStringLiteral("TRLearnDicColor"));
    }
    if (_learn) _learn->setChecked(learn_);
    if (_learnDicColor) {
        _learnDicColor->setColor(learnColor_);
        _learnDicColor->setEnabled(!isPalette());
        _learnDicColor->setVisible(!isPalette());
        _learnDicColorTitle->setVisible(!isPalette());
    }
    // Changes widgets, so it waits for a view; the flag keeps it to one run.
    if (isPalette() && !paletteDone_ && _view) {
        paletteDone_ = true;
        _learn->setText(text(direction_.label, QStringLiteral("use learn dic")));
        for (QPushButton* b : {_newDic.data(), _writeDic.data(), _deleteDic.data()}) {
            b->setEnabled(false);
            b->hide();
        }
        _tableView->setColumnHidden(ColorColumn, true);
    }
    reload();
    TRPrefPane::updateUI();
}

void TRPageLexicon::commitDisplayedValues() {
    // Without a manager the pane has read no list, and writes none.
    if (_dicManager) writeDics();
    _pref->setBool(learn_, direction_.section, QStringLiteral("TRLearn"));
    // Follows the writing of the rows and the learn flag, so both are in the store when the
    // manager is called.
    sendDictName();
    _pref->setColor(learnColor_, direction_.section, QStringLiteral("TRLearnDicColor"));
    TRPrefPane::commitDisplayedValues();
}

void TRPageLexicon::ok() {
    TRPrefPane::ok();
    // The deletion is accepted with the other changes, so a later cancel has nothing to correct.
    _deleteDicButton = false;
}

void TRPageLexicon::cancel(const wb::PlistDict& valuesAtOpen) {
    reload();
    if (!_deleteDicButton || !_dicManager) return;
    // A deleted dictionary stays out of the list the host puts back.
    writeDics();
    sendDictName();
    PlistDict atOpen = valuesAtOpen;  // the host's copy itself, which it puts back next
    PlistDict section = atOpen.ensureDict(direction_.section);
    // The list at open can be longer: going from four rows to three, TRDic03 would remain if the
    // old rows were not removed first.
    for (int n = 0; section.contains(entryAt(n)); ++n) section.remove(entryAt(n));
    for (int n = 0; n < _dics.size(); ++n) section.set(entryAt(n), _dics[n].deepCopy());
    _deleteDicButton = false;
}

void TRPageLexicon::revertToDefault() {
    // Cleared first, because initDicsMain overwrites entries without removing surplus ones.
    clearDics();
    if (_dicManager) {
        // A palette reads the list the preferences still offer after the clearing, if there is
        // one; other panes build it anew from the files.
        if (isPalette()) {
            initDics();
        } else {
            forceInitDics();
        }
    }
    _pref->setDefaultObjectForSection(direction_.section, QStringLiteral("TRLearn"));
    sendDictName();
    _pref->setDefaultObjectForSection(direction_.section, QStringLiteral("TRLearnDicColor"));
    TRPrefPane::revertToDefault();
}

// ---- the view ----

QString TRPageLexicon::kindText(int kind) const {
    static const char* const keys[] = {"NONEDIC", "SYSDIC", "WUSERDIC", "RUSERDIC", "OPTDIC", "NONEDIC", "OLDUSERDIC", "CUSERDIC"};
    QString key = kind >= 0 && kind < 8 ? QString::fromLatin1(keys[kind]) : QStringLiteral("NONEDIC");
    // A palette cannot change the write target, so it shows the target like another user
    // dictionary.
    if (kind == 2 && isPalette()) key = QStringLiteral("RUSERDIC");
    const QString shown = text(direction_.label, key);
    // A text equal to its key is taken as untranslated and replaced by the one for NONEDIC.
    return shown == key && key != QLatin1String("NONEDIC") ? text(direction_.label, QStringLiteral("NONEDIC")) : shown;
}

ColorWell* TRPageLexicon::colorWellAt(int row) const {
    return _tableView ? qobject_cast<ColorWell*>(_tableView->cellWidget(row, ColorColumn)) : nullptr;
}

QWidget* TRPageLexicon::makeView() {
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    _tableView = new DicTable(this, view);
    _tableView->setObjectName(QStringLiteral("dicTableView"));
    _tableView->setHorizontalHeaderLabels({text(direction_.label, QStringLiteral("use")),
                                           text(direction_.label, QStringLiteral("color")),
                                           text(direction_.label, QStringLiteral("name")),
                                           text(direction_.label, QStringLiteral("kind"))});
    _tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    _tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    _tableView->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    _tableView->verticalHeader()->hide();
    layout->addWidget(_tableView, 1);
    QObject::connect(_tableView.data(), &QTableWidget::itemChanged, view, [this](QTableWidgetItem* item) {
        // The changes reload makes raise this signal too; without the guard, filling the table
        // would look like user edits.
        if (reloading_) return;
        if (item->column() == UseColumn) setUse(item->row(), item->checkState() == Qt::Checked);
        if (item->column() == NameColumn) renameDic(item->row(), item->text());
    });
    QObject::connect(_tableView.data(), &QTableWidget::currentCellChanged, view, [this](int row) {
        if (!reloading_) selectRow(row);
    });

    auto* learnRow = new QHBoxLayout;
    _learn = new QCheckBox(text(direction_.label, QStringLiteral("TRLearn")), view);
    _learn->setObjectName(QStringLiteral("TRLearn"));
    _learnDicColorTitle = new QLabel(text(direction_.label, QStringLiteral("TRLearnDicColor")), view);
    _learnDicColor = new ColorWell(view);
    _learnDicColor->action = [this](const QColor& c) { learnColor_ = c; };
    learnRow->addWidget(_learn);
    learnRow->addStretch(1);
    learnRow->addWidget(_learnDicColorTitle);
    learnRow->addWidget(_learnDicColor);
    layout->addLayout(learnRow);
    QObject::connect(_learn.data(), &QCheckBox::toggled, view, [this](bool on) { learn_ = on; });

    auto* buttons = new QHBoxLayout;
    _newDic = new QPushButton(text(direction_.label, QStringLiteral("New")), view);
    _writeDic = new QPushButton(text(direction_.label, QStringLiteral("Write")), view);
    _deleteDic = new QPushButton(text(direction_.label, QStringLiteral("Delete")), view);
    _newDic->setObjectName(QStringLiteral("newDic"));
    _writeDic->setObjectName(QStringLiteral("writeDic"));
    _deleteDic->setObjectName(QStringLiteral("deleteDic"));
    buttons->addWidget(_newDic);
    buttons->addWidget(_writeDic);
    buttons->addWidget(_deleteDic);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    QObject::connect(_newDic.data(), &QPushButton::clicked, view, [this] { newDic(); });
    QObject::connect(_writeDic.data(), &QPushButton::clicked, view, [this] { writeDic(); });
    QObject::connect(_deleteDic.data(), &QPushButton::clicked, view, [this] { deleteDic(); });
    // The manager may have been set before the view was made, so rows already read are shown now.
    reload();
    return view;
}

void TRPageLexicon::reload() {
    if (!_tableView) return;
    reloading_ = true;
    _tableView->setRowCount(int(_dics.size()));
    for (int row = 0; row < _dics.size(); ++row) {
        const PlistDict& d = _dics[row];
        const int kind = kindOf(d);
        auto* use = new QTableWidgetItem;
        Qt::ItemFlags useFlags = Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsUserCheckable;
        if (kind != 1) useFlags |= Qt::ItemIsEnabled;  // the system dictionary is always in use
        use->setFlags(useFlags);
        use->setCheckState(d.value(TRDicKeyUse).toBool() ? Qt::Checked : Qt::Unchecked);
        _tableView->setItem(row, UseColumn, use);

        auto* well = new ColorWell;
        well->setColor(d.contains(TRDicKeyColor) ? TRPreference::colorWithObject(d.value(TRDicKeyColor)) : QColor(Qt::black));
        well->setEnabled(!isPalette());
        // The row number is fixed in the handler, so a change of order has to go through reload,
        // which makes new wells.
        well->action = [this, row](const QColor& c) { setDicColor(row, c); };
        _tableView->setCellWidget(row, ColorColumn, well);

        auto* name = new QTableWidgetItem(d.value(TRDicKeyName).toString());
        Qt::ItemFlags nameFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;
        if (isRowEditable(row)) nameFlags |= Qt::ItemIsEditable;
        name->setFlags(nameFlags);
        name->setToolTip(d.value(TRDicKeyPath).toString());
        _tableView->setItem(row, NameColumn, name);

        auto* kindItem = new QTableWidgetItem(kindText(kind));
        kindItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
        _tableView->setItem(row, KindColumn, kindItem);
    }
    // Rebuilding can disturb the selection, so it is restored while the guard is still up.
    if (selected_ >= 0 && selected_ < _dics.size()) _tableView->selectRow(selected_);
    reloading_ = false;
}
