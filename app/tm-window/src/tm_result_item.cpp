#include "wb/tmwindow/tm_result_item.h"

#include "wb/textconv.h"

namespace wb::tmwindow {

namespace {
QString fromSjis(const std::string& s) { return sjis2unicode(s.data(), qsizetype(s.size())); }
}  // namespace

int TMResultItem::ruijiValue() const {
    if (hit_.kind == 0x100) return 100;
    if (hit_.kind == 0x10 || hit_.kind == 0x20) return 0;
    return hit_.point > 100 ? hit_.point / 100 : hit_.point;
}

QString TMResultItem::orignalSentense() const {
    return fromSjis(hit_.orgSearchResult.empty() ? hit_.orgSent : hit_.orgSearchResult);
}

QString TMResultItem::translatedSentense() const {
    return fromSjis(hit_.orgSearchResult.empty() ? hit_.traSent : hit_.traSearchResult);
}

std::vector<UnderlineRange> TMResultItem::originalUnderlines(EditionKind edition) const {
    if (!(hit_.kind & (0x200 | 0x400))) return {};
    // The ranges belong to the text shown: the adapted original when there is one.
    const bool adapted = !hit_.orgSearchResult.empty();
    return underlineRanges(adapted ? hit_.orgSearchResult.c_str() : hit_.orgSent.c_str(),
                           adapted ? hit_.orgSearchResultPhrs : hit_.orgPhrs, 0, edition);
}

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
