#pragma once
// What every engine message does with the caller's buffers: texts read within their capacity,
// answers copied only when they fit, and the two-character base-36 dictionary IDs.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wb/trbuffers.h"

namespace wb::engine {

// A NUL-terminated input text read within capacity bytes; nullopt when null or unterminated.
std::optional<std::string> readText(const char* text, std::size_t capacity = kTRTextSize);

// Copies text and a NUL when they fit within *length (then set to the text's length);
// otherwise kTSErrTooSmall with at most an empty text written.
int copyOut(const std::string& text, uint32_t* length, char* out);

// Capacity of a TRInfo: what the caller says, never more than the buffer holds.
uint32_t infoCapacity(const uint32_t* length);

// Dictionary IDs as two base-36 digits ("01", "0A", "RR"); IDs outside 0..1295 write "00".
std::string base36(int id);
// The value of base-36 digits (either case); -1 when one is not a digit.
int parseBase36(std::string_view digits);

// The phrase marks of a table that lie within a text of textSize bytes (ends inclusive: a mark
// of one byte has start == end); the count is read within the table's room.
std::vector<TRPhraseEntry> readPhraseMarks(const TRPhrase* phrase, std::size_t textSize);

}  // namespace wb::engine
