#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <vector>

#include "wb/plugin_loader.h"
#include "wb/segmenter/fendrel_plugin.h"
#include "wb/trsdata.h"

TEST(FendrelPlugin, LoadedByNameSegmentsAText) {
    QString error;
    auto* bundle = wb::PluginLoader::load<FendrelInterface>(QStringLiteral("Fendrel"), &error);
    ASSERT_NE(bundle, nullptr) << error.toStdString();
    std::unique_ptr<TRPlaneTextRepInterface> rep = bundle->createPlaneTextRep();
    ASSERT_NE(rep, nullptr);
    rep->setAbbLibPaths(WB_DATA_DIR);
    rep->setLanguage(0);
    EXPECT_EQ(rep->language(), 0);

    std::vector<TRSData*> records;
    ASSERT_EQ(rep->getSDatas(records, "Dr. Jones arrived. She sat down.\n\n12-34", 0), kFendrelOK);
    std::vector<std::pair<int, std::string>> got;
    for (TRSData* r : records) {
        got.emplace_back(r->_status, r->_origTextBuffer ? r->_origTextBuffer : "");
        freeSData(r);
    }
    EXPECT_EQ(got,
              (std::vector<std::pair<int, std::string>>{
                  {0, "Dr. Jones arrived."}, {0, "She sat down."}, {8, "\n\n"}, {3, "12-34"}}));

    records.clear();
    EXPECT_EQ(rep->getSDatas(records, "Hello \x1b$B$3$s\x1b(B", 0), kFendrelJISEncoded);
    EXPECT_TRUE(records.empty());
    EXPECT_STREQ(fendrelResultText(kFendrelJISEncoded),
                 "the text is encoded in the JIS code (ISO-2022-JP)");
}
