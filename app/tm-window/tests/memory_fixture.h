#pragma once
// Test memories: a new memory file holding the given pairs.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <cstdlib>
#include <ctime>
#include <utility>
#include <vector>

#include "transmem/manager/tm_mgr.h"
#include "wb/tmwindow/tm_helpers.h"

namespace wb::tmwindow::testing {

// Stores the pairs (original, translation) in the memory at `path` (made when missing), the
// originals in language `lang` (1 English, 2 Japanese).
inline void storePairs(const QString& path, const std::vector<std::pair<QString, QString>>& pairs,
                       int lang = 1) {
    NTMMgr m;
    const QByteArray base = databasePathForManager(path);
    const char* list[] = {base.constData()};
    ASSERT_EQ(m.SetSearchDB(list, 1), 1);
    ASSERT_EQ(m.SetRegistDB(0), 0);
    for (const auto& [org, tra] : pairs) {
        ntaiyaku::TaiyakuInput in;
        const std::string o = String2SJIS(org).toStdString(), t = String2SJIS(tra).toStdString();
        in.original = ntaiyaku::Sentence(o.c_str(), lang, 1);
        in.translated = ntaiyaku::Sentence(t.c_str(), 3 - lang, 1);
        ASSERT_EQ(m.RegistTaiyaku(in, false), 1) << org.toStdString();
    }
    m.CloseAll();
}

inline void makeMemory(const QString& path, const std::vector<std::pair<QString, QString>>& pairs,
                       int lang = 1) {
    ASSERT_EQ(createNewDataBase(path, "m", ""), 0);
    storePairs(path, pairs, lang);
}

// Sets the time zone for the lifetime of the object.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (old_.isEmpty()) unsetenv("TZ");
        else setenv("TZ", old_.constData(), 1);
        tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    QByteArray old_;
};

}  // namespace wb::tmwindow::testing
