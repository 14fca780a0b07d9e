/*
 * Loads the segmenter bundle by name through the plug-in loader and uses it as a host program
 * would, through its interfaces. One test cuts a plain string into records and reads their
 * statuses; the other writes a small page to a temporary file, hands the tables and the file to
 * the HTML front, and parses it to output lines. Both stop at once if the load fails, since what
 * follows needs the bundle.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QString>
#include <memory>
#include <vector>

#include "wb/plugin_loader.h"
#include "wb/segmenter/fendrel_plugin.h"
#include "wb/segmenter/sgml_intf.h"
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
    // The expected rows below pair a status with the original text: 0 for the sentences, 8 for the
    // empty line between them and 3 for the digits.
    ASSERT_EQ(rep->getSDatas(records, "Dr. Jones arrived. She sat down.\n\n12-34", 0), kFendrelOK);
    std::vector<std::pair<int, std::string>> got;
    for (TRSData* r : records) {
        // The text is copied to a string before freeSData releases the record that holds it.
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

TEST(FendrelPlugin, HtmlFrontParsesAPage) {
    QString error;
    auto* bundle = wb::PluginLoader::load<FendrelInterface>(QStringLiteral("Fendrel"), &error);
    ASSERT_NE(bundle, nullptr) << error.toStdString();
    std::unique_ptr<TRPlaneTextRepInterface> rep = bundle->createPlaneTextRep();
    TRSgmlIntfProtocol* html = rep->sgmlIntf();
    ASSERT_NE(html, nullptr);
    EXPECT_EQ(rep->sgmlIntf(), html) << "one front per representation";
    std::string dtd = WB_DTD_DIR;
    // The process id in the name keeps test processes that run at the same time off each other's
    // page.
    std::string page = ::testing::TempDir() + "fendrel_plugin_page_" + std::to_string(getpid()) + ".htm";
    std::FILE* f = std::fopen(page.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("<html><body><p>One sentence. <b>Two</b> sentences.</p></body></html>", f);
    std::fclose(f);
    html->SetExtraFiles(WB_DATA_DIR "/non_end_abbrev.tbl", WB_DATA_DIR "/gen_abbrev.tbl",
                        (::testing::TempDir() + "fendrel_plugin_" + std::to_string(getpid()) + ".log").c_str(),
                        (dtd + "/qx_html.dtd").c_str());
    html->SetFilterFiles((dtd + "/corvel.tbl").c_str(), nullptr, (dtd + "/htmlignr.tbl").c_str());
    html->SetDataFile(page.c_str(), false);
    std::vector<std::string> lines;
    html->Parse(lines);
    std::vector<std::string> sentences;
    for (const std::string& l : lines) {
        // Only the output lines that start with A carry the sentences compared here.
        if (l[0] == 'A') sentences.push_back(l);
    }
    EXPECT_EQ(sentences, (std::vector<std::string>{"A.One sentence.", "A.<b>Two</b> sentences."}));
    std::remove(page.c_str());
}
