#pragma once
// Decoder of the English-to-Japanese engine's analysis data into the flat word table the
// translation manager colours dictionary words from. Plain C++ with C-callable entry points:
// no exception leaves these functions; failures are the negative codes below.
//
// Word table (the caller supplies kTDTableSize bytes; all values 16-bit, host byte order):
//   header: record count, root index (0), offsets of records (14), ranges, child list, first
//           text, second text;
//   records of 7 values: first range, ranges on the original side, ranges on the translation
//           side (after the original ones), first child entry, child count, dictionary ID
//           (negative: none), word class (0..24, td_get_posname_ej);
//   ranges (EG_TEXT_RANGE_T: byte start and byte length, 0xFFFF when unknown), the child list
//   (record indices), then the original and the translation, each NUL-terminated Shift-JIS.
//
// Thread safety: td_get_data_ej keeps all its working state per call. The grammar table is
// process-wide, loaded at start-up and replaced atomically; bswc2posid may run concurrently.

#include <cstddef>
#include <cstdint>

#include "wb/engine/gramtbl.h"
#include "wb/trbuffers.h"

inline constexpr std::size_t kTDTableSize = 10256;
inline constexpr int kTDMaxRecords = 512;
inline constexpr int kTDMaxRanges = 512;
inline constexpr int kTDMaxChildren = 512;

// Result codes (kTDErrNoRules and kTDErrBadRules: wb/engine/gramtbl.h).
inline constexpr int kTDErrUnknownClass = -1001;
inline constexpr int kTDErrTableFull = -1002;  // more than 512 of a kind, or over 10,256 bytes
inline constexpr int kTDErrLimit = -3002;      // a count, offset or text over its limit
inline constexpr int kTDErrVersion = -4003;
inline constexpr int kTDErrInconsistent = -9998;

// One part-data entry of the analysis data, widened for the decoder: the stored fields, then
// where the part's further string and blocks lie in the data (filled by the decoder).
struct TrnPartData {
    uint16_t parent;
    uint16_t firstNode, nodeCount;
    uint16_t firstTerm, termCount;
    uint16_t firstCase, caseCount;
    uint16_t origOffset, tranOffset;
    uint16_t position, length;
    uint16_t skipLength, prefixLength, suffixLength;
    uint32_t stringAt, skipAt, prefixAt, suffixAt, reserved;
};
static_assert(sizeof(TrnPartData) == 48);

class PartDataRef {
public:
    // Reads one 40-byte stored entry into out. REQUIRES: 40 readable bytes at src.
    static void import_data(const unsigned char* src, TrnPartData* out);
};

extern "C" {
// load_gramtbl of home + "/sys/rules".
int td_init_ej(const char* home);
int td_end_ej(void);

// Decodes info (its bytes and length) into table (kTDTableSize bytes): 0, or a negative code
// with the table left untouched.
int td_get_data_ej(const TRInfo* info, unsigned char* table);

// Copies the Shift-JIS name of a word class (0..24) and a NUL into name (at least 4 bytes):
// 0, or kTDErrUnknownClass.
int td_get_posname_ej(int wordClass, char* name);
}
