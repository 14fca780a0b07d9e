/*
 * Keeps nested phrases, up to four levels deep, as attributes on the characters of a text: a
 * separate key per level holds the type, while one background key shared by the levels holds the
 * colour. Putting, removing or retyping a phrase first scans the attribute runs into a list with
 * outer phrases before the ones inside them, then rewrites them in that order. The order matters
 * because a later write replaces the colour, and sometimes the level value, left by an earlier
 * one.
 */
#include "wb/editor/tuphrase.h"

#include <algorithm>

#include "wb/tupair.h"

namespace wb::editor {

namespace {
QString backgroundKey() { return QString::fromLatin1(kTUBackgroundColorAttributeName); }

// The level's phrases meeting [from, to), each as a whole run of one type.
QList<TUPhraseInfo> scanLevel(const wb::AttributedText& text, qsizetype from, qsizetype to,
                              int level, int room) {
    QList<TUPhraseInfo> out;
    const QString key = TUPhraseLevelKey(level);
    qsizetype i = std::max<qsizetype>(0, from);
    to = std::min(to, text.length());
    while (i < to && out.size() < room) {
        wb::TextRange effective;
        const QVariant value = text.attributeAt(key, i, &effective);
        if (effective.end() <= i) break;  // defensive: no progress
        if (value.isValid()) out.append({effective, value.toInt(), level});
        i = effective.end();
    }
    return out;
}

// Depth first: the phrases of one level are appended, then each is searched for the next level. A
// deeper phrase is found only under a run of the level above it.
void scanInto(const wb::AttributedText& text, const wb::TextRange& range, int level, int room,
              QList<TUPhraseInfo>& out) {
    if (level > 4 || out.size() >= room) return;
    // An empty range still looks at the one character at its location.
    const QList<TUPhraseInfo> own =
        scanLevel(text, range.location, std::max(range.end(), range.location + 1), level,
                  room - int(out.size()));
    out.append(own);
    if (level >= 4) return;
    // Walks the separate list because the recursion appends to `out`.
    for (const TUPhraseInfo& e : own) {
        if (out.size() >= room) break;
        scanInto(text, e.range, level + 1, room, out);
    }
}

bool contains(const wb::TextRange& outer, const wb::TextRange& inner) {
    return inner.location >= outer.location && inner.end() <= outer.end();
}
// Ranges are half-open, so touching ones such as [0,3) and [3,5) are disjoint.
bool disjoint(const wb::TextRange& a, const wb::TextRange& b) {
    return a.end() <= b.location || b.end() <= a.location;
}
}  // namespace

QString TUPhraseLevelKey(int level) { return QStringLiteral("TRPhraseLevel%1Key").arg(level); }

// Any level outside 1 to 3 takes the fourth colour.
QColor TUPhraseColor(int level) {
    const int l = level >= 1 && level <= 3 ? level : 4;
    return colorForPhraseKey(QStringLiteral("TRPhraseLevel%1").arg(l));
}

bool TUIsPhraseBreakChar(QChar c) {
    static const QString breaks = QStringLiteral("()<>,.=!?&/\\*:;+");
    return breaks.contains(c);
}

void TUPhraseSet(wb::AttributedText& text, const wb::TextRange& range, int level, int type) {
    text.addAttribute(backgroundKey(), QVariant::fromValue(TUPhraseColor(level)), range);
    text.addAttribute(TUPhraseLevelKey(level), type, range);
}

void TUPhraseReset(wb::AttributedText& text, const wb::TextRange& range, int level) {
    text.removeAttribute(backgroundKey(), range);
    text.removeAttribute(TUPhraseLevelKey(level), range);
}

// Searches from the deepest level up, so the innermost phrase at the index wins. Level 0 in the
// result means there is none.
TUPhraseInfo TUGetPhrase(const wb::AttributedText& text, qsizetype index) {
    if (index < 0 || index >= text.length()) return {};
    for (int level = 4; level >= 1; --level) {
        wb::TextRange effective;
        const QVariant value = text.attributeAt(TUPhraseLevelKey(level), index, &effective);
        if (value.isValid()) return {effective, value.toInt(), level};
    }
    return {};
}

// Grows both ends outward to a space or break character and never trims. In "foo bar,baz",
// location 5 with length 1 becomes location 4 with length 3, "bar".
wb::TextRange TUAdjustRangeForPhrase(const wb::AttributedText& text, const wb::TextRange& range) {
    const QString& s = text.text();
    auto bound = [](QChar c) { return c.isSpace() || TUIsPhraseBreakChar(c); };
    qsizetype start = std::clamp<qsizetype>(range.location, 0, s.size());
    qsizetype end = std::clamp<qsizetype>(range.end(), start, s.size());
    while (start > 0 && !bound(s[start - 1])) --start;
    while (end < s.size() && !bound(s[end])) ++end;
    return {start, end - start};
}

QList<TUPhraseInfo> TUScanPhrase(const wb::AttributedText& text, const wb::TextRange& range,
                                 int level, int room) {
    QList<TUPhraseInfo> out;
    scanInto(text, range, level, std::min(room, kTUPhraseScanMax), out);
    return out;
}

// Scans each level over the whole text, independent of nesting, and stops at the scan limit.
int TUCountPhrases(const wb::AttributedText& text) {
    int count = 0;
    for (int level = 1; level <= 4 && count < kTUPhraseScanMax; ++level) {
        count += int(scanLevel(text, 0, text.length(), level, kTUPhraseScanMax - count).size());
    }
    return count;
}

TUPutPhraseResult TUPutPhrase(wb::AttributedText& text, const wb::TextRange& selection, int type,
                              bool widenToWords) {
    TUPutPhraseResult result;
    const wb::TextRange s = widenToWords ? TUAdjustRangeForPhrase(text, selection) : selection;
    result.range = s;
    if (s.length <= 0) return result;
    if (TUCountPhrases(text) > kTUPhraseMarkLimit) {
        result.messageKey = QStringLiteral("PhraseMax");
        result.beep = true;
        return result;
    }
    // From here to the first TUPhraseSet nothing is written, so a refusal leaves the text
    // unchanged.
    const QList<TUPhraseInfo> entries = TUScanPhrase(text, s, 1);
    int m = 0;
    QList<TUPhraseInfo> within;
    for (const TUPhraseInfo& e : entries) {
        // The scan descends through whole enclosing phrases, so it also returns siblings outside
        // the selection.
        if (disjoint(e.range, s)) continue;
        if (e.range == s) {
            result.messageKey = QStringLiteral("PhraseSame");
            return result;
        }
        const bool inside = contains(s, e.range);
        const bool around = contains(e.range, s);
        if (!inside && !around) {
            result.messageKey = QStringLiteral("PhraseIntersect");
            return result;
        }
        // A related phrase at level 4 rules out the new one: around it, the new phrase would need
        // level 5; inside it, that phrase would be pushed to 5.
        if (e.level >= 4) {
            result.messageKey = QStringLiteral("PhraseDepthMax");
            result.beep = true;
            return result;
        }
        if (around) {
            // Ends as the level of the innermost phrase around the selection, or 0. With level 1
            // on [0,20), a phrase put on [2,5) gets level 2.
            m = std::max(m, e.level);
        } else {
            within.append(e);
        }
    }
    // The new phrase first, then each phrase it contains one level deeper, shallower ones
    // first, so that deeper colours end up over shallower ones.
    TUPhraseSet(text, s, m + 1, type);
    for (const TUPhraseInfo& e : within) {
        if (e.level > m) TUPhraseSet(text, e.range, e.level + 1, e.type);
    }
    result.marked = true;
    result.level = m + 1;
    return result;
}

bool TURemovePhrase(wb::AttributedText& text, qsizetype index) {
    const TUPhraseInfo p = TUGetPhrase(text, index);
    if (p.level == 0) return false;
    // The list is complete before any attribute changes, and its first entry is the phrase being
    // removed.
    const QList<TUPhraseInfo> entries = TUScanPhrase(text, p.range, p.level);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const TUPhraseInfo& e = entries[i];
        // Outer entries must go first: clearing level 2 over a parent would otherwise erase a
        // child just moved from level 3 to 2.
        TUPhraseReset(text, e.range, e.level);
        if (e.level - 1 <= 0) continue;
        if (i == 0) {
            // The enclosing phrase covers p again, with its own type and colour.
            const int enclosing =
                text.attributeAt(TUPhraseLevelKey(e.level - 1), e.range.location).toInt();
            TUPhraseSet(text, e.range, e.level - 1, enclosing);
        } else {
            TUPhraseSet(text, e.range, e.level - 1, e.type);
        }
    }
    return true;
}

bool TUChangePhraseType(wb::AttributedText& text, qsizetype index, int type) {
    const TUPhraseInfo p = TUGetPhrase(text, index);
    if (p.level == 0 || p.type == type) return false;
    const QList<TUPhraseInfo> entries = TUScanPhrase(text, p.range, p.level);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const TUPhraseInfo& e = entries[i];
        // Setting the outer phrase recolours its whole range, so the nested ones are written again
        // with their own types to restore their colours.
        TUPhraseSet(text, e.range, e.level, i == 0 ? type : e.type);
    }
    return true;
}

// Maps tags 100 to 107 onto 1 to 8; any other tag gives 0.
int TUPhraseKindFromTag(int tag) { return tag >= 100 && tag <= 107 ? tag - 99 : 0; }

}  // namespace wb::editor
