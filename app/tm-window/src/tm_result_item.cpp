/*
 * Turns one translation memory hit, as the manager returned it, into what a result table shows and
 * sorts by. Texts are decoded from Shift-JIS on each call, and when the hit carries an adapted
 * original, the sentence, its translation and the mark ranges all switch to the adapted set
 * together. valueForKey ties the column keys to the getters, and the sort descriptor compares two
 * items through it. deleteFromMemory goes back to the manager and changes the memory itself.
 */
#include "wb/tmwindow/tm_result_item.h"

#include <QStringList>

#include "wb/textconv.h"
#include "wb/tmwindow/tm_registration.h"

namespace wb::tmwindow {

namespace {
QString fromSjis(const std::string& s) { return sjis2unicode(s.data(), qsizetype(s.size())); }
}  // namespace

// Kind 0x100 counts as 100 and kinds 0x10 and 0x20 as 0, whatever their points. Points above 100
// are read as hundredths: 8550 gives 85, while 100 stays 100 and 85 stays 85.
int TMResultItem::ruijiValue() const {
    if (hit_.kind == 0x100) return 100;
    if (hit_.kind == 0x10 || hit_.kind == 0x20) return 0;
    return hit_.point > 100 ? hit_.point / 100 : hit_.point;
}

QString TMResultItem::orignalSentense() const {
    return fromSjis(hit_.orgSearchResult.empty() ? hit_.orgSent : hit_.orgSearchResult);
}

QString TMResultItem::translatedSentense() const {
    // The test is on the original, not on traSearchResult, so that the translation comes from the
    // same pair as the original shown.
    return fromSjis(hit_.orgSearchResult.empty() ? hit_.traSent : hit_.traSearchResult);
}

std::vector<UnderlineRange> TMResultItem::originalUnderlines(EditionKind edition) const {
    if (!(hit_.kind & (0x200 | 0x400))) return {};
    // The ranges belong to the text shown: the adapted original when there is one.
    const bool adapted = !hit_.orgSearchResult.empty();
    return underlineRanges(adapted ? hit_.orgSearchResult.c_str() : hit_.orgSent.c_str(),
                           adapted ? hit_.orgSearchResultPhrs : hit_.orgPhrs, 0, edition);
}

QString TMResultItem::ruiji() const { return QStringLiteral("%1%").arg(ruijiValue()); }

QString TMResultItem::registedDate() const { return dateText(long(hit_.date)); }

QString TMResultItem::flag() const { return hit_.info ? QStringLiteral("H") : QStringLiteral("M"); }

QString TMResultItem::creatorName() const { return fromSjis(hit_.author); }
QString TMResultItem::documentName() const { return fromSjis(hit_.title); }
QString TMResultItem::comment() const { return fromSjis(hit_.comment); }
QString TMResultItem::memoryFileName() const { return fromSjis(hit_.db); }

std::vector<UnderlineRange> TMResultItem::translationUnderlines() const {
    if (!(hit_.kind & (0x200 | 0x400))) return {};
    const bool adapted = !hit_.orgSearchResult.empty();
    // Counted over the decoded text whatever the edition: translations hold two-byte text.
    return underlineRanges(adapted ? hit_.traSearchResult.c_str() : hit_.traSent.c_str(),
                           adapted ? hit_.traSearchResultPhrs : hit_.traPhrs, 0, EditionKind::JE);
}

std::vector<UnderlineRange> TMResultItem::keywordRanges() const {
    if (!isKeywordHit()) return {};
    const bool adapted = !hit_.orgSearchResult.empty();
    return underlineRanges(adapted ? hit_.orgSearchResult.c_str() : hit_.orgSent.c_str(),
                           adapted ? hit_.orgSearchResultPhrs : hit_.orgPhrs, 0, EditionKind::JE);
}

// The order is tied to valueForKey, whose case numbers are positions in this list: a key moved or
// inserted here must move there too.
const QStringList& TMResultItem::columnKeys() {
    static const QStringList keys = {QStringLiteral("RUIJI"),    QStringLiteral("ORIGINAL"),
                                     QStringLiteral("TRANSLATED"), QStringLiteral("MEMORY"),
                                     QStringLiteral("DATE"),     QStringLiteral("CREATOR"),
                                     QStringLiteral("DOCUMENT"), QStringLiteral("COMMENT"),
                                     QStringLiteral("FLAG")};
    return keys;
}

QVariant TMResultItem::valueForKey(const QString& key) const {
    // An unknown key has index -1 and ends in the default, an invalid QVariant.
    switch (columnKeys().indexOf(key)) {
    case 0: return ruijiValue();
    case 1: return orignalSentense();
    case 2: return translatedSentense();
    case 3: return memoryFileName();
    case 4: return registedDate();
    case 5: return creatorName();
    case 6: return documentName();
    case 7: return comment();
    case 8: return flag();
    default: return {};
    }
}

int TMResultItemSortDescriptor::compare(const TMResultItem& a, const TMResultItem& b) const {
    const QVariant x = a.valueForKey(key), y = b.valueForKey(key);
    // A key that names no column makes the items equal, so a stable sort leaves them as they are.
    if (!x.isValid() || !y.isValid()) return 0;
    int order = 0;
    // Percentages are compared as numbers, since as text "100" would come before "85". 85 against
    // 90 gives 0 - 1 = -1.
    if (x.typeId() == QMetaType::Int) order = (x.toInt() > y.toInt()) - (x.toInt() < y.toInt());
    else order = QString::compare(x.toString(), y.toString(), Qt::CaseSensitive);
    return ascending ? order : -order;
}

// The first negative result wins: begin 0, delete -3, end -1 returns -3. The message is written
// for each non-zero result, positive ones included, but not when there is no manager.
int TMResultItem::deleteFromMemory(QString* message) const {
    if (!manager_) return -1;
    // All three steps, always in this order: the end closes what the beginning prepared.
    int result = manager_->BeginDeleteTaiyaku(&hit_);
    const int deleted = manager_->DeleteTaiyaku(hit_);
    if (result >= 0) result = deleted;
    const int ended = manager_->EndDeleteTaiyaku();
    if (result >= 0 && ended < 0) result = ended;
    if (result != 0 && message) *message = fromSjis(manager_->GetMessage());
    return result;
}

}  // namespace wb::tmwindow
