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
