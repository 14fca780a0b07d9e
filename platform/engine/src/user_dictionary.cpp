/*
 * Answers the transfer's questions about a user dictionary: a headword's translations, the
 * headwords behind an inflected form, and whether a headword begins with some text. Queries arrive
 * in UTF-8 and become Shift-JIS store keys; translations and base forms go back as UTF-8. Lookup
 * results and two side indexes, of capitalised headwords and of spelled-out forms, are filled on
 * demand and stamped with the store's log id and generation, so new contents brought in by
 * refresh() make them rebuild at next use. One mutex guards the store and these caches, which
 * const methods change too.
 */
#include "user_dictionary.h"

#include <algorithm>

#include "sjis_text.h"
#include "wb/dicstore/source_line.h"

namespace wb::engine {

namespace {

// English headwords are ASCII, the same bytes in Shift-JIS: those are used as they stand, others
// converted into buffer.
std::string_view keyOf(std::string_view utf8, std::string& buffer) {
    // The result views either utf8 or buffer, so both must outlive it. One byte of 0x80 or more is
    // enough to convert the whole string.
    for (unsigned char c : utf8)
        if (c >= 0x80) return buffer = toSjis(utf8);
    return utf8;
}

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

// Tags are compared exactly. vt and vi join v, and unit joins n, so addLines merges their
// translations; a line with another tag is still kept, under Unknown.
WordClass wordClassOfTag(std::string_view tag) {
    if (tag == "n" || tag == "unit") return WordClass::Noun;
    if (tag == "v" || tag == "vt" || tag == "vi") return WordClass::Verb;
    if (tag == "a") return WordClass::Adjective;
    if (tag == "adv") return WordClass::Adverb;
    if (tag == "conj") return WordClass::Conjunction;
    if (tag == "prep") return WordClass::Preposition;
    return WordClass::Unknown;
}

std::shared_ptr<UserDictionaryLexicon> UserDictionaryLexicon::open(const std::string& path,
                                                                   int dictId, bool create) {
    std::unique_ptr<dicstore::Store> store;
    int rc = dicstore::Store::open(path, dicstore::Access::ReadOnly, false, store);
    // Creates only when both the open and kindOf report that there is no file; a file that fails
    // to open for another reason is left alone and gives nullptr.
    if (rc == dicstore::kErrNoFile && create &&
        dicstore::kindOf(path, std::string()) == dicstore::kErrNoFile) {
        std::unique_ptr<dicstore::Store> made;
        if (dicstore::Store::open(path, dicstore::Access::Create, false, made) != dicstore::kOk)
            return nullptr;
        made.reset();
        rc = dicstore::Store::open(path, dicstore::Access::ReadOnly, false, store);
    }
    if (rc != dicstore::kOk) return nullptr;
    return std::shared_ptr<UserDictionaryLexicon>(new UserDictionaryLexicon(std::move(store), dictId));
}

UserDictionaryLexicon::UserDictionaryLexicon(std::unique_ptr<dicstore::Store> store, int dictId)
    : dictId_(dictId), store_(std::move(store)), seen_{store_->logId(), store_->generation()} {}

std::pair<uint64_t, uint64_t> UserDictionaryLexicon::refresh() {
    std::lock_guard lock(mutex_);
    store_->refresh();
    const std::pair<uint64_t, uint64_t> now{store_->logId(), store_->generation()};
    // Several commits picked up in one call raise version_ by one. The caches are not cleared
    // here: each compares its own stamp with the store's when next used.
    if (now != seen_) {
        seen_ = now;
        ++version_;
    }
    return now;
}

bool UserDictionaryLexicon::contentStamp(uint64_t& stamp) const {
    std::lock_guard lock(mutex_);
    stamp = version_;
    return true;
}

std::vector<LexEntry> UserDictionaryLexicon::lookup(std::string_view headword) const {
    std::vector<LexEntry> entries;
    {
        std::lock_guard lock(mutex_);
        // Has to come before the search, or an entry from older contents could be returned. Words
        // not found are remembered too, as an empty list.
        checkStamp();
        if (auto hit = looked_.find(headword); hit != looked_.end()) return hit->second;
        entries = lookupLocked(headword);
        looked_.emplace(std::string(headword), entries);
        return entries;
    }
}

std::vector<LexEntry> UserDictionaryLexicon::lookupLocked(std::string_view headword) const {
    std::vector<LexEntry> entries;
    std::string buffer;
    const std::string_view key = keyOf(headword, buffer);
    // The transfer looks words up lower-cased; a headword registered with capitals ("Tokyo",
    // "Zorbo Quux") is found through its lower-cased key, and its lines come after those of
    // a headword written exactly so.
    std::string_view text;
    if (store_->view(key, text) == dicstore::kOk) addLines(text, entries);
    buildFolded();
    // folded_ also lists the key itself when it has capitals, and the comparison keeps its lines
    // from being added twice: "Tokyo" gets them from the exact view and skips the folded hit,
    // while "tokyo" reaches them only through folded_.
    if (auto hit = folded_.find(lowerAscii(key)); hit != folded_.end())
        for (const std::string& spelled : hit->second)
            if (spelled != key && store_->view(spelled, text) == dicstore::kOk) addLines(text, entries);
    return entries;
}

void UserDictionaryLexicon::addLines(std::string_view text, std::vector<LexEntry>& entries) const {
    for (std::string_view line : dicstore::sourceLines(text)) {
        dicstore::SourceLine parsed;
        if (dicstore::parseSourceLine(line, parsed) != 0) continue;
        const WordClass wc = wordClassOfTag(parsed.tag);
        const std::string translation = toUtf8(parsed.translation);
        // Lines of one class share an entry, even across spellings, and a repeated translation is
        // dropped. Lines tagged n, vt, unit give two entries: Noun with the first and third
        // translations, then Verb.
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const LexEntry& e) { return e.wordClass == wc; });
        if (it == entries.end()) {
            entries.push_back(LexEntry{wc, {}, {}, {}});
            it = entries.end() - 1;
        }
        if (std::find(it->translations.begin(), it->translations.end(), translation) ==
            it->translations.end())
            it->translations.push_back(translation);
        // A verb's object item ("[ON]{に}", features allowed) names the particle its object
        // takes with this translation; the first line that names one decides.
        if (wc == WordClass::Verb) {
            // The conjugation letter says how the translation inflects (ぽよる (I): ぽよた).
            if (parsed.conjType.size() == 1) it->conjugations.emplace(translation, parsed.conjType[0]);
            for (const dicstore::SourceItem& item : parsed.items) {
                std::string_view code = item.code;
                while (!code.empty() && (code.front() == ' ' || code.front() == '\t')) code.remove_prefix(1);
                // Only the start of the code is compared, so features after ON do not matter. An
                // ON item without a particle leaves the choice to a later one.
                if (code.substr(0, 2) != "ON" || item.particle.empty()) continue;
                it->objectParticles.emplace(translation, toUtf8(item.particle));
                break;
            }
        }
    }
}

void UserDictionaryLexicon::buildFolded() const {
    const std::pair<uint64_t, uint64_t> stamp{store_->logId(), store_->generation()};
    // The flag tells an index not yet built from one built for a stamp of {0, 0}, the initial
    // value of foldedStamp_.
    if (foldedBuilt_ && stamp == foldedStamp_) return;
    folded_.clear();
    for (const auto& entry : store_->index()) {
        const std::string& headword = entry.first;
        if (std::none_of(headword.begin(), headword.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
            continue;
        folded_[lowerAscii(headword)].push_back(headword);
    }
    foldedStamp_ = stamp;
    foldedBuilt_ = true;
}

void UserDictionaryLexicon::buildForms() const {
    const std::pair<uint64_t, uint64_t> stamp{store_->logId(), store_->generation()};
    if (stamp == formsStamp_) return;
    forms_.clear();
    std::string_view text;
    for (const auto& [headword, entry] : store_->index()) {
        if (store_->textOf(entry, text) != dicstore::kOk) continue;
        // Only lines with spelled-out forms ("9" flags) can hold one.
        if (text.find(",9") == std::string::npos) continue;
        for (std::string_view line : dicstore::sourceLines(text)) {
            dicstore::SourceLine parsed;
            if (dicstore::parseSourceLine(line, parsed) != 0 || parsed.forms.empty()) continue;
            size_t at = 0;
            // "went,gone" gives "went" at 0 with the comma at 4, then "gone" at 5, where no comma
            // is left and the loop ends. A trailing comma yields a last empty piece, which gets no
            // base.
            while (at <= parsed.forms.size()) {
                const size_t comma = parsed.forms.find(',', at);
                const std::string form =
                    lowerAscii(parsed.forms.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
                auto& bases = forms_[form];
                // From the lower-cased base, lookup() still reaches a headword with capitals
                // through folded_.
                const std::string base = lowerAscii(toUtf8(parsed.headword));
                if (!form.empty() && std::find(bases.begin(), bases.end(), base) == bases.end())
                    bases.push_back(base);
                if (comma == std::string::npos) break;
                at = comma + 1;
            }
        }
    }
    formsStamp_ = stamp;
}

void UserDictionaryLexicon::checkStamp() const {
    const std::pair<uint64_t, uint64_t> stamp{store_->logId(), store_->generation()};
    // Both caches are emptied together. The size is tested before the insert, so one can hold
    // 50001 words until the next call clears it.
    if (stamp != lookupStamp_ || looked_.size() > 50000 || prefixes_.size() > 50000) {
        looked_.clear();
        prefixes_.clear();
        lookupStamp_ = stamp;
    }
}

bool UserDictionaryLexicon::hasPrefix(std::string_view prefix) const {
    std::lock_guard lock(mutex_);
    checkStamp();
    std::string buffer;
    const std::string_view key = keyOf(prefix, buffer);
    if (auto hit = prefixes_.find(key); hit != prefixes_.end()) return hit->second;
    // Keys are in order, so the first one not below key begins with it if any does. For "zorbo"
    // with only "Zorbo Quux" registered this fails, and folded_ then finds "zorbo quux", whose
    // first 5 bytes match.
    auto it = store_->index().lower_bound(key);
    bool found = it != store_->index().end() && it->first.compare(0, key.size(), key) == 0;
    if (!found) {
        buildFolded();
        const std::string lower = lowerAscii(key);
        auto f = folded_.lower_bound(lower);
        found = f != folded_.end() && f->first.compare(0, lower.size(), lower) == 0;
    }
    prefixes_.emplace(std::string(key), found);
    return found;
}

std::vector<std::string> UserDictionaryLexicon::baseForms(std::string_view form) const {
    std::lock_guard lock(mutex_);
    buildForms();
    if (forms_.empty()) return {};
    std::string buffer;
    // The form is searched as given against lower-cased keys, so callers must pass it in lower
    // case.
    auto it = forms_.find(keyOf(form, buffer));
    return it == forms_.end() ? std::vector<std::string>{} : it->second;
}

}  // namespace wb::engine
