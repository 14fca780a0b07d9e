#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "abbrev.h"
#include "plane_text_rep.h"
#include "wb/trsdata.h"

TEST(Debug, Dump) {
    const char* text = std::getenv("SEGTEXT");
    if (!text) GTEST_SKIP();
    fendrel::CAbbrevLists lists;
    TRPlaneTextRep rep(&lists);
    rep.setAbbLibPaths(WB_DATA_DIR);
    std::vector<TRSData*> out;
    int lang = std::getenv("SEGLANG") ? 1 : 0;
    int rc = rep.getSDatas(out, text, lang);
    std::printf("rc=%d\n", rc);
    for (auto* r : out) {
        auto esc = [](const char* t) {
            std::string o;
            if (!t) return std::string("(null)");
            for (; *t; ++t) o += *t == '\n' ? std::string("\\n") : *t == '\t' ? std::string("\\t") : std::string(1, *t);
            return o;
        };
        std::printf("[%d k%d] <%s> tran=<%s>\n", r->_status, r->_kind, esc(r->_origTextBuffer).c_str(),
                    esc(r->_tranTextBuffer).c_str());
        freeSData(r);
    }
}
