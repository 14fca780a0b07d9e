// The multi-dictionary session: slots, lookups over them and conjugation-aware matching.

#include "wb/dicje/md.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "srctool_internal.h"
#include "wb/dicje/code.h"
#include "wb/dicje/kt.h"

extern "C" {
// First slot of a search over all dictionaries. md_set_start_dic sets it to 0 or 10, and 10 leaves
// the user slots out.
int JD_Start = 0;
}

namespace {

// A handle in files counts as usable only while its open flag is set.
struct Slots {
    JdFile files[MD_SLOTS];
    bool open[MD_SLOTS] = {};
};

Slots& slots() {
    static Slots* s = new Slots();  // 12 handles of ~10 KB; lives with the process
    return *s;
}

bool usable(int slot) { return slot >= 0 && slot < MD_SLOTS && slots().open[slot]; }

// The mutex is recursive because the exported functions call each other while holding it, as
// md_open does with md_close1.
std::lock_guard<std::recursive_mutex> lockTools() { return std::lock_guard(wb::dicje::toolMutex()); }

// Expects a slot that is not open, since it does not close what is there. The flag is set only
// after jd_open succeeds, so a failed open leaves the slot free.
int openInto(int slot, const char* base, const char* mode, int kind, int wt) {
    Slots& s = slots();
    if (!jd_open(&s.files[slot], base, mode, slot, kind, wt)) return -1;
    s.open[slot] = true;
    return slot;
}

// The ending lengths the unrestricted estimate gives the word, in increasing order.
std::vector<int> endingLengths(const char* word, int n) {
    // The set removes repeats, as many rows share a length. "勉強する" gives 0, 1 and 2.
    std::set<int> lens;
    KtState st;
    kt_init(&st);
    while (kt_assume(word, n, &st)) lens.insert(kt_get_len(&st));
    return {lens.begin(), lens.end()};
}

// Position of a conjugation-aware search: li picks the ending length, cur the slot, and readState
// belongs to the file in that slot.
struct URead {
    int first = 0, last = -1, cur = 0;
    std::string word;
    std::vector<int> lens;
    size_t li = 0;
    int readState = 0;
};
// There is one such search at a time for md_uread; starting another replaces it.
URead gURead;

// Position of a plain lookup. Each of the three lookup functions has its own, so they can be
// interleaved with each other, but not two searches through the same function.
struct Look {
    int last = -1, cur = 0, readState = 0;
};
Look gLook1, gLook, gLookRev;

// The next conjugation-aware match of the word over the slots of u.
JdRecord* nextMatch(URead& u) {
    Slots& s = slots();
    // Tries the shortest ending first, and for each length goes through the slots. For "勉強する", 8
    // bytes in Shift-JIS, length 2 reads records under the 4-byte stem "勉強". On a match neither
    // cur nor li moves, so the next call goes on in the same slot.
    while (u.li < u.lens.size()) {
        const int L = u.lens[u.li];
        const int stemLen = int(u.word.size()) - 2 * L;
        while (u.cur <= u.last) {
            if (stemLen >= 0 && s.open[u.cur]) {
                while (JdRecord* r = jd_read(&s.files[u.cur], u.word.data(), stemLen, &u.readState)) {
                    // Records found by the stem may conjugate differently. Only those whose own
                    // codes give exactly this ending length are returned.
                    if (wb::dicje::matchLength(r, u.word.data(), int(u.word.size())) == L) return r;
                }
            }
            ++u.cur;
            // The read state describes a place in one file and must start again at 0 for the next
            // slot.
            u.readState = 0;
        }
        ++u.li;
        u.cur = u.first;
        u.readState = 0;
    }
    return nullptr;
}

// A negative slot means all slots from JD_Start on; otherwise the search stays in the one slot.
URead startURead(int slot, const char* word, int n) {
    URead u;
    u.first = slot < 0 ? JD_Start : slot;
    u.last = slot < 0 ? MD_SLOTS - 1 : slot;
    u.cur = u.first;
    // The word is copied, because nextMatch needs it in later calls when the caller's buffer may
    // have changed.
    u.word.assign(word, size_t(n));
    u.lens = endingLengths(word, n);
    return u;
}

// Shared stepping of the plain lookups. A zero *state starts a search and becomes 1; later calls
// go on from l and ignore first and last. After the last slot it keeps returning null until the
// caller sets the state to 0 again.
template <typename F>
JdRecord* lookOver(Look& l, int* state, int first, int last, F&& read) {
    if (*state == 0) {
        l = Look{last, first, 0};
        *state = 1;
    }
    Slots& s = slots();
    while (l.cur <= l.last) {
        if (s.open[l.cur])
            if (JdRecord* r = read(&s.files[l.cur], &l.readState)) return r;
        ++l.cur;
        l.readState = 0;
    }
    return nullptr;
}

}  // namespace

namespace wb::dicje {

// Returns the ending length that the record's own codes allow for the word, or -1 if the word
// cannot end that way or the record is missing or shorter than 16 bytes.
int matchLength(const JdRecord* r, const char* word, int n) {
    if (!r || !r->bytes || r->len < 16) return -1;
    const int pos = jdr_cc(r, r->bytes[5]);
    const int it = jdr_cc(r, r->bytes[6]);
    // The stored stem plus the word's ending must be the word: the record's text was found
    // by the stem, so only the estimate is asked which ending length fits.
    KtState st;
    kt_init(&st);
    kt_set_pos(&st, pos);
    kt_set_it(&st, it);
    if (!kt_assume(word, n, &st)) return -1;
    return kt_get_len(&st);
}

}  // namespace wb::dicje

extern "C" {

// Opens a list of names separated by spaces or commas into slots from 0 up, reading at most 255
// bytes of it. For "a, b" the empty piece between comma and space is skipped, so b gets slot 1.
// Open slots beyond the list are left as they are.
int md_open(const char* names) {
    auto lock = lockTools();
    if (!names) return -1;
    std::string list(names, strnlen(names, 255));
    int rc = 0, slot = 0;
    size_t at = 0;
    while (at < list.size()) {
        const size_t end = list.find_first_of(" ,", at);
        const std::string name = list.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? list.size() : end + 1;
        if (name.empty()) continue;
        if (slot >= MD_SLOTS) {
            rc = -1;
            break;
        }
        if (slots().open[slot]) md_close1(slot);
        // A name that fails does not use up its slot: the next name is tried there, and the result
        // is still -1.
        if (openInto(slot, name.c_str(), "r", 0, 1) < 0)
            rc = -1;
        else
            ++slot;
    }
    return rc;
}

// Only reports the lowest free user slot without reserving it, so the slot has to be filled under
// the same lock.
int md_next_id(void) {
    auto lock = lockTools();
    for (int i = 0; i < MD_USER_SLOTS; ++i)
        if (!slots().open[i]) return i;
    return -1;
}

// Kinds 1 and 2 go to a free user slot, kind 1 in mode "u" and kind 2 in mode "r". Kind 0 goes to
// slot 10 or 11, the ones searched when JD_Start is 10.
int md_open1(const char* base) {
    auto lock = lockTools();
    const int kind = jdm_dickind(base);
    if (kind == 1 || kind == 2) {
        const int slot = md_next_id();
        if (slot < 0) return -1;
        return openInto(slot, base, kind == 1 ? "u" : "r", kind, 1);
    }
    if (kind == 0) {
        for (int slot : {10, 11})
            if (!slots().open[slot]) return openInto(slot, base, "r", 0, 1);
    }
    return -1;
}

int md_create(const char* base, const char* mode, int kind, int writeThrough) {
    auto lock = lockTools();
    const int slot = md_next_id();
    if (slot < 0) return -1;
    return openInto(slot, base, mode, kind, writeThrough);
}

int md_close1(int slot) {
    auto lock = lockTools();
    if (!usable(slot)) return 0;
    // Cleared before closing, so the slot is free even when jd_close reports an error.
    slots().open[slot] = false;
    return jd_close(&slots().files[slot]);
}

int md_close(void) {
    auto lock = lockTools();
    int rc = 0;
    // A failed close is remembered but does not stop the remaining slots from being closed.
    for (int i = 0; i < MD_SLOTS; ++i)
        if (usable(i) && md_close1(i) != 0) rc = -1;
    return rc;
}

JdFile* md_jdfile(int slot) {
    auto lock = lockTools();
    return usable(slot) ? &slots().files[slot] : nullptr;
}

void md_new_session(void) { jd_clear(); }

int md_set_start_dic(int flag) {
    auto lock = lockTools();
    JD_Start = flag ? 10 : 0;
    return JD_Start;
}

// The key is read anew on each call and must be passed again, while the slot range is fixed by the
// call that starts the search.
JdRecord* md_look1(int slot, const char* key, int keyLength, int* state) {
    auto lock = lockTools();
    if (!key || !state) return nullptr;
    const int first = slot < 0 ? JD_Start : slot, last = slot < 0 ? MD_SLOTS - 1 : slot;
    return lookOver(gLook1, state, first, last,
                    [&](JdFile* f, int* rs) { return jd_read(f, key, keyLength, rs); });
}

JdRecord* md_look(const char* key, int keyLength, int* state) {
    auto lock = lockTools();
    if (!key || !state) return nullptr;
    return lookOver(gLook, state, JD_Start, MD_SLOTS - 1,
                    [&](JdFile* f, int* rs) { return jd_reads(f, key, keyLength, rs); });
}

JdRecord* md_look_rev(const char* key, int keyLength, int* state) {
    auto lock = lockTools();
    if (!key || !state) return nullptr;
    return lookOver(gLookRev, state, JD_Start, MD_SLOTS - 1,
                    [&](JdFile* f, int* rs) { return jd_reads_rev(f, key, keyLength, rs); });
}

// Once *state is set, slot and word are ignored in favour of the stored search, though word must
// still not be null. Running out of memory gives null, just like the end of the matches.
JdRecord* md_uread(int slot, const char* word, int wordLength, int* state) {
    auto lock = lockTools();
    if (!word || wordLength < 0 || !state) return nullptr;
    try {
        if (*state == 0) {
            gURead = startURead(slot, word, wordLength);
            *state = 1;
        }
        return nextMatch(gURead);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

int md_write(int slot, const char*, unsigned char* bytes, int size) {
    auto lock = lockTools();
    if (slot < 0 || slot >= MD_USER_SLOTS || !usable(slot)) return -1;
    return jd_write(&slots().files[slot], bytes, size);
}

int md_delete(int slot, const char* headword) {
    auto lock = lockTools();
    if (slot < 0 || slot >= MD_USER_SLOTS || !usable(slot)) return slot;
    if (!headword) return 0;
    int state = 0;
    const int n = int(std::strlen(headword));
    // Collected first and deleted afterwards, so that the read state is not carried on over a file
    // that is changing.
    std::vector<JdRecord*> found;
    while (JdRecord* r = jd_read(&slots().files[slot], headword, n, &state)) found.push_back(r);
    for (JdRecord* r : found) jd_delete(&slots().files[slot], r);
    return 0;
}

// After the deletion the record is released, so the caller must not use it again. If the call is
// refused, the record is not touched.
void md_delete1(int slot, JdRecord* record) {
    auto lock = lockTools();
    if (slot < 0 || slot >= MD_USER_SLOTS || !usable(slot) || !record) return;
    jd_delete(&slots().files[slot], record);
    jdr_free(record);
}

// A negative pos deletes each match whatever its codes; otherwise both codes must agree. The
// search state is local, so a running md_uread keeps its place.
int md_udelete1(int slot, const char* word, int pos, int it) {
    auto lock = lockTools();
    if (slot < 0 || slot >= MD_USER_SLOTS || !usable(slot) || !word) return -1;
    try {
        URead u = startURead(slot, word, int(std::strlen(word)));
        std::vector<JdRecord*> found;
        while (JdRecord* r = nextMatch(u)) found.push_back(r);
        // 0 and VAL_OO both mean no conjugation type, so both sides are brought to VAL_OO before
        // they are compared.
        const int wantIt = it ? it : int(VAL_OO);
        for (JdRecord* r : found) {
            const int rp = jdr_cc(r, r->bytes[5]);
            const int ri = jdr_cc(r, r->bytes[6]) ? jdr_cc(r, r->bytes[6]) : int(VAL_OO);
            if (pos < 0 || (rp == pos && ri == wantIt)) jd_delete(&slots().files[slot], r);
        }
        return 0;
    } catch (const std::bad_alloc&) {
        return -1000;
    }
}

int md_udelete(int slot, const char* word) { return md_udelete1(slot, word, -1, 0); }

}  // extern "C"
