/*
 * Loads another edition's preference file into memory in two layers. The application store takes
 * the file's TRPreference dictionary with a built-in resource as defaults; the document store then
 * picks one style out of it, with TRDefault beneath. Loading the document store first reloads the
 * application store it points to, so both change together.
 */
#include "jeverify_preferences.h"

#include <QDir>
#include <QFileInfo>

#include "wb/edition.h"
#include "wb/plist_xml.h"
#include "wb/settings_resources.h"
#include "wb/string_tables.h"
#include "wb/user_defaults.h"

using wb::PlistDict;
using wb::PlistValue;

namespace {

const QString kStyle = QStringLiteral("TRStyle");
const QString kDefaultStyle = QStringLiteral("TRDefault");

// Anything that is not a dictionary, a missing value included, becomes an empty one. The deep copy
// keeps later changes out of the source.
PlistDict dictCopy(const PlistValue& value) {
    return value.isDict() ? deepCopyValue(value).toDict() : PlistDict();
}

}  // namespace

JEVerifyTransAppPreference& JEVerifyTransAppPreference::sharedInstance() {
    static JEVerifyTransAppPreference* instance = new JEVerifyTransAppPreference;  // lives on
    return *instance;
}

JEVerifyTransAppPreference::JEVerifyTransAppPreference() { loadValues(); }

QString JEVerifyTransAppPreference::preferenceFilePath() {
    const QString key = QStringLiteral("PListNameEJ");
    // A failed lookup is recognised by the key coming back as the text.
    QString name = wb::localizedString(QStringLiteral("Product"), key);
    if (name == key) name.clear();  // not in the table
    // The folder the English-to-Japanese edition keeps its file in.
    const QString folder = QFileInfo(wb::UserDefaults::defaultPath(wb::EditionKind::EJ)).absolutePath();
    return name.isEmpty() ? QString() : QDir(folder).filePath(name);
}

void JEVerifyTransAppPreference::loadValues() {
    PlistDict values;
    const QString path = preferenceFilePath();
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        // Read only: a file the edition cannot read either is left for it to deal with.
        const PlistValue root = wb::readPlistFile(path);
        if (root.isDict()) values = dictCopy(root.toDict().value(QStringLiteral("TRPreference")));
    }
    bool found = false;
    const PlistValue defaults = wb::readPlistXml(
        wb::readResource(QStringLiteral("VerifyPrefDefaultValues"), QStringLiteral("plist"), &found));
    // Set even when nothing was read, so a reload after the file has gone drops the earlier
    // values.
    setValues(values);
    setDefaultValues(found ? dictCopy(defaults) : PlistDict());
}

JEVerifyTransDocPreference::JEVerifyTransDocPreference(JEVerifyTransAppPreference& application)
    : application_(&application) {
    loadValues();
}

void JEVerifyTransDocPreference::loadValues() {
    application_->loadValues();
    QString style = application_->stringForSection(kStyle, QStringLiteral("TRCurrentStyle"));
    if (style.isEmpty()) style = kDefaultStyle;
    // A current style that names no stored dictionary gives empty values here, and the TRDefault
    // layer below answers instead.
    setValues(dictCopy(application_->objectForSection(kStyle, style)));
    setDefaultValues(dictCopy(application_->objectForSection(kStyle, kDefaultStyle)));
    __styleTemplateDatabase =
        dictCopy(application_->objectForSection(QStringLiteral("TRStyleTemplateDatabase")));
}
