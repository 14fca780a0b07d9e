// Rows of the hit table: their similarity, texts and deletion.
#include "wb/tmwindow/tm_result_item.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>

#include "memory_fixture.h"
#include "wb/tmwindow/tm_helpers.h"

using namespace wb::tmwindow;

namespace {
// Answers 0 at each poll, so the searches in these tests run through to their hits.
int neverStop() { return 0; }
// The query must already be Shift-JIS, as the stored sentences are compared in that encoding. The
// return value is the number of hits: 1 while the pair is stored, 0 after its deletion.
int search(NTMMgr& m, const std::string& query) {
    return m.TMSearch(query.c_str(), 0x100, 1, &neverStop);
}
}  // namespace

// Kinds 0x20 and 0x10 show 0 whatever the points, and 0x100 shows 100 even with no points. For
// 0x400 a value up to 100 is shown as it is, while a larger one counts as hundredths and loses its
// fraction: 8750 gives 87 and 150 gives 1.
TEST(TMResultItem, SimilarityOfEachKind) {
    const struct {
        unsigned short kind;
        short point;
        int shown;
    } cases[] = {{0x20, 0, 0},      {0x10, 50, 0},     {0x100, 0, 100}, {0x400, 87, 87},
                 {0x400, 8750, 87}, {0x200, 100, 100}, {0x400, 150, 1}};
    for (const auto& c : cases) {
        TaiyakuInfo hit;
        hit.kind = c.kind;
        hit.point = c.point;
        EXPECT_EQ(TMResultItem(hit, nullptr).ruijiValue(), c.shown) << c.kind << " " << c.point;
    }
}

TEST(TMResultItem, ShowsTheAdaptedTextsElseTheStoredPair) {
    TaiyakuInfo hit;
    hit.orgSent = String2SJIS("3 apples.").toStdString();
    hit.traSent = String2SJIS("りんご3個。").toStdString();
    // Checked while the adapted fields are still empty, which is the case that falls back to the
    // stored pair.
    EXPECT_EQ(TMResultItem(hit, nullptr).translatedSentense(), "りんご3個。");
    hit.orgSearchResult = String2SJIS("5 apples.").toStdString();
    hit.traSearchResult = String2SJIS("りんご5個。").toStdString();
    // Built anew after the adapted texts are filled in, so the result does not depend on what an
    // earlier item kept.
    const TMResultItem item(hit, nullptr);
    EXPECT_EQ(item.orignalSentense(), "5 apples.");
    EXPECT_EQ(item.translatedSentense(), "りんご5個。");
}

TEST(TMResultItem, DeletionRemovesTheFoundPairOrReportsTheRefusal) {
    QTemporaryDir dir;
    const QString path = dir.filePath("u.ty2");
    wb::tmwindow::testing::makeMemory(path, {{"I have a pen.", "私はペンを持っています。"}});
    auto manager = std::make_shared<NTMMgr>();
    manager->SetDirection(TMDirection::EJ);
    // Kept in a named variable because the list below holds a bare pointer into its bytes.
    const QByteArray base = databasePathForManager(path);
    const char* list[] = {base.constData()};
    ASSERT_EQ(manager->SetSearchDB(list, 1), 1);
    // The argument is a position in the search list, so this call has to follow SetSearchDB.
    ASSERT_EQ(manager->SetRegistDB(0), 0);
    const std::string query = String2SJIS("I have a pen.").toStdString();
    ASSERT_EQ(search(*manager, query), 1);
    // Taken as a copy, since the searches further down replace the manager's own hits.
    TaiyakuInfo found = manager->GetAllTaiyaku().at(0);

    // Differs from the found hit in canDelete alone, so the refusal can have no other cause.
    TaiyakuInfo refused = found;
    refused.canDelete = false;
    QString message;
    EXPECT_NE(TMResultItem(refused, manager).deleteFromMemory(&message), 0);
    EXPECT_FALSE(message.isEmpty()) << "the manager's refusal";
    EXPECT_EQ(search(*manager, query), 1) << "still stored";

    // Emptied so that a failure below prints the text of this deletion and not the earlier
    // refusal.
    message.clear();
    EXPECT_EQ(TMResultItem(found, manager).deleteFromMemory(&message), 0) << message.toStdString();
    EXPECT_EQ(search(*manager, query), 0) << "no longer found";
    // Without a manager there is nothing to delete from; the item reports that as a non-zero
    // result.
    EXPECT_FALSE(TMResultItem(found, nullptr).deleteFromMemory(&message) == 0);
}

TEST(TMResultItem, RegistrationFieldsAsShown) {
    // Dates are shown in local time, so the zone is fixed before any is formatted: 00:05 UTC
    // becomes 09:05 in Tokyo on every machine.
    wb::tmwindow::testing::TimeZone zone("Asia/Tokyo");
    TaiyakuInfo hit;
    hit.date = 1141689900;  // 2006-03-07 00:05:00 UTC
    hit.author = String2SJIS("山田").toStdString();
    hit.title = "Report";
    hit.comment = String2SJIS("注記").toStdString();
    hit.db = "user";
    hit.kind = 0x400;
    hit.point = 8750;
    const struct {
        unsigned short info;
        const char* flag;
    } flags[] = {{0, "M"}, {1, "H"}, {5, "H"}};
    for (const auto& f : flags) {
        hit.info = f.info;
        EXPECT_EQ(TMResultItem(hit, nullptr).flag(), f.flag) << f.info;
    }
    const TMResultItem item(hit, nullptr);
    EXPECT_EQ(item.ruiji(), "87%");
    EXPECT_EQ(item.registedDate(), "2006/03/07 09:05:00");
    EXPECT_EQ(item.creatorName(), "山田");
    EXPECT_EQ(item.documentName(), "Report");
    EXPECT_EQ(item.comment(), "注記");
    EXPECT_EQ(item.memoryFileName(), "user");
    // By key the similarity comes as the number 87, not as the cell's text "87%".
    EXPECT_EQ(item.valueForKey("RUIJI"), QVariant(87));
    EXPECT_EQ(item.valueForKey("CREATOR"), QVariant(QStringLiteral("山田")));
    EXPECT_FALSE(item.valueForKey("ruiji").isValid()) << "keys are exact";
}

TEST(TMResultItem, SortDescriptorsOrderByTheirColumn) {
    // Rows: (points, date, creator); the order each descriptor gives, by row number.
    const struct {
        short point;
        uint32_t date;
        const char* creator;
    } rows[] = {{90, 1700000000, "b"}, {8750, 946684800, "B"}, {100, 1000000000, "a"}};
    std::vector<TMResultItem> items;
    for (const auto& r : rows) {
        TaiyakuInfo hit;
        // The similar kind makes the points count: 8750 is read as 87 and so ranks below 90.
        // Compared raw, it would rank highest.
        hit.kind = 0x400;
        hit.point = r.point;
        hit.date = r.date;
        hit.author = r.creator;
        items.emplace_back(hit, nullptr);
    }
    const struct {
        const char* key;
        bool ascending;
        std::vector<int> order;
    } cases[] = {{"RUIJI", false, {2, 0, 1}},    // 100, 90, 87
                 {"RUIJI", true, {1, 0, 2}},
                 {"DATE", true, {1, 2, 0}},      // 2000, 2001, 2023
                 {"CREATOR", true, {1, 2, 0}},   // literal: "B" < "a" < "b"
                 {"UNKNOWN", true, {0, 1, 2}}};  // the order kept
    for (const auto& c : cases) {
        std::vector<int> order = {0, 1, 2};
        const TMResultItemSortDescriptor d{c.key, c.ascending};
        // Row numbers are sorted instead of the items, so the result can be read against the
        // table. The sort has to be stable: an unknown key compares all rows as equal, and only a
        // stable sort then keeps 0, 1, 2.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return d.compare(items[std::size_t(a)], items[std::size_t(b)]) < 0;
        });
        EXPECT_EQ(order, c.order) << c.key << " " << c.ascending;
    }
}
