#include "wb/editor/tupairpainter.h"

#include <QCache>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPalette>
#include <QTextLayout>

#include "wb/edition.h"
#include "wb/string_tables.h"
#include "wb/trpreference.h"

namespace wb::editor {

namespace {

QColor white(double level) { return QColor::fromRgbF(float(level), float(level), float(level)); }

const QColor kLeftZoneColor = white(0.9);
const QColor kLeftZoneEdgeColor = white(0.6);
const QColor kSeparatorColor = white(0.35);
const QColor kCellLineColor = white(0.45);

QFont smallSystemFont() {
    QFont f = QGuiApplication::font();
    f.setPointSizeF(10);
    return f;
}

// Text in a small system font, first in dark grey one point right and down, then white.
void drawShadowedText(QPainter& p, const QRectF& r, const QString& text, Qt::Alignment align) {
    p.save();
    p.setFont(smallSystemFont());
    p.setPen(Qt::darkGray);
    p.drawText(r.translated(1, 1), int(align | Qt::AlignTop), text);
    p.setPen(Qt::white);
    p.drawText(r, int(align | Qt::AlignTop), text);
    p.restore();
}

// The padding a line keeps on each side inside its cell.
constexpr double kTextPadding = 2;

// The width of the left zone's backdrop.
constexpr int kBackdropWidth = 56;

// The left zone's backdrop in r (kBackdropWidth wide), source-over at the painter's opacity:
// the "Back" image, which shades across and not down (its rows are alike), stretched into r.
// It is drawn as its first row scaled to the width and repeated down, kept once: the same
// pixels for any height, so that a row that grows has only its new part drawn, and no image is
// scaled to a rectangle's height at every draw.
void drawBackdrop(QPainter& p, const QRectF& r) {
    static const QBrush row = [] {
        const QImage& back = TUPairImage(QStringLiteral("Back"));
        if (back.isNull()) return QBrush();
        return QBrush(back.copy(0, 0, back.width(), 1)
                          .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                          .scaled(kBackdropWidth, 1, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }();
    if (row.style() == Qt::NoBrush) return;
    p.save();
    p.setBrushOrigin(r.topLeft());
    p.fillRect(r, row);
    p.restore();
}

// A cell's text laid out in `font` (where a run has no font of its own) in lines `width`
// points wide less the padding, its runs' fonts, colours and underlines applied.
void layOutText(QTextLayout& layout, const wb::AttributedText& text, const QFont& font, double width) {
    QString s = text.text();
    s.replace(QChar(u'\n'), QChar::LineSeparator);
    layout.setText(s);
    layout.setFont(font);
    QList<QTextLayout::FormatRange> formats;
    text.enumerateAttributes([&](const wb::AttributedText::Attributes& attrs, wb::TextRange r) {
        QTextLayout::FormatRange f;
        f.start = int(r.location);
        f.length = int(r.length);
        // A run in the layout's own font gets no font of its own: every draw of a line looks
        // the font of each run's format up again (Qt's font database, under its lock), so
        // a text in one font throughout (most cells) is drawn without any.
        const QVariant fontValue = attrs.value(QString::fromLatin1(kTUFontAttributeName));
        if (fontValue.canConvert<QFont>()) {
            const QFont runFont = fontValue.value<QFont>();
            if (runFont != font) f.format.setFont(runFont);
        }
        const QVariant fg = attrs.value(QString::fromLatin1(kTUForegroundColorAttributeName));
        if (fg.canConvert<QColor>()) f.format.setForeground(fg.value<QColor>());
        const QVariant bg = attrs.value(QString::fromLatin1(kTUBackgroundColorAttributeName));
        if (bg.canConvert<QColor>()) f.format.setBackground(bg.value<QColor>());
        // Word correspondence underlines.
        if (attrs.value(QStringLiteral("NSUnderline")).toInt() != 0) f.format.setFontUnderline(true);
        if (!f.format.properties().isEmpty()) formats << f;
    });
    layout.setFormats(formats);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    double y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1.0, width - 2 * kTextPadding));
        line.setPosition(QPointF(kTextPadding, y));
        y += line.height();
    }
    layout.endLayout();
}

}  // namespace

// Laid-out texts by text, font and width; an entry is used only when its whole attributed
// text (runs included) equals the one to draw. The least recently used go first.
class TUPairPainter::LayoutCache {
public:
    const QTextLayout& layoutFor(const wb::AttributedText& text, const QFont& font, double width) {
        const Key key{text.text(), font, width};
        if (Entry* e = entries_.object(key); e && e->text == text && e->font == font) return e->layout;
        auto* e = new Entry{text, font, {}};
        // Kept whole: without it the layout drops its shaped glyphs at endLayout and every
        // draw shapes the text again.
        e->layout.setCacheEnabled(true);
        layOutText(e->layout, text, font, width);
        entries_.insert(key, e);
        return e->layout;
    }

private:
    struct Key {
        QString text;
        QFont font;
        double width;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& k, size_t seed = 0) {
            return qHashMulti(seed, k.text, k.font, k.width);
        }
    };
    struct Entry {
        wb::AttributedText text;
        QFont font;
        QTextLayout layout;
    };
    // Rows of a few screens, four columns each.
    QCache<Key, Entry> entries_{512};
};

TUAppearance TUAppearance::fromPreference(const TRPreference* preference) {
    TUAppearance a;
    if (!preference) return a;
    const QString section = QStringLiteral("TRAppearance");
    a.showAlternativeColor = preference->boolForSection(section, QStringLiteral("TREditorShowAlternativeColor"));
    a.alternativeColor1 = preference->colorForSection(section, QStringLiteral("TREditorAlternativeColor1"));
    a.alternativeColor2 = preference->colorForSection(section, QStringLiteral("TREditorAlternativeColor2"));
    a.showHorizontalLine = preference->boolForSection(section, QStringLiteral("TREditorShowHorizontalLine"));
    return a;
}

const QImage& TUPairImage(const QString& name) {
    static QHash<QString, QImage> images;
    auto it = images.find(name);
    if (it == images.end()) {
        it = images.insert(name, QImage(QStringLiteral(":/workbench/%1.xpm").arg(name)));
    }
    return *it;
}

QString TUTranKindLabelKey(uint16_t hint) {
    if (hint == 0) return {};
    if (wb::Edition::current() == wb::EditionKind::EJ) {
        if (hint == 1) return QStringLiteral("Title Translation");
        if (hint == 2) return QStringLiteral("Item Translation");
        return {};
    }
    const int kind = (hint >> 4) & 0xFF;
    if (kind >= 1 && kind <= 9) return QStringLiteral("Appending Subject");
    if (kind == 11) return QStringLiteral("Passive Translation");
    if (kind >= 12 && kind <= 15) return QStringLiteral("Omitting Subject");
    return {};
}

QColor TULeftZoneLineColor(wb::EditionKind edition) {
    return edition == wb::EditionKind::EJ ? QColor::fromRgbF(0.2f, 0.3f, 0.6f) : QColor::fromRgbF(0.5f, 0.1f, 0.1f);
}

QString TUToolTipKey(uint16_t hint) {
    if (hint == 0) return {};
    if (wb::Edition::current() == wb::EditionKind::EJ) {
        if (hint == 1) return QStringLiteral("Option Title");
        if (hint == 2) return QStringLiteral("Option Item");
        return {};
    }
    static const char* const subjects[] = {
        "Option Add Subject [S]", "Option Add Subject I",  "Option Add Subject you",
        "Option Add Subject it",  "Option Add Subject he", "Option Add Subject she",
        "Option Add Subject we",  "Option Add Subject they"};
    static const char* const omitted[] = {
        "Option Ommit Subject Be/Take", "Option Ommit Subject Am/Take",
        "Option Ommit Subject Are/Take", "Option Ommit Subject Is/Takes"};
    const int kind = (hint >> 4) & 0xFF;
    if (kind >= 1 && kind <= 8) return QString::fromLatin1(subjects[kind - 1]);
    if (kind == 11) return QStringLiteral("Option Passive");
    if (kind >= 12 && kind <= 15) return QString::fromLatin1(omitted[kind - 12]);
    return {};
}

bool TUShouldRelayoutBeforeDrawing(bool inLiveResize, int rows) {
    return !(inLiveResize && rows >= 200);
}

TUPairPainter::TUPairPainter(TUPairGeometry& geometry, const TUPairDrawSource& source)
    : geometry_(geometry), source_(source), layouts_(std::make_unique<LayoutCache>()) {
    const QPalette palette = QGuiApplication::palette();
    selectionColor_ = palette.color(QPalette::Active, QPalette::Highlight);
    flashColor_ = palette.color(QPalette::Active, QPalette::Highlight).darker(130);
}

TUPairPainter::~TUPairPainter() = default;

void TUPairPainter::drawRect(QPainter& p, const QRectF& rect) {
    drawBackground(p, rect);
    const wb::TextRange rows = geometry_.pairsRange(rect);
    drawing_ = rect;
    for (qsizetype row = rows.location; row < rows.end(); ++row) drawPair(p, int(row));
    drawing_ = QRectF();
    drawSeparator(p, rect);
}

void TUPairPainter::drawBackground(QPainter& p, const QRectF& r) {
    const QRectF right = r.left() >= kTULeftZoneWidth
                             ? r
                             : QRectF(kTULeftZoneWidth, r.y(), r.right() - kTULeftZoneWidth, r.height());
    if (!printing_ && r.left() < kTULeftZoneWidth) {
        p.fillRect(r, kLeftZoneColor);
        p.fillRect(QRectF(69, r.y(), 1, r.height()), kLeftZoneEdgeColor);
        drawBackdrop(p, QRectF(0, r.y(), kBackdropWidth, r.height()));
    }
    if (right.width() > 0) p.fillRect(right, Qt::white);
}

void TUPairPainter::drawSeparator(QPainter& p, const QRectF& r) {
    const int n = geometry_.editorColumnCount();
    const double w = geometry_.areaWidth();
    for (int i = 1; i < n; ++i) {
        p.fillRect(QRectF(std::floor(kTULeftZoneWidth + i * w), r.y(), 1, r.height()), kSeparatorColor);
    }
}

void TUPairPainter::drawPair(QPainter& p, int row) {
    // Within drawRect, a part of the row that lies wholly outside the drawn rectangle (with
    // the margin a cell's fills and frame spill into) would be clipped away: it is left out.
    const bool whole = drawing_.isNull();
    if (whole || drawing_.left() < kTULeftZoneWidth) drawPairLockAndNumber(p, row);
    for (int column : geometry_.textColumns()) {
        if (!whole) {
            const QRectF c = geometry_.pairBoundsGrid({column, row});
            if (c.right() + 8 < drawing_.left() || c.left() - 8 > drawing_.right()) continue;
        }
        drawPairText(p, row, column);
    }
}

void TUPairPainter::drawPairLockAndNumber(QPainter& p, int row) {
    const TUPair* pair = source_.pairAtRow(row);
    if (!pair) return;
    const QRectF u = geometry_.pairBoundsGrid({kTUColumnNumber, row});
    const QRectF backdrop(0, u.y(), kBackdropWidth, u.height());
    if (!printing_ && isSelected({kTUColumnNumber, row})) {
        p.fillRect(backdrop, Qt::black);
        p.save();
        p.setOpacity(0.8);
        drawBackdrop(p, backdrop);
        p.restore();
    } else if (!printing_) {
        drawBackdrop(p, backdrop);
    }
    // The lock mark's lower left corner at (-2, y + 18); the English lock's at (2, y + 14).
    if (pair->isLock()) {
        const QImage& lock = TUPairImage(QStringLiteral("Lock"));
        p.drawImage(QPointF(-2, u.y() + 18 - lock.height()), lock);
    } else if (pair->isEnglishTrnsLock()) {
        const QImage& eng = TUPairImage(QStringLiteral("EnglishTrnsLock"));
        p.drawImage(QPointF(2, u.y() + 14 - eng.height()), eng);
    }
    // The texts, laid out anew at every draw, are left out where the part drawn misses them
    // (the strip at a growing row's lower edge, say): a line of the small font from their
    // top, their shadow and a margin.
    const double textHeight = drawing_.isNull() ? 0 : QFontMetricsF(smallSystemFont()).height();
    auto drawn = [&](const QRectF& box) {
        return drawing_.isNull() ||
               QRectF(box.x(), box.y(), box.width() + 1, textHeight + 1).adjusted(-4, -4, 4, 4).intersects(drawing_);
    };
    const QString number = QString::number(row + 1);
    const QRectF numberBox(0, u.y() + 1, 54, u.height());
    if (drawn(numberBox)) drawShadowedText(p, numberBox, number, Qt::AlignRight);
    const QString key = TUTranKindLabelKey(pair->hint());
    const QRectF k(u.x() + 26, u.y() + 12, u.width() - 22, 11);
    if (!key.isEmpty() && drawn(k)) {
        drawShadowedText(p, k, wb::localizedString(QStringLiteral("Localizable"), key),
                         Qt::AlignHCenter);
    }
    if (pair->hasBookmark()) {
        p.save();
        p.setOpacity(0.9);
        p.drawImage(QRectF(57, u.y() + 2, 12, 12), TUPairImage(QStringLiteral("bookmark")));
        p.restore();
    }
    if (appearance_.showHorizontalLine) {
        p.fillRect(QRectF(1, u.y() + u.height() - 2, 68, 1), TULeftZoneLineColor(wb::Edition::current()));
    }
}

void TUPairPainter::drawPairText(QPainter& p, int row, int column) {
    const TUPair* pair = source_.pairAtRow(row);
    if (!pair) return;
    const TUGrid grid{column, row};
    const QRectF c = geometry_.pairBoundsGrid(grid);
    if (!printing_) {
        const QRectF b = c.adjusted(-2, -2, 2, 2);
        const bool selected = isSelected(grid);
        if (selected && !flash_) {
            p.fillRect(b, selectionColor_);
        } else if (appearance_.showAlternativeColor) {
            p.fillRect(b, appearance_.rowColor(row));
        }
        const QRectF l = b.adjusted(-2, -2, 2, 2);
        if (appearance_.showHorizontalLine) {
            p.fillRect(QRectF(l.x(), c.y() + c.height() - 2, l.width(), 1), kCellLineColor);
        }
        if (flash_ && selected) {
            p.save();
            QPen pen(flashColor_, 3);
            pen.setJoinStyle(Qt::MiterJoin);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(l.x(), c.y() - 1, l.width(), c.height() - 1));
            p.restore();
        }
    }
    if (!printing_ && TUEqualGrids(grid, covered_)) return;
    const wb::AttributedText* text = const_cast<TUPair*>(pair)->areaAttrStringOfGridX(column);
    if (text) drawText(p, *text, TUPair::fontOfArea(column), c);
}

// How far beyond the drawn rectangle a line of text may start or end and still be drawn.
constexpr double kLineClipMargin = 24;

void TUPairPainter::drawText(QPainter& p, const wb::AttributedText& text, const QFont& font,
                             const QRectF& bounds) {
    if (text.isEmpty()) return;
    QRectF t = bounds;
    if (!printing_) t.adjust(0, 2, 0, -2);
    // Within drawRect, only the lines near the drawn rectangle are drawn (the others would be
    // clipped away; the margin keeps the glyphs that reach beyond their line). They are picked
    // here: the layout's own choice draws the line before the first near one as well.
    const QRectF near = drawing_.isNull() ? QRectF() : drawing_.adjusted(0, -kLineClipMargin, 0, kLineClipMargin);
    if (!near.isNull() && !t.intersects(near)) return;
    const QTextLayout& layout = layouts_->layoutFor(text, font, t.width());
    p.save();
    p.setClipRect(t, Qt::IntersectClip);
    p.setPen(Qt::black);
    if (near.isNull()) {
        layout.draw(&p, t.topLeft());
    } else {
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            const double top = t.y() + line.y();
            if (top > near.bottom()) break;
            if (top + line.height() >= near.top()) line.draw(&p, t.topLeft());
        }
    }
    p.restore();
}

}  // namespace wb::editor
