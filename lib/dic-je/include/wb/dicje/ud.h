#pragma once
// UdRecord: everything registered for one Japanese headword (its part-of-speech entries, their
// Japanese case frames and English translations), held in fixed pools chained by 16-bit
// indices, with its own text area and a pool of code cells. Texts are Shift-JIS; codes are the
// code table's (code.h).
//
// Pools: entry 0 is the head and never handed out; a free entry's link holds the negative
// index of the next free one (0 ends), the head's link the negative index of the first free
// one. A record is used by one thread at a time. UijdErr is the calling thread's last error.

#include <cstdint>

extern "C" {

struct UdList {  // an entry list or a code list: count and head index
    int16_t count;
    int16_t head;
};

struct UdInfoBlock {
    UdList feat;            // semantic features (nouns)
    int16_t mod;            // adverbs: modification code; nouns: first unit text id
    int16_t neg;            // adverbs: negation code; nouns: second unit text id
    int16_t personOrTense;  // nouns: person; adverbs: tense
    int16_t gender;
    int16_t nounType;
};

struct UdPosEntry {
    int16_t headword;  // text ids
    int16_t reading;
    int16_t variant;
    int16_t pos;
    int16_t it;
    UdList patterns;
    UdInfoBlock info;
};

struct UdPattern {
    int16_t link;
    int16_t pos;
    UdList rinfo;
    UdList cases;
    UdList translations;
    UdInfoBlock info;
};

struct UdCase {
    int16_t link;
    int16_t no;
    int16_t pos;
    int16_t particle;  // text id
    UdList rinfo;
    uint8_t extraKind;  // 0 none, 1 features, 2 texts
    uint8_t optional;   // written in parentheses
    UdList feat;        // extraKind 1
    int16_t texts[3];   // extraKind 2
};

struct UdTranslation {
    int16_t link;
    UdList elements;
};

struct UdElement {
    int16_t link;
    int16_t word;    // text id; 0 for a slot element
    int16_t caseNo;  // 0 none
    int16_t epos;
    int16_t einfo;   // English-information index, 0 none
    UdList ginfo;
    uint8_t inflects;
    uint8_t caret;
    int16_t an;
    int16_t extra;
};

struct UdEnglishInfo {
    int16_t link;
    int16_t w[7];
};

struct UdCell {
    int16_t value;
    int16_t link;
};

enum {
    UD_ENTRIES = 7,
    UD_PATTERNS = 100,
    UD_CASES = 300,
    UD_TRANSLATIONS = 300,
    UD_ELEMENTS = 500,
    UD_EINFOS = 100,
    UD_CELLS = 1000,
    UD_TEXT_BYTES = 4000,
    UD_TEXT_SLOTS = 500,
};

struct UdTextArea {
    int32_t bytes;  // size of text, offset 0 unused
    int32_t slots;  // ids 1..slots
    int32_t used;   // end of the packed texts: the free gap runs from here to bytes
    int32_t freeHead;  // first free slot id (0 none)
    char* text;
    int32_t* slot;  // [slots + 1]: offset of a text, or the negative id of the next free slot
};

struct UdRecord {
    UdTextArea* area;
    int16_t headword;
    int16_t nEntries;
    int16_t curPattern;
    int16_t curTranslation;
    UdPosEntry entries[UD_ENTRIES];
    UdPattern patterns[UD_PATTERNS];
    UdCase cases[UD_CASES];
    UdTranslation translations[UD_TRANSLATIONS];
    UdElement elements[UD_ELEMENTS];
    UdEnglishInfo einfos[UD_EINFOS];
    UdCell cells[UD_CELLS];
};

extern thread_local int UijdErr;
// The message of an error code (Shift-JIS), or null for 0 or an unknown code.
const char* ud_error_msg(int code);

UdRecord* ud_alloc(void);
void ud_free(UdRecord* rec);
void ud_clear(UdRecord* rec);
int ud_new_entry(UdRecord* rec, const char* headword);
const char* ud_text(const UdRecord* rec, int id);  // the text of an id, or null

int ud_set_text(UdRecord* rec, const char* text);
void ud_dispose_text(UdRecord* rec, int id);
int ud_set_short(UdRecord* rec, UdList* list, int position, int code);
int ud_get_short(const UdRecord* rec, const UdList* list, int index);
void ud_dispose_short(UdRecord* rec, UdList* list);

UdTextArea* new_iarea(int bytes, int slots);
void free_iarea(UdTextArea* area);
void init_iarea(UdTextArea* area);
int ia_put_text(UdTextArea* area, const char* text);
void ia_remove_text(UdTextArea* area, int id);
int ia_renew_text(UdTextArea* area, int id, const char* text);
// Opens width free bytes at offset (texts from there move up); 0, or -1 without room.
int ia_append_gap(UdTextArea* area, int offset, int width);

void init_cell_list(UdCell* cells, int count);
int get_new_cell(UdCell* cells);
int release_cell(UdCell* cells, int cell);
int append_cell_list(UdCell* cells, int head, int position, int cell);
int get_cell_from_list(const UdCell* cells, int head, int n);

void ud_init_pool(void* pool, int size, int count);
int ud_new_one(void* pool, int size);
void ud_release_one(void* pool, int size, int index);
int ud_put_one(void* pool, int size, UdList* list, int position, int index);
int ud_get_one(const void* pool, int size, int head, int n);

int ud_store_pos(UdRecord* rec);
int ud_default_pos(UdRecord* rec, int pos);
int ud_store_patt(UdRecord* rec, int entry, int position);
int ud_default_patt(UdRecord* rec, int entry, int position);
// 1 when the pattern passes (a default case added where one is needed), else 0.
int ud_check_patt(UdRecord* rec, int pattern);
int ud_store_yaku(UdRecord* rec, int entry, int patternPosition, int position);
int ud_change_pos(UdRecord* rec, int entry);
int ud_change_patt(UdRecord* rec, int entry, int patternPosition);
int ud_change_yaku(UdRecord* rec, int entry, int patternPosition, int position);
int ud_dispose_pos(UdRecord* rec, int entry, UdList* keep);
int ud_dispose_patt(UdRecord* rec, int entry, int patternPosition, UdList* keep);
int ud_dispose_yaku(UdRecord* rec, int entry, int patternPosition, int position);
void ud_dispose_jinfo(UdRecord* rec, UdInfoBlock* info, int pos);

int ud_convert_kind(const char* name);
int ud_convert_code(const char* name, int* code);
int ud_conv_to_oldkind(int kind, int code);
int set_jinfo(UdRecord* rec, int pos, UdInfoBlock* info, int kind, int code);

// Internal helpers of the record's own users.
void ud_dispose_case(UdRecord* rec, int index);
void ud_dispose_element(UdRecord* rec, int index);
void ud_dispose_translation(UdRecord* rec, int index);

}  // extern "C"

enum { UD_KIND_MOD = 10000, UD_KIND_PREPPOST = 10001, UD_KIND_GEN = 10002 };
