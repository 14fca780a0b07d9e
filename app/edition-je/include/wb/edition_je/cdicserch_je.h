#pragma once
// The Japanese-to-English dictionary look-up behind the dictionary pane and the reference
// window: the word, trimmed of blanks, goes to the engine's dictionary browse of the current
// document's translation manager.
//
//   CDicSerchJE::install();   // after the engine side panes are installed
//
// DicSerch answers 0 with the engine's text in the buffer (NUL-terminated), or 1 with a
// message of table "DicSearch": "Please set" when no word is left after trimming (the engine
// is not asked), "No word" when the engine knows no entry (-4016). Any other engine error
// leaves the buffer as it was (the pane then shows its own "No word"). A message that has no
// Shift-JIS form leaves the buffer as it was too.
//
// Thread safety: main thread only (the engine call takes the engine lock itself).

#include <cstdint>
#include <functional>

#include "wb/dictionary/cdicserch.h"

namespace wb {

// Trim a NUL-terminated Shift-JIS string in place. `fullWidth`: the full-width space (0x81
// 0x40) counts as a blank too.
// TrimLeft removes leading spaces and tabs, and at most one full-width space among them.
void TrimLeft(char* text, bool fullWidth);
// TrimRight removes trailing spaces, tabs, carriage returns and line feeds (and full-width
// spaces). Characters are found by reading forwards, so the trail byte of a two-byte
// character is never taken for the lead byte of a full-width space.
void TrimRight(char* text, bool fullWidth);

// Looks `word` (Shift-JIS, NUL-terminated) up in the current document's engine: *length
// carries the result's capacity in and the bytes written out. The engine's code (0 or more on
// success, -4016 for a word in no dictionary); -1 when the current document has no engine
// translation manager.
int browsedict(const char* word, uint32_t* length, char* result);

class CDicSerchJE : public CDicSerch {
public:
    using Browse = std::function<int(const char* word, uint32_t* length, char* result)>;
    // Tests hand a scripted browse; the program's goes through browsedict.
    explicit CDicSerchJE(Browse browse = browsedict);
    int DicSerch(char* buffer, const char* word) override;
    // Makes every look-up of the program a CDicSerchJE.
    static void install();

private:
    Browse browse_;
};

}  // namespace wb
