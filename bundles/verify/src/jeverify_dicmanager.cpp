/*
 * Builds the dictionary list kept as numbered TRDic entries in the TRDictionaryEJ section. setPref
 * leads to setupPrefDictionaryEJ, which either reads the stored entries or makes a first list.
 * Both ways collect records in memory, append what the folders hold besides, and only then clear
 * the old entries and store the new ones from 0. Records from the folders are copied before they
 * are changed, because the folder caches are shared by the whole process.
 */
#include "jeverify_dicmanager.h"

#include <QDir>
#include <QFileInfo>

#include "wb/trpreference.h"
#include "wb/trworkspace.h"

using wb::PlistArray;
using wb::PlistDict;
using wb::PlistValue;

namespace {

const QString kSection = QStringLiteral("TRDictionaryEJ");
const QString kLearnDicColor = QStringLiteral("TRLearnDicColor");
const QString kEntryPrefix = QStringLiteral("TRDic");

// The medical option dictionaries, by file base name, in the order they are added.
const char* const kMedicalDics[] = {"fundamentals", "surgeries",     "sense_organs",
                                    "psychiatry",   "public_health", "life_science"};

TRDicManager::FolderCache& verifyCache() {
    // Allocated once and never deleted, so the cache stays usable while other static objects are
    // being destroyed at exit.
    static auto* cache = new TRDicManager::FolderCache;  // process-wide
    return *cache;
}

// The path without the extension of its file name (the folder's dots stay).
QString withoutExtension(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // The dot must lie at least two places after the slash, so a name that merely begins with a
    // dot is kept whole: "/a/name.key.udc" gives "/a/name.key", but "/a/.key" and "/a.b/name" stay
    // as they are.
    return dot > slash + 1 ? path.left(dot) : path;
}

// The file-system form a path is compared in.
QString fileSystemForm(const QString& path) { return QDir::cleanPath(path); }

// A record of its own: the folder caches share theirs.
PlistDict ownCopy(const PlistValue& record) { return deepCopyValue(record).toDict(); }

}  // namespace

// A record with a single extension also matches itself: "/d/name.dic" loses its extension in the
// first pass and the second finds nothing more to cut. The comparison is case-sensitive.
bool containsDic(const PlistArray& list, const PlistDict& record) {
    const QString wanted = fileSystemForm(
        withoutExtension(withoutExtension(record.value(TRDicKeyPath).toString())));
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString listed = list.at(i).toDict().value(TRDicKeyPath).toString();
        if (fileSystemForm(withoutExtension(listed)) == wanted) return true;
    }
    return false;
}

JEVerifyDicManagerEJ::JEVerifyDicManagerEJ(TRWorkspace* workspace) : TRDicManagerEJ(workspace) {}

TRDicManager::FolderCache* JEVerifyDicManagerEJ::folderCache() const { return &verifyCache(); }

void JEVerifyDicManagerEJ::resetVerifyFolderCaches() {
    std::lock_guard lock(verifyCache().mutex);
    verifyCache().system.reset();
    verifyCache().option.reset();
}

void JEVerifyDicManagerEJ::setPref(TRPreference* pref) {
    // The base class must take the preference first, since the set-up below fetches it through
    // pref().
    TRDicManagerEJ::setPref(pref);
    setupPrefDictionaryEJ();
}

void JEVerifyDicManagerEJ::setupPrefDictionaryEJ() {
    TRPreference* p = pref();
    if (!p) return;
    if (!p->objectForSection(kSection, TRPreference::numberedEntry(kEntryPrefix, 0)).isNull())
        readPrefDictionaryEJ();
    else
        initPrefDictionaryEJ();
    // This copy has to follow the building of the list. readPrefDictionaryEJ recolours re-rooted
    // dictionaries only while the section has no learning colour, and copying it earlier would
    // switch that off.
    if (p->objectForSection(kSection, kLearnDicColor).isNull()) {
        const PlistValue color = p->objectForSection(QStringLiteral("TRColor"), kLearnDicColor);
        if (!color.isNull()) p->setObject(color, kSection, kLearnDicColor);
    }
}

void JEVerifyDicManagerEJ::initPrefDictionaryEJ() {
    TRPreference* p = pref();
    if (!p) return;
    PlistArray list;
    const QString user = defaultUserDic();
    // The default user dictionary is created only when its file is not there yet; if that fails
    // too, the list simply starts without one.
    if (QFileInfo(user).isFile() || makeDefaultUserDic()) {
        if (auto record = dicAtPath(user)) {
            PlistDict r = ownCopy(*record);
            r.set(TRDicKeyKind, 2);
            r.set(TRDicKeyUse, true);
            r.set(TRDicKeyColor,
                  p->stringForSection(QStringLiteral("TRColor"), QStringLiteral("TRUserDicColor")));
            list.append(r);
        }
    }
    const QString system = defaultSystemDic();
    PlistValue systemRecord;
    if (QFileInfo(system).isFile()) {
        if (auto record = dicAtPath(system)) {
            PlistDict r = ownCopy(*record);
            r.set(TRDicKeyUse, true);
            list.append(r);
            systemRecord = r;
        }
    }
    addOtherDics(list);
    // addOtherDics has appended behind the system dictionary, so it is moved: user, system, A, B
    // becomes user, A, B, system. systemRecord only tells whether there is one to move.
    if (!systemRecord.isNull()) {
        // The system dictionary goes last: the user's words come before it.
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (list.at(i).toDict().value(TRDicKeyPath).toString() == system) {
                const PlistValue r = list.at(i);
                list.removeAt(i);
                list.append(r);
                // The positions have shifted after removeAt, so the loop must not go on.
                break;
            }
        }
    }
    // Clearing comes before storing because a shorter list would leave old entries behind: with
    // five stored and three new ones, numbers 03 and 04 would be read again next time.
    clearPrefDictionaryEJ();
    storeList(list);
}

void JEVerifyDicManagerEJ::readPrefDictionaryEJ() {
    TRPreference* p = pref();
    if (!p) return;
    PlistArray list;
    const QString userFolder = workspace()->userFolderPath();
    // Noted before the loop and applied to all re-rooted entries alike.
    const bool sectionHasLearnColor = !p->objectForSection(kSection, kLearnDicColor).isNull();
    for (int n = 0;; ++n) {
        const PlistValue stored =
            p->objectForSection(kSection, TRPreference::numberedEntry(kEntryPrefix, n));
        // The numbering has no stored count; the first entry that is not a dictionary ends the
        // list.
        if (!stored.isDict()) break;
        PlistDict record = ownCopy(stored);
        const int kind = int(record.value(TRDicKeyKind).toInt());
        QString path = record.value(TRDicKeyPath).toString();
        if (kind == 2 || kind == 3 || kind == 7) {
            // A file written by this user elsewhere (or by another user) names our own folder.
            const QString rerooted = QDir(userFolder).filePath(QFileInfo(path).fileName());
            if (rerooted != path) {
                path = rerooted;
                record.set(TRDicKeyPath, path);
                if (!sectionHasLearnColor)
                    record.set(TRDicKeyColor, p->stringForSection(QStringLiteral("TRColor"),
                                                                  QStringLiteral("TRUserDicColor")));
            }
        } else if (kind == 1 && path != defaultSystemDic()) {
            path = defaultSystemDic();
            record.set(TRDicKeyPath, path);
        }
        // Skipping leaves no gap, because storeList numbers afresh: if entry 1 of 0, 1 and 2 is
        // gone, the others become 0 and 1.
        if (!QFileInfo(path).isFile()) continue;  // a dictionary no longer there drops out
        // The ID is taken again from the file now named, since the stored one may belong to the
        // path before re-rooting.
        record.set(TRDicKeyDicID, dicIDStringWithDicID(dicIDAtPath(path, kind)));
        list.append(record);
    }
    // Stored entries keep their order; dictionaries newly found in the folders follow them.
    addOtherDics(list);
    clearPrefDictionaryEJ();
    storeList(list);
}

void JEVerifyDicManagerEJ::clearPrefDictionaryEJ() {
    TRPreference* p = pref();
    if (!p) return;
    for (int n = 0;; ++n) {
        const QString entry = TRPreference::numberedEntry(kEntryPrefix, n);
        if (p->currentObjectForSection(kSection, entry).isNull()) break;
        p->removeObjectForSection(kSection, entry);
    }
}

// Higher numbers already stored are not touched, so callers clear first. They have also checked
// that pref() is not null.
void JEVerifyDicManagerEJ::storeList(const PlistArray& list) {
    TRPreference* p = pref();
    for (qsizetype i = 0; i < list.size(); ++i)
        p->setObject(list.at(i), kSection, TRPreference::numberedEntry(kEntryPrefix, int(i)));
}

bool JEVerifyDicManagerEJ::addOtherDics(PlistArray& list) {
    bool added = false;
    const PlistArray all = allDics();
    for (qsizetype i = 0; i < all.size(); ++i) {
        const PlistDict record = all.at(i).toDict();
        // The test runs against the growing list, so a file that occurs twice in the folders is
        // appended once.
        if (containsDic(list, record)) continue;
        list.append(ownCopy(record));
        added = true;
    }
    return added;
}

bool JEVerifyDicManagerEJ::addMedicalDics(PlistArray& list) {
    bool found = false;
    const PlistArray all = allDics();
    // The outer loop runs over the names, so additions follow the order of kMedicalDics and not
    // that of the folders.
    for (const char* name : kMedicalDics) {
        for (qsizetype i = 0; i < all.size(); ++i) {
            const PlistDict record = all.at(i).toDict();
            const QString path = record.value(TRDicKeyPath).toString();
            if (QFileInfo(withoutExtension(path)).fileName() != QLatin1String(name)) continue;
            // Set before the list is checked: a dictionary already listed counts as found though
            // nothing is appended.
            found = true;
            if (!containsDic(list, record)) {
                PlistDict r = ownCopy(record);
                r.set(TRDicKeyUse, true);
                list.append(r);
            }
            break;
        }
    }
    return found;
}
