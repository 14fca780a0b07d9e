#pragma once
// TRDocPreference: the preference store of one open document, its style.
//
// loadValues() takes the style from the application store: the current values from
// "TRStyle"/<"TRStyle"/"TRCurrentStyle", else "TRDefault">, the defaults from
// "TRStyle"/"TRDefault", and the template database from the section
// "TRStyleTemplateDatabase". synchronize() writes the style back: the document's values
// dictionary itself becomes "TRStyle"/"TRCustom" (so later changes show there until another
// document stores its own) and "TRCurrentStyle" names it; the template database dictionary
// itself becomes "TRStyleTemplateDatabase". A document whose values are empty stores no style.
//
// The template database is {"TRTemplateArray": [template, ...], "TRSelectedTemplateIndex": n}.
// A selected index that does not name a template (stored data can hold anything) reads as the
// no-style template's position, or 0.
//
// Thread safety: main thread only.

#include <QStringList>
#include <memory>
#include <optional>

#include "wb/trapppreference.h"

class TUDocument;

class TRDocPreference : public TRPreference {
public:
    // Keeps the document (not owned; may be null in tools and tests) and loads the style from
    // `application`, which must outlive this store.
    explicit TRDocPreference(TUDocument* document,
                             TRAppPreference& application = TRAppPreference::sharedInstance());

    TUDocument* document() const { return _document; }
    TRAppPreference& application() const { return *_application; }

    void loadValues();
    // Always true: the application store is written later by its own synchronize().
    bool synchronize() override;

    // The database dictionary itself (shared handle); nullopt when there is none.
    const std::optional<wb::PlistDict>& styleTemplateDatabase() const {
        return _styleTemplateDatabase;
    }
    // Replaces it by a deep copy of `database`.
    void setStyleTemplateDatabase(const std::optional<wb::PlistDict>& database);

    // The template array itself; nullopt when the database has none.
    std::optional<wb::PlistArray> styleTemplateArray() const;
    int styleTemplateCount() const;
    // Every template's "StyleName", in order.
    QStringList styleTemplateNameArray() const;
    // nullopt when index is not a template's index.
    std::optional<wb::PlistDict> styleTemplateAtIndex(qsizetype index) const;
    std::optional<wb::PlistDict> styleDataAtIndex(qsizetype index) const;
    // The selected index, made valid as described above.
    int selectedStyleTemplateIndex() const;
    std::optional<wb::PlistDict> selectedStyleTemplate() const;
    std::optional<wb::PlistDict> selectedStyleData() const;
    // When index names a template: selects it and makes its style data the current values
    // (empty values when it has none).
    void selectStyleTemplateAtIndex(qsizetype index);
    // When index names a template: selects it; values untouched.
    void changeStyleTemplateIndex(qsizetype index);

    // The base copies, with the same document and application store and a copy of the template
    // database: top-level for copy(), deep for mutableCopy().
    std::unique_ptr<TRPreference> copy() const override;
    std::unique_ptr<TRPreference> mutableCopy() const override;

private:
    struct NoLoad {};
    TRDocPreference(TUDocument* document, TRAppPreference& application, NoLoad);
    void setSelectedIndex(qsizetype index);

    TUDocument* _document;
    TRAppPreference* _application;
    std::optional<wb::PlistDict> _styleTemplateDatabase;
};
