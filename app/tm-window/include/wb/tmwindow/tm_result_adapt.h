#pragma once
// Adaptation of search hits to the query before they are shown: pattern hits and similar hits
// get a translation that fits the query (figures and dates aligned, the differing phrases
// translated by the engine with the stored translation as pattern, tags restored).
//
// Runs on the search's worker after it let go of the memory's lock (the engine's lock is taken
// first wherever both are held), on a manager of its own (it only pairs tagged phrases), so a
// search or translation started meanwhile never waits for it.

#include <functional>
#include <string>
#include <vector>

#include "transmem/manager/tm_mgr.h"
#include "wb/tmwindow/tm_alignment.h"
#include "wb/trbuffers.h"

namespace wb::tmwindow {

// The engine's translation of `original` with `pattern` as pattern (kind 0, no memory):
// 0 with `translation` and the two engine phrase tables updated, anything else a refusal.
using HitTranslator =
    std::function<int(const std::string& original, const std::string& pattern,
                      std::string& translation, TRPhrase& orgPhrs, TRPhrase& traPhrs)>;

// Fills every hit's orgSearchResult/traSearchResult and their phrase tables (ten entries, the
// rest zero): the stored pair, or its adaptation to `query` (Shift-JIS) under the search
// `mode` (bit 0x80 aligns figures and dates of similar hits). A pattern hit's displayed
// original closes its tags with ">" instead of "=>". Without a translator, or when it
// refuses, a similar hit keeps the stored pair and a pattern hit gets the stored translation
// with the original's tags. A hit whose tables would need more than ten phrases stays as
// stored. Once `abandon` answers YES (asked before each hit) the rest stay as stored.
void fixResultData(std::vector<TaiyakuInfo>& hits, const std::string& query, unsigned short mode,
                   const HitTranslator& translate, const DateWords& words = defaultDateWords(),
                   const std::function<bool()>& abandon = {});

// "<$name=>" closed as "<$name>" (each "=>" after a "<$"), from the start.
std::string closeEmptyTags(std::string text);

}  // namespace wb::tmwindow
