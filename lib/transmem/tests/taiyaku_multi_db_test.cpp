// The list of open databases: priorities, the merge of their hits, requests and stops.
#include "transmem/database/taiyaku_multi_db.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sjis.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
using namespace ntaiyaku;

TaiyakuInput pair(const std::string& en, const std::string& ja) {
    TaiyakuInput in;
    in.original = Sentence(en.c_str(), kEnglish, 1);
    in.translated = Sentence(ja.c_str(), kJapanese, 1);
    return in;
}

std::string makeDatabase(const fs::path& dir, const std::string& name, const std::string& ja) {
    const std::string base = (dir / name).string();
    NTaiyakuDB db;
    EXPECT_EQ(db.Open(base.c_str(), 1), 0);
    EXPECT_EQ(db.Enter(pair("apples", ja)), 0);
    return base;
}

// A stop stays requested once asked for, as a user's stop does. The engine asks the callback
// too; a run learns how often one database's search asks.
int stopCalls = 0;
int stopAt = 0;
int countingStop() { return ++stopCalls >= stopAt && stopAt > 0; }

TEST(TaiyakuMultiDB, PriorityOrdersTheMergeAndReopeningReplaces) {
    const fs::path dir = scratchDir();
    const std::string a = makeDatabase(dir, "a", "A"), b = makeDatabase(dir, "b", "B"),
                      c = makeDatabase(dir, "c", "C");
    NTaiyakuMultiDB list;
    NTaiyakuMultiDB::DBID ida = nullptr, idb = nullptr, idc = nullptr;
    ASSERT_EQ(list.Open(a.c_str(), 3, 2, &ida), 0);
    ASSERT_EQ(list.Open(b.c_str(), 3, 1, &idb), 0);
    ASSERT_EQ(list.Open(c.c_str(), 3, 2, &idc), 0);
    ASSERT_EQ(list.ExactSearch(Sentence("apples", kEnglish, 1)), 3);
    std::vector<std::string> order;
    while (Taiyaku* g = list.GetOneTaiyaku()) {
        order.push_back(g->GetTranslated(0)->GetTranslated());
        EXPECT_NE(g->GetDBID(), nullptr);
        Taiyaku::Dispose(g);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(list.GetDBID(b.c_str()), idb);
    EXPECT_STREQ(list.GetPath(ida), a.c_str());

    // Reopening A with priority 0 replaces its node and moves it to the head: the path knows
    // the new node alone (the search below finds three databases, not four).
    NTaiyakuMultiDB::DBID again = nullptr;
    ASSERT_EQ(list.Open(a.c_str(), 3, 0, &again), 0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(list.GetDBID(a.c_str()), again);
    EXPECT_STREQ(list.GetPath(again), a.c_str());
    ASSERT_EQ(list.ExactSearch(Sentence("apples", kEnglish, 1)), 3);
    Taiyaku* first = list.GetOneTaiyaku();
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->GetTranslated(0)->GetTranslated(), "A");
    Taiyaku::Dispose(first);

    // A stop during the second database ends the search there.
    stopCalls = 0;
    stopAt = -1;
    list.SetStopCallBack(countingStop);
    ASSERT_EQ(list.ExactSearch(Sentence("apples", kEnglish, 1)), 3);
    const int perDatabase = stopCalls / 3;
    ASSERT_GT(perDatabase, 0);
    stopCalls = 0;
    stopAt = perDatabase + 1;
    EXPECT_EQ(list.ExactSearch(Sentence("apples", kEnglish, 1)), 1);
    EXPECT_LE(stopCalls, 2 * perDatabase) << "the third database is not searched";
    list.SetStopCallBack(nullptr);

    EXPECT_EQ(list.Close(idb), 0);
    EXPECT_EQ(list.Close(idb), -1001);
    EXPECT_EQ(list.Enter(idb, pair("x", "y")), -1001);
    EXPECT_EQ(list.GetOneTaiyakuByID(idb, 1), nullptr);
}

TEST(TaiyakuMultiDB, RequestsRunInOrderAndReportTheLastFailure) {
    const fs::path dir = scratchDir();
    const std::string a = makeDatabase(dir, "a", "A");
    NTaiyakuMultiDB list;
    NTaiyakuMultiDB::DBControl controls[4];
    controls[0].path = a;
    controls[0].operation = 3;
    controls[1].path = (dir / "missing").string();
    controls[1].operation = 3;
    controls[2].operation = 7;
    ASSERT_EQ(list.SetDBControl(controls, 3), -1001);
    EXPECT_EQ(controls[0].result, 0);
    EXPECT_EQ(controls[1].result, -2000);
    EXPECT_EQ(controls[2].result, -1001);
    controls[3].operation = 4;
    controls[3].ID = controls[0].ID;
    EXPECT_EQ(list.SetDBControl(&controls[3], 1), 0);
    EXPECT_EQ(list.ExactSearch(Sentence("apples", kEnglish, 1)), 0);
    EXPECT_EQ(list.GetOneTaiyaku(), nullptr);

    // By path, open or not.
    NTaiyakuDB::HeaderInfo h;
    EXPECT_EQ(list.GetHeaderInfo(a.c_str(), &h), 0);
    EXPECT_STREQ(h.name, "a");
    NTaiyakuDB::HeaderInfo renamed("renamed", "c", 1, 0);
    EXPECT_EQ(list.SetHeaderInfo(a.c_str(), renamed, 0), -1001);
    EXPECT_EQ(list.SetHeaderInfo(a.c_str(), renamed, 1), 0);
    EXPECT_EQ(list.GetHeaderInfo(a.c_str(), &h), 0);
    EXPECT_STREQ(h.name, "renamed");
    EXPECT_EQ(h.nEntry, 1) << "the count is kept";
}

}  // namespace
