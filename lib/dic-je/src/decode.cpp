// The record decoders.

#include "wb/dicje/decode.h"

#include <cstring>
#include <vector>

#include "srctool_internal.h"
#include "wb/dicje/code.h"
#include "wb/dicje/srctool.h"
#include "wb/sjis.h"

namespace wb::dicje {
namespace {

// Turns dictionary records back into text, either piece by piece for display or as complete
// one-line forms. A record's lists are chains of array indexes, so helpers first resolve the
// entry, pattern and translation, and then headwordPart, patternPart and translationPart build the
// strings; forDecone picks the spelling. oneLines joins the three parts for each translation, and
// decone and decone_buffer write out the lines whose words could be quoted. gOutputType is shared
// state: while nonzero it makes the decone variants return plain text, so they run under the tool
// lock.
int gOutputType = 0;  // protected by the tool lock

// A null from ud_text becomes an empty string, so callers can append the result without a check of
// their own.
std::string text(const UdRecord* rec, int id) {
    const char* t = ud_text(rec, id);
    return t ? t : "";
}

// is_need_quote returns the quote character itself or 0, so one value serves as the test and as
// the character for both sides. An empty text comes out as a pair of double quotes.
std::string quoted(const std::string& s) {
    const int q = is_need_quote(s.c_str());
    return q ? std::string(1, char(q)) + s + char(q) : s;
}

// quote_string's form; false for a word holding both quote characters.
bool quotedForLine(const std::string& s, std::string& out) {
    // Room for the text, a quote on each side and the terminating NUL.
    std::vector<char> buf(s.size() + 3);
    if (!quote_string(s.c_str(), buf.data())) return false;
    out = buf.data();
    return true;
}

// An empty name falls back to the jname. Zero, negative and unknown codes give an empty string.
std::string codeName(int code) {
    const CdInfo* info = code > 0 ? cd_get_info_bycode(code) : nullptr;
    if (!info) return "";
    return *info->value->name ? info->value->name : info->value->jname;
}

// The slash is added only when there is a name, so unset codes in a sum such as code(a) + code(0)
// + code(b) leave no empty field behind.
std::string code(int c) {
    const std::string n = codeName(c);
    return n.empty() ? "" : n + "/";
}

// The keyword and "=" (kind above 0) or the "/" before turned into "," (kind 0), the text,
// then "/".
void keywdText(std::string& out, const UdRecord* rec, int kind, int id, int quote) {
    // Id 0 means no text, and then neither the keyword nor a separator may appear.
    if (!id) return;
    if (kind > 0) {
        // A leading '-' in the table's keyword is not part of the output. A kind missing from the
        // table writes the text without a keyword.
        if (const CdKind* k = cd_get_kind_bycode(kind)) out += std::string(k->keyword[0] == '-' ? k->keyword + 1 : k->keyword) + "=";
    } else if (!out.empty() && out.back() == '/') {
        // Calls with kind 0 extend the value before them: "K=a/" followed by the text b becomes
        // "K=a,b/".
        out.back() = ',';
    }
    const std::string t = text(rec, id);
    // Mode 2 uses the line quoting and falls back to the bare text when that fails, so unlike a
    // failed headword it does not reject the line. Mode 1 quotes on demand, mode 0 never.
    if (quote == 2) {
        std::string q;
        out += (quotedForLine(t, q) ? q : t) + "/";
    } else {
        out += (quote ? quoted(t) : t) + "/";
    }
}

std::string nounInfo(const UdRecord* rec, const UdInfoBlock& info, bool features) {
    std::string s = features ? convShortList(rec, info.feat) : "";
    s += code(info.personOrTense) + code(info.gender) + code(info.nounType);
    // For nouns mod and neg are text ids, printed as one comma-joined value. neg is looked at only
    // when mod is set.
    if (info.mod) {
        keywdText(s, rec, IDX_UNIT, info.mod, 0);
        keywdText(s, rec, 0, info.neg, 0);
    }
    return s;
}

// The same info block as for nouns is read differently here: mod and neg are codes from the code
// table, not text ids.
std::string adverbInfo(const UdRecord* rec, const UdInfoBlock& info, bool features) {
    std::string s = features ? convShortList(rec, info.feat) : "";
    return s + code(info.mod) + code(info.neg) + code(info.personOrTense);
}

// Accepts unchecked numbers: a null record, an index out of range or a broken chain gives null.
// Index 0 means "none", so slot 0 of the array is not returned.
const UdPattern* patternAt(const UdRecord* rec, int entry, int pattern) {
    if (!rec || entry < 0 || entry >= rec->nEntries || pattern < 0) return nullptr;
    const UdList& l = rec->entries[entry].patterns;
    const int p = pattern < l.count ? ud_get_one(rec->patterns, sizeof(UdPattern), l.head, pattern) : 0;
    return p > 0 ? &rec->patterns[p] : nullptr;
}

// A null pattern is allowed, so the result of patternAt can be passed straight in.
const UdTranslation* translationAt(const UdRecord* rec, const UdPattern* p, int t) {
    if (!p || t < 0 || t >= p->translations.count) return nullptr;
    const int i = ud_get_one(rec->translations, sizeof(UdTranslation), p->translations.head, t);
    return i > 0 ? &rec->translations[i] : nullptr;
}

// Follows the links while both the count and the index range allow it. A chain that loops
// therefore ends after count steps, and one that breaks early gives fewer elements than the count
// says.
std::vector<const UdElement*> elementsOf(const UdRecord* rec, const UdTranslation* t) {
    std::vector<const UdElement*> v;
    int k = 0;
    for (int e = t->elements.head; e > 0 && e < UD_ELEMENTS && k < t->elements.count; e = rec->elements[e].link, ++k)
        v.push_back(&rec->elements[e]);
    return v;
}

// Builds "*headword:reading|variant/codes", leaving out what is unset. The entry number must
// already be checked. ok turns false only in the line form, when one of the texts cannot be
// quoted; the returned string is then not usable.
std::string headwordPart(const UdRecord* rec, int entry, bool forDecone, bool& ok) {
    const UdPosEntry& e = rec->entries[entry];
    ok = true;
    auto q = [&](int id) {
        if (!forDecone) return quoted(text(rec, id));
        std::string s;
        if (!quotedForLine(text(rec, id), s)) ok = false;
        return s;
    };
    std::string s = "*" + q(e.headword);
    if (e.reading) s += ":" + q(e.reading);
    if (e.variant) s += "|" + q(e.variant);
    std::string codes = decodeSlashCode(e.pos);
    // In the line form the code in it is left out for VAL_N and VAL_D; display shows it for every
    // pos.
    if (!forDecone || (e.pos != VAL_N && e.pos != VAL_D)) codes += decodeSlashCode(e.it);
    if (e.pos == VAL_N) codes += nounInfo(rec, e.info, true);
    if (e.pos == VAL_D) codes += adverbInfo(rec, e.info, false);
    return codes.empty() ? s : s + "/" + codes;
}

// Cases come first, then the pattern's own codes after "$/". Two cases with only the particles ga
// and o read "+ 1/ga 2/o" for display and "+1/ga 2/o" in the line form, which drops the first
// space and puts each case's pos code, if set, before the particle.
std::string patternPart(const UdRecord* rec, const UdPattern& p, bool forDecone) {
    std::string s = "+";
    int k = 0;
    bool first = true;
    for (int c = p.cases.head; c > 0 && c < UD_CASES && k < p.cases.count; c = rec->cases[c].link, ++k) {
        const UdCase& x = rec->cases[c];
        if (!forDecone || !first) s += " ";
        first = false;
        if (x.optional) s += "(";
        std::string rest;
        if (forDecone) rest += decodeSlashCode(x.pos);
        // extraKind decides which field is valid: 1 reads the feature list, 2 the first text.
        if (x.extraKind == 1) rest += convShortList(rec, x.feat);
        if (x.extraKind == 2 && x.texts[0]) rest += text(rec, x.texts[0]) + "/";
        rest += convShortList(rec, x.rinfo);
        // The particle closes the case and gets no slash after it, unlike the codes before it.
        if (x.particle) rest += text(rec, x.particle);
        s += std::to_string(x.no);
        if (!rest.empty()) s += "/" + rest;
        if (x.optional) s += ")";
    }
    std::string self = convShortList(rec, p.rinfo);
    if (p.pos == VAL_N) self += nounInfo(rec, p.info, true);
    // Adverb features of a pattern are written only in the line form.
    if (p.pos == VAL_D) self += adverbInfo(rec, p.info, forDecone);
    if (!self.empty()) s += " $/" + self;
    return s;
}

// Fails only in the line form, when a word cannot be quoted; out then holds a partial string that
// callers must drop.
bool translationPart(const UdRecord* rec, const UdTranslation& t, bool forDecone, std::string& out) {
    const auto els = elementsOf(rec, &t);
    const size_t n = els.size();
    // Groups: runs of at least two neighbours sharing a case number of 2 or more.
    std::vector<bool> opens(n, false), closes(n, false);
    // Case numbers 1, 2, 2, 3 give the runs [1], [2, 2] and [3]; only the middle one has two
    // members, so opens[1] and closes[2] are set and the output groups it as "1 (2 2) 3".
    for (size_t i = 0; i < n;) {
        size_t j = i + 1;
        while (j < n && els[i]->caseNo >= 2 && els[j]->caseNo == els[i]->caseNo) ++j;
        if (j - i >= 2) {
            opens[i] = true;
            closes[j - 1] = true;
        }
        i = j;
    }
    out = "=";
    for (size_t i = 0; i < n; ++i) {
        const UdElement& x = *els[i];
        // The line form attaches the first element to the "=", display puts a space before it.
        if (!forDecone || i > 0) out += " ";
        if (opens[i]) out += "(";
        if (x.caret) out += "^ ";
        std::string w;
        // An element without a word stands for a case and prints its number. The "@" for an
        // inflecting word appears only in display.
        if (x.word) {
            if (x.inflects && !forDecone) w += "@";
            if (forDecone) {
                std::string q;
                if (!quotedForLine(text(rec, x.word), q)) return false;
                w += q;
            } else {
                w += quoted(text(rec, x.word));
            }
        } else {
            w += std::to_string(x.caseNo);
        }
        std::string rest = decodeSlashCode(x.epos);
        const int quote = forDecone ? 2 : 1;
        // Index 0 means no extra information. The meaning of each w slot depends on epos: the same
        // slot can be a text id for one and a code for another, so the branches must not be
        // merged.
        if (x.einfo > 0 && x.einfo < UD_EINFOS) {
            const UdEnglishInfo& e = rec->einfos[x.einfo];
            if (x.epos == VAL_E_V) {
                // All four slots are texts here; the later ones are joined to the first with
                // commas under one keyword.
                keywdText(rest, rec, IDX_IT, e.w[0], quote);
                for (int k = 1; k < 4; ++k) keywdText(rest, rec, 0, e.w[k], quote);
            } else if (x.epos == VAL_E_A || x.epos == VAL_E_DM || x.epos == VAL_E_QA) {
                keywdText(rest, rec, IDX_IT, e.w[0], quote);
                keywdText(rest, rec, 0, e.w[1], quote);
                rest += code(e.w[2]) + code(e.w[3]);
            } else if (x.epos == VAL_E_D || x.epos == VAL_E_QD) {
                keywdText(rest, rec, IDX_IT, e.w[0], quote);
                keywdText(rest, rec, 0, e.w[1], quote);
                rest += code(e.w[2]);
            } else if (x.epos == VAL_E_N) {
                // Three texts, each with its own keyword, then four codes.
                keywdText(rest, rec, IDX_IT, e.w[0], quote);
                keywdText(rest, rec, IDX_DE, e.w[1], quote);
                keywdText(rest, rec, IDX_NI, e.w[2], quote);
                rest += code(e.w[3]) + code(e.w[4]) + code(e.w[5]) + code(e.w[6]);
            }
        }
        rest += convShortList(rec, x.ginfo);
        if (x.an) rest += code(x.an);
        out += w;
        if (!rest.empty()) out += "/" + rest;
        if (closes[i]) out += ")";
    }
    return true;
}

// Elements that only carry a case number are skipped, and the words are joined by single spaces
// without quotes or codes.
std::string plainTranslation(const UdRecord* rec, const UdTranslation& t) {
    std::string s;
    for (const UdElement* x : elementsOf(rec, &t)) {
        if (!x->word) continue;
        if (!s.empty()) s += ' ';
        s += text(rec, x->word);
    }
    return s;
}

// size counts the terminating NUL, so five characters need a size of 6. When the text does not
// fit, nothing is written and the result is -1002.
int copyOut(const std::string& s, char* out, int size) {
    if (!out || size <= 0 || s.size() + 1 > size_t(size)) return -1002;
    std::memcpy(out, s.c_str(), s.size() + 1);
    return 1;
}

// Every one-line form of the record: (headword, plain translation, line) per translation.
struct Line {
    std::string headword, plain, line;
    // False when a word in the head or translation could not be quoted. The entry stays in the
    // list and the writers skip it.
    bool ok;
};
std::vector<Line> oneLines(const UdRecord* rec) {
    std::vector<Line> lines;
    for (int e = 0; e < rec->nEntries; ++e) {
        const UdList& pl = rec->entries[e].patterns;
        for (int p = 0; p < pl.count; ++p) {
            const UdPattern* pat = patternAt(rec, e, p);
            // Later patterns hang on the same chain, so the first one missing ends the entry.
            if (!pat) break;
            for (int t = 0; t < pat->translations.count; ++t) {
                const UdTranslation* tr = translationAt(rec, pat, t);
                if (!tr) break;
                Line l;
                std::string head, yaku;
                // A failed head skips the translation, leaving yaku empty. With a nonzero output
                // type both calls deliver plain text, and the writers then use headword and plain
                // instead of line.
                l.ok = decodePosForDecone(rec, e, head) && decodeYakuForDecone(rec, e, p, t, yaku);
                l.line = head + " " + decodePattForDecone(rec, e, p) + " " + yaku + "\n";
                l.headword = text(rec, rec->entries[e].headword);
                l.plain = plainTranslation(rec, *tr);
                lines.push_back(std::move(l));
            }
        }
    }
    return lines;
}

}  // namespace

// Unlike codeName this never falls back to the jname: a code without a name gives nothing, not
// even the slash.
std::string decodeSlashCode(int c) {
    const CdInfo* info = c > 0 ? cd_get_info_bycode(c) : nullptr;
    if (!info || !*info->value->name) return "";
    const char* n = info->value->name;
    // Names of kind IDX_EPOS lose their first two characters, but only if something remains: five
    // characters become three, two stay as they are.
    if (info->value->kind == IDX_EPOS && std::strlen(n) > 2) n += 2;
    return std::string(n) + "/";
}

// Stops at the count, at index 0 or at an index outside the cell array, whichever comes first.
std::string convShortList(const UdRecord* rec, const UdList& list) {
    std::string s;
    int cell = list.head;
    for (int k = 0; k < list.count && cell > 0 && cell < UD_CELLS; ++k, cell = rec->cells[cell].link)
        s += code(rec->cells[cell].value);
    return s;
}

std::string decodePos(const UdRecord* rec, int entry) {
    if (!rec || entry < 0 || entry >= rec->nEntries) return "";
    // Required by headwordPart but not read: the display form leaves it true.
    bool ok;
    return headwordPart(rec, entry, false, ok);
}

std::string decodePatt(const UdRecord* rec, int entry, int pattern) {
    const UdPattern* p = patternAt(rec, entry, pattern);
    return p ? patternPart(rec, *p, false) : "";
}

// out is left untouched when the translation does not exist.
bool decodeYaku(const UdRecord* rec, int entry, int pattern, int translation, std::string& out) {
    const UdTranslation* t = translationAt(rec, patternAt(rec, entry, pattern), translation);
    return t && translationPart(rec, *t, false, out);
}

// Reads gOutputType, so the caller must hold the tool lock; it is not taken here because decone
// and decone_buffer already hold it on this path.
bool decodePosForDecone(const UdRecord* rec, int entry, std::string& out) {
    if (!rec || entry < 0 || entry >= rec->nEntries) return false;
    if (gOutputType != 0) {
        out = text(rec, rec->entries[entry].headword);
        return true;
    }
    bool ok;
    out = headwordPart(rec, entry, true, ok);
    return ok;
}

// Does not depend on the output type, unlike the head and translation variants.
std::string decodePattForDecone(const UdRecord* rec, int entry, int pattern) {
    const UdPattern* p = patternAt(rec, entry, pattern);
    return p ? patternPart(rec, *p, true) : "";
}

bool decodeYakuForDecone(const UdRecord* rec, int entry, int pattern, int translation, std::string& out) {
    const UdTranslation* t = translationAt(rec, patternAt(rec, entry, pattern), translation);
    if (!t) return false;
    if (gOutputType != 0) {
        out = plainTranslation(rec, *t);
        return true;
    }
    return translationPart(rec, *t, true, out);
}

}  // namespace wb::dicje

extern "C" {

// Returns the quote character to use or 0. Letters alone need none; a blank, digit or ASCII
// punctuation asks for double quotes, and a text that itself contains a double quote gets single
// ones. Bytes from 0x80 up do not ask for quotes by themselves.
int is_need_quote(const char* t) {
    if (!t || !*t) return '"';
    bool need = false, dq = false;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(t); *p; ++p) {
        if (*p == '"') dq = true;
        if (*p < 0x80 && (*p <= 0x20 || (*p >= '0' && *p <= '9') ||
                          std::strchr("!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~", *p)))
            need = true;
    }
    if (!need) return 0;
    return dq ? '\'' : '"';
}

// Returns 1 on success, -1 for a missing record or entry, and copyOut's -1002 when the buffer is
// too small.
int ud_decode_pos(const UdRecord* rec, int entry, char* out, int size) {
    if (!rec || entry < 0 || entry >= rec->nEntries) return -1;
    return wb::dicje::copyOut(wb::dicje::decodePos(rec, entry), out, size);
}

int ud_decode_patt(const UdRecord* rec, int entry, int pattern, char* out, int size) {
    std::lock_guard lock(wb::dicje::toolMutex());
    // Checked first because decodePatt answers a missing pattern with an empty string, which would
    // be copied as a success.
    if (!wb::dicje::patternAt(rec, entry, pattern)) return -1;
    return wb::dicje::copyOut(wb::dicje::decodePatt(rec, entry, pattern), out, size);
}

int ud_decode_yaku(const UdRecord* rec, int entry, int pattern, int translation, char* out, int size) {
    std::string s;
    if (!wb::dicje::decodeYaku(rec, entry, pattern, translation, s)) return -1;
    return wb::dicje::copyOut(s, out, size);
}

// Prints each entry, its patterns indented by four blanks and their translations by a tab. A
// missing translation is passed over, a missing pattern ends its entry.
int ud_decode_all(const UdRecord* rec) {
    if (!rec) return 0;
    for (int e = 0; e < rec->nEntries; ++e) {
        std::printf("%s\n", wb::dicje::decodePos(rec, e).c_str());
        const UdList& pl = rec->entries[e].patterns;
        for (int p = 0; p < pl.count; ++p) {
            const UdPattern* pat = wb::dicje::patternAt(rec, e, p);
            if (!pat) break;
            std::printf("    %s\n", wb::dicje::decodePatt(rec, e, p).c_str());
            for (int t = 0; t < pat->translations.count; ++t) {
                std::string s;
                if (wb::dicje::decodeYaku(rec, e, p, t, s)) std::printf("\t%s\n", s.c_str());
            }
        }
    }
    return 1;
}

// Types other than 1 and 2 select the one-line format, for which there is no field printer, so
// null is returned. The setting stays in force for later decone calls.
DeconePrinter set_decone_output_type(int type) {
    std::lock_guard lock(wb::dicje::toolMutex());
    wb::dicje::gOutputType = (type == 1 || type == 2) ? type : 0;
    if (type == 1) return concat_fields_to_tsv_file;
    if (type == 2) return concat_fields_to_csv_file;
    return nullptr;
}

// Returns how many translations were written. oneLines builds the whole list before any output, so
// running out of memory there writes nothing and returns 0.
int decone(const UdRecord* rec, FILE* fp) {
    std::lock_guard lock(wb::dicje::toolMutex());
    if (!rec || !fp) return 0;
    int n = 0;
    try {
        for (const auto& l : wb::dicje::oneLines(rec)) {
            if (!l.ok) continue;
            // The field printers take a variable number of arguments, and the cast null pointer
            // marks the end of the list.
            if (wb::dicje::gOutputType == 1)
                concat_fields_to_tsv_file(fp, l.headword.c_str(), l.plain.c_str(), (char*)nullptr);
            else if (wb::dicje::gOutputType == 2)
                concat_fields_to_csv_file(fp, l.headword.c_str(), l.plain.c_str(), (char*)nullptr);
            else
                std::fputs(l.line.c_str(), fp);
            ++n;
        }
    } catch (const std::bad_alloc&) {
    }
    return n;
}

int decone_buffer(const UdRecord* rec, char* buffer, int size) {
    std::lock_guard lock(wb::dicje::toolMutex());
    if (!rec || !buffer || size <= 0) return 0;
    // oneLines reads the type through the decone variants, so it must be switched before that call
    // and put back afterwards. The catch below lets control reach the restore when memory runs
    // out.
    const int saved = wb::dicje::gOutputType;
    wb::dicje::gOutputType = 0;  // always the one-line format
    int n = 0, at = 0;
    buffer[0] = '\0';
    try {
        for (const auto& l : wb::dicje::oneLines(rec)) {
            // The NUL needs a byte too: with 10 bytes left a line of 9 fits and one of 10 is
            // skipped. A later, shorter line may still fit.
            if (!l.ok || size - at <= int(l.line.size())) continue;
            std::memcpy(buffer + at, l.line.c_str(), l.line.size() + 1);
            // The NUL is not counted, so the next line overwrites it and the buffer remains one
            // string.
            at += int(l.line.size());
            ++n;
        }
    } catch (const std::bad_alloc&) {
    }
    wb::dicje::gOutputType = saved;
    return n;
}

}  // extern "C"
