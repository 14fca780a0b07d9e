#pragma once
// TRTranSrv: the messages the application sends to a translation engine object. The engine
// of each direction implements this interface; tests use a recording fake.
//
// Conventions of every message:
// - Results are ints; below 0 an error code of the engine.
// - Texts are NUL-terminated Shift-JIS; offsets in phrase tables and ranges are Shift-JIS
//   byte offsets.
// - A length or size argument carries the capacity of the buffer beside it in and the number
//   of bytes used out.
// - The client ID is 0 for the engine in this process; a client of the separate translation
//   server sends the ID the server gave its connection (clientIDPublisher). Every message but
//   TS_init is sent between TS_lock and TS_unlock, and the caller holds its engine holder's
//   lock around the whole bracket.
// - The engine keeps one current sentence (the last translated or restored one); the
//   per-word messages refer to it.
//
// Paths are file-system paths (UTF-8). Buffers are owned by the caller.

#include <cstdint>
#include <string>

#include "wb/trbuffers.h"

// Result codes of an engine (negative), beside 0 and the positive answers of some messages.
inline constexpr int kTSErrFailed = -1;
inline constexpr int kTSErrNotInit = -10;
inline constexpr int kTSErrArgument = -11;
inline constexpr int kTSErrTooSmall = -12;
inline constexpr int kTSErrNoSentence = -13;
inline constexpr int kTSErrWordRange = -14;
inline constexpr int kTSErrBadData = -15;
inline constexpr int kTSErrTooLong = -16;
inline constexpr int kTSErrNoLearning = -17;
inline constexpr int kTSErrWrite = -18;
inline constexpr int kTSErrNotFound = -19;
inline constexpr int kTSErrUnsupported = -20;
inline constexpr int kTSErrNotLocked = -21;
// A separate server's connection is lost (or was never made): nothing was done.
inline constexpr int kTSErrNoServer = -22;
// TS_init: the home folder lacks the engine's installed files.
inline constexpr int kTSErrNotInstalled = -2000;

class TRTranSrv {
public:
    virtual ~TRTranSrv() = default;

    // Start-up and the client lock.
    virtual int TS_init(const std::string& homePath) = 0;
    virtual int TS_lock(int client) = 0;
    virtual int TS_unlock() = 0;
    // The engine's version text.
    virtual int TS_version(uint32_t* length, char* text) = 0;

    // Translates orig (with pattern, the translation-memory text to complete, or "") under
    // the phrase-marking kind. Writes the translation into tran; the engine may rewrite both
    // phrase tables (the original's marks in, the phrase tables of the result out).
    virtual int TS_translateSimple(int client, uint16_t kind, const char* orig, const char* pattern,
                                   uint32_t* length, char* tran, TRPhrase* origPhrase,
                                   TRPhrase* tranPhrase) = 0;
    // The current sentence's analysis data and its two phrase tables.
    virtual int TS_getInfo(int client, uint32_t* length, TRInfo* info, TRPhrase* first,
                           TRPhrase* second) = 0;
    // Up to maximum alternative translations of orig, NUL-separated in info->data; count
    // receives how many.
    virtual int TS_translate(int client, int maximum, uint16_t kind, const char* orig, int* count,
                             uint32_t* length, TRInfo* info, TRPhrase* origPhrase) = 0;
    // Adopts alternative index of the last TS_translate as the current translation.
    virtual int TS_setTran(int client, int index) = 0;
    // The current translation text.
    virtual int TS_getTrnTxt(int client, uint32_t* length, char* text) = 0;

    // Settings.
    virtual int TS_setmode(int client, const char* modeLetters) = 0;
    virtual int TS_setYakuMode(const char* word, const char* partOfSpeech, const char* comment,
                               const char* translation) = 0;
    virtual int TS_clearCache(int client) = 0;
    virtual int TS_setDictName(int client, const char* dictionaryList) = 0;

    // Per-word editing of the current sentence.
    // Restores a stored sentence (texts, analysis data, phrase tables) as the current one.
    virtual int TS_setInfo(int client, const char* orig, const char* tran, uint32_t length,
                           const unsigned char* data, const TRPhrase* origPhrase,
                           const TRPhrase* tranPhrase) = 0;
    // The ranges of the word at position (which: 0 original side, 1 translation side) and its
    // word number.
    virtual int TS_getEquiv(int client, int which, int position, int* wordNum, uint32_t* length,
                            TRRangeList* ranges) = 0;
    // count part-of-speech names of a word, NUL-separated in buffer.
    virtual int TS_getHinshi(int client, int wordNum, int* count, uint32_t* length,
                             char* buffer) = 0;
    virtual int TS_setHinshi(int client, int wordNum, int hinshiNum) = 0;
    // count translation candidates of a word, NUL-separated in info->data.
    virtual int TS_getWord(int client, int wordNum, int* count, uint32_t* length, TRInfo* info,
                           int showAll) = 0;
    virtual int TS_setWord(int client, int wordNum, int yakuNum) = 0;
    virtual int TS_canLearn(int client, int* flag) = 0;
    virtual int TS_setLearn(int client, int on) = 0;
    virtual int TS_delLearn(int client, const char* word) = 0;

    // The next word at or after *start within *length bytes of text that no dictionary knows.
    // Returns 0 when there is none; on a find, *start and *length become the word's byte
    // range and word receives it (at least 256 bytes of room).
    virtual int TS_searchUnreg(int client, const char* text, uint16_t* start, uint16_t* length,
                               char* word) = 0;

    // Dictionaries.
    virtual int TS_setDictDesc(const char* path, const char* description) = 0;
    virtual int TS_getDictDesc(const char* path, uint32_t* length, char* description) = 0;
    virtual int TS_getDicKind(int client, const char* path) = 0;
    virtual int TS_referDict(const char* headword, uint32_t* size, TRInfo* result,
                             int referSysDict) = 0;
    virtual int TS_getDict(const char* key, uint32_t* size, unsigned char* result) = 0;
    virtual int TS_getDictTop(const char* key, uint32_t* size, unsigned char* result) = 0;
    virtual int TS_getDictNext(const char* key, uint32_t* size, unsigned char* result) = 0;
    virtual int TS_dispSrc(const char* key, uint32_t* size, unsigned char* result) = 0;
    virtual int TS_browseDict(const char* key, uint32_t* size, unsigned char* result) = 0;
    // Registers source data (data->length bytes) into a dictionary; lineNum receives the
    // line of the first error.
    virtual int TS_setDict(const char* dictionary, const TRInfo* data, int* lineNum) = 0;
    virtual int TS_delDict(const char* dictionary) = 0;
    virtual int TS_checkSrc(const char* source) = 0;
    virtual int TS_getDicInfo(int16_t* info, int16_t* yaku) = 0;
    virtual int TS_getConjList(int client, const char* string, const char* word, uint32_t* size,
                               TRInfo* result) = 0;
    virtual int TS_compile(const std::string& source, const std::string& dictionary) = 0;
    virtual int TS_decompile(const std::string& dictionary) = 0;
};
