// ud_compile: one line of registration source into a UdRecord.

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "wb/dicje/code.h"
#include "wb/dicje/compile.h"
#include "wb/dicje/kt.h"
#include "wb/dicje/ud.h"

namespace {

using wb::dicje::getToken;

// Compiles one line of registration source into a UdRecord. ud_compile tidies the line with
// prepare, splits it with words, and lets the first character choose the handler: '*' for a
// headword, '+' for a pattern, '=' for a translation. The handlers walk the tokens of a word
// through a small state machine in which state 1 reads codes, state 3 reads the texts after '='
// and state 4 accepts nothing more. Slots and texts are referred to by index, and index 0 means
// none. A finished pattern or translation is handed back through curPattern or curTranslation;
// failure is a return of 0, with the reason in UijdErr where one was set.
struct Tok {
    // 0 is a single punctuation character, 1 a run of digits, 2 a quoted text or a run starting
    // with an ASCII letter, 3 a run starting with a two-byte character, -2 a remainder that starts
    // no token.
    int type;
    std::string text;
    int delim;
};

// The tokens of a word; type -1 ends it.
std::vector<Tok> tokens(const std::string& word) {
    std::vector<Tok> out;
    size_t at = 0;
    while (at < word.size()) {
        Tok t;
        int n = 0;
        t.type = getToken(word.c_str() + at, t.text, t.delim, n);
        // The check on n keeps the loop moving: without progress it would never end. No state of
        // the line parsers accepts type -2, so such a remainder, for example an unclosed quote,
        // ends as error 7.
        if (t.type < 0 || n <= 0) {
            out.push_back(Tok{-2, word.substr(at), 0});  // a character that starts no token
            return out;
        }
        out.push_back(t);
        at += size_t(n);
    }
    return out;
}

// The line without leading white space, runs of white space as one blank, full-width
// characters as ASCII unless the line is a headword line.
std::string prepare(const char* line) {
    // Working byte by byte does not split Shift-JIS pairs, because their second byte is 0x40 or
    // above and the white space tested here lies below that. Quotes are not looked at, so a run of
    // blanks inside a quoted text shrinks to one as well.
    std::string s;
    const char* p = line;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
    bool blank = false;
    for (; *p; ++p) {
        if (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') {
            blank = true;
            continue;
        }
        if (blank && !s.empty()) s += ' ';
        blank = false;
        s += *p;
    }
    if (!s.empty() && s[0] != '*') s = wb::dicje::toAscii(s);
    return s;
}

// Splits at blanks outside quotes. The quote characters stay in the word, since getToken needs
// them to recognise a quoted text; an unclosed quote swallows the rest of the line into one word.
std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    char quote = 0;
    for (char c : s) {
        if (quote) {
            if (c == quote) quote = 0;
            cur += c;
        } else if (c == ' ') {
            if (!cur.empty()) out.push_back(cur), cur.clear();
        } else {
            if (c == '"' || c == '\'') quote = c;
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// Returns 0 so that a parser can record the error and leave in one statement, as in "return
// fail(7)".
int fail(int err) {
    UijdErr = err;
    return 0;
}

// Asks kt_assume whether the word fits the given position and inflection type. An entry without a
// type (it is 0) is tried as VAL_OO.
bool estimateAccepts(const char* word, int pos, int it) {
    KtState st;
    kt_init(&st);
    kt_set_pos(&st, pos);
    kt_set_it(&st, it ? it : VAL_OO);
    return word && kt_assume(word, int(std::strlen(word)), &st);
}

// Fills the slot at nEntries from the first word of the line; further words are not read. nEntries
// is not advanced here, so until it moves on the next headword line reuses the slot, and the reset
// below clears what an earlier line left in it. Returns 1 on success.
int headwordLine(UdRecord* rec, const std::vector<std::string>& ws) {
    if (rec->nEntries >= UD_ENTRIES) return fail(2);
    UdPosEntry& e = rec->entries[rec->nEntries];
    e = UdPosEntry{};
    int state = 0, units = 0;
    for (const Tok& t : tokens(ws[0])) {
        switch (state) {
        case 0:
            if (t.type != 2 && t.type != 3) return fail(7);
            if (rec->headword) {
                // One record holds one headword. A line with another one returns 4 instead of 0
                // and sets no error, so it can be told apart from a faulty line.
                if (std::strcmp(ud_text(rec, rec->headword), t.text.c_str()) != 0) return 4;
            } else {
                rec->headword = int16_t(ud_set_text(rec, t.text.c_str()));
                if (!rec->headword) return 0;
            }
            e.headword = rec->headword;
            // The delimiter chooses what follows: '/' codes, ':' the reading, '|' the variant. For
            // 犬:いぬ|狗/N the states run 0, 5, 6, 1, 4. Reading and variant may come in either order.
            state = t.delim == '/' ? 1 : t.delim == ':' ? 5 : t.delim == '|' ? 6 : 4;
            break;
        case 1:
            if (t.type != 2) return fail(7);
            if (t.delim == '=') {
                // Units belong to nouns only, and e.pos is tested as it stands at this token, so
                // the position code has to come earlier in the word.
                if (ud_convert_kind(t.text.c_str()) != IDX_UNIT || e.pos != VAL_N) return fail(8);
                state = 3;
                break;
            } else {
                int code = 0;
                const int kind = ud_convert_code(t.text.c_str(), &code);
                if (!kind) return 0;
                if (kind == IDX_POS) e.pos = int16_t(code);
                else if (kind == IDX_IT) e.it = int16_t(code);
                else if (!set_jinfo(rec, e.pos, &e.info, kind, code)) return 0;
                state = t.delim == '/' ? 1 : 4;
            }
            break;
        case 3: {
            if (t.type != 2) return fail(7);
            const int id = ud_set_text(rec, t.text.c_str());
            if (!id) return 0;
            // Exactly two texts are expected: the first must end in ',' and goes to info.mod, the
            // second must not and goes to info.neg.
            if (units++ == 0) {
                if (t.delim != ',') return fail(7);
                e.info.mod = int16_t(id);
            } else {
                e.info.neg = int16_t(id);
                if (t.delim == ',') return fail(7);
                state = t.delim == '/' ? 1 : 4;
            }
            break;
        }
        case 5:
        case 6: {
            if (t.type != 3) return fail(7);
            const int id = ud_set_text(rec, t.text.c_str());
            if (!id) return 0;
            if (state == 5) e.reading = int16_t(id);
            else e.variant = int16_t(id);
            state = t.delim == '/' ? 1 : (state == 5 ? (t.delim == '|' ? 6 : 4) : (t.delim == ':' ? 5 : 4));
            break;
        }
        default:
            return fail(7);
        }
    }
    // This has to wait until all tokens are read, since position and type may be set by any code
    // after the headword.
    if (!estimateAccepts(ud_text(rec, e.headword), e.pos, e.it)) return fail(16);
    return 1;
}

// Builds one pattern from words that are either "$" with codes for the pattern itself or a
// numbered case. Everything is taken from the record's pools, so once the pattern slot exists,
// each failure has to leave through abandon to give the slots back. Returns 2 on success.
int patternLine(UdRecord* rec, const std::vector<std::string>& ws, int pos) {
    const int p = ud_new_one(rec->patterns, sizeof(UdPattern));
    if (!p) return 0;
    UdPattern& pt = rec->patterns[p];
    pt.pos = int16_t(pos);
    // For these two positions, codes after "$", IDX_RINFO codes on a case and a closing particle
    // text are all refused with error 8.
    const bool particle = pos == VAL_JSKAK || pos == VAL_JSTAI;
    // Undoes a half-built pattern. c is the case still being read, which is not in the list yet
    // and must be given back separately, or 0 if there is none; err 0 leaves UijdErr as it stands.
    auto abandon = [&](int c, int err) {
        if (err) UijdErr = err;
        if (c) ud_dispose_case(rec, c);
        // The pattern's cases and lists go back as well.
        for (int k = pt.cases.head, n = 0; k > 0 && n < pt.cases.count; ++n) {
            // The link is read before the case is disposed of, as the slot no longer belongs to
            // the list afterwards. The count bounds the walk in addition to the 0 that ends the
            // chain.
            const int next = rec->cases[k].link;
            ud_dispose_case(rec, k);
            k = next;
        }
        pt.cases = {};
        ud_dispose_short(rec, &pt.rinfo);
        ud_dispose_jinfo(rec, &pt.info, pt.pos);
        ud_release_one(rec->patterns, sizeof(UdPattern), p);
        return 0;
    };
    for (std::string w : ws) {
        bool optional = false;
        if (w.size() >= 2 && w.front() == '(' && w.back() == ')') {
            optional = true;
            w = w.substr(1, w.size() - 2);
        }
        // A slot is taken before it is known whether the word is a case or "$"; for "$" it is
        // released again after the tokens are read.
        const int c = ud_new_one(rec->cases, sizeof(UdCase));
        if (!c) return abandon(0, 0);
        UdCase& cs = rec->cases[c];
        cs.optional = optional ? 1 : 0;
        bool self = false;
        int state = 0, units = 0;
        const auto toks = tokens(w);
        for (size_t i = 0; i < toks.size(); ++i) {
            const Tok& t = toks[i];
            const bool last = i + 1 == toks.size();
            if (state == 0) {
                if (t.type == 0 && t.text == "$") {
                    self = true;
                } else if (t.type == 1) {
                    // Cases must be numbered 1, 2, 3 in the order written, and "$" words do not
                    // count because they never enter the list. With one case stored, only 2 is
                    // accepted next. Cutting to four digits keeps stoi within range.
                    if (std::stoi(t.text.substr(0, 4)) != pt.cases.count + 1) return abandon(c, 9);
                    cs.no = int16_t(pt.cases.count + 1);
                } else {
                    return abandon(c, 7);
                }
                state = t.delim == '/' ? 1 : 2;
            } else if (state == 1 && t.type == 2) {
                if (t.delim == '=') {
                    if (ud_convert_kind(t.text.c_str()) != IDX_UNIT || !self || pos != VAL_N) return abandon(c, 8);
                    state = 3;
                    continue;
                }
                // A code must be closed by a delimiter, so "$/N" is refused where "$/N/" passes
                // this test. The state stays 1, so more codes, or on a case the particle, can
                // follow.
                if (!t.delim) return abandon(c, 7);
                int code = 0;
                const int kind = ud_convert_code(t.text.c_str(), &code);
                if (!kind) return abandon(c, 0);
                if (self) {
                    if (particle) return abandon(c, 8);
                    if (kind == IDX_RINFO) {
                        if (!ud_set_short(rec, &pt.rinfo, 9999, code)) return abandon(c, 0);
                    } else if (!set_jinfo(rec, pos, &pt.info, kind, code)) {
                        return abandon(c, 0);
                    }
                } else if (kind == IDX_RINFO) {
                    if (particle) return abandon(c, 8);
                    if (!ud_set_short(rec, &cs.rinfo, 9999, code)) return abandon(c, 0);
                } else if (kind == IDX_FEAT) {
                    // extraKind makes features (1) and an example text (2) exclude each other.
                    // Several features may be given, but only one text.
                    if (cs.extraKind == 2) return abandon(c, 8);
                    cs.extraKind = 1;
                    if (!ud_set_short(rec, &cs.feat, 9999, code)) return abandon(c, 0);
                } else {
                    return abandon(c, 8);
                }
            } else if (state == 1 && t.type == 3 && t.delim) {
                if (cs.extraKind) return abandon(c, 8);
                cs.extraKind = 2;
                cs.texts[0] = int16_t(ud_set_text(rec, t.text.c_str()));
                if (!cs.texts[0]) return abandon(c, 0);
            } else if ((state == 1 || state == 2) && t.type == 3 && last && !t.delim) {
                if (particle || self) return abandon(c, 8);
                cs.particle = int16_t(ud_set_text(rec, t.text.c_str()));
                if (!cs.particle) return abandon(c, 0);
                state = 4;
            } else if (state == 3 && (t.type == 2 || t.type == 3)) {
                const int id = ud_set_text(rec, t.text.c_str());
                if (!id) return abandon(c, 0);
                if (units++ == 0) {
                    if (t.delim != ',') return abandon(c, 7);
                    pt.info.mod = int16_t(id);
                } else {
                    pt.info.neg = int16_t(id);
                    if (t.delim == ',') return abandon(c, 7);
                    state = t.delim == '/' ? 1 : 4;
                }
            } else {
                return abandon(c, 7);
            }
        }
        if (self) {
            ud_release_one(rec->cases, sizeof(UdCase), c);
        } else {
            // Only a word without tokens gets here with no number, such as "()" once its
            // parentheses are stripped.
            if (!cs.no) return abandon(c, 7);
            ud_put_one(rec->cases, sizeof(UdCase), &pt.cases, 9999, c);
        }
    }
    rec->curPattern = int16_t(p);
    return 2;
}

// Only these four positions have an English counterpart. The 0 for others makes element accept the
// code without changing epos.
int eposOfJapanese(int code) {
    switch (code) {
    case VAL_N: return VAL_E_N;
    case VAL_V: return VAL_E_V;
    case VAL_A: return VAL_E_A;
    case VAL_D: return VAL_E_D;
    default: return 0;
    }
}

// One element of a translation line: 0 on success, else the error code (UijdErr).
int element(UdRecord* rec, UdElement& x, const std::string& w) {
    int state = 0;
    bool marks = false;
    // itForms is -1 until "IT=" is met, which is how a second one is caught; the other two count
    // "DE=" and "NI=" for the same purpose.
    int itForms = -1, deDone = 0, niDone = 0;
    std::string pending;  // "IT", "DE" or "NI" while reading their texts
    // Takes the English info slot only when the first code or text needs it. The meaning of its w
    // array depends on epos: for a noun w[3] holds the count code, for a verb the fourth form.
    // That is why epos is settled before anything is stored.
    auto einfo = [&]() -> UdEnglishInfo* {
        if (!x.einfo) x.einfo = int16_t(ud_new_one(rec->einfos, sizeof(UdEnglishInfo)));
        if (!x.einfo) {
            UijdErr = 17;
            return nullptr;
        }
        return &rec->einfos[x.einfo];
    };
    // Sets epos to the given default if none was read, then tells whether the result suits the
    // code at hand.
    auto needEpos = [&](std::initializer_list<int> allowed, int set) {
        if (!x.epos) x.epos = int16_t(set);
        for (int a : allowed)
            if (x.epos == a) return true;
        return false;
    };
    // Repeating the same code is harmless, while a different code for a filled slot is error 12.
    auto slotCode = [&](int16_t& slot, int code) {
        if (slot && slot != code) return 12;
        slot = int16_t(code);
        return 0;
    };
    int formsWanted = 0, formsGot = 0;
    for (const Tok& t : tokens(w)) {
        if (state == 0) {
            if (t.type == 0) {
                if (t.text == "@") x.inflects = 1;
                else if (t.text == "^") x.caret = 1;
                else return 7;
                marks = true;
                continue;
            }
            if (t.type == 1) {
                if (marks) return 8;
                x.caseNo = int16_t(std::stoi(t.text.substr(0, 4)));
            } else if (t.type == 2) {
                x.word = int16_t(ud_set_text(rec, t.text.c_str()));
                if (!x.word) return 4;
            } else {
                return 7;
            }
            state = t.delim == '/' ? 1 : 4;
        } else if (state == 1) {
            if (t.type != 2) return 7;
            if (t.delim == '=') {
                if (t.text == "IT") {
                    if (itForms >= 0) return 12;
                    if (!x.epos) x.epos = VAL_E_N;
                    // The number of forms follows from epos at this point: one for a noun, four
                    // for a verb, two otherwise. A verb must therefore be marked before "IT=";
                    // without a position the element becomes a noun.
                    formsWanted = x.epos == VAL_E_N ? 1 : (x.epos == VAL_E_V ? 4 : 2);
                    formsGot = 0;
                    itForms = 0;
                } else if (t.text == "DE" || t.text == "NI") {
                    if ((t.text == "DE" ? deDone : niDone)++) return 12;
                    if (!needEpos({VAL_E_N}, VAL_E_N)) return 8;
                } else {
                    return 7;
                }
                pending = t.text;
                state = 3;
                continue;
            }
            int code = 0;
            int kind = ud_convert_code(t.text.c_str(), &code);
            if (!kind) {
                // English positions may be written without their prefix: "QA" is looked up again
                // as "E_QA". If that succeeds, UijdErr is cleared so that no error from the first
                // lookup remains.
                kind = ud_convert_code(("E_" + t.text).c_str(), &code);
                if (kind != IDX_EPOS) return 6;
                UijdErr = 0;
            }
            if (kind == IDX_GINFO) {
                if (!ud_set_short(rec, &x.ginfo, 9999, code)) return 5;
            } else if (kind == IDX_POS || kind == IDX_EPOS) {
                const int e = kind == IDX_POS ? eposOfJapanese(code) : code;
                if (e) {
                    if (x.epos && x.epos != e) return 8;
                    x.epos = int16_t(e);
                }
            } else if (code == VAL_AN) {
                if (const int r = slotCode(x.an, code)) return r;
            } else if (kind == IDX_COUNT || kind == IDX_NUMBER || kind == IDX_INDEFINITE || kind == IDX_DEFINITE) {
                if (!needEpos({VAL_E_N}, VAL_E_N)) return 8;
                UdEnglishInfo* e = einfo();
                if (!e) return 17;
                const int slot = kind == IDX_COUNT ? 3 : kind == IDX_NUMBER ? 4 : kind == IDX_INDEFINITE ? 5 : 6;
                if (const int r = slotCode(e->w[slot], code)) return r;
            } else if (kind == UD_KIND_PREPPOST || kind == IDX_USAGE) {
                if (!needEpos({VAL_E_A, VAL_E_DM, VAL_E_QA}, VAL_E_A)) return 8;
                UdEnglishInfo* e = einfo();
                if (!e) return 17;
                if (const int r = slotCode(e->w[kind == IDX_USAGE ? 3 : 2], code)) return r;
            } else if (kind == UD_KIND_GEN) {
                if (!needEpos({VAL_E_D, VAL_E_QD}, VAL_E_D)) return 8;
                UdEnglishInfo* e = einfo();
                if (!e) return 17;
                if (const int r = slotCode(e->w[2], code)) return r;
            } else {
                return 8;
            }
            state = t.delim == '/' ? 1 : 4;
        } else if (state == 3) {
            if (t.type != 2) return 7;
            UdEnglishInfo* e = einfo();
            if (!e) return 17;
            const int id = ud_set_text(rec, t.text.c_str());
            if (!id) return 4;
            if (pending == "IT") {
                e->w[formsGot++] = int16_t(id);
                const bool more = formsGot < formsWanted;
                // A comma must follow each form except the last. For a verb the first three texts
                // need one and the fourth must not have it.
                if (more != (t.delim == ',')) return 7;
                if (more) continue;
                // A noun with a form but no count code counts as VAL_C. A different count code has
                // to come before "IT=", since afterwards slotCode finds the slot filled and
                // returns 12.
                if (x.epos == VAL_E_N && !e->w[3]) e->w[3] = VAL_C;
                itForms = formsGot;
            } else {
                if (t.delim == ',') return 7;
                e->w[pending == "DE" ? 1 : 2] = int16_t(id);
            }
            state = t.delim == '/' ? 1 : 4;
        } else {
            return 7;
        }
    }
    if (state == 3) return 7;  // forms or text missing
    return 0;
}

// Builds a translation from one element per word. Parentheses can span several words and tie them
// to one case number. Returns 3 on success.
int translationLine(UdRecord* rec, const std::vector<std::string>& ws) {
    const int t = ud_new_one(rec->translations, sizeof(UdTranslation));
    if (!t) return 0;
    std::vector<int> group;  // the open group's elements
    int groupNo = 0;
    bool inGroup = false;
    for (std::string w : ws) {
        bool opens = false, closes = false;
        if (!w.empty() && w.front() == '(') opens = true, w.erase(0, 1);
        if (!w.empty() && w.back() == ')') closes = true, w.pop_back();
        if (opens) {
            inGroup = true;
            group.clear();
            groupNo = 0;
        }
        const int e = ud_new_one(rec->elements, sizeof(UdElement));
        if (!e) {
            ud_dispose_translation(rec, t);
            return 0;
        }
        if (const int err = element(rec, rec->elements[e], w)) {
            UijdErr = err;
            // The failed element is not in the list yet, so it is given back on its own before the
            // translation and the elements already linked to it.
            ud_dispose_element(rec, e);
            ud_dispose_translation(rec, t);
            return 0;
        }
        ud_put_one(rec->elements, sizeof(UdElement), &rec->translations[t].elements, 9999, e);
        if (inGroup) {
            group.push_back(e);
            // A bare number inside the group gives the case for all its elements, including those
            // read before it. In "(to 2)" the element for "to" starts with caseNo 0 and gets 2
            // when the number is read.
            if (!rec->elements[e].word && rec->elements[e].caseNo) groupNo = rec->elements[e].caseNo;
            if (groupNo)
                for (int g : group) rec->elements[g].caseNo = int16_t(groupNo);
            if (closes) inGroup = false;
        }
    }
    if (inGroup && !groupNo)
        for (int g : group) rec->elements[g].caseNo = 0;
    rec->curTranslation = int16_t(t);
    return 3;
}

}  // namespace

// Returns 1, 2 or 3 for a headword, pattern or translation line, 4 for a differing headword, and 0
// on failure. A blank line also gives 0, but with UijdErr 0. pos is used only by pattern lines.
extern "C" int ud_compile(UdRecord* rec, const char* line, int pos) {
    UijdErr = 0;
    if (!rec || !line) return 0;
    rec->curPattern = 0;
    rec->curTranslation = 0;
    try {
        const std::string s = prepare(line);
        if (s.empty()) return 0;
        const char kind = s[0];
        const auto ws = words(s.substr(1));
        // A lone "+" is a valid pattern without cases; any other lone character yields 0 with no
        // error set.
        if (ws.empty()) {
            if (kind != '+') return 0;
            const int p = ud_new_one(rec->patterns, sizeof(UdPattern));
            if (!p) return 0;
            rec->patterns[p].pos = int16_t(pos);
            rec->curPattern = int16_t(p);
            return 2;
        }
        if (kind == '*') return headwordLine(rec, ws);
        if (kind == '+') return patternLine(rec, ws, pos);
        if (kind == '=') return translationLine(rec, ws);
        return fail(11);
    } catch (const std::bad_alloc&) {
        return fail(1);
    }
}
