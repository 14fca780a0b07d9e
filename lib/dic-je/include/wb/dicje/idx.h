#pragma once
// The hashed index file of a JE dictionary (base name + ".idx"): a 1,024-byte header
// ("TRIDX"), a table of 32-bit cells at 1,024 (one per bucket) and overflow areas after it.
// Cells: 0 empty, 1 deleted, else the stored value + 1, tagged with 7 bits of the key's hash
// when the value fits in 24 bits. Persistent format: do not change.
//
// Also here: the library's error reporter and the read-only general dictionary.
// A handle is used by one thread at a time.

#include <cstdint>
#include <cstdio>

extern "C" {

struct JdReadCache;  // chunks of a file kept for look-ups (read_cache.h)

struct IdxSearch {
    int64_t slot;   // bucket within the area
    int32_t area;   // overflow area (0: the cell table)
    int32_t probes; // probes left in the area
    uint32_t hash;
    uint32_t tag;   // in bits 24..30
    int32_t started;
    int32_t failed;
};

struct IdxHandle {
    FILE* fp;
    int32_t readOnly;
    int64_t lastPos;  // file position after the last cell read or written, -1 unknown
    int64_t lastCell; // the cell of the current search position, -1 none
    int64_t buckets;
    int32_t inMemory;
    int32_t writeThrough;
    int64_t tablePos;
    uint32_t* mem;    // the in-memory cells (the first memCells of the table), or null
    int64_t memCells;
    int32_t memChanged;
    IdxSearch search;
    int32_t endOfSearch;
    int64_t count;    // live entries
    char name[256];   // base name
    unsigned char header[1024];
    JdReadCache* readCache;  // owned; made by the first read from the file, freed at close
};

// Opens base + ".idx" trying the mode letters in order ("u" update, "w" create, "r" read;
// empty or null: "r"). sizeHint sizes a new table (<= 0: 75,011 buckets). 0 or -1.
int idx_open(IdxHandle* h, const char* base, const char* mode, long sizeHint, int inMemory,
             int writeThrough);
// Writes back what is pending and releases the handle; 0, or -1 when a write failed.
int idx_close(IdxHandle* h);
// Starts a search for a key of length bytes; 0, or -1 without an open stream.
int idx_search_start(IdxHandle* h, const char* key, int length);
// The next candidate value of the key (same tag or untagged), 0 at the end of the chain, -1
// after a read failure.
long idx_search(IdxHandle* h);
// Stores value under the NUL-ended key: 0, or -1 for a key over 254 bytes, a value with bit
// 31 set, the value 0 (its cell would read as deleted) or a failed write.
int idx_store(IdxHandle* h, const char* key, long value);
// Removes the key's entry holding value: 0, or -1 when not found or a write failed.
int idx_delete(IdxHandle* h, const char* key, long value);
// Writes the cell of the current search position (value 0 deletes); 0 or -1.
int idx_set(IdxHandle* h, long value);

// The hash of a key (below 2^31).
uint32_t idx_hash(const char* key, int length);
// The number of buckets of a new table for a size hint.
long idx_bucket_count(long sizeHint);

// The library's error reporter: calls the installed callback, or prints the message to the
// standard error stream; it returns in both cases (the library never ends the process).
typedef void (*ErrorFunc)(void);
void set_error_func(ErrorFunc func);
void error(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The general dictionary (base + ".idx" and base + ".dic", read-only): its data stream, or
// null (after reporting through error) when a file cannot be opened or read.
FILE* gen_open(const char* base);
// 1 and the five values of (word, code); else 0 with the values zeroed.
int gen_read(const char* word, int code, int16_t values[5]);
// 1 when the word exists with the alternate code of code; 0 otherwise, also without a
// general dictionary.
int gen_check(const char* word, int code);
// Closes the general dictionary (tests and reopening).
void gen_close(void);

}  // extern "C"
