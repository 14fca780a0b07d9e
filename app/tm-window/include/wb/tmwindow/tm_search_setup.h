#pragma once
// The memory set-up shared by the translation step and the window's searches: which match
// kinds a translation may use, the databases and options the preferences name, and the
// look-ups themselves on the one manager of the program.
//
// Threads: the preferences are read on the main thread into a TMSearchSettings value. Each
// user of the manager applies its own settings and runs its call while holding lock() (lock
// order: the engine's lock, then this one), so a translation look-up always searches its own
// run's list and a window search its own, whatever ran in between; the same list again
// reopens nothing. Sentence languages go with each call, never through the manager's shared
// one. Alerts are shown by the main-thread functions only.

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "wb/edition.h"
#include "wb/transmem_controller.h"

class NTMMgr;
class TRPreference;

namespace wb::tmwindow {

// The manager's settings as the preferences give them.
struct TMSearchSettings {
    std::vector<QByteArray> paths;  // UTF-8, without extension, whole
    int registIndex = -1;           // the first writable user memory (kind 2), -1 none
    unsigned short mode = 0;        // 1 ignore case, 2 ignore spaces, 0x80 align figures
    long maxResults = 0;
    long cutOff = 0;
    long sentLang = 1;  // 1 English, 2 Japanese: the edition's source language
    bool agree = false; // "TRAgreeChkBtn": window searches also take pattern hits
    bool operator==(const TMSearchSettings&) const = default;
};

// The settings of `pref`'s stored database list and search options. nullopt when no database
// is listed.
std::optional<TMSearchSettings> readSearchSettings(const TRPreference& pref, EditionKind edition);

// The sentence language of an edition's originals.
long sourceLanguage(EditionKind edition);

// The bits of a window search kind (0 toolbar sentence, 1 toolbar similar, 2 similar,
// 3 pattern, 4 exact, 5 and 6 keyword; others as 0). A keyword search for the whole text "*"
// (or its localized form) is a wildcard search.
unsigned short searchKindBits(int srchKind, bool agree, const QString& originalText);

class TMSearchSetup {
public:
    // `preferenceObj` gives the preferences to read (null: none), on the main thread.
    explicit TMSearchSetup(std::function<TRPreference*()> preferenceObj,
                           EditionKind edition = Edition::current());
    ~TMSearchSetup();
    TMSearchSetup(const TMSearchSetup&) = delete;
    TMSearchSetup& operator=(const TMSearchSetup&) = delete;

    // ---- the translation step ----
    // Reads the match kinds (flag YES: pattern only); YES.
    bool doSearchKindSetting(bool flag);
    // Opens the listed databases with the search options for the translation look-ups. NO
    // without preferences (no alert) or after a failure (alert "Search Title"; all closed).
    bool doSearchSetting();
    bool bExact() const { return exact_; }
    bool bPattern() const { return pattern_; }
    bool bFuzzy() const { return fuzzy_; }
    bool bMacine() const { return machine_; }
    int tmTranslate(const char* orig, char* pattern, TRPhrase* origPhrase, TRPhrase* tranPhrase,
                    uint16_t* status);
    int tmTranslateJEVerify(const char* orig, char* pattern, TRPhrase* origPhrase,
                            TRPhrase* tranPhrase, uint16_t* status);
    int setPhraseTagsFromOriginal(const char* orig, const char* pattern, TRPhrase* origPhrase,
                                  TRPhrase* tranPhrase, char* translate);

    // ---- the window ----
    // doSearchSetting, then the bits of the window search kind ORed into bits. The memory's
    // translation kind is left alone.
    bool doSearchSettingWithSearchKind(int srchKind, unsigned short& bits,
                                       const QString& originalText);

    // Applies `settings` to the manager; the caller holds lock(). The manager's message on
    // failure (all databases then closed).
    std::optional<QString> apply(const TMSearchSettings& settings);
    // Forgets what was applied (after the manager closed its databases); the caller holds lock().
    void forgetApplied() { applied_.reset(); }
    std::unique_lock<std::mutex> lock() { return std::unique_lock(mutex_); }
    NTMMgr& manager() { return *manager_; }
    const std::shared_ptr<NTMMgr>& sharedManager() const { return manager_; }
    EditionKind edition() const { return edition_; }
    // The settings of the last successful doSearchSetting.
    std::optional<TMSearchSettings> translationSettings() const;

private:
    std::optional<TMSearchSettings> readAndApply();
    bool ensureApplied(const TMSearchSettings& settings);
    int lookUp(const char* orig, long lang, char* pattern, TRPhrase* origPhrase,
               TRPhrase* tranPhrase, uint16_t* status);

    std::function<TRPreference*()> preferenceObj_;
    EditionKind edition_;
    std::shared_ptr<NTMMgr> manager_;
    std::atomic<bool> exact_{false}, pattern_{false}, fuzzy_{false}, machine_{true};
    mutable std::mutex mutex_;  // the manager's database list and options, and the below
    std::optional<TMSearchSettings> applied_;
    std::optional<TMSearchSettings> translation_;
};

}  // namespace wb::tmwindow
