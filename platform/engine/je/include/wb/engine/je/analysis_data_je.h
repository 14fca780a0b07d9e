#pragma once
// The Japanese-to-English engine's analysis data (what TS_getInfo writes and td_get_data
// decodes; docs/analysis-data-je.md). Persistent: saved documents hold it.
//
//   byte 0: version (upper four bits) and flags; byte 1: flags
//   from byte 2: a variable-length count, then that many variable-length numbers (the 16-bit
//                words of the decoded table), then two NUL-terminated strings
//   then what a restore needs (word choices and options), which the decoder does not read.
//
// Variable-length numbers, from the first byte b: 0xFF is -1; below 0x80 the value b;
// 10xxxxxx and one byte; 110xxxxx and two bytes; 111xxxxx and three bytes (big-endian).

#include <cstddef>
#include <cstdint>

namespace wb::engine::je {

inline constexpr int kJeDataVersion = 1;
inline constexpr int kJeFlagPolite = 0x01;  // byte 1

inline constexpr int kJeHeaderWords = 7;   // records, root, records at, ranges at, children at,
                                           // first text at, second text at (byte offsets)
inline constexpr int kJeRecordWords = 7;   // first range, original ranges, translation ranges,
                                           // first child, child count, dictionary ID, class
inline constexpr int kJeMaxRecords = 512;
inline constexpr std::size_t kJeTableSize = 10256;  // what the application decodes into
inline constexpr std::size_t kJeTableSlack = 10;    // left free by the decoder

}  // namespace wb::engine::je
