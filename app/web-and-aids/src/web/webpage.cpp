/*
 * Keeps one page factory for the whole process; until one is set, TRMakeWebPage returns null, so
 * the callers test TRHasWebPageFactory first.
 */
#include "wb/webaids/web/webpage.h"

namespace wb::webaids::web {
namespace {
WebPageFactory& factory() {
    static WebPageFactory installed;
    return installed;
}
}  // namespace

void TRSetWebPageFactory(WebPageFactory f) { factory() = std::move(f); }
bool TRHasWebPageFactory() { return bool(factory()); }
std::unique_ptr<WebPage> TRMakeWebPage(QWidget* parent) {
    return factory() ? factory()(parent) : nullptr;
}

}  // namespace wb::webaids::web
