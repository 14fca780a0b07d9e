/*
 * Checks the table that gives dictionary names numeric IDs from 10 to 999: finding or adding a
 * name, reading a name by ID, placing a name at a chosen ID, and saving and loading the whole list
 * as bytes. The last test covers the two-character text form of an ID. Lists are made afresh
 * inside the tests, but within a test the order of calls matters, because each name added decides
 * which ID the next one gets. Failures are told apart by negative results, and several cases also
 * check what state a failed call leaves.
 */
#include "wb/cdicidmgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string nameAt(const CDicIDMgr& list, int id) {
    char name[1100] = "?";
    return list.get_dicid_by_name(id, name, sizeof name) == 1 ? std::string(name) : "<none>";
}

// The first call, with no buffer, returns only the size needed; the second must then write exactly
// that many bytes.
std::vector<unsigned char> saved(const CDicIDMgr& list) {
    std::vector<unsigned char> bytes(size_t(list.save_dicid_list(nullptr, 0)));
    EXPECT_EQ(list.save_dicid_list(bytes.data(), bytes.size()), int(bytes.size()));
    return bytes;
}

TEST(CDicIDMgr, NamesGetIdsFromTenAndCaseOfAsciiLettersIsIgnored) {
    CDicIDMgr list;
    EXPECT_EQ(list.get_dicid_by_name("/home/u/dic/user"), 10);
    EXPECT_EQ(list.get_dicid_by_name("/HOME/U/DIC/USER"), 10);
    EXPECT_EQ(list.get_dicid_by_name("/home/u/dic/other"), 11);
    EXPECT_EQ(nameAt(list, 10), "/home/u/dic/user");
    // Only 10 and 11 are in use here, so the ID below them, the one just after them and one above
    // 999 are all refused alike.
    EXPECT_EQ(list.get_dicid_by_name(9, nullptr, 0), -2);
    EXPECT_EQ(list.get_dicid_by_name(12, nullptr, 0), -2);
    EXPECT_EQ(list.get_dicid_by_name(1000, nullptr, 0), -2);
}

TEST(CDicIDMgr, OnlyLettersFoldSoPunctuationAndShiftJisBytesStayApart) {
    CDicIDMgr list;
    // '[' is 0x5B and '{' is 0x7B: they differ only in bit 0x20, as the two cases of a letter do,
    // so folding by that bit alone would give both ID 10.
    EXPECT_EQ(list.get_dicid_by_name("a["), 10);
    EXPECT_EQ(list.get_dicid_by_name("a{"), 11);
    // 0x82 0x60 (full-width A) and 0x82 0x40 differ only in bit 0x20 of the trail byte.
    EXPECT_EQ(list.get_dicid_by_name("\x82\x60"), 12);
    EXPECT_EQ(list.get_dicid_by_name("\x82\x40"), 13);
    EXPECT_EQ(list.get_dicid_by_name("A["), 10);
}

TEST(CDicIDMgr, SetWithNameLeavesFreeSlotsThatLaterNamesFill) {
    CDicIDMgr list;
    // Placing a name at 12 in an empty list also creates slots 10 and 11, which exist but hold
    // empty names.
    EXPECT_EQ(list.set_dicid_with_name(12, "x"), 12);
    EXPECT_EQ(nameAt(list, 10), "");
    EXPECT_EQ(nameAt(list, 11), "");
    EXPECT_EQ(list.get_dicid_by_name("y"), 10);
    EXPECT_EQ(nameAt(list, 12), "x");
    EXPECT_EQ(list.get_dicid_by_name("x"), 12);  // not the free slot 11
    EXPECT_EQ(list.get_dicid_by_name("z"), 11);
    EXPECT_EQ(nameAt(list, 12), "x");
    // A taken slot is kept; a name already listed keeps its ID; ID 1 stores nothing.
    EXPECT_EQ(list.set_dicid_with_name(10, "w"), 10);
    EXPECT_EQ(nameAt(list, 10), "y");
    // "X" folds to the listed "x", so the answer is its ID 12, and the requested 20 neither gets a
    // name nor stretches the list.
    EXPECT_EQ(list.set_dicid_with_name(20, "X"), 12);
    EXPECT_EQ(list.get_dicid_by_name(20, nullptr, 0), -2);
    EXPECT_EQ(list.set_dicid_with_name(1, "sys"), 1);
    // Slots 10 to 12 hold y, z and x, so a name that was not stored before gets 13.
    EXPECT_EQ(list.get_dicid_by_name("sys"), 13);
}

TEST(CDicIDMgr, BadNamesAndIds) {
    CDicIDMgr list;
    EXPECT_EQ(list.get_dicid_by_name(""), -3);
    EXPECT_EQ(list.get_dicid_by_name(nullptr), -3);
    // The limit is 1,023 bytes, which makes 1,024 with the terminating zero.
    EXPECT_EQ(list.get_dicid_by_name(std::string(1024, 'a').c_str()), -3);
    EXPECT_EQ(list.get_dicid_by_name(std::string(1023, 'a').c_str()), 10);
    EXPECT_EQ(list.set_dicid_with_name(1000, "q"), -2);
    EXPECT_EQ(list.set_dicid_with_name(5, "q"), -2);
    EXPECT_EQ(list.set_dicid_with_name(12, ""), -3);
    char tiny[4];
    // The result 1 says that the ID is in use, not that the name was copied: 1,023 bytes cannot
    // fit into four.
    EXPECT_EQ(list.get_dicid_by_name(10, tiny, sizeof tiny), 1);  // too long to copy
}

TEST(CDicIDMgr, SavedFormAndReload) {
    CDicIDMgr list;
    list.get_dicid_by_name("a");
    list.get_dicid_by_name("b");
    // The form is the first ID in two bytes, high byte first, then each name with its zero: 2 + 2
    // + 2 = 6 bytes, so the five-byte buffer below is one short.
    const std::vector<unsigned char> expected{0x00, 0x0A, 'a', 0, 'b', 0};
    EXPECT_EQ(saved(list), expected);
    unsigned char small[5];
    EXPECT_EQ(list.save_dicid_list(small, sizeof small), -2);

    CDicIDMgr other;
    // 0x0014 makes the first ID 20. The lone zero after "p" is an empty name, so 21 is a free
    // slot, "q" has 22, and the new name "r" goes into 21.
    const unsigned char block[] = {0x00, 0x14, 'p', 0, 0, 'q', 0};
    ASSERT_EQ(other.load_dicid_list(block, sizeof block), 0);
    EXPECT_EQ(other.firstID(), 20);
    EXPECT_EQ(nameAt(other, 20), "p");
    EXPECT_EQ(other.get_dicid_by_name("q"), 22);
    EXPECT_EQ(other.get_dicid_by_name("r"), 21);
    // Clearing leaves a usable list that starts at 10 again; freeing takes the buffer away, and
    // calls then give -1 until a load.
    other.clear_dicid_list();
    EXPECT_EQ(other.firstID(), 10);
    EXPECT_EQ(other.get_dicid_by_name("r"), 10);
    EXPECT_EQ(other.free_dicid_list(), 0);
    EXPECT_EQ(other.free_dicid_list(), -1);
    EXPECT_EQ(other.get_dicid_by_name("r"), -1);
    EXPECT_EQ(other.save_dicid_list(nullptr, 0), -1);
    ASSERT_EQ(other.load_dicid_list(block, sizeof block), 0);  // makes a buffer again
    EXPECT_EQ(other.get_dicid_by_name("p"), 20);
}

TEST(CDicIDMgr, LoadedBlocksAreUntrusted) {
    struct Case {
        const char* what;
        std::vector<unsigned char> block;
        int result;
    };
    std::vector<unsigned char> longName{0x00, 0x0A};
    longName.insert(longName.end(), 1024, 'n');
    longName.push_back(0);
    std::vector<unsigned char> tooMany{0x03, 0xE7};  // first ID 999: room for one name
    tooMany.insert(tooMany.end(), {'a', 0, 'b', 0});
    // Each name is within the length limit and 40 IDs would fit, but 40 times 1,001 bytes is
    // 40,040, so only the total size can refuse this block.
    std::vector<unsigned char> huge{0x00, 0x0A};
    for (int i = 0; i < 40; ++i) {
        huge.insert(huge.end(), 1000, 'h');
        huge.push_back(0);
    }
    const std::vector<Case> cases = {
        {"first ID below 10", {0x00, 0x02, 'a', 0}, -3},
        {"first ID above 999", {0x03, 0xE8, 'a', 0}, -3},
        {"name of 1,024 bytes", longName, -3},
        {"names past ID 999", tooMany, -3},
        {"more than 32,767 bytes", huge, -4},
    };
    for (const auto& c : cases) {
        CDicIDMgr list;
        // An entry made beforehand shows that a failed load also drops the old contents: "new"
        // gets 10, not 11.
        list.get_dicid_by_name("old");
        EXPECT_EQ(list.load_dicid_list(c.block.data(), c.block.size()), c.result) << c.what;
        EXPECT_EQ(list.firstID(), 10) << c.what;
        EXPECT_EQ(list.get_dicid_by_name("new"), 10) << c.what;  // left empty
    }
    // An unterminated last name is terminated, not read past.
    CDicIDMgr list;
    const unsigned char open[] = {0x00, 0x0A, 'a', 0, 'b', 'c'};
    ASSERT_EQ(list.load_dicid_list(open, sizeof open), 0);
    EXPECT_EQ(nameAt(list, 11), "bc");
    EXPECT_EQ(list.get_dicid_by_name("d"), 12);
}

TEST(CDicIDMgr, FullListAndBufferLimit) {
    CDicIDMgr list;
    // IDs 10 to 999 make 990 places. Once they are taken a new name is refused, but a listed one
    // is still found.
    for (int i = 0; i < 990; ++i)
        ASSERT_EQ(list.get_dicid_by_name(("n" + std::to_string(i)).c_str()), 10 + i);
    EXPECT_EQ(list.get_dicid_by_name("one more"), -2);
    EXPECT_EQ(list.get_dicid_by_name("n5"), 15);

    CDicIDMgr big;
    const std::string name(1000, 'b');
    int id = 0;
    int i = 0;
    // Each name is 997 letters and three digits, 1,001 bytes with its zero. Thirty-three of them
    // would need 33,033 bytes, so the byte limit stops the loop long before the IDs run out.
    for (; i < 40 && (id = big.get_dicid_by_name((name.substr(3) + std::to_string(100 + i)).c_str())) > 0; ++i) {
    }
    EXPECT_EQ(id, -4);
    EXPECT_LE(big.capacity(), 32767);
    EXPECT_EQ(nameAt(big, 10), name.substr(3) + "100");
    EXPECT_EQ(big.get_dicid_by_name(name.substr(3).append("100").c_str()), 10);
}

TEST(CDicIDMgr, IdStrings) {
    struct Case {
        int id;
        const char* text;
    };
    // The text is the ID in base 36 with digits before capital letters: 46 is 1 * 36 + 10, "1A",
    // and 999 is 27 * 36 + 27, "RR".
    for (const Case& c : {Case{1, "01"}, Case{10, "0A"}, Case{35, "0Z"}, Case{46, "1A"},
                          Case{999, "RR"}, Case{1295, "ZZ"}}) {
        // Just the two characters are written, with no terminating zero, so the string below is
        // built with an explicit length.
        char out[2];
        EXPECT_EQ(CDicIDMgr::GetDictIDString(out, c.id), 0) << c.id;
        EXPECT_EQ(std::string(out, 2), c.text) << c.id;
        EXPECT_EQ(CDicIDMgr::GetDictIDNum(c.text), c.id) << c.text;
    }
    char out[2];
    // 1296 is 36 * 36, the first number that needs a third digit; the output is then filled with
    // two blanks.
    EXPECT_EQ(CDicIDMgr::GetDictIDString(out, 1296), -1);
    EXPECT_EQ(std::string(out, 2), "  ");
    EXPECT_EQ(CDicIDMgr::GetDictIDString(out, -1), -1);
    EXPECT_EQ(CDicIDMgr::GetDictIDNum("0a"), -1);
    EXPECT_EQ(CDicIDMgr::GetDictIDNum("0"), -1);
    EXPECT_EQ(CDicIDMgr::GetDictIDNum(" 1"), -1);
}

}  // namespace
