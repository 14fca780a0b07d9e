/*
 * Translates a list of files one after another and shows the progress in a table window. files_
 * holds the records and reload rebuilds the table from it, while runList_ and loopCount_ say which
 * source path is being worked on. A run is a chain of timer steps: begin, oneTranslateLoopBegin to
 * open a file, translateDocumentLoop once per pair, oneTrstTranslateLoopEnd to write and close,
 * then the next file or trstTranslateLoopEnd. nowTranslating_ blocks row removal and a second run,
 * and stopTranslate_ makes the chain end early.
 */
#include "wb/app/trserial_trans.h"

#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include "wb/app/trdocument_controller.h"
#include "wb/atomic_file.h"
#include "wb/document_managers.h"
#include "wb/notification_center.h"
#include "wb/plist_xml.h"
#include "wb/string_tables.h"
#include "wb/trprogress.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/tudocument_export.h"
#include "wb/tudocument_file.h"
#include "wb/user_defaults.h"

namespace {

QString localized(const char* key) {
    return wb::localizedString(QStringLiteral("Localizable"), QLatin1String(key));
}

// The status images: drawn here (a green tick, a red cross, a blue arrow).
QIcon statusIcon(int status) {
    // A waiting file gets a null icon, which leaves its status cell blank.
    if (status == kTRSTWaiting) return {};
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen;
    pen.setWidthF(2.5);
    pen.setCapStyle(Qt::RoundCap);
    if (status == kTRSTFinished) {  // "IconSuccess"
        pen.setColor(QColor(0x2E, 0x9E, 0x44));
        p.setPen(pen);
        p.drawPolyline(QPolygonF{QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)});
    } else if (status == kTRSTFailed) {  // "IconFailure"
        pen.setColor(QColor(0xCC, 0x33, 0x33));
        p.setPen(pen);
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
    } else {  // "IconTranslate"
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x33, 0x66, 0xCC));
        p.drawPolygon(QPolygonF{QPointF(3, 4), QPointF(13, 8), QPointF(3, 12)});
    }
    return QIcon(pixmap);
}

// The list: file drops in (the automatic filter decides), records dragged out.
class TRTableView : public QTableView {
public:
    explicit TRTableView(TRSerialTrans& controller, QWidget* parent)
        : QTableView(parent), controller_(controller) {
        setAcceptDrops(true);
        setDragEnabled(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    bool isEntered() const { return entered_; }

protected:
    static QStringList localFiles(const QMimeData* data) {
        QStringList files;
        for (const QUrl& url : data->urls())
            if (url.isLocalFile()) files << url.toLocalFile();
        return files;
    }
    // Drags that carry this list's own record format are refused, so rows cannot be dropped back
    // onto the table. One acceptable file among several is enough here; acceptDroppedFiles leaves
    // out the others.
    bool wanted(const QMimeData* data) const {
        if (!isEnabled() || data->hasFormat(QLatin1String(kTRSerialTransMimeType))) return false;
        if (!data->hasUrls()) return false;
        for (const QString& f : localFiles(data))
            if (TRDocumentController::isValidFile(f, 0)) return true;
        return false;
    }
    void dragEnterEvent(QDragEnterEvent* event) override {
        // The verdict is kept for the move events that follow, so the files are not tested again
        // at each mouse movement. It also switches on the frame drawn in paintEvent.
        entered_ = wanted(event->mimeData());
        if (entered_)
            event->acceptProposedAction();
        else
            event->ignore();
        viewport()->update();
    }
    void dragMoveEvent(QDragMoveEvent* event) override {
        if (entered_)
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dragLeaveEvent(QDragLeaveEvent*) override {
        entered_ = false;
        viewport()->update();
    }
    void dropEvent(QDropEvent* event) override {
        // The data is judged again here and the frame is removed whatever the result. If the files
        // are all listed already, nothing is added and the drop is ignored.
        const bool take = wanted(event->mimeData());
        entered_ = false;
        viewport()->update();
        if (take && controller_.acceptDroppedFiles(localFiles(event->mimeData())))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void startDrag(Qt::DropActions) override {
        QList<int> rows;
        for (const QModelIndex& index : selectionModel()->selectedRows()) rows << index.row();
        if (rows.isEmpty()) return;
        auto* data = new QMimeData;
        data->setData(QLatin1String(kTRSerialTransMimeType), controller_.dragDataForRows(rows));
        auto* drag = new QDrag(this);
        // The drag object takes ownership of the mime data. Only copying is offered, so the
        // dragged rows stay in the list.
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
    }
    void paintEvent(QPaintEvent* event) override {
        // The base class paints first so that the frame lies on top of the cells. The rectangle is
        // drawn one pixel inside the viewport to leave room for the pen of width 2.
        QTableView::paintEvent(event);
        if (!entered_) return;
        QPainter p(viewport());
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.drawRect(viewport()->rect().adjusted(1, 1, -1, -1));
    }

private:
    TRSerialTrans& controller_;
    bool entered_ = false;
};

// The position in this table is the value of generateFileType_: 0 writes the document, 1 the text
// and 2 both, so tag 727 stands for 1. That index is also what gets saved in the defaults, so a
// new order would change the meaning of stored settings.
constexpr int kTags[] = {717, 727, 737};
// The order must match the headers in the constructor and the column numbers used in reload.
const char* const kColumns[] = {kTRStatus, kTRSourceFilePath, kTRTranslateFilePath,
                                kTRTranslateTextFilePath};

}  // namespace

// The message of a record is not part of the list, so a failure reason does not travel with a
// drag.
wb::PlistDict TRSerialTransRecord::propertyList() const {
    return wb::PlistDict{{QLatin1String(kTRStatus), qint64(status)},
                         {QLatin1String(kTRSourceFilePath), source},
                         {QLatin1String(kTRTranslateFilePath), translateFilePath},
                         {QLatin1String(kTRTranslateTextFilePath), translateTextFilePath}};
}

TRSerialTrans::TRSerialTrans(TRDocumentController& documents, QObject* parent)
    : QObject(parent), documents_(documents), window_(std::make_unique<QWidget>()) {
    wb::UserDefaults& defaults = wb::UserDefaults::standard();
    // The stored number is used as an index into kTags, so it is forced into 0 to 2; a stored 7
    // becomes 2.
    generateFileType_ = int(
        std::clamp<qint64>(defaults.integer(QStringLiteral("TRSerialTransGenerateType")), 0, 2));

    window_->setObjectName(QStringLiteral("TRSerialTrans"));
    window_->setWindowTitle(tr("Batch Translation"));
    auto* layout = new QVBoxLayout(window_.get());
    toolbar_ = new QToolBar(window_.get());
    auto addItem = [&](const char* identifier, const QString& title, auto slot) {
        QAction* a = toolbar_->addAction(title);
        // toolbarItem finds the action by this object name, and validateToolbarItem uses the same
        // identifiers.
        a->setObjectName(QLatin1String(identifier));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    addItem("TRST_Translate", tr("Translate"), [this] { translateAll(); });
    addItem("TRST_Stop", tr("Stop"), [this] { stopTranslate(); });
    addItem("TRST_Add", tr("Add"), [this] { showWindow(); });
    addItem("TRST_Delete", tr("Delete"), [this] {
        QList<int> rows;
        for (const QModelIndex& i : table_->selectionModel()->selectedRows()) rows << i.row();
        removeRows(rows);
    });
    const QString outputTitles[] = {tr("Translation Document"), tr("Translation Text"), tr("Both")};
    // Fills both the toolbar menu and the context submenu. The tag stored in each action is what
    // syncOutputMenus compares, and k is captured by value because the slot runs long after the
    // loop has ended.
    auto fillOutputMenu = [&](QMenu* menu) {
        for (int k = 0; k < 3; ++k) {
            QAction* a = menu->addAction(outputTitles[k]);
            a->setCheckable(true);
            a->setData(kTags[k]);
            connect(a, &QAction::triggered, this,
                    [this, k] { setGenerateFileTypeByTag(kTags[k]); });
        }
    };
    toolbarOutputMenu_ = new QMenu(tr("Output"), window_.get());
    fillOutputMenu(toolbarOutputMenu_);
    auto* outputButton = new QToolButton(toolbar_);
    outputButton->setText(tr("Output"));
    outputButton->setMenu(toolbarOutputMenu_);
    outputButton->setPopupMode(QToolButton::InstantPopup);
    toolbar_->addWidget(outputButton);
    layout->addWidget(toolbar_);

    table_ = new TRTableView(*this, window_.get());
    model_ = new QStandardItemModel(0, 4, table_);
    const QString headers[] = {tr("Status"), tr("File"), tr("Translation Document"),
                               tr("Translation Text")};
    for (int c = 0; c < 4; ++c) {
        auto* item = new QStandardItem(headers[c]);
        item->setData(QLatin1String(kColumns[c]), Qt::UserRole);
        model_->setHorizontalHeaderItem(c, item);
    }
    table_->setModel(model_);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setColumnWidth(0, 48);
    connect(table_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { openResult(index.row()); });
    layout->addWidget(table_, 1);

    contextMenu_ = new QMenu(window_.get());
    // The tag is read back when the menu is about to open and decides through validateMenuItem
    // whether the action is enabled.
    auto addTagged = [&](int tag, const QString& title, auto slot) {
        QAction* a = contextMenu_->addAction(title);
        a->setData(tag);
        connect(a, &QAction::triggered, this, slot);
    };
    addTagged(705, tr("Translate All"), [this] { translateAll(); });
    addTagged(706, tr("Translate Selected Files"), [this] {
        QList<int> rows;
        for (const QModelIndex& i : table_->selectionModel()->selectedRows()) rows << i.row();
        translateRows(rows);
    });
    addTagged(708, tr("Stop"), [this] { stopTranslate(); });
    addTagged(704, tr("Delete"), [this] {
        QList<int> rows;
        for (const QModelIndex& i : table_->selectionModel()->selectedRows()) rows << i.row();
        removeRows(rows);
    });
    contextOutputMenu_ = new QMenu(tr("Output"), contextMenu_);
    fillOutputMenu(contextOutputMenu_);
    QAction* outputItem = contextMenu_->addMenu(contextOutputMenu_);
    // The loop below passes over 707, so the output submenu stays enabled even while a modal
    // session runs.
    outputItem->setData(707);
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Enabled states depend on the selection and on the run, so they are worked out at each
    // request. The point arrives in viewport coordinates, hence the mapping through the viewport
    // and not the table.
    connect(table_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        for (QAction* a : contextMenu_->actions())
            if (a->data().toInt() != 707) a->setEnabled(validateMenuItem(a->data().toInt()));
        contextMenu_->popup(table_->viewport()->mapToGlobal(at));
    });

    auto* bottom = new QHBoxLayout;
    popUp_ = new QComboBox(window_.get());
    popUp_->setObjectName(QStringLiteral("TRGenerateFileTypePopUp"));
    for (int k = 0; k < 3; ++k) popUp_->addItem(outputTitles[k], kTags[k]);
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so the
    // update inside setGenerateFileTypeByTag does not call back into this slot.
    connect(popUp_, &QComboBox::activated, this,
            [this](int index) { setGenerateFileTypeByTag(popUp_->itemData(index).toInt()); });
    spin_ = new QLabel(window_.get());
    statusText_ = new QLabel(window_.get());
    bottom->addWidget(new QLabel(tr("Output:"), window_.get()));
    bottom->addWidget(popUp_);
    bottom->addWidget(spin_);
    bottom->addWidget(statusText_, 1);
    layout->addLayout(bottom);
    window_->resize(640, 360);
    // This has to follow the creation of the pop-up and both output menus, because it sets the
    // current entry in one and the ticks in the others.
    setGenerateFileTypeByTag(kTags[generateFileType_]);

    // The cast gives null when there is no GUI application, and the list is then not refreshed on
    // focus changes. The signal covers all windows of the application; a null window means that
    // focus went elsewhere.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
            if (w) windowDidBecomeMain();
        });
}

// A document still open from an unfinished run is closed here, so the controller behind documents_
// must outlive this object.
TRSerialTrans::~TRSerialTrans() {
    if (TUDocument* d = document()) documents_.closeDocumentWithoutReview(d);
}

QAction* TRSerialTrans::toolbarItem(const QString& identifier) const {
    return toolbar_->findChild<QAction*>(identifier);
}

// ---- The list ----

bool TRSerialTrans::addFilePath(const QString& path) {
    // One file under two names (./a.txt, a symbolic link) is listed once.
    const auto canonical = [](const QString& p) {
        // canonicalFilePath is empty for a file that does not exist; the cleaned absolute path
        // then stands in, so such paths can still be compared.
        const QFileInfo info(p);
        return info.canonicalFilePath().isEmpty() ? QDir::cleanPath(info.absoluteFilePath())
                                                  : info.canonicalFilePath();
    };
    const QString wanted = canonical(path);
    for (const TRSerialTransRecord& r : files_)
        if (r.source == path || canonical(r.source) == wanted) return false;
    TRSerialTransRecord record;
    // The path is kept as it was given. The canonical form serves only the comparison.
    record.source = path;
    files_.append(record);
    return true;
}

// Rows are removed from the highest down, so a removal does not shift those still to go: 1, 3, 3
// is handled as 3, 1. Without the removal of duplicates, the second 3 would delete the row that
// moved up into its place.
void TRSerialTrans::removeRows(QList<int> rows) {
    if (nowTranslating_) return;
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : rows)
        if (row >= 0 && row < files_.size()) files_.removeAt(row);
    reload();
}

void TRSerialTrans::windowDidBecomeMain() {
    if (nowTranslating_) return;  // the running record must stay
    // Walking backwards keeps the lower indexes valid after a removal. A record goes when its
    // source has vanished, while a vanished output only clears its own path.
    for (qsizetype i = files_.size() - 1; i >= 0; --i) {
        TRSerialTransRecord& r = files_[i];
        if (!QFileInfo::exists(r.source)) {
            files_.removeAt(i);
            continue;
        }
        if (!r.translateFilePath.isEmpty() && !QFileInfo::exists(r.translateFilePath))
            r.translateFilePath.clear();
        if (!r.translateTextFilePath.isEmpty() && !QFileInfo::exists(r.translateTextFilePath))
            r.translateTextFilePath.clear();
    }
    window_->update();
}

// Rebuilds the cells from files_, so table row and list index agree afterwards. Setting the row
// count first drops surplus rows, and setItem replaces and deletes the former item.
void TRSerialTrans::reload() {
    model_->setRowCount(int(files_.size()));
    for (int row = 0; row < files_.size(); ++row) {
        const TRSerialTransRecord& r = files_[row];
        auto set = [&](int column, const QString& path, const QIcon& icon) {
            auto* item =
                new QStandardItem(icon, path.isEmpty() ? QString() : QFileInfo(path).fileName());
            // The status column has no text, so its tool tip carries the failure reason. The other
            // columns show the bare file name and keep the full path in the tip.
            item->setToolTip(column == 0 ? r.message : path);
            item->setEditable(false);
            model_->setItem(row, column, item);
        };
        set(0, QString(), statusIcon(r.status));
        set(1, r.source, QIcon());
        set(2, r.translateFilePath, QIcon());
        set(3, r.translateTextFilePath, QIcon());
    }
}

// ---- Output kind ----

void TRSerialTrans::setGenerateFileTypeByTag(int tag) {
    // An unknown tag matches nothing and leaves the choice as it was; the controls are still
    // brought into line with it.
    for (int k = 0; k < 3; ++k)
        if (kTags[k] == tag) generateFileType_ = k;
    popUp_->setCurrentIndex(generateFileType_);
    syncOutputMenus();
}

void TRSerialTrans::setMainMenuOutputSubmenu(QMenu* submenu) {
    mainMenuOutputMenu_ = submenu;
    syncOutputMenus();
}

void TRSerialTrans::syncOutputMenus() {
    const int tag = kTags[generateFileType_];
    for (QMenu* menu : {contextOutputMenu_, toolbarOutputMenu_, mainMenuOutputMenu_.data()}) {
        // The main menu's submenu is null until setMainMenuOutputSubmenu has supplied one.
        if (!menu) continue;
        for (QAction* a : menu->actions()) {
            a->setCheckable(true);
            // Unticking the others as well makes the entries act like radio buttons, and it undoes
            // the toggle Qt applies to a checkable action when it is clicked.
            a->setChecked(a->data().toInt() == tag);
        }
    }
}

// ---- Validation ----

bool TRSerialTrans::validateMenuItem(int tag) const {
    if (TRModalSession::sharedModalSession().isRunning()) return false;
    const bool selected = table_->selectionModel() && table_->selectionModel()->hasSelection();
    // 704 deletes, 705 translates the whole list, 706 translates the selection and 708 stops. The
    // first three need an idle list and 708 needs a run, so Stop is not enabled together with
    // them.
    switch (tag) {
        case 704:
            return selected && !nowTranslating_;
        case 705:
            return !files_.isEmpty() && !nowTranslating_;
        case 706:
            return selected && !nowTranslating_;
        case 708:
            return !files_.isEmpty() && nowTranslating_;
        default:
            return true;
    }
}

// The identifiers are mapped to menu tags so that toolbar and menu follow the same rules. An
// unknown identifier is enabled unless a modal session runs.
bool TRSerialTrans::validateToolbarItem(const QString& identifier) const {
    if (TRModalSession::sharedModalSession().isRunning()) return false;
    if (identifier == QLatin1String("TRST_Delete")) return validateMenuItem(704);
    if (identifier == QLatin1String("TRST_Translate")) return validateMenuItem(705);
    if (identifier == QLatin1String("TRST_Stop")) return validateMenuItem(708);
    if (identifier == QLatin1String("TRST_Add")) return !nowTranslating_;
    return true;
}

// ---- Drag and drop ----

bool TRSerialTrans::acceptDroppedFiles(const QStringList& paths) {
    bool added = false;
    // addFilePath stands on the left of the "or" so that it is called for each valid path. With
    // the operands swapped, the files after the first added one would be skipped.
    for (const QString& path : paths)
        if (TRDocumentController::isValidFile(path, 0) && QFileInfo(path).isFile())
            added = addFilePath(path) || added;
    if (added) reload();
    return added;
}

QByteArray TRSerialTrans::dragDataForRows(const QList<int>& rows) const {
    wb::PlistArray records;
    // Rows outside the list are passed over; if none is left, the result is a property list with
    // an empty array.
    for (int row : rows)
        if (row >= 0 && row < files_.size()) records.append(files_[row].propertyList());
    return wb::writePlistXml(wb::PlistValue(records));
}

std::optional<QList<TRSerialTransRecord>> TRSerialTrans::recordsFromDragData(
    const QByteArray& data) {
    const wb::PlistValue root = wb::readPlistXml(data);
    // Reading is all or nothing: one entry that is no dictionary, lacks a source string or has a
    // status outside 0 to 3 rejects the whole data. An empty array is valid and gives an empty
    // list.
    if (!root.isArray()) return std::nullopt;
    QList<TRSerialTransRecord> records;
    for (const wb::PlistValue& v : root.toArray()) {
        if (!v.isDict()) return std::nullopt;
        const wb::PlistDict d = v.toDict();
        const wb::PlistValue source = d.value(QLatin1String(kTRSourceFilePath));
        const wb::PlistValue status = d.value(QLatin1String(kTRStatus));
        if (!source.isString() || !status.isInteger() || status.toInt() < 0 || status.toInt() > 3)
            return std::nullopt;
        TRSerialTransRecord r;
        r.source = source.toString();
        r.status = int(status.toInt());
        const wb::PlistValue t = d.value(QLatin1String(kTRTranslateFilePath));
        const wb::PlistValue x = d.value(QLatin1String(kTRTranslateTextFilePath));
        // The output paths are optional; a missing one, or one of another type, leaves the field
        // empty.
        if (t.isString()) r.translateFilePath = t.toString();
        if (x.isString()) r.translateTextFilePath = x.toString();
        records.append(r);
    }
    return records;
}

// ---- The window ----

void TRSerialTrans::showWindow() {
    wb::UserDefaults& defaults = wb::UserDefaults::standard();
    const QString frame = defaults.string(QStringLiteral("TRSerialTransWindow"));
    QList<int> n;
    // The saved frame is text such as {{10, 20}, {640, 360}}. Without the braces it splits at the
    // commas into 10, 20, 640 and 360: position, then size.
    for (const QString& part : QString(frame)
                                   .remove(QLatin1Char('{'))
                                   .remove(QLatin1Char('}'))
                                   .split(QLatin1Char(','), Qt::SkipEmptyParts))
        n << part.trimmed().toInt();
    // A frame without exactly four numbers, or with a width or height of 100 or less, is not used,
    // and the window is centred instead.
    if (n.size() == 4 && n[2] > 100 && n[3] > 100) {
        window_->setGeometry(n[0], n[1], n[2], n[3]);
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Subtracting the window's own centre gives its top left corner: for a screen centre of
        // 960, 540 and a 640 by 360 window, 960 - 319 and 540 - 179 give 641, 361.
        window_->move(screen->availableGeometry().center() - window_->rect().center());
    }
    popUp_->setCurrentIndex(generateFileType_);
    setGenerateFileTypeByTag(kTags[generateFileType_]);
    openDirectory_ = defaults.string(QStringLiteral("TRSerialTransOpenDirectory"));
    reload();
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void TRSerialTrans::windowWillClose() {
    wb::UserDefaults& defaults = wb::UserDefaults::standard();
    const QRect g = window_->geometry();
    // The braces and the order x, y, width, height are what showWindow reads back.
    defaults.setObject(QStringLiteral("TRSerialTransWindow"), QStringLiteral("{{%1, %2}, {%3, %4}}")
                                                                  .arg(g.x())
                                                                  .arg(g.y())
                                                                  .arg(g.width())
                                                                  .arg(g.height()));
    defaults.setObject(QStringLiteral("TRSerialTransGenerateType"), qint64(generateFileType_));
    defaults.setObject(QStringLiteral("TRSerialTransOpenDirectory"), openDirectory_);
    defaults.synchronize();
}

void TRSerialTrans::openResult(int row) {
    // Only the translation document can be opened from here; a row that has just a text output
    // does nothing.
    if (row < 0 || row >= files_.size() || files_[row].translateFilePath.isEmpty()) return;
    documents_.openDocument(files_[row].translateFilePath);
}

// ---- The run ----

void TRSerialTrans::schedule(double seconds, void (TRSerialTrans::*step)()) {
    // Seconds become milliseconds scaled by delayScale_, so 0.1 at scale 1 waits 100 ms. Passing
    // this as context drops the pending step if the object is destroyed first.
    QTimer::singleShot(int(seconds * 1000 * delayScale_), this, [this, step] {
        // A step must not run inside another operation's modal event pass (a load of a
        // document in progress): it waits until that session ends.
        if (TRModalSession::sharedModalSession().isRunning()) {
            schedule(0.05, step);
            return;
        }
        (this->*step)();
    });
}

void TRSerialTrans::translateAll() {
    if (nowTranslating_ || files_.isEmpty()) return;
    runList_.clear();
    // The run keeps source paths, not row numbers. Files dropped in during the run can therefore
    // be appended to files_ without disturbing it, and they wait for a later run.
    for (const TRSerialTransRecord& r : files_) runList_ << r.source;
    begin();
}

void TRSerialTrans::translateRows(QList<int> rows) {
    if (nowTranslating_ || rows.isEmpty()) return;
    // Sorting makes the run follow the order of the list, not the order of selection. Repeated
    // rows add their source once, and if no row is valid no run starts.
    std::sort(rows.begin(), rows.end());
    runList_.clear();
    for (int row : rows)
        if (row >= 0 && row < files_.size() && !runList_.contains(files_[row].source))
            runList_ << files_[row].source;
    if (!runList_.isEmpty()) begin();
}

void TRSerialTrans::begin() {
    ++runGeneration_;  // a pending clearing of the last run's message no longer applies
    loopCount_ = 0;
    // Set before the first step is scheduled, so a second start command arriving in the meantime
    // returns at once.
    nowTranslating_ = true;
    stopTranslate_ = false;
    // Output names are remembered for one run at a time; freeOutputPath consults them together
    // with the files on disk.
    writtenThisRun_.clear();
    if (const int i = recordIndexOfRun(); i >= 0) files_[i].status = kTRSTTranslating;
    reload();
    schedule(0.1, &TRSerialTrans::trstTranslateLoopBegin);
}

// The row is looked up again by path in each step because indexes may change between steps. The
// result is -1 once loopCount_ has passed the end or when the record is no longer listed.
int TRSerialTrans::recordIndexOfRun() const {
    if (loopCount_ < 0 || loopCount_ >= runList_.size()) return -1;
    for (int i = 0; i < files_.size(); ++i)
        if (files_[i].source == runList_[loopCount_]) return i;
    return -1;
}

// The document can be closed elsewhere between two timer steps, which would leave tuDocument_
// stale. Steps that use it go through this check and must be ready for null.
TUDocument* TRSerialTrans::document() const {
    return tuDocument_ && documents_.isOpenDocument(tuDocument_) ? tuDocument_ : nullptr;
}

void TRSerialTrans::trstTranslateLoopBegin() {
    // An hourglass that stays up for the whole run; trstTranslateLoopEnd clears it.
    spin_->setText(QStringLiteral("\u231B"));
    oneTranslateLoopBegin();
}

// Kind 1 needs the file name, 2 and 3 report how the run ended, and other values clear the line,
// as the timer in trstTranslateLoopEnd does with 0.
void TRSerialTrans::showStatusMessage(int kind, const QString& name) {
    switch (kind) {
        case 1:
            statusText_->setText(
                localized("%@ is translated now.").replace(QStringLiteral("%@"), name));
            break;
        case 2:
            statusText_->setText(localized("Serial Translating was stopped."));
            break;
        case 3:
            statusText_->setText(localized("Serial Translating was finished."));
            break;
        default:
            statusText_->clear();
            break;
    }
}

void TRSerialTrans::oneTranslateLoopBegin() {
    const int index = recordIndexOfRun();
    // With no record to work on, the end step is still called: it advances loopCount_, so the run
    // goes on to the next file instead of stalling.
    if (index < 0) {
        oneTrstTranslateLoopEnd();
        return;
    }
    TRSerialTransRecord& record = files_[index];
    record.message.clear();
    showStatusMessage(1, QFileInfo(record.source).fileName());
    table_->scrollTo(model_->index(index, 0));
    // The earlier state is remembered so that a lock taken by someone else before this step is not
    // released here.
    const bool wasLocked = TRBookmarkManager::isLockedReloadDataTask();
    TRBookmarkManager::lockReloadDataTask();
    documents_.setOpenDocumentActionType(1);
    QString error;
    TUDocument* d = documents_.openDocumentWithContentsOfFile(record.source, false, &error);
    // The action type and the lock are put back before the result is examined, so a failed open
    // restores them too.
    documents_.setOpenDocumentActionType(0);
    if (!wasLocked) TRBookmarkManager::unlockReloadDataTask();
    // A file that cannot be opened does not end the run. Its row gets the reason, and the end
    // step, finding no finished record, writes nothing and moves on.
    if (!d) {
        record.status = kTRSTFailed;
        record.message = error.isEmpty() ? tr("The file could not be read.") : error;
        tuDocument_ = nullptr;
        oneTrstTranslateLoopEnd();
        return;
    }
    tuDocument_ = d;
    record.status = kTRSTTranslating;
    reload();
    // startTranslateDocument: the translation memory takes its settings first.
    TUDocumentContext& c = TUDocumentContext::instance();
    // Both the factory and the controller it supplies may be absent; the translation then starts
    // without this preparation.
    if (TRDocumentTransMem* tm =
            c.managerFactory ? c.managerFactory->transMemController() : nullptr) {
        wb::NotificationCenter::defaultCenter().post(
            QString::fromLatin1(kTRSetTransMemControllerNotification), tm->notificationObject());
        tm->doSearchKindSetting(false);
        tm->doSearchSetting();
    }
    // Both counters belong to a single file and would otherwise carry over from the one before.
    pairIndex_ = 0;
    pairFailures_ = 0;
    translateDocumentLoop();
}

void TRSerialTrans::translateDocumentLoop() {
    // Handles one pair per call and then returns to the event loop, so the window keeps responding
    // and a stop request takes effect between pairs. For that reason the record and the document
    // are fetched afresh each time.
    const int index = recordIndexOfRun();
    TUDocument* d = document();
    if (index < 0 || !d) {
        if (index >= 0) {
            files_[index].status = kTRSTFailed;
            files_[index].message = tr("The document was closed during the run.");
        }
        schedule(0.01, &TRSerialTrans::oneTrstTranslateLoopEnd);
        return;
    }
    if (pairIndex_ < d->pairs().size() && !stopTranslate_) {
        // A pair that fails is counted and does not end the file. The index advances in either
        // case, also for positions beyond pairsOfGrid, where nothing is translated; otherwise the
        // loop would not finish.
        if (pairIndex_ < d->pairsOfGrid().size() && d->translate(pairIndex_, 0xFFFF) != 0)
            ++pairFailures_;
        ++pairIndex_;
        schedule(0.01, &TRSerialTrans::translateDocumentLoop);
        return;
    }
    // endTranslateDocument
    files_[index].status = stopTranslate_ ? kTRSTFailed : kTRSTFinished;
    // A stopped file now counts as failed, so the end step closes it without writing an output.
    schedule(0.01, &TRSerialTrans::oneTrstTranslateLoopEnd);
}

QString TRSerialTrans::freeOutputPath(const QString& wanted, const QString& source) const {
    const QFileInfo sourceInfo(source);
    // The source is resolved through links, so a candidate that leads to the source file under
    // another name is also recognised and avoided.
    const QString sourcePath = sourceInfo.canonicalFilePath().isEmpty()
                                   ? sourceInfo.absoluteFilePath()
                                   : sourceInfo.canonicalFilePath();
    const QFileInfo w(wanted);
    QString candidate = w.absoluteFilePath();
    // Numbering starts at 2: if /d/a.txt is taken, /d/a 2.txt is tried, then /d/a 3.txt, until a
    // name is free.
    for (int n = 2;; ++n) {
        const QFileInfo c(candidate);
        const QString canonicalCandidate =
            c.canonicalFilePath().isEmpty() ? c.absoluteFilePath() : c.canonicalFilePath();
        const bool isSource = canonicalCandidate == sourcePath;
        // Taken: any existing file, this run's outputs included (two sources of one base
        // name, a.txt and a.doc, must not share one output).
        const bool taken = c.exists() || writtenThisRun_.contains(c.absoluteFilePath());
        if (!isSource && !taken) return candidate;
        // The name is built from the wanted path, not the last candidate, so numbers do not pile
        // up. The complete base name keeps inner dots: a.b.txt leads to a.b 2.txt.
        candidate = w.absolutePath() + QLatin1Char('/') + w.completeBaseName() +
                    QStringLiteral(" %1.").arg(n) + w.suffix();
    }
}

// Files pass through here whether they succeeded, failed or were stopped, since this step closes
// the document and moves the run forward. Outputs are written only for a finished record whose
// document is still open.
void TRSerialTrans::oneTrstTranslateLoopEnd() {
    const int index = recordIndexOfRun();
    TUDocument* d = document();
    if (index >= 0) {
        TRSerialTransRecord& record = files_[index];
        if (record.status == kTRSTFinished && d) {
            QString error;
            bool ok = true;
            if (generateFileType_ == 0 || generateFileType_ == 2) {
                const QString path = freeOutputPath(d->fileName(), record.source);
                ok = writeTranslationFile(*d, path, &error);
                if (ok) {
                    record.translateFilePath = path;
                    // Stored in absolute form because freeOutputPath compares absolute paths.
                    writtenThisRun_ << QFileInfo(path).absoluteFilePath();
                }
            }
            // With kind 2 the text follows only if the document was written. If the text then
            // fails, the record is marked failed but keeps the path of the document already on
            // disk.
            if (ok && (generateFileType_ == 1 || generateFileType_ == 2)) {
                const QFileInfo s(record.source);
                // The text goes beside the source: /d/a.txt gives /d/a, then the localized mark, a
                // dot and the localized extension.
                const QString wanted = s.absolutePath() + QLatin1Char('/') + s.completeBaseName() +
                                       localized("(Tran)") + QLatin1Char('.') +
                                       localized("ExportNameExtensionAddTranslate");
                const QString path = freeOutputPath(wanted, record.source);
                // No alert in a batch run: the row shows the reason.
                ok = wb::writeFileAtomically(path, textOfKind(*d, 0).value_or(QString()).toUtf8(),
                                             &error);
                if (ok) {
                    record.translateTextFilePath = path;
                    writtenThisRun_ << QFileInfo(path).absoluteFilePath();
                }
            }
            if (!ok) {
                record.status = kTRSTFailed;
                record.message = error;
            } else if (pairFailures_ > 0) {
                // The outputs exist, so the status stays finished and the message merely reports
                // the gaps. Qt puts the count in place of %n.
                record.message = tr("%n pair(s) could not be translated.", nullptr, pairFailures_);
            }
        } else if (record.status == kTRSTFinished) {
            // The last pair was done, but the document was closed before this step ran, so there
            // was nothing left to write from.
            record.status = kTRSTFailed;
        }
    }
    // The pointer is cleared right after closing, so that no later step meets a document that is
    // gone.
    if (d) documents_.closeDocumentWithoutReview(d);
    tuDocument_ = nullptr;
    // The position advances here and nowhere else during a run, and it must do so before
    // recordIndexOfRun is asked for the next file.
    ++loopCount_;
    reload();
    if (!stopTranslate_ && loopCount_ < runList_.size()) {
        // Marks the next row at once, so its arrow shows during the short wait before the file is
        // opened.
        if (const int next = recordIndexOfRun(); next >= 0) files_[next].status = kTRSTTranslating;
        reload();
        schedule(0.1, &TRSerialTrans::oneTranslateLoopBegin);
    } else {
        schedule(0.1, &TRSerialTrans::trstTranslateLoopEnd);
    }
}

void TRSerialTrans::trstTranslateLoopEnd() {
    // The message depends on stopTranslate_, so it is chosen before the flag is reset below.
    showStatusMessage(stopTranslate_ ? 2 : 3);
    loopCount_ = 0;
    nowTranslating_ = false;
    stopTranslate_ = false;
    reload();
    spin_->clear();
    window_->update();
    // The timer keeps the number of this run's end. If another run begins within the delay, begin
    // raises runGeneration_, the numbers differ, and the late timer leaves the new message alone.
    const int generation = ++runGeneration_;
    // The lower bound of 0.01 keeps the message up for at least 30 ms even when delayScale_ is 0.
    QTimer::singleShot(int(3000 * std::max(delayScale_, 0.01)), this, [this, generation] {
        if (!nowTranslating_ && generation == runGeneration_) showStatusMessage(0);
    });
    // Emitted after the flags are reset, so a receiver can start a new run straight from its slot.
    emit runFinished();
}
