// tejd_load: a dictionary record in the engine's pointer-based form.

#include "wb/dicje/tejd.h"

#include <cstring>
#include <string>
#include <vector>

#include "jd_internal.h"
#include "srctool_internal.h"
#include "wb/dicje/code.h"

namespace {

// Unpacks a packed dictionary record into linked C structs in a buffer that the caller owns.
// tejd_load creates the entry and steps through the record's items with Loader, whose reading
// methods descend from pattern to case slot, or to translation and its elements, and consume items
// up to their own end code. Area supplies the memory zeroed, so what the record leaves out stays 0
// or null, and a part that finds no room is dropped while reading goes on. Counts announced in the
// record size the arrays and are later cut to what arrived.
static_assert(sizeof(void*) != 8 || (sizeof(TejdEntry) == 40 && sizeof(TejdPattern) == 88 &&
                                     sizeof(TejdCase) == 48 && sizeof(TejdYaku) == 32 &&
                                     sizeof(TejdElement) == 32 && sizeof(TejdWord) == 56));

// A bump allocator: nothing is given back and at never moves down. A list that has to move is
// copied whole, and its former bytes stay behind as unused space.
struct Area {
    unsigned char* at;
    unsigned char* end;
    // The code list being extended at the top, so that a list stays consecutive.
    uint16_t** openList = nullptr;
    uint16_t* openCount = nullptr;

    // Rounds at up to align and claims n zeroed bytes: from 0x1001 with align 8 the block begins
    // at 0x1008. The second test catches an address that wrapped round. On null, at stays where it
    // was.
    void* take(size_t n, size_t align) {
        closeList();
        auto p = reinterpret_cast<uintptr_t>(at);
        p = (p + align - 1) & ~uintptr_t(align - 1);
        if (p + n > reinterpret_cast<uintptr_t>(end) || p < reinterpret_cast<uintptr_t>(at)) return nullptr;
        at = reinterpret_cast<unsigned char*>(p + n);
        std::memset(reinterpret_cast<void*>(p), 0, n);
        return reinterpret_cast<void*>(p);
    }
    template <typename T>
    T* array(size_t count) {
        return count ? static_cast<T*>(take(sizeof(T) * count, alignof(T))) : nullptr;
    }
    const char* text(const std::string& s) {
        auto* p = static_cast<char*>(take(s.size() + 1, 1));
        if (p) std::memcpy(p, s.c_str(), s.size() + 1);
        return p;
    }
    void closeList() { openList = nullptr, openCount = nullptr; }
    // Appends a code to a list: at the top when the list ends there, else the list moves up.
    void append(uint16_t*& list, uint16_t& count, uint16_t code) {
        // Growing in place is allowed only for the list last moved to the top, and only while its
        // end still meets at; otherwise the bytes behind it belong to something else.
        if (list && openList == &list && reinterpret_cast<unsigned char*>(list + count) == at) {
            if (at + 2 > end) return;
            list[count++] = code;
            at += 2;
            return;
        }
        const uint16_t* old = list;
        const uint16_t n = count;
        closeList();
        // A list of 2 codes takes 6 fresh bytes for its third. Without room it keeps its old place
        // and length, and just the new code is lost.
        auto* fresh = static_cast<uint16_t*>(take(size_t(n + 1) * 2, 2));
        if (!fresh) return;
        if (n) std::memcpy(fresh, old, size_t(n) * 2);
        fresh[n] = code;
        list = fresh;
        count = uint16_t(n + 1);
        openList = &list;
        openCount = &count;
    }
};

struct Loader {
    JdRecord* r;
    Area& a;
    int type = 0, value = 0;
    std::string block;
    // Alternative codes that chooseHead compares with the epos of a word, stored in the same form.
    // tejd_load fills them by position, so both orders must agree.
    int altEN, altED, altEV, altEA, altEQA, altEDM;

    // Overwrites type, value and block, so whatever is still needed of the current item must be
    // copied before the call. The end item and zero or negative types give false.
    bool next() {
        type = wb::dicje::detail::nextValue(r, &value, &block);
        return type != JD_END && type > 0;
    }
    bool isCode(int c) const { return type == JD_CODE && value == c; }
    // Meaningful only after a code: an integer would be looked up in the table just the same, so
    // callers test type first.
    int kind() const { return value > 0 && value < cdtab_valnum ? cdtab_valtab[value].kind : 0; }
    uint16_t alt() const { return uint16_t(cd_get_alt_code(value)); }
    int integerAfter() { return next() && type == JD_INT ? value : 0; }

    // With a null e, for an element beyond the announced count or without memory, the items are
    // still read, so the cursor ends up behind the element and the caller stays in step.
    void element(TejdElement* e) {
        while (next()) {
            if (isCode(VAL_ekaku_end)) return;
            if (!e || type != JD_CODE) continue;
            const int c = value, k = kind();
            if (c == VAL_CASENO) {
                e->caseNo = uint16_t(integerAfter());
            } else if (c == VAL_EWORD) {
                if (!next() || type != JD_BLOCK) continue;
                if (e->word) continue;
                e->word = a.array<TejdWord>(1);
                if (e->word) e->word->english = a.text(block);
            } else if (k == IDX_GINFO) {
                a.append(e->gen, e->nGen, alt());
            } else if (e->word) {
                TejdWord& w = *e->word;
                if (k == IDX_EPOS) w.epos = alt();
                else if (c == VAL_EISINFLEX) w.inflects = alt();
                else if (c == VAL_EINFL && next() && type == JD_BLOCK) w.forms = a.text(block);
                else if (k == IDX_COUNT || k == IDX_USAGE) w.countUsage = alt();
                else if (c == VAL_DE && next() && type == JD_BLOCK) w.de = a.text(block);
                else if (c == VAL_NI && next() && type == JD_BLOCK) w.ni = a.text(block);
                else if (k == IDX_NUMBER) w.number = alt();
                else if (k == IDX_DEFINITE) w.definite = alt();
                else if (k == IDX_INDEFINITE) w.indefinite = alt();
                else if (c == VAL_AN) w.an = alt();
            } else if (c == VAL_EINFL || c == VAL_DE || c == VAL_NI) {
                next();  // a block for a word that is not there: dropped
            }
        }
    }

    void translation(TejdYaku* y, int entryPos) {
        int n = 0, loaded = 0;
        while (next()) {
            if (isCode(VAL_yaku_end)) break;
            if (type != JD_CODE) continue;
            if (value == VAL_ekaku_no) {
                n = integerAfter();
                if (y && !y->elements && n > 0) {
                    y->elements = a.array<TejdElement>(size_t(n));
                    y->nElements = y->elements ? uint16_t(n) : 0;
                }
            } else if (value == VAL_ekaku_begin) {
                // Elements past the announced number go to a null target: announcing 2 and sending
                // 3 keeps the first 2.
                element(y && loaded < y->nElements ? &y->elements[loaded] : nullptr);
                ++loaded;
            } else if (y && kind() == IDX_RINFO) {
                a.append(y->rinfo, y->nRinfo, alt());
            }
        }
        if (!y) return;
        // Announcing 3 and sending 2 leaves 2, which keeps the untouched third slot out of the
        // choice of the head.
        y->nElements = uint16_t(std::min<int>(y->nElements, loaded));
        y->head = chooseHead(*y, entryPos);
    }

    // Returns the 1-based place of the head word, 0 for none. For VAL_N and VAL_D the last match
    // counts, with the last element as fallback. For other classes altEA, altEQA or altEDM beats
    // altEV, so a slot, an altEV word and an altEA word give 3. pos is the raw code, not the
    // alternative one kept in the entry.
    uint16_t chooseHead(TejdYaku& y, int pos) {
        const int n = y.nElements;
        auto epos = [&](int i) { return y.elements[i].word ? int(y.elements[i].word->epos) : -1; };
        if (n == 0) return 0;
        if (pos == VAL_N) {
            for (int i = n - 1; i >= 0; --i)
                if (epos(i) == altEN) return uint16_t(i + 1);
            // No word is marked altEN, so the last word without an epos takes that role and is
            // marked. Elements without a word give -1 and are passed over.
            for (int i = n - 1; i >= 0; --i)
                if (epos(i) == 0) {
                    y.elements[i].word->epos = uint16_t(altEN);
                    return uint16_t(i + 1);
                }
            return uint16_t(n);
        }
        if (pos == VAL_D) {
            for (int i = n - 1; i >= 0; --i)
                if (epos(i) == altED) return uint16_t(i + 1);
            return uint16_t(n);
        }
        for (int i = n - 1; i >= 0; --i)
            if (epos(i) == altEA || epos(i) == altEQA || epos(i) == altEDM) return uint16_t(i + 1);
        for (int i = 0; i < n; ++i)
            if (epos(i) == altEV) return uint16_t(i + 1);
        for (int i = 0; i < n; ++i)
            if (y.elements[i].word) return uint16_t(i + 1);
        return 0;
    }

    void caseSlot(TejdCase* c) {
        while (next()) {
            if (isCode(VAL_jkaku_end)) return;
            if (!c || type != JD_CODE) continue;
            const int k = kind();
            if (k == IDX_POS) c->pos = alt();
            else if (value == VAL_NINIKAKU) c->optional = alt();
            else if (k == IDX_FEAT) a.append(c->feat, c->nFeat, alt());
            else if (k == IDX_CASE) a.append(c->particles, c->nParticles, alt());
            else if (k == IDX_RINFO) a.append(c->rinfo, c->nRinfo, alt());
        }
    }

    // Nested cases and translations must be consumed even when p is null, so their branches come
    // before the test of p. Once an array exists, a repeated count is ignored, because loaded
    // parts already live there.
    void pattern(TejdPattern* p, int entryPos) {
        int cases = 0, yakus = 0;
        while (next()) {
            if (isCode(VAL_pattern_end)) break;
            if (type != JD_CODE) continue;
            const int c = value, k = kind();
            if (c == VAL_jkaku_no) {
                const int n = integerAfter();
                if (p && !p->cases && n > 0) {
                    p->cases = a.array<TejdCase>(size_t(n));
                    p->nCases = p->cases ? uint16_t(n) : 0;
                }
            } else if (c == VAL_jkaku_begin) {
                caseSlot(p && cases < p->nCases ? &p->cases[cases] : nullptr);
                ++cases;
            } else if (c == VAL_yaku_no) {
                const int n = integerAfter();
                if (p && !p->yakus && n > 0) {
                    p->yakus = a.array<TejdYaku>(size_t(n));
                    p->nYaku = p->yakus ? uint16_t(n) : 0;
                }
            } else if (c == VAL_yaku_begin) {
                translation(p && yakus < p->nYaku ? &p->yakus[yakus] : nullptr, entryPos);
                ++yakus;
            } else if (!p) {
                continue;
            } else if (k == IDX_RINFO) {
                a.append(p->rinfo, p->nRinfo, alt());
            } else if (k == IDX_FEAT) {
                a.append(p->feat, p->nFeat, alt());
            } else if (k == IDX_UNMODIFIED) {
                p->flag = alt();
            } else if (k == IDX_NOUN_TYPE) {
                // flag is shared with the IDX_UNMODIFIED branch, and the later code wins. Here it
                // is 1 for VAL_PROPER and 0 for other noun types.
                p->flag = c == VAL_PROPER ? 1 : 0;
            } else if (k == IDX_PERSON || k == IDX_FNEG || k == IDX_JAAT) {
                p->personNeg = alt();
            } else if (k == IDX_SEX || k == IDX_TENSE) {
                p->genderTense = alt();
            } else if (k == IDX_JSPEC) {
                p->ident = integerAfter();
            }
        }
        if (p) {
            p->nCases = uint16_t(std::min<int>(p->nCases, cases));
            p->nYaku = uint16_t(std::min<int>(p->nYaku, yakus));
        }
    }
};

}  // namespace

// Returns the first free byte behind what was built; if nothing was built, it returns area and
// *out is null. The entry points to the record and into its bytes, so the record must outlive it.
// The record's cursor is moved.
extern "C" unsigned char* tejd_load(JdRecord* record, unsigned char* area, int areaSize, TejdEntry** out) {
    std::lock_guard lock(wb::dicje::toolMutex());
    if (out) *out = nullptr;
    if (!area || areaSize <= 0) return area;
    Area a{area, area + areaSize};
    if (!record || !record->bytes || record->len < 16) return area;
    auto* e = a.array<TejdEntry>(1);
    if (!e) return area;  // no room for the entry: nothing is built
    e->record = record;
    const unsigned off = record->bytes[8];
    // The headword is used in place, hence the demand for a terminator inside the record. An
    // offset that fails the test leaves it null.
    if (off >= 16 && off < record->len && std::memchr(record->bytes + off, '\0', record->len - off))
        e->headword = reinterpret_cast<const char*>(record->bytes + off);
    const int pos = jdr_cc(record, record->bytes[5]);
    e->pos = uint16_t(cd_get_alt_code(pos));
    e->it = uint16_t(cd_get_alt_code(jdr_cc(record, record->bytes[6])));
    Loader l{record, a, 0, 0, {}, cd_get_alt_code(VAL_E_N), cd_get_alt_code(VAL_E_D), cd_get_alt_code(VAL_E_V),
             cd_get_alt_code(VAL_E_A), cd_get_alt_code(VAL_E_QA), cd_get_alt_code(VAL_E_DM)};
    record->cursor = record->bytes + std::min<unsigned>(record->bytes[4], record->len);
    int n = 0, loaded = 0;
    bool category = false;
    TejdPattern* patterns = nullptr;
    while (l.next()) {
        if (l.type != JD_CODE) continue;
        if (l.value == VAL_pattern_no) {
            n = l.integerAfter();
            if (!patterns && !category && n > 0) {
                patterns = a.array<TejdPattern>(size_t(n));
                e->patterns = patterns;
                e->nPatterns = patterns ? uint16_t(n) : 0;
            }
        } else if (l.value == VAL_pattern_begin) {
            l.pattern(!category && patterns && loaded < e->nPatterns ? &patterns[loaded] : nullptr, pos);
            ++loaded;
        } else if (l.kind() == IDX_CATCODE) {
            // From here on pos is 0xFFFF, further patterns are read without being stored, and a
            // VAL_EWORD block makes the patterns pointer a plain string. Code that uses patterns
            // must therefore look at pos first.
            category = true;
            e->pos = 0xFFFF;
            e->it = l.alt();
        } else if (category && l.value == VAL_EWORD) {
            if (l.next() && l.type == JD_BLOCK) {
                e->patterns = const_cast<char*>(a.text(l.block));
                e->nPatterns = 0;
            }
        }
    }
    if (!category) e->nPatterns = uint16_t(std::min<int>(e->nPatterns, loaded));
    if (out) *out = e;
    return a.at;
}
