#pragma once
// TRDicManager: the dictionaries of one document. It keeps the document's dictionary list in
// the document's preferences (its style), finds dictionary files in the installation's and the
// user's folders, gives each dictionary a two-character ID (CDicIDMgr), tells the engine which
// dictionaries to use through the dictionary-list string, and keeps the colours in which
// translated words are shown per dictionary. TRDicManagerEJ / TRDicManagerJE are the
// per-direction managers; a document makes the one of its edition.
//
// Dictionary record (a dictionary as stored in the preferences, section "TRDictionaryEJ" or
// "TRDictionaryJE", entries "TRDic00", "TRDic01", ... up to the first gap; dicCorrect closes
// gaps):
//   "TRPath" full path, "TRKind" (below), "TRName" display name, "TRDicID" two-character ID,
//   "TRColor" "0x" + eight hexadecimal digits ("0x00000000" no colour), "TRUse" in use.
// Kinds: 1 system "S", 2 writable user "W", 3 user "U", 4 option "O", 6 older format "U",
// 7 user "U" (treated as kind 3 when re-rooted and coloured). The engine's kind of a file maps
// 1 -> 1, 2 -> 3, 3 -> 4, 5 -> 6; any other value is no dictionary (0).
//
// Dictionary-list string (dicNameList): items each led by a TAB: "L02" + the learning
// dictionary's path when "TRLearn" is on, then per record in use "S" + ID, "W" / "U" / "O" + ID
// + the path without extension. A path holding a TAB or a line break would break the string:
// such an item is left out, with a log line. A record without "TRDicID" gets its ID from the
// ID list like any other (kind 1 always has ID 1). A list longer than the engine takes is an
// error of setDictName, never a cut list.
//
// dicCorrect keeps only records whose path is an existing regular file (no folder, device or
// pipe), option dictionaries included: the records come from documents and the engine opens
// their paths.
//
// Engine calls go through the translation manager's dictionary calls (TRTranManagerDict), each
// one engine session. Without a translation manager every file is no dictionary (kind 0) and
// every engine call answers -1.
//
// Thread safety: main thread, like the document that owns the manager. The folder caches are
// process-wide and locked.

#include <QByteArray>
#include <QColor>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "wb/cdicidmgr.h"
#include "wb/plist.h"
#include "wb/trstylemanager.h"

class TRPreference;
class TRTranManager;
class TRTranManagerDict;
class TRWorkspace;

inline const QString TRDicKeyPath = QStringLiteral("TRPath");
inline const QString TRDicKeyKind = QStringLiteral("TRKind");
inline const QString TRDicKeyName = QStringLiteral("TRName");
inline const QString TRDicKeyDicID = QStringLiteral("TRDicID");
inline const QString TRDicKeyColor = QStringLiteral("TRColor");
inline const QString TRDicKeyUse = QStringLiteral("TRUse");

class TRDicManager : public TRInitDicsProvider {
public:
    TRDicManager();
    ~TRDicManager() override;
    TRDicManager(const TRDicManager&) = delete;
    TRDicManager& operator=(const TRDicManager&) = delete;

    // Each takes effect only once (not owned; they must outlive the manager). The translation
    // manager's dictionary calls are made through a TRTranManagerDict of it.
    void setTranManager(TRTranManager* tranManager);
    void setTranManager(TRTranManagerDict* tranManager);
    void setPref(TRPreference* pref);
    TRTranManagerDict* tranManager() const { return _tranManager; }
    TRPreference* pref() const { return _pref; }
    // The direction's workspace (nullptr in the base).
    TRWorkspace* workspace() const { return _workspace; }

    // The current document's manager, through the hook the document installs (nullptr when
    // none is installed or there is no document).
    static TRDicManager* currentDicManager();
    static void setCurrentDicManagerHook(std::function<TRDicManager*()> hook);

    // --- Per-direction values (the base: empty, nothing is a dictionary) ---
    virtual QString sectionDictionary() const { return QString(); }
    virtual QString defaultSystemDic() const { return QString(); }
    virtual QString defaultUserDic() const { return QString(); }
    virtual QString defaultLearnDic() const { return QString(); }
    // Whether a file name names a dictionary of the direction.
    virtual bool dicExtensionFilter(const QString& fileName) const;
    // The path the engine describes a dictionary by.
    virtual QString pathForDictDesc(const QString& path) const { return path; }
    // The letters of the learning and the writable user dictionary in the list ("L", "W"; the
    // verify bundle's manager marks them "M" and "U").
    virtual QString learnDicLetter() const { return QStringLiteral("L"); }
    virtual QString writableUserDicLetter() const { return QStringLiteral("W"); }

    // --- Files and records ---
    // Records of all dictionaries in the system, user and option folders.
    wb::PlistArray allDics();
    // mask: 1 the system folder, 2 the user folder, 4 the option-dictionary folder. The system
    // and option results are read once per process.
    wb::PlistArray dicsList(int mask);
    wb::PlistArray allDicsInFolder(const QString& folder);
    // Names in the folder that do not begin with ".", are not the learning dictionary and pass
    // dicExtensionFilter, as full paths, sorted.
    QStringList allDicPathsInFolder(const QString& folder);
    // The engine's kind of the file, mapped (0: not a dictionary).
    int kindAtPath(const QString& path);
    // The record of one file (not in use), or nullopt when it is no dictionary.
    std::optional<wb::PlistDict> dicAtPath(const QString& path);
    QString nameAtPath(const QString& path, int kind);
    // 1 for kind 1; otherwise the ID list's ID of the path without extension (added when new);
    // 0 on error.
    int dicIDAtPath(const QString& path, int kind);
    static QString dicIDStringWithDicID(int dicID);
    // The name stored for an ID, or a null string.
    QString pathAtDicID(int dicID) const;
    QByteArray dicIDList() const;
    void setDicIDList(const QByteArray& bytes);
    int setDicID(int dicID, const QString& path);
    void clearDicIDList();
    // The text of a key of table "DictName" (the key itself when the table has none).
    static QString dicNameString(const QString& key);

    // --- Making dictionaries ---
    // Sends "\tWFF" + pathForDictDesc(path) then the description: true when both answer 0.
    bool makeDicAtPath(const QString& path, const QString& name);
    bool makeDefaultUserDic();
    bool makeDefaultLearnDic();
    int setDictDesc(const QString& path, const QString& description);

    // --- The engine's dictionaries ---
    // Builds the list of the direction's section, keeps it and sends it: the engine's result
    // (-1 in the base).
    int setDictName();
    int setDictName(const QString& list);
    int setRestoredDictName();
    QString restoredDictName() const {
        std::lock_guard<std::mutex> lock(_namesMutex);
        return __restoreDictName;
    }
    int createWritableLearnDicIfNeed();
    QString dicNameList(const QString& section);

    // --- The document's list ---
    // Both take every "TRDic%02d" record of the section, those after a gap in the numbering
    // too: clearDics removes them all; dicCorrect checks them all (in number order) and writes
    // the kept ones back from "TRDic00" without a gap.
    void clearDics(const QString& section);
    void dicCorrect();
    void dicCorrect(const QString& section);
    void versionCheck(const wb::PlistDict& documentInfo);
    void versionCheck(const wb::PlistDict& documentInfo, const QString& section);
    void changeUserDicColor(const wb::PlistDict& documentInfo, const QString& section);
    void updateDicColors();
    void updateDicColorsForSectionDictionary(const QString& section);
    const QMap<int, QColor>& dicColors() const { return _dicColors; }

    // --- The writable user dictionary ---
    QString pathForWritableUserDict(const QString& section);
    QString nameForWritableUserDict(const QString& section);
    void setWritableUserDict(const QString& section, const QString& path);
    QString dicName(const QString& section, const QString& dicIDString);
    QString writeUserDicName() const {
        std::lock_guard<std::mutex> lock(_namesMutex);
        return _writeUserDicName;
    }
    QString writeUserDicDesc() const {
        std::lock_guard<std::mutex> lock(_namesMutex);
        return _writeUserDicDesc;
    }

    // The records of a new style: the default user dictionary (kind 2, in use) and the other
    // user and option dictionaries (not in use) when there are any, then the system
    // dictionary (in use) when its file exists.
    wb::PlistArray allSortedInitDics() override;

    // The path without the extension of its last component.
    static QString pathWithoutExtension(const QString& path);
    // Forgets the folder caches of every direction (tests).
    static void resetFolderCaches();

    // The process-wide records of the system and option folders of one direction.
    struct FolderCache {
        std::mutex mutex;
        std::optional<wb::PlistArray> system;  // protected by mutex
        std::optional<wb::PlistArray> option;  // protected by mutex
    };

protected:
    // The direction's process-wide caches (nullptr in the base: nothing cached).
    virtual FolderCache* folderCache() const { return nullptr; }
    void setWorkspace(TRWorkspace* workspace) { _workspace = workspace; }

private:
    // The records from "TRDic00" up to the first gap, as the list is read.
    QList<wb::PlistDict> records(const QString& section) const;
    // The section's record keys of every number, in number order.
    QStringList allRecordKeys(const QString& section) const;
    void writeRecords(const QString& section, const QList<wb::PlistDict>& records);
    QString userDicColorText() const;

    TRTranManagerDict* _tranManager = nullptr;
    std::unique_ptr<TRTranManagerDict> _ownTranManager;
    TRWorkspace* _workspace = nullptr;
    TRPreference* _pref = nullptr;
    std::unique_ptr<CDicIDMgr> _dicIDMgr;
    // The list is also made while a translation runs on another thread: the names it
    // publishes change together, under this mutex, so a reader never sees them half made.
    mutable std::mutex _namesMutex;
    QString _writeUserDicName;  // protected by _namesMutex
    QString _writeUserDicDesc;  // protected by _namesMutex
    QMap<int, QColor> _dicColors;
    QString __restoreDictName;  // protected by _namesMutex
};

class TRDicManagerEJ : public TRDicManager {
public:
    // workspace: the direction's (the shared one by default; tests give their own).
    explicit TRDicManagerEJ(TRWorkspace* workspace = nullptr);
    QString sectionDictionary() const override { return QStringLiteral("TRDictionaryEJ"); }
    QString defaultSystemDic() const override;
    QString defaultUserDic() const override;
    QString defaultLearnDic() const override;
    bool dicExtensionFilter(const QString& fileName) const override;

protected:
    FolderCache* folderCache() const override;
};

class TRDicManagerJE : public TRDicManager {
public:
    explicit TRDicManagerJE(TRWorkspace* workspace = nullptr);
    QString sectionDictionary() const override { return QStringLiteral("TRDictionaryJE"); }
    QString defaultSystemDic() const override;
    QString defaultUserDic() const override;
    QString defaultLearnDic() const override;
    bool dicExtensionFilter(const QString& fileName) const override;
    QString pathForDictDesc(const QString& path) const override {
        return pathWithoutExtension(path);
    }

protected:
    FolderCache* folderCache() const override;
};
