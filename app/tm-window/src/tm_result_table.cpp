/*
 * Shows translation memory hits as a sortable table whose sentence cells take at most two lines,
 * with their matches marked. The model owns the items and hands out, by role, the display text,
 * the mark ranges and the language; the delegate reads these roles, has sentenceLines choose the
 * break and moves the marks onto the drawn lines. Header clicks go through the view to sortRows,
 * which reorders the items themselves, so a row number is an index into the current order. Columns
 * are known by key rather than position, because setTableColumns hides some of them.
 */
#include "wb/tmwindow/tm_result_table.h"

#include <QFocusEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <vector>

#include "wb/notification_center.h"
#include "wb/string_tables.h"

namespace wb::tmwindow {

namespace {

// The widths of the window's layout, by column key.
int layoutWidth(const QString& key) {
    static const QHash<QString, int> widths = {
        {QStringLiteral("RUIJI"), 50},     {QStringLiteral("ORIGINAL"), 300},
        {QStringLiteral("TRANSLATED"), 300}, {QStringLiteral("MEMORY"), 100},
        {QStringLiteral("DATE"), 130},     {QStringLiteral("CREATOR"), 90},
        {QStringLiteral("DOCUMENT"), 120}, {QStringLiteral("COMMENT"), 120},
        {QStringLiteral("FLAG"), 40}};
    return widths.value(key, 100);
}

// Packs each range into a QPoint so that it can travel through a QVariant: x is the start and y
// the length, not an end. The delegate unpacks it the same way.
QVariantList points(const std::vector<UnderlineRange>& ranges) {
    QVariantList out;
    for (const UnderlineRange& r : ranges) out << QPoint(r.location, r.length);
    return out;
}

bool isSentence(const QString& key) {
    return key == QLatin1String("ORIGINAL") || key == QLatin1String("TRANSLATED");
}

// Draws sentence cells on two lines with their marks: pattern and similar matches underlined
// in dark green, keywords purple, both bold.
class SentenceDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The delegate serves the whole table, so the plain columns are drawn here too; the model
    // gives them no ranges and they come out unmarked.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        // With the text removed, the style draws only the background, selection and focus; the
        // text itself is drawn further down. Left in, it would appear twice.
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : nullptr;
        if (style) style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        const QRect area = (style ? style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget)
                                  : opt.rect)
                               .adjusted(2, 1, -2, -1);
        // Language 1 breaks between words, the others between characters.
        const bool english = index.data(TMResultTblViewCtrl::kLanguageRole).toInt() == 1;
        const SentenceLines lines = sentenceLines(text, english, area.width(), opt.font);
        // The drawn text: the first line, a line separator, the second; marks mapped onto it.
        QString shown = lines.first;
        // Position in the full text where the second line starts. In "good morning all" broken at
        // 4, the blank is not drawn and the second line starts at 5. Without a break it is the
        // text's end, so no position counts as being on a second line.
        const int secondStart = lines.breakIndex > 0
                                    ? lines.breakIndex + (text.at(lines.breakIndex).isSpace() ? 1 : 0)
                                    : int(text.size());
        if (!lines.second.isEmpty()) shown += QChar::LineSeparator + lines.second;
        // Turns a position in the full text into one in the drawn text, or -1 for a character that
        // is not drawn. With "good" and "morning all", position 2 stays 2, the blank at 4 gives
        // -1, and 5 becomes 4 + 1 + (5 - 5) = 5, the 1 being the line separator.
        const auto mapped = [&](int pos) {
            if (pos < int(lines.first.size()) && (lines.breakIndex > 0 || lines.second.isEmpty()))
                return pos;
            if (pos >= secondStart) return int(lines.first.size()) + 1 + (pos - secondStart);
            return -1;
        };
        QList<QTextLayout::FormatRange> formats;
        const auto mark = [&](const QVariantList& ranges, bool keyword) {
            for (const QVariant& v : ranges) {
                const QPoint r = v.toPoint();
                // Mapped one character at a time, because a range may run across the break, where
                // its characters no longer lie next to each other in the drawn text.
                for (int i = r.x(); i < r.x() + r.y(); ++i) {
                    const int at = mapped(i);
                    // Drops the blank at the break and whatever the ellipsis cut off the end.
                    if (at < 0 || at >= int(shown.size())) continue;
                    QTextLayout::FormatRange f;
                    f.start = at;
                    f.length = 1;
                    f.format.setFontWeight(QFont::Bold);
                    f.format.setForeground(keyword ? QColor::fromRgbF(0.5f, 0, 0.5f)
                                                   : QColor::fromRgbF(0, 0.4f, 0));
                    f.format.setFontUnderline(!keyword);
                    formats << f;
                }
            }
        };
        if (lines.breakIndex > 0 || lines.second.isEmpty()) {
            mark(index.data(TMResultTblViewCtrl::kUnderlineRole).toList(), false);
            mark(index.data(TMResultTblViewCtrl::kKeywordRole).toList(), true);
        }
        QTextLayout layout(shown, opt.font);
        layout.setFormats(formats);
        layout.beginLayout();
        qreal y = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // So wide that the layout never wraps by itself: only the line separator ends a line,
            // and the break stays the one sentenceLines chose.
            line.setLineWidth(1e6);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
        painter->save();
        // The painter is shared with the other cells, so the clip and pen set here are undone by
        // restore.
        painter->setClipRect(area);
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                             : QPalette::Text));
        layout.draw(painter, QPointF(area.left(), area.top()));
        painter->restore();
    }
};

}  // namespace

// ---- Lines ----

SentenceLines sentenceLines(const QString& text, bool english, qreal width, const QFont& font) {
    // Gives the text whole if it fits, otherwise a first line and a second one shortened with an
    // ellipsis. A breakIndex of 0 means there is one line only, whether whole or shortened.
    const QFontMetricsF metrics(font);
    if (metrics.horizontalAdvance(text) <= width) return {text, QString(), 0};
    // The candidate breaks in order; the last one whose prefix fits, found by halving (a
    // prefix is never narrower than a shorter one), so a long text costs a few measurements
    // each time a cell is painted.
    std::vector<int> breaks;
    // Breaks are taken at word ends only, so a first line neither ends in a blank nor splits a
    // word. toNextBoundary returns -1 at the end of the text, which ends the loop.
    if (english) {
        QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
        for (qsizetype b = words.toNextBoundary(); b > 0; b = words.toNextBoundary())
            if (words.boundaryReasons() & QTextBoundaryFinder::EndOfItem) breaks.push_back(int(b));
    } else {
        // A break before a low surrogate would cut one character into two halves, so those
        // positions are left out.
        for (int n = 1; n < text.size(); ++n)
            if (!text.at(n).isLowSurrogate()) breaks.push_back(n);
    }
    const auto firstTooWide = std::partition_point(breaks.begin(), breaks.end(), [&](int b) {
        return metrics.horizontalAdvance(text.left(b)) <= width;
    });
    // partition_point gives the first break whose prefix is too wide, so the one before it is the
    // last that fits. With breaks 4, 12 and 16 and room for 13 characters, it points at 16 and 12
    // is taken. If even the first is too wide there is no break.
    const int breakIndex = firstTooWide == breaks.begin() ? 0 : *(firstTooWide - 1);
    // Reached when, say, one long word fills the column: a single shortened line is given. The
    // upper bound also keeps text.at(breakIndex) below inside the text.
    if (breakIndex <= 0 || breakIndex >= text.size())
        return {metrics.elidedText(text, Qt::ElideRight, width), QString(), 0};
    // An English break replaces the blank after the word; any other character stays.
    const int rest = breakIndex + (english && text.at(breakIndex).isSpace() ? 1 : 0);
    return {text.left(breakIndex), metrics.elidedText(text.mid(rest), Qt::ElideRight, width),
            breakIndex};
}

// ---- Model ----

TMResultTblViewCtrl::TMResultTblViewCtrl(QObject* parent) : QAbstractTableModel(parent) {
    // All columns are shown at the start, in the order of the key list.
    shown_ = TMResultItem::columnKeys();
}

// A reset tells the views that every index is void, so a selection does not survive it.
void TMResultTblViewCtrl::setResults(std::vector<TMResultItem> items) {
    beginResetModel();
    items_ = std::move(items);
    endResetModel();
}

void TMResultTblViewCtrl::addResult(TMResultItem item) {
    // The row numbers are inclusive, and the announcement must come before the vector changes,
    // since views may still ask for the old rows in between.
    beginInsertRows({}, count(), count());
    items_.push_back(std::move(item));
    endInsertRows();
}

void TMResultTblViewCtrl::allClearResult() { setResults({}); }

void TMResultTblViewCtrl::removeResult(int row) {
    // A row out of range is ignored, so a caller may pass the row of an invalid index, which is
    // -1.
    if (row < 0 || row >= count()) return;
    beginRemoveRows({}, row, row);
    items_.erase(items_.begin() + row);
    endRemoveRows();
}

// The pointer leads into the vector: it is good only until items are added, removed, replaced or
// sorted. A row out of range gives null.
const TMResultItem* TMResultTblViewCtrl::item(int row) const {
    return row >= 0 && row < count() ? &items_[std::size_t(row)] : nullptr;
}

bool TMResultTblViewCtrl::setTableColumns(bool showTranslate, bool showRegistInfo) {
    // Nothing is reset when nothing changes, which keeps the selection; the false tells the view
    // that widths and sort mark may stay.
    if (showTranslate == showTranslate_ && showRegistInfo == showRegistInfo_) return false;
    beginResetModel();
    showTranslate_ = showTranslate;
    showRegistInfo_ = showRegistInfo;
    shown_.clear();
    // The percentage and the original stay in each layout. The translation depends on the first
    // flag, and the remaining columns, from memory to flag, on the second.
    for (const QString& key : TMResultItem::columnKeys()) {
        if (key == QLatin1String("TRANSLATED") && !showTranslate) continue;
        if (!isSentence(key) && key != QLatin1String("RUIJI") && !showRegistInfo) continue;
        shown_ << key;
    }
    endResetModel();
    return true;
}

// Without the registration columns the sentences share 400 pixels: the original alone takes them
// all, or original and translation take 200 each. Otherwise the layout's own widths hold.
int TMResultTblViewCtrl::columnWidth(const QString& key) const {
    if (key == QLatin1String("ORIGINAL")) {
        if (!showTranslate_ && !showRegistInfo_) return 400;
        if (showTranslate_ && !showRegistInfo_) return 200;
    }
    if (key == QLatin1String("TRANSLATED") && !showRegistInfo_) return 200;
    return layoutWidth(key);
}

TMResultItemSortDescriptor TMResultTblViewCtrl::sortDescriptor(const QString& key) const {
    // Best matches come first on the first click, while the other columns start ascending.
    return {key, key != QLatin1String("RUIJI")};
}

void TMResultTblViewCtrl::sortRows(const TMResultItemSortDescriptor& descriptor) {
    beginResetModel();
    // Stable, so that equal rows keep their earlier order: sorted by date and then by percentage,
    // hits of the same percentage stay in date order.
    std::stable_sort(items_.begin(), items_.end(),
                     [&descriptor](const TMResultItem& a, const TMResultItem& b) {
                         return descriptor.compare(a, b) < 0;
                     });
    endResetModel();
}

int TMResultTblViewCtrl::rowCount(const QModelIndex& parent) const {
    // A table has no rows below a cell, so a valid parent has none; the same holds for columns.
    return parent.isValid() ? 0 : count();
}

int TMResultTblViewCtrl::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(shown_.size());
}

QVariant TMResultTblViewCtrl::data(const QModelIndex& index, int role) const {
    const TMResultItem* row = item(index.row());
    const QString key = keyOfColumn(index.column());
    if (!row || key.isEmpty()) return {};
    const bool original = key == QLatin1String("ORIGINAL");
    switch (role) {
    case Qt::DisplayRole:
        // The percentage is shown as text such as "85%", while valueForKey gives the bare number
        // that sorting needs.
        return key == QLatin1String("RUIJI") ? QVariant(row->ruiji()) : row->valueForKey(key);
    case Qt::ToolTipRole:
        if (!isSentence(key)) return {};
        return localizedString(
            QStringLiteral("Message"),
            original ? QStringLiteral("It is input into the upward text field when you double-click the cell of the original sentence.")
                     : QStringLiteral("It is input into the upward text field when you double-click the cell of the translated sentence."));
    case kUnderlineRole:
        if (!isSentence(key)) return {};
        // The edition matters to the original only, as its ranges are counted according to it.
        return points(original ? row->originalUnderlines(Edition::current())
                               : row->translationUnderlines());
    case kKeywordRole:
        // The invalid value for other columns becomes an empty list in the delegate, hence no
        // marks.
        return original ? points(row->keywordRanges()) : QVariant();
    case kLanguageRole:
        // Each column but the original answers with the translation's language.
        return original ? row->hit().orgLang : row->hit().traLang;
    default: return {};
    }
}

QVariant TMResultTblViewCtrl::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // Titles are looked up by key, because a section number means another column once some are
    // hidden.
    static const QHash<QString, const char*> titles = {
        {QStringLiteral("RUIJI"), "Match"},   {QStringLiteral("ORIGINAL"), "Original"},
        {QStringLiteral("TRANSLATED"), "Translation"}, {QStringLiteral("MEMORY"), "Memory"},
        {QStringLiteral("DATE"), "Date"},     {QStringLiteral("CREATOR"), "Creator"},
        {QStringLiteral("DOCUMENT"), "Document"}, {QStringLiteral("COMMENT"), "Comment"},
        {QStringLiteral("FLAG"), "H/M"}};
    return tr(titles.value(keyOfColumn(section), ""));
}

Qt::ItemFlags TMResultTblViewCtrl::flags(const QModelIndex& index) const {
    // Never edited in place: a double-click copies the sentence into an editor instead.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void TMResultTblViewCtrl::sort(int column, Qt::SortOrder order) {
    const QString key = keyOfColumn(column);
    // Takes the order as asked, without the default direction that sortDescriptor gives to a
    // header click.
    if (!key.isEmpty()) sortRows({key, order == Qt::AscendingOrder});
}

// ---- View ----

TMResultTableView::TMResultTableView(QWidget* parent) : QTableView(parent) {
    model_ = new TMResultTblViewCtrl(this);
    setModel(model_);
    setObjectName(QStringLiteral("resultTblCstmView"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new SentenceDelegate(this));
    // Without tracking, move events arrive only while a button is held, and the cursor would not
    // change on hovering.
    setMouseTracking(true);
    setWordWrap(false);
    verticalHeader()->hide();
    // Room for the two lines that the delegate draws, plus 6 pixels: a line spacing of 16.5 gives
    // rows of 39.
    verticalHeader()->setDefaultSectionSize(int(QFontMetricsF(font()).lineSpacing() * 2 + 6));
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(true);
    // Section -1 takes the mark off the header, as the rows start in the order they were given.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { headerClicked(section); });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        const QString key = model_->keyOfColumn(index.column());
        // The row is looked up at the moment of the click, so it is the right item after a sort or
        // a removal. The full sentence is sent, not the shortened text in the cell.
        const TMResultItem* row = model_->item(index.row());
        if (!row) return;
        if (key == QLatin1String("ORIGINAL")) emit originalChosen(row->orignalSentense());
        else if (key == QLatin1String("TRANSLATED")) emit translationChosen(row->translatedSentense());
    });
    for (int c = 0; c < model_->columnCount(); ++c)
        setColumnWidth(c, model_->columnWidth(model_->keyOfColumn(c)));
}

void TMResultTableView::updateColumns(bool showTranslate, bool showRegistInfo) {
    if (!model_->setTableColumns(showTranslate, showRegistInfo)) return;
    for (int c = 0; c < model_->columnCount(); ++c)
        setColumnWidth(c, model_->columnWidth(model_->keyOfColumn(c)));
    // The rows keep their order, but the sort is forgotten: section numbers have changed, so the
    // old mark could stand over another column. The next click starts with that column's default
    // direction.
    sortKey_.clear();
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

// On the percentage column the first click sorts descending, the second ascending, the third
// descending again. A click on another column starts from its default.
void TMResultTableView::headerClicked(int section) {
    const QString key = model_->keyOfColumn(section);
    if (key.isEmpty()) return;
    TMResultItemSortDescriptor descriptor = model_->sortDescriptor(key);
    // A second click on the same column turns its order round.
    if (key == sortKey_) descriptor.ascending = !sortAscending_;
    sortKey_ = key;
    sortAscending_ = descriptor.ascending;
    model_->sortRows(descriptor);
    horizontalHeader()->setSortIndicator(section, descriptor.ascending ? Qt::AscendingOrder
                                                                       : Qt::DescendingOrder);
}

void TMResultTableView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    NotificationCenter::defaultCenter().post(QStringLiteral("TMResultTableViewBecomeFirstResponder"),
                                             nullptr);
}

void TMResultTableView::mouseMoveEvent(QMouseEvent* event) {
    QTableView::mouseMoveEvent(event);
    // A pointing hand over the sentence cells, which a double-click copies.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && isSentence(model_->keyOfColumn(index.column())))
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
}

}  // namespace wb::tmwindow
