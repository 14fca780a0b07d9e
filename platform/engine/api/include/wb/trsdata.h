#pragma once
// TRSData: the plain sentence record the segmenter produces for each sentence (and each
// stretch between sentences) and that a TRSentence holds. Its buffers are owned. The record
// comes from newSData (from blocks of records, not one malloc each) and goes back only through
// freeSData; its texts come from allocTextBuffer/setTextBuffer (short ones from blocks of slots
// too) and go back only through freeTextBuffer or freeSData; the analysis data come from
// setInfoBuffer (from blocks of slots as well) and go back only through freeInfoBuffer or
// freeSData; the phrase tables are malloc'd. None but the phrase tables is given to free().

#include "wb/trbuffers.h"

struct TRSData {
    uint16_t _kind;         // translation hint
    uint16_t _status;       // status bits
    uint16_t _type;         // sentence type from segmentation, carried unchanged
    uint16_t _form;         // form value, carried unchanged
    char* _origTextBuffer;  // NUL-terminated Shift-JIS, or null
    char* _tranTextBuffer;
    char* _primTextBuffer;
    int16_t* _origPhraseBuffer;  // stored form (count, then count * 3 values), or null
    int16_t* _tranPhraseBuffer;
    unsigned char* _infoBuffer;  // analysis data, or null
    uint32_t _infoBufferLength;
};

// Status values.
inline constexpr uint16_t kTRStatusLocked = 0x2;
inline constexpr uint16_t kTRStatusIgnored = 0x8;
inline constexpr uint16_t kTRStatusOriginMask = 0x0F00;
inline constexpr uint16_t kTRStatusMachine = 0x100;
inline constexpr uint16_t kTRStatusExact = 0x200;
inline constexpr uint16_t kTRStatusPattern = 0x300;
inline constexpr uint16_t kTRStatusSimilar = 0x400;
inline constexpr uint16_t kTRStatusSideBySide = 0x1000;

// A zeroed record (null when memory cannot be had); release it with freeSData, on any thread.
TRSData* newSData();

// Room for a text of length bytes and its NUL, which the caller writes; null when memory cannot
// be had. Released with freeTextBuffer (or freeSData once stored in a record), on any thread.
char* allocTextBuffer(std::size_t length);
// Allocates length + 1 bytes, copies and appends a NUL. Returns false (field left absent)
// when memory cannot be had.
bool setTextBuffer(char** field, const char* bytes, std::size_t length);
// Copies at most 2,048 bytes, cut at a Shift-JIS character boundary, and a NUL; returns the
// count (0 and an empty text when absent).
int getTextBuffer(TRText text, const char* field);
void freeTextBuffer(char** field);

// Frees the old table; stores count * 6 + 2 bytes when 0 < count (count clamped to 32).
bool setPhraseBuffer(int16_t** field, const TRPhrase* phrase);
// Copies the table out; count 0 when absent.
void getPhraseBuffer(TRPhrase* phrase, const int16_t* field);
void freePhraseBuffer(int16_t** field);
// Stores a phrase table from its stored form read from outside (length bytes, host byte
// order): the count is clamped to the entries actually present and to 32; a table with no
// entries is absent. Never reads past length. Returns false when memory cannot be had.
bool setPhraseData(int16_t** field, const void* bytes, std::size_t length);
// Bytes of a stored table's stored form (count * 6 + 2), 0 when absent.
std::size_t phraseDataLength(const int16_t* field);

// Frees the old data and stores a copy of length bytes (absent when length is 0).
bool setInfoBuffer(unsigned char** field, uint32_t* lengthField, const void* bytes,
                   uint32_t length);
// Copies at most 64,000 bytes into info and sets its length (0 when absent).
void getInfoBuffer(TRInfo* info, const unsigned char* field, uint32_t length);
void freeInfoBuffer(unsigned char** field, uint32_t* lengthField);

// Copies each of the three texts that is present and not empty; sets status, kind and
// type each only when not 0.
void setSData(TRSData* record, const char* orig, const char* tran, uint16_t status, uint16_t kind,
              uint16_t type, const char* prim);
// Frees the three texts, both phrase tables, the analysis data and the record.
void freeSData(TRSData* record);
