/*
 * Builds filtered copies of strings one UTF-16 unit at a time. The single-character replacements
 * go through unicharFilter or unicharFilterWithString, while the others scan the text and collect
 * what stays. The filters keep no state between calls and leave their argument untouched.
 */
#include "wb/textfilters.h"

#include "wb/sjis_tables.h"

namespace {

constexpr char16_t kYen = 0x00A5;
constexpr char16_t kIdeographicSpace = 0x3000;

// Tabs and no-break spaces are not spaces here, so the space filters stop at them.
bool isSpace(QChar c) { return c == u' ' || c == QChar(kIdeographicSpace); }
bool isLineEnd(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029);
}

}  // namespace

QString unicharFilter(const QString& s, QChar from, QChar to) {
    QString out = s;
    return out.replace(from, to);
}

QString unicharFilterWithString(const QString& s, QChar from, const QString& to) {
    QString out = s;
    return out.replace(from, to);
}

QString dotFilter(const QString& s) { return unicharFilter(s, QChar(0x2022), QChar(0x00B7)); }
QString apostropheFilter(const QString& s) { return unicharFilter(s, QChar(0x2019), u'\''); }
QString doubleVerticalLineFilter(const QString& s) {
    return unicharFilter(s, QChar(0x2225), QChar(0x2016));
}
// The replacement is two characters, so the text grows by one unit for each dagger.
QString daggerFilter(const QString& s) {
    return unicharFilterWithString(s, QChar(0x2020), QStringLiteral("\\|"));
}

QString eightBitsCharFilter(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        const char16_t u = c.unicode();
        // The table starts at U+0080: U+00E9 reads entry 0x69. The range test keeps the index
        // within 0 to 127, and the yen sign is let through because other filters look for it.
        if (u >= 0x80 && u <= 0xFF && u != kYen) {
            out += QLatin1String(eight_bits_characters_conversion_table[u - 0x80]);
        } else {
            out += c;
        }
    }
    return out;
}

QString headSpaceRemoveFilter(const QString& s) {
    if (s.isNull()) return s;
    qsizetype i = 0;
    while (i < s.size() && isSpace(s[i])) ++i;
    // With nothing to strip the string itself is returned; when all of it is spaces, i equals the
    // size and the rest is empty.
    return i ? s.mid(i) : s;
}

QString endSpaceRemoveFilter(const QString& s) {
    if (s.isNull()) return s;
    qsizetype n = s.size();
    while (n > 0 && isSpace(s[n - 1])) --n;
    return n < s.size() ? s.left(n) : s;
}

QString headAndEndSpaceRemoveFilter(const QString& s) {
    return endSpaceRemoveFilter(headSpaceRemoveFilter(s));
}

QString removeLineHeadSpaceFilter(const QString& s) {
    if (s.isNull()) return s;
    QString out;
    out.reserve(s.size());
    bool lineHead = true;
    for (QChar c : s) {
        // A skipped space leaves lineHead set, so a whole run of spaces goes, not just the first.
        if (lineHead && isSpace(c)) continue;
        out += c;
        // In CR LF both units count as line ends, so the LF after a CR is kept and the next line
        // still starts at its head.
        lineHead = isLineEnd(c);
    }
    return out;
}

QString returnFilter(const QString& s) {
    QString out = s;
    out.remove(u'\r');
    out.remove(u'\n');
    return out;
}

QString returnAndTabFilter(const QString& s) {
    QString out;
    out.reserve(s.size());
    bool lastWasBreak = false;
    for (QChar c : s) {
        const bool isBreak = c == u'\t' || c == u'\r' || c == u'\n';
        if (isBreak) {
            // A space is written at the first break of a run and the rest are swallowed: "a", TAB,
            // CR, LF, LF, "b" becomes "a b". Spaces already in the text do not count as breaks.
            if (!lastWasBreak) out += u' ';
        } else {
            out += c;
        }
        lastWasBreak = isBreak;
    }
    return out;
}

QString ignoredControlTextFilter(const QString& s) {
    if (s.isNull()) return s;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        // The bounds test comes before the look at the next unit, so a backslash or yen sign at
        // the very end is kept as text.
        if ((s[i] == u'\\' || s[i] == QChar(kYen)) && i + 1 < s.size() && s[i + 1] == u'_') {
            ++i;
            continue;
        }
        out += s[i];
    }
    return out;
}

bool yenMarkExist(const QString& s) { return s.contains(QChar(kYen)); }
