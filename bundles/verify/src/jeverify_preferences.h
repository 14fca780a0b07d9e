#pragma once
// The English-to-Japanese edition's settings as the verify bundle sees them, so that a
// back-translation translates as that edition would on this machine.
//
// JEVerifyTransAppPreference: the whole preference file of the English-to-Japanese edition
// ("PListNameEJ" of the program's "Product" table, in the user's preference folder), its
// "TRPreference" dictionary as current values, the resource "VerifyPrefDefaultValues" as
// defaults. The file is read with the plain property-list reader and never written: a damaged
// file stays where it is, untouched, and only the defaults apply.
//
// JEVerifyTransDocPreference: the current style of that file ("TRStyle"/"TRCurrentStyle",
// else "TRDefault") as current values, "TRStyle"/"TRDefault" as defaults. This is what the
// bundle's translation and dictionary managers read. Every change stays in memory.
//
//   JEVerifyTransDocPreference pref;                  // loads the file now
//   pref.loadValues();                                // again before each verify run
//   bool exact = pref.boolForSection("TRTranslateGenerateMethod", "TRKanzenChkBtn");
//
// Thread safety: main thread only.

#include <QString>

#include "wb/trpreference.h"

class JEVerifyTransAppPreference : public TRPreference {
public:
    static JEVerifyTransAppPreference& sharedInstance();
    JEVerifyTransAppPreference();

    // Reads the file and the defaults again.
    void loadValues();
    // The file read: the preference folder and "PListNameEJ".
    static QString preferenceFilePath();
};

class JEVerifyTransDocPreference : public TRPreference {
public:
    // Takes the current style of `application` (the shared one by default), which must
    // outlive this store.
    explicit JEVerifyTransDocPreference(
        JEVerifyTransAppPreference& application = JEVerifyTransAppPreference::sharedInstance());

    // Reloads the application preference, then takes its current style.
    void loadValues();
    JEVerifyTransAppPreference& application() const { return *application_; }
    // A copy of the file's "TRStyleTemplateDatabase" (nothing here reads it further).
    const wb::PlistDict& styleTemplateDatabase() const { return __styleTemplateDatabase; }

private:
    JEVerifyTransAppPreference* application_;
    wb::PlistDict __styleTemplateDatabase;
};
