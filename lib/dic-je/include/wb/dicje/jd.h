#pragma once
// The JE dictionary data file (base name + ".jdc"): a 1,024-byte header ("TRVAL"), then
// records framed by their lengths, each with a fixed part, its texts and a value stream of
// 6-bit groups (code 0x40, block 0x80, integer 0xC0); a code-table record maps the file's
// local code numbers to the library's codes. Its hashed index is idx.h. Integers are
// little-endian. Persistent format: do not change (docs/jdc-format.md).
//
// Records read are served from the session's record buffer: a jd_open or jd_clear starts a
// new session, after which every record read before is refused. The buffer and the pool of
// descriptors grow as needed, so a read never ends early for want of room. The functions take
// the library's tool lock; a session is used by one thread at a time.

#include <cstdint>
#include <cstdio>

#include "wb/dicje/idx.h"

extern "C" {

enum {
    JD_HEADER_SIZE = 1024,
    JD_CODE_RECORD_SIZE = 32764,
    JD_MAX_LOCAL = 2048,
    JD_END = 64,     // jdr_get_val: end of the record
    JD_CODE = 101,   // a code
    JD_INT = 105,    // an integer
    JD_BLOCK = 98,   // a block of bytes
};

struct JdFile {
    unsigned char streamBuffer[512];  // the stream's buffer with write-through
    char name[128];                   // the last 127 bytes of the base path
    uint16_t l2g[JD_MAX_LOCAL];       // local number -> code
    uint16_t g2l[JD_MAX_LOCAL];       // code -> local number
    uint16_t nLocal;                  // local numbers in use (from 1)
    uint16_t nWritten;                // local numbers in the code-table record
    int32_t slot;
    FILE* fp;
    IdxHandle idx;
    int32_t kind;
    int32_t protect;
    int64_t count;
    uint32_t reserved;
    int64_t dataOffset;
    int32_t writeThrough;
    int32_t headerDirty;
    int64_t codePos;  // position of the code-table record, 0 while there is none
    int32_t halving;
    int32_t failed;   // a write failed since open: close answers -2004
    unsigned char header[JD_HEADER_SIZE];
    JdReadCache* readCache;  // owned; made by the first record read, freed at close
};

struct JdRecord {
    JdRecord* link;
    int64_t pos;
    uint16_t storedLen;
    uint16_t len;
    unsigned char* bytes;
    unsigned char* cursor;
    unsigned char* end;
    JdFile* file;
    uint32_t generation;  // the session it was read in
};

// Header and file helpers.
// base + ext in a per-thread 256-byte buffer; NULL when the result would not fit. Where no
// such file exists but one whose extension differs only in letter case does, that one.
const char* jdm_makename(const char* base, const char* ext);
// type 's': the field's address (as an integer); else its little-endian unsigned value.
uintptr_t jdm_get_val(const unsigned char* field, int size, int type);
void jdm_set_val(unsigned char* field, int size, int type, uintptr_t value);
int jdm_read_header(FILE* fp, unsigned char* buffer);
int jdm_write_header(FILE* fp, const unsigned char* buffer);
int jdm_get_file_info(const char* path, unsigned char* buffer);
int jdm_set_file_info(const char* path, const unsigned char* buffer);
int jdm_dickind(const char* base);
int jdm_get_dicdesc(const char* base, int size, char* out);
// At most 63 bytes, cut at a character boundary.
int jdm_set_dicdesc(const char* base, const char* text);
int jdm_setbuf(FILE* fp, char* buffer, int size);

// Record buffer and descriptors.
int jd_init(void);  // 0, or -1000 when memory runs out
void jd_clear(void);
unsigned char* jbr_alloc(void);
void jbr_free(unsigned char* address);
void jdr_free(JdRecord* record);
// The next value at the record's cursor (see the JD_ results); a block's bytes go to text,
// cut at 255 (jdr_get_val) or 2,047 bytes (jdr_get_val_2k) with the value set to the part
// copied. -1 for a record of another session or a value that runs past the record's end.
int jdr_get_val(JdRecord* record, int* value, char* text);
int jdr_get_val_2k(JdRecord* record, int* value, char* text);
int jdr_cc(const JdRecord* record, int local);
unsigned char* jdr_encode_int(long value, unsigned char* out);
unsigned char* jdr_encode_block(const void* bytes, int count, unsigned char* out);
// The code as the file's local number (added when new; 0 stays 0); -1 when the file's code
// table is full.
unsigned char* jdr_encode_enum(JdFile* file, int code, unsigned char* out);
int jdr_encode_enum0(JdFile* file, int code);

// Files.
JdFile* jd_open(JdFile* file, const char* base, const char* mode, int slot, int kind,
                int writeThrough);
// 0, or -2004 when a write or close failed (the index's included).
int jd_close(JdFile* file);
// Appends a record (bytes from offset 4 filled): 0, -1 for a malformed record, -2004 when a
// write failed (the record is then not indexed).
int jd_write(JdFile* file, unsigned char* bytes, int size);
JdRecord* jd_read(JdFile* file, const char* key, int keyLength, int* state);
JdRecord* jd_reads(JdFile* file, const char* key, int keyLength, int* state);
JdRecord* jd_reads_rev(JdFile* file, const char* key, int keyLength, int* state);
int jd_delete(JdFile* file, JdRecord* record);
// The scans of every record (visit, count, index rebuild) answer -2 when the data file is
// damaged: bytes that are no record, or a record length that runs past the end of the file.
// The records before the damage are visited, counted or indexed.
typedef void (*JdVisitor)(JdRecord* record, void* context);
int jd_ex_data(JdFile* file, JdVisitor visitor, void* context);
int jd_count(JdFile* file, long* headwords, long* translations);
// Rebuilds base's index from its data file: 0; -1 when a file cannot be opened or written; -2
// for a damaged data file (see above).
int jd_make_idxfile(JdFile* file, const char* base, long sizeHint);
const char* jd_getname(const JdFile* file);
// 1 and the absolute normalized path in out (1,024 bytes); 0 when the current directory
// cannot be read or a component does not fit.
int normalize_pathname(const char* path, char* out);

}  // extern "C"

extern "C" {

// Copies a dictionary record for record (the code table with it): 0, -1 target not created,
// -2 source missing or not a JE dictionary, -3 a read, write or close error.
int jd_copy(const char* target, const char* source);
// Rebuilds every live source record for a new (convert) or existing (append) target, codes
// mapped to the target's numbers and blocks copied whole: 0, -1 target not opened, -2 source
// missing, not a JE dictionary or its code table unreadable, -3 a write failed.
int jd_convert(const char* target, const char* source);
int jd_append(const char* target, const char* source);
// Prints every live record as text on standard output; 0.
int jd_dis_compile(JdFile* file);

}  // extern "C"

namespace wb::dicje {
// jd_dis_compile into a stream.
int disCompile(JdFile* file, FILE* out);
}  // namespace wb::dicje
