#pragma once
// Style templates. A template is a dictionary {"StyleName", "StyleType" ("NoStyle", "System"
// for a preset, "User"), "Signature", "StyleData" (section -> entry -> value)}; a document keeps
// a database of them in its TRDocPreference, one selected, whose style data are the document's
// settings.
//
// TRStyleManager applies, completes and repairs the templates of one document store:
//  - puts the shipped no-style template and presets first, in preset order, keeping the
//    selection;
//  - completes every template's style data from the application's default style
//    ("TRStyle"/"TRDefault" of the application defaults);
//  - rebuilds each template's dictionary list against the installed dictionaries and moves its
//    translation-memory list to the current user's folders, dropping files that are gone.
//
// Resources (wb/settings_resources.h): "SystemStyleList.plist" (the presets' resource names in
// order), one "<name>.trStyle" per preset, "NoStyle.trStyle" and "Default.trStyle" (the base
// of new user templates and the defaults of every template that is not a shipped preset).
//
// Thread safety: main thread only.

#include <QList>
#include <optional>

#include "wb/plist.h"

class TRDocPreference;

// The installed dictionaries of a new style (the dictionary manager's allSortedInitDics): the
// default user dictionary first, then the other user and option dictionaries, then the system
// dictionary. Each record has at least "TRPath", "TRKind", "TRUse" and "TRColor".
class TRInitDicsProvider {
public:
    virtual ~TRInitDicsProvider() = default;
    virtual wb::PlistArray allSortedInitDics() = 0;
};

class TRStyleManager {
public:
    // Style type codes.
    enum StyleType : int {
        kStyleTypeNone = -1,    // no template, or an unknown "StyleType"
        kStyleTypeNoStyle = 0,  // the no-style template
        kStyleTypePreset = 1,   // a preset shipped with this installation
        kStyleTypeUser = 2,     // a user template
        kStyleTypeForeign = 3,  // a preset this installation does not ship
    };

    // Works on `preference` (not owned; it must outlive the manager). `dictionaries` (not owned,
    // may be null: then no dictionary is known to be installed) gives the installed
    // dictionaries when lists are rebuilt.
    explicit TRStyleManager(TRDocPreference& preference,
                            TRInitDicsProvider* dictionaries = nullptr);
    void setInitDicsProvider(TRInitDicsProvider* dictionaries) { _dictionaries = dictionaries; }

    // The shipped presets in preset order, read once (again only when the resource folder is
    // replaced). Shared: callers copy a template before changing it. A listed preset without a
    // file is left out.
    static QList<wb::PlistDict> systemStyleTemplates();
    // A new no-style template (a built-in one when the file is missing).
    static wb::PlistDict createNoStyleTemplate();
    // {no-style template, copies of the presets...}, selected index 0.
    static wb::PlistDict createPresetStyleTemplateDatabase();
    static int styleTypeWithStyleTemplate(const std::optional<wb::PlistDict>& styleTemplate);

    // Forwarded to the document store.
    std::optional<wb::PlistDict> styleTemplateAtIndex(qsizetype index) const;
    std::optional<wb::PlistDict> styleDataAtIndex(qsizetype index) const;
    int selectedStyleTemplateIndex() const;
    void selectStyleTemplateAtIndex(qsizetype index);
    void changeStyleTemplateIndex(qsizetype index);
    std::optional<wb::PlistDict> selectedStyleTemplate() const;
    std::optional<wb::PlistDict> selectedStyleData() const;
    std::optional<wb::PlistArray> styleTemplateArray() const;
    QStringList styleTemplateNameArray() const;

    // Selects template `index` and makes its style data the store's values and its defaults
    // (makeDefaultValuesWithStyleTemplate) the store's defaults. An index that names no
    // template changes nothing.
    void applyStyleTemplateAtIndex(qsizetype index);
    void applyCurrentStyleTemplate();
    // The selected template's style data <- a deep copy of the store's current values.
    void syncWorkStyleDataToCurTemplate();

    // Puts the no-style template and the shipped presets first, in order (adding those that
    // are missing, keeping the stored style data of those present), keeps the selection on
    // the same template (the no-style template when it is gone), then completes every
    // template.
    void complementStyleTemplateDatabase();
    // Completes the selected template only.
    void complementCurrentStyleData();
    void complementStyleDataWithTemplate(const wb::PlistDict& styleTemplate, bool isDefault);
    // For each template: rebuilds the dictionary list, then the translation-memory list, then
    // merges its style data over the default style (entries replaced whole; sections the
    // default style lacks are dropped). Without a default style the merge is skipped.
    void complementStyleDataWithTemplateArray(const wb::PlistArray& templates, bool isDefault);

    // isDefault: only standardizes every record's "TRPath". Otherwise keeps the template's own
    // user and option dictionaries whose files exist (user dictionaries only from the current
    // user's folder), then every other installed dictionary not in use, the system dictionary
    // last in the template's system colour.
    void rebuildDictWithTemplateArray(const wb::PlistArray& templates, bool isDefault);
    void rebuildDictForAllTemplates();
    // Moves each database to the current folders (common dictionary folder for kind 0, the
    // user's Common folder for kinds 1 and 2, extension "ty2"), keeps those that exist, and
    // falls back to the default-template file's list when none does.
    void rebuildTransMemDBWithTemplateArray(const wb::PlistArray& templates);
    void rebuildTransMemDBForAllTemplates();

    // The defaults that go with a template: a shipped preset's own completed data for a preset,
    // the completed default-template file for anything else; nullopt for no template or an
    // unknown preset signature.
    std::optional<wb::PlistDict> makeDefaultValuesWithStyleTemplate(
        const std::optional<wb::PlistDict>& styleTemplate);
    // A new template from the default-template file, completed.
    wb::PlistDict makeNewStyleTemplate(bool isDefault);

    // A path in standard form: "~" expanded, "." and ".." and repeated slashes removed.
    static QString standardizePath(const QString& path);

private:
    void mergeOverDefaultStyle(const wb::PlistDict& styleTemplate) const;

    TRDocPreference* _docPref;
    TRInitDicsProvider* _dictionaries;
};
