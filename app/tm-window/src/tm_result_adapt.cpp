/*
 * Prepares search hits for display by fitting the stored translations to the searched text.
 * fixResultData first copies the stored pair of each hit into its result fields, then adapt tries
 * to improve them with the phrase manager and the translator. An adaptation that gives up leaves
 * the stored translation standing, so there is still something to show. Phrase tables come in two
 * forms, the memory's flat array and the engine's TRPhrase, and toEngine and toMemory convert
 * between them.
 */
#include "wb/tmwindow/tm_result_adapt.h"

#include <algorithm>
#include <cstring>

#include "wb/trbuffers.h"

namespace wb::tmwindow {

namespace {

constexpr unsigned short kPattern = 0x200, kSimilar = 0x400;
constexpr unsigned short kAlignFigures = 0x80;

// A memory table into an engine table; NO when it holds more than ten phrases.
bool toEngine(const short* tm, TRPhrase& out) {
    out = {};
    if (tm[0] < 0 || tm[0] > kTMPhraseMax) return false;
    out.count = tm[0];
    // Slot 0 holds the count and each phrase takes three slots after it: phrase 1 is read from
    // slots 4, 5 and 6 as level, start and end.
    for (int i = 0; i < tm[0]; ++i) out.entries[i] = {tm[1 + 3 * i], tm[2 + 3 * i], tm[3 + 3 * i]};
    return true;
}

// An engine table back into a memory table; NO (nothing written) when it would need more than
// ten phrases, which the memory's table cannot hold.
bool toMemory(const TRPhrase& engine, short* out) {
    if (engine.count < 0 || engine.count > kTMPhraseMax) return false;
    std::fill(out, out + kTMPhraseTableSize, short(0));
    out[0] = engine.count;
    for (int i = 0; i < engine.count; ++i) {
        out[1 + 3 * i] = engine.entries[i].level;
        out[2 + 3 * i] = engine.entries[i].start;
        out[3 + 3 * i] = engine.entries[i].end;
    }
    return true;
}

// Sets the state adapt starts from; its early returns rely on the stored translation and phrases
// being in the result fields already.
void showStored(TaiyakuInfo& hit) {
    hit.orgSearchResult = hit.orgSent;
    hit.traSearchResult = hit.traSent;
    std::copy(hit.orgPhrs, hit.orgPhrs + kTMPhraseTableSize, hit.orgSearchResultPhrs);
    std::copy(hit.traPhrs, hit.traPhrs + kTMPhraseTableSize, hit.traSearchResultPhrs);
}

// The query stands in for both texts of the pair. The texts and tables that come back are dropped,
// and just a positive result counts.
bool queryIsTagged(NTMMgr& manager, const std::string& query) {
    std::string o, t;
    short op[kTMPhraseTableSize] = {}, tp[kTMPhraseTableSize] = {};
    return manager.GetPhraseInfo(o, t, op, tp, query, query) > 0;
}

// The stored translation with the original's tags put into it: the pattern hit's texts when
// the engine refuses.
bool tagsFromOriginal(NTMMgr& manager, const TaiyakuInfo& hit, std::string& translation,
                      TRPhrase& op, TRPhrase& tp) {
    std::string org = hit.orgSent, tra = hit.traSent;
    short o[kTMPhraseTableSize] = {}, t[kTMPhraseTableSize] = {};
    std::vector<std::string> names;
    // The names collected by this call are input to the next one, so the order is fixed.
    if (manager.GetPhraseInfo(org, tra, o, t, names) < 0) return false;
    if (manager.SetPhraseTagsFromOrg(org, tra, o, t, names) < 0) return false;
    translation = tra;
    return toEngine(o, op) && toEngine(t, tp);
}

// Pattern hits go on unless the query is tagged, similar hits have their figures aligned first if
// mode asks for it, and other kinds stay as stored. Translation and phrase tables are written at
// the very end.
void adapt(NTMMgr& manager, TaiyakuInfo& hit, const std::string& query, bool taggedQuery,
           unsigned short mode, const HitTranslator& translate, const DateWords& words) {
    std::string org = hit.orgSent, tra = hit.traSent;
    TMPhraseTable orgPhrs{}, traPhrs{};
    if (hit.kind == kPattern) {
        hit.orgSearchResult = closeEmptyTags(hit.orgSent);
        if (taggedQuery) return;
        org = hit.orgSearchResult;
    } else if (hit.kind == kSimilar) {
        if (mode & kAlignFigures) {
            std::copy(hit.orgPhrs, hit.orgPhrs + kTMPhraseTableSize, orgPhrs.begin());
            std::copy(hit.traPhrs, hit.traPhrs + kTMPhraseTableSize, traPhrs.begin());
            // Works on copies of texts and tables, so a refusal leaves the hit showing its stored
            // pair.
            if (!ConvertDigitAndDate(manager, query, org, tra, orgPhrs, traPhrs, words)) return;
        }
    } else {
        return;
    }
    std::string newOrg, newTra;
    short op[kTMPhraseTableSize] = {}, tp[kTMPhraseTableSize] = {};
    if (manager.GetPhraseInfo(newOrg, newTra, op, tp, org, tra) <= 0) return;

    TRPhrase engineOrg{}, engineTra{};
    if (!toEngine(op, engineOrg) || !toEngine(tp, engineTra)) return;
    std::string translation;
    // Zero means translated, and a missing translator counts as a failure. A similar hit then
    // keeps its stored text, while a pattern hit gets a second try with the original's tags.
    const int result =
        translate ? translate(newOrg, newTra, translation, engineOrg, engineTra) : -1;
    if (result != 0) {
        if (hit.kind != kPattern) return;
        if (!tagsFromOriginal(manager, hit, translation, engineOrg, engineTra)) return;
    }
    short outOrg[kTMPhraseTableSize], outTra[kTMPhraseTableSize];
    // Both tables are converted before the hit is touched, so new texts are not paired with old
    // phrase positions when one table is too large.
    if (!toMemory(engineOrg, outOrg) || !toMemory(engineTra, outTra)) return;
    hit.orgSearchResult = newOrg;
    hit.traSearchResult = translation;
    std::copy(outOrg, outOrg + kTMPhraseTableSize, hit.orgSearchResultPhrs);
    std::copy(outTra, outTra + kTMPhraseTableSize, hit.traSearchResultPhrs);
}

}  // namespace

// In <$a=>b the end is found at index 3; erasing the equals sign moves > to 3, and the search goes
// on from 4. An opening with no such end after it stops the loop and leaves the rest as it is.
std::string closeEmptyTags(std::string text) {
    std::size_t from = 0;
    while (true) {
        const std::size_t open = text.find("<$", from);
        if (open == std::string::npos) break;
        const std::size_t close = text.find("=>", open + 2);
        if (close == std::string::npos) break;
        text.erase(close, 1);  // "=>" becomes ">"
        from = close + 1;
    }
    return text;
}

void fixResultData(std::vector<TaiyakuInfo>& hits, const std::string& query, unsigned short mode,
                   const HitTranslator& translate, const DateWords& words,
                   const std::function<bool()>& abandon) {
    NTMMgr manager;  // pairs phrases only; the search's manager may be busy with another job
    bool checked = false, taggedQuery = false, abandoned = false;
    for (TaiyakuInfo& hit : hits) {
        showStored(hit);
        // Once abandon returns true it is not asked again. The remaining hits still get their
        // stored texts, but no adaptation.
        if (abandoned || (abandon && abandon())) {
            abandoned = true;
            continue;
        }
        // The query is tested at most once, and just when a pattern hit turns up, because adapt
        // uses the answer for no other kind.
        if (hit.kind == kPattern && !checked) {
            taggedQuery = queryIsTagged(manager, query);
            checked = true;
        }
        adapt(manager, hit, query, taggedQuery, mode, translate, words);
    }
}

}  // namespace wb::tmwindow
