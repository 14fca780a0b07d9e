/*
 * Finds dictionary files, turns each into a record, stores and repairs the records of a document's
 * section, and builds from them the string the engine gets. Folder scans run from dicsList to
 * dicAtPath, which asks the engine for the kind and the ID list for an ID. setDictName reads the
 * stored records through dicNameList, keeps the string for setRestoredDictName and sends it.
 * Preferences and translation manager must be set first: without them the list stays empty and no
 * file counts as a dictionary. The two subclasses supply folders, file names, filters, a section
 * and a cache.
 */
#include "wb/trdicmanager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <mutex>
#include <sys/stat.h>

#include "wb/localized.h"
#include "wb/system_log.h"
#include "wb/trdocpreference.h"
#include "wb/trpreference.h"
#include "wb/trtranmanager_dict.h"
#include "wb/trworkspace.h"

using wb::PlistArray;
using wb::PlistDict;
using wb::PlistValue;

namespace {

const QString kDic = QStringLiteral("TRDic");
const QString kNoColor = QStringLiteral("0x00000000");

// The hook is made at the first call, so it can be installed while other static objects are still
// being set up.
std::function<TRDicManager*()>& currentHook() {
    static std::function<TRDicManager*()> hook;
    return hook;
}

// Made with new and never deleted, so it stays usable while other static objects are destroyed at
// exit.
TRDicManager::FolderCache& cacheEJ() {
    static TRDicManager::FolderCache* cache = new TRDicManager::FolderCache;  // process-wide
    return *cache;
}
TRDicManager::FolderCache& cacheJE() {
    static TRDicManager::FolderCache* cache = new TRDicManager::FolderCache;  // process-wide
    return *cache;
}

// An existing regular file (a symbolic link to one counts): never a folder, device or pipe.
bool isRegularFile(const QString& path) {
    if (path.isEmpty()) return false;
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

QString lastComponent(const QString& path) { return path.section(QLatin1Char('/'), -1); }

// Avoids a doubled slash. dicCorrect compares joined paths as text, and a doubled slash would make
// an unchanged path look moved.
QString joinPath(const QString& folder, const QString& name) {
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// A TAB or a line break would end the item or the list early in the engine.
bool breaksList(const QString& path) {
    return path.contains(QLatin1Char('\t')) || path.contains(QLatin1Char('\n')) ||
           path.contains(QLatin1Char('\r'));
}

int kindOfRecord(const PlistDict& record) { return int(record.value(TRDicKeyKind).toInt()); }

}  // namespace

// ---- life ----

TRDicManager::TRDicManager() : _dicIDMgr(std::make_unique<CDicIDMgr>()) {}
TRDicManager::~TRDicManager() = default;

// The wrapper is owned here, the translation manager is not. Whichever overload first brings a
// non-null pointer wins; later calls change nothing.
void TRDicManager::setTranManager(TRTranManager* tranManager) {
    if (_tranManager || !tranManager) return;
    _ownTranManager = std::make_unique<TRTranManagerDict>(*tranManager);
    _tranManager = _ownTranManager.get();
}

void TRDicManager::setTranManager(TRTranManagerDict* tranManager) {
    if (!_tranManager) _tranManager = tranManager;
}

void TRDicManager::setPref(TRPreference* pref) {
    if (!_pref) _pref = pref;
}

TRDicManager* TRDicManager::currentDicManager() {
    const auto& hook = currentHook();
    return hook ? hook() : nullptr;
}

void TRDicManager::setCurrentDicManagerHook(std::function<TRDicManager*()> hook) {
    currentHook() = std::move(hook);
}

bool TRDicManager::dicExtensionFilter(const QString&) const { return false; }

// "/d/user.udc" gives "/d/user". A dot in a folder name does not count: in "/a.b/c" the last dot
// lies before the last slash and the path comes back whole, as does "/d/.x".
QString TRDicManager::pathWithoutExtension(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A leading dot names a hidden file, not an extension.
    if (dot <= slash + 1) return path;
    return path.left(dot);
}

QString TRDicManager::dicNameString(const QString& key) {
    // The lookup cannot tell a text equal to its key from a missing one: the key stands.
    const QString text = localizedStringForClass(QString(), key, QStringLiteral("DictName"));
    return text.isEmpty() ? key : text;
}

// The caches belong to a direction, not to a folder: without this a manager with another workspace
// would get the records of the first one's folders.
void TRDicManager::resetFolderCaches() {
    for (FolderCache* cache : {&cacheEJ(), &cacheJE()}) {
        std::lock_guard lock(cache->mutex);
        cache->system.reset();
        cache->option.reset();
    }
}

// ---- files and records ----

PlistArray TRDicManager::allDics() { return dicsList(1 | 2 | 4); }

// Joins the records of the chosen folders in the order system, user, option. The user folder is
// read anew at each call, since its files can change while the program runs. Set the translation
// manager before the first call: without it every file has kind 0, and the empty result would be
// kept for the process.
PlistArray TRDicManager::dicsList(int mask) {
    PlistArray all;
    if (!_workspace) return all;
    const auto cached = [&](std::optional<PlistArray> FolderCache::*slot, const QString& folder) {
        FolderCache* cache = folderCache();
        if (!cache) return allDicsInFolder(folder);
        {
            // The lock is held only for the look and the copy, and released before the folder is
            // read.
            std::lock_guard lock(cache->mutex);
            if (cache->*slot) return *(cache->*slot);
        }
        // Read outside the lock: the engine is asked about each file.
        PlistArray found = allDicsInFolder(folder);
        // Another thread may have filled the slot meanwhile. The first result stays and this one
        // is dropped, so later callers all start from the same records.
        std::lock_guard lock(cache->mutex);
        if (!(cache->*slot)) cache->*slot = found;
        return *(cache->*slot);
    };
    const auto add = [&](const PlistArray& records) {
        // Each caller gets its own records: a change to one must not reach the cache.
        for (const PlistValue& r : records.deepCopy()) all.append(r);
    };
    if (mask & 1) add(cached(&FolderCache::system, _workspace->sysFolderPath()));
    if (mask & 2) add(allDicsInFolder(_workspace->userFolderPath()));
    if (mask & 4) add(cached(&FolderCache::option, _workspace->optionDicFolderPath()));
    return all;
}

// Files the engine does not take for a dictionary are passed over silently. Each accepted file
// that is new to the ID list also gets an ID there, so a scan changes the list.
PlistArray TRDicManager::allDicsInFolder(const QString& folder) {
    PlistArray records;
    for (const QString& path : allDicPathsInFolder(folder)) {
        if (auto record = dicAtPath(path)) records.append(*record);
    }
    return records;
}

QStringList TRDicManager::allDicPathsInFolder(const QString& folder) {
    QStringList paths;
    if (folder.isEmpty()) return paths;
    // Compared without extensions, so a learning dictionary is left out whatever extension its
    // file has. The base class has no learning dictionary; the empty name then switches the test
    // off.
    const QString learn = lastComponent(pathWithoutExtension(defaultLearnDic()));
    const QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
    // The names come sorted, so new IDs are given out in the same order for the same files.
    // Folders are not filtered out here: the name decides, and then the engine's kind.
    for (const QString& name : names) {
        if (name.startsWith(QLatin1Char('.'))) continue;
        if (!learn.isEmpty() && pathWithoutExtension(name) == learn) continue;
        if (!dicExtensionFilter(name)) continue;
        paths << joinPath(folder, name);
    }
    return paths;
}

// Kind 2 is never answered: a file does not tell whether it is the writable one, that is a choice
// kept in the record. A negative error of the engine ends as 0 too, like a file that is no
// dictionary.
int TRDicManager::kindAtPath(const QString& path) {
    if (!_tranManager || path.isEmpty()) return 0;
    switch (_tranManager->getDicKind(path)) {
        case 1: return 1;
        case 2: return 3;
        case 3: return 4;
        case 5: return 6;
        default: return 0;
    }
}

// Asks the engine for the kind first, so a file that is no dictionary uses up no ID. An ID that
// cannot be given shows as "00" in the record.
std::optional<PlistDict> TRDicManager::dicAtPath(const QString& path) {
    const int kind = kindAtPath(path);
    if (kind == 0) return std::nullopt;
    const QString color = (kind == 2 || kind == 3) ? userDicColorText() : kNoColor;
    return PlistDict{{TRDicKeyPath, path},
                     {TRDicKeyKind, kind},
                     {TRDicKeyName, nameAtPath(path, kind)},
                     {TRDicKeyDicID, dicIDStringWithDicID(dicIDAtPath(path, kind))},
                     {TRDicKeyColor, color},
                     {TRDicKeyUse, false}};
}

// User dictionaries carry their name as a description inside the file; the file's name stands in
// when there is none. Option dictionaries are looked up by file name in the text table. Kind 7 is
// not known here and would get the "nodic" text, so callers pass 3 for it.
QString TRDicManager::nameAtPath(const QString& path, int kind) {
    const QString stem = lastComponent(pathWithoutExtension(path));
    switch (kind) {
        case 1: return dicNameString(QStringLiteral("sys"));
        case 6: return dicNameString(QStringLiteral("olddic"));
        case 2:
        case 3: {
            QString description;
            if (_tranManager) _tranManager->getDictDesc(pathForDictDesc(path), &description);
            return description.isEmpty() ? stem : description;
        }
        case 4: return dicNameString(stem);
        default: return dicNameString(QStringLiteral("nodic"));
    }
}

// The extension is cut off and the ID list ignores ASCII case, so "/d/User.key" and "/d/user.udc"
// share one ID. A name of 1,024 bytes or more gets none and answers 0.
int TRDicManager::dicIDAtPath(const QString& path, int kind) {
    if (kind == 1) return kDicIDSystem;
    const QByteArray name = QFile::encodeName(pathWithoutExtension(path));
    const int id = _dicIDMgr->get_dicid_by_name(name.constData());
    return id < 0 ? 0 : id;
}

QString TRDicManager::dicIDStringWithDicID(int dicID) {
    char two[2];
    CDicIDMgr::GetDictIDString(two, dicID);
    return QString::fromLatin1(two, 2);
}

// Names in the list have at most 1,023 bytes, so 1,024 always hold one with its NUL. The path
// comes back without its extension, as it was stored.
QString TRDicManager::pathAtDicID(int dicID) const {
    char name[1024 + 1];
    if (_dicIDMgr->get_dicid_by_name(dicID, name, 1024) != 1) return QString();
    return QFile::decodeName(name);
}

// The first call only asks for the size, the second fills the bytes. A null array means there is
// no list at all; an empty list still gives the two bytes of its first ID.
QByteArray TRDicManager::dicIDList() const {
    const int needed = _dicIDMgr->save_dicid_list(nullptr, 0);
    if (needed < 0) return QByteArray();
    QByteArray bytes(needed, '\0');
    if (_dicIDMgr->save_dicid_list(reinterpret_cast<unsigned char*>(bytes.data()),
                                   std::size_t(bytes.size())) < 0)
        return QByteArray();
    return bytes;
}

// Replaces the whole list. Bytes that are refused are logged and leave the list empty, since
// loading drops the old names before it checks the new ones.
void TRDicManager::setDicIDList(const QByteArray& bytes) {
    const int rc = _dicIDMgr->load_dicid_list(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                              std::size_t(bytes.size()));
    if (rc < 0) wb::systemLog(QStringLiteral("TRDicManager : setDicIDList error: %1").arg(rc));
}

// Answers the ID the path really has afterwards, which is another one when the path was in the
// list already, or a negative error.
int TRDicManager::setDicID(int dicID, const QString& path) {
    const QByteArray name = QFile::encodeName(pathWithoutExtension(path));
    return _dicIDMgr->set_dicid_with_name(dicID, name.constData());
}

void TRDicManager::clearDicIDList() { _dicIDMgr->clear_dicid_list(); }

// ---- making dictionaries ----

bool TRDicManager::makeDicAtPath(const QString& path, const QString& name) {
    // The list sent here holds this one item and is not kept for setRestoredDictName. To work with
    // the document's dictionaries again, the caller sends their list afterwards with setDictName()
    // or setRestoredDictName().
    const QString target = pathForDictDesc(path);
    if (breaksList(target)) {
        wb::systemLog(QStringLiteral("TRDicManager : makeDicAtPath: path left out (TAB or line break): %1").arg(target));
        return false;
    }
    // The engine makes a missing dictionary for a "W" item alone, whatever letter this
    // manager's lists give the writable user dictionary (the verify bundle's "U" is opened
    // as it stands).
    return setDictName(QStringLiteral("\tWFF%1").arg(target)) == 0 &&
           setDictDesc(path, name) == 0;
}

bool TRDicManager::makeDefaultUserDic() {
    return makeDicAtPath(defaultUserDic(), dicNameString(QStringLiteral("user")));
}

bool TRDicManager::makeDefaultLearnDic() {
    return makeDicAtPath(defaultLearnDic(), dicNameString(QStringLiteral("learn")));
}

int TRDicManager::setDictDesc(const QString& path, const QString& description) {
    return _tranManager ? _tranManager->setDictDesc(path, description) : -1;
}

// ---- the engine's dictionaries ----

int TRDicManager::setDictName() {
    const QString section = sectionDictionary();
    if (section.isEmpty()) return -1;
    const QString list = dicNameList(section);
    {
        // Kept before sending and whatever the engine answers, so setRestoredDictName repeats the
        // last list built from the records. The lock ends before the engine call, which can take
        // long.
        std::lock_guard<std::mutex> lock(_namesMutex);
        __restoreDictName = list;
    }
    return setDictName(list);
}

int TRDicManager::setDictName(const QString& list) {
    return _tranManager ? _tranManager->setDictName(list) : -1;
}

// Sends the kept string as it stands. Records changed since the last setDictName() have no effect
// here.
int TRDicManager::setRestoredDictName() { return setDictName(restoredDictName()); }

// Sends a list of the learning dictionary alone, at each call: whether the file exists is not
// tested here. As after makeDicAtPath, the document's list must be sent again.
int TRDicManager::createWritableLearnDicIfNeed() {
    const QString learn = defaultLearnDic();
    if (breaksList(learn)) {
        wb::systemLog(QStringLiteral("TRDicManager : learning dictionary left out (TAB or line break): %1").arg(learn));
        return -1;
    }
    return setDictName(QStringLiteral("\t%1%2%3").arg(learnDicLetter(), dicIDStringWithDicID(kDicIDLearning), learn));
}

QString TRDicManager::dicNameList(const QString& section) {
    QString writeName, writeDesc;
    // (published once the list is made, whichever way it ends)
    struct Publish {
        // The destructor runs on every return, the early one without preferences included. The
        // names of an earlier list are then replaced by empty ones when no writable dictionary is
        // in use. writeName and writeDesc are declared before publish, so they still exist when it
        // is destroyed.
        TRDicManager& manager;
        QString& name;
        QString& desc;
        ~Publish() {
            std::lock_guard<std::mutex> lock(manager._namesMutex);
            manager._writeUserDicName = name;
            manager._writeUserDicDesc = desc;
        }
    } publish{*this, writeName, writeDesc};
    QString list;
    if (!_pref) return list;
    const auto leftOut = [](const QString& path) {
        wb::systemLog(QStringLiteral("TRDicManager : dictionary left out of the list (TAB or line break in its path): %1").arg(path));
    };
    if (_pref->boolForSection(section, QStringLiteral("TRLearn"))) {
        const QString learn = defaultLearnDic();
        if (breaksList(learn))
            leftOut(learn);
        else
            list += QStringLiteral("\t%1%2%3").arg(learnDicLetter(), dicIDStringWithDicID(kDicIDLearning), learn);
    }
    // A learning dictionary, the system dictionary and a writable one with ID 37 give
    // "\tL02/u/learn\tS01\tW11/u/user". The loop ends at the first missing number, so records
    // after a gap do not reach the engine.
    for (int n = 0;; ++n) {
        const PlistValue value = _pref->currentObjectForSection(section, TRPreference::numberedEntry(kDic, n));
        if (!value.isDict()) break;
        PlistDict record = value.toDict();
        if (!record.value(TRDicKeyUse).toBool()) continue;
        const int kind = kindOfRecord(record);
        const QString path = record.value(TRDicKeyPath).toString();
        const QString stem = pathWithoutExtension(path);
        // The system item carries no path, so its path cannot break the string and is not tested.
        if (kind != 1 && breaksList(path)) {
            leftOut(path);
            continue;
        }
        list += QLatin1Char('\t');
        int id;
        const QByteArray stored = record.value(TRDicKeyDicID).toString().toLatin1();
        // GetDictIDNum reads two bytes, hence the size test before it.
        if (kind == 1 || (stored.size() == 2 && CDicIDMgr::GetDictIDNum(stored.constData()) == kDicIDSystem)) {
            id = kDicIDSystem;
        } else {
            // The ID is asked from the list by the path without extension, not taken from the
            // record's text, so that pathAtDicID finds the same path for it. A path new to the
            // list gets its ID here.
            id = _dicIDMgr->get_dicid_by_name(QFile::encodeName(stem).constData());
            if (id < 0) {
                wb::systemLog(QStringLiteral("TRDicManager : no ID for %1: %2").arg(path).arg(id));
                // The TAB is already in the list: it must go again, or an empty item would stay
                // behind.
                list.chop(1);
                continue;
            }
            record.set(TRDicKeyDicID, dicIDStringWithDicID(id));
        }
        const QString idText = dicIDStringWithDicID(id);
        switch (kind) {
            case 1: list += QStringLiteral("S") + idText; break;
            // With more than one writable dictionary in use, the last one gives the published name
            // and description.
            case 2: {
                list += writableUserDicLetter() + idText + stem;
                writeName = lastComponent(path);
                QString description;
                if (_tranManager) _tranManager->getDictDesc(pathForDictDesc(path), &description);
                writeDesc = description.isEmpty() ? writeName : description;
                break;
            }
            case 3:
            case 6:
            case 7: list += QStringLiteral("U") + idText + stem; break;
            case 4: list += QStringLiteral("O") + idText + stem; break;
            default: break;  // the TAB alone
        }
    }
    return list;
}

// ---- the document's list ----

QList<PlistDict> TRDicManager::records(const QString& section) const {
    // Ends at the first gap: with "TRDic00", "TRDic01" and "TRDic03" stored, two records come
    // back. dicCorrect closes the gaps, so it belongs before the methods that read through here.
    QList<PlistDict> out;
    if (!_pref) return out;
    for (int n = 0;; ++n) {
        const PlistValue value = _pref->currentObjectForSection(section, TRPreference::numberedEntry(kDic, n));
        if (!value.isDict()) break;
        out.append(value.toDict());
    }
    return out;
}

void TRDicManager::writeRecords(const QString& section, const QList<PlistDict>& list) {
    // Without the clearing, a shorter list would leave the old higher numbers standing behind the
    // new ones. _pref must be set; dicCorrect has returned before this when it is not.
    clearDics(section);
    for (qsizetype n = 0; n < list.size(); ++n)
        _pref->setObject(list.at(n), section, TRPreference::numberedEntry(kDic, int(n)));
}

// Goes through the stored keys instead of counting up, so it also finds records behind a gap.
QStringList TRDicManager::allRecordKeys(const QString& section) const {
    QStringList out;
    if (!_pref) return out;
    const PlistValue stored = _pref->currentObjectForSection(section);
    if (!stored.isDict()) return out;
    QList<std::pair<int, QString>> numbered;
    for (const QString& key : stored.toDict().keys()) {
        if (!key.startsWith(kDic)) continue;
        bool ok = false;
        const int n = key.mid(kDic.size()).toInt(&ok);
        // Only the keys the numbering writes ("TRDic07", not "TRDic7" or "TRDic+7").
        if (ok && n >= 0 && TRPreference::numberedEntry(kDic, n) == key) numbered.append({n, key});
    }
    // Sorted by number, not by text: as text "TRDic100" would come before "TRDic11".
    std::sort(numbered.begin(), numbered.end());
    for (const auto& [n, key] : numbered) out.append(key);
    return out;
}

void TRDicManager::clearDics(const QString& section) {
    if (!_pref) return;
    // The keys are a list of their own, so removing entries does not disturb the loop.
    for (const QString& key : allRecordKeys(section)) _pref->removeObjectForSection(section, key);
}

void TRDicManager::dicCorrect() {
    if (!sectionDictionary().isEmpty()) dicCorrect(sectionDictionary());
}

// Repairs a section: moves paths to this machine's folders, drops records without a file, rebuilds
// the ID list and numbers the rest from 0. The ID list is emptied first and refilled only from
// records that stay, so IDs loaded with setDicIDList before this call are lost unless a kept
// record holds them.
void TRDicManager::dicCorrect(const QString& section) {
    if (!_pref) return;
    clearDicIDList();
    const QString userFolder = _workspace ? _workspace->userFolderPath() : QString();
    QList<PlistDict> kept;
    std::optional<PlistDict> system;
    for (const QString& key : allRecordKeys(section)) {
        const PlistValue value = _pref->currentObjectForSection(section, key);
        if (!value.isDict()) continue;
        // A deep copy, because the record is changed here while the stored one is still in place.
        PlistDict record = value.toDict().deepCopy();
        const int kind = kindOfRecord(record);
        const QString path = record.value(TRDicKeyPath).toString();
        if ((kind == 2 || kind == 3 || kind == 7) && !userFolder.isEmpty()) {
            // Only the file name of a stored path counts. With the user folder "/u/dic",
            // "/old/my.udc" becomes "/u/dic/my.udc", so a document from another place finds the
            // user's own file of that name.
            const QString rooted = joinPath(userFolder, lastComponent(path));
            if (path != rooted) {
                record.set(TRDicKeyPath, rooted);
                // Kind 7 is named like the user dictionary it is.
                record.set(TRDicKeyName, nameAtPath(rooted, kind == 7 ? 3 : kind));
            }
        } else if (kind == 1) {
            // The system dictionary is always the installed one, wherever the document was made.
            const QString installed = defaultSystemDic();
            if (!installed.isEmpty() && path != installed) record.set(TRDicKeyPath, installed);
        }
        // Read again from the record: the test must see the path as changed above, not the one the
        // document brought.
        const QString checked = record.value(TRDicKeyPath).toString();
        if (!isRegularFile(checked)) continue;
        const QByteArray idText = record.value(TRDicKeyDicID).toString().toLatin1();
        const int id = idText.size() == 2 ? CDicIDMgr::GetDictIDNum(idText.constData()) : -1;
        // Gives the path its stored ID back: "11" is 1 * 36 + 1 = 37. 0 and unreadable texts are
        // passed over. If two records claim one ID, the first in number order keeps it.
        if (id > 0) setDicID(id, checked);
        // The first system record is held back and goes to the end, the place allSortedInitDics
        // gives it too.
        if (kind == 1 && !system)
            system = record;
        else
            kept.append(record);
    }
    if (system) kept.append(*system);
    writeRecords(section, kept);
    // Works on the manager's own section, even when another section was passed in.
    updateDicColors();
}

void TRDicManager::versionCheck(const PlistDict& documentInfo) {
    if (!sectionDictionary().isEmpty()) versionCheck(documentInfo, sectionDictionary());
}

void TRDicManager::versionCheck(const PlistDict& documentInfo, const QString& section) {
    changeUserDicColor(documentInfo, section);
}

void TRDicManager::changeUserDicColor(const PlistDict& documentInfo, const QString& section) {
    // Only documents whose information lacks "TRApplicationName" get the colour.
    if (!_pref || documentInfo.contains(QStringLiteral("TRApplicationName"))) return;
    const QString color = userDicColorText();
    const QList<PlistDict> list = records(section);
    for (qsizetype n = 0; n < list.size(); ++n) {
        PlistDict record = list.at(n);
        const int kind = kindOfRecord(record);
        // A colour already chosen stays: only the "no colour" text is replaced, and only for user
        // dictionaries.
        if ((kind == 2 || kind == 3 || kind == 7) && record.value(TRDicKeyColor).toString() == kNoColor)
            record.set(TRDicKeyColor, color);
        _pref->setObject(record, section, TRPreference::numberedEntry(kDic, int(n)));
    }
}

void TRDicManager::updateDicColors() {
    if (!sectionDictionary().isEmpty()) updateDicColorsForSectionDictionary(sectionDictionary());
}

// Builds the map anew, keyed by the ID as a number, so it must run again after records or colours
// change. Records with an unreadable ID are left out.
void TRDicManager::updateDicColorsForSectionDictionary(const QString& section) {
    _dicColors.clear();
    if (!_pref) return;
    for (const PlistDict& record : records(section)) {
        const QByteArray idText = record.value(TRDicKeyDicID).toString().toLatin1();
        const int id = idText.size() == 2 ? CDicIDMgr::GetDictIDNum(idText.constData()) : -1;
        if (id < 0) continue;
        _dicColors.insert(id, TRPreference::colorWithObject(record.value(TRDicKeyColor)));
    }
    // Inserted last, so the learning colour wins over a record stored with the same ID.
    _dicColors.insert(kDicIDLearning, TRPreference::colorWithObject(
                                          _pref->objectForSection(section, QStringLiteral("TRLearnDicColor"))));
}

// A missing colour, or one that is not a string, counts as no colour.
QString TRDicManager::userDicColorText() const {
    if (!_pref) return kNoColor;
    const PlistValue color = _pref->objectForSection(QStringLiteral("TRColor"), QStringLiteral("TRUserDicColor"));
    return color.isString() ? color.toString() : kNoColor;
}

// ---- the writable user dictionary ----

QString TRDicManager::pathForWritableUserDict(const QString& section) {
    // The first record of kind 2 counts, in use or not. The path comes without extension, the form
    // used in the dictionary list.
    for (const PlistDict& record : records(section))
        if (kindOfRecord(record) == 2) return pathWithoutExtension(record.value(TRDicKeyPath).toString());
    return QString();
}

QString TRDicManager::nameForWritableUserDict(const QString& section) {
    for (const PlistDict& record : records(section))
        if (kindOfRecord(record) == 2) return record.value(TRDicKeyName).toString();
    return QString();
}

void TRDicManager::setWritableUserDict(const QString& section, const QString& path) {
    const QList<PlistDict> list = records(section);
    for (PlistDict record : list)
        if (kindOfRecord(record) == 2) record.set(TRDicKeyKind, 3);
    const QString stem = pathWithoutExtension(path);
    for (PlistDict record : list) {
        if (kindOfRecord(record) == 3 &&
            pathWithoutExtension(record.value(TRDicKeyPath).toString()) == stem) {
            record.set(TRDicKeyKind, 2);
            break;
        }
    }
}

// Compares the ID texts as stored, so the caller passes the two-character form, such as "01" for
// the system dictionary.
QString TRDicManager::dicName(const QString& section, const QString& dicIDString) {
    for (const PlistDict& record : records(section))
        if (record.value(TRDicKeyDicID).toString() == dicIDString)
            return record.value(TRDicKeyName).toString();
    return QString();
}

// ---- a new style ----

PlistArray TRDicManager::allSortedInitDics() {
    PlistArray sorted;
    // The colour of user dictionaries in the application's default style.
    QString color = kNoColor;
    // A new style starts from the default colours, not the current ones userDicColorText reads. A
    // document's preferences are asked through their application; others answer for themselves.
    const PlistValue styleColors = [&] {
        if (auto* doc = dynamic_cast<TRDocPreference*>(_pref))
            return doc->application().defaultObjectForSection(
                QStringLiteral("TRStyle"), QStringLiteral("TRDefault"), QStringLiteral("TRColor"));
        return _pref ? _pref->defaultObjectForSection(QStringLiteral("TRColor")) : PlistValue();
    }();
    if (styleColors.isDict()) {
        const PlistValue c = styleColors.toDict().value(QStringLiteral("TRUserDicColor"));
        if (c.isString()) color = c.toString();
    }

    const PlistArray found = dicsList(2 | 4);
    if (!found.isEmpty()) {
        QString defaultStem;
        const QString userDic = defaultUserDic();
        // The engine's answer gives a user dictionary kind 3, so the writable kind is set here.
        // When the file is no dictionary, defaultStem stays empty and no record is skipped below.
        if (auto record = dicAtPath(userDic)) {
            record->set(TRDicKeyKind, 2);
            record->set(TRDicKeyUse, true);
            record->set(TRDicKeyColor, color);
            sorted.append(*record);
            defaultStem = pathWithoutExtension(userDic);
        }
        for (const PlistValue& value : found) {
            PlistDict record = value.toDict();
            // The default dictionary is already in the list and must not appear twice. The
            // extensions are left out of the comparison: in the EJ direction the default file ends
            // in ".udc", while the folder scan takes ".key" files.
            if (!defaultStem.isEmpty() &&
                pathWithoutExtension(record.value(TRDicKeyPath).toString()) == defaultStem)
                continue;
            const int kind = kindOfRecord(record);
            record.set(TRDicKeyUse, false);
            // The scanned records may carry the current user colour from dicAtPath; it is replaced
            // by the default style's.
            record.set(TRDicKeyColor, (kind == 2 || kind == 3) ? color : kNoColor);
            sorted.append(record);
        }
    }
    const QString system = defaultSystemDic();
    // Only the file's existence is tested. The engine is not asked, so this record is made even
    // without a translation manager.
    if (isRegularFile(system)) {
        sorted.append(PlistDict{{TRDicKeyPath, system},
                                {TRDicKeyKind, 1},
                                {TRDicKeyName, nameAtPath(system, 1)},
                                {TRDicKeyDicID, dicIDStringWithDicID(kDicIDSystem)},
                                {TRDicKeyColor, kNoColor},
                                {TRDicKeyUse, true}});
    }
    return sorted;
}

// ---- the two directions ----

TRDicManagerEJ::TRDicManagerEJ(TRWorkspace* workspace) {
    // The workspace is non-null from here on; the path methods below use it without a test.
    setWorkspace(workspace ? workspace : &TRWorkspaceEJ::sharedWorkspace());
}

QString TRDicManagerEJ::defaultSystemDic() const {
    return joinPath(workspace()->sysFolderPath(), QStringLiteral("sys.dbs"));
}

// The file name comes from the text table, so the same text must be in force for the file to be
// found again.
QString TRDicManagerEJ::defaultUserDic() const {
    return joinPath(workspace()->userFolderPath(), dicNameString(QStringLiteral("user")) + QStringLiteral(".udc"));
}

QString TRDicManagerEJ::defaultLearnDic() const {
    return joinPath(workspace()->userFolderPath(), dicNameString(QStringLiteral("learn")));
}

// "a.KEY" passes; ".key" does not, since its dot stands at 0 and leaves no name.
bool TRDicManagerEJ::dicExtensionFilter(const QString& fileName) const {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 && fileName.mid(dot + 1).compare(QLatin1String("key"), Qt::CaseInsensitive) == 0;
}

TRDicManager::FolderCache* TRDicManagerEJ::folderCache() const { return &cacheEJ(); }

TRDicManagerJE::TRDicManagerJE(TRWorkspace* workspace) {
    setWorkspace(workspace ? workspace : &TRWorkspaceJE::sharedWorkspace());
}

QString TRDicManagerJE::defaultSystemDic() const {
    return joinPath(workspace()->sysFolderPath(), QStringLiteral("jesys.jdc"));
}

QString TRDicManagerJE::defaultUserDic() const {
    return joinPath(workspace()->userFolderPath(), dicNameString(QStringLiteral("user")) + QStringLiteral(".jdc"));
}

QString TRDicManagerJE::defaultLearnDic() const {
    return joinPath(workspace()->userFolderPath(), dicNameString(QStringLiteral("learn")));
}

// Takes ".jdc" files in any case, except two names that are turned away before the engine is asked
// about them.
bool TRDicManagerJE::dicExtensionFilter(const QString& fileName) const {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || fileName.mid(dot + 1).compare(QLatin1String("jdc"), Qt::CaseInsensitive) != 0)
        return false;
    const QString stem = fileName.left(dot);
    return stem.compare(QLatin1String("jesysx"), Qt::CaseInsensitive) != 0 &&
           stem.compare(QLatin1String("jesysp"), Qt::CaseInsensitive) != 0;
}

// Apart from the EJ cache: both directions run the same dicsList, and a shared cache would hand
// one direction the other's records.
TRDicManager::FolderCache* TRDicManagerJE::folderCache() const { return &cacheJE(); }
