#pragma once
// TRTranManagerDict: the engine's dictionary messages as a translation manager sends them
// (switching the dictionaries in use, dictionary descriptions, a file's dictionary kind, word
// look-ups and the dictionary-source operations), and the unknown-word search
// (TRTranManagerUnreg, searchUnreg).
//
// Every operation is one EngineSession: it takes the process-wide engine mutex, brackets its
// message with TS_lock/TS_unlock, and releases both on every way out. A negative result is
// logged ("TranManager : getDict error: %d" and kin, through systemLog) and returned.
//
// Buffers: a size argument carries the caller's capacity in and the bytes written out. An
// answer is copied only when it fits that capacity (and the engine's 64,000-byte record);
// one that does not is an error (kTSErrTooSmall, logged) and nothing is written. A C-string
// argument or text that does not fit a TRText (4,095 bytes and a NUL) is an error
// (kTSErrTooLong, logged) and no message is sent: a cut string never reaches the engine.
//
// Paths go to the engine in their file-system form (UTF-8); words, keys and descriptions as
// Shift-JIS.
//
// Thread safety: any thread; the engine mutex serialises the messages. Never call from inside
// another EngineSession (sessions do not nest).

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "wb/engine_session.h"
#include "wb/trbuffers.h"
#include "wb/trtransrv.h"

// -4016: the headword is in no dictionary (the engine's code; also "more to come" of getDict).
inline constexpr int kTSErrNoHeadword = -4016;

class TRTranManager;
namespace wb {
class EngineLock;
}

class TRTranManagerDict {
public:
    // The engine object of the manager, asked at each operation (it may be made on first use);
    // nullptr when there is none (then every operation answers kTSErrNotInit).
    using EngineSource = std::function<TRTranSrv*()>;
    explicit TRTranManagerDict(EngineSource engine, int clientID = 0);
    // The calls of a translation manager (not owned; it must outlive this object): its engine,
    // client ID and lock, asked at each operation.
    explicit TRTranManagerDict(TRTranManager& manager);

    // TS_setDictName with the dictionary-list string.
    int setDictName(const QString& dictionaryList);
    int setDictDesc(const QString& path, const QString& description);
    // *description: the engine's description, or a null string when it has none or on error.
    int getDictDesc(const QString& path, QString* description);
    // The engine's kind of the file (0 when it is no dictionary), or a negative error.
    int getDicKind(const QString& path);

    int referDict(const char* headword, uint32_t* size, unsigned char* result, bool referSysDict);
    // The result is copied on success, and for kTSErrNoHeadword when the size came back
    // changed (the engine's partial answer).
    int getDict(const char* key, uint32_t* size, unsigned char* result);
    int getDictTop(const char* key, uint32_t* size, unsigned char* result);
    int getDictNext(const char* key, uint32_t* size, unsigned char* result);
    int dispSrc(const char* key, uint32_t* size, unsigned char* result);
    // JE: the word's dictionary text. The engine is handed the caller's text (up to the
    // capacity and the NUL) in its record; kTSErrNoHeadword when the word is in no dictionary.
    int browseDict(const char* word, uint32_t* size, unsigned char* result);
    // Registers size bytes of source data (at most 64,000) into a dictionary; *errLineNum
    // receives the line of the first error.
    int setDict(const char* dictionary, uint32_t size, const unsigned char* source,
                int* errLineNum);
    int delDict(const char* dictionary);
    int checkSrc(const char* source);
    int getDicInfo(int16_t* info, int16_t* yaku);
    // The conjugation list of a word ("N", "V", "A"): NUL-separated forms into result.
    int getConjList(const char* partOfSpeech, const char* word, uint32_t* size,
                    unsigned char* result);
    int compile(const QString& source, const QString& dictionary);
    int decompile(const QString& dictionary);

    // The unknown-word search: the next word at or after range->location (UTF-16 units) of
    // text that no dictionary knows. On a find *range becomes the word's range and the word is
    // returned (the text of that range, whole however long); a null string when there is none
    // (or on an error, logged). Originals longer than the engine's buffer are searched window by
    // window (at most 4,095 bytes each, cut at character boundaries, each starting where the
    // last one ended), so no word is skipped; an engine range outside the window is taken as
    // nothing found, logged.
    struct Range {
        qsizetype location = 0;
        qsizetype length = 0;
    };
    QString searchUnreg(const QString& text, Range* range);

    // text -> TRText: Shift-JIS (unicode2sjis) and a NUL. false, with an empty text, when it
    // does not fit 4,096 bytes.
    static bool getText(char* out, const QString& text);
    // The Shift-JIS text of buffer[0, size) (code page 932), a NUL written at size. A null
    // string, and nothing written, when size does not lie inside the capacity.
    static QString stringWithText(char* buffer, uint32_t size, uint32_t capacity);

    int clientID() const;

private:
    TRTranSrv* engine() const;
    wb::EngineLock* lock() const;
    // A session with the engine; the engine is asked first, since reaching a server again
    // renews the manager's client ID.
    wb::EngineSession openSession() const;
    int dictReply(const char* name, const char* key, uint32_t* size, unsigned char* result,
                  int (TRTranSrv::*message)(const char*, uint32_t*, unsigned char*));

    EngineSource engine_;
    int fixedClient_ = 0;
    const TRTranManager* manager_ = nullptr;
};

// Character range <-> byte range of Shift-JIS text, through the text module's offset maps.
// CRangeToNSRange: the bytes [offset, offset + length) of sjis (its NUL not counted) as UTF-16
// units; nullopt when the range does not lie on character boundaries inside the text.
// NSRangeToCRange: the Shift-JIS bytes of text's units [location, location + length): the
// byte length before the range and of the range (characters without a Shift-JIS form count as
// their substitutes; a range past the text is clamped to it, a location inside a character
// moves back to its start).
std::optional<TRTranManagerDict::Range> CRangeToNSRange(const QByteArray& sjis, uint32_t offset,
                                                        uint32_t length);
TRTranManagerDict::Range NSRangeToCRange(const QString& text, TRTranManagerDict::Range range);
