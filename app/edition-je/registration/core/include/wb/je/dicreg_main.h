#pragma once
// The Japanese-to-English registration dialog without its window: the headword and
// translation fields, the part-of-speech slot with its views, and the entry's source line
// ("*" headword "/POS/" [type "/"], the pattern fragment " +...", the translation fragment
// " =..."), assembled from the views, checked, written into the writable JE user dictionary,
// looked up, read back and deleted.
//
// The window shows these fields and forwards the user's actions; messages go through
// DialogMessagef and SrvErrMessage, which a subclass shows (the window) or scripts (tests).
// Every dictionary operation goes through DicBuffer, one engine session per call, so a
// translation on another thread runs wholly before or after it; none is held across a
// message. Texts are Shift-JIS. Main thread only.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "wb/je/dicreg_models.h"

namespace wb::je {

// The user-dictionary operations the dialog makes (the engine's registration buffer).
class DicBuffer {
public:
    struct Source {
        std::string head, pattern, translation;
    };
    struct Error {
        int kind = -1;  // -1: nothing to show
        int table = 0;
        int number = 0;
        std::string text;
    };
    virtual ~DicBuffer() = default;
    virtual int Search(const std::string& headword, char* out, int size) = 0;
    virtual bool GetSelectedSource(const std::string& headword, int row, Source& source) = 0;
    virtual int Register(const std::string& headword, int posCode, int conjCode, const std::string& pattern,
                         const std::string& translation, int position, bool newLine, Error& error) = 0;
    virtual int DeleteOne(const std::string& headword, Error& error) = 0;
    virtual int DeleteAll(const std::string& headword) = 0;
};

class TRDicMainJE : public JeDialog {
public:
    static constexpr int kSearchSize = 48000;
    static constexpr size_t kNotRegisteredCut = 20;

    explicit TRDicMainJE(DicBuffer* buffer);
    ~TRDicMainJE() override;

    // --- fields (what the window shows) ---
    std::string midashi;              // headword field
    std::string yakugo;               // translation field
    std::string reg1, reg2;           // the two fragment fields
    std::string source;               // the source line field
    std::vector<std::string> lines;   // entry list rows
    bool linesEnabled = true;
    bool resetEnabled = true;
    bool insertFirst = true;          // the check box that puts a new line first
    int fCurSubView = 1;
    int fSelectedLine = -1;
    bool fEditSrcNow = false;
    std::string fMidashiStr, fMidashigoLine, fLastRefEntry;
    std::string fBackupMidashi, fBackupSrc, fBackupSrc2, fBackupMidashiBlock, fBackupReg1Text,
        fBackupReg2Text;
    int fCurPosCode = 0;
    int fCurInfCode = 0;
    int lookUpsQueued = 0;            // dicRegSanshou requests

    // The "Entry %@ isn't registered ..." row format of the string table (with "%s").
    std::string notRegisteredFormat = "Entry %s isn't registered with a user's dictionary";

    // --- views ---
    TDetailSettingView* DetailView(int i);
    TJeNounSettingView& noun() { return *fNoun; }
    TJeVerbSettingView& verb() { return *fVerb; }
    TJeAdjSettingView& adj() { return *fAdj; }
    TJeAdvSettingView& adv() { return *fAdv; }
    TJeJoshiSettingView& joshi(int slot) { return slot == 6 ? *fRentai : *fHuku; }

    // --- JeDialog ---
    std::string GetJWord() override { return midashi; }
    std::string GetEWord() override { return NormalizeEWord(yakugo); }
    void SetYakugo(const std::string& text) override { yakugo = text; }
    std::string HinshiCode() override;
    void setMidashigoLine(const std::string& line) override { fMidashigoLine = line; }
    std::string MidashigoLine() const { return fMidashigoLine; }
    void setCurInfCode(int code) override { fCurInfCode = code; }
    std::string Reg1Text() override { return reg1; }
    std::string Reg2Text() override { return reg2; }
    void SetReg1Text(const std::string& text) override { reg1 = text; }
    TInflectsViewJE* InflectsView(int i) override;
    TKatsuyoView* KatsuyoView(int i) override;
    int PosCode(int i) override { return i >= 0 && i < 6 ? m_nPosCode[static_cast<size_t>(i)] : 0; }
    int InfCode(int i) override { return i >= 0 && i < 21 ? m_nInfCode[static_cast<size_t>(i)] : 0; }

    // --- operations ---
    void SetSubView();
    void selectSlot(int slot) { fCurSubView = slot; SetSubView(); }
    std::string GetMidashiBlock();
    bool GetSetting();
    bool CheckSrc();
    int OnDictWrite(int mode);
    void OnSanshou();
    void GetSelectedSrc(int row);
    bool ParseSrcStr();
    int OnSakujoMode(int mode);
    bool CheckWord();
    bool CheckKatsuyouWord(int i);
    bool OnChangeEntry();
    int estimatePos(const std::string& headword);
    void OnUpdateDicSrc();
    void OnDicReset();
    void SetEditSrcNow(bool on);
    // A line selected in the list (from 1): fetched and shown.
    void selectLine(int row);
    // What the idle pass backs up after a look-up.
    void backUp();
    // The headword cleaned for registration: blanks off, cut at 100 bytes, half-width
    // katakana widened (each with its message).
    std::string TranDicWord(const std::string& word);

private:
    bool refuseBothQuotes();
    DicBuffer* fBuffer;
    std::array<int, 6> m_nPosCode{};
    std::array<int, 21> m_nInfCode{};
    std::unique_ptr<TJeNounSettingView> fNoun;
    std::unique_ptr<TJeVerbSettingView> fVerb;
    std::unique_ptr<TJeAdjSettingView> fAdj;
    std::unique_ptr<TJeAdvSettingView> fAdv;
    std::unique_ptr<TJeJoshiSettingView> fHuku, fRentai;
    std::unique_ptr<TInflectsViewJE> fInfNoun, fInfVerb, fInfAdj, fInfNone;
    std::unique_ptr<TKatsuyoView> fKatEmpty, fKatVerb, fKatAdj;
};

}  // namespace wb::je
