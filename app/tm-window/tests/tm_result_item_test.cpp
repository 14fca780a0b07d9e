// Rows of the hit table: their similarity, texts and deletion.
#include "wb/tmwindow/tm_result_item.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "memory_fixture.h"
#include "wb/tmwindow/tm_helpers.h"

using namespace wb::tmwindow;

namespace {
int neverStop() { return 0; }
int search(NTMMgr& m, const std::string& query) {
    return m.TMSearch(query.c_str(), 0x100, 1, &neverStop);
}
}  // namespace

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
    EXPECT_EQ(TMResultItem(hit, nullptr).translatedSentense(), "りんご3個。");
    hit.orgSearchResult = String2SJIS("5 apples.").toStdString();
    hit.traSearchResult = String2SJIS("りんご5個。").toStdString();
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
    const QByteArray base = databasePathForManager(path);
    const char* list[] = {base.constData()};
    ASSERT_EQ(manager->SetSearchDB(list, 1), 1);
    ASSERT_EQ(manager->SetRegistDB(0), 0);
    const std::string query = String2SJIS("I have a pen.").toStdString();
    ASSERT_EQ(search(*manager, query), 1);
    TaiyakuInfo found = manager->GetAllTaiyaku().at(0);

    TaiyakuInfo refused = found;
    refused.canDelete = false;
    QString message;
    EXPECT_NE(TMResultItem(refused, manager).deleteFromMemory(&message), 0);
    EXPECT_FALSE(message.isEmpty()) << "the manager's refusal";
    EXPECT_EQ(search(*manager, query), 1) << "still stored";

    message.clear();
    EXPECT_EQ(TMResultItem(found, manager).deleteFromMemory(&message), 0) << message.toStdString();
    EXPECT_EQ(search(*manager, query), 0) << "no longer found";
    EXPECT_FALSE(TMResultItem(found, nullptr).deleteFromMemory(&message) == 0);
}
