#pragma once
// TRTranManager: a document's translation manager, through which every engine message of the
// document is sent: translating a sentence record (with the translation memory first), the
// engine settings of the direction, and the per-word questions about the engine's current
// sentence. TRTranManagerEJ/TRTranManagerJE are the two directions.
//
//   TRTranManagerEJ manager;
//   manager.setPref(&docPref);
//   manager.setTranMode();                         // mode letters, per-word choices
//   int result = manager.translateSentence(record, 0);
//
// Discipline: every operation is one EngineSession (wb/engine_session.h): it holds the engine
// mutex for the whole operation and brackets each message with TS_lock/TS_unlock; the mutex is
// released on every way out. Operations return the engine's int code (negative: an error,
// logged to the system log as "TranManager : <operation> error!").
//
// The engine keeps one current sentence, which the per-word questions refer to. A caller that
// restores a record and asks about its words does both in one hold, with the session forms:
//
//   auto session = manager.session();
//   manager.setInfoWithSentence(session, record);
//   QStringList words = manager.yakugoListOfWordNum(session, wordNum, true);
//
// A session form must be given this manager's session, on the thread that made it; the
// plain forms make their own. Never call a plain form while holding a session.
//
// Thread safety: any operation may run on any thread (the engine mutex serialises them).
// setPref and the preference object belong to the thread that owns the document.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "wb/attributed_text.h"
#include "wb/engine_session.h"
#include "wb/plist.h"
#include "wb/trbuffers.h"

class TRPreference;
class TRSentence;
class TRTranSrvController;
struct TRTranAttribute;

// The record's translation origin (its status under the mask 0x0F00), as translating writes
// it; NoMemoryHit is an internal marker: the memory found nothing and machine translation is
// off.
enum class TRTranOrigin : uint16_t {
    None = 0,
    Machine = 256,
    Exact = 512,
    Pattern = 768,
    Similar = 1024,
    NoMemoryHit = 0xFEFF,
};

// A memory pattern made ready for the engine. The memory leaves each phrase of the original
// an empty slot in its translation (the entry starts there and ends before it); the engine
// completes a pattern by translating the original-language text it finds in it, so each empty
// slot receives the text of its phrase of the original (entries pair by index). The slot
// entries then cover the inserted text and later entries move with it. Slots with text, and
// entries with no place in either text, stay as they are; a pattern that would not fit a
// TRText comes back unchanged. Texts and offsets are Shift-JIS bytes.
std::string fillMemoryPatternSlots(const char* orig, const TRPhrase& origPhrase,
                                   const char* pattern, TRPhrase& tranPhrase);

// Result codes of the translation manager beside the engine's.
inline constexpr int kTRErrTooLong = -1000;      // an original over 2,048 bytes
inline constexpr int kTRErrTemplateTag = -4005;  // template tags do not correspond
inline constexpr int kTRErrNoWordRecords = -1;   // the analysis data has no word records

// The longest original the engine is given, in Shift-JIS bytes.
inline constexpr int kTRMaxOrigLength = 2048;

// The first count NUL-separated Shift-JIS strings of buffer, each converted with sjis2unicode.
// The walk also stops at length bytes (the size the engine answered) and at capacity (the
// buffer's end), so a count larger than what the buffer holds never reads past it.
QStringList TRMakeStringList(int count, const char* buffer, std::size_t length,
                             std::size_t capacity);

class TRTranManager {
public:
    // 0 English-to-Japanese, 1 Japanese-to-English.
    explicit TRTranManager(int language);
    virtual ~TRTranManager();
    TRTranManager(const TRTranManager&) = delete;
    TRTranManager& operator=(const TRTranManager&) = delete;

    int language() const { return _language; }
    int clientID() const { return _clientID; }
    // The document's preferences (not owned; may be null: every option reads as off).
    void setPref(TRPreference* pref) { _pref = pref; }
    TRPreference* pref() const { return _pref; }
    // The last mode string sent.
    QString restoreMode() const;
    bool useEngineFramework() const { return true; }
    // The holder of this direction's engine (none in the base).
    virtual TRTranSrvController* tranSrvController() const { return nullptr; }
    // The engine object of the holder (what a session is made with).
    TRTranSrv* tranSrvProxy() const;
    // One hold of the engine's lock (its holder's) for a sequence of this manager's session
    // forms.
    wb::EngineSession session() const;
    // The lock of the holder's engine (null: the process-wide mutex).
    wb::EngineLock* engineLock() const;
    // Takes and releases the engine's client lock; 0 or the engine's code.
    int test();

    // --- Translating a sentence ---------------------------------------------------------
    int translateSentence(TRSentence& sentence, int hint);
    int translateSentence(TRSentence& sentence, int hint, bool forceMT);
    // pattern (kTRTextSize bytes) is the translation-memory text, in and out. Hint -1 uses
    // the record's kind.
    int translateSentence(TRSentence& sentence, char* pattern, int hint, bool forceMT);
    int translateSentence(wb::EngineSession& session, TRSentence& sentence, char* pattern, int hint,
                          bool forceMT);
    // Machine translation completing a given pattern, no memory step.
    int translateSentenceWithPattern(TRSentence& sentence, const char* pattern);
    // One raw engine translation (kind 0); nothing stored.
    int translateText(const char* orig, const char* pttn, char* tran, TRPhrase* origPhrase,
                      TRPhrase* tranPhrase);
    int otherSolutions(QStringList& solutions, const TRSentence& sentence);
    int otherSolutions(QStringList& solutions, int maxSolCount, const TRSentence& sentence);
    int otherSolutions(wb::EngineSession& session, QStringList& solutions, int maxSolCount,
                       const TRSentence& sentence);
    int selectSolution(int index, TRSentence& sentence);
    int selectSolution(wb::EngineSession& session, int index, TRSentence& sentence);
    // Rebuilds the record's dictionary attributes from its analysis data. Takes no lock, and
    // may run on several threads at once for different records (its buffers are per thread).
    int setTranAttributeWithSentence(TRSentence& sentence);
    // The memory step (inside the caller's hold).
    int tmTranslateOrigText(const char* orig, char* tran, char* pttn, TRPhrase* origPhrase,
                            TRPhrase* tranPhrase, uint16_t* status);
    int setPhraseTagsFromOrigText(const char* orig, const char* pttn, TRPhrase* origPhrase,
                                  TRPhrase* tranPhrase, char* tran);
    // The web-page translator's two engine calls.
    int translateSimple(const char* orig, const char* pttn, int kind, char* tran,
                        TRPhrase* origPhrase, TRPhrase* tranPhrase);
    int getTranPhrase(TRPhrase* first, TRPhrase* second);
    // -1 when exactly one of the texts has a "<$" template tag, 0 when neither has a tag,
    // else 1.
    static int checkTemplateTag(const char* orig, const char* tran);

    // --- Engine settings ----------------------------------------------------------------
    int setMode(const QString& mode);
    int setYakuMode(const QString& word, const QString& pos, const QString& comment,
                    const QString& yaku);
    int clearCache();
    // Sends the last mode string again and clears the cache, in one hold.
    int setRestoredMode();
    virtual void setTranMode() {}
    virtual void setTranYakuMode() {}

    // --- Per-word editing of the engine's current sentence --------------------------------
    int setInfoWithSentence(const TRSentence& sentence);
    int setInfoWithSentence(wb::EngineSession& session, const TRSentence& sentence);
    int getEquivOrigRanges(QList<wb::TextRange>& origRanges, QList<wb::TextRange>& tranRanges,
                           int which, int position, int* wordNum, const TRSentence& sentence);
    int getEquivOrigRanges(wb::EngineSession& session, QList<wb::TextRange>& origRanges,
                           QList<wb::TextRange>& tranRanges, int which, int position, int* wordNum,
                           const TRSentence& sentence);
    int hinshiList(QStringList& list, int wordNum);
    int hinshiList(wb::EngineSession& session, QStringList& list, int wordNum);
    QStringList hinshiListOfWordNum(int wordNum);
    QStringList hinshiListOfWordNum(wb::EngineSession& session, int wordNum);
    QString hinshiOfWordNum(int wordNum);
    QString hinshiOfWordNum(wb::EngineSession& session, int wordNum);
    int setHinshiOfWordNum(int wordNum, int hinshiNum);
    int setHinshiOfWordNum(wb::EngineSession& session, int wordNum, int hinshiNum);
    QStringList yakugoListOfWordNum(int wordNum, bool showAll);
    QStringList yakugoListOfWordNum(wb::EngineSession& session, int wordNum, bool showAll);
    int setWordOfWordNum(int wordNum, int yakuNum);
    int setWordOfWordNum(wb::EngineSession& session, int wordNum, int yakuNum);
    bool canLearn();
    bool canLearn(wb::EngineSession& session);
    int setLearn(bool learn);
    int setLearn(wb::EngineSession& session, bool learn);
    int delLearn(const QString& word);
    int delLearn(wb::EngineSession& session, const QString& word);
    int getSentenceAfterTranslate(TRSentence& sentence);
    int getSentenceAfterTranslate(wb::EngineSession& session, TRSentence& sentence);

protected:
    // Decodes analysis data into the word table (kTDTableSize bytes).
    virtual int decodeInfo(const TRInfo* info, unsigned char* table) const = 0;
    // The dictionary words of analysis data whose translation text is `tran`: each translation
    // range of each word from a dictionary (in English to Japanese, leaf words only) as a
    // character range of tran, with its dictionary ID. 0, kTRErrNoWordRecords, or the
    // decoder's negative code.
    int dictionaryRangesOfInfo(const char* tran, const TRInfo* info,
                               QList<TRTranAttribute>& attributes) const;
    // The translation section of this direction's preferences.
    QString translateSection() const;
    bool prefBool(const QString& section, const QString& entry) const;
    int prefInt(const QString& section, const QString& entry) const;
    QString prefString(const QString& section, const QString& entry) const;
    wb::PlistValue prefObject(const QString& section, const QString& entry) const;
    // Sends a mode string in the caller's hold; logs and answers -1 when it cannot be
    // converted.
    int sendMode(wb::EngineSession& session, const QString& mode);
    int sendYakuMode(wb::EngineSession& session, const QString& word, const QString& pos,
                     const QString& comment, const QString& yaku);

    int _language;
    int _clientID = 0;
    TRPreference* _pref = nullptr;

private:
    int translateSentenceInHold(wb::EngineSession& session, TRSentence& sentence, char* pattern,
                                int hint, bool forceMT);
    int setTranAttributesFromInfo(TRSentence& sentence, const TRInfo* info);
    int setAttributesOfNewTranslation(TRSentence& sentence, const TRInfo* info);
    int dropAnalysisOfNewTranslation(TRSentence& sentence);
    int storeInfo(wb::EngineSession& session, TRSentence& sentence, TRPhrase* first,
                  TRPhrase* second, bool zeroSecond, bool asOrigToo);

    mutable std::mutex modeMutex_;
    QString __restoreMode;
};

// English to Japanese: mode letters and per-word choices from "YakuModeEJ.plist".
class TRTranManagerEJ : public TRTranManager {
public:
    TRTranManagerEJ();
    TRTranSrvController* tranSrvController() const override;
    void setTranMode() override;
    void setTranYakuMode() override;
    // The mode letters of the preferences, in the engine's order.
    QString modeString() const;
    void setYakuModeWithPrefEntry(const QString& entry);
    void setYakuMode(const QString& word, const QString& pos, const QStringList& commentArray,
                     const QStringList& yakuArray);
    using TRTranManager::setYakuMode;
    QString yakuCommentWithPrefEntry(const QString& entry) const;
    QString yakuTranStrWithPrefEntry(const QString& entry) const;
    // The per-word list read at construction (empty when the resource is missing).
    const wb::PlistDict& yakuModeList() const { return __yakuModeList; }
    bool hasYakuModeList() const { return hasYakuModeList_; }
    // Tests: replaces the list (a missing list when `present` is false).
    void setYakuModeListForTesting(const wb::PlistDict& list, bool present = true);

protected:
    int decodeInfo(const TRInfo* info, unsigned char* table) const override;

private:
    // The chosen rendering of an entry; empty with *ok false when there is none.
    QString chosenTranslation(const QString& entry, bool* ok) const;

    wb::PlistDict __yakuModeList;
    bool hasYakuModeList_ = false;
};

// Japanese to English: one colon- and comma-separated mode string.
class TRTranManagerJE : public TRTranManager {
public:
    TRTranManagerJE();
    TRTranSrvController* tranSrvController() const override;
    void setTranMode() override;
    void setTranYakuMode() override;
    // The mode string of the preferences; items holding ":" or "," are left out (logged).
    QString modeString() const;
    // The JE edition's decoder of analysis data (same table layout as the EJ decoder). It may
    // be called on several threads at once (a document being opened).
    using Decoder = std::function<int(const TRInfo*, unsigned char*)>;
    static void setDecoder(Decoder decoder);

protected:
    int decodeInfo(const TRInfo* info, unsigned char* table) const override;
};
