#pragma once
// RecordingTranSrv: a fake translation engine for tests. It records every message with its
// arguments, answers from scripted data, and notes messages sent outside a TS_lock/TS_unlock
// bracket. Not thread-safe: drive it from one thread (or under the engine mutex).

#include <map>
#include <string>
#include <vector>

#include "wb/trtransrv.h"

namespace wb::testsupport {

class RecordingTranSrv : public TRTranSrv {
public:
    // One message as received: its name (e.g. "TS_translateSimple") and its arguments
    // rendered as text (texts as they are, numbers in decimal, phrase tables as
    // "count:level/start/end,...").
    struct Call {
        std::string message;
        std::vector<std::string> args;
    };

    // What the fake answers. Texts are Shift-JIS.
    struct Script {
        std::string version = "RecordingTranSrv 1.0";
        std::string translation;                // TS_translateSimple, TS_getTrnTxt
        std::vector<std::string> alternatives;  // TS_translate; TS_setTran adopts one
        TRPhrase origPhraseOut{};               // TS_translateSimple / TS_getInfo: first table
        TRPhrase tranPhraseOut{};               // second table
        bool rewritePhrases = false;            // whether the two tables above are written
        std::string info;                       // analysis data of TS_getInfo
        std::vector<std::string> hinshi;        // TS_getHinshi
        std::vector<std::string> words;         // TS_getWord
        TRRangeList equiv{};                    // TS_getEquiv
        int equivWordNum = 0;
        int canLearnFlag = 1;
        // TS_searchUnreg: the found word's byte range and text; start < 0 finds nothing.
        int unregStart = -1;
        int unregLength = 0;
        std::string unregWord;
        std::string dictDescription;  // TS_getDictDesc
        std::string dictData;         // TS_referDict, TS_getDict and kin, TS_getConjList
        int errLine = 0;              // TS_setDict
    };

    Script script;
    // Result per message name; messages not listed answer 0 (TS_searchUnreg: 1 on a find).
    std::map<std::string, int> results;

    const std::vector<Call>& calls() const { return calls_; }
    // The names of the messages received, in order, TS_lock and TS_unlock left out.
    std::vector<std::string> messages() const;
    // The last call of a message; nullptr when it was never sent.
    const Call* last(const std::string& message) const;
    // Messages (other than TS_init) sent while the client lock was not held, and lock
    // brackets that were opened twice or closed without being open.
    int lockViolations() const { return lockViolations_; }
    bool locked() const { return locked_; }
    void clear();

    int TS_init(const std::string& homePath) override;
    int TS_lock(int client) override;
    int TS_unlock() override;
    int TS_version(uint32_t* length, char* text) override;
    int TS_translateSimple(int client, uint16_t kind, const char* orig, const char* pattern,
                           uint32_t* length, char* tran, TRPhrase* origPhrase,
                           TRPhrase* tranPhrase) override;
    int TS_getInfo(int client, uint32_t* length, TRInfo* info, TRPhrase* first,
                   TRPhrase* second) override;
    int TS_translate(int client, int maximum, uint16_t kind, const char* orig, int* count,
                     uint32_t* length, TRInfo* info, TRPhrase* origPhrase) override;
    int TS_setTran(int client, int index) override;
    int TS_getTrnTxt(int client, uint32_t* length, char* text) override;
    int TS_setmode(int client, const char* modeLetters) override;
    int TS_setYakuMode(const char* word, const char* partOfSpeech, const char* comment,
                       const char* translation) override;
    int TS_clearCache(int client) override;
    int TS_setDictName(int client, const char* dictionaryList) override;
    int TS_setInfo(int client, const char* orig, const char* tran, uint32_t length,
                   const unsigned char* data, const TRPhrase* origPhrase,
                   const TRPhrase* tranPhrase) override;
    int TS_getEquiv(int client, int which, int position, int* wordNum, uint32_t* length,
                    TRRangeList* ranges) override;
    int TS_getHinshi(int client, int wordNum, int* count, uint32_t* length, char* buffer) override;
    int TS_setHinshi(int client, int wordNum, int hinshiNum) override;
    int TS_getWord(int client, int wordNum, int* count, uint32_t* length, TRInfo* info,
                   int showAll) override;
    int TS_setWord(int client, int wordNum, int yakuNum) override;
    int TS_canLearn(int client, int* flag) override;
    int TS_setLearn(int client, int on) override;
    int TS_delLearn(int client, const char* word) override;
    int TS_searchUnreg(int client, const char* text, uint16_t* start, uint16_t* length,
                       char* word) override;
    int TS_setDictDesc(const char* path, const char* description) override;
    int TS_getDictDesc(const char* path, uint32_t* length, char* description) override;
    int TS_getDicKind(int client, const char* path) override;
    int TS_referDict(const char* headword, uint32_t* size, TRInfo* result,
                     int referSysDict) override;
    int TS_getDict(const char* key, uint32_t* size, unsigned char* result) override;
    int TS_getDictTop(const char* key, uint32_t* size, unsigned char* result) override;
    int TS_getDictNext(const char* key, uint32_t* size, unsigned char* result) override;
    int TS_dispSrc(const char* key, uint32_t* size, unsigned char* result) override;
    int TS_browseDict(const char* key, uint32_t* size, unsigned char* result) override;
    int TS_setDict(const char* dictionary, const TRInfo* data, int* lineNum) override;
    int TS_delDict(const char* dictionary) override;
    int TS_checkSrc(const char* source) override;
    int TS_getDicInfo(int16_t* info, int16_t* yaku) override;
    int TS_getConjList(int client, const char* string, const char* word, uint32_t* size,
                       TRInfo* result) override;
    int TS_compile(const std::string& source, const std::string& dictionary) override;
    int TS_decompile(const std::string& dictionary) override;

    // Text form of a phrase table as recorded in Call::args.
    static std::string describe(const TRPhrase* phrase);

private:
    int record(const std::string& message, std::vector<std::string> args);
    int dictReply(const std::string& message, const char* key, uint32_t* size,
                  unsigned char* result);

    std::vector<Call> calls_;
    bool locked_ = false;
    int lockViolations_ = 0;
    std::string current_;  // the current translation
};

}  // namespace wb::testsupport
