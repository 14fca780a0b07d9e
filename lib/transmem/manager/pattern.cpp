/*
 * Parses tags such as <$1/VP=go> in Shift_JIS texts and converts between tagged text and plain
 * text with a table of byte ranges. GetTags fills m_Tags, which the checking, clearing and
 * selection methods then read, so a new parse replaces the earlier result. GetPhraseInfo strips a
 * tagged pair and lines up both tables by tag name, while SetPhraseTags and SetPhraseTagsFromOrg
 * put tags back in. SetTagsOntoWords and SetDummyTagsOntoWords place tags where a word comparison
 * finds differences. Positions are byte offsets, and a range's end is its last byte.
 */
#include "transmem/manager/pattern.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "transmem/manager/word_diff.h"
#include "transmem/regexp/char_class.h"

namespace {

using tallvane::isSjisLead;

// The cast matters where char is signed, since lead bytes lie above 0x7F.
bool lead(char c) { return isSjisLead(static_cast<unsigned char>(c)); }

// Byte length of the character at i.
std::size_t charLength(const std::string& s, std::size_t i) {
    // A lead byte that ends the text counts as one byte, so stepping by this length never passes
    // the end.
    return lead(s[i]) && i + 1 < s.size() ? 2 : 1;
}

// The bytes 81 40 (hex) are the full-width space in Shift_JIS.
bool isIdeographicSpace(const std::string& s, std::size_t i) {
    return i + 1 < s.size() && static_cast<unsigned char>(s[i]) == 0x81 &&
           static_cast<unsigned char>(s[i + 1]) == 0x40;
}

// Single-byte marks a selection may stop on, and the trailing marks CheckTags drops.
bool isMark(unsigned char c) { return std::strchr(".,;:!? @<>()'\"", c) != nullptr && c != 0; }


// A phrase table is an array of shorts: the count first, then level, start and end for each entry,
// so entry 1 occupies elements 4 to 6. Positions must fit a short, that is, be at most 32767.
void setCount(short* phrases, int n) { phrases[0] = static_cast<short>(n); }
void setEntry(short* phrases, int i, int level, long start, long end) {
    phrases[1 + 3 * i] = static_cast<short>(level);
    phrases[2 + 3 * i] = static_cast<short>(start);
    phrases[3 + 3 * i] = static_cast<short>(end);
}
int entryCount(const short* phrases) {
    // Clamped so that a count outside the table's range can't lead a loop past its end.
    return std::clamp<int>(phrases[0], 0, CPattern::kMaxPhrases);
}

}  // namespace

// Shift_JIS messages, ordered by error code: code -1 has the first place and -7 the seventh. The
// last one serves any other code.
const char* const CPattern::nfErrorInfoStr[8] = {
    // 原文と訳文のタグの数が一致しません。
    "\x8C\xB4\x95\xB6\x82\xC6\x96\xF3\x95\xB6\x82\xCC\x83\x5E\x83\x4F\x82\xCC\x90\x94\x82\xAA\x88"
    "\xEA\x92\x76\x82\xB5\x82\xDC\x82\xB9\x82\xF1\x81\x42",
    // タグ名が重複しています。
    "\x83\x5E\x83\x4F\x96\xBC\x82\xAA\x8F\x64\x95\xA1\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81"
    "\x42",
    // タグが連続して指定されています。
    "\x83\x5E\x83\x4F\x82\xAA\x98\x41\x91\xB1\x82\xB5\x82\xC4\x8E\x77\x92\xE8\x82\xB3\x82\xEA\x82"
    "\xC4\x82\xA2\x82\xDC\x82\xB7\x81\x42",
    // 対応するタグがありません。
    "\x91\xCE\x89\x9E\x82\xB7\x82\xE9\x83\x5E\x83\x4F\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82"
    "\xF1\x81\x42",
    // タグ名が長過ぎます。
    "\x83\x5E\x83\x4F\x96\xBC\x82\xAA\x92\xB7\x89\xDF\x82\xAC\x82\xDC\x82\xB7\x81\x42",
    // タグの中にタグが記述されています。
    "\x83\x5E\x83\x4F\x82\xCC\x92\x86\x82\xC9\x83\x5E\x83\x4F\x82\xAA\x8B\x4C\x8F\x71\x82\xB3\x82"
    "\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81\x42",
    // これ以上タグを指定できません。
    "\x82\xB1\x82\xEA\x88\xC8\x8F\xE3\x83\x5E\x83\x4F\x82\xF0\x8E\x77\x92\xE8\x82\xC5\x82\xAB\x82"
    "\xDC\x82\xB9\x82\xF1\x81\x42",
    // 不明なタグチェックエラーです。
    "\x95\x73\x96\xBE\x82\xC8\x83\x5E\x83\x4F\x83\x60\x83\x46\x83\x62\x83\x4E\x83\x47\x83\x89\x81"
    "\x5B\x82\xC5\x82\xB7\x81\x42",
};

const char* CPattern::GetTagCheckError(long code) {
    if (code <= -1 && code >= -7) return nfErrorInfoStr[-code - 1];
    return nfErrorInfoStr[7];
}

// Finds the outermost tags and splits them. In "a<$1/VP=go>b" the tag runs from 1 to 10, with name
// "$1", attribute "/VP" and text "go"; the name keeps its "$" and the attribute its slash.
int CPattern::GetTags(const std::string& s) {
    m_Tags.clear();
    std::size_t from = 0;
    for (;;) {
        const std::size_t open = s.find("<$", from);
        if (open == std::string::npos) break;
        int depth = 1;
        std::size_t close = std::string::npos;
        for (std::size_t i = open + 1; i < s.size(); ++i) {
            // Nested brackets are counted so that a tag's text may contain them: "<$1=a<b>c>" is
            // one tag with the text "a<b>c".
            if (s[i] == '<') ++depth;
            if (s[i] == '>' && --depth == 0) {
                close = i;
                break;
            }
        }
        // An unclosed tag ends the search, and the tags found before it are kept.
        if (close == std::string::npos) break;
        const std::string inner = s.substr(open + 1, close - open - 1);
        CPatTag tag;
        std::string left = inner;
        // The first equals sign splits the tag, so the text may contain more of them. The slash is
        // looked for only to its left and may therefore occur freely in the text.
        const std::size_t equal = inner.find('=');
        if (equal != std::string::npos) {
            tag.text = inner.substr(equal + 1);
            left = inner.substr(0, equal);
        }
        const std::size_t slash = left.find('/');
        if (slash != std::string::npos) {
            tag.attr = left.substr(slash);
            left.resize(slash);
        }
        tag.name = left;
        tag.start = static_cast<long>(open);
        tag.end = static_cast<long>(close);
        m_Tags.push_back(std::move(tag));
        // Continues behind the closing bracket, so a tag nested in another is not listed
        // separately.
        from = close + 1;
    }
    return static_cast<int>(m_Tags.size());
}

// Replaces tags by their texts: "a<$1=go>b" becomes "agob" with the range 1 to 2. The caller's
// array needs two elements per tag, and a tag without text gets the end -1.
int CPattern::ClearTags(std::string& s, long* ranges) {
    const int n = GetTags(s);
    if (n < 1) return n;
    std::string out;
    std::size_t at = 0;
    for (int i = 0; i < n; ++i) {
        const CPatTag& tag = m_Tags[static_cast<std::size_t>(i)];
        out.append(s, at, static_cast<std::size_t>(tag.start) - at);
        if (ranges) {
            ranges[2 * i] = static_cast<long>(out.size());
            ranges[2 * i + 1] = tag.text.empty() ? -1 : static_cast<long>(out.size() + tag.text.size() - 1);
        }
        out += tag.text;
        at = static_cast<std::size_t>(tag.end) + 1;
    }
    out.append(s, at, std::string::npos);
    // From here on m_Tags still holds positions in the tagged text, not in the new one.
    s = std::move(out);
    return n;
}

int CPattern::CheckRegTagsOne(const std::string& s, std::string& name,
                              std::vector<std::string>& names) {
    // Gives the number of tags or a negative code. On a name error, `name` holds the offending
    // name for the caller.
    names.clear();
    const int n = GetTags(s);
    if (n > kMaxTags) return kTooManyTags;
    for (int i = 0; i < n; ++i) {
        const CPatTag& tag = m_Tags[static_cast<std::size_t>(i)];
        if (i > 0) {
            const long from = m_Tags[static_cast<std::size_t>(i - 1)].end + 1;
            // Tags with nothing or just blanks between them count as adjacent. One comma is enough
            // to separate them, because marks are not allowed as space here.
            if (CheckAllSpace(s.substr(static_cast<std::size_t>(from),
                                       static_cast<std::size_t>(tag.start - from)),
                              false))
                return kTagsAdjacent;
        }
        name = tag.name;
        if (name.size() > kMaxNameLength) return kTagNameTooLong;
        if (std::find(names.begin(), names.end(), name) != names.end()) return kTagNameTwice;
        names.push_back(name);
    }
    return n;
}

int CPattern::CheckRegTags(const std::string& org, const std::string& tra, std::string& name) {
    std::vector<std::string> orgNames, traNames;
    const int a = CheckRegTagsOne(org, name, orgNames);
    if (a < 0) return a;
    const int b = CheckRegTagsOne(tra, name, traNames);
    if (b < 0) return b;
    if (a != b) return kTagCountDiffers;
    if (a > 0) {
        // Sorted before comparing, since the two languages may use the same tags in a different
        // order.
        std::sort(orgNames.begin(), orgNames.end());
        std::sort(traNames.begin(), traNames.end());
        if (orgNames != traNames) return kTagNamesDiffer;
    }
    return a;
}

int CPattern::CheckRegTags(const char* org, const char* tra) {
    std::string name;
    // A null text is treated as an empty one, so two nulls give 0 tags and no error.
    return CheckRegTags(std::string(org ? org : ""), std::string(tra ? tra : ""), name);
}

int CPattern::CheckLang(const std::string& s) {
    if (s.empty()) return 1;
    std::string copy = s;
    // A separate parser protects m_Tags: GetPhraseOne calls this between parsing its tags and
    // using them.
    CPattern parser;
    parser.ClearTags(copy, nullptr);
    for (std::size_t i = 0; i + 1 < copy.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(copy[i]);
        // One lead byte with another byte after it makes the text language 2. Bytes from A0 to DF
        // (hex), which include half-width katakana, don't count, nor does a lead byte at the very
        // end.
        if ((c >= 0x80 && c <= 0x9F) || c >= 0xE0) return 2;
    }
    return 1;
}

int CPattern::SetPhraseTags(std::string& s, const short* phrases,
                            const std::vector<std::string>& names) {
    const int n = entryCount(phrases);
    std::vector<int> order;
    for (int k = 0; k < n; ++k) order.push_back(k);
    // Last start first, so that earlier positions stay valid.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return phrases[2 + 3 * a] > phrases[2 + 3 * b];
    });
    for (int k : order) {
        const long start = phrases[2 + 3 * k];
        const long end = phrases[3 + 3 * k];
        // Entries without a valid range are passed over, including those marked with the end -1.
        // Entries with no name are skipped next.
        if (start < 0 || start > end || end >= static_cast<long>(s.size())) continue;
        if (static_cast<std::size_t>(k) >= names.size() || names[static_cast<std::size_t>(k)].empty())
            continue;
        const std::string inner = s.substr(static_cast<std::size_t>(start),
                                           static_cast<std::size_t>(end - start + 1));
        s.replace(static_cast<std::size_t>(start), inner.size(),
                  "<" + names[static_cast<std::size_t>(k)] + "=" + inner + ">");
    }
    return 0;
}

int CPattern::GetPhraseOne(std::string& s, short* phrases, std::vector<std::string>& names,
                           bool textMode) {
    names.clear();
    const int n = GetTags(s);
    // Without tags, neither the text nor the phrase table is touched, so callers should hand in an
    // initialized table.
    if (n < 1) return n;
    const int lang = CheckLang(s);
    // The text mode and the attribute mode give opposite levels for the same language.
    const int level = textMode ? (lang == 1 ? 5 : 0) : (lang == 1 ? 0 : 5);
    std::string out;
    std::size_t at = 0;
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        const CPatTag& tag = m_Tags[static_cast<std::size_t>(i)];
        names.push_back(tag.name);
        out.append(s, at, static_cast<std::size_t>(tag.start) - at);
        const long start = static_cast<long>(out.size());
        int tagLevel = level;
        // In text mode "Go <$1/VP=x> now" becomes "Go x now" with the range 3 to 3. Otherwise the
        // attribute goes in, giving "Go /VP now" with the range 3 to 5 and level 9.
        const std::string& inserted = textMode ? tag.text : tag.attr;
        if (!textMode && lang == 1) {
            if (tag.attr.find("/VP") != std::string::npos)
                tagLevel = 9;
            else if (tag.attr.find("/AP") != std::string::npos)
                tagLevel = 10;
            else if (tag.attr.find("/DP") != std::string::npos)
                tagLevel = 11;
        }
        out += inserted;
        // A tag that leaves nothing behind keeps its start and gets the end -1, so its place in
        // the text isn't lost.
        const long end = inserted.empty() ? -1 : static_cast<long>(out.size()) - 1;
        // The table holds 10 entries; further tags still become text.
        if (kept < kMaxPhrases) setEntry(phrases, kept++, tagLevel, start, end);
        at = static_cast<std::size_t>(tag.end) + 1;
    }
    out.append(s, at, std::string::npos);
    s = std::move(out);
    setCount(phrases, kept);
    // This is the number of tags found, which can exceed the count stored in the table.
    return n;
}

int CPattern::GetPhraseInfo(std::string& org, std::string& tra, short* orgPhrases,
                            short* traPhrases, std::vector<std::string>& names) {
    std::string name;
    const int r = CheckRegTags(org, tra, name);
    // Neither text has tags, and both are left unchanged.
    if (r == 0) return 0;
    // Adjacent tags are accepted here, and so are names that differ (in case or at all): the
    // pairing below matches names without regard to case and keeps unpaired tags.
    if (r < 0 && r != kTagsAdjacent && r != kTagNamesDiffer) return r;
    names.clear();
    std::vector<std::string> orgNames, traNames;
    const int a = GetPhraseOne(org, orgPhrases, orgNames, true);
    // The translation's entries go to a work table first, because they are reordered below to
    // follow the original's tags.
    short work[kPhraseTableSize] = {};
    const int b = GetPhraseOne(tra, work, traNames, false);
    // The counts can still differ, since the adjacency error is returned before they are compared.
    // Both texts have already lost their tags by now.
    if (a != b) {
        names.clear();
        return 0;
    }
    const int na = std::min(a, kMaxPhrases);
    const int nb = std::min(b, kMaxPhrases);
    std::vector<bool> paired(static_cast<std::size_t>(nb), false);
    short result[kPhraseTableSize] = {};
    int count = 0;
    for (int i = 0; i < na; ++i) {
        int partner = -1;
        for (int j = 0; j < nb; ++j) {
            // A translation tag is used once only. Names such as "$A" and "$a" pass the duplicate
            // check but compare equal here, and the flag gives them different partners.
            if (!paired[static_cast<std::size_t>(j)] &&
                CompareNoCase(orgNames[static_cast<std::size_t>(i)], traNames[static_cast<std::size_t>(j)]) == 0) {
                partner = j;
                break;
            }
        }
        if (partner >= 0) {
            paired[static_cast<std::size_t>(partner)] = true;
            // Entry i now describes the partner of original tag i. With the original's order $1,
            // $2 and the translation's $2, $1, entry 0 takes the translation's second entry.
            setEntry(result, count, work[1 + 3 * partner], work[2 + 3 * partner], work[3 + 3 * partner]);
            names.push_back(traNames[static_cast<std::size_t>(partner)]);
        } else {
            // An original tag without a partner still takes up an entry, so the names and both
            // tables keep the same index.
            setEntry(result, count, 0, -1, -1);
            names.push_back(orgNames[static_cast<std::size_t>(i)]);
        }
        ++count;
    }
    // Unpaired translation tags follow, as far as the table holds them.
    for (int j = 0; j < nb && count < kMaxPhrases; ++j) {
        if (paired[static_cast<std::size_t>(j)]) continue;
        setEntry(result, count++, 0, -1, -1);
        names.push_back(traNames[static_cast<std::size_t>(j)]);
    }
    setCount(result, count);
    std::copy(result, result + kPhraseTableSize, traPhrases);
    // The translation's level replaces the original's, so that matching entries carry the same
    // one.
    for (int i = 0; i < std::min(count, entryCount(orgPhrases)); ++i)
        orgPhrases[1 + 3 * i] = traPhrases[1 + 3 * i];
    return count;
}

int CPattern::GetPhraseInfo(char* org, std::size_t orgCapacity, char* tra,
                            std::size_t traCapacity, short* orgPhrases, short* traPhrases) {
    if (org == nullptr || tra == nullptr) return -1001;
    // Works on copies, so an error or a result of 0 leaves the caller's buffers and tables
    // unchanged. The capacities include the NUL.
    std::string o = org, t = tra;
    std::vector<std::string> names;
    short op[kPhraseTableSize] = {}, tp[kPhraseTableSize] = {};
    const int r = GetPhraseInfo(o, t, op, tp, names);
    if (r <= 0) return r;
    if (o.size() + 1 > orgCapacity || t.size() + 1 > traCapacity) return -1002;
    std::memcpy(org, o.c_str(), o.size() + 1);
    std::memcpy(tra, t.c_str(), t.size() + 1);
    std::copy(op, op + kPhraseTableSize, orgPhrases);
    std::copy(tp, tp + kPhraseTableSize, traPhrases);
    return r;
}

int CPattern::SetPhraseTagsFromOrg(const std::string& org, std::string& tra,
                                   const short* orgPhrases, short* traPhrases,
                                   const std::vector<std::string>& names) {
    const int n = std::min(entryCount(traPhrases), entryCount(orgPhrases));
    for (int i = n - 1; i >= 0; --i) {
        const long ts = traPhrases[2 + 3 * i];
        // The end -1 stands for an empty phrase. It becomes start - 1, so with start 5 the end is
        // 4 and the length 0, and the tag is inserted without replacing anything.
        const long te = traPhrases[3 + 3 * i] < 0 ? ts - 1 : traPhrases[3 + 3 * i];
        const long os = orgPhrases[2 + 3 * i];
        const long oe = orgPhrases[3 + 3 * i] < 0 ? os - 1 : orgPhrases[3 + 3 * i];
        if (static_cast<std::size_t>(i) >= names.size() || names[static_cast<std::size_t>(i)].empty())
            continue;
        // Ranges must lie inside their texts.
        if (os < 0 || oe + 1 < os || oe >= static_cast<long>(org.size())) continue;
        if (ts < 0 || ts > te + 1 || te >= static_cast<long>(tra.size())) continue;
        const std::string tag = "<" + names[static_cast<std::size_t>(i)] + "=" +
                                org.substr(static_cast<std::size_t>(os),
                                           static_cast<std::size_t>(oe - os + 1)) +
                                ">";
        if (te <= 0)
            tra.insert(0, tag);
        else
            tra.replace(static_cast<std::size_t>(ts), static_cast<std::size_t>(te - ts + 1), tag);
    }
    // The translation keeps its new tags; the table describes its text with the tags read.
    std::vector<std::string> readNames;
    // Parsed as a copy because GetPhraseOne rewrites its text. The new table follows the order of
    // tags in the translation, which need not be the order of orgPhrases.
    std::string plain = tra;
    GetPhraseOne(plain, traPhrases, readNames, true);
    return 0;
}

int CPattern::SetDummyTagsOntoWords(std::string& out, const std::string& a, const std::string& b,
                                    bool ignoreCase, bool ignorePunctuation, bool ignoreInflection) {
    namespace wa = quintaris::wordalign;
    // The results are pairs of start and length, one pair per differing portion, in `a` and in
    // `b`.
    int out1[256] = {}, out2[256] = {};
    const bool english = CheckLang(a) == 1 && CheckLang(b) == 1;
    const int n = english ? wa::word_diff_option(a.c_str(), b.c_str(), out1, out2, 256, ignoreCase,
                                                 ignorePunctuation)
                          : wa::jword_diff_option(a.c_str(), b.c_str(), out1, out2, 256, ignoreCase,
                                                  ignorePunctuation, ignoreInflection);
    out = a;
    // A failed comparison or more than 16 portions returns the number with `out` still equal to
    // `a`, untagged.
    if (n < 0 || n >= 17) return n;
    static const char* const dummy[16] = {"$0", "$1", "$2", "$3", "$4", "$5", "$6", "$7",
                                          "$8", "$9", "$A", "$B", "$C", "$D", "$E", "$F"};
    // Up to 16 portions: two phrase tables' worth, tagged in two rounds from the end.
    std::vector<std::string> names(dummy, dummy + 16);
    // Later portions are tagged first so that the offsets of earlier ones stay valid. With 13
    // portions, round 1 tags numbers 10 to 12 and round 0 then tags 0 to 9. With none, the one
    // round has nothing to do.
    for (int round = (n - 1) / kMaxPhrases; round >= 0; --round) {
        short table[kPhraseTableSize] = {};
        std::vector<std::string> roundNames;
        int count = 0;
        for (int i = round * kMaxPhrases; i < n && count < kMaxPhrases; ++i, ++count) {
            // Turns a length into an inclusive end. A portion of length 0 gets an end before its
            // start, and SetPhraseTags skips it.
            setEntry(table, count, 0, out1[2 * i], out1[2 * i] + out1[2 * i + 1] - 1);
            roundNames.push_back(names[static_cast<std::size_t>(i)]);
        }
        setCount(table, count);
        SetPhraseTags(out, table, roundNames);
    }
    return n;
}

int CPattern::FitOnce(std::string& out, const std::string& query, const std::string& pattern,
                      bool japanese, bool ignoreCase, bool ignorePunctuation,
                      bool ignoreInflection) {
    namespace wa = quintaris::wordalign;
    int p[256] = {}, q[256] = {};
    const int n = japanese ? wa::jword_diff_option(pattern.c_str(), query.c_str(), p, q, 256,
                                                   ignoreCase, ignorePunctuation, ignoreInflection)
                           : wa::word_diff_option(pattern.c_str(), query.c_str(), p, q, 256,
                                                  ignoreCase, ignorePunctuation);
    if (n < 0) return -1;
    out.clear();
    std::size_t at = 0;
    CPattern parser;
    for (int i = 0; i < n; ++i) {
        const std::size_t ps = static_cast<std::size_t>(p[2 * i]), pl = static_cast<std::size_t>(p[2 * i + 1]);
        const std::size_t qs = static_cast<std::size_t>(q[2 * i]), ql = static_cast<std::size_t>(q[2 * i + 1]);
        // Portions must lie inside their texts and move forward in the query, because the text
        // between them is copied as it goes.
        if (ps + pl > pattern.size() || qs + ql > query.size() || qs < at) return 0;
        out.append(query, at, qs - at);
        const std::string P = pattern.substr(ps, pl);
        const std::string Q = query.substr(qs, ql);
        // The pattern's portion must be exactly one tag; ordinary words that differ mean the
        // pattern doesn't fit.
        if (parser.GetTags(P) != 1 || P.compare(0, 2, "<$") != 0 || P.find('>') != P.size() - 1)
            return 0;
        if (Q.empty() || Q == pattern || P == query) return 0;
        // A replacement that starts with a separator is refused, since the tag would take in
        // punctuation between phrases.
        if (Q.compare(0, 2, ", ") == 0 || Q.compare(0, 2, "; ") == 0 ||
            Q.compare(0, 2, "\x81\x41") == 0)  // "、"
            return 0;
        // The replacement needs at least one character other than a space or punctuation mark.
        // Stepping by whole characters keeps a trail byte from being judged alone.
        bool content = false;
        for (std::size_t k = 0; k < Q.size() && !content; k += charLength(Q, k)) {
            if (charLength(Q, k) == 2) {
                static const char* const marks[] = {"\x81\x40", "\x81\x41", "\x81\x43", "\x81\x42",
                                                    "\x81\x44", "\x81\x47", "\x81\x46", "\x81\x49",
                                                    "\x81\x48"};  // 　、，。．；：！？
                content = std::none_of(std::begin(marks), std::end(marks),
                                       [&](const char* m) { return Q.compare(k, 2, m) == 0; });
            } else {
                content = std::strchr(" ,.-;!?", Q[k]) == nullptr;
            }
        }
        if (!content) return 0;
        const std::size_t equal = P.find('=');
        // Keeps the name and attribute and drops the pattern's own text. A tag without an equals
        // sign gets one: "<$1/VP>" with "milk" becomes "<$1/VP=milk>".
        out += equal != std::string::npos ? P.substr(0, equal + 1) : P.substr(0, P.size() - 1) + "=";
        out += Q;
        out += ">";
        at = qs + ql;
    }
    out.append(query, at, std::string::npos);
    return n;
}

int CPattern::SetTagsOntoWords(std::string& out, const std::string& query,
                               const std::string& pattern, bool ignoreCase,
                               bool ignorePunctuation, bool ignoreInflection) {
    // One text with double-byte characters is enough to choose the Japanese comparison for both.
    const bool japanese = !(CheckLang(query) == 1 && CheckLang(pattern) == 1);
    int r = FitOnce(out, query, pattern, japanese, ignoreCase, ignorePunctuation, ignoreInflection);
    // Tries again with punctuation compared, as this can divide the portions differently. A failed
    // comparison, -1, is not repeated.
    if (r == 0 && ignorePunctuation)
        r = FitOnce(out, query, pattern, japanese, ignoreCase, false, ignoreInflection);
    return r;
}

int CPattern::CompareNoCase(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int x = std::toupper(static_cast<unsigned char>(a[i]));
        const int y = std::toupper(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    // When one text begins with the other, the shorter comes first, so "$1" sorts before "$10".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Removes tabs and both kinds of space, but not line breaks, which TrimRight does remove.
std::string CPattern::TrimLeft(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '\t' || s[i] == ' ')
            ++i;
        else if (isIdeographicSpace(s, i))
            i += 2;
        else
            break;
    }
    return s.substr(i);
}

std::string CPattern::TrimRight(const std::string& s) {
    // Walk forward so that a trail byte is never taken for a character of its own.
    std::size_t keep = 0;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = charLength(s, i);
        const bool space = (n == 1 && std::strchr("\t\n\r ", s[i]) != nullptr && s[i] != 0) ||
                           (n == 2 && isIdeographicSpace(s, i));
        i += n;
        // `keep` ends up behind the last character that isn't a space, so spaces inside the text
        // survive and a blank text gives an empty one.
        if (!space) keep = i;
    }
    return s.substr(0, keep);
}

bool CPattern::CheckAllSpace(const std::string& s, bool allowOneMark) {
    std::string t = TrimLeft(s);
    if (!t.empty()) t = TrimRight(t);
    if (t.empty()) return true;
    if (!allowOneMark) return false;
    // After trimming, one single-byte mark is accepted. In the double-byte case below, any one
    // character is accepted, whichever it is.
    if (t.size() == 1) return isMark(static_cast<unsigned char>(t[0]));
    return t.size() == 2 && lead(t[0]);
}

// Null and empty texts count as empty. Line breaks count as blanks anywhere in the text, also at
// its start, unlike in CheckAllSpace.
bool CPattern::IsStringEmpty(const char* text) {
    if (text == nullptr) return true;
    const std::string s = text;
    for (std::size_t i = 0; i < s.size();) {
        if (std::strchr(" \t\r\n", s[i]) != nullptr) {
            ++i;
        } else if (isIdeographicSpace(s, i)) {
            i += 2;
        } else {
            return false;
        }
    }
    return true;
}

bool CPattern::CheckTagsJapNoSel(const std::string& s, long start, long end) {
    // Equal positions stand for a cursor without a selection. The result is true if the next
    // character that isn't a space is a double-byte one.
    if (start != end || start < 0) return false;
    for (std::size_t i = static_cast<std::size_t>(start); i < s.size();) {
        if (s[i] == ' ') {
            ++i;
        } else if (isIdeographicSpace(s, i)) {
            i += 2;
        } else {
            return charLength(s, i) == 2;
        }
    }
    return false;
}

// Widens a selection to whole tags. A result of 1 means start and end were moved to tag borders; 0
// and -1 leave them as they were.
int CPattern::CheckTags(const std::string& s, long& start, long& end) {
    std::string copy = s;
    // A final byte that may be a trail byte is kept: the full-width space ends in 40 (hex), which
    // is also "@". The shortened copy only limits where the selection may start.
    while (!copy.empty() && isMark(static_cast<unsigned char>(copy.back())) &&
           !(copy.size() >= 2 && lead(copy[copy.size() - 2])))
        copy.pop_back();
    if (start < 0 || start >= static_cast<long>(copy.size())) return 0;
    const int n = GetTags(s);
    if (n == 0) return CheckTagsJapNoSel(s, start, end) ? 0 : -1;
    auto spaceOrMark = [&](long from, long to) {  // [from, to)
        if (to <= from) return true;
        return CheckAllSpace(s.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)), true);
    };
    for (int k = 0; k < n; ++k) {
        const CPatTag& tag = m_Tags[static_cast<std::size_t>(k)];
        const bool inside = start >= tag.start && start <= tag.end;
        const bool reaches = start < tag.start && tag.start <= end;
        if (!inside && !reaches) continue;
        long newEnd = tag.end;
        // Extends over further tags that end within the selection. With tags at 3 to 9 and 12 to
        // 18, a selection from 1 to 20 becomes 3 to 18, while 1 to 5 becomes 3 to 9.
        for (int j = k; j < n && m_Tags[static_cast<std::size_t>(j)].end <= end; ++j)
            newEnd = m_Tags[static_cast<std::size_t>(j)].end;
        start = tag.start;
        end = newEnd;
        return 1;
    }
    const CPatTag& last = m_Tags.back();
    if (start > last.end) {
        // Behind the last tag, 0 is returned directly after it, when only space or one mark lies
        // between, or when the number of tags has reached its limit.
        if (start == last.end + 1 || n >= kMaxTags || spaceOrMark(last.end + 1, start + 1) ||
            CheckTagsJapNoSel(s, start, end))
            return 0;
        return -1;
    }
    // Before the first tag or between two tags.
    int next = 0;
    while (next < n && m_Tags[static_cast<std::size_t>(next)].start <= start) ++next;
    // `next` is a valid index here: the start is neither inside nor behind the last tag, so at
    // least one tag begins after it.
    if (next > 0 && spaceOrMark(m_Tags[static_cast<std::size_t>(next - 1)].end + 1, start + 1)) return 0;
    // The same test towards the following tag: only space or one mark before it also gives 0.
    if (spaceOrMark(start, m_Tags[static_cast<std::size_t>(next)].start)) return 0;
    if (CheckTagsJapNoSel(s, start, end) || n >= kMaxTags) return 0;
    return -1;
}
