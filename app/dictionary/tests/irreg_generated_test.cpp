#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "wb/dictionary/irreg.h"

namespace {

std::vector<std::string> forms(const char* word, char pos) {
    char buf[512];
    const int n = GetIrregForm(word, pos, buf, sizeof buf, false);
    std::vector<std::string> out;
    const char* p = buf;
    for (int i = 0; i < n; ++i, p += std::strlen(p) + 1) out.emplace_back(p);
    return out;
}

TEST(GeneratedIrregularForms, HoldTheFormsTheDialogProposes) {
    ASSERT_EQ(InitGetIrregForm(WB_IRREG_DIR "/irreg.skx", WB_IRREG_DIR "/irreg.skd"), 1);
    EXPECT_EQ(forms("go", 'V'), (std::vector<std::string>{"went", "gone", "goes", "going"}));
    EXPECT_EQ(forms("GO", 'v'), (std::vector<std::string>{"went", "gone", "goes", "going"}));
    EXPECT_EQ(forms("child", 'N'), (std::vector<std::string>{"children"}));
    EXPECT_EQ(forms("good", 'A'), (std::vector<std::string>{"better", "best"}));
    EXPECT_EQ(forms("well", 'D'), (std::vector<std::string>{"better", "best"}));
    EXPECT_EQ(forms("begin", 'V'), (std::vector<std::string>{"began", "begun", "begins", "beginning"}));
    EXPECT_EQ(forms("take", 'V'), (std::vector<std::string>{"took", "taken", "takes", "taking"}));
    EXPECT_EQ(forms("run", 'V'), (std::vector<std::string>{"ran", "run", "runs", "running"}));
    EXPECT_TRUE(forms("walk", 'V').empty());
}

}  // namespace
