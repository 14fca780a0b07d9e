/*
 * Checks the built irregular-form files by looking words up in them. Fixed examples cover nouns,
 * adjectives, adverbs and verbs, and a second test walks the whole table of irregular verbs and
 * compares its past and participle with the look-up. The files must be initialised before a
 * look-up, so each test starts with that call.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "wb/dictionary/irreg.h"

namespace {

// Unpacks the zero-terminated forms that GetIrregForm writes one after another into the buffer. A
// count of zero or below gives an empty list, so a missing word and an error look the same to the
// caller.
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
    // Neither the word nor the part-of-speech letter depends on case.
    EXPECT_EQ(forms("GO", 'v'), (std::vector<std::string>{"went", "gone", "goes", "going"}));
    EXPECT_EQ(forms("child", 'N'), (std::vector<std::string>{"children"}));
    EXPECT_EQ(forms("good", 'A'), (std::vector<std::string>{"better", "best"}));
    EXPECT_EQ(forms("well", 'D'), (std::vector<std::string>{"better", "best"}));
    EXPECT_EQ(forms("begin", 'V'), (std::vector<std::string>{"began", "begun", "begins", "beginning"}));
    EXPECT_EQ(forms("take", 'V'), (std::vector<std::string>{"took", "taken", "takes", "taking"}));
    EXPECT_EQ(forms("run", 'V'), (std::vector<std::string>{"ran", "run", "runs", "running"}));
    // A regular verb has no entry; its forms are not made up here.
    EXPECT_TRUE(forms("walk", 'V').empty());
}

// Every verb of the table of irregular verbs has its past and participle from the table, and
// regular third person and -ing forms; none has a regular past made up for it.
TEST(GeneratedIrregularForms, EveryIrregularVerbHasItsTablesForms) {
    ASSERT_EQ(InitGetIrregForm(WB_IRREG_DIR "/irreg.skx", WB_IRREG_DIR "/irreg.skd"), 1);
    std::ifstream table(WB_IRREGULAR_VERBS);
    // Without this check an unreadable table would just end the loop at once.
    ASSERT_TRUE(table);
    std::string line;
    int verbs = 0;
    while (std::getline(table, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string base, past, participle;
        // Reads the first three columns, separated by white space; anything after them is ignored.
        fields >> base >> past >> participle;
        const std::vector<std::string> got = forms(base.c_str(), 'V');
        // Must stop the test on failure, because the four elements are indexed below.
        ASSERT_EQ(got.size(), 4u) << base;
        EXPECT_EQ(got[0], past) << base;
        EXPECT_EQ(got[1], participle) << base;
        EXPECT_EQ(got[2].back(), 's') << base;
        // The length test comes first so that size() - 3 cannot wrap around, and it asks for at
        // least one letter before "ing".
        EXPECT_TRUE(got[3].size() > 3 && got[3].compare(got[3].size() - 3, 3, "ing") == 0) << base;
        ++verbs;
    }
    // Guards against a table that opens but is nearly empty, for which the loop would pass with
    // little checked.
    EXPECT_GE(verbs, 200);
    // Verbs spelled alike in three forms, and the two verbs "lie".
    const struct {
        const char* base;
        std::vector<std::string> forms;
    } cases[] = {
        {"put", {"put", "put", "puts", "putting"}},
        {"cut", {"cut", "cut", "cuts", "cutting"}},
        {"set", {"set", "set", "sets", "setting"}},
        {"hit", {"hit", "hit", "hits", "hitting"}},
        {"let", {"let", "let", "lets", "letting"}},
        {"shut", {"shut", "shut", "shuts", "shutting"}},
        {"upset", {"upset", "upset", "upsets", "upsetting"}},
        {"read", {"read", "read", "reads", "reading"}},
        {"cost", {"cost", "cost", "costs", "costing"}},
        {"hurt", {"hurt", "hurt", "hurts", "hurting"}},
        {"spread", {"spread", "spread", "spreads", "spreading"}},
        {"broadcast", {"broadcast", "broadcast", "broadcasts", "broadcasting"}},
        {"input", {"input", "input", "inputs", "inputting"}},
        {"lie", {"lay", "lain", "lies", "lying"}},
        {"lay", {"laid", "laid", "lays", "laying"}},
        {"be", {"was", "been", "is", "being"}},
        {"have", {"had", "had", "has", "having"}},
    };
    for (const auto& c : cases) EXPECT_EQ(forms(c.base, 'V'), c.forms) << c.base;
}

}  // namespace
