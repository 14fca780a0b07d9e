#pragma once
// TMResultItem: one row of the memory window's hit table. It owns a copy of its hit (the
// stored pair and the texts adapted to the query), so a row stays valid whatever the next
// search does, and it keeps the manager that found it, through which the hit is deleted.
//
// Main thread only; the manager's deletion must not run while a search uses it.

#include <QString>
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

    // Deletes the hit from its memory: 0 done, else the manager's code, with its message in
    // `message`.
    int deleteFromMemory(QString* message) const;

private:
    TaiyakuInfo hit_;
    std::shared_ptr<NTMMgr> manager_;
};

}  // namespace wb::tmwindow
