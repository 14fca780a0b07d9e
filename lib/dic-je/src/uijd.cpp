// The JE user-dictionary interface and the content of a dictionary record.

#include "wb/dicje/uijd.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "jd_internal.h"
#include "srctool_internal.h"
#include "wb/dicje/code.h"
#include "wb/dicje/kt.h"
#include "wb/dicje/md.h"

namespace {

// Counted in bytes without the terminating NUL. nameFits applies the same limit to dictionary base
// names and to registered words.
constexpr int kMaxName = 267;
constexpr int kFixed = 16;

// The lock_guard is returned by guaranteed elision, so the caller must bind it to a variable: the
// mutex stays held until that variable leaves scope, and a discarded result would unlock at once.
// The mutex is recursive, so a thread that already holds it may enter again.
std::lock_guard<std::recursive_mutex> lockTools() { return std::lock_guard(wb::dicje::toolMutex()); }

// False for null as well as for an overlong string, so a caller that has passed this test may use
// strlen and pointer arithmetic on the name.
bool nameFits(const char* base) { return base && std::strlen(base) <= kMaxName; }

int gOverwrite = 0;  // protected by the tool lock

// The value stream of one record, codes mapped to the file's local numbers.
struct Out {
    JdFile* f;
    std::vector<unsigned char> bytes;
    // Sticky: one code that cannot be encoded clears it and later values do not set it again. The
    // writers below therefore carry on without checks, and buildRecord tests it once at the end.
    bool ok = true;
    void code(int c) {
        unsigned char b[8];
        unsigned char* e = jdr_encode_enum(f, c, b);
        if (!e) ok = false;
        else bytes.insert(bytes.end(), b, e);
    }
    void integer(long v) {
        unsigned char b[8];
        bytes.insert(bytes.end(), b, jdr_encode_int(v, b));
    }
    void block(const std::string& s) {
        // The 8 spare bytes leave room for what the encoder puts around the text; the returned end
        // pointer decides how much is kept.
        std::vector<unsigned char> b(s.size() + 8);
        bytes.insert(bytes.end(), b.data(), jdr_encode_block(s.data(), int(s.size()), b.data()));
    }
};

// Text id 0 stands for "no text" in the callers; a null result becomes an empty string so that it
// can be joined and measured.
std::string text(const UdRecord* rec, int id) {
    const char* t = ud_text(rec, id);
    return t ? t : "";
}

// Lists are chains of indexes into a shared pool, with 0 as the end. The walk stops at the count,
// at a 0 link or at an index outside the pool, whichever comes first, so a damaged or circular
// chain still ends.
void codes(const UdRecord* rec, const UdList& list, Out& o) {
    int cell = list.head;
    for (int k = 0; k < list.count && cell > 0 && cell < UD_CELLS; ++k) {
        o.code(rec->cells[cell].value);
        cell = rec->cells[cell].link;
    }
}

// Positions other than VAL_N and VAL_D write nothing here. A zero field means "not set" and is
// left out of the stream instead of being written as a code.
void infoBlock(const UdRecord* rec, const UdInfoBlock& info, int pos, Out& o) {
    if (pos == VAL_N) {
        codes(rec, info.feat, o);
        if (info.personOrTense) o.code(info.personOrTense);
        if (info.gender) o.code(info.gender);
        if (info.nounType) o.code(info.nounType);
    } else if (pos == VAL_D) {
        codes(rec, info.feat, o);
        if (info.mod) o.code(info.mod);
        if (info.neg) o.code(info.neg);
        if (info.personOrTense) o.code(info.personOrTense);
    }
}

// Gives 0 for a name that is unknown or whose code is not of the IDX_CASE kind; pattern() then
// writes no particle for that case. The test c > 0 must come first because c indexes the table.
int particleCode(const std::string& particle) {
    const int c = wb::dicje::codeByName(particle.c_str(), false);
    return (c > 0 && cdtab_valtab[c].kind == IDX_CASE) ? c : 0;
}

// Writes one element between its begin and end markers. The order matters to loadElement: the word
// must precede the inflection data, which is ignored without one, and the part of speech must
// precede VAL_EINFL, because it decides how many forms are read back.
void element(const UdRecord* rec, const UdElement& x, Out& o) {
    o.code(VAL_ekaku_begin);
    o.code(VAL_CASENO);
    o.integer(x.caseNo);
    if (x.an) o.code(VAL_AN);
    if (x.extra > 0) o.code(x.extra);
    if (x.word) {
        o.code(VAL_EWORD);
        o.block(text(rec, x.word));
    }
    if (x.epos) o.code(x.epos);
    if (x.einfo > 0 && x.einfo < UD_EINFOS) {
        const UdEnglishInfo& e = rec->einfos[x.einfo];
        // The slots of e.w change meaning with the part of speech. A verb uses 0 to 3 as forms; a
        // noun has one form, then two texts and four codes; VAL_E_A has two forms followed by two
        // codes.
        int forms = 0;
        if (x.epos == VAL_E_N) forms = 1;
        else if (x.epos == VAL_E_V) forms = 4;
        else if (x.epos == VAL_E_A || x.epos == VAL_E_D) forms = 2;
        if (forms && e.w[0]) {
            std::string joined;
            // Each form gets a tab in front, so two forms "big" and "bigger" become
            // "\tbig\tbigger". The leading tab tells loadElement which separator is in use, and an
            // empty form still takes its tab, which keeps the later forms in their slots.
            for (int k = 0; k < forms; ++k) joined += "\t" + text(rec, e.w[k]);
            o.code(VAL_EINFL);
            o.block(joined);
        }
        if (x.epos == VAL_E_N) {
            if (e.w[1]) {
                o.code(VAL_DE);
                o.block(text(rec, e.w[1]));
            }
            if (e.w[2]) {
                o.code(VAL_NI);
                o.block(text(rec, e.w[2]));
            }
            for (int k : {3, 4, 5, 6})
                if (e.w[k]) o.code(e.w[k]);
        } else if (x.epos == VAL_E_A || x.epos == VAL_E_DM) {
            if (e.w[2]) o.code(e.w[2]);
            if (e.w[3]) o.code(e.w[3]);
        } else if (x.epos == VAL_E_D) {
            if (e.w[2]) o.code(e.w[2]);
        }
    }
    codes(rec, x.ginfo, o);
    o.code(VAL_ekaku_end);
}

// Writes one pattern: its own codes, then the cases, then the translations with their elements.
// Each list is preceded by its count, but the loaders skip the counts and rely on the begin and
// end markers.
void pattern(const UdRecord* rec, const UdPattern& p, Out& o) {
    o.code(VAL_pattern_begin);
    infoBlock(rec, p.info, p.pos, o);
    codes(rec, p.rinfo, o);
    // The case section is left out altogether when there are no cases, whereas the translation
    // count is written even when it is 0.
    if (p.cases.count) {
        o.code(VAL_jkaku_no);
        o.integer(p.cases.count);
        int k = 0;
        // The index test ends the walk on a 0 link and k ends it at the stated count, so a chain
        // that loops cannot run forever.
        for (int c = p.cases.head; c > 0 && k < p.cases.count; c = rec->cases[c].link, ++k) {
            const UdCase& x = rec->cases[c];
            o.code(VAL_jkaku_begin);
            if (x.pos) o.code(x.pos);
            if (x.particle)
                if (const int pc = particleCode(text(rec, x.particle))) o.code(pc);
            if (x.optional) o.code(VAL_NINIKAKU);
            // The case's features go out only when extraKind is 1, the value loadCase sets when it
            // meets a feature code.
            if (x.extraKind == 1) codes(rec, x.feat, o);
            o.code(VAL_jkaku_end);
        }
    }
    o.code(VAL_yaku_no);
    o.integer(p.translations.count);
    int k = 0;
    for (int t = p.translations.head; t > 0 && k < p.translations.count; t = rec->translations[t].link, ++k) {
        const UdTranslation& tr = rec->translations[t];
        o.code(VAL_yaku_begin);
        o.code(VAL_ekaku_no);
        o.integer(tr.elements.count);
        int j = 0;
        for (int e = tr.elements.head; e > 0 && j < tr.elements.count; e = rec->elements[e].link, ++j)
            element(rec, rec->elements[e], o);
        o.code(VAL_yaku_end);
    }
    o.code(VAL_pattern_end);
}

// The ending length of the registered word for the entry, or -1 when the estimate rejects it.
int endingLength(const char* word, int pos, int it) {
    KtState st;
    kt_init(&st);
    kt_set_pos(&st, pos);
    kt_set_it(&st, it);
    if (!kt_assume(word, int(std::strlen(word)), &st)) return -1;
    return kt_get_len(&st);
}

// L counts units of two bytes. With L = 1 a 6-byte text keeps its first 4 bytes; a text shorter
// than the ending gives an empty stem, which also keeps the unsigned subtraction from wrapping.
std::string stem(const std::string& s, int L) { return s.size() >= size_t(2 * L) ? s.substr(0, s.size() - size_t(2 * L)) : ""; }

// Nothing means the entry has no patterns or its ending was rejected, and the other entries go on.
// Refused means the data cannot be stored in this format, and buildAll gives up the whole word.
enum class Built { Record, Nothing, Refused };

// Lays out a record as 16 fixed bytes, the NUL-terminated stems, then the value stream. Bytes 8, 9
// and 10 hold the offsets of the headword, reading and variant, byte 4 the offset of the stream,
// bytes 5 and 6 the local numbers of pos and it.
Built buildRecord(JdFile* f, const UdRecord* rec, int entry, const char* word, std::vector<unsigned char>& out) {
    const UdPosEntry& e = rec->entries[entry];
    if (e.patterns.count <= 0) return Built::Nothing;
    const int L = endingLength(word, e.pos, e.it);
    if (L < 0) return Built::Nothing;
    std::vector<std::string> texts = {stem(text(rec, e.headword), L)};
    // Optional texts keep their own header byte: if the reading is missing, the variant still goes
    // to byte 10 and byte 9 stays 0.
    std::vector<int> slotsOf = {8};
    if (e.reading) texts.push_back(stem(text(rec, e.reading), L)), slotsOf.push_back(9);
    if (e.variant) texts.push_back(stem(text(rec, e.variant), L)), slotsOf.push_back(10);
    out.assign(kFixed, 0);
    for (size_t i = 0; i < texts.size(); ++i) {
        if (out.size() + texts[i].size() + 1 > 255) return Built::Refused;  // the one-byte header length
        // The offset is taken before the text is appended. A 4-byte headword stem starts at 16 and
        // ends with its NUL at 20, so the next text, or the value stream, starts at 21.
        out[size_t(slotsOf[i])] = (unsigned char)out.size();
        out.insert(out.end(), texts[i].begin(), texts[i].end());
        out.push_back(0);
    }
    out[4] = (unsigned char)out.size();
    const int lp = jdr_encode_enum0(f, e.pos), li = jdr_encode_enum0(f, e.it);
    // Each local number must fit its single header byte, and a negative result means there is none
    // for this file.
    if (lp < 0 || lp > 255 || li < 0 || li > 255) return Built::Refused;
    out[5] = (unsigned char)lp;
    out[6] = (unsigned char)li;
    Out o{f, {}};
    infoBlock(rec, e.info, e.pos, o);
    o.code(VAL_pattern_no);
    o.integer(e.patterns.count);
    int k = 0;
    for (int p = e.patterns.head; p > 0 && k < e.patterns.count; p = rec->patterns[p].link, ++k)
        pattern(rec, rec->patterns[p], o);
    if (!o.ok || out.size() + o.bytes.size() > 0xFFFE) return Built::Refused;
    out.insert(out.end(), o.bytes.begin(), o.bytes.end());
    return Built::Record;
}

// Builds every entry's record first: nothing is written unless all of them can be.
bool buildAll(JdFile* f, const UdRecord* rec, const char* word, std::vector<std::vector<unsigned char>>& recs) {
    for (int i = 0; i < rec->nEntries && i < UD_ENTRIES; ++i) {
        std::vector<unsigned char> r;
        const Built b = buildRecord(f, rec, i, word, r);
        if (b == Built::Refused) {
            UijdErr = 7;
            return false;
        }
        if (b == Built::Record) recs.push_back(std::move(r));
    }
    return true;
}

// --- reading ------------------------------------------------------------------------------

struct Reader {
    // A cursor over one record's value stream, shared by the nested loaders. Each loader reads on
    // from where its caller stopped and consumes its own end marker, so the caller resumes right
    // after it.
    UdRecord* rec;
    JdRecord* r;
    int type = 0, value = 0;
    std::string block;
    bool next() {
        type = wb::dicje::detail::nextValue(r, &value, &block);
        return type != JD_END && type > 0;
    }
    // A code outside the value table is looked up as kind 0, which keeps a bad number from
    // indexing past the table.
    int kindOf(int code) const { return ud_conv_to_oldkind(code > 0 && code < cdtab_valnum ? cdtab_valtab[code].kind : 0, code); }
    // The type has to be checked too, since an integer in the stream may equal the number of a
    // marker code.
    bool isCode(int c) const { return type == JD_CODE && value == c; }
};

// Counterpart of infoBlock. Person and tense share one field, and mod and neg are accepted only
// for VAL_D, so pos must be set in the target before its codes are read.
void setInfo(Reader& rd, UdInfoBlock& info, int pos, int kind, int code) {
    if (kind == IDX_FEAT) ud_set_short(rd.rec, &info.feat, 9999, code);
    else if (kind == IDX_PERSON || kind == IDX_TENSE) info.personOrTense = int16_t(code);
    else if (kind == IDX_SEX) info.gender = int16_t(code);
    else if (kind == IDX_NOUN_TYPE) info.nounType = int16_t(code);
    else if (kind == UD_KIND_MOD && pos == VAL_D) info.mod = int16_t(code);
    else if (kind == IDX_FNEG && pos == VAL_D) info.neg = int16_t(code);
}

// Creates the English info on first use. The result is 0 when no cell could be had, and callers
// must test it before indexing einfos.
int einfoOf(UdRecord* rec, UdElement& x) {
    if (!x.einfo) x.einfo = int16_t(ud_new_one(rec->einfos, sizeof(UdEnglishInfo)));
    return x.einfo;
}

// x is null when no cell was left. The values are still read up to the end marker, so that the
// caller stays in step with the stream.
void loadElement(Reader& rd, UdElement* x) {
    UdRecord* rec = rd.rec;
    while (rd.next()) {
        if (rd.isCode(VAL_ekaku_end)) return;
        if (!x) continue;  // read and dropped
        if (rd.type != JD_CODE) continue;
        const int c = rd.value;
        if (c == VAL_CASENO) {
            if (rd.next() && rd.type == JD_INT) x->caseNo = int16_t(rd.value);
        } else if (c == VAL_EWORD || c == VAL_DE || c == VAL_NI || c == VAL_EINFL) {
            if (!rd.next() || rd.type != JD_BLOCK) continue;
            if (c == VAL_EWORD) {
                x->word = int16_t(ud_set_text(rec, rd.block.c_str()));
                continue;
            }
            // Inflection data without a word is dropped: the block has already been consumed, so
            // the loop simply goes on with the next value.
            if (!x->word || !einfoOf(rec, *x)) continue;
            UdEnglishInfo& e = rec->einfos[x->einfo];
            if (c == VAL_DE) e.w[1] = int16_t(ud_set_text(rec, rd.block.c_str()));
            else if (c == VAL_NI) e.w[2] = int16_t(ud_set_text(rec, rd.block.c_str()));
            else {
                // Forms joined by tabs (a leading tab) or, in older records, by commas.
                std::string s = rd.block.substr(0, 2047);
                const char sep = (!s.empty() && s[0] == '\t') ? '\t' : ',';
                if (sep == '\t') s.erase(0, 1);
                // Uses the part of speech read so far; if none has been seen, two forms are
                // assumed.
                int n = x->epos == VAL_E_V ? 4 : (x->epos == VAL_E_N ? 1 : 2);
                size_t at = 0;
                // For "big\tbigger" and n = 2, the first pass finds the tab at 3 and stores "big",
                // the second starts at 4, finds no separator, stores "bigger" and stops. Missing
                // forms leave their slots as they were, and surplus ones are ignored.
                for (int k = 0; k < n; ++k) {
                    const size_t end = s.find(sep, at);
                    const std::string form = s.substr(at, end == std::string::npos ? std::string::npos : end - at);
                    e.w[k] = int16_t(ud_set_text(rec, form.c_str()));
                    if (end == std::string::npos) break;
                    at = end + 1;
                }
            }
        } else if (c == VAL_EISINFLEX) {
            x->inflects = 1;
        } else if (c == VAL_AN) {
            x->an = int16_t(c);
        } else {
            const int kind = rd.kindOf(c);
            if (kind == IDX_GINFO || kind == UD_KIND_GEN) ud_set_short(rec, &x->ginfo, 9999, c);
            else if (kind == IDX_EPOS) x->epos = int16_t(c);
            else if (x->word && einfoOf(rec, *x)) {
                UdEnglishInfo& e = rec->einfos[x->einfo];
                // IDX_COUNT and IDX_USAGE share slot 3, matching the slots element() writes for
                // nouns and for VAL_E_A.
                if (kind == IDX_COUNT) e.w[3] = int16_t(c);
                else if (kind == IDX_NUMBER) e.w[4] = int16_t(c);
                else if (kind == IDX_INDEFINITE) e.w[5] = int16_t(c);
                else if (kind == IDX_DEFINITE) e.w[6] = int16_t(c);
                else if (kind == IDX_USAGE) e.w[3] = int16_t(c);
                else if (kind == UD_KIND_PREPPOST) e.w[2] = int16_t(c);
            }
        }
    }
}

void loadTranslation(Reader& rd, UdTranslation* t) {
    while (rd.next()) {
        if (rd.isCode(VAL_yaku_end)) return;
        if (rd.isCode(VAL_ekaku_no)) {
            // Skips the count; the elements are found by their begin markers.
            rd.next();
        } else if (rd.isCode(VAL_ekaku_begin)) {
            // The element is filled first and linked into the translation afterwards. Without a
            // cell, loadElement gets null and only reads past the data.
            const int e = t ? ud_new_one(rd.rec->elements, sizeof(UdElement)) : 0;
            loadElement(rd, e ? &rd.rec->elements[e] : nullptr);
            if (e) ud_put_one(rd.rec->elements, sizeof(UdElement), &t->elements, 9999, e);
        }
    }
}

void loadCase(Reader& rd, UdCase* c) {
    bool particle = false;
    while (rd.next()) {
        if (rd.isCode(VAL_jkaku_end)) return;
        if (!c || rd.type != JD_CODE) continue;
        const int code = rd.value;
        const int kind = rd.kindOf(code);
        if (code == VAL_NINIKAKU) c->optional = 1;
        else if (kind == IDX_POS) c->pos = int16_t(code);
        else if (kind == IDX_RINFO) ud_set_short(rd.rec, &c->rinfo, 9999, code);
        else if (kind == IDX_FEAT) {
            c->extraKind = 1;
            ud_set_short(rd.rec, &c->feat, 9999, code);
        } else if (kind == IDX_CASE && !particle) {
            particle = true;
            c->particle = int16_t(ud_set_text(rd.rec, cdtab_valtab[code].jname));
        }
    }
}

void loadPattern(Reader& rd, UdPattern* p) {
    // Cases are numbered from 1 in stored order; the number is not taken from the stream.
    int caseNo = 0;
    while (rd.next()) {
        if (rd.isCode(VAL_pattern_end)) return;
        if (rd.type != JD_CODE) continue;
        const int code = rd.value;
        if (code == VAL_jkaku_no || code == VAL_yaku_no) {
            rd.next();
        } else if (code == VAL_jkaku_begin) {
            const int c = p ? ud_new_one(rd.rec->cases, sizeof(UdCase)) : 0;
            if (c) rd.rec->cases[c].no = int16_t(++caseNo);
            loadCase(rd, c ? &rd.rec->cases[c] : nullptr);
            if (c) ud_put_one(rd.rec->cases, sizeof(UdCase), &p->cases, 9999, c);
        } else if (code == VAL_yaku_begin) {
            const int t = p ? ud_new_one(rd.rec->translations, sizeof(UdTranslation)) : 0;
            loadTranslation(rd, t ? &rd.rec->translations[t] : nullptr);
            if (t) ud_put_one(rd.rec->translations, sizeof(UdTranslation), &p->translations, 9999, t);
        } else if (p) {
            const int kind = rd.kindOf(code);
            if (kind == IDX_RINFO) ud_set_short(rd.rec, &p->rinfo, 9999, code);
            else setInfo(rd, p->info, p->pos, kind, code);
        }
    }
}

// Adds to the entry without clearing it, so several records of the same position gather their
// patterns in one entry.
void loadEntry(UdRecord* rec, int entry, JdRecord* r) {
    Reader rd{rec, r, 0, 0, {}};
    UdPosEntry& e = rec->entries[entry];
    while (rd.next()) {
        if (rd.type != JD_CODE) continue;
        const int code = rd.value;
        if (code == VAL_pattern_no) {
            rd.next();
        } else if (code == VAL_pattern_begin) {
            const int p = ud_new_one(rec->patterns, sizeof(UdPattern));
            // Must precede loadPattern, which hands this position to setInfo to decide whether mod
            // and neg apply.
            if (p) rec->patterns[p].pos = e.pos;
            loadPattern(rd, p ? &rec->patterns[p] : nullptr);
            if (p) ud_put_one(rec->patterns, sizeof(UdPattern), &e.patterns, 9999, p);
        } else {
            setInfo(rd, e.info, e.pos, rd.kindOf(code), code);
        }
    }
}

// Gives an empty string unless the offset lies past the fixed part, inside the record, and a NUL
// follows before the record ends. An unused header byte of 0 fails the first test, so it also
// reads as empty.
std::string recordText(const JdRecord* r, int field) {
    const unsigned off = r->bytes[field];
    if (off < kFixed || off >= r->len || !std::memchr(r->bytes + off, '\0', r->len - off)) return "";
    return reinterpret_cast<const char*>(r->bytes + off);
}

}  // namespace

extern "C" {

int uijd_dickind(const char* base) { return nameFits(base) ? jdm_dickind(base) : -1; }
int uijd_get_dicdesc(const char* base, int size, char* out) {
    return nameFits(base) ? jdm_get_dicdesc(base, size, out) : -1;
}
int uijd_set_dicdesc(const char* base, const char* text) { return nameFits(base) ? jdm_set_dicdesc(base, text) : -1; }
int uijd_open(const char* base) { return md_open1(base); }
int uijd_close(int slot) { return md_close1(slot); }

// Returns 0 when created, -1 on failure and -2 when the dictionary exists and overwrite is 0.
int uijd_create(const char* base, int overwrite) {
    auto lock = lockTools();
    if (!nameFits(base)) return -1;
    const char* p = jdm_makename(base, ".jdc");
    if (!p) return -1;
    if (FILE* f = std::fopen(p, "rb")) {
        std::fclose(f);
        const int kind = jdm_dickind(base);
        // An existing file of another kind is refused even with overwrite set.
        if (kind != 1) return -1;
        if (!overwrite) return -2;
    }
    try {
        auto f = std::make_unique<JdFile>();
        if (!jd_open(f.get(), base, "w", -1, 1, 1)) return -1;
        return jd_close(f.get()) == 0 ? 0 : -1;
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

int uijd_open_batch(const char* base, const char* mode, const char* kind) {
    // Only the first letter is looked at: 's' gives 0, 'o' gives 2, and anything else, null
    // included, gives 1.
    const int k = (kind && *kind == 's') ? 0 : ((kind && *kind == 'o') ? 2 : 1);
    return md_create(base, mode, k, 0);
}

// Returns the previous setting so that a caller can restore it. Only uijd_write_batch consults the
// flag; uijd_write replaces the word regardless.
int uijd_set_overwrite(int flag) {
    auto lock = lockTools();
    const int old = gOverwrite;
    gOverwrite = flag;
    return old;
}

// Replaces all records of the word and returns 1, or 0 on failure. A failure after the first
// append does not undo the records already stored.
int uijd_write(int slot, const char* word, UdRecord* rec) {
    auto lock = lockTools();
    if (!nameFits(word) || !rec) return 0;
    JdFile* f = md_jdfile(slot);
    if (!f || slot >= MD_USER_SLOTS) return 0;
    try {
        md_new_session();
        std::vector<std::vector<unsigned char>> recs;
        if (!buildAll(f, rec, word, recs)) return 0;
        // The word's present records, by position: they are marked deleted only once the new
        // ones are stored, so a failed append keeps the word.
        std::vector<JdRecord*> old;
        int state = 0;
        while (JdRecord* r = md_uread(slot, word, int(std::strlen(word)), &state)) old.push_back(r);
        for (auto& r : recs)
            if (md_write(slot, word, r.data(), int(r.size())) != 0) return 0;
        for (JdRecord* r : old)
            if (jd_delete(f, r) != 0) return 0;
        return 1;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

// Unlike uijd_write, this leaves the word's other positions alone, and with the overwrite flag off
// it adds records beside the present ones.
int uijd_write_batch(int slot, const char* word, UdRecord* rec) {
    auto lock = lockTools();
    if (!nameFits(word) || !rec) return 0;
    JdFile* f = md_jdfile(slot);
    if (!f || slot >= MD_USER_SLOTS) return 0;
    try {
        std::vector<std::vector<unsigned char>> recs;
        if (!buildAll(f, rec, word, recs)) return 0;
        // Deletes by position and inflection type, so it has to run before the writes: afterwards
        // the same keys would match the new records.
        if (gOverwrite)
            for (int i = 0; i < rec->nEntries; ++i) md_udelete1(slot, word, rec->entries[i].pos, rec->entries[i].it);
        for (auto& r : recs)
            if (md_write(slot, word, r.data(), int(r.size())) != 0) return 0;
        return 1;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int uijd_delete(int slot, const char* word) {
    auto lock = lockTools();
    if (!nameFits(word)) return 0;
    md_new_session();
    md_udelete(slot, word);
    return 1;
}

// Resets rec and fills it from the word's records, one entry per position and inflection type.
// Returns 1 if at least one entry remains, otherwise 0.
int uijd_read(int slot, const char* word, UdRecord* rec) {
    auto lock = lockTools();
    if (!nameFits(word) || !rec) return 0;
    try {
        ud_new_entry(rec, word);
        md_new_session();
        const int n = int(std::strlen(word));
        int state = 0;
        while (JdRecord* r = md_uread(slot, word, n, &state)) {
            const int L = wb::dicje::matchLength(r, word, n);
            if (L < 0) continue;
            const int pos = jdr_cc(r, r->bytes[5]);
            // A record with no inflection type counts as VAL_OO, so it can be compared with the
            // entries.
            const int it = jdr_cc(r, r->bytes[6]) ? jdr_cc(r, r->bytes[6]) : int(VAL_OO);
            int entry = -1;
            for (int i = 0; i < rec->nEntries; ++i)
                if (rec->entries[i].pos == pos && (slot < 0 || rec->entries[i].it == it)) {
                    entry = i;
                    break;
                }
            if (entry < 0) {
                // When the entry table is full, reading stops and the entries gathered so far are
                // still returned.
                if (rec->nEntries >= UD_ENTRIES) break;
                entry = rec->nEntries;
                UdPosEntry& e = rec->entries[entry];
                e = UdPosEntry{};
                // The record holds stems, so the ending is taken from the looked-up word and put
                // back on each text. For an 8-byte word and L = 1 it is the 2 bytes from offset 6,
                // undoing what stem() removed.
                const std::string ending(word + n - 2 * L, size_t(2 * L));
                e.headword = int16_t(ud_set_text(rec, (recordText(r, 8) + ending).c_str()));
                if (r->bytes[9]) e.reading = int16_t(ud_set_text(rec, (recordText(r, 9) + ending).c_str()));
                if (r->bytes[10]) e.variant = int16_t(ud_set_text(rec, (recordText(r, 10) + ending).c_str()));
                e.pos = int16_t(pos);
                e.it = int16_t(it);
                ud_store_pos(rec);
            }
            loadEntry(rec, entry, r);
            // An entry that ended up without patterns is removed again, so it neither reaches the
            // caller nor counts in the result.
            if (rec->entries[entry].patterns.count == 0) ud_dispose_pos(rec, entry, nullptr);
        }
        return rec->nEntries > 0 ? 1 : 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

// Adds stored content to the entries already in rec: it neither resets rec nor creates entries,
// and skips records matching none. The result reflects whether rec has entries, not whether a
// record was found.
int uijd_read_same_entry(int slot, const char* word, UdRecord* rec) {
    auto lock = lockTools();
    if (!nameFits(word) || !rec) return 0;
    try {
        md_new_session();
        const int n = int(std::strlen(word));
        int state = 0;
        while (JdRecord* r = md_uread(slot, word, n, &state)) {
            const int pos = jdr_cc(r, r->bytes[5]);
            const int it = jdr_cc(r, r->bytes[6]) ? jdr_cc(r, r->bytes[6]) : int(VAL_OO);
            for (int i = 0; i < rec->nEntries; ++i)
                if (rec->entries[i].pos == pos && (rec->entries[i].it ? int(rec->entries[i].it) : int(VAL_OO)) == it) {
                    loadEntry(rec, i, r);
                    break;
                }
        }
        return rec->nEntries > 0 ? 1 : 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

}  // extern "C"
