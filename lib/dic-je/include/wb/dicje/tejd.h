#pragma once
// The engine form of a dictionary record, built by tejd_load in a caller's area: structures
// zero-filled and aligned to 8 bytes (they hold 64-bit pointers, so they are larger than the
// 24/56/28/16/16/32 bytes of a 32-bit build), code arrays aligned to 2 bytes, texts copied
// with their NUL unaligned. Every code is the alternate code of the code table. A piece that
// does not fit before the area's end is left out (its address stays null).
//
// Layout on a 64-bit host: the fields in the order of the structs below with their natural
// alignment; sizes TejdEntry 40, TejdPattern 88, TejdCase 48, TejdYaku 32, TejdElement 32,
// TejdWord 56 bytes.
// (static_asserts in tejd.cpp keep these figures true.)

#include <cstdint>

#include "wb/dicje/jd.h"

extern "C" {

struct TejdWord {
    const char* english;
    uint16_t epos;
    uint16_t inflects;
    const char* forms;  // as stored: tab- or comma-separated
    uint16_t countUsage;
    uint16_t reserved;
    const char* de;
    const char* ni;
    uint16_t number;
    uint16_t definite;
    uint16_t indefinite;
    uint16_t an;
};

struct TejdElement {
    uint16_t caseNo;
    uint16_t reserved;
    TejdWord* word;  // null for a slot
    uint16_t nGen;
    uint16_t reserved2;
    uint16_t* gen;
};

struct TejdYaku {
    uint16_t head;  // 1-based index of the head element, 0 none
    uint16_t nRinfo;
    uint16_t* rinfo;
    uint16_t nElements;
    uint16_t reserved;
    TejdElement* elements;
};

struct TejdCase {
    uint16_t pos;
    uint16_t reserved;
    uint16_t optional;
    uint16_t nFeat;
    uint16_t* feat;
    uint16_t nParticles;
    uint16_t reserved2;
    uint16_t* particles;
    uint16_t nRinfo;
    uint16_t reserved3;
    uint16_t* rinfo;
};

struct TejdPattern {
    uint16_t nRinfo;
    uint16_t reserved;
    uint16_t* rinfo;
    uint16_t flag;       // noun type (1 proper) or non-modifiability
    uint16_t personNeg;  // person, negation or adnominal use
    uint16_t genderTense;
    uint16_t reserved2;
    uint64_t reserved3;
    int32_t ident;
    uint16_t nFeat;
    uint16_t reserved4;
    uint16_t* feat;
    uint16_t nCases;
    uint16_t reserved5;
    TejdCase* cases;
    uint16_t nYaku;
    uint16_t reserved6;
    TejdYaku* yakus;
    uint32_t reserved7;
};

struct TejdEntry {
    JdRecord* record;
    const char* headword;  // inside the record's bytes
    uint16_t pos;          // 0xFFFF for a category entry
    uint16_t it;           // a category entry: the category's alternate code
    uint16_t reserved;
    uint16_t nPatterns;
    void* patterns;        // TejdPattern array, or a category entry's English text
    uint32_t reserved2;
};

// Builds the engine form of the record in the area; *entry gets the entry (null when the area
// cannot hold it). Returns the first free address after what was built.
unsigned char* tejd_load(JdRecord* record, unsigned char* area, int areaSize, TejdEntry** entry);

}  // extern "C"
