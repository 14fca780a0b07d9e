#pragma once
// CheckingTranSrv: wraps an engine object (the RecordingTranSrv fake or the real engine) and
// checks the discipline of every message: the calling thread holds the engine mutex, and the
// message (TS_init excepted) comes between that thread's TS_lock and TS_unlock. A message that
// breaks it is still forwarded, and counted with its name.
//
//   wb::testsupport::RecordingTranSrv fake;
//   wb::apptest::CheckingTranSrv engine(fake);
//   manager.setEngineForTesting(&engine);
//   ...
//   EXPECT_TRUE(engine.violations().empty());
//
// Thread-safe: several threads may send through one wrapper (each under the mutex).

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "wb/trtransrv.h"

namespace wb {
class EngineLock;
}

namespace wb::apptest {

class CheckingTranSrv : public TRTranSrv {
public:
    // lock: the lock of the engine's holder that must be held (null: the process-wide mutex).
    explicit CheckingTranSrv(TRTranSrv& inner, wb::EngineLock* lock = nullptr)
        : inner_(inner), lock_(lock) {}

    // "<message>: <what>" for each message that broke the discipline, in order.
    std::vector<std::string> violations() const;
    // How many messages (TS_lock/TS_unlock included) arrived.
    int messageCount() const { return count_.load(); }
    void clearViolations();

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

private:
    // Checks a message; bracketed says whether it must come inside TS_lock/TS_unlock.
    void check(const char* message, bool bracketed = true);
    void violation(const char* message, const char* what);

    TRTranSrv& inner_;
    wb::EngineLock* lock_ = nullptr;
    std::atomic<int> count_{0};
    std::atomic<std::thread::id> bracketOwner_{};
    mutable std::mutex mutex_;  // guards violations_
    std::vector<std::string> violations_;
};

}  // namespace wb::apptest
