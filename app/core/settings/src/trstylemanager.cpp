/*
 * Manages the style templates of one document preference: builds them from shipped resources,
 * repairs stored ones and moves style data between a template and the document's working values.
 * complementStyleTemplateDatabase() brings a database into shape; applying a template copies its
 * style data into the values and sets matching defaults, and syncWorkStyleDataToCurTemplate()
 * copies edited values back. Repair checks dictionary and translation-memory lists against the
 * files on disk and lays the style data over the application's default style. Templates, arrays
 * and style data are shared handles edited in place, so code that starts from a cached preset
 * copies it first.
 */
#include "wb/trstylemanager.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <mutex>

#include "style_keys.h"
#include "wb/edition.h"
#include "wb/plist_xml.h"
#include "wb/settings_resources.h"
#include "wb/trdocpreference.h"
#include "wb/trworkspace.h"

using wb::PlistArray;
using wb::PlistDict;
using wb::PlistValue;

namespace {

using namespace style_keys;

const QString kDic = QStringLiteral("TRDic");
const QString kPath = QStringLiteral("TRPath");
const QString kKind = QStringLiteral("TRKind");
const QString kUse = QStringLiteral("TRUse");
const QString kColor = QStringLiteral("TRColor");
const QString kDataBase = QStringLiteral("TRDataBase");
const QString kItemKind = QStringLiteral("TRDataBaseItemKind");
const QString kItemName = QStringLiteral("TRDataBaseItemName");
const QString kItemComment = QStringLiteral("TRDataBaseItemComment");
const QString kItemPath = QStringLiteral("TRDataBaseItemPath");
const QString kOpenDirectory = QStringLiteral("TRDataBaseOpenDirectory");

// The shipped styles name the user's files in the default user data folder
// ("~/.local/share/..."); they live where $XDG_DATA_HOME says when it is set.
void placeInUserDataFolder(PlistDict dict) {  // a shared handle: changed in place
    // The trailing slash matters: it leaves the remainder relative, and QDir::filePath() would
    // return an absolute one unchanged. With the data folder at /data, "~/.local/share/a/b"
    // becomes "/data/a/b".
    const QString shipped = QStringLiteral("~/.local/share/");
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (userData.isEmpty()) return;
    for (const QString& key : dict.keys()) {
        const PlistValue value = dict.value(key);
        if (value.isDict()) {
            placeInUserDataFolder(value.toDict());
        } else if (value.isString() && value.toString().startsWith(shipped)) {
            dict.set(key, QDir(userData).filePath(value.toString().mid(shipped.size())));
        }
    }
}

std::optional<PlistDict> readTemplateResource(const QString& name) {
    bool found = false;
    const QByteArray xml = wb::readResource(name, QStringLiteral("trStyle"), &found);
    if (!found) return std::nullopt;
    const PlistValue root = wb::readPlistXml(xml);
    if (!root.isDict()) return std::nullopt;
    placeInUserDataFolder(root.toDict());
    return root.toDict();
}

// Returns the template's own style data, not a copy: the rebuild and merge steps change the
// template through this handle. A template without a style data dictionary gives nullopt and is
// skipped by them.
std::optional<PlistDict> styleDataOf(const PlistValue& styleTemplate) {
    if (!styleTemplate.isDict()) return std::nullopt;
    const PlistValue data = styleTemplate.toDict().value(kStyleData);
    if (!data.isDict()) return std::nullopt;
    return data.toDict();
}

QString dictionarySection() { return QStringLiteral("TRDictionary") + wb::Edition::suffix(); }

const TRWorkspace& editionWorkspace() {
    if (wb::Edition::current() == wb::EditionKind::JE) return TRWorkspaceJE::sharedWorkspace();
    return TRWorkspaceEJ::sharedWorkspace();
}

QString withoutExtension(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // In "/a.d/b" the last dot is in a folder name and in "/a/.b" it starts the file name, so both
    // come back unchanged; "/a/b.x" gives "/a/b".
    if (dot <= slash + 1) return path;  // no extension, or a name that begins with a dot
    return path.left(dot);
}

QString withExtension(const QString& path, const QString& extension) {
    return withoutExtension(path) + QLatin1Char('.') + extension;
}

QString lastComponent(const QString& path) { return path.section(QLatin1Char('/'), -1); }

QString parentFolder(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) return QString();
    if (slash == 0) return QStringLiteral("/");
    return path.left(slash);
}

bool fileExists(const QString& path) { return !path.isEmpty() && QFileInfo::exists(path); }

// The numbered dictionary records of a dictionary-list section, from 00 to the first gap.
QList<PlistDict> dictionaryRecords(const PlistDict& section) {
    QList<PlistDict> records;
    for (int n = 0;; ++n) {
        const PlistValue r = section.value(TRPreference::numberedEntry(kDic, n));
        if (r.isNull()) break;
        // A record that is not a dictionary is left out but does not end the list; only a missing
        // number does. The records are handles into the section, so setting a key in one changes
        // the section.
        if (r.isDict()) records.append(r.toDict());
    }
    return records;
}

struct DataBaseItem {
    qint64 kind;
    PlistValue name;
    PlistValue comment;
    QString path;
};

QList<DataBaseItem> dataBaseItems(const PlistValue& section) {
    QList<DataBaseItem> items;
    if (!section.isDict()) return items;
    const PlistDict dict = section.toDict();
    const int count = TRPreference::countNumberedEntries(dict, kItemKind);
    for (int i = 0; i < count; ++i) {
        items.append({dict.value(TRPreference::numberedEntry(kItemKind, i)).toInt(),
                      dict.value(TRPreference::numberedEntry(kItemName, i)),
                      dict.value(TRPreference::numberedEntry(kItemComment, i)),
                      TRStyleManager::standardizePath(
                          dict.value(TRPreference::numberedEntry(kItemPath, i)).toString())});
    }
    return items;
}

}  // namespace

// Keeps a pointer to the preference, which must outlive the manager. dictionaries may be null, in
// which case the list of installed dictionaries is taken as empty.
TRStyleManager::TRStyleManager(TRDocPreference& preference, TRInitDicsProvider* dictionaries)
    : _docPref(&preference), _dictionaries(dictionaries) {}

// ---- class operations ----

QList<PlistDict> TRStyleManager::systemStyleTemplates() {
    static std::mutex mutex;
    static std::optional<QString> readFrom;  // protected by mutex
    static QList<PlistDict> presets;         // protected by mutex
    std::lock_guard lock(mutex);
    const QString source = wb::resourceOverrideDirectory();
    if (readFrom == source) return presets;
    // Set before reading, so a list that cannot be found gives an empty result without another
    // attempt until the override directory changes.
    readFrom = source;
    presets.clear();
    bool found = false;
    const QByteArray xml =
        wb::readResource(QStringLiteral("SystemStyleList"), QStringLiteral("plist"), &found);
    if (!found) return presets;
    const PlistValue list = wb::readPlistXml(xml);
    for (const PlistValue& name : list.toArray()) {
        if (!name.isString()) continue;
        if (auto preset = readTemplateResource(name.toString())) presets.append(*preset);
    }
    // The list is returned by value but its dictionaries are the cached ones; a preset must be
    // deep copied before it is changed.
    return presets;
}

PlistDict TRStyleManager::createNoStyleTemplate() {
    if (auto t = readTemplateResource(kNoStyle)) return t->deepCopy();
    // Without its file the no-style template is still needed: every database begins with it.
    return PlistDict{{kStyleName, kNoStyle},
                     {kStyleType, kNoStyle},
                     {kSignature, kNoStyle},
                     {kStyleData, PlistDict()}};
}

PlistDict TRStyleManager::createPresetStyleTemplateDatabase() {
    PlistArray templates;
    templates.append(createNoStyleTemplate());
    for (const PlistDict& preset : systemStyleTemplates()) templates.append(preset.deepCopy());
    return PlistDict{{kTemplateArray, templates}, {kSelectedIndex, 0}};
}

int TRStyleManager::styleTypeWithStyleTemplate(const std::optional<PlistDict>& styleTemplate) {
    if (!styleTemplate) return kStyleTypeNone;
    const QString type = styleTemplate->value(kStyleType).toString();
    if (type == kNoStyle) return kStyleTypeNoStyle;
    if (type == QLatin1String("User")) return kStyleTypeUser;
    if (type != QLatin1String("System")) return kStyleTypeNone;
    // "System" alone does not make a preset: the signature must also match a shipped template. A
    // "System" template with any other signature is foreign.
    const PlistValue signature = styleTemplate->value(kSignature);
    for (const PlistDict& preset : systemStyleTemplates()) {
        if (preset.value(kSignature) == signature) return kStyleTypePreset;
    }
    return kStyleTypeForeign;
}

QString TRStyleManager::standardizePath(const QString& path) {
    if (path.isEmpty()) return path;
    QString expanded = path;
    // Only the user's own home is expanded; "~name/x" keeps its tilde. cleanPath() works on the
    // text alone, so "~/a/../b" becomes b in the home folder whether or not a exists.
    if (expanded == QLatin1String("~") || expanded.startsWith(QLatin1String("~/")))
        expanded = QDir::homePath() + expanded.mid(1);
    return QDir::cleanPath(expanded);
}

// ---- forwarded ----

std::optional<PlistDict> TRStyleManager::styleTemplateAtIndex(qsizetype index) const {
    // The returned template is a handle into the database: a set() on it changes the database.
    return _docPref->styleTemplateAtIndex(index);
}
std::optional<PlistDict> TRStyleManager::styleDataAtIndex(qsizetype index) const {
    return _docPref->styleDataAtIndex(index);
}
int TRStyleManager::selectedStyleTemplateIndex() const {
    return _docPref->selectedStyleTemplateIndex();
}
void TRStyleManager::selectStyleTemplateAtIndex(qsizetype index) {
    _docPref->selectStyleTemplateAtIndex(index);
}
void TRStyleManager::changeStyleTemplateIndex(qsizetype index) {
    _docPref->changeStyleTemplateIndex(index);
}
std::optional<PlistDict> TRStyleManager::selectedStyleTemplate() const {
    return _docPref->selectedStyleTemplate();
}
std::optional<PlistDict> TRStyleManager::selectedStyleData() const {
    return _docPref->selectedStyleData();
}
std::optional<PlistArray> TRStyleManager::styleTemplateArray() const {
    return _docPref->styleTemplateArray();
}
QStringList TRStyleManager::styleTemplateNameArray() const {
    return _docPref->styleTemplateNameArray();
}

// ---- applying ----

void TRStyleManager::applyStyleTemplateAtIndex(qsizetype index) {
    const std::optional<PlistDict> styleTemplate = _docPref->styleTemplateAtIndex(index);
    // An index that names no template is not stored: it would select nothing from then on.
    if (!styleTemplate) return;
    // A template without style data leaves the working values as they were, unlike
    // selectStyleTemplateAtIndex(), which empties them. The defaults are a separate step and are
    // replaced whenever some can be made.
    _docPref->changeStyleTemplateIndex(index);
    if (const auto data = styleDataOf(*styleTemplate)) _docPref->setValues(*data);
    if (const auto defaults = makeDefaultValuesWithStyleTemplate(styleTemplate))
        _docPref->setDefaultValues(*defaults);
}

void TRStyleManager::applyCurrentStyleTemplate() {
    applyStyleTemplateAtIndex(_docPref->selectedStyleTemplateIndex());
}

void TRStyleManager::syncWorkStyleDataToCurTemplate() {
    std::optional<PlistDict> styleTemplate = _docPref->selectedStyleTemplate();
    if (!styleTemplate) return;
    const auto& values = _docPref->values();
    // This is the opposite direction to applying: writing through the handle updates the template
    // in the database. The deep copy keeps later edits of the working values out of the template
    // until the next call.
    styleTemplate->set(kStyleData, values ? values->deepCopy() : PlistDict());
}

// ---- completion ----

void TRStyleManager::complementStyleTemplateDatabase() {
    if (!_docPref->styleTemplateDatabase()) _docPref->setStyleTemplateDatabase(PlistDict());
    PlistDict database = *_docPref->styleTemplateDatabase();
    // Taken before any template moves, since the stored index refers to the old order.
    const std::optional<PlistDict> remembered = _docPref->selectedStyleTemplate();
    PlistArray templates = database.ensureArray(kTemplateArray);

    const PlistArray shipped = createPresetStyleTemplateDatabase().value(kTemplateArray).toArray();
    // Shipped templates end up at the front in shipped order and the others follow in their old
    // order. With N, A, B shipped and U, B, N stored: N moves to 0 (N, U, B), A is inserted at 1
    // (N, A, U, B), B moves to 2 (N, A, B, U).
    for (qsizetype i = 0; i < shipped.size(); ++i) {
        const PlistDict preset = shipped.at(i).toDict();
        const PlistValue signature = preset.value(kSignature);
        qsizetype found = -1;
        for (qsizetype j = 0; j < templates.size(); ++j) {
            // Matching goes by signature, not by name or contents, so a shipped template the user
            // has edited keeps the edits and is only moved.
            if (templates.at(j).toDict().value(kSignature) == signature) {
                found = j;
                break;
            }
        }
        if (found < 0) {
            templates.insert(i, preset.deepCopy());
        } else if (found != i) {
            const PlistValue moved = templates.at(found);
            templates.removeAt(found);
            templates.insert(i, moved);
        }
    }

    // The same template stays selected; when it cannot be found, the no-style template (first
    // now) is selected rather than nothing.
    qsizetype selected = 0;
    // Moves and inserts shift the positions: in the example above, U selected at 0 before is found
    // at 3.
    if (remembered) {
        for (qsizetype k = 0; k < templates.size(); ++k) {
            if (templates.at(k).toDict() == *remembered) {
                selected = k;
                break;
            }
        }
    }
    database.set(kSelectedIndex, selected);

    complementStyleDataWithTemplateArray(templates, false);
}

void TRStyleManager::complementCurrentStyleData() {
    if (const auto styleTemplate = _docPref->selectedStyleTemplate())
        complementStyleDataWithTemplate(*styleTemplate, false);
}

void TRStyleManager::complementStyleDataWithTemplate(const PlistDict& styleTemplate,
                                                     bool isDefault) {
    // The one-element array holds a handle to the caller's template, so the changes arrive there
    // although the parameter is const.
    complementStyleDataWithTemplateArray(PlistArray{styleTemplate}, isDefault);
}

void TRStyleManager::complementStyleDataWithTemplateArray(const PlistArray& templates,
                                                          bool isDefault) {
    // The lists are rebuilt before the merge, so that the merge works on the rebuilt entries.
    // isDefault changes only how the dictionary list is treated.
    rebuildDictWithTemplateArray(templates, isDefault);
    rebuildTransMemDBWithTemplateArray(templates);
    for (const PlistValue& t : templates) {
        if (t.isDict()) mergeOverDefaultStyle(t.toDict());
    }
}

void TRStyleManager::mergeOverDefaultStyle(const PlistDict& styleTemplate) const {
    const auto data = styleDataOf(styleTemplate);
    if (!data) return;
    const PlistValue defaultStyle = _docPref->application().defaultObjectForSection(
        QStringLiteral("TRStyle"), QStringLiteral("TRDefault"));
    // Without the default style every section would be dropped: leave the template as it is.
    if (!defaultStyle.isDict()) return;
    // Starts from a copy so that the application's default style is not changed. With default
    // A{x:1, y:2} and template A{x:5}, B{z:3} the result is A{x:5, y:2}: missing entries are
    // filled in, and B is dropped because the default style has no such section.
    PlistDict merged = defaultStyle.toDict().deepCopy();
    data->forEach([&](const QString& section, const PlistValue& entries) {
        const PlistValue target = merged.value(section);
        if (!entries.isDict() || !target.isDict()) return;
        PlistDict targetDict = target.toDict();
        entries.toDict().forEach(
            [&](const QString& entry, const PlistValue& value) { targetDict.set(entry, value); });
    });
    // target and data are the same dictionary, so the merge has to be finished before clear().
    // Refilling it, rather than storing a new one, lets other handles to this style data see the
    // result.
    PlistDict target = *data;
    target.clear();
    merged.deepCopy().forEach(
        [&](const QString& key, const PlistValue& value) { target.set(key, value); });
}

// ---- dictionary lists ----

void TRStyleManager::rebuildDictWithTemplateArray(const PlistArray& templates, bool isDefault) {
    const QString sectionName = dictionarySection();
    // Default data is not matched with the installed dictionaries; only its paths are brought to
    // standard form, directly in the records.
    if (isDefault) {
        for (const PlistValue& t : templates) {
            const auto data = styleDataOf(t);
            if (!data) continue;
            for (PlistDict record : dictionaryRecords(data->value(sectionName).toDict())) {
                record.set(kPath, standardizePath(record.value(kPath).toString()));
            }
        }
        return;
    }

    const PlistArray all = _dictionaries ? _dictionaries->allSortedInitDics() : PlistArray();
    // Installed records of kind 1 get TRUse true and other kinds false; records kept from a
    // template retain their own setting.
    for (const PlistValue& r : all) {
        if (r.isDict()) r.toDict().set(kUse, r.toDict().value(kKind).toInt() == 1);
    }
    const QString userFolder = standardizePath(editionWorkspace().userFolderPath());

    for (const PlistValue& t : templates) {
        const auto data = styleDataOf(t);
        if (!data) continue;
        const PlistValue listValue = data->value(sectionName);

        // Used when the template has no record of kind 1 to take a colour from; in the stored form
        // this is opaque black.
        PlistValue systemColor = QStringLiteral("0x00000000");
        QList<PlistDict> kept;
        if (listValue.isDict()) {
            for (const PlistDict& record : dictionaryRecords(listValue.toDict())) {
                const qint64 kind = record.value(kKind).toInt();
                if (kind == 2 || kind == 3) {
                    const QString folder = standardizePath(
                        parentFolder(standardizePath(record.value(kPath).toString())));
                    if (folder.toUtf8() != userFolder.toUtf8()) continue;  // another user's
                }
                // The kind 1 record itself is replaced by the installed one further down; its
                // colour is the part carried over.
                if (kind == 1) systemColor = record.value(kColor);
                kept.append(record);
            }
        }

        // Each template gets its own copies of the installed records: a colour set on one
        // template's system dictionary must not show in another's.
        PlistArray available = all.deepCopy();
        QList<PlistDict> result;
        // The template's own order and settings win: kept records come first, and an installed
        // record with the same path apart from the extension is removed so that it is not listed
        // twice. Records whose file no longer exists drop out.
        for (PlistDict record : kept) {
            const QString path = standardizePath(record.value(kPath).toString());
            if (!fileExists(path) || record.value(kKind).toInt() == 1) continue;
            record.set(kPath, path);
            result.append(record);
            const QString stem = withoutExtension(path);
            for (qsizetype k = 0; k < available.size(); ++k) {
                const QString other =
                    standardizePath(available.at(k).toDict().value(kPath).toString());
                if (withoutExtension(other) == stem) {
                    available.removeAt(k);
                    break;
                }
            }
        }
        for (const PlistValue& r : available) {
            if (r.isDict()) result.append(r.toDict());
        }

        // A template without a list of its own (every shipped one) gets the installed
        // dictionaries too: a new style starts with the system dictionary in use.
        if (!listValue.isDict() && all.isEmpty()) continue;
        PlistDict list = listValue.isDict() ? listValue.toDict() : PlistDict(*data).ensureDict(sectionName);
        // Old numbers go first: if five records became three, 03 and 04 would otherwise stay and
        // be read as part of the list. The records themselves live on in result.
        TRPreference::removeNumberedEntries(list, kDic);
        for (qsizetype n = 0; n < result.size(); ++n) {
            PlistDict record = result.at(n);
            if (record.value(kKind).toInt() == 1) record.set(kColor, systemColor);
            list.set(TRPreference::numberedEntry(kDic, static_cast<int>(n)), record);
        }
    }
}

void TRStyleManager::rebuildDictForAllTemplates() {
    if (const auto templates = _docPref->styleTemplateArray())
        rebuildDictWithTemplateArray(*templates, false);
}

// ---- translation-memory lists ----

void TRStyleManager::rebuildTransMemDBWithTemplateArray(const PlistArray& templates) {
    const TRWorkspace workspace;
    const QString commonDic = workspace.commonDicFolderPath();
    const QString userCommon = workspace.userCommonFolderPath();
    const QString ty2 = QStringLiteral("ty2");

    for (const PlistValue& t : templates) {
        const auto data = styleDataOf(t);
        if (!data) continue;
        const PlistValue oldSection = data->value(kDataBase);

        QList<DataBaseItem> items;
        for (DataBaseItem item : dataBaseItems(oldSection)) {
            const QString file = withExtension(lastComponent(item.path), ty2);
            // Each path is rebuilt by kind. Kind 0 goes to the common dictionary folder under its
            // file name, so "/old/x.abc" becomes x.ty2 there. Kinds 1 and 2 move to the user's
            // common folder only if the old path counts as a user path and the file is already
            // there; otherwise just the extension changes. Other kinds keep their path.
            if (item.kind == 0) {
                item.path = commonDic + QLatin1Char('/') + file;
            } else if (item.kind == 1 || item.kind == 2) {
                const QString moved = userCommon + QLatin1Char('/') + file;
                item.path = TRWorkspace::isUserTMDBPath(item.path) && fileExists(moved)
                                ? moved
                                : withExtension(item.path, ty2);
            }
            if (fileExists(item.path)) items.append(item);
        }
        if (items.isEmpty()) {
            // Every template names at least one database: the default template's list.
            if (const auto base = readTemplateResource(QStringLiteral("Default"))) {
                if (const auto baseData = styleDataOf(*base))
                    items = dataBaseItems(baseData->value(kDataBase));
            }
        }

        // The section is built new, so beyond the open directory and the numbered items nothing of
        // the old one survives. Numbering starts at 00 again and closes gaps: if 01 was dropped
        // from 00 to 02, the old 02 becomes 01, where a reader that stops at the first gap still
        // finds it.
        PlistDict section;
        const PlistValue openDirectory =
            oldSection.isDict() ? oldSection.toDict().value(kOpenDirectory) : PlistValue();
        section.set(kOpenDirectory, openDirectory.isNull() ? PlistValue(QString()) : openDirectory);
        for (qsizetype i = 0; i < items.size(); ++i) {
            const int n = static_cast<int>(i);
            const DataBaseItem& item = items.at(i);
            section.set(TRPreference::numberedEntry(kItemKind, n), item.kind);
            section.set(TRPreference::numberedEntry(kItemComment, n),
                        item.comment.isNull() ? PlistValue(QString()) : item.comment);
            section.set(TRPreference::numberedEntry(kItemName, n),
                        item.name.isNull() ? PlistValue(QString()) : item.name);
            section.set(TRPreference::numberedEntry(kItemPath, n), item.path);
        }
        PlistDict styleData = *data;
        styleData.set(kDataBase, section);
    }
}

void TRStyleManager::rebuildTransMemDBForAllTemplates() {
    if (const auto templates = _docPref->styleTemplateArray())
        rebuildTransMemDBWithTemplateArray(*templates);
}

// ---- defaults and new templates ----

std::optional<PlistDict> TRStyleManager::makeDefaultValuesWithStyleTemplate(
    const std::optional<PlistDict>& styleTemplate) {
    if (!styleTemplate) return std::nullopt;
    // For a preset the defaults come from the shipped original, not from the template passed in,
    // which may hold the user's edits. The copy keeps the completion step from changing the cached
    // preset.
    if (styleTypeWithStyleTemplate(styleTemplate) == kStyleTypePreset) {
        const PlistValue signature = styleTemplate->value(kSignature);
        for (const PlistDict& preset : systemStyleTemplates()) {
            if (preset.value(kSignature) != signature) continue;
            const PlistDict copy = preset.deepCopy();
            complementStyleDataWithTemplate(copy, true);
            return styleDataOf(copy);
        }
        return std::nullopt;
    }
    return styleDataOf(makeNewStyleTemplate(true));
}

// With isDefault true the dictionary list stays as shipped apart from standard paths; with false
// it is matched with the installed dictionaries. The new template is only returned: adding it to
// the database is up to the caller.
PlistDict TRStyleManager::makeNewStyleTemplate(bool isDefault) {
    std::optional<PlistDict> base = readTemplateResource(QStringLiteral("Default"));
    PlistDict styleTemplate = base ? base->deepCopy()
                                   : PlistDict{{kStyleName, QString()},
                                               {kStyleType, QStringLiteral("User")},
                                               {kSignature, QString()},
                                               {kStyleData, PlistDict()}};
    // The completion steps skip a template without a style data dictionary, and
    // makeDefaultValuesWithStyleTemplate() would then return nullopt.
    if (!styleTemplate.value(kStyleData).isDict()) styleTemplate.set(kStyleData, PlistDict());
    complementStyleDataWithTemplate(styleTemplate, isDefault);
    return styleTemplate;
}
