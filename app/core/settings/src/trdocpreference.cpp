/*
 * Holds one document's style settings: working values, default values and a database of style
 * templates, all deep copied from the application preferences on loading. Edits stay in the
 * document until synchronize() writes the values and the database back. Template lookups go from
 * database to template array to one template to its style data, and each step yields nullopt when
 * what it needs is absent or of the wrong type. Selecting a template stores its index in the
 * database and can also load its style data into the working values.
 */
#include "wb/trdocpreference.h"

#include "style_keys.h"

using wb::PlistArray;
using wb::PlistDict;
using wb::PlistValue;

using namespace style_keys;

namespace {

const QString kStyle = QStringLiteral("TRStyle");
const QString kCurrentStyle = QStringLiteral("TRCurrentStyle");
const QString kDefaultStyle = QStringLiteral("TRDefault");
const QString kCustomStyle = QStringLiteral("TRCustom");
const QString kDatabase = QStringLiteral("TRStyleTemplateDatabase");

// Copies deeply so that edits in the document do not reach the application's dictionary. Anything
// but a dictionary, null included, gives nullopt.
std::optional<PlistDict> deepDict(const PlistValue& value) {
    if (!value.isDict()) return std::nullopt;
    return value.toDict().deepCopy();
}

}  // namespace

TRDocPreference::TRDocPreference(TUDocument* document, TRAppPreference& application)
    : TRDocPreference(document, application, NoLoad{}) {
    loadValues();
}

// Leaves the values, the defaults and the database unset, so that copy() and mutableCopy() can
// fill them without first reading the application preferences.
TRDocPreference::TRDocPreference(TUDocument* document, TRAppPreference& application, NoLoad)
    : _document(document), _application(&application) {}

void TRDocPreference::loadValues() {
    const TRAppPreference& app = *_application;
    // TRCurrentStyle holds the name of another entry in the same section: with "TRCustom" stored
    // there the values come from TRStyle/TRCustom, and with no name from TRStyle/TRDefault. The
    // defaults come from TRDefault either way.
    QString name = app.objectForSection(kStyle, kCurrentStyle).toString();
    if (name.isEmpty()) name = kDefaultStyle;
    _values = deepDict(app.objectForSection(kStyle, name));
    _defaultValues = deepDict(app.objectForSection(kStyle, kDefaultStyle));
    _styleTemplateDatabase = deepDict(app.objectForSection(kDatabase));
}

bool TRDocPreference::synchronize() {
    TRAppPreference& app = *_application;
    // A missing and an empty dictionary both count as no settings, because setValues(nullopt)
    // leaves an empty dictionary and not an unset one.
    if (_values && !_values->isEmpty()) {
        app.setObject(kCustomStyle, kStyle, kCurrentStyle);
        app.setObject(*_values, kStyle, kCustomStyle);
    } else {
        // Storing an empty style would hide the default style data from every later document:
        // a document without settings stores none and leaves the default current.
        app.removeObjectForSection(kStyle, kCurrentStyle);
    }
    if (_styleTemplateDatabase) app.setObject(*_styleTemplateDatabase, kDatabase);
    return true;
}

// nullopt is stored as an empty database, not an unset one, so setSelectedIndex() has a dictionary
// to write to afterwards.
void TRDocPreference::setStyleTemplateDatabase(const std::optional<PlistDict>& database) {
    _styleTemplateDatabase = database ? database->deepCopy() : PlistDict();
}

std::optional<PlistArray> TRDocPreference::styleTemplateArray() const {
    if (!_styleTemplateDatabase) return std::nullopt;
    const PlistValue array = _styleTemplateDatabase->value(kTemplateArray);
    if (!array.isArray()) return std::nullopt;
    return array.toArray();
}

int TRDocPreference::styleTemplateCount() const {
    const auto array = styleTemplateArray();
    return array ? static_cast<int>(array->size()) : 0;
}

QStringList TRDocPreference::styleTemplateNameArray() const {
    QStringList names;
    if (const auto array = styleTemplateArray()) {
        for (const PlistValue& t : *array) names.append(t.toDict().value(kStyleName).toString());
    }
    return names;
}

std::optional<PlistDict> TRDocPreference::styleTemplateAtIndex(qsizetype index) const {
    const auto array = styleTemplateArray();
    if (!array || index < 0 || index >= array->size()) return std::nullopt;
    const PlistValue t = array->at(index);
    if (!t.isDict()) return std::nullopt;
    return t.toDict();
}

std::optional<PlistDict> TRDocPreference::styleDataAtIndex(qsizetype index) const {
    const auto t = styleTemplateAtIndex(index);
    if (!t) return std::nullopt;
    const PlistValue data = t->value(kStyleData);
    if (!data.isDict()) return std::nullopt;
    return data.toDict();
}

int TRDocPreference::selectedStyleTemplateIndex() const {
    if (!_styleTemplateDatabase) return 0;
    const qint64 stored = _styleTemplateDatabase->value(kSelectedIndex).toInt();
    const auto array = styleTemplateArray();
    const qsizetype count = array ? array->size() : 0;
    // With three templates a stored 2 is returned as it is; a stored 3 or -1 is out of range and
    // goes on to the fallback.
    if (stored >= 0 && stored < count) return static_cast<int>(stored);
    // The stored index names no template (a damaged or foreign file): fall back to the
    // no-style template, which every completed database holds, or to the first template.
    const qsizetype noStyle = array ? indexOfNoStyleTemplate(*array) : -1;
    if (noStyle >= 0) return static_cast<int>(noStyle);
    return 0;
}

std::optional<PlistDict> TRDocPreference::selectedStyleTemplate() const {
    return styleTemplateAtIndex(selectedStyleTemplateIndex());
}

std::optional<PlistDict> TRDocPreference::selectedStyleData() const {
    return styleDataAtIndex(selectedStyleTemplateIndex());
}

void TRDocPreference::setSelectedIndex(qsizetype index) {
    if (_styleTemplateDatabase) _styleTemplateDatabase->set(kSelectedIndex, index);
}

// Unlike changeStyleTemplateIndex(), which only stores the index, this also replaces the working
// values with a copy of the template's style data.
void TRDocPreference::selectStyleTemplateAtIndex(qsizetype index) {
    if (index < 0 || index >= styleTemplateCount()) return;
    setSelectedIndex(index);
    // A template without style data leaves the document no settings of its own: every read
    // then falls back to the defaults rather than to the template selected before.
    setValues(selectedStyleData());
}

void TRDocPreference::changeStyleTemplateIndex(qsizetype index) {
    if (index < 0 || index >= styleTemplateCount()) return;
    setSelectedIndex(index);
}

std::unique_ptr<TRPreference> TRDocPreference::copy() const {
    std::unique_ptr<TRDocPreference> result(
        new TRDocPreference(_document, *_application, NoLoad{}));
    copyInto(*result);
    // The copy gets a new top-level dictionary: a key added or removed in one does not show in the
    // other, while nested containers such as the template array stay shared.
    if (_styleTemplateDatabase) {
        PlistDict database;
        _styleTemplateDatabase->forEach(
            [&](const QString& key, const PlistValue& value) { database.set(key, value); });
        result->_styleTemplateDatabase = database;
    }
    return result;
}

// Differs from copy() in the database alone, which is deep copied so that its templates can be
// edited independently; the values go through the same copyInto().
std::unique_ptr<TRPreference> TRDocPreference::mutableCopy() const {
    std::unique_ptr<TRDocPreference> result(
        new TRDocPreference(_document, *_application, NoLoad{}));
    copyInto(*result);
    if (_styleTemplateDatabase) result->_styleTemplateDatabase = _styleTemplateDatabase->deepCopy();
    return result;
}
