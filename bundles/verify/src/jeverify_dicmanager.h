#pragma once
// JEVerifyDicManagerEJ: the English-to-Japanese dictionary list of the verify bundle, built
// from the English-to-Japanese edition's current style (JEVerifyTransDocPreference), with the
// user's dictionaries re-rooted into this user's folder, so that a preference file written
// elsewhere still names our files. Everything it changes stays in memory.
//
//   JEVerifyDicManagerEJ dics;
//   dics.setTranManager(&tranManager);
//   dics.setPref(&docPref);          // builds the list (once; setupPrefDictionaryEJ again later)
//   dics.setDictName();              // the engine's list string ("M"/"U" for learning/user)
//   dics.updateDicColors();          // dicColors(): dictionary ID -> colour
//
// The system and option folders are read once per process into caches of its own, apart from
// the program's own English-to-Japanese manager's.
//
// Thread safety: main thread only (the folder caches are locked).

#include "wb/trdicmanager.h"

class JEVerifyDicManagerEJ : public TRDicManagerEJ {
public:
    explicit JEVerifyDicManagerEJ(TRWorkspace* workspace = nullptr);

    QString learnDicLetter() const override { return QStringLiteral("M"); }
    QString writableUserDicLetter() const override { return QStringLiteral("U"); }

    // The inherited setPref (which takes effect once), then setupPrefDictionaryEJ.
    void setPref(TRPreference* pref);
    // Rebuilds the list: read it when the style has "TRDic00", else make the first one; then
    // copies "TRColor"/"TRLearnDicColor" into the list's section when it has none.
    void setupPrefDictionaryEJ();
    void initPrefDictionaryEJ();
    void readPrefDictionaryEJ();
    // Removes "TRDic00", "TRDic01", ... up to the first missing number.
    void clearPrefDictionaryEJ();
    // Appends every dictionary of the folders whose file the list does not hold yet; true when
    // any was appended.
    bool addOtherDics(wb::PlistArray& list);
    // Appends, in use, the medical option dictionaries found and not yet in the list; true when
    // any of them was found.
    bool addMedicalDics(wb::PlistArray& list);

    // Forgets this class's folder caches (tests).
    static void resetVerifyFolderCaches();

protected:
    FolderCache* folderCache() const override;

private:
    // Stores the list as "TRDic%02d" from 0 upwards.
    void storeList(const wb::PlistArray& list);
};

// True when the list holds the record's file: the record's path without its last two
// extensions equals a listed path without its last extension ("name.key.udc" is present when
// "name.udc" is listed, not when only "name.key.udc" is).
bool containsDic(const wb::PlistArray& list, const wb::PlistDict& record);
