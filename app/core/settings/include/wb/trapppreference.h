#pragma once
// TRAppPreference: the application-wide preference store.
//
// Current values persist in the user defaults under the key "TRPreference" (an XML property
// list under $XDG_CONFIG_HOME, see storePath()); defaults come from the compiled-in resource
// "PrefDefaultValues.plist", with the section "TRStyleTemplateDatabase" set to the preset
// template database (no-style template selected). The store reaches the disk only through
// synchronize(): at quit, after OK in the application preference window, and on destruction.
//
// Thread safety: main thread only. A worker thread that needs settings is handed a snapshot()
// taken on the main thread and never reads the shared store.

#include <QString>
#include <memory>

#include "wb/trpreference.h"

class TRAppPreference : public TRPreference {
public:
    // The one store of the process, created on first use and kept to the end.
    static TRAppPreference& sharedInstance();

    // Loads the stored values (empty when none or unreadable) and the defaults (empty when the
    // resource is missing or unreadable; the preset templates are then not added either).
    TRAppPreference();
    // Synchronizes.
    ~TRAppPreference() override;

    // Writes the current values to the user defaults at once (whole or not at all); false when
    // the write failed, leaving the previous file whole.
    bool synchronize() override;

    // An independent store holding deep copies of both dictionaries, for a worker thread.
    std::unique_ptr<TRPreference> snapshot() const;

    // The user-defaults file of the running edition.
    static QString storePath();
};
