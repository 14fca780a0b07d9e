// Registering pairs: the date text, the details the preferences give, and one pair written
// into a real memory file (new, already stored, refused).
#include "wb/tmwindow/tm_registration.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "memory_fixture.h"
#include "transmem/manager/tm_mgr.h"
#include "wb/alert.h"
#include "wb/string_tables.h"
#include "wb/textconv.h"
#include "wb/tmwindow/tm_helpers.h"
#include "wb/trpreference.h"

using namespace wb::tmwindow;
using wb::PlistDict;

namespace {

using wb::tmwindow::testing::TimeZone;

// Each search in these tests hands this to TMSearch as its callback; answering 0 each time lets
// the search run to its end.
int neverStop() { return 0; }

// The stored pairs whose original is exactly `original` (in language `lang`).
std::vector<TaiyakuInfo> stored(const QString& path, const QString& original, int lang = 1) {
    // Each lookup opens the file with a manager of its own, so the hits show what has reached the
    // file and not what a writing manager still holds in memory.
    NTMMgr m;
    // The byte array needs a name: list holds a bare pointer into its buffer, which would dangle
    // if the path were converted in a temporary.
    const QByteArray base = databasePathForManager(path);
    const char* list[] = {base.constData()};
    // A memory that does not open gives the same empty vector as a search without hits, so an
    // empty answer does not tell the two apart.
    if (m.SetSearchDB(list, 1) < 0) return {};
    const int n = m.TMSearch(String2SJIS(original).constData(), 0x100, lang, &neverStop);
    std::vector<TaiyakuInfo> hits = m.GetAllTaiyaku();
    // The vector is cut to the count the search reported. A negative count is an error and is
    // raised to 0 first, because a cast to size_t would turn it into a huge size.
    hits.resize(std::size_t(std::max(0, n)));
    m.CloseAll();
    return hits;
}

// Memories hold Shift-JIS bytes; the fields are turned back into Unicode so that they compare
// directly with the literals in the tests.
QString text(const std::string& sjis) { return sjis2unicode(QByteArray::fromStdString(sjis)); }

}  // namespace

TEST(TMRegistration, DateTextIsCheckedAndReadInLocalTime) {
    // The zone must have summer time for the July row to prove anything: 12:00 in Berlin is then
    // 10:00 UTC, and a conversion using the winter offset would read back 13:00.
    TimeZone zone("Europe/Berlin");
    const struct {
        const char* text;
        bool valid;
        const char* readBack;  // the local time it stands for
    } cases[] = {
        {"2024/02/30 10:00:00", true, "2024/03/01 10:00:00"},  // normalised
        {"2024/07/01 12:00:00", true, "2024/07/01 12:00:00"},  // summer time: no hour lost
        {"2024/01/05 23:59:59xyz", true, "2024/01/05 23:59:59"},
        {"2024/01/05 23:59:5", false, nullptr},  // 18 characters
        {"1899/12/31 10:00:00", false, nullptr},
        {"2024/13/01 10:00:00", false, nullptr},
        {"2024/00/01 10:00:00", false, nullptr},
        {"2024-01-01 10:00:00", false, nullptr},
        {"2024/01/32 10:00:00", false, nullptr},
        {"2024/01/01 24:00:00", false, nullptr},
        {"2024/01/01 10:60:00", false, nullptr},
        {"2024/01/01 10:00:60", false, nullptr},
        {"", false, nullptr},
    };
    for (const auto& c : cases) {
        // The check bounds each field by itself, not against the calendar: day 30 passes in
        // February and the conversion carries it over the 29 days of 2024 to 1 March, while day 32
        // is refused. Nineteen characters are needed, and what follows them is ignored.
        const QString t = QString::fromLatin1(c.text);
        EXPECT_EQ(strDate2timetCheck(t), c.valid) << c.text;
        // Refused texts have a null readBack, so the conversion is tried only on texts that passed
        // the check.
        if (c.readBack) EXPECT_EQ(dateText(strDate2timet(t)), c.readBack) << c.text;
    }
}

namespace {

// Shared setup for the registration tests: preferences that can be edited after construction, a
// folder for real memory files, and alerts that are recorded and answered by script. The folder is
// declared first and so destroyed last, after everything that might use a file in it.
struct RegistFixture {
    QTemporaryDir dir;
    TRPreference pref;
    PlistDict values;
    // Answers are queued with answer() before the call that asks: 0 presses OK and 1 Cancel in the
    // replace question. shown() keeps growing through a test, so the counts expected there are
    // running totals.
    wb::ScriptedAlerts alerts;

    RegistFixture() {
        // With these values the author is the fixed "Hanako", the document name is the client
        // window's title when there is one, and the date is the fixed text, chosen as 30 February
        // so that normalising shows.
        values = PlistDict{{"TRDataBase", PlistDict{}},
                           {"TRRegistInfo", PlistDict{{"TRMakePersonChkBtn", false},
                                                      {"TRMakePersonEdit", "Hanako"},
                                                      {"TRDocNameChkBtn", true},
                                                      {"TRDocNameEdit", "fixed.doc"},
                                                      {"TRCommentEdit", "checked"},
                                                      {"TRDateChkBtn", false},
                                                      {"TRDateEdit", "2024/02/30 10:00:00"}}}};
        pref.setValues(values);
        // The dictionary is taken back from the preferences because list() and set() write only to
        // values; without this line their edits would not have to reach what pref reads.
        values = *pref.values();
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Memories with their kinds, in list order.
    void list(const std::vector<std::pair<QString, int>>& entries) {
        // The section is built afresh and replaces the old one whole, so a shorter list leaves no
        // numbered entries behind from a longer one.
        PlistDict section;
        for (int i = 0; i < int(entries.size()); ++i) {
            section.set(TRPreference::numberedEntry("TRDataBaseItemPath", i), entries[i].first);
            // Kind 2 marks a memory that may be written; one listed with kind 1 is passed over
            // when the write memory is chosen.
            section.set(TRPreference::numberedEntry("TRDataBaseItemKind", i), entries[i].second);
            // The listed name differs on purpose from the names given to createNewDataBase, so a
            // test can tell whether a name came from the list or from the file's header.
            section.set(TRPreference::numberedEntry("TRDataBaseItemName", i),
                        QStringLiteral("listed %1").arg(i));
        }
        values.set("TRDataBase", section);
    }
    void set(const char* entry, const wb::PlistValue& v) {
        // Nothing is written back after the change: this relies on toDict() giving access to the
        // stored section itself and not to a separate copy.
        values.value("TRRegistInfo").toDict().set(QString::fromLatin1(entry), v);
    }
};

}  // namespace

TEST(TMRegistration, DetailsComeFromThePreferences) {
    RegistFixture f;
    ASSERT_EQ(createNewDataBase(f.path("a.ty2"), "First", ""), 0);
    ASSERT_EQ(createNewDataBase(f.path("b.ty2"), "Second", ""), 0);

    // No writable memory: the alert, no details.
    f.list({{f.path("a.ty2"), 1}});
    EXPECT_FALSE(getNeedRegistinfo(&f.pref, QString("Window")));
    ASSERT_EQ(f.alerts.shown().size(), 1);
    EXPECT_EQ(f.alerts.shown()[0].informativeText,
              wb::localizedString("Localizable", "Writable user memory error"));
    // Null preferences also yield no details, but silently: the alert count at the end of the test
    // is still 1.
    EXPECT_FALSE(getNeedRegistinfo(nullptr, std::nullopt));
    EXPECT_EQ(getCurrentWriteDBPath(&f.pref), "");

    // Two writable memories: the first; its header's name, else the listed one.
    f.list({{f.path("x.ty2"), 1}, {f.path("a.ty2"), 2}, {f.path("b.ty2"), 2}});
    // x.ty2 comes first but has kind 1, so it is skipped; of the two with kind 2 the earlier one
    // wins.
    EXPECT_EQ(getCurrentWriteDBPath(&f.pref), f.path("a.ty2"));
    std::optional<TMRegistInfo> info = getNeedRegistinfo(&f.pref, QString("Window"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->dbName, "First");
    EXPECT_EQ(info->makePerson, "Hanako");
    EXPECT_EQ(info->docName, "Window") << "the client window's title";
    EXPECT_EQ(info->comment, "checked");
    EXPECT_EQ(dateText(info->date), "2024/03/01 10:00:00");
    // No file exists at this path, so there is no header to read a name from and the listed name,
    // "listed 0", is used.
    f.list({{f.path("missing.ty2"), 2}});
    EXPECT_EQ(getNeedRegistinfo(&f.pref, std::nullopt)->dbName, "listed 0");

    // Without a client the fixed name; the user's own name when asked for.
    f.set("TRMakePersonChkBtn", true);
    info = getNeedRegistinfo(&f.pref, std::nullopt);
    EXPECT_EQ(info->docName, "fixed.doc");
    EXPECT_EQ(info->makePerson, userFullName());
    // Keeps the comparison above from passing merely because both names are empty.
    EXPECT_FALSE(info->makePerson.isEmpty());

    // A fixed date that is not a date text, none, or "now": the current time, never -1.
    for (const char* fixed : {"", "2024/02/3", "1899/01/01 00:00:00"}) {
        f.set("TRDateEdit", QString::fromLatin1(fixed));
        // The clock is read before and after the call, and the date must lie between the two
        // readings with one second of slack below. A date of -1 would fail the lower bound.
        const long before = long(std::time(nullptr));
        const long date = getNeedRegistinfo(&f.pref, std::nullopt)->date;
        EXPECT_GE(date, before - 1) << fixed;
        EXPECT_LE(date, long(std::time(nullptr))) << fixed;
    }
    EXPECT_EQ(f.alerts.shown().size(), 1) << "only the first case alerted";
}

TEST(TMRegistration, RegistersAskingBeforeReplacingAStoredPair) {
    TimeZone zone("Europe/Berlin");
    RegistFixture f;
    const QString db = f.path("user.ty2");
    ASSERT_EQ(createNewDataBase(db, "User", ""), 0);
    // The fields are, in order, original, translation, author, document name, comment, date and
    // info; each of them is read back from the file below.
    TMRegistPair pair{"The cat sleeps.", "猫が眠る。", "Hanako", "cats.txt", "first",
                      strDate2timet("2024/07/01 12:00:00"), 1};

    // A new pair: stored with its details, success alerted.
    EXPECT_TRUE(regist(db, wb::EditionKind::EJ, pair, true, true));
    ASSERT_EQ(f.alerts.shown().size(), 1);
    EXPECT_EQ(f.alerts.shown()[0].informativeText,
              wb::localizedString("Localizable", "Regist Complete"));
    std::vector<TaiyakuInfo> hits = stored(db, "The cat sleeps.");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(text(hits[0].traSent), "猫が眠る。");
    EXPECT_EQ(text(hits[0].author), "Hanako");
    EXPECT_EQ(text(hits[0].title), "cats.txt");
    EXPECT_EQ(text(hits[0].comment), "first");
    EXPECT_EQ(dateText(long(hits[0].date)), "2024/07/01 12:00:00");
    EXPECT_EQ(hits[0].info, 1);

    // Again: the question names the stored pair; Cancel keeps it, OK replaces it.
    pair.comment = "second";
    pair.info = 0;
    f.alerts.answer(1);
    EXPECT_FALSE(regist(db, wb::EditionKind::EJ, pair, true, true));
    // Cancel adds the question and nothing else: one alert from the first registration plus this
    // one makes two.
    ASSERT_EQ(f.alerts.shown().size(), 2);
    const QString question = f.alerts.shown()[1].informativeText;
    for (const QString& part : {QString("2024"), QString("Hanako"), QString("cats.txt"),
                                QString("first"), QString("H")})
        EXPECT_TRUE(question.contains(part)) << question.toStdString();
    EXPECT_EQ(text(stored(db, "The cat sleeps.").at(0).comment), "first");
    f.alerts.answer(0);
    EXPECT_TRUE(regist(db, wb::EditionKind::EJ, pair, true, true));
    EXPECT_EQ(f.alerts.shown().size(), 4) << "the question, then the success";
    hits = stored(db, "The cat sleeps.");
    // Still a single hit: the new pair took the place of the old one and was not added beside it.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(text(hits[0].comment), "second");
    EXPECT_EQ(hits[0].info, 0);

    // Unchecked and unreported (bulk): replaced silently.
    pair.comment = "third";
    EXPECT_TRUE(regist(db, wb::EditionKind::EJ, pair, false, false));
    EXPECT_EQ(f.alerts.shown().size(), 4);
    EXPECT_EQ(text(stored(db, "The cat sleeps.").at(0).comment), "third");

    // A long comment is cut at a character boundary within 1,023 bytes.
    pair.original = "A long comment.";
    // Each of these characters takes two bytes in Shift-JIS, so 1,000 of them make 2,000 bytes.
    // 511 fill 1,022 bytes; a 512th would need 1,024 and pass the limit of 1,023, and half a
    // character must not be stored.
    pair.comment = QString(1000, QChar(u'日'));
    EXPECT_TRUE(regist(db, wb::EditionKind::EJ, pair, false, false));
    EXPECT_EQ(text(stored(db, "A long comment.").at(0).comment), QString(511, QChar(u'日')));
}

TEST(TMRegistration, RefusalsWriteNothingAndShowTheLibrarysMessage) {
    RegistFixture f;
    const QString db = f.path("user.ty2");
    ASSERT_EQ(createNewDataBase(db, "User", ""), 0);
    const struct {
        const char* what;
        QString path;
        TMRegistPair pair;
    } cases[] = {
        {"no write memory", QString(), {"A dog.", "犬。", "", "", "", 0, 1}},
        {"a missing memory", f.path("none.ty2"), {"A dog.", "犬。", "", "", "", 0, 1}},
        {"an empty translation", db, {"A dog.", "", "", "", "", 0, 1}},
        {"unequal tags", db, {"A <$1=dog>.", "犬。", "", "", "", 0, 1}},
    };
    for (const auto& c : cases) {
        // One alert recorder serves all rows, so the count is taken anew for each: a refusal must
        // add exactly one alert.
        const qsizetype before = f.alerts.shown().size();
        EXPECT_FALSE(regist(c.path, wb::EditionKind::EJ, c.pair, true, true)) << c.what;
        ASSERT_EQ(f.alerts.shown().size(), before + 1) << c.what;
        EXPECT_EQ(f.alerts.shown().back().message,
                  wb::localizedString("Localizable", "Regist Title"));
        EXPECT_FALSE(f.alerts.shown().back().informativeText.isEmpty()) << c.what;
        EXPECT_NE(f.alerts.shown().back().informativeText,
                  wb::localizedString("Localizable", "Regist Complete"));
    }
    // The memory is opened again to look for both originals, since a refused pair must not have
    // been written before the refusal.
    EXPECT_TRUE(stored(db, "A dog.").empty());
    EXPECT_TRUE(stored(db, "A <$1=dog>.").empty());
}

TEST(TMRegistration, TheJapaneseEditionStoresAJapaneseOriginal) {
    RegistFixture f;
    const QString db = f.path("user.ty2");
    ASSERT_EQ(createNewDataBase(db, "User", ""), 0);
    EXPECT_TRUE(regist(db, wb::EditionKind::JE, {"犬が走る。", "The dog runs.", "", "", "", 0, 1},
                       false, false));
    // The search language has to be 2 here: the Japanese edition stores its originals under that
    // language, and the helper's default of 1 is for English ones.
    const std::vector<TaiyakuInfo> hits = stored(db, "犬が走る。", 2);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].orgLang, 2);
    EXPECT_EQ(hits[0].traLang, 1);
    EXPECT_EQ(text(hits[0].traSent), "The dog runs.");
}

TEST(TMRegistration, AnOpenManagerRegistersEveryPairAndFindsThemAtOnce) {
    RegistFixture f;
    const QString db = f.path("user.ty2");
    ASSERT_EQ(createNewDataBase(db, "User", ""), 0);
    NTMMgr manager;
    const QByteArray base = databasePathForManager(db);
    const char* list[] = {base.constData()};
    // The memory is opened for searching and then chosen for writing; both must succeed before the
    // writer below can lend the manager out.
    ASSERT_GE(manager.SetSearchDB(list, 1), 0);
    ASSERT_GE(manager.SetRegistDB(0), 0);
    int calls = 0;
    bool broken = false;
    // The writer decides when regist may use the manager: regist passes in the work, and the
    // writer either runs it and returns its result, or sets a message and returns -1 without
    // running it. Counting the runs shows how often the manager was borrowed.
    const TMRegistWriter write = [&](const std::function<int(NTMMgr&)>& call, QString& message) {
        ++calls;
        if (broken) {
            message = "cannot open";
            return -1;
        }
        return call(manager);
    };
    // Unlike stored(), this searches the manager that did the writing without reopening the file,
    // so a hit proves that its index was updated by the registration itself.
    const auto found = [&](const char* original) -> std::optional<TaiyakuInfo> {
        const int n = manager.TMSearch(String2SJIS(original).constData(), 0x100, 1, &neverStop);
        if (n <= 0) return std::nullopt;
        return manager.GetAllTaiyaku().at(0);
    };
    TMRegistPair pair{"The cat sleeps.", "猫が眠る。", "", "", "first", 0, 1};
    EXPECT_TRUE(regist(write, wb::EditionKind::EJ, pair, true, false));
    ASSERT_TRUE(found("The cat sleeps.")) << "in the open manager's index at once";
    EXPECT_EQ(calls, 1);

    // The question lets the manager go: one call to find the pair, one to replace it.
    pair.comment = "second";
    f.alerts.answer(0);
    EXPECT_TRUE(regist(write, wb::EditionKind::EJ, pair, true, false));
    // One call for the new pair plus two for the replacement. No call is open while the user is
    // being asked, so the manager is not held during the question.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(text(found("The cat sleeps.").value().comment), "second");
    // Cancel: no second call, the pair kept.
    pair.comment = "third";
    f.alerts.answer(1);
    EXPECT_FALSE(regist(write, wb::EditionKind::EJ, pair, true, false));
    // Only the call that finds the stored pair is added, taking the total from 3 to 4.
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(text(found("The cat sleeps.").value().comment), "second");

    // A manager that cannot be set up: its message, nothing written.
    broken = true;
    const qsizetype before = f.alerts.shown().size();
    EXPECT_FALSE(regist(write, wb::EditionKind::EJ, {"A dog.", "犬。", "", "", "", 0, 1}, true,
                        true));
    ASSERT_EQ(f.alerts.shown().size(), before + 1);
    // The text set by the writer reaches the user unchanged.
    EXPECT_EQ(f.alerts.shown().back().informativeText, "cannot open");
    broken = false;
    EXPECT_FALSE(found("A dog."));
    manager.CloseAll();
}
