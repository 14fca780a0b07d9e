/*
 * Wraps a translation engine and checks, before each message is passed on, that the calling thread
 * keeps the locking rules. A message needs the engine mutex, and a bracketed one also needs a
 * TS_lock by the same thread that is still open. TS_lock and TS_unlock keep the bracket's owner in
 * bracketOwner_, which check() reads. A broken rule is only written to the list of violations: the
 * message still reaches the inner engine and its result comes back unchanged, so a test must ask
 * for violations() to notice.
 */
#include "wb/apptest/checking_transrv.h"

#include "wb/engine_session.h"

namespace wb::apptest {

// Returns a copy made under the mutex, so the caller can walk it while other threads go on adding
// entries.
std::vector<std::string> CheckingTranSrv::violations() const {
    std::lock_guard guard(mutex_);
    return violations_;
}

// Empties the list only. The message count and an open bracket stay as they are, so clearing in
// the middle of a bracket causes no false entries.
void CheckingTranSrv::clearViolations() {
    std::lock_guard guard(mutex_);
    violations_.clear();
}

// Takes mutex_ itself, so it must not be called with that mutex held. An entry reads like
// "TS_setLearn: engine mutex not held".
void CheckingTranSrv::violation(const char* message, const char* what) {
    std::lock_guard guard(mutex_);
    violations_.push_back(std::string(message) + ": " + what);
}

// The two tests are independent: a bracketed message sent with neither the mutex nor a bracket
// adds two entries. The count goes up for messages that break a rule too.
void CheckingTranSrv::check(const char* message, bool bracketed) {
    ++count_;
    // A lock given to this object decides alone; the shared engine access is consulted only when
    // there is none.
    const bool held = lock_ ? lock_->heldByCurrentThread() : wb::engineAccessHeldByCurrentThread();
    if (!held) violation(message, "engine mutex not held");
    // The owner is compared by thread, so a bracket opened by another thread does not cover this
    // one. With no bracket open the owner is the default id, which equals no running thread's id.
    if (bracketed && bracketOwner_.load() != std::this_thread::get_id())
        violation(message, "outside TS_lock/TS_unlock");
}

int CheckingTranSrv::TS_init(const std::string& homePath) {
    // Passes false because this message belongs outside a bracket; the test below reports the
    // opposite case, a bracket this thread still has open.
    check("TS_init", false);
    if (bracketOwner_.load() == std::this_thread::get_id())
        violation("TS_init", "inside TS_lock/TS_unlock");
    return inner_.TS_init(homePath);
}

int CheckingTranSrv::TS_lock(int client) {
    check("TS_lock", false);
    // Must come before the inner call, since a successful lock stores this thread as owner and
    // every first lock would then look nested. A nested lock is noted and still passed on.
    if (bracketOwner_.load() == std::this_thread::get_id())
        violation("TS_lock", "bracket already open");
    const int result = inner_.TS_lock(client);
    // A refused lock (negative result) opens no bracket, so messages sent after ignoring the
    // refusal are noted as outside one.
    if (result >= 0) bracketOwner_.store(std::this_thread::get_id());
    return result;
}

int CheckingTranSrv::TS_unlock() {
    check("TS_unlock", false);
    if (bracketOwner_.load() != std::this_thread::get_id())
        violation("TS_unlock", "no bracket open");
    // Cleared before the inner unlock: once that lets another thread in, its TS_lock may store a
    // new owner, which a later clearing would wipe out. It is cleared even when the caller was not
    // the owner.
    bracketOwner_.store(std::thread::id{});
    return inner_.TS_unlock();
}

int CheckingTranSrv::TS_version(uint32_t* length, char* text) {
    check("TS_version");
    // The length and text pointers go through untouched; sizes and null pointers are left for the
    // inner engine to judge. The same holds for the buffers of the messages below.
    return inner_.TS_version(length, text);
}

int CheckingTranSrv::TS_translateSimple(int client, uint16_t kind, const char* orig,
                                        const char* pattern, uint32_t* length, char* tran,
                                        TRPhrase* origPhrase, TRPhrase* tranPhrase) {
    check("TS_translateSimple");
    return inner_.TS_translateSimple(client, kind, orig, pattern, length, tran, origPhrase,
                                     tranPhrase);
}

int CheckingTranSrv::TS_getInfo(int client, uint32_t* length, TRInfo* info, TRPhrase* first,
                                TRPhrase* second) {
    // Each message is checked by itself. TS_translateSimple and the TS_getInfo after it may sit in
    // two separate brackets, as RealEngine::translateBare sends them.
    check("TS_getInfo");
    return inner_.TS_getInfo(client, length, info, first, second);
}

int CheckingTranSrv::TS_translate(int client, int maximum, uint16_t kind, const char* orig,
                                  int* count, uint32_t* length, TRInfo* info,
                                  TRPhrase* origPhrase) {
    check("TS_translate");
    return inner_.TS_translate(client, maximum, kind, orig, count, length, info, origPhrase);
}

int CheckingTranSrv::TS_setTran(int client, int index) {
    // Only the locking is checked, not the index or whether a TS_translate came first.
    check("TS_setTran");
    return inner_.TS_setTran(client, index);
}

int CheckingTranSrv::TS_getTrnTxt(int client, uint32_t* length, char* text) {
    check("TS_getTrnTxt");
    return inner_.TS_getTrnTxt(client, length, text);
}

int CheckingTranSrv::TS_setmode(int client, const char* modeLetters) {
    check("TS_setmode");
    return inner_.TS_setmode(client, modeLetters);
}

int CheckingTranSrv::TS_setYakuMode(const char* word, const char* partOfSpeech, const char* comment,
                                    const char* translation) {
    check("TS_setYakuMode");
    return inner_.TS_setYakuMode(word, partOfSpeech, comment, translation);
}

int CheckingTranSrv::TS_clearCache(int client) {
    // The name is repeated as a literal because it is all that identifies the message in a
    // violation; a copied method needs its own.
    check("TS_clearCache");
    return inner_.TS_clearCache(client);
}

int CheckingTranSrv::TS_setDictName(int client, const char* dictionaryList) {
    check("TS_setDictName");
    return inner_.TS_setDictName(client, dictionaryList);
}

int CheckingTranSrv::TS_setInfo(int client, const char* orig, const char* tran, uint32_t length,
                                const unsigned char* data, const TRPhrase* origPhrase,
                                const TRPhrase* tranPhrase) {
    check("TS_setInfo");
    return inner_.TS_setInfo(client, orig, tran, length, data, origPhrase, tranPhrase);
}

int CheckingTranSrv::TS_getEquiv(int client, int which, int position, int* wordNum,
                                 uint32_t* length, TRRangeList* ranges) {
    check("TS_getEquiv");
    return inner_.TS_getEquiv(client, which, position, wordNum, length, ranges);
}

int CheckingTranSrv::TS_getHinshi(int client, int wordNum, int* count, uint32_t* length,
                                  char* buffer) {
    check("TS_getHinshi");
    return inner_.TS_getHinshi(client, wordNum, count, length, buffer);
}

int CheckingTranSrv::TS_setHinshi(int client, int wordNum, int hinshiNum) {
    check("TS_setHinshi");
    return inner_.TS_setHinshi(client, wordNum, hinshiNum);
}

int CheckingTranSrv::TS_getWord(int client, int wordNum, int* count, uint32_t* length, TRInfo* info,
                                int showAll) {
    check("TS_getWord");
    return inner_.TS_getWord(client, wordNum, count, length, info, showAll);
}

int CheckingTranSrv::TS_setWord(int client, int wordNum, int yakuNum) {
    check("TS_setWord");
    return inner_.TS_setWord(client, wordNum, yakuNum);
}

int CheckingTranSrv::TS_canLearn(int client, int* flag) {
    check("TS_canLearn");
    return inner_.TS_canLearn(client, flag);
}

int CheckingTranSrv::TS_setLearn(int client, int on) {
    check("TS_setLearn");
    return inner_.TS_setLearn(client, on);
}

int CheckingTranSrv::TS_delLearn(int client, const char* word) {
    check("TS_delLearn");
    return inner_.TS_delLearn(client, word);
}

int CheckingTranSrv::TS_searchUnreg(int client, const char* text, uint16_t* start, uint16_t* length,
                                    char* word) {
    check("TS_searchUnreg");
    return inner_.TS_searchUnreg(client, text, start, length, word);
}

int CheckingTranSrv::TS_setDictDesc(const char* path, const char* description) {
    // Messages without a client number go through the same check as those with one.
    check("TS_setDictDesc");
    return inner_.TS_setDictDesc(path, description);
}

int CheckingTranSrv::TS_getDictDesc(const char* path, uint32_t* length, char* description) {
    check("TS_getDictDesc");
    return inner_.TS_getDictDesc(path, length, description);
}

int CheckingTranSrv::TS_getDicKind(int client, const char* path) {
    check("TS_getDicKind");
    return inner_.TS_getDicKind(client, path);
}

int CheckingTranSrv::TS_referDict(const char* headword, uint32_t* size, TRInfo* result,
                                  int referSysDict) {
    check("TS_referDict");
    return inner_.TS_referDict(headword, size, result, referSysDict);
}

int CheckingTranSrv::TS_getDict(const char* key, uint32_t* size, unsigned char* result) {
    check("TS_getDict");
    return inner_.TS_getDict(key, size, result);
}

int CheckingTranSrv::TS_getDictTop(const char* key, uint32_t* size, unsigned char* result) {
    check("TS_getDictTop");
    return inner_.TS_getDictTop(key, size, result);
}

// No position is kept here between TS_getDictTop and TS_getDictNext; key and buffers are passed on
// as they come.
int CheckingTranSrv::TS_getDictNext(const char* key, uint32_t* size, unsigned char* result) {
    check("TS_getDictNext");
    return inner_.TS_getDictNext(key, size, result);
}

int CheckingTranSrv::TS_dispSrc(const char* key, uint32_t* size, unsigned char* result) {
    check("TS_dispSrc");
    return inner_.TS_dispSrc(key, size, result);
}

int CheckingTranSrv::TS_browseDict(const char* key, uint32_t* size, unsigned char* result) {
    check("TS_browseDict");
    return inner_.TS_browseDict(key, size, result);
}

int CheckingTranSrv::TS_setDict(const char* dictionary, const TRInfo* data, int* lineNum) {
    check("TS_setDict");
    return inner_.TS_setDict(dictionary, data, lineNum);
}

int CheckingTranSrv::TS_delDict(const char* dictionary) {
    // A violation does not hold the message back, so whatever the inner engine does to the
    // dictionary happens even when the locking was wrong.
    check("TS_delDict");
    return inner_.TS_delDict(dictionary);
}

int CheckingTranSrv::TS_checkSrc(const char* source) {
    check("TS_checkSrc");
    return inner_.TS_checkSrc(source);
}

int CheckingTranSrv::TS_getDicInfo(int16_t* info, int16_t* yaku) {
    check("TS_getDicInfo");
    return inner_.TS_getDicInfo(info, yaku);
}

int CheckingTranSrv::TS_getConjList(int client, const char* string, const char* word,
                                    uint32_t* size, TRInfo* result) {
    check("TS_getConjList");
    return inner_.TS_getConjList(client, string, word, size, result);
}

int CheckingTranSrv::TS_compile(const std::string& source, const std::string& dictionary) {
    // The check is made once, before the inner call; a lock lost while that call runs is not
    // noticed.
    check("TS_compile");
    return inner_.TS_compile(source, dictionary);
}

int CheckingTranSrv::TS_decompile(const std::string& dictionary) {
    check("TS_decompile");
    return inner_.TS_decompile(dictionary);
}

}  // namespace wb::apptest
