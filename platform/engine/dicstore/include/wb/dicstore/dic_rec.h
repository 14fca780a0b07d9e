#pragma once
// _DIC_REC: the engine's record image of (part of) one headword, and its coding. Layout (all
// 16-bit values little-endian), docs/user-dictionary-format.md "Record images":
//   header (16 bytes): pool length, offsets of the translation, detail and code entries and
//   of the headword text in the pool, then the counts of translation, detail, code and group
//   entries; pool (16,384 bytes): group entries (12 bytes), translation entries (24), detail
//   entries (8), code entries (2), the headword and the texts.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

extern "C" {

struct _DIC_REC {
    unsigned char header[16];
    unsigned char pool[16384];
};

// Rows of the conjugation types: {letter, ending, form code}. The ending is the one that
// ends a translation of that type (empty for types without a fixed ending).
struct EJ_KTYPE {
    const char* letter;
    const char* ending;  // Shift-JIS
    const char* name;    // Shift-JIS
};
extern const EJ_KTYPE Ktypes[];
extern const int Ktypes_count;

// The conjugated forms of items ("M{" ... "O{"): rows of three words, the third the form code
// (1 irrealis, 2 continuative, 3 terminal, 4 attributive, 5 hypothetical, 6 euphonic).
extern const int32_t EJS_Kforms[][3];
extern const int EJS_Kformno;
// The index of the row of EJS_Kforms whose form code is code: 0, or -1 when there is none.
int EJS_encodekform(int code, int* index);

// The records of a headword in order: ISAM_gettop gives the first record of the first
// headword, ISAM_getnext the next one. key receives a 16-bit offset (2) and the headword text
// (NUL-terminated, at most 32,766 bytes); rec receives the record; *length its bytes (16 +
// pool length). > 0 a record (1), 0 none left, < 0 an error. size is the record buffer's
// capacity (16,400).
int ISAM_gettop(int handle, char* key, int size, _DIC_REC* rec, int* length);
int ISAM_getnext(int handle, char* key, int size, _DIC_REC* rec, int* length);
// Reads length bytes at position of file into buffer; the bytes read, or -2002.
int ISAM_seekread0(long position, void* buffer, int length, int count, FILE* file);

// >= 1 when the record's last line says the same as a line the dictionary already holds for
// its headword, or as an earlier line of the record; 0 otherwise; < 0 for a bad handle or
// record.
int DIC_checkrecord(int handle, const _DIC_REC* rec);

// The source lines of a record into buffer (NUL-terminated, each LF-ended): their count, or
// -1002 when they do not fit. entry -1: every entry; otherwise that entry only. withMarked:
// include entries marked 1.
int EJS_decoderec(const _DIC_REC* rec, int entry, int size, char* buffer, int withMarked,
                  int lineFeeds, int reserved);

}  // extern "C"

// The engine's word-class code of a translation entry (its tag), for bswc2posid.
int get_bswc(const unsigned char* entry);

// Pointers into one record for the display-form generator; all null without a record.
class EJDicRecPtrs {
public:
    EJDicRecPtrs() = default;
    explicit EJDicRecPtrs(const _DIC_REC* rec);
    virtual ~EJDicRecPtrs() = default;
    // Copies the record (pool length + 16 bytes), or clears the header without one.
    virtual void get(_DIC_REC& out) const;
    const _DIC_REC* rec = nullptr;
    const unsigned char* pool = nullptr;
    const unsigned char* trans = nullptr;
    const unsigned char* details = nullptr;
    const unsigned char* codes = nullptr;
    const char* headword = nullptr;
};

// The display-form generation mode: a mode byte, eight zero bytes, the number 6 and twelve
// strings that init_str fills (the separators and brackets of the display form).
class EGDicGenModeEJ {
public:
    explicit EGDicGenModeEJ(unsigned char mode);
    void init_str();
    unsigned char mode;
    unsigned char reserved[8] = {};
    int count = 6;
    std::string strs[12];
};

// The display form of entry `entry` of the record into buffer (capacity size): the same text
// as DIC_dispsrc of its source line. Its length, or a negative code.
int do_dispform(EGDicGenModeEJ& mode, char* buffer, int size, const EJDicRecPtrs& ptrs, int entry,
                int, int, int, int, bool);

namespace wb::dicstore {

inline constexpr size_t kRecPool = 16384;
inline constexpr size_t kRecSize = 16 + kRecPool;
inline constexpr int kRecMaxEntries = 255;

// Encodes the source lines of a headword into record images (several when they do not fit
// one: 255 entries or the pool). Lines that no longer parse get the mark 1. Empty when a
// single line is too long for a record.
std::vector<_DIC_REC> encodeRecords(std::string_view headword, std::string_view text);

// 0 when the record's header and entries are consistent and its texts lie in the pool, -1
// otherwise.
int checkRecord(const unsigned char* header, const unsigned char* pool);

// Fields of a record.
struct RecView {
    const _DIC_REC* rec;
    uint16_t u16(size_t at) const { return static_cast<uint16_t>(rec->header[at] | rec->header[at + 1] << 8); }
    uint16_t poolLength() const { return u16(0); }
    uint16_t transOffset() const { return u16(2); }
    uint16_t detailOffset() const { return u16(4); }
    uint16_t codeOffset() const { return u16(6); }
    uint16_t headOffset() const { return u16(8); }
    int entries() const { return rec->header[10]; }
    int details() const { return rec->header[11]; }
    int codes() const { return rec->header[12]; }
    int groups() const { return rec->header[13]; }
    const unsigned char* entry(int i) const { return rec->pool + transOffset() + 24 * i; }
    uint32_t mark(int i) const {
        const unsigned char* e = entry(i);
        return e[8] | e[9] << 8 | e[10] << 16 | static_cast<uint32_t>(e[11]) << 24;
    }
    // The entry's line number within the headword's lines.
    uint32_t lineNumber(int i) const {
        const unsigned char* e = entry(i);
        return e[0] | e[1] << 8 | e[2] << 16 | static_cast<uint32_t>(e[3]) << 24;
    }
    int ktype(int i) const { return entry(i)[17]; }
    std::string_view headword() const;
    // The translation (escapes removed) and the source line of an entry.
    std::string_view translation(int i) const;
    std::string_view sourceLine(int i) const;
};

}  // namespace wb::dicstore
