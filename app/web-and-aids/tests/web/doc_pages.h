#pragma once
// For the page-translation tests, benchmark and demo: documentation pages of the machine and
// the bare EJ engine behind the page translator's sentence callback.

#include <QFile>
#include <QString>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "wb/engine/tran_engine_ej.h"
#include "wb/webaids/web/trcorvelcore.h"

namespace wb::webaids::web {

// Up to `wanted` HTML pages of the documentation packages that tools/bootstrap installs, each
// larger than an index page, in path order.
inline std::vector<QString> TRDocPages(std::size_t wanted) {
    std::set<std::string> pages;
    for (const char* package : {"libxml2-doc", "libxslt1-dev"}) {
        for (std::string list : {std::string("/var/lib/dpkg/info/") + package + ".list",
                                 std::string("/var/lib/dpkg/info/") + package + ":amd64.list"}) {
            std::ifstream in(list);
            for (std::string line; std::getline(in, line);)
                if (line.rfind("/usr/share/doc/", 0) == 0 && line.size() > 5 &&
                    line.compare(line.size() - 5, 5, ".html") == 0)
                    pages.insert(line);
        }
    }
    std::vector<QString> out;
    for (const std::string& p : pages) {
        if (QFile(QString::fromStdString(p)).size() < 4000) continue;
        out.push_back(QString::fromStdString(p));
        if (out.size() == wanted) break;
    }
    return out;
}

// The engine with no memory step; one sentence at a time.
class TREngineCorvelTranslator : public TRCorvelTranslator {
public:
    explicit TREngineCorvelTranslator(wb::engine::TRTranEngineEJ& engine) : engine_(engine) {}
    int tmTranslateOrigText(const char*, char*, char*, TRPhrase*, TRPhrase*, uint16_t*) override {
        return -1;
    }
    int translateSimple(const char* orig, const char* pttn, int hint, char* tran, TRPhrase* o,
                        TRPhrase* t) override {
        std::lock_guard lock(mutex_);
        uint32_t length = kTRTextSize;
        return engine_.TS_translateSimple(0, uint16_t(hint), orig, pttn, &length, tran, o, t);
    }

private:
    std::mutex mutex_;
    wb::engine::TRTranEngineEJ& engine_;
};

}  // namespace wb::webaids::web
