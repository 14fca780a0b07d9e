#pragma once
// TUPair: one sentence pair of a document: the original and its translation, the head-edit
// and tail-edit areas of the multi-language and verify modes (all four attributed texts), the
// engine-side record of the sentence (TRSentence), the pair's rectangle in the pair editor and
// a few flags, and its bookmark.
//
// Texts pass to the record whole (the record keeps any length; only the engine refuses
// originals over 2,048 bytes). The head edit is limited to 3,000 characters, cut at a
// character boundary.
//
// Fonts are class-wide, one per area (kept in TUDocumentContext); colours follow the record's
// status, the dictionary colours of the current document and the application's "TRColor"
// section.
//
// Thread safety: main thread only.

#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>
#include <optional>

#include "wb/attributed_text.h"
#include "wb/plist.h"
#include "wb/trsentence.h"
#include "wb/tubookmark.h"
#include "wb/tugrid.h"

class TUDocument;

// Attribute names of the texts' font and colours.
inline constexpr char kTUFontAttributeName[] = "NSFont";
inline constexpr char kTUForegroundColorAttributeName[] = "NSColor";
inline constexpr char kTUBackgroundColorAttributeName[] = "NSBackgroundColor";

// The pair's layout rectangle in the pair editor.
struct TUPairRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    friend bool operator==(const TUPairRect&, const TUPairRect&) = default;
};

// Status bits of the record as the pair reads them.
inline constexpr uint16_t kTUStatusLock = 0x2;
inline constexpr uint16_t kTUStatusIgnore = 0x8;
inline constexpr uint16_t kTUStatusOriginBits = 0x1F00;
inline constexpr uint16_t kTUStatusOriginMask = 0x0F00;

// Head edits keep at most this many characters.
inline constexpr int kTUHeadEditLimit = 3000;

// Property-list keys of a pair, beside the record's own (persistent format: do not change).
inline constexpr char kTRSentEnglishTrnsLock[] = "TRSentEnglishTrnsLock";
inline constexpr char kTRSentHeadEdit[] = "TRSentHeadEdit";
inline constexpr char kTRSentTailEdit[] = "TRSentTailEdit";
inline constexpr char kTRSentBookmarkFlag[] = "TRSentBookmarkFlag";

class TUPair {
public:
    // Four empty texts, an empty record, a disabled bookmark; not translated, displayed,
    // unlocked, rectangle zero.
    TUPair();
    // Then the four setters without re-applying fonts; nullopt leaves that area empty.
    TUPair(const std::optional<wb::AttributedText>& orig,
           const std::optional<wb::AttributedText>& tran,
           const std::optional<wb::AttributedText>& headEdit,
           const std::optional<wb::AttributedText>& tailEdit);
    static TUPair pairWithStrings(const std::optional<QString>& orig,
                                  const std::optional<QString>& tran,
                                  const std::optional<QString>& headEdit = std::nullopt,
                                  const std::optional<QString>& tailEdit = std::nullopt);
    // The record's texts and phrases become the pair's texts (syncPair NO).
    explicit TUPair(TRSentence&& sentence);

    TUPair(TUPair&&) = default;
    TUPair& operator=(TUPair&&) = default;
    TUPair(const TUPair&) = delete;
    TUPair& operator=(const TUPair&) = delete;

    // "[orig]:<original>\n[tran]:<translation>".
    QString description() const;

    // ---- Texts ----
    wb::AttributedText& originalString() { return fOrig; }
    wb::AttributedText& translatedString() { return fTran; }
    wb::AttributedText& headEditString() { return fHeadEdit; }
    wb::AttributedText& tailEditString() { return fTailEdit; }
    const wb::AttributedText& originalString() const { return fOrig; }
    const wb::AttributedText& translatedString() const { return fTran; }
    const wb::AttributedText& headEditString() const { return fHeadEdit; }
    const wb::AttributedText& tailEditString() const { return fTailEdit; }
    QString origString() const { return fOrig.text(); }
    QString tranString() const { return fTran.text(); }
    QString stringHeadEdit() const { return fHeadEdit.text(); }
    QString stringTailEdit() const { return fTailEdit.text(); }
    // Columns 2 to 5; null / nullopt for any other column.
    wb::AttributedText* areaAttrStringOfGridX(int column);
    std::optional<QString> stringOfGridX(int column) const;

    // Replace an area's text (its height in the rectangle becomes 0); with reapply the
    // original and translation re-apply their font and colours, the edits their font.
    void setOrigin(const wb::AttributedText& text, bool reapply);
    void setOrigin(const QString& text, bool reapply);
    void setTranslate(const wb::AttributedText& text, bool reapply);
    void setTranslate(const QString& text, bool reapply);
    // Cut to 3,000 characters as plain text (the overflow alert, once, inside the bracket).
    void setHeadEdit(const wb::AttributedText& text, bool reapply);
    void setHeadEdit(const QString& text, bool reapply);
    void setTailEdit(const wb::AttributedText& text, bool reapply);
    void setTailEdit(const QString& text, bool reapply);

    // ---- Record ----
    TRSentence& sentence() { return fSentence; }
    const TRSentence& sentence() const { return fSentence; }
    void setSentence(TRSentence&& sentence) { fSentence = std::move(sentence); }
    uint16_t status() const { return fSentence.tranStatus(); }
    void setStatus(uint16_t status) { fSentence.setTranStatus(status); }
    uint16_t hint() const { return fSentence.tranKind(); }
    void setHint(uint16_t hint) { fSentence.setTranKind(hint); }
    bool isLock() const { return status() & kTUStatusLock; }
    void setLock(bool lock);
    bool isIgnore() const { return status() & kTUStatusIgnore; }
    bool isEnglishTrnsLock() const { return __englishTrnsLock; }
    void setEnglishTrnsLock(bool lock) { __englishTrnsLock = lock; }
    // 1: translation lock only; 2: English lock only; anything else: neither.
    void setLockWithType(int type);
    void clearTranAttribute() { fSentence.setTranAttributes({}); }

    bool translated() const { return fTranslated; }
    void setTranslated(bool translated) { fTranslated = translated; }
    bool displayed() const { return fDisplayed; }
    void setDisplayed(bool displayed) { fDisplayed = displayed; }
    const TUPairRect& bounds() const { return fBounds; }
    void setBounds(const TUPairRect& bounds) { fBounds = bounds; }

    // ---- Synchronisation with the record ----
    // The area's text as Shift-JIS with its phrase table into the record.
    void syncSentenceOrig();
    void syncSentenceTran();
    void syncSentence();
    // An empty translation text and phrase table in the record.
    void clearSentenceTran();
    // The record's text and phrases into the area.
    void syncPairOrig(bool reapply);
    void syncPairTran(bool reapply);
    void syncPair(bool reapply);

    // ---- Fonts and colours ----
    // Class-wide area fonts (a missing font is ignored by the setters).
    static void setOrigFont(const QFont& font);
    static void setTranFont(const QFont& font);
    static void setHeadEditFont(const QFont& font);
    static void setTailEditFont(const QFont& font);
    static std::optional<QFont> origFont();
    static std::optional<QFont> tranFont();
    static std::optional<QFont> headEditFont();
    static std::optional<QFont> tailEditFont();
    // The class font of column 3, 4, 2 or 5; otherwise (or unset) the system font of size 12.
    static QFont fontOfArea(int column);
    static QFont fontOfGrid(const TUGrid& grid) { return fontOfArea(grid.x); }
    // Columns 2 to 5: that area's class font becomes the platform's user font.
    static void setAreaUserFont(int column);
    static void setGridUserFont(const TUGrid& grid) { setAreaUserFont(grid.x); }
    static void beginHeadEditOverflowMessage();
    static void endHeadEditOverflowMessage();

    // The class font over the area's whole text.
    void setOrigFont();
    void setTranFont();
    void setHeadEditFont();
    void setTailEditFont();
    void setOrigColor() { setColor(fOrig, 3); }
    void setTranColor() { setColor(fTran, 4); }
    void setOrigForeColor() { setForegroundColor(fOrig, 3); }
    void setTranForeColor() { setForegroundColor(fTran, 4); }
    void setColor(wb::AttributedText& text, int side);
    // The background of each run from the highest phrase level it carries.
    void setBackgroundColor(wb::AttributedText& text, int side);
    // The text colour from the status, the no-translate marks and (translation) the
    // dictionary ranges.
    void setForegroundColor(wb::AttributedText& text, int side);

    // ---- Bookmark ----
    TUBookmark& bookmark() { return __bookmark; }
    const TUBookmark& bookmark() const { return __bookmark; }
    // Enables or disables it; disabling clears its data.
    void setBookmark(bool enabled);
    bool hasBookmark() const { return __bookmark.isEnabled(); }

    // ---- Property list (the pair's part of a document file) ----
    // `borrowBuffers` as in TRSentence::makePropertyListRep.
    wb::PlistDict makePropertyListRepEx(const TUDocument* document,
                                        bool borrowBuffers = false) const;
    void loadPropertyListRepEx(const wb::PlistDict& plist, const TUDocument* document);

private:
    static void replaceArea(wb::AttributedText& area, const wb::AttributedText& text);
    // The head edit as it may be stored: at most 3,000 characters, cut at a boundary.
    static wb::AttributedText limitHeadEdit(const wb::AttributedText& text);
    void applyFont(wb::AttributedText& text, const std::optional<QFont>& font);

    wb::AttributedText fOrig;
    wb::AttributedText fTran;
    wb::AttributedText fHeadEdit;
    wb::AttributedText fTailEdit;
    TRSentence fSentence;
    TUPairRect fBounds;
    bool fTranslated = false;
    bool fDisplayed = true;
    bool __englishTrnsLock = false;
    TUBookmark __bookmark;
};

// The colour of application preference "TRColor"/key.
QColor colorForPhraseKey(const QString& key);
// The colour the current document's dictionary manager holds for the ID; black when none.
QColor colorForDicID(int dicID);
