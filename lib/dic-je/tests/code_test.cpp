/*
 * Checks the code table from several sides: its division into kinds, lookup by name and by number,
 * the sorted name index and the text export. Many expectations are literal numbers, so a table
 * whose codes shift fails here even when its constants shift along with it. The tests read shared
 * global tables, and one of them changes the global lookup setting behind cd_wiz. The export is
 * first run into a buffer far larger than it needs, and the length it reports then serves to test
 * the exact limit.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "test_util.h"
#include "wb/dicje/code.h"

using wb::dicje::test::sj;

namespace {

// A fatal assertion returns from the test at once and could skip a plain cd_wiz(0) at the end; the
// destructor runs on that path too and keeps the setting from leaking into later tests.
struct WizardOff {
    ~WizardOff() { cd_wiz(0); }
};

TEST(CodeTable, KindsCoverEveryCodeOnce) {
    // Each kind must start where the one before it ended, the first at code 1. With the final
    // check against cdtab_valnum this rules out gaps and overlaps and leaves code 0 outside the
    // kinds.
    int next = 1;
    for (int k = 1; k < cdtab_kindnum; ++k) {
        const CdKind* kind = cd_get_kind_bycode(k);
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->first, next) << kind->keyword;
        next = kind->first + kind->count;
        for (int c = kind->first; c < kind->first + kind->count; ++c)
            EXPECT_EQ(cdtab_valtab[c].kind, k) << c;
    }
    EXPECT_EQ(next, cdtab_valnum);
    EXPECT_EQ(cd_get_kind_bycode(0), nullptr);
    EXPECT_EQ(cd_get_kind_bycode(54), nullptr);
    EXPECT_EQ(cd_get_kind_byname("POS")->index, IDX_POS);
    EXPECT_EQ(cd_get_kind_byname(sj("品詞").c_str())->index, IDX_POS);
}

TEST(CodeTable, ConstantsFromTheTable) {
    EXPECT_EQ(VAL_N, 4);
    EXPECT_EQ(VAL_K5, 29);
    EXPECT_EQ(VAL_E_N, 519);
    EXPECT_EQ(IDX_POS, 4);
    EXPECT_EQ(IDX_IT, 6);
    EXPECT_EQ(IDX_FEAT, 11);
    EXPECT_EQ(IDX_YAKU, 39);
    EXPECT_EQ(VAL_pattern_begin, 622);
    EXPECT_EQ(VAL_KOU_SEND, 860);
    EXPECT_EQ(VAL_SRCFILE, 863);
    int named = 0;
    for (int c = 0; c < cdtab_valnum; ++c) named += cdtab_valtab[c].name[0] ? 1 : 0;
    EXPECT_EQ(named, 594);  // the 593 code names and NO_SPEC
    EXPECT_EQ(std::strncmp(JECodeRCSID, "$CodeSpec: N=", 13), 0);
}

TEST(CodeTable, LookUpByName) {
    WizardOff guard;
    struct Case {
        std::string name;
        int code;  // -1: not found
    } cases[] = {
        {"N", 4},         {sj("名詞"), 4},  {"AX", VAL_OO},     {"K5", 29},
        {"JWORD", -1},    {"", -1},         {"n", -1},          {sj("の"), 214},
        {"E_PI", VAL_E_I}, {"UKEMI", VAL_RARERU}, {"ACT", VAL_ACT}, {sj("動き"), VAL_ACT},
    };
    for (const auto& c : cases) {
        const CdInfo* info = cd_get_info_byname(c.name.c_str());
        if (c.code < 0) {
            EXPECT_EQ(info, nullptr) << c.name;
        } else {
            ASSERT_NE(info, nullptr) << c.name;
            EXPECT_EQ(info->value->code, c.code) << c.name;
            EXPECT_EQ(info->kind->index, info->value->kind) << c.name;
        }
    }
    // cd_wiz returns the setting it replaces: 0 here, then 1 when it is switched back below.
    EXPECT_EQ(cd_wiz(1), 0);
    ASSERT_NE(cd_get_info_byname("JWORD"), nullptr);
    EXPECT_EQ(cd_get_info_byname("JWORD")->value->code, 1);
    EXPECT_EQ(cd_wiz(0), 1);
}

TEST(CodeTable, ByCodeAndAlternates) {
    EXPECT_EQ(cd_get_name_bycode(0), nullptr);
    EXPECT_EQ(cd_get_name_bycode(864), nullptr);
    EXPECT_STREQ(cd_get_name_bycode(4), "N");
    EXPECT_STREQ(cd_get_name_bycode(214), "");  // a case particle has no code name
    EXPECT_EQ(cd_get_info_bycode(0), nullptr);
    EXPECT_EQ(cd_get_info_bycode(864), nullptr);
    EXPECT_EQ(cd_get_info_bycode(VAL_K5)->kind->index, IDX_IT);
    EXPECT_EQ(cd_get_alt_code(VAL_N), 16);
    EXPECT_EQ(cd_get_alt_code(VAL_K5), 2);
    EXPECT_EQ(cd_get_alt_code(VAL_DYN), VAL_DYN);
    // A number beyond the table comes back unchanged, just like a code without an alternate.
    EXPECT_EQ(cd_get_alt_code(5000), 5000);
    EXPECT_EQ(cd_jpos_epos(VAL_N), VAL_E_N);
    EXPECT_EQ(cd_jpos_epos(VAL_D), VAL_E_D);
    EXPECT_EQ(cd_jpos_epos(VAL_AD), 0);
}

TEST(CodeTable, IndexIsSorted) {
    ASSERT_GT(cdtab_valtab_index_num, 600);
    for (int i = 1; i < cdtab_valtab_index_num; ++i)
        EXPECT_LE(std::strcmp(cdtab_valtab_index[i - 1].name, cdtab_valtab_index[i].name), 0);
}

TEST(CodeTable, ExportWholeLinesOrNothing) {
    int used = 0;
    std::vector<char> big(200000);
    ASSERT_EQ(cd_export(big.data(), int(big.size()), &used), 0);
    const std::string text(big.data(), size_t(used));
    EXPECT_EQ(text.rfind("NS", 0), 0u);
    EXPECT_NE(text.find("\nNV864\n"), std::string::npos);
    EXPECT_NE(text.find("\nV" + sj("名詞") + " N 4 1 16 4 0 0\n"), std::string::npos);
    EXPECT_NE(text.find("\nNK54\n"), std::string::npos);
    EXPECT_NE(text.find("\nNA12\nAAX 27\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
    int again = 0;
    // Exactly the reported length is enough, so no spare byte is needed; one byte less gives -1.
    EXPECT_EQ(cd_export(big.data(), used, &again), 0);
    EXPECT_EQ(again, used);
    EXPECT_EQ(cd_export(big.data(), used - 1, &again), -1);
}

}  // namespace
