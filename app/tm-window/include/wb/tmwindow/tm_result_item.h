#pragma once
// TMResultItem: one row of the memory window's hit table. It owns a copy of its hit (the
// stored pair and the texts adapted to the query), so a row stays valid whatever the next
// search does, and it keeps the manager that found it, through which the hit is deleted.
//
// Main thread only; the manager's deletion must not run while a search uses it.

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "transmem/manager/tm_mgr.h"
#include "wb/edition.h"
#include "wb/tmwindow/tm_helpers.h"

namespace wb::tmwindow {

class TMResultItem {
public:
    TMResultItem(TaiyakuInfo hit, std::shared_ptr<NTMMgr> manager)
        : hit_(std::move(hit)), manager_(std::move(manager)) {}

    const TaiyakuInfo& hit() const { return hit_; }
    // The similarity in percent: exact hits 100, keyword and wildcard hits 0, else the
    // hit's points (stored in hundredths above 100).
    int ruijiValue() const;
    // The shown texts: the adapted ones, or the stored pair when nothing adapted it.
    QString orignalSentense() const;
    QString translatedSentense() const;
    // The characters of orignalSentense() that a pattern or similar hit matched, to be
    // underlined (UTF-16 ranges of that text); none for other kinds.
    std::vector<UnderlineRange> originalUnderlines(EditionKind edition) const;

    // The similarity as shown ("87%").
    QString ruiji() const;
    // The registration time, local ("2006/03/07 09:05:00").
    QString registedDate() const;
    // "H" for a human translation, "M" for a machine one.
    QString flag() const;
    QString creatorName() const;
    QString documentName() const;
    QString comment() const;
    QString memoryFileName() const;
    // The characters to mark in each shown text: the matched ones of a pattern or similar hit
    // (underlined, both texts), the keyword of a keyword hit (coloured, the original only).
    std::vector<UnderlineRange> translationUnderlines() const;
    std::vector<UnderlineRange> keywordRanges() const;
    bool isKeywordHit() const { return hit_.kind == 0x10; }
    // The value of a column ("RUIJI" a number, the others texts); invalid for another key.
    QVariant valueForKey(const QString& key) const;
    // The column keys, in the table's order.
    static const QStringList& columnKeys();

    // Deletes the hit from its memory: 0 done, else the manager's code, with its message in
    // `message`.
    int deleteFromMemory(QString* message) const;

private:
    TaiyakuInfo hit_;
    std::shared_ptr<NTMMgr> manager_;
};

// Orders rows by one column: texts literally, the similarity as a number; an unknown key
// leaves them as they are.
struct TMResultItemSortDescriptor {
    QString key;
    bool ascending = true;
    // Negative, 0 or positive as a sorts before, with or after b.
    int compare(const TMResultItem& a, const TMResultItem& b) const;
};

}  // namespace wb::tmwindow
