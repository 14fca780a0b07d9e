#pragma once
// TRTranEngineJE: the Japanese-to-English engine object. It keeps the settings (the mode
// string, the number style, the dictionary list), MeCab's model, the dictionaries (user ones
// in list order, the learning dictionary, the system dictionary sys/jesys.jdc, read through
// Lexshift's slots) and one current sentence, and answers every TRTranSrv message this
// edition sends (docs/engine-je.md).
//
// Home folder (read only): sys/jesys.jdc and sys/jesys.idx (the system dictionary),
// sys/jesysx (the English irregular forms). MeCab's IPA dictionary is the folder given to the
// constructor (a build setting). TS_init answers kTSErrNotInstalled (-2000) when any is
// missing.
//
// Buffers: every length is a capacity; an answer that does not fit returns kTSErrTooSmall
// and writes nothing past the capacity (and never past 64,000 bytes of a TRInfo).
//
// Thread safety: every message may come from any thread; the engine serialises them.

#include <memory>
#include <mutex>
#include <string>

#include "wb/engine/common/client_lock.h"
#include "wb/trtransrv.h"

namespace wb::engine::je {

class TRTranEngineJE : public TRTranSrv {
public:
    explicit TRTranEngineJE(std::string mecabDictionary = defaultMecabDictionary());
    ~TRTranEngineJE() override;
    TRTranEngineJE(const TRTranEngineJE&) = delete;
    TRTranEngineJE& operator=(const TRTranEngineJE&) = delete;

    static std::string defaultMecabDictionary();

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

    int TS_setmode(int client, const char* mode) override;
    int TS_setYakuMode(const char* word, const char* partOfSpeech, const char* comment,
                       const char* translation) override;
    int TS_clearCache(int client) override;
    int TS_setDictName(int client, const char* dictionaryList) override;

    int TS_setInfo(int client, const char* orig, const char* tran, uint32_t length,
                   const unsigned char* data, const TRPhrase* origPhrase,
                   const TRPhrase* tranPhrase) override;
    int TS_getEquiv(int client, int which, int position, int* wordNum, uint32_t* length,
                    TRRangeList* ranges) override;
    int TS_getHinshi(int client, int wordNum, int* count, uint32_t* length,
                     char* buffer) override;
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

private:
    struct State;
    std::unique_ptr<State> state_;  // protected by mutex_
    mutable std::mutex mutex_;
    ClientLock clientLock_;
};

}  // namespace wb::engine::je
