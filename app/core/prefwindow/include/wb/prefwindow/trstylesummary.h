#pragma once
// TRStyleSummary: what the style sheet shows, read-only, of one template's style data: the rows
// and cells of its settings tables (by table and column identifier) and the texts of its summary
// fields. Every text comes from the string table "TRStyle" unless noted; on and off are the
// marks "CircleMark" and "CrossMark". Without style data every table is empty and every field
// blank.
//
// Thread safety: none; build and read on one thread.

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "wb/plist.h"
#include "wb/trpreference.h"

namespace wb::prefs {

class TRStyleSummary {
public:
    enum Table {
        TranslationMethod,  // 8 rows; the options of the edition's translation section
        Specification,      // 44 rows; renderings of "TRTranslateEJ" (English-to-Japanese only)
        Dictionary,         // one row per "TRDic%02d" record of the edition's dictionary section
        GenerateMethod,     // 4 rows of "TRTranslateGenerateMethod"
        SearchMode,         // 6 rows of "TRSearchMode"
        TransMem,           // one row per "TRDataBaseItemName%02d" of "TRDataBase"
    };

    // What the summary needs beyond the style data.
    struct Context {
        bool ej = true;              // the English-to-Japanese edition
        wb::PlistDict yakuModeList;  // "YakuModeEJ.plist" (empty when missing)
        QString fullName;            // the author when the automatic author is on
        QString documentTitle;       // the document name when the automatic name is on
        QDateTime now;               // the date when the automatic date is on
    };

    TRStyleSummary(const std::optional<wb::PlistDict>& styleData, Context context);
    TRStyleSummary(const TRStyleSummary&) = delete;
    TRStyleSummary& operator=(const TRStyleSummary&) = delete;

    // The column identifiers of each table, in display order.
    static QStringList columns(Table table);
    // The header text of a column identifier.
    static QString columnTitle(const QString& column);
    // The 44 entries of the specification table, in row order.
    static const QStringList& specificationEntries();

    int rowCount(Table table) const;
    // The text of a cell; empty outside the table or for an unknown column.
    QString cell(Table table, int row, const QString& column) const;
    // The colour a cell is drawn in: the record's colour in the dictionary table's "Color"
    // column; invalid elsewhere.
    QColor cellColor(Table table, int row, const QString& column) const;

    // Translation: "TRAcronymTran" and the item it names (empty when outside its list).
    int acronymIndex() const;
    QString acronym() const;
    // Dictionaries: the learning mark, and the colour of the learning dictionary.
    QString useLearnDict() const;
    QColor learnDictColor() const;
    // Search mode: "ShowResult"/"NotShowResult" for the translation and the registration details.
    QString searchResultTranFlag() const;
    QString searchResultRegInfoFlag() const;
    // Registration details.
    QString regInfoAuthor() const;
    QString regInfoDate() const;
    QString regInfoDocumentName() const;
    QString regInfoComment() const;
    QString regInfoTranFlag() const;
    QString regInfoHideConfirmation() const;
    QString regInfoAutoRegistOnClose() const;
    QString regInfoAuthorAutoFlag() const;
    QString regInfoDateAutoFlag() const;
    QString regInfoDocumentNameAutoFlag() const;

    // The on and off marks.
    static QString mark(bool on);

private:
    QString translationMethodCell(int row, const QString& column) const;
    QString specificationCell(int row, const QString& column) const;
    QString choiceText(const QString& entryKey) const;
    wb::PlistDict dictionaryRecord(int row) const;
    QString dictionarySection() const;

    bool hasData_ = false;
    TRPreference data_;  // the style data as the store's values, read with the store's conversions
    Context context_;
};

}  // namespace wb::prefs
