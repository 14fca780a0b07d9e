// Services over single source lines: English regular forms, the checks, the compact form and
// the display form.

#include <cctype>
#include <cstring>
#include <string>

#include "wb/dicstore/dic_api.h"
#include "wb/dicstore/dic_rec.h"
#include "wb/dicstore/source_line.h"
#include "wb/dicstore/store.h"

using namespace wb::dicstore;

namespace {

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool isVowel(char c) { return c != '\0' && std::strchr("aeiou", lower(c)); }

// A vowel letter at i; the "u" of "qu" is part of its consonant (quit, equip).
bool vowelAt(const std::string& w, size_t i) {
    return isVowel(w[i]) && !(lower(w[i]) == 'u' && i > 0 && lower(w[i - 1]) == 'q');
}

bool endsWith(const std::string& w, const char* tail) {
    const size_t t = std::strlen(tail);
    return w.size() >= t && w.compare(w.size() - t, t, tail) == 0;
}

// The syllables of a word as its spelling shows them: groups of vowel letters ("y" after a
// consonant counts), less a silent final "e" (large, polite; not simple, free).
int syllables(const std::string& w) {
    int groups = 0;
    bool inVowel = false;
    for (size_t i = 0; i < w.size(); ++i) {
        const bool v = vowelAt(w, i) || (i > 0 && lower(w[i]) == 'y' && !inVowel);
        if (v && !inVowel) ++groups;
        inVowel = v;
    }
    const size_t n = w.size();
    if (groups > 1 && n >= 3 && lower(w[n - 1]) == 'e' && !vowelAt(w, n - 2) &&
        !(lower(w[n - 2]) == 'l' && !vowelAt(w, n - 3)))
        --groups;
    return groups;
}

// One syllable closed by one consonant after one vowel letter (stop, quit, plan): the
// consonant doubles before an ending. w, x and y never double.
bool closedSyllable(const std::string& w) {
    const size_t n = w.size();
    if (n < 3) return false;
    const char last = lower(w[n - 1]);
    if (vowelAt(w, n - 1) || std::strchr("wxy", last) || !vowelAt(w, n - 2) || vowelAt(w, n - 3))
        return false;
    return syllables(w) == 1;
}

// The consonants a syllable of English can start with.
bool validOnset(const std::string& onset) {
    static const char* const kClusters[] = {
        "bl", "br", "ch", "cl", "cr", "dr", "dw", "fl", "fr", "gl", "gr", "kn", "ph", "pl",
        "pr", "qu", "sc", "scr", "sh", "shr", "sk", "sl", "sm", "sn", "sp", "spl", "spr",
        "squ", "st", "str", "sw", "th", "thr", "tr", "tw", "wh", "wr"};
    if (onset.size() == 1) return !isVowel(onset[0]);
    for (const char* c : kClusters)
        if (onset == c) return true;
    return false;
}

// Verbs of several syllables whose last consonant doubles: those stressed on the last
// syllable that no prefix shows (omit, occur, patrol), and a few that double unstressed
// (programmed, formatted, kidnapped), also after a prefix (reformatted).
const char* const kDoublingVerbs[] = {
    "abet", "acquit", "allot", "annul", "befit", "debug", "defer", "defog", "demob", "deter",
    "embed", "emit", "enrol", "enthral", "equip", "format", "handicap", "kidnap", "occur",
    "omit", "patrol", "program", "propel", "retrofit", "typeset", "zigzag"};
// Verbs that look like a prefix before a stressed syllable but are stressed before it.
const char* const kUnstressedVerbs[] = {"bevel", "combat", "conquer", "interpret", "revel"};
// Prefixes before a stressed syllable of one word: ad-mit, con-trol, un-plug, re-gret.
const char* const kPrefixes[] = {"ad",  "be",    "com", "con",   "dis", "ex",  "for",
                                 "in",  "inter", "mis", "off",   "out", "over", "per",
                                 "pre", "re",    "sub", "trans", "un",  "under", "up"};

bool doublingVerb(const std::string& w) {
    for (const char* v : kDoublingVerbs)
        if (endsWith(w, v) && (w.size() == std::strlen(v) || std::strcmp(v, "format") == 0 ||
                               std::strcmp(v, "program") == 0))
            return true;
    for (const char* v : kUnstressedVerbs)
        if (w == v) return false;
    for (const char* p : kPrefixes) {
        const size_t n = std::strlen(p);
        if (w.size() < n + 3 || w.compare(0, n, p) != 0) continue;
        const std::string stem = w.substr(n);
        size_t vowel = 0;
        while (vowel < stem.size() && !vowelAt(stem, vowel)) ++vowel;
        if (vowel == 0 || !validOnset(stem.substr(0, vowel))) continue;
        if (closedSyllable(stem)) return true;
    }
    return false;
}

// Whether the last consonant doubles before -ed, -ing (verbs) or -er, -est.
bool doubles(const std::string& w, bool verb) {
    if (closedSyllable(w)) return true;
    if (!verb) return false;
    const size_t n = w.size();
    if (n < 4 || vowelAt(w, n - 1) || std::strchr("wxy", lower(w[n - 1])) || !vowelAt(w, n - 2) ||
        vowelAt(w, n - 3))
        return false;
    return doublingVerb(w);
}

bool consonantY(const std::string& w) { return w.size() >= 2 && w.back() == 'y' && !isVowel(w[w.size() - 2]); }

// Verbs in -ic take a "k" before -ed and -ing (panicked, mimicking).
bool icVerb(const std::string& w) { return endsWith(w, "ic") && syllables(w) >= 2; }

std::string sForm(const std::string& w) {
    if (consonantY(w)) return w.substr(0, w.size() - 1) + "ies";
    if (endsWith(w, "z") && closedSyllable(w)) return w + "zes";  // quizzes
    if (endsWith(w, "s") || endsWith(w, "x") || endsWith(w, "z") || endsWith(w, "ch") || endsWith(w, "sh") ||
        (endsWith(w, "o") && w.size() >= 2 && !isVowel(w[w.size() - 2])))
        return w + "es";
    return w + "s";
}

std::string edForm(const std::string& w) {
    if (endsWith(w, "e")) return w + "d";
    if (consonantY(w)) return w.substr(0, w.size() - 1) + "ied";
    if (icVerb(w)) return w + "ked";
    if (doubles(w, true)) return w + w.back() + "ed";
    return w + "ed";
}

std::string ingForm(const std::string& w) {
    if (endsWith(w, "ie")) return w.substr(0, w.size() - 2) + "ying";
    if (endsWith(w, "e") && !endsWith(w, "ee") && !endsWith(w, "ye") && !endsWith(w, "oe") && w.size() > 2)
        return w.substr(0, w.size() - 1) + "ing";
    if (icVerb(w)) return w + "king";
    if (doubles(w, true)) return w + w.back() + "ing";
    return w + "ing";
}

// Whether an adjective (or adverb) is compared with -er and -est: words of one syllable, and
// of two ending in a consonant and -y, -ow, -le or -er (happier, narrower, simpler, cleverer),
// also after un- (unhappier). Adverbs in -ly take more and most (more quickly; but earlier).
bool comparedWithEr(const std::string& w, bool adverb) {
    if (adverb && endsWith(w, "ly") && w.size() > 5) return false;
    const int n = syllables(w);
    if (n <= 1) return true;
    const bool shortEnding = consonantY(w) || endsWith(w, "ow") || endsWith(w, "er") ||
                             (endsWith(w, "le") && w.size() >= 3 && !isVowel(w[w.size() - 3]));
    if (n == 2) return shortEnding;
    return n == 3 && consonantY(w) && w.compare(0, 2, "un") == 0;
}

std::string erForm(const std::string& w, const char* tail) {  // tail "er" or "est"
    if (endsWith(w, "e")) return w + (tail + 1);
    if (consonantY(w)) return w.substr(0, w.size() - 1) + "i" + tail;
    if (doubles(w, false)) return w + w.back() + tail;
    return w + tail;
}

std::string compose(const SourceLine& l) {
    std::string out = escapeText(l.headword);
    // A headword that starts with ";" is escaped, or the line would read as a comment.
    if (!out.empty() && out[0] == ';') out.insert(0, 1, '\\');
    out += "(" + l.tag;
    if (l.inflFlags == "*") {
        out += ",*";
    } else if (!l.inflFlags.empty() || !l.forms.empty()) {
        out += "," + l.inflFlags;
        if (!l.forms.empty()) {
            // Forms are kept ","-separated; each one escaped as the inflection notation wants.
            size_t at = 0;
            for (;;) {
                const size_t comma = l.forms.find(',', at);
                out += "," + escapeText(l.forms.substr(at, comma - at), "\\:([{<,|)");
                if (comma == std::string::npos) break;
                at = comma + 1;
            }
        }
    }
    out += "):";
    if (!l.features.empty()) out += "[" + l.features + "]";
    // A conjunction's translation usually sits in its "[VV]" item; written there, it is not
    // repeated before the colons.
    bool inItem = false;
    if (l.tag == "conj")
        for (const SourceItem& item : l.items)
            if (item.code == "VV" && item.hasParticle && item.particle == l.translation) inItem = true;
    if (!inItem) out += escapeText(l.translation);
    if (!l.conjType.empty()) out += " (" + l.conjType + ")";
    std::string items;
    for (const SourceItem& item : l.items) {
        items += "[" + item.code + "]" + item.form;
        // The particle ends at the first unescaped "}": one inside it is escaped too.
        if (item.hasParticle) items += "{" + escapeText(item.particle, "\\:([{<,|}") + "}";
    }
    if (!items.empty())
        out += ":" + l.flags + ":" + items;
    else if (!l.flags.empty())
        out += ":" + l.flags;
    return out;
}

// ",*" and the explicit digits of all-regular forms say the same.
std::string normalFlags(const SourceLine& l) {
    if (l.inflFlags != "*") return l.inflFlags;
    const size_t n = l.tag == "n" ? 1 : (l.tag == "a" || l.tag == "adv") ? 2 : 4;
    return std::string(n, '0');
}

const char* posName(const std::string& tag) {
    // Shift-JIS: 名詞 動詞 形容詞 副詞 従属接続詞 前置詞 単位
    if (tag == "n") return "\x96\xbc\x8e\x8c";
    if (tag == "v" || tag == "vt" || tag == "vi") return "\x93\xae\x8e\x8c";
    if (tag == "a") return "\x8c\x60\x97\x65\x8e\x8c";
    if (tag == "adv") return "\x95\x9b\x8e\x8c";
    if (tag == "conj") return "\x8f\x5d\x91\xae\x90\xda\x91\xb1\x8e\x8c";
    if (tag == "prep") return "\x91\x4f\x92\x75\x8e\x8c";
    return "\x92\x50\x88\xca";
}

}  // namespace

extern "C" {

int IFX_main(char* word, int mode, int form, const char**, const char**) {
    if (!word) return kParseWrong;
    std::string w(word);
    if (w.empty()) return kParseWrong;
    const bool verb = mode == 9;
    if (!(mode == 0 || mode == 3 || mode == 6 || verb)) return -1001;
    const int forms = mode == 0 ? 1 : verb ? 4 : 2;
    if (form < 1 || form > forms) return -1001;
    // A verb phrase inflects its first word, any other phrase its last.
    size_t start = 0, end = w.size();
    if (verb) {
        end = w.find(' ');
        if (end == std::string::npos) end = w.size();
    } else {
        const size_t space = w.rfind(' ');
        if (space != std::string::npos) start = space + 1;
    }
    const std::string target = w.substr(start, end - start);
    if (target.empty()) return kParseWrong;
    std::string inflected;
    if (mode == 0) {
        inflected = sForm(target);
    } else if (!verb && (start > 0 || !comparedWithEr(target, mode == 6))) {
        // "more" or "most" before a long word or a phrase: more beautiful, more user friendly.
        start = end = 0;
        inflected = form == 1 ? "more " : "most ";
    } else if (!verb) {
        inflected = erForm(target, form == 1 ? "er" : "est");
    } else if (form <= 2) {
        inflected = edForm(target);
    } else if (form == 3) {
        inflected = sForm(target);
    } else {
        inflected = ingForm(target);
    }
    w = w.substr(0, start) + inflected + w.substr(end);
    std::memcpy(word, w.data(), w.size());
    word[w.size()] = '\0';
    return 0;
}

int EJS_srccheck(const char* line) {
    if (!line) return kParseHeadword;
    SourceLine l;
    const int rc = parseSourceLine(line, l);
    if (rc != 0) return rc;
    if (l.conjType.empty()) return 0;
    for (int i = 1; i < Ktypes_count; ++i) {
        if (l.conjType != Ktypes[i].letter) continue;
        const std::string_view ending = Ktypes[i].ending;
        if (ending.empty()) return 0;
        if (l.translation.size() < ending.size() ||
            l.translation.compare(l.translation.size() - ending.size(), ending.size(), ending) != 0)
            return 1;
        return 0;
    }
    return 1;
}

int EJS_reform(const char* line, char* out) {
    if (!line || !out) return kParseHeadword;
    SourceLine l;
    const int rc = parseSourceLine(line, l);
    if (rc != 0) return rc;
    const std::string text = compose(l);
    if (text.size() + 1 > kRecSize) return kErrTooSmall;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return 0;
}

int EJS_srccmp(const char* a, const char* b) {
    if (!a || !b) return kParseHeadword;
    SourceLine la, lb;
    int rc = parseSourceLine(a, la);
    if (rc != 0) return rc;
    rc = parseSourceLine(b, lb);
    if (rc != 0) return rc;
    la.inflFlags = normalFlags(la);
    lb.inflFlags = normalFlags(lb);
    return sameLine(la, lb) ? 0 : 1;
}

int DIC_dispsrc(const char* line, int* size, char* buffer) {
    if (!line || !size || !buffer) return kParseHeadword;
    SourceLine l;
    const int rc = parseSourceLine(line, l);
    if (rc != 0) return rc;
    // Full-width parentheses around the part of speech.
    std::string text = l.translation + "\x81\x69" + posName(l.tag) + "\x81\x6a";
    if (!l.conjType.empty()) text += "(" + l.conjType + ")";
    if (static_cast<int>(text.size()) + 1 > *size) {
        *size = static_cast<int>(text.size()) + 1;
        return kErrTooSmall;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    *size = static_cast<int>(text.size()) + 1;
    return 0;
}

}  // extern "C"

// ---- the line parser's C form and record building ----

namespace {

struct LastParsed {
    const char* f1 = nullptr;
    std::string headword;
    std::string line;
};
thread_local LastParsed gLast;
thread_local std::string gAddLines;
thread_local std::string gAddHeadword;

bool putField(char* dst, size_t capacity, const std::string& value) {
    if (!dst) return true;
    if (value.size() + 1 > capacity) {
        dst[0] = '\0';
        return false;
    }
    std::memcpy(dst, value.c_str(), value.size() + 1);
    return true;
}

std::string composeFields(const char* f1, const char* f2, const char* f4, const char* f5,
                          const char* f6, const char* f7, const char* f8) {
    std::string line = insertBackslash(f1 ? f1 : "") + "(" + (f2 ? f2 : "");
    const std::string flags = f4 ? f4 : "";
    const std::string forms = f5 ? f5 : "";
    if (!flags.empty() || !forms.empty()) {
        line += "," + flags;
        if (!forms.empty()) line += "," + forms;
    }
    line += "):";
    if (f6 && *f6) line += std::string("[") + f6 + "]";
    line += insertBackslash(f7 ? f7 : "");
    if (f8 && *f8) line += std::string(" (") + f8 + ")";
    return line;
}

}  // namespace

extern "C" {

int EJS_parseline2(const char** cursor, char* f1, char* f2, char* f3, char* f4, char* f5, char* f6,
                   char* f7, char* f8, char* f9, EJERROR_DATA* error) {
    if (!cursor || !*cursor) return kParseHeadword;
    const char* start = *cursor;
    // The line runs to an LF that no backslash continues, or to the NUL.
    const char* p = start;
    while (*p) {
        const auto b = static_cast<unsigned char>(*p);
        if (isSjisLead(b) && p[1] && p[1] != '\n') {
            p += 2;
        } else if (b == '\\' && p[1]) {
            p += 2;
        } else if (b == '\n') {
            break;
        } else {
            ++p;
        }
    }
    *cursor = *p ? p + 1 : p;
    const std::string line(start, static_cast<size_t>(p - start));
    SourceLine l;
    int rc = parseSourceLine(line, l);
    if (rc == 0) {
        const bool fits = putField(f1, 4097, l.headword) && putField(f2, 256, l.tag) &&
                          putField(f3, 256, l.field3) && putField(f4, 256, l.inflFlags) &&
                          putField(f5, 8194, l.forms) && putField(f6, 256, l.features) &&
                          putField(f7, 4097, l.translation) && putField(f8, 256, l.conjType) &&
                          putField(f9, 256, l.field9);
        if (!fits) rc = kParseTooLong;
    }
    if (rc == 0) {
        gLast = LastParsed{f1, l.headword, line};
    } else {
        gLast = LastParsed{};
    }
    if (error) *error = EJERROR_DATA{rc, 0};
    return rc;
}

int EJS_parseline(const char** cursor, char* f1, char* f2, char* f3, char* f4, char* f5, char* f6,
                  char* f7, char* f8, char* f9) {
    return EJS_parseline2(cursor, f1, f2, f3, f4, f5, f6, f7, f8, f9, nullptr);
}

int EJS_encodeinit(_DIC_REC* rec) {
    if (rec) std::memset(rec, 0, sizeof *rec);
    return 0;
}

int EJS_encoderec(_DIC_REC* rec, const char* f1, const char* f2, const char*, const char* f4,
                  const char* f5, const char* f6, const char* f7, const char* f8, const char*, int) {
    if (!rec || !f1) return kParseHeadword;
    std::string line;
    if (gLast.f1 == f1 && gLast.headword == f1) {
        line = gLast.line;
    } else {
        line = composeFields(f1, f2, f4, f5, f6, f7, f8);
    }
    SourceLine parsed;
    if (const int rc = parseSourceLine(line, parsed); rc != 0) return rc;
    std::string lines;
    const RecView v{rec};
    std::string headword = parsed.headword;
    if (v.poolLength() != 0) {
        if (checkRecord(rec->header, rec->pool) != 0) return kParseWrong;
        headword = std::string(v.headword());
        if (headword != parsed.headword) return kParseHeadword;
        for (int i = 0; i < v.entries(); ++i) {
            lines.append(v.sourceLine(i));
            lines.push_back('\n');
        }
    }
    lines += line;
    lines.push_back('\n');
    const auto recs = encodeRecords(headword, lines);
    if (recs.size() != 1) return kErrTooSmall;
    *rec = recs[0];
    return 0;
}

int EJS_copyaddbuffer(const _DIC_REC* rec) {
    gAddLines.clear();
    gAddHeadword.clear();
    if (!rec || checkRecord(rec->header, rec->pool) != 0) return kParseWrong;
    const RecView v{rec};
    gAddHeadword = std::string(v.headword());
    for (int i = 0; i < v.entries(); ++i) {
        if (v.mark(i) == 1) continue;
        gAddLines.append(v.sourceLine(i));
        gAddLines.push_back('\n');
    }
    return 0;
}

}  // extern "C"

namespace wb::dicstore {
std::string& pendingAddLines() { return gAddLines; }
}  // namespace wb::dicstore
