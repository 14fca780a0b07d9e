#pragma once
// Phrase marks on an attributed text, without the editor: the in-place editor's phrase
// commands and the batch phrase marker both drive these.
//
// A phrase is a range with a level (1 outermost .. 4) and a type (the engine's phrase-type
// code), stored as the attribute "TRPhraseLevel<L>Key" = type over its range plus the level's
// background colour (application preferences "TRColor"/"TRPhraseLevel<L>"). A phrase of level
// L + 1 lies inside one of level L; the colour shown is the deepest phrase's.
//
// Thread safety: main thread only (colours come from the application preferences).

#include <QColor>
#include <QList>
#include <QString>

#include "wb/attributed_text.h"

namespace wb::editor {

struct TUPhraseInfo {
    wb::TextRange range;
    int type = 0;
    int level = 0;  // 0: no phrase
    friend bool operator==(const TUPhraseInfo&, const TUPhraseInfo&) = default;
};

// A scan keeps at most this many entries (stored texts may hold more phrases).
inline constexpr int kTUPhraseScanMax = 32;
// Marking is refused when the text already holds more phrases than this.
inline constexpr int kTUPhraseMarkLimit = 30;

// "TRPhraseLevel1Key" .. "TRPhraseLevel4Key".
QString TUPhraseLevelKey(int level);
// The background colour of a level; levels other than 1 to 3 take level 4's.
QColor TUPhraseColor(int level);
// The 16 characters that, with white space, bound words when a selection is widened.
bool TUIsPhraseBreakChar(QChar c);

// Adds the level's key (type) and colour over the range / removes both.
void TUPhraseSet(wb::AttributedText& text, const wb::TextRange& range, int level, int type);
void TUPhraseReset(wb::AttributedText& text, const wb::TextRange& range, int level);
// The deepest phrase at the index (level 0 at or past the end, or without a phrase).
TUPhraseInfo TUGetPhrase(const wb::AttributedText& text, qsizetype index);
// The range widened to whole words.
wb::TextRange TUAdjustRangeForPhrase(const wb::AttributedText& text, const wb::TextRange& range);
// The phrases of `level` meeting the range (whole, even where the range cuts them), then for
// each of them the phrases nested in it, depth first; at most `room` entries.
QList<TUPhraseInfo> TUScanPhrase(const wb::AttributedText& text, const wb::TextRange& range,
                                 int level, int room = kTUPhraseScanMax);
// The number of phrases of all levels, counting at most kTUPhraseScanMax.
int TUCountPhrases(const wb::AttributedText& text);

// The outcome of marking; `messageKey` names the refusal in table "Message" (empty when marked).
struct TUPutPhraseResult {
    bool marked = false;
    QString messageKey;
    bool beep = false;
    // The range marked (or that would have been): the selection, widened when asked.
    wb::TextRange range;
    int level = 0;
};

// Marks the selection as a phrase of `type`, nesting it under the phrases that contain it and
// pushing the ones it contains one level deeper; refused when the text holds more than 30
// phrases ("PhraseMax", beep), for the exact range of a phrase ("PhraseSame"), for a range
// overlapping one edge of a phrase ("PhraseIntersect"), and when a level would exceed 4
// ("PhraseDepthMax", beep). A refusal leaves the text unchanged.
TUPutPhraseResult TUPutPhrase(wb::AttributedText& text, const wb::TextRange& selection, int type,
                              bool widenToWords);
// Removes the phrase at the index; the phrases inside it move up one level. False: none there.
bool TURemovePhrase(wb::AttributedText& text, qsizetype index);
// Gives the phrase at the index the type; false when there is none or it has that type.
bool TUChangePhraseType(wb::AttributedText& text, qsizetype index, int type);

// The phrase kind of a menu or toolbar tag: 100..107 -> 1..8, any other tag 0.
int TUPhraseKindFromTag(int tag);

}  // namespace wb::editor
