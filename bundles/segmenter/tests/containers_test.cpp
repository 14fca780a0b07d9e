/*
 * Checks the growable vector, the binary search tree, the name comparison and the abbreviation
 * tables against exact results, capacities included. The tree tests go through StrTree, which
 * hands the mode on as ignoreCase. The table tests share a fixture that makes a folder for the
 * running test, writes the table files there byte for byte and deletes the folder afterwards. The
 * expected capacities follow from the formulas in reserve1() and reallocate(), so a change to
 * either must change these lists too.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "abbrev.h"
#include "bin_tree.h"
#include "sp_obj.h"
#include "sp_vector.h"

using namespace fendrel;

namespace {

// A file in a fresh temporary folder, removed with the fixture.
class TempFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time in separate
        // processes out of each other's folder.
        m_dir = std::filesystem::temp_directory_path() /
                ("fendrel_test_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::string write(const std::string& name, const std::string& bytes) {
        std::string path = (m_dir / name).string();
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before its path is handed out.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::filesystem::path m_dir;
};

// Copies the texts in the table's own order, which after set_data() is the sorted one.
std::vector<std::string> entries(const CAbbrevTbl& table) {
    std::vector<std::string> out;
    for (long i = 0; i < table.count(); ++i) out.push_back(table.at(i).text);
    return out;
}

// A tree of C strings ordered by namecmp with the mode as ignoreCase.
class StrTree : public CSimpleBinTree<const char*>, public CSpObj {
public:
    // The tree stores just the pointers, so the key strings must outlive it; the tests use
    // literals.
    int compare(const char* const& stored, const char* const& key, int mode) const override {
        return namecmp(stored, key, mode);
    }
};

}  // namespace

TEST(SpVector, GrowsByAThird) {
    CSpVector<int> v;
    std::vector<int> capacities;
    int reallocations = 0;
    for (int i = 0; i < 50; ++i) {
        int before = v.capacity();
        v.push_back(i);
        if (v.capacity() != before) {
            ++reallocations;
            capacities.push_back(v.capacity());
        }
    }
    // The first steps show both branches of reserve1(): from 1, a third adds 0, which is below the
    // 2 needed, so 2 is added and gives 3; from 3, a third adds 1 and 4 is enough. Later 38 grows
    // by 12 to 50, which holds the last element exactly.
    EXPECT_EQ(capacities, (std::vector<int>{1, 3, 4, 5, 6, 8, 10, 13, 17, 22, 29, 38, 50}));
    EXPECT_EQ(reallocations, 13);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(v[i], i);
}

TEST(SpVector, EraseMovesTheTailDown) {
    CSegVector<int> v;
    for (int i = 0; i < 6; ++i) v.push_back(i);
    int capacity = v.capacity();
    // Removes the values 1 and 2; 3, 4 and 5 move down, so the returned pointer now addresses the
    // 3.
    int* first = v.erase(v.begin() + 1, v.begin() + 3);
    EXPECT_EQ(first, v.begin() + 1);
    EXPECT_EQ(std::vector<int>(v.begin(), v.end()), (std::vector<int>{0, 3, 4, 5}));
    EXPECT_EQ(v.capacity(), capacity);
}

TEST(SimpleBinTree, AddFindAddRemoveAndRevive) {
    StrTree tree;
    const char* const* stored = tree.add("alpha", 0);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(tree.add("alpha", 0), nullptr) << "an equal key is refused";
    EXPECT_EQ(tree.find_add("alpha", 0), stored) << "find_add answers the stored value";

    EXPECT_EQ(tree.remove("alpha", 0), 0);
    CBinTreeNode<const char*>* node;
    CBinTreeNode<const char*>** link;
    EXPECT_TRUE(tree.find_ptr(&node, &link, "alpha", 0)) << "a removed key is still found";
    EXPECT_EQ(tree.remove("alpha", 0), 1);
    EXPECT_EQ(tree.remove("beta", 0), -1);
    // The answer is null even though the value comes back into use, so a caller cannot tell a
    // revival from a refused duplicate by it. The node found above stays valid, because remove()
    // only marks it.
    EXPECT_EQ(tree.add("alpha", 0), nullptr);
    EXPECT_FALSE(node->removed) << "add of an equal key revives the old value";
    EXPECT_EQ(tree.index().size(), 1);

    // insert() of the base class stores nothing and answers 0, so the key cannot be found
    // afterwards.
    EXPECT_EQ(tree.insert("gamma", 0), 0);
    EXPECT_FALSE(tree.find_ptr(&node, &link, "gamma", 0));
}

// Each key sorts after the stored ones and goes to the right; without balancing, the depth equals
// the number of keys.
TEST(SimpleBinTree, AscendingKeysMakeARightChainIndexedInInsertionOrder) {
    StrTree tree;
    for (const char* key : {"a", "b", "c"}) tree.add(key, 0);
    const auto* root = tree.root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->left, nullptr);
    ASSERT_NE(root->right, nullptr);
    EXPECT_EQ(root->right->left, nullptr);
    ASSERT_NE(root->right->right, nullptr);
    EXPECT_STREQ(root->right->right->value, "c");
    std::vector<std::string> order;
    // The index holds addresses of the stored values, here pointers to C strings, hence the extra
    // dereference.
    for (const char* const* v : tree.index()) order.push_back(*v);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(SimpleBinTree, ReplaceAddHandsBackThePreviousValue) {
    StrTree tree;
    tree.add("Key", 1);
    const char* previous = nullptr;
    // With mode 1 "KEY" equals "Key", so the value is overwritten inside its node: the index gets
    // no second entry and addresses handed out earlier now show the new key.
    const char* const* stored = tree.replace_add("KEY", &previous, 1);
    EXPECT_STREQ(previous, "Key");
    EXPECT_STREQ(*stored, "KEY");
    EXPECT_EQ(tree.index().size(), 1);
    // A null previous is allowed; with no equal key stored this is a plain addition.
    tree.replace_add("other", nullptr, 1);
    EXPECT_EQ(tree.index().size(), 2);
}

// The mode comes with each call and is not kept by the tree. Mixing modes in one tree would search
// it by another order than the one it was built in, so each tree here keeps to one.
TEST(SimpleBinTree, IgnoreCaseMakesCaseVariantsOneKey) {
    StrTree tree;
    tree.add("Body", 1);
    EXPECT_EQ(tree.add("BODY", 1), nullptr);
    StrTree exact;
    exact.add("Body", 0);
    EXPECT_NE(exact.add("BODY", 0), nullptr);
}

TEST(SpObj, UpperAndNamecmp) {
    // The bytes 0x82 0xA0 and 0xE9 lie outside a-z and must come through unchanged.
    char text[] = "abc\x82\xa0xyz\xe9";
    EXPECT_STREQ(CSpObj::upper(text), "ABC\x82\xa0XYZ\xe9");
    EXPECT_EQ(CSpObj::namecmp("title", "TITLE", 1), 0);
    EXPECT_NE(CSpObj::namecmp("title", "TITLE", 0), 0);
    EXPECT_LT(CSpObj::namecmp("abc", "ABD", 1), 0);
    EXPECT_GT(CSpObj::namecmp("b", "A", 1), 0);
}

using AbbrevTable = TempFiles;

TEST_F(AbbrevTable, SkipsCommentsAndEmptyLinesAndLineEnds) {
    CAbbrevTbl lf, crlf;
    EXPECT_EQ(lf.set_data(write("lf.tbl", "# titles\nMr.\n\nDr.\net al.\n").c_str()), 3);
    // An empty line "\r\n" is first cut to "\n" and then skipped, so the count stays 3.
    EXPECT_EQ(crlf.set_data(write("crlf.tbl", "# titles\r\nMr.\r\n\r\nDr.\r\net al.\r\n").c_str()),
              3);
    // Capitals come before small letters, as in byte order.
    EXPECT_EQ(entries(lf), (std::vector<std::string>{"Dr.", "Mr.", "et al."}));
    EXPECT_EQ(entries(crlf), entries(lf));
}

TEST_F(AbbrevTable, LongLinesAreReadInPiecesOf255Bytes) {
    CAbbrevTbl table;
    std::string line(300, 'x');
    // The first piece holds bytes 0 to 254, so the 'y' opens the second, which has the remaining
    // 45 bytes. It also makes the pieces differ from their first byte, which fixes their sorted
    // order.
    line[255] = 'y';
    ASSERT_EQ(table.set_data(write("long.tbl", line + "\n").c_str()), 2);
    EXPECT_EQ(table.at(0).text.size() + table.at(1).text.size(), 300u);
    EXPECT_EQ(table.at(0).text, std::string(255, 'x'));
    EXPECT_EQ(table.at(1).text.size(), 45u);
}

TEST_F(AbbrevTable, MissingFileEmptiesTheTable) {
    CAbbrevTbl table;
    ASSERT_EQ(table.set_data(write("a.tbl", "Mr.\n").c_str()), 1);
    // open() clears the table before it tries the file, so a failed load does not leave the
    // earlier entries behind.
    EXPECT_EQ(table.set_data((m_dir / "missing.tbl").c_str()), 0);
    EXPECT_EQ(table.count(), 0);
    EXPECT_EQ(table.set_data(nullptr), 0);
}

TEST_F(AbbrevTable, GrowsByAHalf) {
    std::string text;
    for (int i = 0; i < 63; ++i) text += "e" + std::to_string(i) + "\n";
    CAbbrevTbl table;
    // Capacities seen while the 63 entries are added, reproduced here by reallocating alike.
    std::vector<long> capacities;
    // Asks for one more place each time, as add() does. From 4, half adds 2 and gives 6; from 1,
    // half adds 0, which is too little for 2, so 2 is added and gives 3.
    for (unsigned long n = 1; n <= 63; ++n) {
        long before = table.capacity();
        table.reallocate(n);
        if (table.capacity() != before) capacities.push_back(table.capacity());
    }
    EXPECT_EQ(capacities, (std::vector<long>{1, 3, 4, 6, 9, 13, 19, 28, 42, 63}));
    // set_data() drops the storage grown above and starts again from capacity 0.
    EXPECT_EQ(table.set_data(write("many.tbl", text).c_str()), 63);
}

TEST_F(AbbrevTable, FindsEveryEntryOfAnyLengthAndNothingElse) {
    // Entries share first bytes and lengths, and run past 16 bytes, where keys are told apart
    // by their content alone.
    std::vector<std::string> listed = {"a.",
                                       "ab.",
                                       "b.",
                                       "Inc.",
                                       "Incl.",
                                       "e.g.",
                                       "x.y.z.w.v.u.",
                                       "abcdefghijklmno.",
                                       "abcdefghijklmnop.",
                                       "abcdefghijklmnopqrst."};
    std::string text;
    for (const std::string& entry : listed) text += entry + "\n";
    CAbbrevTbl table;
    ASSERT_EQ(table.set_data(write("mixed.tbl", text).c_str()), 10);
    for (const std::string& entry : listed) EXPECT_EQ(table.find(entry), 1) << entry;
    // Near misses: "Ind." has the length of "Inc." and differs in one byte, "Incl" lacks the
    // period, and the long ones differ from a listed entry only from byte 16 or 20 on, or are one
    // byte longer.
    for (const char* other : {"c.", "ac.", "Ind.", "Incl", "e.g", "abcdefghijklmnoq.",
                              "abcdefghijklmnopqrsu.", "abcdefghijklmnopqrstu.", "", "."}) {
        EXPECT_EQ(table.find(std::string_view(other)), 0) << other;
    }
    // Read again, the table answers for its new entries only.
    ASSERT_EQ(table.set_data(write("other.tbl", "c.\n").c_str()), 1);
    EXPECT_EQ(table.find(std::string_view("c.")), 1);
    EXPECT_EQ(table.find(std::string_view("a.")), 0);
}

TEST_F(AbbrevTable, LookupIsExact) {
    CAbbrevLists lists;
    lists.prepare_data(write("non_end.tbl", "Mr.\n").c_str(), write("gen.tbl", "et al.\n").c_str());
    EXPECT_TRUE(lists.find_non_end_abbrv("Mr."));
    EXPECT_FALSE(lists.find_non_end_abbrv("MR.")) << "letter case counts";
    EXPECT_FALSE(lists.find_non_end_abbrv("Mr")) << "the period counts";
    EXPECT_TRUE(lists.find_gen_abbrv("et al."));
    EXPECT_FALSE(lists.find_gen_abbrv("et  al.")) << "inner spaces count";
    EXPECT_FALSE(lists.find_gen_abbrv("Mr.")) << "each list is searched on its own";
}

TEST_F(AbbrevTable, ListsLoadOnceEvenWhenTheFirstFileIsMissing) {
    CAbbrevLists lists;
    // One call covers both cases: the first list gets a path that cannot be opened, the second
    // gets no path at all.
    lists.prepare_data((m_dir / "missing.tbl").c_str(), nullptr);
    std::string valid = write("non_end.tbl", "Mr.\n");
    lists.prepare_data(valid.c_str(), write("gen.tbl", "etc.\n").c_str());
    EXPECT_FALSE(lists.find_non_end_abbrv("Mr.")) << "a list is never reloaded";
    EXPECT_TRUE(lists.find_gen_abbrv("etc.")) << "a list with no path yet still loads later";
}
