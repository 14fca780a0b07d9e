#pragma once
// The controls' state of the Japanese-to-English registration dialog's views, without
// windows: each model writes its part of the entry's source line (the headword block, the
// pattern fragment " +..." and the translation fragment " =...") from its state and reads it
// back. All texts are Shift-JIS. The windows show these models; tests drive them directly.
//
// The models need the word-quoting variants of this edition:
// wb::dictionary::setTextEdition(TextEdition::JE) must have been called.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "wb/je/dicreg_tables.h"

namespace wb::je {

class TInflectsViewJE;
class TKatsuyoView;

// What the views ask of the dialog that owns them.
class JeDialog {
public:
    virtual ~JeDialog() = default;
    // The headword field's text.
    virtual std::string GetJWord() = 0;
    // The translation field's text, trimmed, runs of blanks collapsed; "" when it holds only
    // blanks and full-width spaces.
    virtual std::string GetEWord() = 0;
    // The translation cell (the views put a translation read back there).
    virtual void SetYakugo(const std::string& text) = 0;
    // The code of the part-of-speech pop-up's selected row ("/N/" ...).
    virtual std::string HinshiCode() = 0;
    virtual void setMidashigoLine(const std::string& line) = 0;
    virtual void setCurInfCode(int code) = 0;
    // The two fragment fields.
    virtual std::string Reg1Text() = 0;
    virtual std::string Reg2Text() = 0;
    virtual void SetReg1Text(const std::string& text) = 0;
    // Views of slot index i (0 to 5); nullptr where a slot has none.
    virtual TInflectsViewJE* InflectsView(int i) = 0;
    virtual TKatsuyoView* KatsuyoView(int i) = 0;
    // Engine codes: part of speech of slot index i, conjugation code of index i (0 to 20).
    virtual int PosCode(int i) = 0;
    virtual int InfCode(int i) = 0;
    // DialogMessagef: kinds 0 and 1 alert (answer 0), 2 and 3 ask (1 for "OK").
    virtual int DialogMessagef(int kind, int table, int number, const std::string& text) = 0;
    // SrvErrMessage(code, kind, table, number).
    virtual void SrvErrMessage(int code, int kind, int table, int number) = 0;
    // The engine's conjugation list of an English word: n NUL-separated strings in at most
    // *size bytes of result (*size comes back as the bytes written), or a negative error.
    virtual int GetConjList(const char* pos, const char* word, unsigned* size, char* result) = 0;
    // "DicReg Changed Notification".
    virtual void Changed() {}
};

// The translation cell's text split at its first blank: the first word and the rest.
void SplitEWord(const std::string& eword, std::string& word, std::string& other);
// The trimmed, collapsed translation as GetEWord answers it.
std::string NormalizeEWord(const std::string& text);

// A pop-up bound to a code table, with an optional check box that switches it on.
class TDicRegPopup {
public:
    TDicRegPopup(const CodeTable& table, bool withCheckBox) : fTable(&table), fHasCheck(withCheckBox) {}
    const CodeTable& table() const { return *fTable; }
    void SetDefault() { fSelected = 0; fChecked = false; }
    // The first row, in table order, whose code occurs in the text: selected, check box on,
    // YES. None: check box off, the default, NO.
    bool ParseSrcStr(const std::string& text);
    // The selected row's code; NO and out untouched while the check box is off.
    bool GetSetting(std::string& out) const;
    int selected() const { return fSelected; }
    void select(int row) { if (row >= 0 && row < static_cast<int>(fTable->size())) fSelected = row; }
    bool checked() const { return fChecked; }
    void setChecked(bool on) { fChecked = on; }
    bool hasCheckBox() const { return fHasCheck; }

private:
    const CodeTable* fTable;
    bool fHasCheck;
    int fSelected = 0;
    bool fChecked = false;
};

// A radio matrix bound to a code table: cells with tags and titles (the titles are the
// table's labels), at most five recorded tags in choice order.
class TDicRegCluster {
public:
    struct Cell {
        int tag;
        std::string title;
    };
    TDicRegCluster(const CodeTable& table, std::vector<Cell> cells, int defaultChoice)
        : fTable(&table), fCells(std::move(cells)), fDefault(defaultChoice) {}
    // Records the tags (at most five; the rest are dropped).
    void SetButtonID(const std::vector<int>& tags);
    // Selects the cell with the tag at position n; other n change nothing.
    void SetCurrentChoice(int n);
    // The selected cell's tag (0 none).
    int GetCurrentChoice() const { return fSelectedTag; }
    bool SetDefault() { SetCurrentChoice(fDefault); return true; }
    bool ParseSrcStr(const std::string& text);
    bool GetSetting(std::string& out) const;
    void selectTag(int tag) { fSelectedTag = tag; }

private:
    const std::string* titleOf(int tag) const;
    const CodeTable* fTable;
    std::vector<Cell> fCells;
    std::array<int, 5> fRadioList{};
    int fDefault;
    int fSelectedTag = 0;
};
// Countability: default choice 1. Modification target: default choice 0.
std::unique_ptr<TDicRegCluster> makeKasanCluster();
std::unique_ptr<TDicRegCluster> makeKakarisakiCluster();

// The list of semantic features of a noun or a case slot (at most five display words).
class TDicNumberListView {
public:
    static constexpr int kMaxItems = 5;
    void ClearList() { fItems.clear(); fSelected = -1; }
    int GetCount() const { return static_cast<int>(fItems.size()); }
    // NO when five items are listed or an equal one is.
    bool AddListItem(const std::string& word);
    // Removes the selected row; NO when none is selected.
    bool DelListItem();
    bool GetItemText(int i, std::string& out) const;
    void select(int row) { fSelected = row >= 0 && row < GetCount() ? row : -1; }
    int selectedRow() const { return fSelected; }
    bool canAdd() const { return GetCount() < kMaxItems; }
    bool canDelete() const { return fSelected >= 0; }
    // Codes between successive "/": each turned into its display word. NO at an unknown code
    // or at a sixth feature (what was added stays).
    bool SetFeatString(const std::string& text);
    // Each listed word's code followed by "/"; NO for an empty list or a word without code.
    bool GetFeatString(std::string& out) const;

private:
    std::vector<std::string> fItems;
    int fSelected = -1;
};

// A feature list: of the word (kind 0, label 意味素性) or of a case slot (kinds 1 が, 2 を,
// 3 に, 4 と; the label is the particle written after the slot's features).
class TNounPropertyView {
public:
    explicit TNounPropertyView(int kind = 0) { INounPropertyView(kind); }
    void INounPropertyView(int kind);
    int kind() const { return fKind; }
    const std::string& label() const { return fMyLabel; }
    TDicNumberListView& list() { return fList; }
    const TDicNumberListView& list() const { return fList; }
    int GetCount() const { return fList.GetCount(); }
    bool SetDefault() { fList.ClearList(); return true; }
    bool OnAddFeat(const std::string& name) { return fList.AddListItem(name); }
    // A case slot refuses a text without its particle (list unchanged).
    bool ParseSrcStr(const std::string& text);
    // "/" + codes (+ the particle for a case slot); the word's list gives its codes alone.
    // YES when the output is not empty.
    bool GetSetting(std::string& out) const;

private:
    int fKind = 0;
    std::string fMyLabel;
    TDicNumberListView fList;
};

// The English forms of the translation: the plural of a noun (field 0), the four forms of a
// verb, the comparison forms of an adjective or adverb (fields 0 and 1).
class TInflectsViewJE {
public:
    static constexpr unsigned kConjListSize = 2048;
    TInflectsViewJE(JeDialog* dialog, int kind);
    int kind() const { return fKind; }
    const char* pos() const { return fPos; }
    int fieldCount() const { return fFields; }
    const std::string& field(int i) const { return fInfEdit[static_cast<size_t>(i)]; }
    void SetInfEditText(int i, const std::string& text);
    const std::string& defaultForm(int i) const { return m_Options[static_cast<size_t>(i)]; }
    void Clear();
    // The engine's forms of the translation into the fields (and kept as the defaults).
    bool SetDefault();
    // "" or "IT=" + the changed forms + "/".
    bool GetSetting(std::string& out) const;
    // Reads an "IT=" list and cuts the text up to its end; NO, nothing changed, when malformed.
    bool ParseSrcStr(std::string& text);

private:
    JeDialog* fDialog;
    int fKind;
    const char* fPos;
    int fFields;
    std::array<std::string, 4> fInfEdit;
    std::array<std::string, 4> m_Options;
};

// The conjugation type of a verb or adjective headword (kind 2 or 3); kind 0 is the empty view.
class TKatsuyoView {
public:
    TKatsuyoView(JeDialog* dialog, int kind) : fParent(dialog) { IKatsuyoView(kind); }
    void IKatsuyoView(int kind);
    int kind() const { return fKind; }
    const CodeTable* table() const { return fTable; }
    // The rows still in the pop-up, in order, and the selected row (-1 none).
    const std::vector<int>& items() const { return fItems; }
    int GetCurIndex() const { return fSelected; }
    bool SetCurIndex(int row);
    bool infSelected() const { return fInfSelected; }
    int defaultInf() const { return fDefaultInf; }
    bool enabled() const { return fEnabled; }
    // The estimation from the headword's ending.
    bool SetDefault();
    bool GetSetting(std::string& out);
    bool ParseSrcStr(const std::string& text);
    bool hasCode(const std::string& code) const;
    int GetInfIndex(int code) const;
    bool SetEnable(bool on);
    // The user picked an item (or emptied it: the estimated row comes back).
    void OnSelendokDicCmbKatsuyou(int row);
    // True while an estimation runs anywhere in the program.
    static bool busy();

private:
    void refill();
    JeDialog* fParent;
    int fKind = 0;
    const CodeTable* fTable = nullptr;
    std::vector<int> fItems;
    int fSelected = -1;
    bool fInfSelected = false;
    int fDefaultInf = 0;
    bool fEnabled = true;
    std::array<int, 6> m_nPosCode{};
    std::array<int, 21> m_nInfCode{};
};

// A detail view of a part-of-speech slot.
class TDetailSettingView {
public:
    explicit TDetailSettingView(JeDialog* dialog) : fParent(dialog) {}
    virtual ~TDetailSettingView() = default;
    virtual void SetDefault() = 0;
    virtual bool GetSetting(std::string& pattern, std::string& translation) = 0;
    virtual bool ParseSrcStr() = 0;
    virtual void SetupDimState() {}
    bool DontGetSetting() const { return fDontGetSetting; }
    void SetDontGetSetting(bool on) { fDontGetSetting = on; }

    // The case-slot machinery of the verb and adjective (word-property indexes 1 to 4).
    int curSubView() const { return fCurSubView; }
    const std::array<int, 3>& priority() const { return fPriority; }
    TNounPropertyView* wordProp(int index) { return index >= 1 && index <= 4 ? fWordProp[static_cast<size_t>(index)] : nullptr; }
    // Pattern n fills the slots from its row and empties their lists.
    void SetSubView();
    void selectPattern(int n) { fCurSubView = n; SetSubView(); }
    void ExchangePriority(int a, int b);
    bool ParseBySubview(std::string text);
    // The pattern row matching the slots in any order, or 0.
    int ParsePttn() const;
    // Slots 1 to 3 up to the first empty one: number, the slot's text and a blank, trimmed.
    std::string slotsText() const;

protected:
    JeDialog* fParent;
    bool fDontGetSetting = false;
    int fCurSubView = 1;
    const std::vector<PatternRow>* fPanelPat = nullptr;
    std::array<TNounPropertyView*, 5> fWordProp{};
    std::array<int, 3> fPriority{};
};

class TJeNounSettingView : public TDetailSettingView {
public:
    explicit TJeNounSettingView(JeDialog* dialog);
    void SetDefault() override;
    bool GetSetting(std::string& pattern, std::string& translation) override;
    bool ParseSrcStr() override;
    bool IsEnableIT() const;

    TNounPropertyView fImisoseiVw{0};
    std::unique_ptr<TDicRegCluster> fKasanCluster;
    // 0 noun type, 1 person, 2 gender, 3 article.
    std::array<TDicRegPopup, 4> fOptSetPopup;
    std::array<bool, 2> fJoshiCheck{};         // DE, NI
    std::array<std::string, 2> fJoshiEdit;     // their values as typed
};

class TJeVerbSettingView : public TDetailSettingView {
public:
    explicit TJeVerbSettingView(JeDialog* dialog);
    void SetDefault() override;
    bool GetSetting(std::string& pattern, std::string& translation) override;
    bool ParseSrcStr() override;

    bool fJudoutai = false;  // passive
    TNounPropertyView ga{1}, ni{3}, to{4}, wo{2};
};

class TJeAdjSettingView : public TDetailSettingView {
public:
    explicit TJeAdjSettingView(JeDialog* dialog);
    void SetDefault() override;
    bool GetSetting(std::string& pattern, std::string& translation) override;
    bool ParseSrcStr() override;

    std::array<TDicRegPopup, 2> fOptSetPopup;  // usage, modifier position
    TNounPropertyView ga{1}, ni{3}, to{4};
};

class TJeAdvSettingView : public TDetailSettingView {
public:
    explicit TJeAdvSettingView(JeDialog* dialog);
    void SetDefault() override;
    bool GetSetting(std::string& pattern, std::string& translation) override;
    bool ParseSrcStr() override;

    std::unique_ptr<TDicRegCluster> fKakarisakiCluster;
    std::array<TDicRegPopup, 2> fOptSetPopup;  // negation, generation position
};

class TJeJoshiSettingView : public TDetailSettingView {
public:
    explicit TJeJoshiSettingView(JeDialog* dialog) : TDetailSettingView(dialog) {}
    TJeJoshiSettingView* IJeJoshiSettingView(int kind) { fKind = kind; return this; }
    void SetDefault() override { fImisoseiVw.SetDefault(); }
    bool GetSetting(std::string& pattern, std::string& translation) override;
    bool ParseSrcStr() override;

    int fKind = 0;
    TNounPropertyView fImisoseiVw{0};
};

// Byte limits of the dialog's fields.
inline constexpr size_t kHeadwordLimit = 100;
inline constexpr size_t kTranslationLimit = 240;
inline constexpr size_t kFormLimit = 244;
inline constexpr size_t kSourceLimit = 1024;

// The text cut to at most limit bytes at a character boundary.
std::string cutAt(const std::string& text, size_t limit);
// The text holds both a double and a single quote: no quoting can write it back readably.
bool holdsBothQuotes(const std::string& text);

}  // namespace wb::je
