/*
 * Turns a memory hit whose original differs from the query only in figures, weekdays or months
 * into a tagged pair built on the query. ConvertDigitAndDate drives it: it cuts the differing
 * words out of both texts, splits dates into their numbers, looks up each original word's
 * counterpart in the translation, and tags query and translation with the same names. Texts are
 * Shift-JIS bytes. A phrase table holds its count at 0, then three numbers an entry, the last two
 * being the first and last byte, both inclusive. Words and entries are paired by index between the
 * two sides, so a change to one side must be matched on the other.
 */
#include "wb/tmwindow/tm_alignment.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>

#include "transmem/manager/tm_mgr.h"
#include "wb/plist.h"
#include "wb/plist_xml.h"
#include "wb/settings_resources.h"
#include "wb/string_tables.h"
#include "wb/textconv.h"

namespace wb::tmwindow {

namespace {

// The gap 0xA0 to 0xDF is left out because Shift-JIS keeps its half-width katakana there, one byte
// each. Scans step by this test so that they never take a trail byte for the start of a character.
bool isLead(unsigned char c) { return (c >= 0x80 && c <= 0x9F) || c >= 0xE0; }

std::string sj(const QString& s) { return String2SJIS(s).toStdString(); }

QString decode(const std::string& s) { return sjis2unicode(s.data(), qsizetype(s.size())); }

int entryStart(const TMPhraseTable& t, int i) { return t[2 + 3 * i]; }
int entryEnd(const TMPhraseTable& t, int i) { return t[3 + 3 * i]; }

// The decimal value of a figure as text: full-width digits made ASCII, separators dropped,
// leading zeros and trailing fraction zeros dropped. Empty when it is no figure.
QString decimalValue(const QString& figure) {
    // Two spellings of one number must give the same text here, since figuresAgree compares the
    // results as strings: "1,234.50" gives "1234.5", "007" gives "7" and ".5" gives "0.5".
    QString intPart, fraction;
    bool point = false;
    for (QChar c : figure) {
        if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19) c = QChar(u'0' + (c.unicode() - 0xFF10));
        if (c >= u'0' && c <= u'9') {
            (point ? fraction : intPart).append(c);
        } else if ((c == u'.' || c == u'．') && !point) {
            point = true;
        } else if (c == u',' || c == u'，' || c == u' ') {
            continue;
        } else {
            // A second point also ends here, so "1.2.3" is no figure.
            return QString();
        }
    }
    while (intPart.size() > 1 && intPart.startsWith(u'0')) intPart.remove(0, 1);
    while (fraction.endsWith(u'0')) fraction.chop(1);
    // Only separators or a lone point were given, which must not pass as zero.
    if (intPart.isEmpty() && fraction.isEmpty()) return QString();
    if (intPart.isEmpty()) intPart = QStringLiteral("0");
    return fraction.isEmpty() ? intPart : intPart + u'.' + fraction;
}

// Counts on the figure as written, not on its value: "05" has two digits although decimalValue
// makes it "5", and the year rule depends on that.
int digitCount(const QString& figure) {
    int n = 0;
    for (QChar c : figure)
        if (c.isDigit()) ++n;
    return n;
}

// Whether two figures agree: equal values, or a two-digit year and a four-digit one.
bool figuresAgree(const QString& a, const QString& b) {
    const QString va = decimalValue(a), vb = decimalValue(b);
    if (va.isEmpty() || vb.isEmpty()) return false;
    if (va == vb) return true;
    const int da = digitCount(a), db = digitCount(b);
    // Compares the last two digits: "99" agrees with "1999" because 1999 % 100 is 99, and "05"
    // with "2005". A value with a fraction fails toInt and is refused.
    auto year = [](const QString& two, const QString& four) {
        bool ok1 = false, ok2 = false;
        const int t = two.toInt(&ok1), f = four.toInt(&ok2);
        return ok1 && ok2 && t == f % 100;
    };
    if (da == 2 && db == 4) return year(va, vb);
    if (da == 4 && db == 2) return year(vb, va);
    return false;
}

// A plain byte search could match from the second byte of a two-byte character, so this one
// advances by whole characters. An empty word is never found.
int findAtCharacter(const std::string& text, const std::string& word) {
    if (word.empty()) return -1;
    for (std::size_t p = 0; p + word.size() <= text.size();) {
        if (text.compare(p, word.size(), word) == 0) return int(p);
        p += isLead(static_cast<unsigned char>(text[p])) ? 2 : 1;
    }
    return -1;
}

// The order of the forms decides, not their place in the text: an earlier form wins even if a
// later one stands further left. A length of 0 means not found, which the callers test.
ByteRangeOf firstFormIn(const std::string& text, const QStringList& forms) {
    for (const QString& f : forms) {
        const std::string s = sj(f);
        const int at = findAtCharacter(text, s);
        if (at >= 0) return {at, int(s.size())};
    }
    return {0, 0};
}

// Compares whole words and answers the lowest matching index. The list's size also bounds the
// search, so a short or empty list gives -1.
int indexIn(const DateWords& w, const std::string& s, int from, int to) {
    const QString d = decode(s);
    for (int i = from; i <= to && i < w.pattern.size(); ++i)
        if (w.pattern[i] == d) return i;
    return -1;
}

// The run of figure characters in `translation` that agrees with `figure`.
ByteRangeOf findFigure(const std::string& translation, const QString& figure, const DateWords& w) {
    const int size = int(translation.size());
    for (int p = 0; p < size;) {
        auto charAt = [&](int at) {
            // A lead byte at the very end of the text has no partner and is taken as one byte,
            // which keeps the scan inside the text.
            const int len = isLead(static_cast<unsigned char>(translation[at])) && at + 1 < size ? 2 : 1;
            return std::pair<QString, int>(decode(translation.substr(at, len)), len);
        };
        auto [c, len] = charAt(p);
        const bool stop = c == QLatin1String(".") || c == QStringLiteral("．");
        // A run may not begin with a full stop, though it may contain one as a decimal point.
        if (!w.digitSample.contains(c) || stop) {
            p += len;
            continue;
        }
        int e = p;
        while (e < size) {
            auto [d, dl] = charAt(e);
            if (!w.digitSample.contains(d)) break;
            if (d == QLatin1String(".") && e == size - 1) break;  // the sentence's full stop
            e += dl;
        }
        if (figuresAgree(decode(translation.substr(p, e - p)), figure)) return {p, e - p};
        // Goes on after the whole run, so that a part of a longer figure is never tried: looking
        // for "5" does not match inside "15".
        p = e;
    }
    return {0, 0};
}

}  // namespace

// Built at the first call and kept for the rest of the program, so a later change of the string
// tables has no effect. Without the resource, or if its root is no array, the pattern list stays
// empty and no word counts as a weekday or month.
const DateWords& defaultDateWords() {
    static const DateWords words = [] {
        DateWords w;
        bool found = false;
        const QByteArray xml = readResource(QStringLiteral("DatePattern"), QStringLiteral("plist"), &found);
        if (found) {
            const PlistValue root = readPlistXml(xml);
            if (root.isArray())
                for (const PlistValue& v : root.toArray()) w.pattern << v.toString();
        }
        auto s = [](const char* key) {
            return localizedString(QStringLiteral("Localizable"), QString::fromLatin1(key));
        };
        w.digitSample = s("DigitSample");
        w.commaSample = s("CommaSample");
        w.year = s("Year");
        w.month = s("Month");
        w.day = s("Day");
        w.week = s("Week");
        return w;
    }();
    return words;
}

// Tests characters only, so a word made of the sample's marks passes too; whether it has a value
// is for decimalValue to say. An empty word is refused, which SeparateStringByYMDChar relies on.
bool IsDigital(const std::string& s, const DateWords& w) {
    if (s.empty()) return false;
    const QString d = decode(s);
    if (d.isEmpty()) return false;
    return std::all_of(d.begin(), d.end(), [&](QChar c) { return w.digitSample.contains(c); });
}

// The first 42 patterns are two blocks of 21, each with three forms for each of seven days.
bool IsWeek(const std::string& s, const DateWords& w) { return indexIn(w, s, 0, 41) >= 0; }

// The 72 patterns from 42 on are two blocks of 36, each with three forms for each of twelve
// months.
bool IsMonth(const std::string& s, const DateWords& w) { return indexIn(w, s, 42, 113) >= 0; }

// Compares `length` bytes at `position`, which may reach the end of the text. A length equal to
// the whole text is refused, so a match is always a proper part of it.
bool IsStringMatching(const std::string& s, int position, const std::string& bytes, int length) {
    if (length < 1 || length >= int(s.size()) || position < 0) return false;
    if (int(s.size()) < position + length || int(bytes.size()) < length) return false;
    return std::memcmp(s.data() + position, bytes.data(), std::size_t(length)) == 0;
}

// Tells only whether the entry can grow by `length` bytes without leaving the text or touching the
// next entry; what those bytes are is checked by IsStringMatching. With an end of 4 and a next
// start of 8, bytes 5 to 7 are free, so a length of up to 3 fits.
bool CanAppendStringOnPhraseAtIndex(const std::string& s, const TMPhraseTable& t, int index,
                                    int length) {
    if (index < 0 || index >= t[0]) return false;
    const int end = entryEnd(t, index);
    if (end + length >= int(s.size())) return false;
    if (index == t[0] - 1) return true;
    return length <= entryStart(t, index + 1) - end - 1;
}

void MakeSubStringArrayByPhrase(std::vector<std::string>& list, const std::string& s,
                                const TMPhraseTable& t) {
    list.clear();
    const int count = std::clamp<int>(t[0], 0, kTMPhraseMax);
    for (int i = 0; i < count; ++i) {
        const int a = entryStart(t, i), b = entryEnd(t, i);
        if (a < 0 || b < a || b >= int(s.size())) {
            // The empty word keeps the list in step with the table, so word i still belongs to
            // entry i.
            list.emplace_back();  // a range outside the text gives no word
            continue;
        }
        list.push_back(s.substr(std::size_t(a), std::size_t(b - a + 1)));
    }
}

ByteRangeOf FindMonthRange(const std::string& text, const std::string& month, const DateWords& w) {
    const int i = indexIn(w, month, 42, 113);
    if (i < 0) return {0, 0};
    // Brings both blocks to the same month: index 85 gives (43 % 36) / 3 = 2, and the forms tried
    // are 48 to 50, then 84 to 86.
    const int m = ((i - 42) % 36) / 3;
    QStringList forms;
    for (int k : {42 + 3 * m, 43 + 3 * m, 44 + 3 * m, 78 + 3 * m, 79 + 3 * m, 80 + 3 * m})
        if (k < w.pattern.size()) forms << w.pattern[k];
    return firstFormIn(text, forms);
}

// Cuts a leading number and the unit word after it off `text`, recording the number's length and
// the unit's. With two-byte units, a text of "2005", year, "4", month gives {4, 2} and leaves "4"
// and month; the next call gives {1, 2}. Positions thus count from the end of the previous cut. A
// unit without a number before it is passed over.
bool SeparateStringByYMDChar(std::string& text, const std::string& word,
                             std::vector<DateSeparateInfo>& records, const DateWords& w) {
    if (word.empty()) return false;
    for (std::size_t p = 0; p + word.size() <= text.size();) {
        if (text.compare(p, word.size(), word) == 0 && IsDigital(text.substr(0, p), w)) {
            records.push_back({int(p), int(word.size())});
            text = text.substr(p + word.size());
            return true;
        }
        p += isLead(static_cast<unsigned char>(text[p])) ? 2 : 1;
    }
    return false;
}

// Replaces one entry by one for each record, covering the numbers and leaving out the units. An
// entry 10 to 18 with records {4, 2} and {1, 2} becomes 10 to 13 and 16 to 16. The table is
// written only on success.
bool InsertPhraseBySeparateArray(TMPhraseTable& t, int index,
                                 const std::vector<DateSeparateInfo>& records) {
    const int count = t[0];
    if (index < 0 || index >= count || records.empty()) return false;
    if (count + int(records.size()) - 1 > kTMPhraseMax) return false;
    int total = 0;
    for (const DateSeparateInfo& r : records) total += r.position + r.length;
    const int start = entryStart(t, index);
    // The records must fit into the entry they replace, or the new entries would run into the text
    // after it.
    if (entryEnd(t, index) - start + 1 < total) return false;
    TMPhraseTable out{};
    int n = 0;
    auto add = [&](int a, int b) {
        out[1 + 3 * n] = 0;
        out[2 + 3 * n] = int16_t(a);
        out[3 + 3 * n] = int16_t(b);
        ++n;
    };
    for (int i = 0; i < index; ++i) add(entryStart(t, i), entryEnd(t, i));
    int offset = start;
    for (const DateSeparateInfo& r : records) {
        add(offset, offset + r.position - 1);
        offset += r.position + r.length;
    }
    for (int i = index + 1; i < count; ++i) add(entryStart(t, i), entryEnd(t, i));
    out[0] = int16_t(n);
    t = out;
    return true;
}

bool RebuildPhraseByDatePattern(TMPhraseTable& org, TMPhraseTable& query,
                                const std::vector<std::string>& orgWords,
                                const std::vector<std::string>& queryWords, const DateWords& w) {
    const std::string words[] = {sj(w.year), sj(w.month), sj(w.day)};
    bool split = false;
    // The entry that word j now has: it runs ahead of j once an earlier word has been split.
    int t = 0;
    for (std::size_t j = 0; j < orgWords.size() && j < queryWords.size(); ++j) {
        std::string co = orgWords[j], cq = queryWords[j];
        std::vector<DateSeparateInfo> ro, rq;
        for (const std::string& word : words) {
            const bool fo = SeparateStringByYMDChar(co, word, ro, w);
            const bool fq = SeparateStringByYMDChar(cq, word, rq, w);
            // A unit found on one side only would break the pairing, so its record is taken back
            // and the smaller units are not tried.
            if (fo != fq) {
                (fo ? ro : rq).pop_back();
                break;
            }
        }
        if (!ro.empty() && ro.size() == rq.size()) {
            TMPhraseTable o = org, q = query;
            const int before = org[0];
            // Both copies must take the split before either table is replaced, so the two counts
            // stay equal.
            if (InsertPhraseBySeparateArray(o, t, ro) && InsertPhraseBySeparateArray(q, t, rq)) {
                org = o;
                query = q;
                // Steps over all the new entries: a table growing from 3 to 5 moves on by 3. A
                // single record only trims the unit and moves on by 1.
                t += org[0] - before + 1;
                split = true;
                continue;
            }
        }
        t += 1;
    }
    return split;
}

bool ConvertDigitAndDate(NTMMgr& manager, const std::string& query, std::string& original,
                         std::string& translation, TMPhraseTable& orgPhrs,
                         TMPhraseTable& traPhrs, const DateWords& w) {
    if (orgPhrs[0] <= 0 || orgPhrs[0] > kTMPhraseMax) return false;
    TMPhraseTable op = orgPhrs;
    TMPhraseTable qp{};
    manager.GetPhrasesOfDiffWords(query, original, qp.data());
    // Entries are compared by index from here on, so the two sides must have the same number of
    // differences.
    if (qp[0] != op[0]) return false;

    std::vector<std::string> ow, qw;
    MakeSubStringArrayByPhrase(ow, original, op);
    MakeSubStringArrayByPhrase(qw, query, qp);

    // Separators at either end of both figures are left out of them.
    const int n0 = op[0];
    for (int i = 0; i < n0; ++i) {
        for (QChar c : w.commaSample) {
            const std::string cs = sj(QString(c));
            const std::size_t n = cs.size();
            std::string& a = ow[std::size_t(i)];
            std::string& b = qw[std::size_t(i)];
            // The separator must leave something behind, as a word may not become empty.
            if (n >= a.size() || n >= b.size()) continue;
            if (a.compare(0, n, cs) == 0 && b.compare(0, n, cs) == 0 &&
                IsDigital(a.substr(n), w) && IsDigital(b.substr(n), w)) {
                a.erase(0, n);
                b.erase(0, n);
                // The entry moves with its word, because the tags are later placed from the table
                // and not from the word.
                op[2 + 3 * i] = int16_t(op[2 + 3 * i] + n);
                qp[2 + 3 * i] = int16_t(qp[2 + 3 * i] + n);
            } else if (a.compare(a.size() - n, n, cs) == 0 && b.compare(b.size() - n, n, cs) == 0 &&
                       IsDigital(a.substr(0, a.size() - n), w) &&
                       IsDigital(b.substr(0, b.size() - n), w)) {
                a.erase(a.size() - n);
                b.erase(b.size() - n);
                op[3 + 3 * i] = int16_t(op[3 + 3 * i] - n);
                qp[3 + 3 * i] = int16_t(qp[3 + 3 * i] - n);
            }
        }
    }
    // The entries may have been split or trimmed, so the words are cut again to match them.
    if (RebuildPhraseByDatePattern(op, qp, ow, qw, w)) {
        MakeSubStringArrayByPhrase(ow, original, op);
        MakeSubStringArrayByPhrase(qw, query, qp);
    }

    const std::string monthWord = sj(w.month), weekWord = sj(w.week);
    const int count = op[0];
    std::vector<ByteRangeOf> ranges;
    for (int i = 0; i < count; ++i) {
        const std::string& wo = ow[std::size_t(i)];
        const std::string& wq = qw[std::size_t(i)];
        ByteRangeOf range{0, 0};
        if (IsDigital(wo, w) && IsDigital(wq, w)) {
            // The original's figure is what the stored translation contains; the query's would not
            // be found there.
            range = findFigure(translation, decode(wo), w);
            if (range.length == 0 &&
                CanAppendStringOnPhraseAtIndex(query, qp, i, int(monthWord.size())) &&
                IsStringMatching(original, entryEnd(op, i) + 1, monthWord, int(monthWord.size()))) {
                // The translation may name the month in one word where the original has a number
                // and the month word. The query's entry then grows over its month word, so that
                // the tag encloses the whole month.
                qp[3 + 3 * i] = int16_t(qp[3 + 3 * i] + int(monthWord.size()));
                range = FindMonthRange(translation, wo + monthWord, w);
            }
        } else if (IsWeek(wo, w) && IsWeek(wq, w)) {
            // Brings both blocks to the same day: index 25 gives (25 % 21) / 3 = 1, hence forms 3
            // to 5 and 24 to 26.
            const int d = (indexIn(w, wo, 0, 41) % 21) / 3;
            QStringList forms;
            for (int k : {3 * d, 3 * d + 1, 3 * d + 2, 21 + 3 * d, 22 + 3 * d, 23 + 3 * d})
                forms << w.pattern[k];
            range = firstFormIn(translation, forms);
            const int qs = entryStart(qp, i), qe = entryEnd(qp, i);
            // A two-byte weekday followed by the week word is taken together with it, as one
            // expression for the tag.
            if (qe - qs + 1 == 2 &&
                CanAppendStringOnPhraseAtIndex(query, qp, i, int(weekWord.size())) &&
                IsStringMatching(query, qe + 1, weekWord, int(weekWord.size())))
                qp[3 + 3 * i] = int16_t(qe + int(weekWord.size()));
        } else if (IsMonth(wo, w) && IsMonth(wq, w)) {
            range = FindMonthRange(translation, wo, w);
        }
        // One difference without a counterpart, or two words of different sorts, gives up the
        // whole hit; the caller's texts and tables are still untouched.
        if (range.length == 0) return false;
        ranges.push_back(range);
    }

    TMPhraseTable newOrg{}, newTra{};
    std::vector<std::string> names;
    newOrg[0] = newTra[0] = int16_t(count);
    for (int k = 0; k < count; ++k) {
        // The same name goes to entry k on both sides, which links them: "$0" to "$9", then "$A"
        // for the eleventh.
        names.push_back(std::string("$") + char(k < 10 ? '0' + k : 'A' + (k - 10)));
        newOrg[1 + 3 * k] = 0;
        newOrg[2 + 3 * k] = int16_t(entryStart(qp, k));
        newOrg[3 + 3 * k] = int16_t(entryEnd(qp, k));
        newTra[1 + 3 * k] = 0;
        newTra[2 + 3 * k] = int16_t(ranges[std::size_t(k)].location);
        newTra[3 + 3 * k] = int16_t(ranges[std::size_t(k)].location + ranges[std::size_t(k)].length - 1);
    }
    // The tags go into copies, so a refusal by the manager on either text changes nothing for the
    // caller.
    std::string taggedQuery = query, taggedTranslation = translation;
    if (manager.SetPhraseTags(taggedQuery, newOrg.data(), names) < 0) return false;
    if (manager.SetPhraseTags(taggedTranslation, newTra.data(), names) < 0) return false;
    // The hit's original is replaced by the tagged query, and the returned table holds the query's
    // positions, not the old original's.
    original = taggedQuery;
    translation = taggedTranslation;
    orgPhrs = newOrg;
    traPhrs = newTra;
    return true;
}

}  // namespace wb::tmwindow
