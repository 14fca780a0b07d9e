/*
 * Fills the application store from two sources: current values from the user defaults, defaults
 * from a resource file plus a newly built template database. Only the current values are written
 * back.
 */
#include "wb/trapppreference.h"

#include "style_keys.h"
#include "wb/plist_xml.h"
#include "wb/settings_resources.h"
#include "wb/trstylemanager.h"

using wb::PlistDict;
using wb::PlistValue;

namespace {

const QString kDefaultsKey = QStringLiteral("TRPreference");

PlistDict loadDefaultValues() {
    bool found = false;
    const QByteArray xml =
        wb::readResource(QStringLiteral("PrefDefaultValues"), QStringLiteral("plist"), &found);
    if (!found) return PlistDict();
    const PlistValue root = wb::readPlistXml(xml);
    if (!root.isDict()) return PlistDict();
    PlistDict defaults = root.toDict();

    PlistDict database = TRStyleManager::createPresetStyleTemplateDatabase();
    const wb::PlistArray templates = database.value(style_keys::kTemplateArray).toArray();
    const qsizetype noStyle = style_keys::indexOfNoStyleTemplate(templates);
    // Without a no-style template the index is one past the end (4 for four templates), so it
    // selects none.
    const qsizetype selected = noStyle >= 0 ? noStyle : templates.size();
    database.set(style_keys::kSelectedIndex, selected);
    defaults.set(QStringLiteral("TRStyleTemplateDatabase"), database);
    return defaults;
}

}  // namespace

TRAppPreference& TRAppPreference::sharedInstance() {
    // Never deleted, so its destructor never saves; changes persist only through an explicit
    // synchronize().
    static TRAppPreference* instance = new TRAppPreference;  // lives for the process
    return *instance;
}

TRAppPreference::TRAppPreference(wb::UserDefaults& userDefaults) : _userDefaults(&userDefaults) {
    const PlistValue stored = userDefaults.object(kDefaultsKey);
    // Falls back to an empty dictionary, not nullopt, because the store ignores writes while it
    // has no values.
    _values = stored.isDict() ? stored.toDict() : PlistDict();
    _defaultValues = loadDefaultValues();
}

TRAppPreference::~TRAppPreference() { synchronize(); }

bool TRAppPreference::synchronize() {
    _userDefaults->setObject(kDefaultsKey, _values ? *_values : PlistDict());
    return _userDefaults->synchronize();
}

std::unique_ptr<TRPreference> TRAppPreference::snapshot() const {
    auto copy = std::make_unique<TRPreference>();
    // setValues() copies deeply, whereas copy() would leave the sections shared with the thread
    // that owns this store.
    copy->setValues(_values);
    copy->setDefaultValues(_defaultValues);
    return copy;
}
