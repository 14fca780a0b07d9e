// The feature names the registration views show, for every feature code Lexshift knows.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "wb/dicje/code.h"
#include "wb/dicsource/feat_tables.h"

namespace {

// Every named feature code has a label that leads back to it, or to its group ("X" + code),
// which shares the label of its own node; only codes the views never offer have none.
TEST(FeatNames, EveryLexshiftFeatureHasALabelThatLeadsBack) {
    const CdKind* kind = cd_get_kind_bycode(IDX_FEAT);
    ASSERT_NE(kind, nullptr);
    int checked = 0;
    std::set<std::string> unlabelled;
    for (int c = kind->first; c < kind->first + kind->count; ++c) {
        const char* name = cd_get_name_bycode(c);
        ASSERT_NE(name, nullptr) << c;
        if (!*name) continue;  // a code without a name is never written
        char label[256] = {};
        char code[256] = {};
        if (tr_feat_word(label, name) < 0) {
            unlabelled.insert(name);
            continue;
        }
        EXPECT_NE(label[0], '\0') << name;
        ASSERT_GE(tr_feat_code(code, label), 0) << name;
        EXPECT_TRUE(code == std::string(name) || code == "X" + std::string(name))
            << name << " -> " << code;
        ++checked;
    }
    EXPECT_GT(checked, 50);
    EXPECT_EQ(unlabelled, (std::set<std::string>{"HUMDR", "MOD"}));
}

}  // namespace
