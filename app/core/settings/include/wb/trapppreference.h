#pragma once
// TRAppPreference: the application-wide preference store.
//
// Current values persist in the user defaults (wb::UserDefaults, an XML property list under
// $XDG_CONFIG_HOME) under the key "TRPreference"; defaults come from the compiled-in resource
// "PrefDefaultValues.plist", with the section "TRStyleTemplateDatabase" set to the preset
// template database (no-style template selected). The store reaches the disk only through
// synchronize(): at quit, after OK in the application preference window, and on destruction.
//
// Thread safety: main thread only. A worker thread that needs settings is handed a snapshot()
// taken on the main thread and never reads the shared store.

#include <QString>
#include <memory>

#include "wb/trpreference.h"
#include "wb/user_defaults.h"

class TRAppPreference : public TRPreference {
public:
    // The one store of the process, created on first use and kept to the end.
    static TRAppPreference& sharedInstance();

    // Loads the values stored in `userDefaults` (empty when none or unreadable) and the defaults
    // (empty when the resource is missing or unreadable; the preset templates are then not
    // added either). `userDefaults` must outlive the store.
    explicit TRAppPreference(wb::UserDefaults& userDefaults = wb::UserDefaults::standard());
    // Synchronizes.
    ~TRAppPreference() override;

    // Hands the current values to the user defaults and writes them out at once (whole or not
    // at all); false when the write failed, leaving the previous file whole.
    bool synchronize() override;

    // An independent store holding deep copies of both dictionaries, for a worker thread.
    std::unique_ptr<TRPreference> snapshot() const;

private:
    wb::UserDefaults* _userDefaults;
};
