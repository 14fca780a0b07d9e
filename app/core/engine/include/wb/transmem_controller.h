#pragma once
// TransMemController: what translating a sentence asks of the translation-memory window's
// controller. The window installs its own controller; until it does, the installed one has no
// databases (exact, pattern and similar matching off, machine translation on), so every
// sentence goes to the engine alone.
//
// Statuses: the memory's hit kinds (TMMatchStatus) are not the record's translation origins
// (TRTranOrigin, wb/trtranmanager.h); translating maps one onto the other.
//
// Thread safety: sharedTransMemController() may be called from any thread. A controller is
// called inside an engine session (lock order: the engine mutex, then the memory's own lock).

#include <QString>
#include <cstdint>
#include <memory>

#include "wb/trbuffers.h"

class TRPreference;
class TUPairCon;

// The kind of a memory hit, as tmTranslate reports it.
enum class TMMatchStatus : uint16_t {
    None = 0,
    Exact = 256,
    Pattern = 512,
    Similar = 1024,
};

class TransMemController {
public:
    virtual ~TransMemController() = default;

    // The installed controller (never null).
    static std::shared_ptr<TransMemController> sharedTransMemController();
    // Installs `controller`; nullptr installs the one without databases again.
    static void setSharedTransMemController(std::shared_ptr<TransMemController> controller);

    // Exact, pattern and similar matching, and machine translation when nothing matches.
    virtual bool bExact() const = 0;
    virtual bool bPattern() const = 0;
    virtual bool bFuzzy() const = 0;
    virtual bool bMacine() const = 0;

    // Looks orig up. On a hit writes the memory's translation into pattern (kTRTextSize
    // bytes), sets *status to a TMMatchStatus value, fills the phrase tables (counts 0 for
    // exact and similar hits) and answers 0 or above (a pattern hit: its phrase count).
    // -1 nothing found or no database open, -1000 the search failed, -1001 an argument
    // missing.
    virtual int tmTranslate(const char* orig, char* pattern, TRPhrase* origPhrase,
                            TRPhrase* tranPhrase, uint16_t* status) = 0;
    // The look-up of the Japanese-to-English edition's verify run: orig is English, looked up
    // with English as the sentence language for this call only. Results as tmTranslate's, but
    // on a hit *status receives the sentence status (TRTranOrigin: 512 exact, 768 pattern,
    // 1024 similar); a negative result leaves it alone.
    virtual int tmTranslateJEVerify(const char* orig, char* pattern, TRPhrase* origPhrase,
                                    TRPhrase* tranPhrase, uint16_t* status) = 0;
    // Derives the pattern's phrase information and, when that succeeds (0 or above), writes
    // the pattern with the original's phrase tags into translate (kTRTextSize bytes).
    virtual int setPhraseTagsFromOriginal(const char* orig, const char* pattern,
                                          TRPhrase* origPhrase, TRPhrase* tranPhrase,
                                          char* translate) = 0;
    // Reads the match-kind switches from the preferences; YES.
    virtual bool doSearchKindSetting(bool flag) = 0;
    // Opens the search databases the preferences list; YES on success.
    virtual bool doSearchSetting() = 0;

    // ---- The window's side, as the application delegate drives it (main thread only) ----
    // Until the translation-memory window exists these do nothing: no window is visible, its
    // commands are disabled.
    // Creates the user database when it is missing.
    virtual void checkUserDatabase() {}
    // Repairs the database list of the preferences (`pref`: the ghost document's style).
    virtual void dbCorrect(TRPreference* pref, bool isLaunch) { (void)pref, (void)isLaunch; }
    // The application terminates: closing the window keeps its results.
    virtual void windowClose() {}
    // Whether the controller has its window (and so its commands).
    virtual bool hasWindow() const { return false; }
    // Whether it registers an editor's locked or bookmarked pairs (tmAllRegist).
    virtual bool canRegisterAll() const { return hasWindow(); }
    virtual bool isWindowVisible() const { return false; }
    virtual void closeWindow() {}
    virtual bool isKeyWindow() const { return false; }
    virtual bool isVisibleAllRegWin() const { return false; }
    virtual bool validateMenuItem(const QString& selector, int tag) const {
        (void)selector, (void)tag;
        return false;
    }
    // The pair editor the window works for (null: none).
    virtual void setClientTUPairConObj(TUPairCon* editor) { (void)editor; }
    // Registers the client's locked (0) or bookmarked (1) pairs.
    virtual void tmAllRegist(int kind) { (void)kind; }
    virtual void tmLikeSearch() {}
    virtual void tmKeywordSearch() {}
    virtual void tmSentenceAgreeSearch() {}
    virtual void tmPerfectAgreeSearch() {}
    virtual void stopTBarBtn() {}
    virtual void decisionTBarBtn() {}
    virtual void translateTBarBtn() {}
    virtual void tagTBarBtn() {}
    virtual void tagDeleteTBarBtn() {}
    virtual void registTBarBtn() {}
    virtual void deleteTBarBtn() {}
    virtual void setOriginalText(const QString& text) { (void)text; }
    virtual void setTranslateText(const QString& text) { (void)text; }
    virtual void setTranslated(bool translated) { (void)translated; }
    virtual void showWindow() {}
    virtual void updateToolbarButton() {}
};

// The controller without databases.
class TransMemControllerWithoutDatabases : public TransMemController {
public:
    bool bExact() const override { return false; }
    bool bPattern() const override { return false; }
    bool bFuzzy() const override { return false; }
    bool bMacine() const override { return true; }
    int tmTranslate(const char* orig, char* pattern, TRPhrase* origPhrase, TRPhrase* tranPhrase,
                    uint16_t* status) override;
    int tmTranslateJEVerify(const char* orig, char* pattern, TRPhrase* origPhrase,
                            TRPhrase* tranPhrase, uint16_t* status) override;
    int setPhraseTagsFromOriginal(const char* orig, const char* pattern, TRPhrase* origPhrase,
                                  TRPhrase* tranPhrase, char* translate) override;
    bool doSearchKindSetting(bool) override { return true; }
    bool doSearchSetting() override { return true; }
};
