/*
 * Manages the heap buffers of a TRSData record: texts, packed phrase tables and analysis data.
 * Each setter frees the old buffer, then stores a malloc copy, so a null field means "none" and
 * the record owns what it points to. The getters copy back into fixed-size structures and cut what
 * does not fit.
 */
#include "wb/trsdata.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The gap between the two ranges holds the single-byte half-width katakana.
bool isSjisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The longest prefix of text no longer than limit that does not end inside a two-byte
// character.
std::size_t cutAtCharacter(const char* text, std::size_t length, std::size_t limit) {
    if (length <= limit) return length;
    std::size_t i = 0;
    // Walks from the start because a trail byte may look like a lead byte. With bytes 82 A0 82 A2
    // and limit 3, i reaches 2; the next step would give 4, so 2 is returned.
    while (i < limit) {
        std::size_t step = (isSjisLead(static_cast<unsigned char>(text[i])) && i + 1 < length) ? 2 : 1;
        if (i + step > limit) break;
        i += step;
    }
    return i;
}

}  // namespace

TRSData* newSData() { return static_cast<TRSData*>(std::calloc(1, sizeof(TRSData))); }

// The old buffer goes first, so bytes must not point into it. Null bytes leave the field null;
// length 0 stores an empty text, which is not the same as none. False means no memory, with the
// field left null.
bool setTextBuffer(char** field, const char* bytes, std::size_t length) {
    freeTextBuffer(field);
    if (!bytes) return true;
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (!copy) return false;
    std::memcpy(copy, bytes, length);
    copy[length] = '\0';
    *field = copy;
    return true;
}

int getTextBuffer(TRText text, const char* field) {
    if (!field) {
        text[0] = '\0';
        return 0;
    }
    // The caller's array needs kTRTextCut + 1 bytes, for the terminator.
    std::size_t n = cutAtCharacter(field, std::strlen(field), kTRTextCut);
    std::memcpy(text, field, n);
    text[n] = '\0';
    return static_cast<int>(n);
}

void freeTextBuffer(char** field) {
    std::free(*field);
    *field = nullptr;
}

bool setPhraseBuffer(int16_t** field, const TRPhrase* phrase) {
    freePhraseBuffer(field);
    if (!phrase || phrase->count <= 0) return true;
    int count = std::min<int>(phrase->count, kTRPhraseMax);
    // Layout: the count, then level, start and end per phrase. Two phrases take 2 * 3 + 1 = 7
    // values, the second at indexes 4 to 6.
    auto* stored = static_cast<int16_t*>(std::malloc((count * 3 + 1) * sizeof(int16_t)));
    if (!stored) return false;
    stored[0] = static_cast<int16_t>(count);
    for (int i = 0; i < count; ++i) {
        stored[1 + i * 3] = phrase->entries[i].level;
        stored[2 + i * 3] = phrase->entries[i].start;
        stored[3 + i * 3] = phrase->entries[i].end;
    }
    *field = stored;
    return true;
}

void getPhraseBuffer(TRPhrase* phrase, const int16_t* field) {
    // Entries from count on are left as they were, so only those below count may be read.
    phrase->count = 0;
    if (!field || field[0] <= 0) return;
    int count = std::min<int>(field[0], kTRPhraseMax);
    phrase->count = static_cast<int16_t>(count);
    for (int i = 0; i < count; ++i) {
        phrase->entries[i].level = field[1 + i * 3];
        phrase->entries[i].start = field[2 + i * 3];
        phrase->entries[i].end = field[3 + i * 3];
    }
}

void freePhraseBuffer(int16_t** field) {
    std::free(*field);
    *field = nullptr;
}

bool setInfoBuffer(unsigned char** field, uint32_t* lengthField, const void* bytes,
                   uint32_t length) {
    freeInfoBuffer(field, lengthField);
    if (!bytes || length == 0) return true;
    auto* copy = static_cast<unsigned char*>(std::malloc(length));
    if (!copy) return false;
    std::memcpy(copy, bytes, length);
    *field = copy;
    *lengthField = length;
    return true;
}

void getInfoBuffer(TRInfo* info, const unsigned char* field, uint32_t length) {
    if (!field) {
        info->length = 0;
        return;
    }
    uint32_t n = std::min<uint32_t>(length, kTRInfoSize);
    std::memcpy(info->data, field, n);
    info->length = n;
}

void freeInfoBuffer(unsigned char** field, uint32_t* lengthField) {
    std::free(*field);
    *field = nullptr;
    *lengthField = 0;
}

// Merges into the record: a null or empty text and a zero number leave the field as it is, so this
// cannot clear anything.
void setSData(TRSData* record, const char* orig, const char* tran, uint16_t status,
              uint16_t kind, uint16_t type, const char* prim) {
    if (orig && *orig) setTextBuffer(&record->_origTextBuffer, orig, std::strlen(orig));
    if (tran && *tran) setTextBuffer(&record->_tranTextBuffer, tran, std::strlen(tran));
    if (prim && *prim) setTextBuffer(&record->_primTextBuffer, prim, std::strlen(prim));
    if (status) record->_status = status;
    if (kind) record->_kind = kind;
    if (type) record->_type = type;
}

// Frees the record itself too, so it must come from newSData() and not be a member or a local.
void freeSData(TRSData* record) {
    if (!record) return;
    freeTextBuffer(&record->_origTextBuffer);
    freeTextBuffer(&record->_tranTextBuffer);
    freeTextBuffer(&record->_primTextBuffer);
    freePhraseBuffer(&record->_origPhraseBuffer);
    freePhraseBuffer(&record->_tranPhraseBuffer);
    freeInfoBuffer(&record->_infoBuffer, &record->_infoBufferLength);
    std::free(record);
}
