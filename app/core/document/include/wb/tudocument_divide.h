#pragma once
// Dividing text into pairs: local division through the segmentation plug-in "Fendrel", server
// division through the document's translation-server client in the multi-language modes, and
// loading a whole text into a document.
//
// Every function runs a document progress that lets the user stop; sg_bCancel is set then.
// A second division on the same document while one runs (the progress window's event pass
// could start one) is refused: the result is empty (or nullopt) and nothing changes.
//
// Thread safety: main thread only (the divider is one object for the process).

#include <QString>
#include <QStringList>
#include <optional>

#include "wb/tudocument.h"

struct TRSData;
class TRPlaneTextRepInterface;

// Whether the plug-in "Fendrel" is loaded (loaded on the first successful call and kept; a
// failure logs "[TRTranManager]: Failed to load Fendrel." and is tried again next time).
bool TUPlaneTextRepClass();
// The shared divider; null while the plug-in cannot be loaded.
TRPlaneTextRepInterface* TUPlaneTextRep();
// Tests: installs a divider in place of the plug-in's (not owned; null goes back to it).
void TUSetPlaneTextRepForTesting(TRPlaneTextRepInterface* rep);

// Frees a record with its three text buffers (and the rest of what it owns).
void freeSDataSub(TRSData* record);

// The text cut at every TAB: non-empty runs and "\t" pieces in order; empty for an empty text.
QStringList makeTabSeparatedStringArray(const QString& text);
// The pieces of a foreign text for server division; *isWord is set when it is one word.
// nullopt without isWord.
std::optional<QStringList> separatedStringFromString(const QString& text, bool* isWord);

// Why a division gave no pairs beyond "nothing to divide".
struct TUDivisionError {
    // The divider's negative result (no memory, JIS-coded text, scanner failure), 0 for none.
    int dividerResult = 0;
    // The divider's own failure (an exception while loading its abbreviation lists, a missing
    // plug-in): its message. Empty for none.
    QString message;
    bool failed() const { return dividerResult != 0 || !message.isEmpty(); }
};

// Local division (processType 0: a whole text loaded; 1: a text pasted into the editor). Never
// fails silently: a divider error is shown with its text (an alert) and reported in *error.
TUDocument::PairList pairsFromString(TUDocument& document, const QString& text, int processType,
                                     TUDivisionError* error = nullptr);
// Server division; nullopt without a server client or text, when a piece is too long, the
// division failed or the user stopped.
std::optional<TUDocument::PairList> pairsFromStringOnHeadEdit(TUDocument& document,
                                                              const QString& text, int processType);
// Line-wise local division: every line break ends a sentence and is a pair of its own.
// Failures as for pairsFromString.
TUDocument::PairList pairsFromString2(TUDocument& document, const QString& text, int processType,
                                      TUDivisionError* error = nullptr);

// Divides a whole text and appends its pairs (after emptying the document when the class-wide
// clear flag is set). NO when the user stopped (the pairs made so far are appended) or the
// divider failed (the document is unchanged). With lineBreaksEndSentences (text whose line
// breaks are paragraph ends, as in rich text), local division is line-wise.
bool loadString(TUDocument& document, const QString& text, bool lineBreaksEndSentences = false);
// Divides a text and appends its pairs; YES when the division gave an array.
bool loadFromString(TUDocument& document, const QString& text);
