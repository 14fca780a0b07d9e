#pragma once
// The EJ dictionary source-line format of the registration dialog: its tables, the composer of
// each part of speech's line from the dialog's fields, and the headless dialog model
// (TRDicMainEJ) that builds a line from its fields (GetSetting) and reads one back
// (ParseSrcStr). Text is Shift-JIS.

#include <array>
#include <functional>
#include <string>

#include "wb/dicsource/feat_tables.h"

// Rows of 96 bytes (64-byte label, 32-byte code), ended by an empty row.
const _jeOptInfo* jePosTbl();      // 7 rows: label and tag opening ("(n", "(v", ...)
const _jeOptInfo* ejKatsuyoTbl();  // 6 rows: label and form code with its brace ("M{", ...)
const _jeOptInfo* ejPrepTbl();     // 31 rows: the preposition and "(" it ")"
const _jeOptInfo* ejAdvTbl();      // 23 rows: adverb particles; 5 quoted phrases

// The tags of the slots 1 to 7: n v a adv conj prep unit.
const char* slotTag(int slot);

// A property row: an 8-byte code, a form number (1-based into ejKatsuyoTbl, 0 none) and an
// 8-byte default particle.
struct EjPropertyRow {
    char code[8];
    short form;
    char particle[8];
};
const EjPropertyRow* ejNounPropertyTbl();   // 11 rows
const EjPropertyRow* ejVerbPropertyTbl();   // 10 rows
const EjPropertyRow* ejPrepPropertyTbl();   // 3 rows
const EjPropertyRow* ejOtherPropertyTbl();  // 2 rows
int ejPropertyRowCount(const EjPropertyRow* table);

// The keys of the part-of-speech names of the pair editor, in comparison order ("FUTEI",
// the sixteenth, is not compared). The 0-based pop-up index (slot - 1) of a name, by its
// localized key texts; -1 when none matches.
extern const char* const hinKey[16];
int hinKeySlotIndex(const std::string& name, const std::function<std::string(const char* key)>& localized);

// Families of the property items of a line.
enum class ItemFamily { Noun, Verb, Preposition, InterrogativeClause, AdverbParticle, NounFlag,
                        Conjunction, ModifiedWord, Unknown };
ItemFamily itemFamily(const std::string& item);

// The line of a part of speech (algorithm of the detail views): H and J are escaped here; I is
// the inflection text, K the conjugation code (" (X)" or empty), S1 to S3 the items of the
// pattern's positions (empty when not occupied), flag the check box, pattern the pattern.
std::string composeSourceLine(int slot, const std::string& headword, const std::string& translation,
                              const std::string& inflection, const std::string& katsuyo,
                              const std::string& s1, const std::string& s2, const std::string& s3,
                              bool flag, int pattern);

// What the dialog model needs of a detail view (the real views are the dialog's).
class DicDetailView {
public:
    virtual ~DicDetailView() = default;
    virtual bool GetSetting(std::string& line, std::string& setting) = 0;
    virtual bool ParseSrcStr(const std::string& line) = 0;
    virtual void SetDefault() = 0;
    virtual bool DontGetSetting() const = 0;
    virtual void SetDontGetSetting(bool on) = 0;
};

// The registration dialog's fields for the source line, without its window.
class TRDicMainEJ {
public:
    std::array<DicDetailView*, 7> fDetailView{};
    int fCurSubView = 1;
    bool fEditSrcNow = false;
    bool resetEnabled = true;
    std::string fReg1Text, fReg2Text;  // the line built from the fields
    std::string fReg1Edit, fReg2Edit;  // the raw source fields
    std::string m_DicSrcCtl;           // the source shown
    std::string fBackupMidashi, fBackupSrc;
    std::string midashi;               // the headword field
    std::string fYakugoStr;            // the translation field
    std::string fKatsuyoType;          // " (X)" or empty

    // Builds the line of the current part of speech from the fields (NO without a view).
    bool GetSetting();
    // Reads fReg1Edit into the fields; NO (raw editing) when the fields cannot represent it.
    bool ParseSrcStr();
    // Raw source editing on or off (clears the current view's mark).
    void SetEditSrcNow(bool on);
};
