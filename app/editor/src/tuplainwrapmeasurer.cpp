#include "wb/editor/tuplainwrapmeasurer.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <utility>

namespace wb::editor {

namespace {

// Lengths are kept as QTextLayout keeps them, in 1/64 of a pixel, so that sums and comparisons
// are the ones it makes.
constexpr double kUnits = 64;

// A space QTextLayout lets a line end at; other spaces are declined.
bool isBreakingSpace(char16_t c) { return c == u' ' || c == u'\u3000'; }

// Characters whose line breaking and shaping need nothing beyond one advance each: printable
// ASCII and Latin-1 letters and signs, Latin extended letters, dashes, quotes and other general
// punctuation, CJK symbols, kana, ideographs and full-width forms. Not: controls, tabs, soft
// hyphen, no-break spaces and hyphens, combining marks (the kana voicing marks among them),
// fraction slash, Hangul, right-to-left and complex scripts, surrogates.
bool isPlainCharacter(char16_t c) {
    if (c >= 0x20 && c <= 0x7e) return true;
    if (c >= 0xa1 && c <= 0x24f) return c != 0xad;
    if (c >= 0x2010 && c <= 0x2027) return c != 0x2011;
    if (c >= 0x2030 && c <= 0x203e) return true;
    if (c >= 0x3000 && c <= 0x30ff) return c != 0x3099 && c != 0x309a;
    if (c >= 0x3400 && c <= 0x4dbf) return true;
    if (c >= 0x4e00 && c <= 0x9fff) return true;
    if (c >= 0xf900 && c <= 0xfaff) return true;
    if (c >= 0xff01 && c <= 0xff60) return true;
    return c >= 0xffe0 && c <= 0xffe6;
}

// A character's measures packed in one word, written once: advance (bits 0-23), negative
// right bearing as a positive length (24-39), line height (40-61), usable (62), known (63).
constexpr quint64 kKnown = 1ull << 63;
constexpr quint64 kUsable = 1ull << 62;

struct CharMeasures {
    qint64 advance = 0;
    qint64 negativeRightBearing = 0;
    qint64 lineHeight = 0;
};

CharMeasures unpack(quint64 v) {
    return {qint64(v & 0xffffff), qint64((v >> 24) & 0xffff), qint64((v >> 40) & 0x3fffff)};
}

// `value` in 1/64 px when it is a whole number of them below `limit`.
std::optional<qint64> units(double value, qint64 limit) {
    const double u = value * kUnits;
    if (!(u >= 0) || u >= double(limit) || u != std::floor(u)) return std::nullopt;
    return qint64(u);
}

// How far a glyph with this right bearing reaches past its advance, cut to 1/64 px as
// QTextLayout cuts it.
qint64 overhang(qreal rightBearing) {
    return rightBearing < 0 ? -qint64(rightBearing * kUnits) : 0;
}

QString rawFontKey(const QRawFont& f) {
    return f.familyName() + QLatin1Char('|') + f.styleName() + QLatin1Char('|') +
           QString::number(f.pixelSize()) + QLatin1Char('|') + QString::number(f.weight()) +
           QLatin1Char('|') + QString::number(int(f.style()));
}

// The glyphs the font's default shaping may replace (single, multiple or alternate
// substitutions) or take as the second or later part of a ligature. False when the font kerns
// or substitutes in ways this reading does not follow (contextual lookups, extensions, AAT).
bool readSubstitutedGlyphs(const QRawFont& f, std::vector<quint16>& glyphs) {
    if (!f.fontTable("GPOS").isEmpty() || !f.fontTable("kern").isEmpty() ||
        !f.fontTable("morx").isEmpty() || !f.fontTable("mort").isEmpty())
        return false;
    const QByteArray g = f.fontTable("GSUB");
    if (g.isEmpty()) return true;
    auto u16 = [&](qsizetype at) -> int {
        if (at < 0 || at + 2 > g.size()) return -1;
        return (uchar(g[at]) << 8) | uchar(g[at + 1]);
    };
    // Features shaping applies only when asked (vertical forms, widths, alternates, figures);
    // every other feature is taken as applied by default.
    static const char* const kOnRequest[] = {
        "vert", "vrt2", "vkna", "vrtr", "hwid", "fwid", "pwid", "twid", "qwid", "jp78", "jp83",
        "jp90", "jp04", "nlck", "expt", "trad", "smpl", "hojo", "ruby", "aalt", "salt", "ital",
        "pkna", "hkna", "palt", "halt", "vpal", "vhal", "zero", "sups", "subs", "ornm", "smcp",
        "c2sc", "pcap", "c2pc", "unic", "titl", "swsh", "cswh", "case", "lnum", "onum", "pnum",
        "tnum", "afrc", "ordn", "sinf", "mgrk", "hist", "cpsp"};
    const int featureList = u16(6), lookupList = u16(8);
    const int featureCount = u16(featureList);
    const int lookupCount = u16(lookupList);
    if (featureList < 0 || lookupList < 0 || featureCount < 0 || lookupCount < 0) return false;
    std::vector<int> lookups;
    for (int i = 0; i < featureCount; ++i) {
        const qsizetype record = featureList + 2 + 6 * qsizetype(i);
        if (record + 6 > g.size()) return false;
        const QByteArray tag = g.mid(record, 4);
        if (tag.startsWith("ss") || tag.startsWith("cv") ||
            std::any_of(std::begin(kOnRequest), std::end(kOnRequest),
                        [&](const char* t) { return tag == t; }))
            continue;
        const int feature = featureList + u16(record + 4);
        const int count = u16(feature + 2);
        if (count < 0) return false;
        for (int k = 0; k < count; ++k) {
            const int index = u16(feature + 4 + 2 * k);
            if (index < 0 || index >= lookupCount) return false;
            lookups.push_back(index);
        }
    }
    auto coverage = [&](int at) {
        const int format = u16(at), count = u16(at + 2);
        if (count < 0) return false;
        for (int k = 0; k < count; ++k) {
            if (format == 1) {
                const int glyph = u16(at + 4 + 2 * k);
                if (glyph < 0) return false;
                glyphs.push_back(quint16(glyph));
            } else if (format == 2) {
                const int first = u16(at + 4 + 6 * k), last = u16(at + 6 + 6 * k);
                if (first < 0 || last < first) return false;
                for (int glyph = first; glyph <= last; ++glyph) glyphs.push_back(quint16(glyph));
            } else {
                return false;
            }
        }
        return true;
    };
    for (const int index : lookups) {
        const int lookup = lookupList + u16(lookupList + 2 + 2 * index);
        const int type = u16(lookup), subtables = u16(lookup + 4);
        if (subtables < 0) return false;
        for (int k = 0; k < subtables; ++k) {
            const int sub = lookup + u16(lookup + 6 + 2 * k);
            if (type == 1 || type == 2 || type == 3) {
                if (!coverage(sub + u16(sub + 2))) return false;
            } else if (type == 4) {
                // A ligature starts at a covered glyph but forms only where its other parts
                // follow: those parts are the glyphs to decline.
                const int sets = u16(sub + 4);
                if (sets < 0) return false;
                for (int s = 0; s < sets; ++s) {
                    const int set = sub + u16(sub + 6 + 2 * s);
                    const int ligatures = u16(set);
                    if (ligatures < 0) return false;
                    for (int l = 0; l < ligatures; ++l) {
                        const int ligature = set + u16(set + 2 + 2 * l);
                        const int parts = u16(ligature + 2);
                        if (parts < 0) return false;
                        for (int p = 1; p < parts; ++p) {
                            const int glyph = u16(ligature + 4 + 2 * (p - 1));
                            if (glyph < 0) return false;
                            glyphs.push_back(quint16(glyph));
                        }
                    }
                }
            } else {
                return false;
            }
        }
    }
    std::sort(glyphs.begin(), glyphs.end());
    glyphs.erase(std::unique(glyphs.begin(), glyphs.end()), glyphs.end());
    return true;
}

}  // namespace

struct TUPlainWrapMeasurer::FontTable {
    bool usable = false;
    // The most any glyph of the font may reach past its advance, as the font tells: only a
    // line that long would be wider than its container looks at its last glyph's overhang.
    qint64 maxOverhang = 0;
    QString primaryKey;
    std::vector<quint16> substituted;  // sorted
    // By UTF-16 code unit; 0 until measured.
    std::unique_ptr<std::atomic<quint64>[]> chars;
};

struct TUPlainWrapMeasurer::Shared {
    std::mutex mutex;
    std::vector<std::pair<QString, std::shared_ptr<FontTable>>> tables;  // protected by mutex
};

namespace {

std::shared_ptr<TUPlainWrapMeasurer::FontTable> makeTable(const QFont& font) {
    auto table = std::make_shared<TUPlainWrapMeasurer::FontTable>();
    const QFont plain;
    if (font.capitalization() != QFont::MixedCase || font.letterSpacing() != plain.letterSpacing() ||
        font.letterSpacingType() != plain.letterSpacingType() || font.wordSpacing() != plain.wordSpacing() ||
        (font.styleStrategy() & QFont::PreferNoShaping))
        return table;
    const QRawFont primary = QRawFont::fromFont(font);
    if (!primary.isValid() || !readSubstitutedGlyphs(primary, table->substituted)) return table;
    table->primaryKey = rawFontKey(primary);
    table->maxOverhang = overhang(QFontMetricsF(font).minRightBearing());
    table->chars = std::make_unique<std::atomic<quint64>[]>(0x10000);
    table->usable = true;
    return table;
}

// Lays `c` out alone in `font`: usable when it is one glyph of the font itself that its
// shaping leaves as it is, with measures in whole 1/64 px.
quint64 measureCharacter(char16_t c, const QFont& font, const TUPlainWrapMeasurer::FontTable& table) {
    if (!isPlainCharacter(c)) return kKnown;
    QTextLayout layout(QString(QChar(c)), font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1 << 16);
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1 || runs[0].glyphIndexes().size() != 1) return kKnown;
    if (rawFontKey(runs[0].rawFont()) != table.primaryKey) return kKnown;
    const quint32 glyph = runs[0].glyphIndexes()[0];
    if (glyph > 0xffff || std::binary_search(table.substituted.begin(), table.substituted.end(), quint16(glyph)))
        return kKnown;
    const qint64 negative = overhang(QFontMetricsF(font).rightBearing(QChar(c)));
    const auto advance = units(line.cursorToX(1), 1 << 24);
    const auto height = units(line.height(), 1 << 22);
    if (!advance || !height || negative >= (1 << 16)) return kKnown;
    return kKnown | kUsable | quint64(*advance) | (quint64(negative) << 24) | (quint64(*height) << 40);
}

}  // namespace

TUPlainWrapMeasurer::TUPlainWrapMeasurer() : shared_(std::make_shared<Shared>()) {}
TUPlainWrapMeasurer::~TUPlainWrapMeasurer() = default;
TUPlainWrapMeasurer::TUPlainWrapMeasurer(const TUPlainWrapMeasurer& other) : shared_(other.shared_) {}

std::optional<double> TUPlainWrapMeasurer::height(const QString& text, const QFont& font, double lineWidth) {
    const qsizetype n = text.size();
    if (n == 0) return std::nullopt;
    const char16_t* s = reinterpret_cast<const char16_t*>(text.utf16());
    if (isBreakingSpace(s[0]) || isBreakingSpace(s[n - 1])) return std::nullopt;

    if (!last_ || !(font == lastFont_)) {
        // The font's description with what it leaves out that changes advances.
        const QString key = font.key() + QLatin1Char('|') + font.families().join(QLatin1Char(',')) +
                            QLatin1Char('|') + QString::number(int(font.hintingPreference())) +
                            QLatin1Char('|') + QString::number(int(font.kerning()));
        std::lock_guard<std::mutex> lock(shared_->mutex);
        auto found = std::find_if(shared_->tables.begin(), shared_->tables.end(),
                                  [&](const auto& entry) { return entry.first == key; });
        if (found == shared_->tables.end()) {
            shared_->tables.emplace_back(key, makeTable(font));
            found = shared_->tables.end() - 1;
        }
        last_ = found->second;
        lastFont_ = font;
    }
    FontTable& table = *last_;
    if (!table.usable) return std::nullopt;

    // Every character measured, usable, and all of one line height.
    qint64 lineHeight = -1;
    for (qsizetype i = 0; i < n; ++i) {
        std::atomic<quint64>& slot = table.chars[s[i]];
        quint64 v = slot.load(std::memory_order_relaxed);
        if (!(v & kKnown)) {
            v = measureCharacter(s[i], font, table);
            slot.store(v, std::memory_order_relaxed);
        }
        if (!(v & kUsable)) return std::nullopt;
        const qint64 h = unpack(v).lineHeight;
        if (lineHeight >= 0 && h != lineHeight) return std::nullopt;
        lineHeight = h;
    }
    auto measures = [&](char16_t c) { return unpack(table.chars[c].load(std::memory_order_relaxed)); };

    // Where a line may break (before the position), by the rules QTextLayout follows.
    breaks_.assign(size_t(n) + 1, 0);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    for (qsizetype p = finder.toNextBoundary(); p != -1; p = finder.toNextBoundary()) breaks_[size_t(p)] = 1;

    // QTextLayout's line filling: words (up to the next break or space) are added while the
    // line's width with the spaces before the word, the word and its last glyph's overhang
    // stays within the line; the spaces at a line's end go with it.
    const qint64 width = qint64(std::max(1.0, lineWidth) * kUnits);
    const double rowHeight = double(lineHeight) / kUnits;
    double height = 0;
    qsizetype pos = 0;
    while (pos < n) {
        qint64 lineUsed = 0, spaceUsed = 0;
        bool lineEmpty = true;
        while (pos < n) {
            if (isBreakingSpace(s[pos])) {
                for (; pos < n && isBreakingSpace(s[pos]); ++pos) spaceUsed += measures(s[pos]).advance;
                spaceUsed = std::min(spaceUsed, width);
                continue;
            }
            qsizetype end = pos;
            qint64 word = 0;
            do {
                word += measures(s[end]).advance;
                ++end;
            } while (end < n && !isBreakingSpace(s[end]) && !breaks_[size_t(end)]);
            qint64 wanted = lineUsed + spaceUsed + word;
            if (wanted + table.maxOverhang > width) wanted += measures(s[end - 1]).negativeRightBearing;
            if (wanted > width) {
                // A word wider than the line would be broken anywhere: not followed here.
                if (lineEmpty) return std::nullopt;
                break;
            }
            lineUsed += spaceUsed + word;
            spaceUsed = 0;
            lineEmpty = false;
            pos = end;
        }
        height += rowHeight;
    }
    return height;
}

}  // namespace wb::editor
