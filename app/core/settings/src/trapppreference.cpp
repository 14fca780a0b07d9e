#include "wb/trapppreference.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "wb/edition.h"
#include "wb/plist_xml.h"
#include "wb/settings_resources.h"
#include "wb/trstylemanager.h"

using wb::PlistDict;
using wb::PlistValue;

namespace {

const QString kDefaultsKey = QStringLiteral("TRPreference");

PlistDict readDefaultsFile() {
    const QString path = TRAppPreference::storePath();
    if (!QFileInfo::exists(path)) return PlistDict();
    const PlistValue root = wb::readPlistFile(path);
    return root.isDict() ? root.toDict() : PlistDict();
}

PlistDict loadDefaultValues() {
    bool found = false;
    const QByteArray xml =
        wb::readResource(QStringLiteral("PrefDefaultValues"), QStringLiteral("plist"), &found);
    if (!found) return PlistDict();
    const PlistValue root = wb::readPlistXml(xml);
    if (!root.isDict()) return PlistDict();
    PlistDict defaults = root.toDict();

    PlistDict database = TRStyleManager::createPresetStyleTemplateDatabase();
    const wb::PlistArray templates = database.value(QStringLiteral("TRTemplateArray")).toArray();
    qsizetype selected = templates.size();
    for (qsizetype i = 0; i < templates.size(); ++i) {
        if (templates.at(i).toDict().value(QStringLiteral("Signature")).toString() ==
            QLatin1String("NoStyle")) {
            selected = i;
            break;
        }
    }
    database.set(QStringLiteral("TRSelectedTemplateIndex"), selected);
    defaults.set(QStringLiteral("TRStyleTemplateDatabase"), database);
    return defaults;
}

}  // namespace

TRAppPreference& TRAppPreference::sharedInstance() {
    static TRAppPreference* instance = new TRAppPreference;  // lives for the process
    return *instance;
}

QString TRAppPreference::storePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/workbench/") + wb::Edition::programName() + QStringLiteral(".plist");
}

TRAppPreference::TRAppPreference() {
    const PlistValue stored = readDefaultsFile().value(kDefaultsKey);
    _values = stored.isDict() ? stored.toDict().deepCopy() : PlistDict();
    _defaultValues = loadDefaultValues();
}

TRAppPreference::~TRAppPreference() { synchronize(); }

bool TRAppPreference::synchronize() {
    PlistDict file = readDefaultsFile();
    file.set(kDefaultsKey, _values ? *_values : PlistDict());
    const QString path = storePath();
    if (!QDir().mkpath(QFileInfo(path).path())) return false;
    return wb::writePlistFile(path, file, nullptr, 0600);
}

std::unique_ptr<TRPreference> TRAppPreference::snapshot() const {
    auto copy = std::make_unique<TRPreference>();
    copy->setValues(_values);
    copy->setDefaultValues(_defaultValues);
    return copy;
}
