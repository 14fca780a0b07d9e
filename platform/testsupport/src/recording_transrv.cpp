/*
 * Each message is logged with its arguments, then answered from the public script and results
 * members, which a test may change between calls. Nearly all messages go through record(), which
 * also counts those sent while the lock is not held; TS_lock and TS_unlock keep that state
 * themselves. A translation made by TS_translateSimple or adopted by TS_setTran stays in current_
 * until the next one, and TS_getTrnTxt reads it back. Length parameters usually work both ways:
 * the caller's capacity comes in and is logged, and the number of bytes written goes out.
 */
#include "wb/testsupport/recording_transrv.h"

#include <algorithm>
#include <cstring>

namespace wb::testsupport {

namespace {

// Keeps a null pointer distinguishable from an empty string in the recorded arguments.
std::string str(const char* s) { return s ? std::string(s) : std::string("(null)"); }
std::string num(long long v) { return std::to_string(v); }

// Copies text and a NUL into a buffer of capacity *length; *length becomes the bytes written
// without the NUL.
void putText(const std::string& text, uint32_t* length, char* out) {
    // Without room for even the NUL, nothing is written and *length stays as it was.
    if (!out || !length || *length == 0) return;
    // One byte is reserved for the NUL: "hello" with a capacity of 4 gives "hel" and a *length of
    // 3.
    const std::size_t n = std::min<std::size_t>(text.size(), *length - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    *length = static_cast<uint32_t>(n);
}

// Writes NUL-separated strings into a buffer of capacity *length.
void putList(const std::vector<std::string>& items, uint32_t* length, unsigned char* out) {
    // Every item, the last included, ends in a NUL: "ab" and "c" make five bytes. A capacity of 4
    // cuts off the final NUL. Neither pointer may be null here; the callers test them first.
    std::string joined;
    for (const auto& s : items) joined.append(s).push_back('\0');
    const std::size_t n = std::min<std::size_t>(joined.size(), *length);
    std::memcpy(out, joined.data(), n);
    *length = static_cast<uint32_t>(n);
}

}  // namespace

std::string RecordingTranSrv::describe(const TRPhrase* phrase) {
    if (!phrase) return "(null)";
    std::string s = num(phrase->count) + ":";
    // The count is printed as received, but the loop is held to the table's limits: a count of -1
    // gives "-1:" with no entries.
    const int n = std::clamp<int>(phrase->count, 0, kTRPhraseMax);
    for (int i = 0; i < n; ++i) {
        const auto& e = phrase->entries[i];
        if (i) s += ",";
        s += num(e.level) + "/" + num(e.start) + "/" + num(e.end);
    }
    return s;
}

std::vector<std::string> RecordingTranSrv::messages() const {
    std::vector<std::string> names;
    for (const auto& c : calls_) {
        if (c.message != "TS_lock" && c.message != "TS_unlock") names.push_back(c.message);
    }
    return names;
}

const RecordingTranSrv::Call* RecordingTranSrv::last(const std::string& message) const {
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
        // Points into calls_, so the next message received or clear() can invalidate it; copy the
        // call to keep it longer.
        if (it->message == message) return &*it;
    }
    return nullptr;
}

// Forgets only what was observed. The script, the results, the current translation and a lock that
// is held all remain.
void RecordingTranSrv::clear() {
    calls_.clear();
    lockViolations_ = 0;
}

int RecordingTranSrv::record(const std::string& message, std::vector<std::string> args) {
    // A message outside the bracket is counted but still logged and answered as usual. TS_init is
    // exempt, as it may come before any lock.
    if (message != "TS_init" && !locked_) ++lockViolations_;
    calls_.push_back({message, std::move(args)});
    // The scripted result is only looked up here; whether a negative one suppresses the output is
    // up to each caller.
    auto it = results.find(message);
    return it == results.end() ? 0 : it->second;
}

int RecordingTranSrv::TS_init(const std::string& homePath) { return record("TS_init", {homePath}); }

int RecordingTranSrv::TS_lock(int client) {
    if (locked_) ++lockViolations_;
    // Logged directly, because record() would count the lock message itself as sent without the
    // lock.
    calls_.push_back({"TS_lock", {num(client)}});
    auto it = results.find("TS_lock");
    const int r = it == results.end() ? 0 : it->second;
    // A refused lock is not held.
    if (r >= 0) locked_ = true;
    return r;
}

int RecordingTranSrv::TS_unlock() {
    if (!locked_) ++lockViolations_;
    // Released whatever result is scripted, so a negative answer to TS_unlock does not leave the
    // lock held.
    locked_ = false;
    calls_.push_back({"TS_unlock", {}});
    auto it = results.find("TS_unlock");
    return it == results.end() ? 0 : it->second;
}

int RecordingTranSrv::TS_version(uint32_t* length, char* text) {
    // Logged before putText replaces *length, so the recorded number is the capacity the caller
    // offered.
    const int r = record("TS_version", {num(length ? *length : 0)});
    if (r >= 0) putText(script.version, length, text);
    return r;
}

int RecordingTranSrv::TS_translateSimple(int client, uint16_t kind, const char* orig,
                                         const char* pattern, uint32_t* length, char* tran,
                                         TRPhrase* origPhrase, TRPhrase* tranPhrase) {
    // The phrase tables are rendered as the caller passed them, before the script may overwrite
    // them below.
    const int r = record("TS_translateSimple",
                         {num(client), num(kind), str(orig), str(pattern),
                          num(length ? *length : 0), describe(origPhrase), describe(tranPhrase)});
    // A negative result leaves the caller's buffers and the current translation untouched.
    if (r < 0) return r;
    current_ = script.translation;
    putText(current_, length, tran);
    // When off, the caller's tables keep their own contents, as if the engine had not altered the
    // phrases.
    if (script.rewritePhrases) {
        if (origPhrase) *origPhrase = script.origPhraseOut;
        if (tranPhrase) *tranPhrase = script.tranPhraseOut;
    }
    return r;
}

int RecordingTranSrv::TS_getInfo(int client, uint32_t* length, TRInfo* info, TRPhrase* first,
                                 TRPhrase* second) {
    const int r = record(
        "TS_getInfo", {num(client), num(length ? *length : 0), describe(first), describe(second)});
    if (r < 0) return r;
    if (info) {
        // Cut to what the data array holds; both info->length and *length then report the bytes
        // copied.
        const std::size_t n = std::min<std::size_t>(script.info.size(), kTRInfoSize);
        std::memcpy(info->data, script.info.data(), n);
        info->length = static_cast<uint32_t>(n);
        if (length) *length = static_cast<uint32_t>(n);
    }
    if (script.rewritePhrases) {
        if (first) *first = script.origPhraseOut;
        if (second) *second = script.tranPhraseOut;
    }
    return r;
}

// Offers the alternatives without choosing one: current_ changes only once TS_setTran is called.
// origPhrase is logged and not written.
int RecordingTranSrv::TS_translate(int client, int maximum, uint16_t kind, const char* orig,
                                   int* count, uint32_t* length, TRInfo* info,
                                   TRPhrase* origPhrase) {
    const int r = record("TS_translate", {num(client), num(maximum), num(kind), str(orig),
                                          num(length ? *length : 0), describe(origPhrase)});
    if (r < 0) return r;
    std::vector<std::string> items = script.alternatives;
    // With three alternatives and a maximum of 2, the first two remain; a negative maximum leaves
    // none.
    if (static_cast<int>(items.size()) > maximum) items.resize(std::max(maximum, 0));
    // Counts the items before putList fits them to the capacity, so a short buffer can hold fewer
    // than *count says.
    if (count) *count = static_cast<int>(items.size());
    if (info && length) putList(items, length, info->data);
    return r;
}

int RecordingTranSrv::TS_setTran(int client, int index) {
    const int r = record("TS_setTran", {num(client), num(index)});
    // The index counts from 0 in the scripted list, not in the list as TS_translate shortened it.
    // One out of range is logged and answered like any other, but keeps the current translation.
    if (r >= 0 && index >= 0 && index < static_cast<int>(script.alternatives.size())) {
        current_ = script.alternatives[index];
    }
    return r;
}

int RecordingTranSrv::TS_getTrnTxt(int client, uint32_t* length, char* text) {
    const int r = record("TS_getTrnTxt", {num(client), num(length ? *length : 0)});
    // Falls back to the scripted translation while none is current, so a test can call this
    // without translating first.
    if (r >= 0) putText(current_.empty() ? script.translation : current_, length, text);
    return r;
}

int RecordingTranSrv::TS_setmode(int client, const char* modeLetters) {
    return record("TS_setmode", {num(client), str(modeLetters)});
}

int RecordingTranSrv::TS_setYakuMode(const char* word, const char* partOfSpeech,
                                     const char* comment, const char* translation) {
    return record("TS_setYakuMode", {str(word), str(partOfSpeech), str(comment), str(translation)});
}

int RecordingTranSrv::TS_clearCache(int client) { return record("TS_clearCache", {num(client)}); }

int RecordingTranSrv::TS_setDictName(int client, const char* dictionaryList) {
    return record("TS_setDictName", {num(client), str(dictionaryList)});
}

int RecordingTranSrv::TS_setInfo(int client, const char* orig, const char* tran, uint32_t length,
                                 const unsigned char* data, const TRPhrase* origPhrase,
                                 const TRPhrase* tranPhrase) {
    // Built with an explicit length, so NUL bytes within the data are kept in the recorded
    // argument.
    std::string bytes = data ? std::string(reinterpret_cast<const char*>(data), length) : "";
    return record("TS_setInfo", {num(client), str(orig), str(tran), num(length), bytes,
                                 describe(origPhrase), describe(tranPhrase)});
}

int RecordingTranSrv::TS_getEquiv(int client, int which, int position, int* wordNum,
                                  uint32_t* length, TRRangeList* ranges) {
    const int r =
        record("TS_getEquiv", {num(client), num(which), num(position), num(length ? *length : 0)});
    if (r < 0) return r;
    if (wordNum) *wordNum = script.equivWordNum;
    if (ranges) *ranges = script.equiv;
    // The whole structure is copied, so its size is reported whatever capacity came in.
    if (length) *length = sizeof(TRRangeList);
    return r;
}

int RecordingTranSrv::TS_getHinshi(int client, int wordNum, int* count, uint32_t* length,
                                   char* buffer) {
    const int r = record("TS_getHinshi", {num(client), num(wordNum), num(length ? *length : 0)});
    if (r < 0) return r;
    // The number of scripted items, even when the buffer is too small for all of them.
    if (count) *count = static_cast<int>(script.hinshi.size());
    if (length && buffer) putList(script.hinshi, length, reinterpret_cast<unsigned char*>(buffer));
    return r;
}

int RecordingTranSrv::TS_setHinshi(int client, int wordNum, int hinshiNum) {
    return record("TS_setHinshi", {num(client), num(wordNum), num(hinshiNum)});
}

int RecordingTranSrv::TS_getWord(int client, int wordNum, int* count, uint32_t* length,
                                 TRInfo* info, int showAll) {
    // showAll is only logged; the same words are answered for either value.
    const int r =
        record("TS_getWord", {num(client), num(wordNum), num(length ? *length : 0), num(showAll)});
    if (r < 0) return r;
    if (count) *count = static_cast<int>(script.words.size());
    if (length && info) putList(script.words, length, info->data);
    return r;
}

int RecordingTranSrv::TS_setWord(int client, int wordNum, int yakuNum) {
    return record("TS_setWord", {num(client), num(wordNum), num(yakuNum)});
}

int RecordingTranSrv::TS_canLearn(int client, int* flag) {
    const int r = record("TS_canLearn", {num(client)});
    // The flag is separate from the result: a negative result leaves *flag unset, while a scripted
    // flag of 0 arrives with a successful call.
    if (r >= 0 && flag) *flag = script.canLearnFlag;
    return r;
}

int RecordingTranSrv::TS_setLearn(int client, int on) {
    return record("TS_setLearn", {num(client), num(on)});
}

int RecordingTranSrv::TS_delLearn(int client, const char* word) {
    return record("TS_delLearn", {num(client), str(word)});
}

int RecordingTranSrv::TS_searchUnreg(int client, const char* text, uint16_t* start,
                                     uint16_t* length, char* word) {
    int r = record("TS_searchUnreg",
                   {num(client), str(text), num(start ? *start : 0), num(length ? *length : 0)});
    if (r < 0) return r;
    // *start is where the search begins on entry and where the word was found on return. With
    // unregStart 4, a call with *start 0 finds the word and sets 4; a following call with *start 5
    // finds nothing and answers 0.
    if (script.unregStart < 0 || (start && script.unregStart < *start)) return 0;
    if (start) *start = static_cast<uint16_t>(script.unregStart);
    if (length) *length = static_cast<uint16_t>(script.unregLength);
    if (word) {
        // At most 255 bytes and a NUL, so the caller's buffer needs up to 256 bytes.
        const std::size_t n = std::min<std::size_t>(script.unregWord.size(), 255);
        std::memcpy(word, script.unregWord.data(), n);
        word[n] = '\0';
    }
    // A find answers 1 unless the test listed a result for this message. The lookup is repeated
    // because record() gives 0 both for an unlisted message and for a listed 0.
    return results.count("TS_searchUnreg") ? r : 1;
}

int RecordingTranSrv::TS_setDictDesc(const char* path, const char* description) {
    return record("TS_setDictDesc", {str(path), str(description)});
}

int RecordingTranSrv::TS_getDictDesc(const char* path, uint32_t* length, char* description) {
    const int r = record("TS_getDictDesc", {str(path), num(length ? *length : 0)});
    if (r >= 0) putText(script.dictDescription, length, description);
    return r;
}

int RecordingTranSrv::TS_getDicKind(int client, const char* path) {
    return record("TS_getDicKind", {num(client), str(path)});
}

int RecordingTranSrv::TS_referDict(const char* headword, uint32_t* size, TRInfo* result,
                                   int referSysDict) {
    const int r = record("TS_referDict", {str(headword), num(size ? *size : 0), num(referSysDict)});
    if (r >= 0 && size && result) {
        // Bounded by the data itself, by the caller's capacity and by the array in TRInfo,
        // whichever is smallest.
        const std::size_t n = std::min<std::size_t>({script.dictData.size(), *size, kTRInfoSize});
        std::memcpy(result->data, script.dictData.data(), n);
        result->length = static_cast<uint32_t>(n);
        *size = static_cast<uint32_t>(n);
    }
    return r;
}

// Shared by the five dictionary messages that fill a raw buffer. No NUL is appended, so the caller
// must go by *size. Unlike in TS_referDict, a negative scripted result does not hold the data
// back.
int RecordingTranSrv::dictReply(const std::string& message, const char* key, uint32_t* size,
                                unsigned char* result) {
    const int r = record(message, {str(key), num(size ? *size : 0)});
    if (size && result) {
        const std::size_t n = std::min<std::size_t>(script.dictData.size(), *size);
        std::memcpy(result, script.dictData.data(), n);
        *size = static_cast<uint32_t>(n);
    }
    return r;
}

int RecordingTranSrv::TS_getDict(const char* key, uint32_t* size, unsigned char* result) {
    return dictReply("TS_getDict", key, size, result);
}

int RecordingTranSrv::TS_getDictTop(const char* key, uint32_t* size, unsigned char* result) {
    return dictReply("TS_getDictTop", key, size, result);
}

// No position is kept between calls: this gives the same data as TS_getDictTop each time, so a
// loop over entries ends only when the test changes the script or the result.
int RecordingTranSrv::TS_getDictNext(const char* key, uint32_t* size, unsigned char* result) {
    return dictReply("TS_getDictNext", key, size, result);
}

int RecordingTranSrv::TS_dispSrc(const char* key, uint32_t* size, unsigned char* result) {
    return dictReply("TS_dispSrc", key, size, result);
}

int RecordingTranSrv::TS_browseDict(const char* key, uint32_t* size, unsigned char* result) {
    return dictReply("TS_browseDict", key, size, result);
}

int RecordingTranSrv::TS_setDict(const char* dictionary, const TRInfo* data, int* lineNum) {
    // The stated length is capped at the array's size, so a larger value does not read past the
    // data.
    std::string bytes = data ? std::string(reinterpret_cast<const char*>(data->data),
                                           std::min<std::size_t>(data->length, kTRInfoSize))
                             : "";
    const int r = record("TS_setDict", {str(dictionary), bytes});
    // Written for any result, so a test can pair a negative result with the line number it expects
    // to see reported.
    if (lineNum) *lineNum = script.errLine;
    return r;
}

int RecordingTranSrv::TS_delDict(const char* dictionary) {
    return record("TS_delDict", {str(dictionary)});
}

int RecordingTranSrv::TS_checkSrc(const char* source) {
    return record("TS_checkSrc", {str(source)});
}

int RecordingTranSrv::TS_getDicInfo(int16_t* info, int16_t* yaku) {
    const int r = record("TS_getDicInfo", {});
    // Zeroed rather than left alone, so the caller does not read uninitialised values.
    if (info) *info = 0;
    if (yaku) *yaku = 0;
    return r;
}

int RecordingTranSrv::TS_getConjList(int client, const char* string, const char* word,
                                     uint32_t* size, TRInfo* result) {
    const int r =
        record("TS_getConjList", {num(client), str(string), str(word), num(size ? *size : 0)});
    if (r >= 0 && size && result) {
        // The same three limits as in TS_referDict, and the same scripted dictData.
        const std::size_t n = std::min<std::size_t>({script.dictData.size(), *size, kTRInfoSize});
        std::memcpy(result->data, script.dictData.data(), n);
        result->length = static_cast<uint32_t>(n);
        *size = static_cast<uint32_t>(n);
    }
    return r;
}

// Neither path is opened; the call only leaves its two arguments in the log.
int RecordingTranSrv::TS_compile(const std::string& source, const std::string& dictionary) {
    return record("TS_compile", {source, dictionary});
}

int RecordingTranSrv::TS_decompile(const std::string& dictionary) {
    return record("TS_decompile", {dictionary});
}

}  // namespace wb::testsupport
