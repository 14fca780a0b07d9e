/*
 * Translates the text of sentence records through an engine server and keeps each record's
 * translation, analysis data, phrase tables and dictionary ranges in step. A translation runs from
 * the record's text through an optional translation memory lookup to the engine; the analysis
 * fetched next is decoded into a word table, and that gives the coloured ranges. Methods that take
 * an EngineSession use the caller's, while their namesakes without one open their own and forward.
 * The per-word calls pass only a client ID and a word number, so the engine must already hold the
 * sentence, by a translation or by setInfoWithSentence. Decoding buffers belong to the thread, the
 * last mode to the manager, and the JE decoder to all JE managers.
 */
#include "wb/trtranmanager.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "wb/phrase_text.h"
#include "wb/sjis.h"
#include "wb/sjis_convert.h"
#include "wb/system_log.h"
#include "wb/tdecoder.h"
#include "wb/textconv.h"
#include "wb/transmem_controller.h"
#include "wb/trpreference.h"
#include "wb/trsentence.h"
#include "wb/trtransrvcontroller.h"

namespace {

void logLine(const QString& line) { wb::systemLog(line); }
void logError(const char* operation) {
    logLine(QStringLiteral("TranManager : %1 error!").arg(QLatin1String(operation)));
}

// A string converted for the engine, freed on scope exit. Null when the text cannot be
// encoded: the caller sends nothing.
struct SJIS {
    explicit SJIS(const QString& text) : bytes(createSJISStringFromNSString(text)) {}
    // The converter hands over a block to be released with free, not delete; free also accepts the
    // null of a failed conversion.
    ~SJIS() { std::free(bytes); }
    // Copying is off because two holders of the same pointer would free it twice.
    SJIS(const SJIS&) = delete;
    SJIS& operator=(const SJIS&) = delete;
    char* bytes;
    // Whether it fits a TRText with its NUL.
    bool fits() const { return bytes && std::strlen(bytes) < kTRTextSize; }
};

// Length of a string that may lack its NUL. The search stops at the capacity and answers the
// capacity when no NUL is found, so a full buffer is never read past its end.
std::size_t textLength(const char* text, std::size_t capacity) {
    const void* nul = std::memchr(text, 0, capacity);
    return nul ? std::size_t(static_cast<const char*>(nul) - text) : capacity;
}

// A TRInfo for the engine to fill, its length word set to the capacity. Its data is left
// uninitialised: the engine writes it and the length says how much.
std::unique_ptr<TRInfo> newInfo() {
    std::unique_ptr<TRInfo> info(new TRInfo);
    info->length = kTRInfoSize;
    return info;
}

// Per-thread buffers of the translation path (the analysis data fetched after a translation
// and the word table it decodes into, and the translation decoded with its offset map for the
// dictionary ranges), so that translating a sentence, or opening a document, allocates none.
struct Scratch {
    TRInfo info;
    unsigned char table[kTDTableSize];
    char16_t units[kTRTextSize];
    wb::text::OffsetMap map;
};
// The buffers are made on a thread's first call and live as long as the thread; only the pointer
// takes up thread storage. Each later use on the same thread overwrites them, so no pointer into
// them may be kept across another translation or decoding. The analysis and the word table are
// separate members because one is read while the other is written.
Scratch& scratch() {
    thread_local std::unique_ptr<Scratch> buffers(new Scratch);
    return *buffers;
}

void clearPhrase(TRPhrase* phrase) { std::memset(phrase, 0, sizeof(TRPhrase)); }

// The character range of a byte range of a text whose offset map is given: a start or end
// inside a character or beyond the text counts as 0; an end before the start gives length 0.
wb::TextRange characterRange(const wb::text::OffsetMap& map, EG_TEXT_RANGE_T range) {
    const auto unit = [&](uint32_t byte) { return qsizetype(map.unitAt(byte).value_or(0)); };
    wb::TextRange out;
    out.location = unit(range.start);
    // The end is converted on its own rather than the length, since bytes and characters differ in
    // number. For "aあb", bytes 61 82 A0 62, a range of start 1 and length 2 ends at byte 3; the
    // units are 1 and 2, so the character range is 1 with length 1. The sum is made in 32 bits so
    // that it cannot wrap at 65,536.
    const qsizetype end = unit(uint32_t(range.start) + range.length);
    out.length = end >= out.location ? end - out.location : 0;
    return out;
}

// The attribute step's answer for a range beyond the translation text; a record rebuilt from
// its stored data answers it as -1.
constexpr int kRangeBeyondText = -9990;

// Reads a 16-bit word in the machine's own byte order. It copies the bytes because the offset need
// not be aligned, and it checks no bounds: the caller makes sure that offset + 2 lies within the
// table.
uint16_t read16(const unsigned char* table, std::size_t offset) {
    uint16_t v;
    std::memcpy(&v, table + offset, 2);
    return v;
}

std::mutex& jeDecoderMutex() {
    static std::mutex m;
    return m;
}
// One decoder shared by all JE managers. It may be read or replaced only while jeDecoderMutex is
// held.
TRTranManagerJE::Decoder& jeDecoder() {
    static TRTranManagerJE::Decoder decoder;
    return decoder;
}

}  // namespace

// Splits a buffer of NUL-separated strings. Three limits hold at once: the count, the length
// answered and the capacity, so a wrong count or length cannot lead the walk out of the buffer.
// With count 3 and the 5 bytes "ab", NUL, "c", NUL, the walk goes from 0 to 3 to 5 and stops with
// two strings. Two NULs in a row give an empty string, which keeps later entries at their index.
QStringList TRMakeStringList(int count, const char* buffer, std::size_t length,
                             std::size_t capacity) {
    QStringList list;
    if (!buffer || count <= 0) return list;
    const std::size_t end = length < capacity ? length : capacity;
    std::size_t at = 0;
    for (int i = 0; i < count && at < end; ++i) {
        const std::size_t n = textLength(buffer + at, end - at);
        list << sjis2unicode(buffer + at, qsizetype(n));
        at += n + 1;
    }
    return list;
}

// ---------------------------------------------------------------------------------------

TRTranManager::TRTranManager(int language) : _language(language) {}

TRTranManager::~TRTranManager() = default;

// Returns a copy made under the lock, so the caller can use it while another thread calls setMode.
QString TRTranManager::restoreMode() const {
    std::lock_guard guard(modeMutex_);
    return __restoreMode;
}

// Null when the direction has no controller. The proxy is asked for anew each time, not stored, so
// that a server reached again is the one used.
TRTranSrv* TRTranManager::tranSrvProxy() const {
    TRTranSrvController* holder = tranSrvController();
    return holder ? holder->tranSrvProxy() : nullptr;
}

wb::EngineLock* TRTranManager::engineLock() const {
    TRTranSrvController* holder = tranSrvController();
    return holder ? holder->engineLock() : nullptr;
}

wb::EngineSession TRTranManager::session() const {
    // The engine first: reaching a server again gives this manager a new client ID.
    TRTranSrv* engine = tranSrvProxy();
    // The client ID is read only now, after tranSrvProxy has returned, for the reason above.
    // Putting the proxy call straight into the argument list would leave the order open, because
    // C++ does not fix the order in which constructor arguments in parentheses are evaluated.
    return wb::EngineSession(engine, _clientID, engineLock());
}

// Sends a call that does nothing and answers 0, so any other result comes from the session's own
// sending and not from an engine function.
int TRTranManager::test() {
    auto s = session();
    return s.send([](TRTranSrv&) { return 0; });
}

QString TRTranManager::translateSection() const {
    return _language == 0 ? QStringLiteral("TRTranslateEJ") : QStringLiteral("TRTranslateJE");
}

bool TRTranManager::prefBool(const QString& section, const QString& entry) const {
    // Without a preferences object each of these readers answers a neutral value: false, 0, an
    // empty string or an empty plist value.
    return _pref && _pref->boolForSection(section, entry);
}

int TRTranManager::prefInt(const QString& section, const QString& entry) const {
    return _pref ? _pref->intForSection(section, entry) : 0;
}

QString TRTranManager::prefString(const QString& section, const QString& entry) const {
    return _pref ? _pref->stringForSection(section, entry) : QString();
}

wb::PlistValue TRTranManager::prefObject(const QString& section, const QString& entry) const {
    return _pref ? _pref->objectForSection(section, entry) : wb::PlistValue();
}

// Compares the template tags of the two texts. The answer is -1 when TagCheck gives 2 for just one
// of them, 0 when neither has a value of 1 or more, and 1 otherwise. So 2 and 0 give -1, 0 and 0
// give 0, and 1 and 0 give 1. A null text is checked as an empty one.
int TRTranManager::checkTemplateTag(const char* orig, const char* tran) {
    const int o = TagCheck(orig ? orig : "");
    const int t = TagCheck(tran ? tran : "");
    if ((o == 2) != (t == 2)) return -1;
    if (o < 1 && t < 1) return 0;
    return 1;
}

// --- Translating ------------------------------------------------------------------------

int TRTranManager::translateSentence(TRSentence& sentence, int hint) {
    return translateSentence(sentence, hint, false);
}

int TRTranManager::translateSentence(TRSentence& sentence, int hint, bool forceMT) {
    // The pattern the memory may find is written here and dropped on return; callers that want to
    // see it use the overload that takes a buffer.
    TRText pattern{};
    return translateSentence(sentence, pattern, hint, forceMT);
}

// Puts source text into the empty slots of a memory pattern and moves the phrase offsets to match.
// A slot is a translation entry whose end lies before its start; the original's entry of the same
// index names the text, with its end included. Pattern "ab" with a slot at 1 and source text "xyz"
// becomes "axyzb": the slot's entry is now 1 to 3, and an entry that covered "b" at 1 to 1 moves
// to 4 to 4. Only tranPhrase is changed, and only when the result fits.
std::string fillMemoryPatternSlots(const char* orig, const TRPhrase& origPhrase,
                                   const char* pattern, TRPhrase& tranPhrase) {
    const std::string in = pattern ? pattern : "";
    if (!orig) return in;
    const long origLength = long(std::strlen(orig));
    // Both tables must have the entry, and the counts come from outside, so the array size limits
    // them as well.
    const int count = std::min<int>({origPhrase.count, tranPhrase.count, kTRPhraseMax});
    struct Gap {
        long at;
        int index;
        std::string text;
    };
    std::vector<Gap> gaps;
    for (int i = 0; i < count; ++i) {
        const TRPhraseEntry& t = tranPhrase.entries[i];
        const TRPhraseEntry& o = origPhrase.entries[i];
        // Skips entries that already cover text, and slots that lie before or beyond the pattern.
        // A start equal to the pattern's size is allowed: the text is then appended at the end.
        if (t.start < 0 || t.end >= t.start || t.start > long(in.size())) continue;
        // The end is inclusive, so it must be below the source length; otherwise the copy would
        // run past the text.
        if (o.start < 0 || o.end < o.start || o.end >= origLength) continue;
        gaps.push_back({t.start, i, std::string(orig + o.start, std::size_t(o.end - o.start + 1))});
    }
    if (gaps.empty()) return in;
    // The pattern is copied from left to right, so the slots must come in order of position. The
    // stable sort keeps slots at the same position in table order, and their texts follow one
    // another in that order.
    std::stable_sort(gaps.begin(), gaps.end(),
                     [](const Gap& a, const Gap& b) { return a.at < b.at; });
    std::string out;
    long inserted = 0;
    std::size_t from = 0;
    // Offsets are compared in the untouched table and changed in this copy. Comparing with offsets
    // already moved could count an insertion for an entry that lies before it.
    TRPhrase moved = tranPhrase;
    // Other entries move by the text inserted at or before their offsets.
    const auto shift = [&](long offset, long upTo) { return offset >= 0 && offset >= upTo; };
    for (const Gap& gap : gaps) {
        out.append(in, from, std::size_t(gap.at) - from);
        from = std::size_t(gap.at);
        const long length = long(gap.text.size());
        for (int i = 0; i < tranPhrase.count && i < kTRPhraseMax; ++i) {
            // Entries that are slots themselves are left out here, because they get their final
            // position directly below.
            if (std::any_of(gaps.begin(), gaps.end(), [&](const Gap& s) { return s.index == i; }))
                continue;
            if (shift(tranPhrase.entries[i].start, gap.at)) moved.entries[i].start += length;
            if (shift(tranPhrase.entries[i].end, gap.at)) moved.entries[i].end += length;
        }
        // The slot's place in the result is its place in the pattern plus the text inserted so
        // far. After 3 bytes were inserted, a slot at 2 starts at 5.
        moved.entries[gap.index].start = int16_t(gap.at + inserted);
        moved.entries[gap.index].end = int16_t(gap.at + inserted + length - 1);
        out += gap.text;
        inserted += length;
    }
    out.append(in, from, std::string::npos);
    // A result without room for its NUL is given up as a whole. The pattern goes back unfilled and
    // tranPhrase has not been touched yet, so text and offsets still belong together.
    if (out.size() >= kTRTextSize) return in;
    tranPhrase = moved;
    return out;
}

int TRTranManager::translateSentence(TRSentence& sentence, char* pattern, int hint, bool forceMT) {
    auto s = session();
    return translateSentence(s, sentence, pattern, hint, forceMT);
}

// A null pattern is replaced by an empty local buffer, because the next step writes the memory's
// pattern into it. A buffer passed by the caller must be writable and have the size of a TRText.
int TRTranManager::translateSentence(wb::EngineSession& session, TRSentence& sentence,
                                     char* pattern, int hint, bool forceMT) {
    TRText empty{};
    return translateSentenceInHold(session, sentence, pattern ? pattern : empty, hint, forceMT);
}

int TRTranManager::translateSentenceInHold(wb::EngineSession& session, TRSentence& sentence,
                                           char* pattern, int hint, bool forceMT) {
    // A record with this status bit is left as it is and counts as success.
    if (sentence.tranStatus() & 2) return 0;
    const char* stored = sentence.origTextBuffer();
    if (stored && std::strlen(stored) > std::size_t(kTRMaxOrigLength)) return kTRErrTooLong;

    TRText orig{}, tran{};
    TRPhrase origPhrase{}, tranPhrase{};
    uint16_t working = 0;
    uint16_t kind = 0;
    int result = 0;
    // Runs once, or twice when the engine fails on a pattern from the memory. The second round
    // reads the record again, so nothing the first attempt wrote into the local texts and tables
    // is carried over, and forceMT keeps it away from the memory and from a third round.
    for (;;) {
        sentence.getOrigText(orig);
        sentence.getOrigPhrase(&origPhrase);
        // For direction 0 the engine starts from an empty translation. The other direction hands
        // over the stored translation and its phrase table, but only if the template tags call for
        // it; with no tags in either text both are emptied.
        if (_language == 0) {
            tran[0] = '\0';
            clearPhrase(&tranPhrase);
        } else {
            sentence.getTranText(tran);
            sentence.getTranPhrase(&tranPhrase);
            const int tags = checkTemplateTag(orig, tran);
            if (tags == -1) {
                // Reported as the error it is; the record stays as it was.
                logLine(QStringLiteral("TranManager : template tag error!"));
                return kTRErrTemplateTag;
            }
            if (tags == 0) {
                tran[0] = '\0';
                clearPhrase(&tranPhrase);
            }
        }
        // A hint of -1 keeps the kind stored in the record. Otherwise direction 0 uses the hint as
        // it is and the other direction uses 16 times its value, so a hint of 3 gives 3 or 48.
        kind = uint16_t(hint == -1 ? sentence.tranKind() : (_language == 0 ? hint : hint * 16));
        sentence.setTranStatus(0);
        working = 0;

        // The memory is asked only for kind 0 or when the preference allows it for other kinds,
        // and not when either text has phrase entries: the lookup writes into those same tables
        // and would replace them.
        const bool memory =
            (kind == 0 || prefBool(translateSection(), QStringLiteral("TROptionTranWithTM"))) &&
            !forceMT && origPhrase.count <= 0 && tranPhrase.count <= 0;
        if (memory) {
            const int tm =
                tmTranslateOrigText(orig, tran, pattern, &origPhrase, &tranPhrase, &working);
            // The memory found nothing and machine translation is switched off. The record gets an
            // empty translation and keeps status 0, and the result is still 0, because only the
            // first round can come here.
            if (working == uint16_t(TRTranOrigin::NoMemoryHit)) {
                tran[0] = '\0';
                sentence.setTranKind(kind);
                sentence.setTranText(tran);
                return result;
            }
            // A failed lookup with machine translation on goes on as a plain engine translation.
            // The pattern was emptied by the lookup; the counts are cleared here so that no
            // half-filled table reaches the engine.
            if (tm < 0) {
                origPhrase.count = 0;
                tranPhrase.count = 0;
            } else {
                sentence.setTranStatus(working);
                const std::string filled =
                    fillMemoryPatternSlots(orig, origPhrase, pattern, tranPhrase);
                // The copy includes the NUL and fits, because the filled text is either shorter
                // than a TRText or the pattern unchanged.
                std::memcpy(pattern, filled.c_str(), filled.size() + 1);
            }
        } else {
            tranPhrase.count = 0;
        }

        uint32_t length = kTRTextSize;
        // A memory hit goes through the engine as well, with the pattern and both phrase tables
        // telling it what is already settled.
        result = session.send([&](TRTranSrv& e) {
            return e.TS_translateSimple(_clientID, kind, orig, pattern, &length, tran, &origPhrase,
                                        &tranPhrase);
        });
        if (result >= 0) break;
        // Only a pattern hit is tried again. Any other failure is logged and returned, and the
        // record keeps the status already set but not a new text.
        if (working == uint16_t(TRTranOrigin::Pattern) && !forceMT) {
            // The memory's pattern could not be completed: translate by the engine alone.
            origPhrase.count = 0;
            tranPhrase.count = 0;
            pattern[0] = '\0';
            forceMT = true;
            continue;
        }
        logError("translateSimple");
        return result;
    }
    // Ends the text even if the engine filled the whole buffer, since the steps below read it up
    // to its NUL.
    tran[kTRTextSize - 1] = '\0';
    // A working value of 0 means that the memory gave no match or was not asked, so the
    // translation counts as the engine's own.
    if (working == 0) sentence.setTranStatus(uint16_t(TRTranOrigin::Machine));
    sentence.setTranKind(kind);
    sentence.setTranText(tran);
    // In direction 0 the two tables change places before the analysis is fetched. storeInfo stores
    // whichever stands second as the translation's table, so dropping the swap would store the
    // wrong one.
    if (_language == 0) std::swap(origPhrase, tranPhrase);
    const bool memoryHit = working == uint16_t(TRTranOrigin::Exact) ||
                           working == uint16_t(TRTranOrigin::Pattern) ||
                           working == uint16_t(TRTranOrigin::Similar);
    // After a memory hit the translation's phrase table is stored with a count of 0.
    return storeInfo(session, sentence, &origPhrase, &tranPhrase, memoryHit, false);
}

// TS_getInfo into the record, then its translation table and its dictionary attributes.
int TRTranManager::storeInfo(wb::EngineSession& session, TRSentence& sentence, TRPhrase* first,
                             TRPhrase* second, bool zeroSecond, bool asOrigToo) {
    TRInfo* info = &scratch().info;
    info->length = kTRInfoSize;
    // Goes in as the room available and comes back as the length of the analysis.
    uint32_t length = kTRInfoSize;
    int result = session.send(
        [&](TRTranSrv& e) { return e.TS_getInfo(_clientID, &length, info, first, second); });
    if (result == kTSErrTooLong) return dropAnalysisOfNewTranslation(sentence);
    if (result < 0) {
        logError("getInfo");
        return result;
    }
    // The length answered is cut to the buffer's size, so later readers of the record's analysis
    // do not trust a number larger than the data.
    info->length = length < kTRInfoSize ? length : uint32_t(kTRInfoSize);
    sentence.setInfo(info);
    if (asOrigToo) sentence.setOrigPhrase(first);
    // Must follow TS_getInfo, which gets this table to work on, and precede the store.
    if (zeroSecond) second->count = 0;
    sentence.setTranPhrase(second);
    return setAttributesOfNewTranslation(sentence, info);
}

// The translation is stored by now. When the decoder cannot build the word table (a long
// sentence can fill its 512 records) only the dictionary colours are lost: the translation
// keeps no attributes, the code is logged, and the step still succeeds so that a run over a
// document goes on. A table with no word records stays the error it was.
int TRTranManager::setAttributesOfNewTranslation(TRSentence& sentence, const TRInfo* info) {
    // The info passed here may be the thread's own buffer; decoding writes to other members of it
    // and leaves the analysis alone.
    const int result = setTranAttributesFromInfo(sentence, info);
    if (result >= 0 || result == kTRErrNoWordRecords) {
        if (result < 0) logError("setTranAttributeWithSentence");
        return result;
    }
    logLine(QStringLiteral("TranManager : setTranAttributeWithSentence error! %1").arg(result));
    sentence.setTranAttributes({});
    return 0;
}

// The translation is stored by now, but its analysis is longer than a TRInfo holds (a very long
// line). What belonged to the previous translation would point into the wrong text, so the
// analysis, the translation's phrase table and its dictionary attributes are emptied; the code
// is logged and the step succeeds, so that a run over a document goes on.
int TRTranManager::dropAnalysisOfNewTranslation(TRSentence& sentence) {
    logLine(QStringLiteral("TranManager : getInfo error! %1").arg(kTSErrTooLong));
    // Emptied data with length 0 also makes setInfoWithSentence and getEquivOrigRanges return
    // early for this record, so no per-word edit starts from the old analysis.
    sentence.setInfoData(QByteArray(), 0);
    TRPhrase noPhrases{};
    sentence.setTranPhrase(&noPhrases);
    sentence.setTranAttributes({});
    return 0;
}

// Asks the translation memory and turns its match into an origin for the record. With exact,
// pattern and fuzzy matching all off it returns 0 and leaves status and pattern alone, so the
// caller goes on to the engine. On failure the pattern is emptied, and NoMemoryHit is set only if
// machine translation is off; that value is what tells the caller to stop.
int TRTranManager::tmTranslateOrigText(const char* orig, char*, char* pttn, TRPhrase* origPhrase,
                                       TRPhrase* tranPhrase, uint16_t* status) {
    const auto memory = TransMemController::sharedTransMemController();
    const bool machine = memory->bMacine();
    if (!memory->bExact() && !memory->bPattern() && !memory->bFuzzy()) return 0;
    uint16_t hit = 0;
    const int result = memory->tmTranslate(orig, pttn, origPhrase, tranPhrase, &hit);
    if (result < 0) {
        pttn[0] = '\0';
        if (!machine) *status = uint16_t(TRTranOrigin::NoMemoryHit);
        return result;
    }
    switch (TMMatchStatus(hit)) {
        case TMMatchStatus::Exact:
            *status = uint16_t(TRTranOrigin::Exact);
            break;
        case TMMatchStatus::Pattern:
            *status = uint16_t(TRTranOrigin::Pattern);
            break;
        case TMMatchStatus::Similar:
            *status = uint16_t(TRTranOrigin::Similar);
            break;
        // A successful lookup with another match value leaves the status at the caller's 0, which
        // is later recorded as a machine translation.
        default:
            break;
    }
    return result;
}

int TRTranManager::setPhraseTagsFromOrigText(const char* orig, const char* pttn,
                                             TRPhrase* origPhrase, TRPhrase* tranPhrase,
                                             char* tran) {
    return TransMemController::sharedTransMemController()->setPhraseTagsFromOriginal(
        orig, pttn, origPhrase, tranPhrase, tran);
}

// Translates with a pattern chosen by the caller. The memory is not consulted and the kind is 0.
// Unlike the usual path, the original's phrase table in the record is replaced too, and the
// translation's is stored with a count of 0.
int TRTranManager::translateSentenceWithPattern(TRSentence& sentence, const char* pattern) {
    auto session = this->session();
    const char* stored = sentence.origTextBuffer();
    if (stored && std::strlen(stored) > std::size_t(kTRMaxOrigLength)) return kTRErrTooLong;
    TRText orig{}, tran{}, pttn{};
    TRPhrase origPhrase{}, tranPhrase{};
    sentence.getOrigText(orig, &origPhrase);
    sentence.getTranText(tran, &tranPhrase);
    // Copies at most one byte less than the buffer, which was zeroed above, so the pattern has its
    // NUL even when it is cut.
    if (pattern) std::strncpy(pttn, pattern, kTRTextSize - 1);
    sentence.setTranStatus(0);
    uint32_t length = kTRTextSize;
    int result = session.send([&](TRTranSrv& e) {
        return e.TS_translateSimple(_clientID, 0, orig, pttn, &length, tran, &origPhrase,
                                    &tranPhrase);
    });
    if (result < 0) {
        logError("translateSimple");
        return result;
    }
    tran[kTRTextSize - 1] = '\0';
    sentence.setTranKind(0);
    sentence.setTranText(tran);
    if (_language == 0) std::swap(origPhrase, tranPhrase);
    return storeInfo(session, sentence, &origPhrase, &tranPhrase, true, true);
}

// Translates plain text without touching a record. The output buffer must have the size of a
// TRText. When both tables are given, empty slots in the pattern are filled first, which moves the
// entries of tranPhrase; with either one null the pattern is sent as it came.
int TRTranManager::translateText(const char* orig, const char* pttn, char* tran,
                                 TRPhrase* origPhrase, TRPhrase* tranPhrase) {
    auto session = this->session();
    uint32_t length = kTRTextSize;
    const std::string filled = origPhrase && tranPhrase
                                   ? fillMemoryPatternSlots(orig, *origPhrase, pttn, *tranPhrase)
                                   : std::string(pttn ? pttn : "");
    const int result = session.send([&](TRTranSrv& e) {
        return e.TS_translateSimple(_clientID, 0, orig, filled.c_str(), &length, tran, origPhrase,
                                    tranPhrase);
    });
    if (result < 0) logError("translateSimple");
    return result;
}

int TRTranManager::otherSolutions(QStringList& solutions, const TRSentence& sentence) {
    return otherSolutions(solutions, 10, sentence);
}

int TRTranManager::otherSolutions(QStringList& solutions, int maxSolCount,
                                  const TRSentence& sentence) {
    auto s = session();
    return otherSolutions(s, solutions, maxSolCount, sentence);
}

// Asks for up to maxSolCount translations and appends them to the list, which is not cleared
// first. An empty original returns 0 without a call to the engine.
int TRTranManager::otherSolutions(wb::EngineSession& session, QStringList& solutions,
                                  int maxSolCount, const TRSentence& sentence) {
    TRText orig{};
    TRPhrase origPhrase{};
    sentence.getOrigText(orig, &origPhrase);
    if (orig[0] == '\0') return 0;
    // Serves only as a large block for the answer: the strings are written into its data one after
    // another, each ended by a NUL.
    auto info = newInfo();
    int count = 0;
    uint32_t length = kTRTextSize;
    const uint16_t kind = sentence.tranKind();
    const int result = session.send([&](TRTranSrv& e) {
        return e.TS_translate(_clientID, maxSolCount, kind, orig, &count, &length, info.get(),
                              &origPhrase);
    });
    if (result < 0) {
        logError("translate");
        return result;
    }
    // The answer is walked by its count, within the length answered and the capacity given.
    const char* buffer = reinterpret_cast<const char*>(info.get()->data);
    const std::size_t end = length < kTRTextSize ? length : kTRTextSize;
    std::size_t at = 0;
    for (int i = 0; i < count && at < end; ++i) {
        const std::size_t n = textLength(buffer + at, end - at);
        solutions << stringWithShiftJISString(buffer + at, qsizetype(n));
        at += n + 1;
    }
    return result;
}

int TRTranManager::selectSolution(int index, TRSentence& sentence) {
    auto s = session();
    return selectSolution(s, index, sentence);
}

// Makes one of the engine's solutions the current one, then reads back its text and its analysis.
// The order matters, since both reads are answered for the solution that is current. The index
// belongs to the list of the last otherSolutions call, so no other translation may come between
// them.
int TRTranManager::selectSolution(wb::EngineSession& session, int index, TRSentence& sentence) {
    int result = session.send([&](TRTranSrv& e) { return e.TS_setTran(_clientID, index); });
    if (result < 0) {
        logError("setTran");
        return result;
    }
    TRText tran{};
    uint32_t length = kTRTextSize;
    result = session.send([&](TRTranSrv& e) { return e.TS_getTrnTxt(_clientID, &length, tran); });
    if (result < 0) {
        logError("gettrntxt");
        return result;
    }
    tran[kTRTextSize - 1] = '\0';
    sentence.setTranText(tran);
    TRPhrase tranPhrase{}, origPhrase{};
    sentence.getTranPhrase(&tranPhrase);
    sentence.getOrigPhrase(&origPhrase);
    auto info = newInfo();
    uint32_t infoLength = kTRInfoSize;
    // The phrase tables go along as the call requires, but unlike in storeInfo they are not
    // written back to the record.
    result = session.send([&](TRTranSrv& e) {
        return e.TS_getInfo(_clientID, &infoLength, info.get(), &tranPhrase, &origPhrase);
    });
    if (result == kTSErrTooLong) return dropAnalysisOfNewTranslation(sentence);
    if (result < 0) {
        logError("getInfo");
        return result;
    }
    info.get()->length = infoLength < kTRInfoSize ? infoLength : uint32_t(kTRInfoSize);
    sentence.setInfo(info.get());
    return setAttributesOfNewTranslation(sentence, info.get());
}

// Rebuilds the dictionary ranges from the analysis stored in the record, without a call to the
// engine.
int TRTranManager::setTranAttributeWithSentence(TRSentence& sentence) {
    // The per-thread buffer: a document being opened calls this for every translated pair.
    TRInfo* info = &scratch().info;
    info->length = kTRInfoSize;
    sentence.getInfo(info);
    const int result = setTranAttributesFromInfo(sentence, info);
    return result == kRangeBeyondText ? -1 : result;
}

int TRTranManager::setTranAttributesFromInfo(TRSentence& sentence, const TRInfo* info) {
    TRText tran{};
    sentence.getTranText(tran);
    // Gathered in a list of the thread's that keeps its room, then stored at their number: a
    // document being opened keeps a list for each of its pairs, and one grown or reserved for
    // the most there could be holds several times the room it needs.
    thread_local QList<TRTranAttribute> gathered;
    const int result = dictionaryRangesOfInfo(tran, info, gathered);
    if (result < 0) return result;
    // Copying by iterators makes a list with room for just these entries. Passing the gathered
    // list itself would share its block, large capacity included, and the next clear on this
    // thread would have to allocate again.
    sentence.setTranAttributes(QList<TRTranAttribute>(gathered.cbegin(), gathered.cend()));
    return 0;
}

// Decodes the analysis into the word table and collects a range for each piece of translation that
// came from a dictionary. The table starts with the record count; the words at bytes 4 and 6 give
// the offsets of the 14-byte records and of the 4-byte ranges. On an error the list may be partly
// filled, so callers use it only when the result is 0.
int TRTranManager::dictionaryRangesOfInfo(const char* tran, const TRInfo* info,
                                          QList<TRTranAttribute>& attributes) const {
    attributes.clear();
    unsigned char* const table = scratch().table;
    const int decoded = decodeInfo(info, table);
    if (decoded < 0) return decoded;
    const uint16_t records = read16(table, 0);
    if (records == 0) return kTRErrNoWordRecords;
    // The translation is decoded once for all its ranges; each converts as
    // textrange_to_nsrange converts it.
    const std::size_t tranBytes = textLength(tran, kTRTextSize);
    wb::text::OffsetMap& map = scratch().map;
    wb::text::sjis2unicode(std::string_view(tran, tranBytes), scratch().units, &map);
    const std::size_t recordsAt = read16(table, 4);
    const std::size_t rangesAt = read16(table, 6);
    // Room for every range at once: a document being opened makes these lists by the tens of
    // thousands, and growing each one by steps costs more than decoding it.
    std::size_t ranges = 0;
    for (std::size_t i = 0; i < records; ++i) {
        const std::size_t at = recordsAt + i * 14;
        // This pass only estimates the room needed, so it stops quietly at a record outside the
        // table; the pass below reports it as an error.
        if (at + 14 > kTDTableSize) break;
        ranges += read16(table, at + 4);
    }
    // The cap keeps a damaged table, whose counts can reach 65,535 per record, from reserving a
    // huge block. The list still grows past it if needed.
    attributes.reserve(qsizetype(std::min<std::size_t>(ranges, 4096)));
    for (std::size_t i = 0; i < records; ++i) {
        const std::size_t at = recordsAt + i * 14;
        if (at + 14 > kTDTableSize) return kTDErrInconsistent;
        const uint16_t firstRange = read16(table, at);
        const uint16_t origCount = read16(table, at + 2);
        const uint16_t tranCount = read16(table, at + 4);
        const uint16_t childCount = read16(table, at + 8);
        // Read as a signed number, so 0xFFFF becomes -1 and the record is skipped below as having
        // no dictionary.
        const int16_t dicID = int16_t(read16(table, at + 10));
        // In direction 0 a record with children adds no ranges of its own.
        if (_language == 0 && childCount > 0) continue;
        if (dicID < 0) continue;
        for (std::size_t r = 0; r < tranCount; ++r) {
            // A record's ranges lie together, the original's first and then the translation's, so
            // the original's are stepped over. With the ranges at byte 100, firstRange 5,
            // origCount 2 and r 1, the index is 8 and the range is read at 100 + 8 * 4 = 132.
            const std::size_t rangeAt = rangesAt + (std::size_t(firstRange) + origCount + r) * 4;
            if (rangeAt + 4 > kTDTableSize) return kTDErrInconsistent;
            EG_TEXT_RANGE_T range{read16(table, rangeAt), read16(table, rangeAt + 2)};
            // A start or length of 0xFFFF marks a range without a place in the text. It must be
            // skipped before the check below, which would otherwise refuse the whole record for
            // it.
            if (range.start == 0xFFFF || range.length == 0xFFFF) continue;
            // Analysis data of another translation (a damaged or stale record): its ranges
            // would colour the wrong characters.
            if (std::size_t(range.start) + range.length > tranBytes) return kRangeBeyondText;
            TRTranAttribute attribute;
            attribute.dicID = dicID;
            attribute.range = characterRange(map, range);
            attributes << attribute;
        }
    }
    return 0;
}

// The bare engine call with the caller's kind and pattern: no memory, no slot filling and no
// record. A null or empty original gives -1 before anything is sent, and an exception from the
// call is turned into -1 as well, so callers have only a code to check.
int TRTranManager::translateSimple(const char* orig, const char* pttn, int kind, char* tran,
                                   TRPhrase* origPhrase, TRPhrase* tranPhrase) {
    auto session = this->session();
    if (!orig || orig[0] == '\0') return -1;
    int result;
    try {
        uint32_t length = kTRMaxOrigLength;
        result = session.send([&](TRTranSrv& e) {
            return e.TS_translateSimple(_clientID, uint16_t(kind), orig, pttn ? pttn : "", &length,
                                        tran, origPhrase, tranPhrase);
        });
    } catch (...) {
        result = -1;
    }
    if (result < 0) logLine(QStringLiteral("TranManager : translateSimple error! %1").arg(result));
    return result;
}

int TRTranManager::getTranPhrase(TRPhrase* first, TRPhrase* second) {
    auto session = this->session();
    // TS_getInfo needs a place for the analysis, but only the two phrase tables are wanted here,
    // so the buffer is dropped on return.
    auto info = newInfo();
    uint32_t length = kTRInfoSize;
    const int result = session.send(
        [&](TRTranSrv& e) { return e.TS_getInfo(_clientID, &length, info.get(), first, second); });
    if (result < 0) logLine(QStringLiteral("TranManager : getInfo error! %1").arg(result));
    return result;
}

// --- Settings ---------------------------------------------------------------------------

int TRTranManager::sendMode(wb::EngineSession& session, const QString& mode) {
    SJIS text(mode);
    if (!text.bytes) {
        logLine(QStringLiteral("TranManager : setMode: mode not convertible, nothing sent"));
        logError("setMode");
        return -1;
    }
    if (!text.fits()) {
        logLine(
            QStringLiteral("TranManager : setMode: mode longer than 4,095 bytes, nothing sent"));
        logError("setMode");
        return kTSErrTooLong;
    }
    const int result =
        session.send([&](TRTranSrv& e) { return e.TS_setmode(_clientID, text.bytes); });
    if (result < 0) logError("setMode");
    return result;
}

int TRTranManager::setMode(const QString& mode) {
    {
        // The mode is remembered before it is sent and whether or not sending succeeds, so
        // setRestoredMode can send it again later. The lock covers only this assignment and is
        // released before the engine is used.
        std::lock_guard guard(modeMutex_);
        __restoreMode = mode;
    }
    auto s = session();
    return sendMode(s, mode);
}

int TRTranManager::sendYakuMode(wb::EngineSession& session, const QString& word, const QString& pos,
                                const QString& comment, const QString& yaku) {
    // All four are converted before any is checked, and each is freed on whichever way out is
    // taken. One that fails keeps the whole entry from being sent.
    SJIS w(word), p(pos), c(comment), y(yaku);
    if (!w.bytes || !p.bytes || !c.bytes || !y.bytes) {
        logLine(QStringLiteral("TranManager : setYakuMode: \"%1\" not convertible, nothing sent")
                    .arg(word));
        logError("setYakuMode");
        return -1;
    }
    if (!w.fits() || !p.fits() || !c.fits() || !y.fits()) {
        logLine(QStringLiteral("TranManager : setYakuMode: \"%1\" longer than 4,095 bytes, "
                               "nothing sent")
                    .arg(word));
        logError("setYakuMode");
        return kTSErrTooLong;
    }
    // This call carries no client ID, unlike the mode and cache calls.
    const int result = session.send(
        [&](TRTranSrv& e) { return e.TS_setYakuMode(w.bytes, p.bytes, c.bytes, y.bytes); });
    if (result < 0) logError("setYakuMode");
    return result;
}

int TRTranManager::setYakuMode(const QString& word, const QString& pos, const QString& comment,
                               const QString& yaku) {
    auto s = session();
    return sendYakuMode(s, word, pos, comment, yaku);
}

int TRTranManager::clearCache() {
    auto session = this->session();
    const int result = session.send([&](TRTranSrv& e) { return e.TS_clearCache(_clientID); });
    if (result < 0) logLine(QStringLiteral("clearCache : setMode error!"));
    return result;
}

// Sends the remembered mode again and then clears the cache, both in one session. If the mode is
// refused, the cache is left as it is and the mode's error is returned.
int TRTranManager::setRestoredMode() {
    auto session = this->session();
    int result = sendMode(session, restoreMode());
    if (result < 0) return result;
    result = session.send([&](TRTranSrv& e) { return e.TS_clearCache(_clientID); });
    if (result < 0) logLine(QStringLiteral("clearCache : setMode error!"));
    return result;
}

// --- Per-word editing -------------------------------------------------------------------

int TRTranManager::setInfoWithSentence(const TRSentence& sentence) {
    auto s = session();
    return setInfoWithSentence(s, sentence);
}

// Loads a stored sentence back into the engine, with texts, analysis and phrase tables, so that
// the per-word calls can work on it without translating it again. A record without analysis
// returns 0 and sends nothing, so 0 alone does not prove that the engine holds the sentence.
int TRTranManager::setInfoWithSentence(wb::EngineSession& session, const TRSentence& sentence) {
    auto info = newInfo();
    if (sentence.getInfo(info.get()) <= 0 || info.get()->length == 0) return 0;
    TRText orig{}, tran{};
    TRPhrase origPhrase{}, tranPhrase{};
    sentence.getOrigText(orig, &origPhrase);
    sentence.getTranText(tran, &tranPhrase);
    const TRInfo* data = info.get();
    return session.send([&](TRTranSrv& e) {
        return e.TS_setInfo(_clientID, orig, tran, data->length, data->data, &origPhrase,
                            &tranPhrase);
    });
}

int TRTranManager::getEquivOrigRanges(QList<wb::TextRange>& origRanges,
                                      QList<wb::TextRange>& tranRanges, int which, int position,
                                      int* wordNum, const TRSentence& sentence) {
    auto s = session();
    return getEquivOrigRanges(s, origRanges, tranRanges, which, position, wordNum, sentence);
}

// Finds the word at a position and the ranges in both texts that belong to it. The sentence is
// loaded into the engine first, in the same session, because TS_getEquiv is given only a position.
// Ranges are appended to the caller's lists. A record without analysis returns 0 with the lists
// and wordNum untouched.
int TRTranManager::getEquivOrigRanges(wb::EngineSession& session, QList<wb::TextRange>& origRanges,
                                      QList<wb::TextRange>& tranRanges, int which, int position,
                                      int* wordNum, const TRSentence& sentence) {
    if (!sentence.sData()._infoBuffer || sentence.sData()._infoBufferLength == 0) return 0;
    int result = setInfoWithSentence(session, sentence);
    if (result < 0) return result;
    TRRangeList list{};
    uint32_t length = sizeof(TRRangeList);
    int word = 0;
    result = session.send([&](TRTranSrv& e) {
        return e.TS_getEquiv(_clientID, which, position, &word, &length, &list);
    });
    if (wordNum) *wordNum = word;
    if (result < 0) return result;
    // The counts come from the engine and index a fixed array, so they are checked before the loop
    // reads it.
    if (int(list.origCount) + int(list.tranCount) > kTRRangeMax) {
        logLine(QStringLiteral("TranManager : getEquiv answered %1 + %2 ranges, more than 10")
                    .arg(list.origCount)
                    .arg(list.tranCount));
        return kTSErrBadData;
    }
    TRText orig{}, tran{};
    sentence.getOrigText(orig);
    sentence.getTranText(tran);
    for (int i = 0; i < list.origCount + list.tranCount; ++i) {
        wb::TextRange range;
        // The ranges come in one array, the original's first. With counts 1 and 2, entry 0 is a
        // range of the original and entries 1 and 2 are ranges of the translation; each is
        // converted against its own text, since byte offsets mean nothing in the other one.
        const bool original = i < list.origCount;
        textrange_to_nsrange(original ? orig : tran, list.ranges[i], &range);
        (original ? origRanges : tranRanges) << range;
    }
    return result;
}

int TRTranManager::hinshiList(QStringList& list, int wordNum) {
    auto s = session();
    return hinshiList(s, list, wordNum);
}

// Replaces the list with the choices for one word. It is cleared on failure too, so old entries
// never remain beside an error code.
int TRTranManager::hinshiList(wb::EngineSession& session, QStringList& list, int wordNum) {
    char buffer[1024] = {};
    int count = 0;
    uint32_t length = sizeof buffer;
    const int result = session.send(
        [&](TRTranSrv& e) { return e.TS_getHinshi(_clientID, wordNum, &count, &length, buffer); });
    list.clear();
    if (result >= 0) list = TRMakeStringList(count, buffer, length, sizeof buffer);
    return result;
}

QStringList TRTranManager::hinshiListOfWordNum(int wordNum) {
    auto s = session();
    return hinshiListOfWordNum(s, wordNum);
}

// Drops the result code, so an error and a word without choices both give an empty list;
// hinshiList tells them apart.
QStringList TRTranManager::hinshiListOfWordNum(wb::EngineSession& session, int wordNum) {
    QStringList list;
    hinshiList(session, list, wordNum);
    return list;
}

QString TRTranManager::hinshiOfWordNum(int wordNum) {
    auto s = session();
    return hinshiOfWordNum(s, wordNum);
}

// Answers only the first string of the list that hinshiList would return, and an empty string on
// failure.
QString TRTranManager::hinshiOfWordNum(wb::EngineSession& session, int wordNum) {
    char buffer[1024] = {};
    int count = 0;
    uint32_t length = sizeof buffer;
    const int result = session.send(
        [&](TRTranSrv& e) { return e.TS_getHinshi(_clientID, wordNum, &count, &length, buffer); });
    if (result < 0) return QString();
    const std::size_t end = length < sizeof buffer ? length : sizeof buffer;
    return sjis2unicode(buffer, qsizetype(textLength(buffer, end)));
}

int TRTranManager::setHinshiOfWordNum(int wordNum, int hinshiNum) {
    auto s = session();
    return setHinshiOfWordNum(s, wordNum, hinshiNum);
}

int TRTranManager::setHinshiOfWordNum(wb::EngineSession& session, int wordNum, int hinshiNum) {
    return session.send(
        [&](TRTranSrv& e) { return e.TS_setHinshi(_clientID, wordNum, hinshiNum); });
}

QStringList TRTranManager::yakugoListOfWordNum(int wordNum, bool showAll) {
    auto s = session();
    return yakugoListOfWordNum(s, wordNum, showAll);
}

QStringList TRTranManager::yakugoListOfWordNum(wb::EngineSession& session, int wordNum,
                                               bool showAll) {
    auto info = newInfo();
    int count = 0;
    uint32_t length = kTRInfoSize;
    // The full list can be asked for only in direction 0; the other direction sends 0 whatever
    // showAll says.
    const int all = (_language == 0 && showAll) ? 1 : 0;
    const int result = session.send([&](TRTranSrv& e) {
        return e.TS_getWord(_clientID, wordNum, &count, &length, info.get(), all);
    });
    if (result < 0) return {};
    return TRMakeStringList(count, reinterpret_cast<const char*>(info.get()->data), length,
                            kTRInfoSize);
}

int TRTranManager::setWordOfWordNum(int wordNum, int yakuNum) {
    auto s = session();
    return setWordOfWordNum(s, wordNum, yakuNum);
}

int TRTranManager::setWordOfWordNum(wb::EngineSession& session, int wordNum, int yakuNum) {
    return session.send([&](TRTranSrv& e) { return e.TS_setWord(_clientID, wordNum, yakuNum); });
}

bool TRTranManager::canLearn() {
    auto s = session();
    return canLearn(s);
}

bool TRTranManager::canLearn(wb::EngineSession& session) {
    int flag = 0;
    const int result = session.send([&](TRTranSrv& e) { return e.TS_canLearn(_clientID, &flag); });
    if (result < 0) return false;
    // Direction 0 looks only at the lowest bit, while the other takes any value but 0 as yes. A
    // flag of 2 is therefore no in the first and yes in the second.
    return _language == 0 ? (flag & 1) != 0 : flag != 0;
}

int TRTranManager::setLearn(bool learn) {
    auto s = session();
    return setLearn(s, learn);
}

int TRTranManager::setLearn(wb::EngineSession& session, bool learn) {
    return session.send([&](TRTranSrv& e) { return e.TS_setLearn(_clientID, learn ? 1 : 0); });
}

int TRTranManager::delLearn(const QString& word) {
    auto s = session();
    return delLearn(s, word);
}

int TRTranManager::delLearn(wb::EngineSession& session, const QString& word) {
    const QByteArray bytes = unicode2sjis(word);
    // The word goes whole or not at all: a cut word would forget another word.
    if (bytes.size() > qsizetype(kTRTextSize)) {
        logLine(
            QStringLiteral("TranManager : delLearn: word longer than 4,095 bytes, nothing sent"));
        return kTSErrTooLong;
    }
    TRText text{};
    std::memcpy(text, bytes.constData(), std::size_t(bytes.size()));
    return session.send([&](TRTranSrv& e) { return e.TS_delLearn(_clientID, text); });
}

int TRTranManager::getSentenceAfterTranslate(TRSentence& sentence) {
    auto s = session();
    return getSentenceAfterTranslate(s, sentence);
}

// Takes over the translation as the engine now has it, for instance after a word was changed, and
// refreshes the record's text, analysis, phrase table and dictionary ranges. Its result is that of
// the engine calls; the code of the range step is not passed on.
int TRTranManager::getSentenceAfterTranslate(wb::EngineSession& session, TRSentence& sentence) {
    TRText tran{};
    uint32_t length = kTRTextSize;
    int result =
        session.send([&](TRTranSrv& e) { return e.TS_getTrnTxt(_clientID, &length, tran); });
    if (result < 0) return result;
    tran[kTRTextSize - 1] = '\0';
    sentence.setTranText(tran);
    TRPhrase first{}, second{};
    sentence.getOrigPhrase(&first);
    sentence.getTranPhrase(&second);
    // Noted before the swap and the engine call, since in direction 0 the second table is then the
    // original's, and the call may change its count.
    const int tranCount = second.count;
    if (_language == 0) std::swap(first, second);
    auto info = newInfo();
    uint32_t infoLength = kTRInfoSize;
    result = session.send([&](TRTranSrv& e) {
        return e.TS_getInfo(_clientID, &infoLength, info.get(), &first, &second);
    });
    if (result < 0) return result;
    info.get()->length = infoLength < kTRInfoSize ? infoLength : uint32_t(kTRInfoSize);
    sentence.setInfo(info.get());
    sentence.setTranPhrase(&second);
    setTranAttributesFromInfo(sentence, info.get());
    // A translation that had no phrase entries before stays without them, whatever table came back
    // with the analysis.
    if (tranCount == 0) {
        TRPhrase none{};
        sentence.setTranPhrase(&none);
    }
    return result;
}

// --- Directions -------------------------------------------------------------------------

TRTranSrvController* TRTranManagerEJ::tranSrvController() const {
    return &TRTranSrvControllerEJ::sharedTranSrvController();
}

int TRTranManagerEJ::decodeInfo(const TRInfo* info, unsigned char* table) const {
    return td_get_data_ej(info, table);
}

TRTranManagerJE::TRTranManagerJE() : TRTranManager(1) {}

TRTranSrvController* TRTranManagerJE::tranSrvController() const {
    return &TRTranSrvControllerJE::sharedTranSrvController();
}

void TRTranManagerJE::setDecoder(Decoder decoder) {
    // The decoder applies to all JE managers at once. It may be installed at any time; a decoding
    // already under way finishes with the copy it took.
    std::lock_guard guard(jeDecoderMutex());
    jeDecoder() = std::move(decoder);
}

int TRTranManagerJE::decodeInfo(const TRInfo* info, unsigned char* table) const {
    Decoder decoder;
    {
        std::lock_guard guard(jeDecoderMutex());
        // Copied under the lock and run outside it, so threads can decode side by side and a
        // decoder may itself call setDecoder without a deadlock.
        decoder = jeDecoder();
    }
    // Until the JE edition installs its decoder there are no word records to colour.
    return decoder ? decoder(info, table) : -1;
}
