// The user-dictionary record: pools, text area, code cells, entries, patterns and
// translations.

#include "wb/dicje/ud.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "sjis_util.h"
#include "wb/dicje/code.h"
#include "wb/dicje/kt.h"

extern "C" {
// Holds a user-dictionary record in fixed pools whose entries refer to each other by 16-bit index,
// with texts in one compacting area addressed by id. Index 0 of a pool is no entry but the head of
// its free list; free links are negative or 0, links within a list positive or 0. A pattern or
// translation is built apart, named by curPattern or curTranslation, then checked and linked into
// its owner by the ud_store and ud_change functions, which zero that field. Failures return 0 or
// -1, and many leave a code here, which ud_error_msg turns into text.
thread_local int UijdErr = 0;
}

namespace {

using wb::dicje::sjisOf;

// Treats the first two bytes of an entry as its link, so every pool type must keep its int16_t
// link as the first member.
int16_t& linkOf(void* pool, int size, int i) {
    return *reinterpret_cast<int16_t*>(static_cast<unsigned char*>(pool) + size_t(i) * size_t(size));
}
int16_t linkOf(const void* pool, int size, int i) {
    return *reinterpret_cast<const int16_t*>(static_cast<const unsigned char*>(pool) + size_t(i) * size_t(size));
}

template <typename T>
int take(T* pool, int err = 1) {
    const int i = ud_new_one(pool, int(sizeof(T)));
    if (!i && err != 1) UijdErr = err;
    return i;
}

// Gives back the slot alone. Texts, cells and lists that the entry names must be disposed of
// first, and its link read first if a walk is to go on.
template <typename T>
void give(T* pool, int i) {
    ud_release_one(pool, int(sizeof(T)), i);
}

// Turns a 0-based place in the list into a pool index. A place outside the list gives 0, which is
// never a valid entry.
template <typename T>
int nth(const T* pool, const UdList& list, int n) {
    if (n < 0 || n >= list.count) return 0;
    return ud_get_one(pool, int(sizeof(T)), list.head, n);
}

// Unlinks entry i from a list of the pool.
template <typename T>
void unlink(T* pool, UdList& list, int i) {
    if (list.head == i) {
        list.head = pool[i].link;
    } else {
        // The guard ends the walk even if the links should form a ring.
        for (int c = list.head, guard = 0; c > 0 && guard < 10000; c = pool[c].link, ++guard)
            if (pool[c].link == i) {
                pool[c].link = pool[i].link;
                break;
            }
    }
    if (list.count > 0) --list.count;
}

// Replaces entry old by entry fresh in the list.
template <typename T>
void replace(T* pool, UdList& list, int old, int fresh) {
    // The new entry takes over the link before anything points to it. The list length stays the
    // same, and the caller still has to release the old entry.
    pool[fresh].link = pool[old].link;
    if (list.head == old) {
        list.head = int16_t(fresh);
        return;
    }
    for (int c = list.head, guard = 0; c > 0 && guard < 10000; c = pool[c].link, ++guard)
        if (pool[c].link == old) {
            pool[c].link = int16_t(fresh);
            return;
        }
}

bool isPos(int code, std::initializer_list<int> set) {
    return std::find(set.begin(), set.end(), code) != set.end();
}

// The word class decides how many members of w hold text ids, so epos must still be the class
// under which the info was filled. Other classes own no texts here.
void disposeInfoTexts(UdRecord* rec, UdEnglishInfo& e, int epos) {
    int n = 0;
    if (epos == VAL_E_N) n = 3;
    else if (epos == VAL_E_V) n = 4;
    else if (epos == VAL_E_A || epos == VAL_E_D) n = 2;
    for (int k = 0; k < n; ++k) ud_dispose_text(rec, e.w[k]);
}

// Leaves the translations alone, because ud_change_patt and ud_dispose_patt pass them on to a new
// owner.
void disposePatternParts(UdRecord* rec, UdPattern& p) {
    for (int c = p.cases.head, k = 0; c > 0 && k < p.cases.count; ++k) {
        // Read before the disposal, which replaces the link with one of the free list. The other
        // disposal loops do the same.
        const int next = rec->cases[c].link;
        ud_dispose_case(rec, c);
        c = next;
    }
    p.cases = {};
    ud_dispose_short(rec, &p.rinfo);
    ud_dispose_jinfo(rec, &p.info, p.pos);
}

void disposeTranslations(UdRecord* rec, UdList& list) {
    for (int t = list.head, k = 0; t > 0 && k < list.count; ++k) {
        const int next = rec->translations[t].link;
        ud_dispose_translation(rec, t);
        t = next;
    }
    list = {};
}

void disposePatterns(UdRecord* rec, UdList& list) {
    for (int p = list.head, k = 0; p > 0 && k < list.count; ++k) {
        const int next = rec->patterns[p].link;
        disposePatternParts(rec, rec->patterns[p]);
        disposeTranslations(rec, rec->patterns[p].translations);
        give(rec->patterns, p);
        p = next;
    }
    list = {};
}

}  // namespace

extern "C" {

// The place in the table is the error code, so 14 gives the message about a case number the
// pattern lacks, and new messages belong at the end. The texts are converted once and stay valid
// for the rest of the run. Codes outside 1 to 18 give null.
const char* ud_error_msg(int code) {
    static const std::vector<std::string> texts = [] {
        const char* t[] = {
            nullptr,
            "これ以上、訳語を追加できません",
            "品詞テーブルが一杯になりました",
            "パターンテーブルが一杯になりました",
            "テキストエリアが一杯になりました",
            "コードエリアが一杯になりました",
            "不明なコードがあります",
            "登録内容の記述に誤りがあります",
            "指定項目の組合せが間違っています",
            "格番号が順番に並んでいません",
            "サポートしていません",
            "先頭が *, +, = で始まっていません",
            "同じ種類のデータを２度以上記述しています",
            "活用形または単位のデータが足りません",
            "日本語パターンにない格番号を記述しています",
            "品詞、活用型の推定ができませんでした。\nもう一度連体形で入力して下さい",
            "品詞と活用型の組合せが間違っています",
            "これ以上、訳語を追加できません",
            "訳語で記述されていない格番号があります",
        };
        std::vector<std::string> v;
        for (const char* s : t) v.push_back(s ? sjisOf(s) : std::string());
        return v;
    }();
    if (code <= 0 || code >= int(texts.size())) return nullptr;
    return texts[size_t(code)].c_str();
}

// --- text area ----------------------------------------------------------------------------

UdTextArea* new_iarea(int bytes, int slots) {
    // Ids start at 1 and are stored as int16_t by the record, hence the upper limit on slots and
    // the extra element in the slot array.
    if (bytes < 2 || slots < 1 || slots > 32767) return nullptr;
    auto* a = new (std::nothrow) UdTextArea{};
    if (!a) return nullptr;
    a->text = new (std::nothrow) char[size_t(bytes)];
    a->slot = new (std::nothrow) int32_t[size_t(slots) + 1];
    if (!a->text || !a->slot) {
        free_iarea(a);
        return nullptr;
    }
    a->bytes = bytes;
    a->slots = slots;
    init_iarea(a);
    return a;
}

void free_iarea(UdTextArea* a) {
    if (!a) return;
    delete[] a->text;
    delete[] a->slot;
    delete a;
}

// A slot above 0 is the offset of a live text; a negative one names the next free id; 0 ends the
// free chain. With 3 slots they start as -2, -3 and 0, with freeHead at 1. Leaving offset 0 unused
// is what lets the sign tell live from free.
void init_iarea(UdTextArea* a) {
    if (!a) return;
    std::memset(a->text, 0, size_t(a->bytes));
    a->used = 1;  // offset 0 is never used
    a->slot[0] = 0;
    for (int i = 1; i <= a->slots; ++i) a->slot[i] = i < a->slots ? -(i + 1) : 0;
    a->freeHead = 1;
}

int ia_put_text(UdTextArea* a, const char* text) {
    if (!a || !text) return 0;
    const int len = int(std::strlen(text));
    // The terminator needs a byte too: with 10 bytes and 5 used, a text of 4 fits exactly and one
    // of 5 is refused. Nothing changes on refusal.
    if (a->bytes - a->used <= len || a->freeHead == 0) return 0;
    const int id = a->freeHead;
    a->freeHead = -a->slot[id];
    a->slot[id] = a->used;
    std::memcpy(a->text + a->used, text, size_t(len) + 1);
    a->used += len + 1;
    return id;
}

static bool validId(const UdTextArea* a, int id) { return a && id >= 1 && id <= a->slots && a->slot[id] > 0; }

// Closes the gap at once, so the area stays dense and ids of other texts stay valid, while
// pointers to them do not. Removing a 3-byte text at offset 1 moves the one at 4 down to 1. An
// invalid or already freed id is ignored.
void ia_remove_text(UdTextArea* a, int id) {
    if (!validId(a, id)) return;
    const int off = a->slot[id];
    const int n = int(std::strlen(a->text + off)) + 1;
    // The gap moves onto the text: the texts after it shift down.
    std::memmove(a->text + off, a->text + off + n, size_t(a->used - off - n));
    a->used -= n;
    for (int i = 1; i <= a->slots; ++i)
        if (a->slot[i] > off) a->slot[i] -= n;
    // The freed id goes to the front of the chain and is the next one handed out.
    a->slot[id] = a->freeHead ? -a->freeHead : 0;
    a->freeHead = id;
}

// Opens width bytes at offset without clearing them. A text that starts exactly at offset moves
// behind the gap, hence >= in the loop. On -1 nothing has moved.
int ia_append_gap(UdTextArea* a, int offset, int width) {
    if (!a || width < 0 || offset < 1 || offset > a->used || a->bytes - a->used <= width) return -1;
    std::memmove(a->text + offset + width, a->text + offset, size_t(a->used - offset));
    a->used += width;
    for (int i = 1; i <= a->slots; ++i)
        if (a->slot[i] >= offset) a->slot[i] += width;
    return 0;
}

// Replaces a text under the same id; on 0 the old text is untouched. Changing "ab" at offset 1 to
// "abcd" gives a growth of 2, so the texts from offset 4 on move to 6. A shorter text gives a
// negative growth and pulls them down. The new text must lie outside the area, whose contents
// shift before it is copied.
int ia_renew_text(UdTextArea* a, int id, const char* text) {
    if (!validId(a, id) || !text) return 0;
    const int off = a->slot[id];
    const int oldLen = int(std::strlen(a->text + off));
    const int newLen = int(std::strlen(text));
    const int growth = newLen - oldLen;
    if (growth >= a->bytes - a->used) return 0;
    const int after = off + oldLen + 1;
    // The tail has to move first, or a longer text would overwrite the start of the next one.
    std::memmove(a->text + after + growth, a->text + after, size_t(a->used - after));
    a->used += growth;
    for (int i = 1; i <= a->slots; ++i)
        if (a->slot[i] > off) a->slot[i] += growth;
    std::memcpy(a->text + off, text, size_t(newLen) + 1);
    return id;
}

// --- code cells ---------------------------------------------------------------------------

void init_cell_list(UdCell* cells, int count) {
    if (!cells || count < 1) return;
    cells[0].value = int16_t(count);
    cells[0].link = count > 1 ? -1 : 0;
    for (int i = 1; i < count; ++i) {
        cells[i].value = 0;
        cells[i].link = int16_t(i + 1 < count ? -(i + 1) : 0);
    }
}

int get_new_cell(UdCell* cells) {
    if (!cells) return 0;
    const int i = -cells[0].link;
    if (i <= 0 || i >= cells[0].value) return 0;
    cells[0].link = cells[i].link;
    cells[i] = UdCell{0, 0};
    return i;
}

// Returns the cell that followed in the list, or 0 at its end, so a caller can free a whole list
// by feeding the result back in.
int release_cell(UdCell* cells, int cell) {
    if (!cells || cell < 1 || cell >= cells[0].value) return 0;
    const int next = cells[cell].link > 0 ? cells[cell].link : 0;
    cells[cell].link = cells[0].link;
    cells[0].link = int16_t(-cell);
    return next;
}

// Inserts behind the cell at position, or in front when position is negative: X at 0 in A B C
// gives A X B C. A position past the end appends, which is why callers pass 9999. The result is
// the new head and must be stored.
int append_cell_list(UdCell* cells, int head, int position, int cell) {
    if (!cells || cell < 1) return head;
    if (head <= 0) {
        cells[cell].link = 0;
        return cell;
    }
    if (position < 0) {
        cells[cell].link = int16_t(head);
        return cell;
    }
    int cur = head;
    for (int k = 0; k < position && cells[cur].link > 0; ++k) cur = cells[cur].link;
    cells[cell].link = cells[cur].link > 0 ? cells[cur].link : 0;
    cells[cur].link = int16_t(cell);
    return head;
}

// A place past the end gives the last cell, unlike ud_get_one, which gives 0.
int get_cell_from_list(const UdCell* cells, int head, int n) {
    if (!cells || head < 1 || head >= cells[0].value) return 0;
    int cur = head;
    for (int k = 0; k < n && cells[cur].link > 0 && cells[cur].link < cells[0].value; ++k) cur = cells[cur].link;
    return cur;
}

// --- pools --------------------------------------------------------------------------------

void ud_init_pool(void* pool, int size, int count) {
    // One entry is spent on the free-list head, so a pool of count entries can hand out count - 1.
    if (!pool || count < 1) return;
    std::memset(pool, 0, size_t(size) * size_t(count));
    linkOf(pool, size, 0) = int16_t(count > 1 ? -1 : 0);
    for (int i = 1; i < count; ++i) linkOf(pool, size, i) = int16_t(i + 1 < count ? -(i + 1) : 0);
}

int ud_new_one(void* pool, int size) {
    if (!pool) return 0;
    const int i = -linkOf(pool, size, 0);
    if (i <= 0) {
        UijdErr = 1;
        return 0;
    }
    // The free list must advance before the entry is zeroed, since its link leads to the next free
    // one. Zeroing also leaves the lists and ids of the new entry empty.
    linkOf(pool, size, 0) = linkOf(pool, size, i);
    std::memset(static_cast<unsigned char*>(pool) + size_t(i) * size_t(size), 0, size_t(size));
    return i;
}

void ud_release_one(void* pool, int size, int index) {
    if (!pool || index < 1) return;
    linkOf(pool, size, index) = linkOf(pool, size, 0);
    linkOf(pool, size, 0) = int16_t(-index);
}

// Inserts behind the entry at position and returns the place the new one got: position 1 in a list
// of 3 gives 2, position 9 gives 3. A negative position puts it in front; an empty list ignores
// position. Both of these return 0.
int ud_put_one(void* pool, int size, UdList* list, int position, int index) {
    if (!pool || !list || index < 1) return -1;
    if (list->head <= 0) {
        linkOf(pool, size, index) = 0;
        list->head = int16_t(index);
        list->count = 1;
        return 0;
    }
    if (position < 0) {
        linkOf(pool, size, index) = list->head;
        list->head = int16_t(index);
        ++list->count;
        return 0;
    }
    int cur = list->head, walked = 0;
    while (walked < position && linkOf(pool, size, cur) > 0) {
        cur = linkOf(pool, size, cur);
        ++walked;
    }
    const int16_t next = linkOf(pool, size, cur);
    linkOf(pool, size, index) = next > 0 ? next : 0;
    linkOf(pool, size, cur) = int16_t(index);
    ++list->count;
    return walked + 1;
}

int ud_get_one(const void* pool, int size, int head, int n) {
    if (!pool || head < 1 || n < 0) return 0;
    int cur = head;
    for (int k = 0; k < n; ++k) {
        cur = linkOf(pool, size, cur);
        if (cur <= 0) return 0;
    }
    return cur;
}

// --- record -------------------------------------------------------------------------------

UdRecord* ud_alloc(void) {
    auto* rec = new (std::nothrow) UdRecord{};
    if (!rec) return nullptr;
    rec->area = new_iarea(UD_TEXT_BYTES, UD_TEXT_SLOTS);
    if (!rec->area) {
        delete rec;
        return nullptr;
    }
    ud_clear(rec);
    return rec;
}

void ud_free(UdRecord* rec) {
    if (!rec) return;
    free_iarea(rec->area);
    delete rec;
}

// Resets the pools without walking any list, so every index and text id taken from the record
// before is void afterwards.
void ud_clear(UdRecord* rec) {
    if (!rec) return;
    UdTextArea* area = rec->area;
    rec->headword = rec->nEntries = rec->curPattern = rec->curTranslation = 0;
    std::memset(rec->entries, 0, sizeof rec->entries);
    ud_init_pool(rec->patterns, sizeof(UdPattern), UD_PATTERNS);
    ud_init_pool(rec->cases, sizeof(UdCase), UD_CASES);
    ud_init_pool(rec->translations, sizeof(UdTranslation), UD_TRANSLATIONS);
    ud_init_pool(rec->elements, sizeof(UdElement), UD_ELEMENTS);
    ud_init_pool(rec->einfos, sizeof(UdEnglishInfo), UD_EINFOS);
    init_cell_list(rec->cells, UD_CELLS);
    init_iarea(area);
}

// Clears the record first, so headword must not point into this record's own text area. A result
// of 0 means the text found no room.
int ud_new_entry(UdRecord* rec, const char* headword) {
    if (!rec) return 0;
    ud_clear(rec);
    rec->headword = int16_t(ud_set_text(rec, headword));
    return rec->headword;
}

// The pointer goes into the text area and holds only until texts are removed, renewed or shifted;
// keep the id instead.
const char* ud_text(const UdRecord* rec, int id) {
    if (!rec || !validId(rec->area, id)) return nullptr;
    return rec->area->text + rec->area->slot[id];
}

// Null is stored as an empty text with an id of its own, so 0 always means failure.
int ud_set_text(UdRecord* rec, const char* text) {
    if (!rec) return 0;
    const int id = ia_put_text(rec->area, text ? text : "");
    if (!id) UijdErr = 4;
    return id;
}

void ud_dispose_text(UdRecord* rec, int id) {
    if (rec) ia_remove_text(rec->area, id);
}

int ud_set_short(UdRecord* rec, UdList* list, int position, int code) {
    if (!rec || !list) return 0;
    const int cell = get_new_cell(rec->cells);
    if (!cell) {
        UijdErr = 5;
        return 0;
    }
    rec->cells[cell].value = int16_t(code);
    list->head = int16_t(append_cell_list(rec->cells, list->head, position, cell));
    ++list->count;
    return 1;
}

int ud_get_short(const UdRecord* rec, const UdList* list, int index) {
    if (!rec || !list || list->count <= 0 || list->head <= 0) return 0;
    // An index past the end is cut to the last code: with 3 codes, 7 reads the third.
    const int cell = get_cell_from_list(rec->cells, list->head, std::min(index, list->count - 1));
    return cell ? rec->cells[cell].value : 0;
}

void ud_dispose_short(UdRecord* rec, UdList* list) {
    if (!rec || !list) return;
    int cell = list->head;
    for (int k = 0; k < list->count && cell > 0; ++k) cell = release_cell(rec->cells, cell);
    *list = {};
}

// Only counts the entry. Its contents must already stand in entries[nEntries], the work slot that
// ud_default_pos fills and ud_change_pos reads.
int ud_store_pos(UdRecord* rec) {
    if (!rec) return -1;
    if (rec->nEntries >= UD_ENTRIES) {
        UijdErr = 2;
        return -1;
    }
    return rec->nEntries++;
}

// Lets kt_assume work out class and inflection from the headword, with pos preset when it is not
// 0. The entry shares the headword id of the record, which is why ud_dispose_pos does not remove
// that text.
int ud_default_pos(UdRecord* rec, int pos) {
    if (!rec) return -1;
    if (rec->nEntries >= UD_ENTRIES) {
        UijdErr = 2;
        return -1;
    }
    const char* head = ud_text(rec, rec->headword);
    KtState st;
    kt_init(&st);
    if (pos) kt_set_pos(&st, pos);
    if (!head || !kt_assume(head, int(std::strlen(head)), &st)) {
        UijdErr = 15;
        return -1;
    }
    UdPosEntry& e = rec->entries[rec->nEntries];
    e = UdPosEntry{};
    e.headword = rec->headword;
    e.pos = int16_t(kt_get_pos(&st));
    e.it = int16_t(kt_get_it(&st));
    return ud_store_pos(rec);
}

// Gives a pattern of the listed classes its first case if it has none; other classes pass
// unchanged. VAL_JSKAK and VAL_JSTAI allow one case at most, and the case added for them has no
// particle. Returns 0 when the pattern must not be linked.
int ud_check_patt(UdRecord* rec, int pattern) {
    if (!rec || pattern < 1 || pattern >= UD_PATTERNS) return 0;
    UdPattern& p = rec->patterns[pattern];
    if (!isPos(p.pos, {VAL_JSKAK, VAL_JSTAI, VAL_V, VAL_A, VAL_AD})) return 1;
    if ((p.pos == VAL_JSKAK || p.pos == VAL_JSTAI) && p.cases.count > 1) {
        UijdErr = 7;
        return 0;
    }
    if (p.cases.count > 0) return 1;
    const int c = ud_new_one(rec->cases, sizeof(UdCase));
    if (!c) return 0;
    rec->cases[c].no = 1;
    if (isPos(p.pos, {VAL_V, VAL_A, VAL_AD})) {
        rec->cases[c].particle = int16_t(ud_set_text(rec, sjisOf("が").c_str()));
        if (!rec->cases[c].particle) {
            // The case is not in any list yet, so its slot has to be returned here.
            give(rec->cases, c);
            return 0;
        }
    }
    ud_put_one(rec->cases, sizeof(UdCase), &p.cases, -1, c);
    return 1;
}

// Links the pattern named by curPattern and returns its place in the entry. If the check fails,
// curPattern keeps its value and the pattern stays unlinked.
int ud_store_patt(UdRecord* rec, int entry, int position) {
    if (!rec || entry < 0 || entry >= UD_ENTRIES || rec->curPattern <= 0) {
        UijdErr = 7;
        return -1;
    }
    const int p = rec->curPattern;
    if (!ud_check_patt(rec, p)) return -1;
    const int r = ud_put_one(rec->patterns, sizeof(UdPattern), &rec->entries[entry].patterns, position, p);
    rec->curPattern = 0;
    return r;
}

int ud_default_patt(UdRecord* rec, int entry, int position) {
    if (!rec || entry < 0 || entry >= UD_ENTRIES) return -1;
    const int p = ud_new_one(rec->patterns, sizeof(UdPattern));
    if (!p) {
        UijdErr = 3;
        return -1;
    }
    rec->patterns[p].pos = rec->entries[entry].pos;
    if (!ud_check_patt(rec, p)) {
        give(rec->patterns, p);
        return -1;
    }
    return ud_put_one(rec->patterns, sizeof(UdPattern), &rec->entries[entry].patterns, position, p);
}

// Completes and checks the translation named by curTranslation before linking it: the head word
// gets a class if no word has one, missing slots are added, and every case of the pattern must be
// used. On failure curTranslation stays set and the translation is not linked.
int ud_store_yaku(UdRecord* rec, int entry, int patternPosition, int position) {
    if (!rec || entry < 0 || entry >= UD_ENTRIES || rec->curTranslation <= 0) {
        UijdErr = 7;
        return -1;
    }
    UdPosEntry& e = rec->entries[entry];
    int pi = nth(rec->patterns, e.patterns, patternPosition);
    if (!pi) {
        // The place returned can differ from the one asked for: place 3 in an empty list becomes
        // 0, so the lookup is repeated with the result.
        const int at = ud_default_patt(rec, entry, patternPosition);
        if (at < 0) return -1;
        pi = nth(rec->patterns, e.patterns, at);
        if (!pi) return -1;
    }
    UdPattern& p = rec->patterns[pi];
    UdTranslation& t = rec->translations[rec->curTranslation];
    const int C = p.cases.count;
    const int P = p.pos;
    // Indexed by case number from 1. The minimum of 1 keeps used[1] present for slot() even when
    // the pattern has no cases.
    std::vector<bool> used(size_t(std::max(C, 1)) + 1, false);
    bool typed = false, anyCase = false;
    int head = 0;
    bool numberedFirst = false;
    int k = 0;
    for (int el = t.elements.head; el > 0 && k < t.elements.count; el = rec->elements[el].link, ++k) {
        const UdElement& x = rec->elements[el];
        if (x.word) {
            if (x.epos) typed = true;
            // The head is the first word for VAL_V and the last word otherwise: "take off" yields
            // "take", and "red car" as a noun yields "car".
            if (P == VAL_V ? head == 0 : true) head = el;
        } else {
            if (k == 0 && x.caseNo) numberedFirst = true;
            if (x.caseNo) {
                if (x.caseNo > C) {
                    UijdErr = 14;
                    return -1;
                }
                used[size_t(x.caseNo)] = true;
                anyCase = true;
            }
        }
    }
    if (!typed && head) {
        int epos = VAL_E_P;
        if (P == VAL_V) epos = VAL_E_V;
        else if (P == VAL_D) epos = VAL_E_D;
        else if (P == VAL_N) epos = VAL_E_N;
        else if (P == VAL_A || P == VAL_AD) epos = VAL_E_A;
        rec->elements[head].epos = int16_t(epos);
    }
    // Adds an element for case 1 and marks that case as used, so the completeness test below
    // accepts it.
    auto slot = [&](int where) {
        const int s = ud_new_one(rec->elements, sizeof(UdElement));
        if (!s) return false;
        rec->elements[s].caseNo = 1;
        ud_put_one(rec->elements, sizeof(UdElement), &t.elements, where, s);
        used[1] = true;
        return true;
    };
    if (P != VAL_D && P != VAL_N && !numberedFirst) {
        if (P == VAL_V) {
            if (!slot(-1)) return -1;
        } else if (P == VAL_A || P == VAL_AD) {
            // Both insertions go to the front, so "be" must come before the slot: "happy" becomes
            // case 1, "be", "happy".
            const int be = ud_new_one(rec->elements, sizeof(UdElement));
            if (!be) return -1;
            rec->elements[be].word = int16_t(ud_set_text(rec, "be"));
            if (!rec->elements[be].word) {
                give(rec->elements, be);
                return -1;
            }
            rec->elements[be].epos = VAL_E_V;
            ud_put_one(rec->elements, sizeof(UdElement), &t.elements, -1, be);
            if (!slot(-1)) return -1;
        } else if (!anyCase) {
            // Other classes get their slot at the end, and only if no case number was given at
            // all.
            if (!slot(9999)) return -1;
        }
    }
    // A pattern with 2 cases whose translation mentions only case 1 stops here with error 18.
    for (int n = 1; n <= C; ++n)
        if (!used[size_t(n)]) {
            UijdErr = 18;
            return -1;
        }
    const int r = ud_put_one(rec->translations, sizeof(UdTranslation), &p.translations, position, rec->curTranslation);
    rec->curTranslation = 0;
    return r;
}

// Overwrites an entry with the one in the work slot but keeps its patterns. A text id found in
// both entries is not removed, as the new contents still use it. The work slot is then blanked
// without disposal, since its texts now belong to the entry.
int ud_change_pos(UdRecord* rec, int entry) {
    if (!rec || entry < 0 || entry >= rec->nEntries || rec->nEntries >= UD_ENTRIES) return -1;
    UdPosEntry& old = rec->entries[entry];
    UdPosEntry& work = rec->entries[rec->nEntries];
    if (old.reading && old.reading != work.reading) ud_dispose_text(rec, old.reading);
    if (old.variant && old.variant != work.variant) ud_dispose_text(rec, old.variant);
    ud_dispose_jinfo(rec, &old.info, old.pos);
    const UdList keep = old.patterns;
    old = work;
    old.patterns = keep;
    work = UdPosEntry{};
    return entry;
}

int ud_change_patt(UdRecord* rec, int entry, int patternPosition) {
    if (!rec || entry < 0 || entry >= UD_ENTRIES || rec->curPattern <= 0) return -1;
    UdList& list = rec->entries[entry].patterns;
    const int old = nth(rec->patterns, list, patternPosition);
    if (!old) return -1;
    const int fresh = rec->curPattern;
    // Checked before the list is touched, so a refused pattern leaves the old one in place.
    if (!ud_check_patt(rec, fresh)) return -1;
    rec->patterns[fresh].translations = rec->patterns[old].translations;
    rec->patterns[old].translations = {};
    // The old entry has to leave the list before its slot is released, because the release
    // overwrites the link that replace() copies.
    replace(rec->patterns, list, old, fresh);
    disposePatternParts(rec, rec->patterns[old]);
    give(rec->patterns, old);
    rec->curPattern = 0;
    return patternPosition;
}

// Swaps in the translation as it stands; the completion and case checks of ud_store_yaku are not
// run.
int ud_change_yaku(UdRecord* rec, int entry, int patternPosition, int position) {
    if (!rec || entry < 0 || entry >= UD_ENTRIES || rec->curTranslation <= 0) return -1;
    const int pi = nth(rec->patterns, rec->entries[entry].patterns, patternPosition);
    if (!pi) return -1;
    UdList& list = rec->patterns[pi].translations;
    const int old = nth(rec->translations, list, position);
    if (!old) return -1;
    replace(rec->translations, list, old, rec->curTranslation);
    ud_dispose_translation(rec, old);
    rec->curTranslation = 0;
    return position;
}

// With keep, the patterns go to the caller and the entry stays in its place without them. Without
// keep, everything is released and later entries move down one index, so indexes held by callers
// change. The work slot moves along: removing entry 1 of 3 shifts it from 3 to 2.
int ud_dispose_pos(UdRecord* rec, int entry, UdList* keep) {
    if (!rec || entry < 0 || entry >= UD_ENTRIES) return -1;
    UdPosEntry& e = rec->entries[entry];
    if (e.reading) ud_dispose_text(rec, e.reading);
    if (e.variant) ud_dispose_text(rec, e.variant);
    e.reading = e.variant = 0;
    ud_dispose_jinfo(rec, &e.info, e.pos);
    if (keep) {
        *keep = e.patterns;
        e.patterns = {};
        return entry;
    }
    disposePatterns(rec, e.patterns);
    for (int i = entry; i + 1 < UD_ENTRIES; ++i) rec->entries[i] = rec->entries[i + 1];
    rec->entries[UD_ENTRIES - 1] = UdPosEntry{};
    if (entry < rec->nEntries) --rec->nEntries;
    return entry;
}

// With keep, the pattern stays linked but loses its cases and info, and its translations pass to
// the caller. Without keep, the pattern and all its translations are released.
int ud_dispose_patt(UdRecord* rec, int entry, int patternPosition, UdList* keep) {
    if (!rec || entry < 0 || entry >= UD_ENTRIES) return -1;
    UdList& list = rec->entries[entry].patterns;
    const int pi = nth(rec->patterns, list, patternPosition);
    if (!pi) return -1;
    UdPattern& p = rec->patterns[pi];
    disposePatternParts(rec, p);
    if (keep) {
        *keep = p.translations;
        p.translations = {};
        return patternPosition;
    }
    disposeTranslations(rec, p.translations);
    unlink(rec->patterns, list, pi);
    give(rec->patterns, pi);
    return patternPosition;
}

int ud_dispose_yaku(UdRecord* rec, int entry, int patternPosition, int position) {
    if (!rec || entry < 0 || entry >= UD_ENTRIES) return -1;
    const int pi = nth(rec->patterns, rec->entries[entry].patterns, patternPosition);
    if (!pi) return -1;
    UdList& list = rec->patterns[pi].translations;
    const int ti = nth(rec->translations, list, position);
    if (!ti) return -1;
    unlink(rec->translations, list, ti);
    ud_dispose_translation(rec, ti);
    return position;
}

// Only for VAL_N do mod and neg hold text ids. For VAL_D set_jinfo stores codes there, and
// treating those as ids would remove unrelated texts, so pos must match the contents.
void ud_dispose_jinfo(UdRecord* rec, UdInfoBlock* info, int pos) {
    if (!rec || !info) return;
    ud_dispose_short(rec, &info->feat);
    if (pos == VAL_N) {
        if (info->mod) ud_dispose_text(rec, info->mod);
        if (info->neg) ud_dispose_text(rec, info->neg);
    }
    *info = UdInfoBlock{};
}

void ud_dispose_case(UdRecord* rec, int index) {
    if (!rec || index < 1 || index >= UD_CASES) return;
    UdCase& c = rec->cases[index];
    if (c.particle) ud_dispose_text(rec, c.particle);
    ud_dispose_short(rec, &c.rinfo);
    // extraKind tells which extra member is in use: 1 for the feature list, 2 for texts.
    if (c.extraKind == 1) ud_dispose_short(rec, &c.feat);
    if (c.extraKind == 2)
        for (int16_t t : c.texts)
            if (t) ud_dispose_text(rec, t);
    give(rec->cases, index);
}

void ud_dispose_element(UdRecord* rec, int index) {
    if (!rec || index < 1 || index >= UD_ELEMENTS) return;
    UdElement& x = rec->elements[index];
    if (x.word) ud_dispose_text(rec, x.word);
    if (x.einfo > 0 && x.einfo < UD_EINFOS) {
        disposeInfoTexts(rec, rec->einfos[x.einfo], x.epos);
        give(rec->einfos, x.einfo);
    }
    ud_dispose_short(rec, &x.ginfo);
    give(rec->elements, index);
}

// Releases the translation with its elements but does not take it out of a list; callers unlink it
// first.
void ud_dispose_translation(UdRecord* rec, int index) {
    if (!rec || index < 1 || index >= UD_TRANSLATIONS) return;
    UdTranslation& t = rec->translations[index];
    for (int el = t.elements.head, k = 0; el > 0 && k < t.elements.count; ++k) {
        const int next = rec->elements[el].link;
        ud_dispose_element(rec, el);
        el = next;
    }
    t.elements = {};
    give(rec->translations, index);
}

int ud_convert_kind(const char* name) {
    const CdKind* k = cd_get_kind_byname(name);
    if (!k) {
        UijdErr = 6;
        return 0;
    }
    return k->index;
}

// Goes by the name of the code and replaces the table's kind for a few names, such as "M_V".
// Others, and codes without a name, keep the kind passed in.
int ud_conv_to_oldkind(int kind, int code) {
    const char* name = cd_get_name_bycode(code);
    if (!name) return kind;
    for (const char* m : {"M_V", "M_A", "M_D", "M_N", "M_S", "M_Q"})
        if (std::strcmp(name, m) == 0) return UD_KIND_MOD;
    if (!std::strcmp(name, "PREP") || !std::strcmp(name, "POST")) return UD_KIND_PREPPOST;
    for (const char* g : {"predend", "jprep", "jpost", "sentbeg", "sentend"})
        if (std::strcmp(name, g) == 0) return UD_KIND_GEN;
    return kind;
}

// Returns the kind in the form set_jinfo expects, where UD_KIND_MOD stands beside the table kinds.
// On failure the result is 0 and *code is not written.
int ud_convert_code(const char* name, int* code) {
    const int c = wb::dicje::codeByName(name, false);
    if (c <= 0) {
        UijdErr = 6;
        return 0;
    }
    if (code) *code = c;
    return ud_conv_to_oldkind(cdtab_valtab[c].kind, c);
}

// The class picks the member: personOrTense takes the person for VAL_N and the tense for VAL_D.
// Features of VAL_N gather in a list, the rest are single values. A kind that does not fit the
// class gives error 8.
int set_jinfo(UdRecord* rec, int pos, UdInfoBlock* info, int kind, int code) {
    if (!rec || !info) return 0;
    int16_t* word = nullptr;
    if (pos == VAL_N) {
        if (kind == IDX_FEAT) {
            return ud_set_short(rec, &info->feat, 9999, code) ? 1 : 0;
        }
        if (kind == IDX_NOUN_TYPE) word = &info->nounType;
        else if (kind == IDX_PERSON) word = &info->personOrTense;
        else if (kind == IDX_SEX) word = &info->gender;
    } else if (pos == VAL_D) {
        if (kind == UD_KIND_MOD) word = &info->mod;
        else if (kind == IDX_FNEG) word = &info->neg;
        else if (kind == IDX_TENSE) word = &info->personOrTense;
    }
    if (!word) {
        UijdErr = 8;
        return 0;
    }
    // 0 means not set yet. Setting the same code again is accepted, a different one is refused
    // with error 12 and the first stays.
    if (*word && *word != code) {
        UijdErr = 12;
        return 0;
    }
    *word = int16_t(code);
    return 1;
}

}  // extern "C"
