/*
 * Shows a small frameless panel in which the user picks an entry from a word list by click,
 * keyboard or digit. The model holds the entries plus optional command lines after them and turns
 * a row into display text and a result code; the panel draws the rows, with a fixed column of
 * digits beside them, and closes with that code. Fill it with setWordList first, since this also
 * computes the position, then open it with showDialog, which waits for the result, or
 * showDialogAsync, which reports it through a callback.
 */
#include "wb/editor/tuwordlistcon.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "wb/string_tables.h"

namespace wb::editor {

// Maps dictionary IDs to names. Keys are counted up from TRDic00, TRDic01 and so on, and the first
// one missing ends the search, so entries after a gap are not seen. An empty ID is skipped, and of
// two equal IDs the first keeps its name.
QHash<QString, QString> TUWordListDictionaryNames(const wb::PlistDict& section) {
    QHash<QString, QString> names;
    for (int i = 0;; ++i) {
        const wb::PlistValue entry = section.value(QStringLiteral("TRDic%1").arg(i, 2, 10, QLatin1Char('0')));
        if (!entry.isDict()) break;
        const wb::PlistDict dic = entry.toDict();
        const QString id = dic.value(QStringLiteral("TRDicID")).toString();
        if (!id.isEmpty() && !names.contains(id)) names.insert(id, dic.value(QStringLiteral("TRName")).toString());
    }
    return names;
}

// ---- Model ----

void TUWordListModel::setWordList(const QStringList& entries, long option,
                                  const QHash<QString, QString>& dictionaryNames) {
    words_ = entries;
    names_ = dictionaryNames;
    option_ = option;
    numItems_ = int(entries.size());
    // Command lines follow the entries in a fixed order, and -1 marks one that is absent. With 5
    // entries and the delete and register options set, delete gets row 5, register row 6, change
    // stays -1 and numItems_ ends at 7.
    delLearnLine_ = chgLine_ = regiLine_ = -1;
    if (option & kTUWordListDeleteLearnLine) delLearnLine_ = numItems_++;
    if (option & kTUWordListChangeLine) chgLine_ = numItems_++;
    if (option & kTUWordListRegisterLine) regiLine_ = numItems_++;
    yakuList_ = option & kTUWordListYakugo;
    isHinshi_ = option & kTUWordListHinshi;
}

// An entry starts with a two-character code that is cut off for display. "00" and "01" show the
// bare text, "02" adds the learned mark, and another code adds the dictionary's name if it is
// known and the list isn't flagged as hinshi. So "02cat" shows as "cat" plus the localized mark.
QString TUWordListModel::displayText(int row) const {
    const QString table = QStringLiteral("Message");
    if (row == delLearnLine_) return wb::localizedString(table, QStringLiteral("delLearnItem"));
    if (row == chgLine_) {
        return wb::localizedString(table, yakuList_ ? QStringLiteral("ChangePosItem") : QStringLiteral("ChangeWordsItem"));
    }
    if (row == regiLine_) return wb::localizedString(table, QStringLiteral("RegDictItem"));
    if (row < 0 || row >= words_.size()) return {};
    const QString& entry = words_[row];
    const QString code = entry.left(2);
    const QString text = entry.mid(2);
    if (code == QLatin1String("00") || code == QLatin1String("01")) return text;
    const QString table2 = QStringLiteral("Localizable");
    if (code == QLatin1String("02")) return text + u' ' + wb::localizedString(table2, QStringLiteral("<-[Learn]"));
    if (!isHinshi_ && names_.contains(code)) {
        return text + u' ' + wb::localizedString(table2, QStringLiteral("<-")) + names_.value(code);
    }
    return text;
}

int TUWordListModel::codeForRow(int row) const {
    // This test has to come first: absent command lines are stored as -1, so row -1 would
    // otherwise match one of them and return its command.
    if (row < 0 || row >= numItems_) return kTUWordListCancel;
    if (row == chgLine_) return kTUWordListChange;
    if (row == regiLine_) return kTUWordListRegister;
    if (row == delLearnLine_) return kTUWordListDeleteLearned;
    return row;
}

// Turns a digit into a row counted from the first visible one. With a row height of 18 the pitch
// is 20; a visible top of 80 means four rows are scrolled away, so digit 2 gives row 6. Returns -1
// when that row doesn't exist.
int TUWordListModel::rowForDigit(double visibleTop, double rowHeight, int digit) const {
    const double pitch = rowHeight + 2;
    if (pitch <= 0 || digit < 0 || digit > 9) return -1;
    const int row = int(std::floor(std::max(0.0, visibleTop) / pitch)) + digit;
    return row < numItems_ ? row : -1;
}

QPoint TUWordListModel::placement(const QPoint& point, const QSize& panelSize, double fontHeight,
                                  const QRect& available) {
    QPoint origin(point.x() - 12, point.y() - 5);
    // If the panel doesn't fit below the point, it moves up by its own height and one line of
    // text. For a point at y 700, a font height of 14.5 and a panel 200 high, y goes from 695 to
    // 695 - 15 - 200 = 480. The x position stays as it was.
    if (!available.contains(QRect(origin, panelSize))) {
        origin.setY(origin.y() - int(std::ceil(fontHeight)) - panelSize.height());
    }
    return origin;
}

// ---- Panel ----

TUWordListCon::TUWordListCon(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("TUWordListPanel"));
    setWindowModality(Qt::ApplicationModal);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(11);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(4, 4, 4, 4);
    auto* tables = new QHBoxLayout;
    // Both tables share one setup so that their rows come out equally high and each digit stands
    // level with its entry.
    auto setUp = [&](QTableWidget* t) {
        t->setFont(font);
        t->horizontalHeader()->hide();
        t->verticalHeader()->hide();
        t->setShowGrid(false);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->horizontalHeader()->setStretchLastSection(true);
        // Whole rows always: the list scrolls row by row.
        t->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    };
    numbers_ = new QTableWidget(0, 1, this);
    numbers_->setProperty("tag", 1);
    setUp(numbers_);
    numbers_->setFixedWidth(20);
    // The digits name visible positions, not entries, so this column stays still while the list
    // scrolls.
    numbers_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_ = new QTableWidget(0, 1, this);
    setUp(list_);
    tables->addWidget(numbers_);
    tables->addWidget(list_);
    box->addLayout(tables);
    auto* row = new QHBoxLayout;
    learn_ = new QCheckBox(tr("Learn"), this);
    auto* lookUp = new QPushButton(tr("Dictionary"), this);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    row->addWidget(learn_);
    row->addStretch();
    row->addWidget(lookUp);
    row->addWidget(cancel);
    box->addLayout(row);
    connect(list_, &QTableWidget::cellActivated, this, [this](int r, int) { selectYakugo(r); });
    connect(list_, &QTableWidget::cellClicked, this, [this](int r, int) { selectYakugo(r); });
    connect(numbers_, &QTableWidget::cellClicked, this, [this](int r, int) { hitSelNumber(r); });
    connect(lookUp, &QPushButton::clicked, this, [this] { done(kTUWordListLookUp); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(kTUWordListCancel); });
    connect(this, &QDialog::finished, this, [this](int code) {
        // The callback is cleared before it is called. It can therefore start another
        // showDialogAsync without its new callback being wiped, and a repeated finished signal
        // finds nothing to call.
        if (auto cb = std::exchange(done_, nullptr)) cb(code);
    });
}

void TUWordListCon::setWordList(const QStringList& entries, const QPoint& at, long option,
                                const QHash<QString, QString>& dictionaryNames) {
    model_.setWordList(entries, option, dictionaryNames);
    learn_->setChecked(model_.learnChecked());
    learn_->setEnabled(model_.learnEnabled());
    list_->setRowCount(model_.numItems());
    for (int r = 0; r < model_.numItems(); ++r) list_->setItem(r, 0, new QTableWidgetItem(model_.displayText(r)));
    // Digits are shown only for rows that can be visible at once; hitSelNumber adds the scroll
    // position.
    const int n = std::min(model_.numItems(), TUWordListModel::kVisibleRows);
    numbers_->setRowCount(n);
    for (int r = 0; r < n; ++r) numbers_->setItem(r, 0, new QTableWidgetItem(QString::number(r)));
    const QSize content = maxSize();
    // maxSize adds 24 to the height of the rows, and it is taken off again here. Five rows of 30
    // give 174 from maxSize, a list of 150 plus its frame, and a panel of 198.
    list_->setFixedHeight(content.height() - 24 + 2 * list_->frameWidth());
    numbers_->setFixedHeight(list_->height());
    resize(content.width() + numbers_->width(), content.height() + 24);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Placement needs the final panel size, so this must come after resize.
    origin_ = TUWordListModel::placement(at, size(), fontHeight_, avail);
    move(origin_);
}

QSize TUWordListCon::maxSize() const {
    const QFontMetricsF fm(list_->font());
    double width = 0;
    for (int r = 0; r < model_.numItems(); ++r) {
        const double w = fm.horizontalAdvance(model_.displayText(r));
        // A row has to exceed the padded width to widen the panel: after a text of 100 the width
        // is 104, and one of 103 still fits.
        if (w > width) width = w + 4;
    }
    const int pitch = list_->verticalHeader()->defaultSectionSize();
    const int height = std::min(TUWordListModel::kVisibleRows, model_.numItems()) * pitch;
    return {int(std::ceil(width)) + 26, height + 24};
}

int TUWordListCon::showDialog() {
    if (model_.numItems() > 0) list_->selectRow(0);
    // The user may have dragged the panel since the position was computed; this puts it back.
    move(origin_);
    return exec();
}

// Returns at once. The callback must be stored before the dialog opens, since the finished handler
// takes it from done_.
void TUWordListCon::showDialogAsync(std::function<void(int)> done) {
    done_ = std::move(done);
    if (model_.numItems() > 0) list_->selectRow(0);
    move(origin_);
    open();
}

// A checked but disabled box counts as no.
bool TUWordListCon::wantLearn() const { return learn_->isEnabled() && learn_->isChecked(); }

void TUWordListCon::forceClosePanel() {
    // Without the visibility test, a panel already closed would emit finished again with a cancel
    // code.
    if (isVisible()) done(kTUWordListCancel);
}

void TUWordListCon::selectYakugo(int row) {
    if (row < 0 || row >= model_.numItems()) return;
    done(model_.codeForRow(row));
}

void TUWordListCon::hitSelNumber(int n) {
    // With per-item scrolling the bar's value counts rows, so it is multiplied by the row size to
    // get the pixel offset rowForDigit expects. A value of 4 with rows of 30 gives 120.
    const double top = list_->verticalScrollBar()->value() * double(list_->verticalHeader()->defaultSectionSize());
    // The row pitch is the table's own row size here (its rows are row height + 2 apart).
    const int row = model_.rowForDigit(top, list_->verticalHeader()->defaultSectionSize() - 2, n);
    if (row >= 0) selectYakugo(row);
}

void TUWordListCon::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    // isDigit also accepts digits of other scripts, such as full-width ones; the limit of 128
    // leaves just 0 to 9, for which subtracting '0' gives the right number.
    if (text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 128) {
        hitSelNumber(text.at(0).unicode() - u'0');
        return;
    }
    QDialog::keyPressEvent(event);  // Escape -> reject: -1
}

void TUWordListCon::mousePressEvent(QMouseEvent* event) {
    // The frameless window has no title bar to drag, so the distance from its corner to the
    // pointer is remembered here. Pressing at (310, 220) on a panel at (300, 200) stores (10, 20);
    // moving the pointer to (400, 300) then puts the panel at (390, 280).
    dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
    QDialog::mousePressEvent(event);
}

void TUWordListCon::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    QPoint to = event->globalPosition().toPoint() - dragOffset_;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The panel's top stays below the screen's top edge.
    if (screen && to.y() < screen->geometry().top()) to.setY(screen->geometry().top());
    move(to);
}

}  // namespace wb::editor
