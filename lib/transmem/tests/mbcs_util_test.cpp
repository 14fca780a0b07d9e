/*
 * Checks the byte-level helpers: character classes, stepping through Shift-JIS and EUC-JP text,
 * ASCII-only case folding, conversion between the two codes and between half and full width, and
 * the block allocator with its pool. Literals are turned into the wanted code by sjis() and euc(),
 * and the results are compared as exact bytes, offsets or result codes. For the arithmetic code
 * conversion, convertText gives a second opinion. The default character code is shared state, so
 * the test that changes it has to put it back.
 */
#include "transmem/regexp/mbcs_util.h"

#include <gtest/gtest.h>

#include "sjis.h"
#include "transmem/regexp/block_allocator.h"
#include "transmem/regexp/char_class.h"

namespace {

using namespace tallvane::regexp::helper;
using tallvane::Ctype;

// The pointer is good only as long as the string lives. A temporary such as u(sjis("aあ")) lasts to
// the end of the full expression; a pointer that is kept needs a named string.
const unsigned char* u(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.c_str());
}

TEST(CharClass, TableMatchesTheByteRanges) {
    struct Case {
        int byte;
        uint16_t bits;
    };
    // The rows include both sides of range edges, such as 80 and 81, 9F and A0, DF and E0, FC and
    // FD, so a range that is off by one shows up.
    const Case cases[] = {
        {0x00, 0x0001}, {0x09, 0x0007}, {0x0A, 0x0003}, {0x0D, 0x0003}, {0x20, 0x000E},
        {0x21, 0x0038}, {0x30, 0x0058}, {0x41, 0x0898}, {0x61, 0x0918}, {0x5F, 0x0838},
        {0x7F, 0x0001}, {0x80, 0x1800}, {0x81, 0x1C00}, {0x9F, 0x1C00}, {0xA0, 0x0A00},
        {0xA1, 0x2A00}, {0xDF, 0x2A00}, {0xE0, 0x3C00}, {0xFC, 0x3C00}, {0xFD, 0x2000},
        {0xFE, 0x2000}, {0xFF, 0x0001},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ctype::CharClassTable[c.byte], c.bits) << std::hex << c.byte;
    EXPECT_TRUE(Ctype::isSJIS1(0x81));
    EXPECT_FALSE(Ctype::isSJIS1(0xA0));
    EXPECT_TRUE(Ctype::isEUC1(0xA1));
    // 0x8E is a lead byte in Shift-JIS, but in EUC-JP it is the single shift before half-width
    // katakana, and isEUC1 does not count it.
    EXPECT_FALSE(Ctype::isEUC1(0x8E));
}

TEST(MBCSUtilTest, CharacterPartsAndMoves) {
    const MBCSUtil sj(kJCodeSJIS);
    const std::string text = sjis("aあ日本A");  // 61 | 82 A0 | 93 FA | 96 7B | 41
    const unsigned char* t = u(text);
    // 0 is a single byte, 1 the first and 2 the second byte of a character.
    const int parts[] = {0, 1, 2, 1, 2, 1, 2, 0};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(sj.scanJCharPart(t, t + i), parts[i]) << i;
    EXPECT_EQ(sj.movePoint(u(sjis("aあ")), 3, -1), 1);
    // Moves count characters but give byte offsets: three steps from 0 cross 1 + 2 + 2 bytes to 5.
    // Moves back stop at 0.
    EXPECT_EQ(sj.movePoint(t, 0, 3), 5);
    EXPECT_EQ(sj.movePoint(t, 5, -3), 0);
    EXPECT_EQ(sj.movePoint(t, 1, -5), 0);
    EXPECT_EQ(sj.movePoint(t, 7, 10), 8);  // stops at the NUL
    const std::string cut("a\x82", 2);
    EXPECT_EQ(sj.movePoint(u(cut), 0, 5), 2);  // a lead byte before the NUL counts alone
    EXPECT_EQ(countJCharSJIS(text.c_str(), 0, 8), 5);
    // The end offset is exclusive: bytes 1 to 4 are 82 A0 93 FA, two characters.
    EXPECT_EQ(countJCharSJIS(text.c_str(), 1, 5), 2);

    EXPECT_TRUE(sj.isWordChar('a'));
    EXPECT_TRUE(sj.isWordChar('7'));
    EXPECT_FALSE(sj.isWordChar('_'));
    // The same byte is a lead byte in Shift-JIS and so part of a word, but not in EUC-JP, whose
    // double-byte characters start at A1.
    EXPECT_TRUE(sj.isWordChar(0x82));
    EXPECT_FALSE(MBCSUtil(kJCodeEUC).isWordChar(0x82));
}

TEST(MBCSUtilTest, DefaultCodeIsEucUntilChanged) {
    EXPECT_EQ(MBCSUtil().code(), kJCodeEUC);
    MBCSUtil::SetDefaultJCode(kJCodeSJIS);
    EXPECT_EQ(MBCSUtil().code(), kJCodeSJIS);
    // The added 16 is dropped, so a whole option word can be given as the code.
    EXPECT_EQ(MBCSUtil(kJCodeEUC + 16).code(), kJCodeEUC);
    // Without this, a later MBCSUtil() in the same process would start with Shift-JIS.
    MBCSUtil::SetDefaultJCode(kJCodeEUC);
}

TEST(MBCSUtilTest, CompareIcaseFoldsOnlyAsciiLetters) {
    const MBCSUtil sj(kJCodeSJIS);
    EXPECT_EQ(sj.compareIcase(u("Hello"), u("hELLO"), 0), 0);
    EXPECT_LT(sj.compareIcase(u("abc"), u("abd"), 0), 0);
    // The last argument limits the comparison to that many bytes; 0 compares up to the NUL.
    EXPECT_EQ(sj.compareIcase(u("abc"), u("abd"), 2), 0);
    EXPECT_EQ(sj.compareIcase(u("ab"), u("abc"), 0), -1);
    EXPECT_GT(sj.compareIcase(u("abc"), u("ab"), 0), 0);
    // Unfolded, B (42) would sort before a (61); folded to b it comes one after.
    EXPECT_EQ(sj.compareIcase(u("B"), u("a"), 0), 'b' - 'a');
    // The trail byte 0x41 of ア is not a letter to fold: アa differs from ア followed by A.
    const std::string a1 = sjis("ア"), a2 = std::string("\x83\x61");  // ア vs ャ-ish code
    EXPECT_NE(sj.compareIcase(u(a1), u(a2), 0), 0);
    EXPECT_EQ(sj.compareIcase(u(sjis("日本a")), u(sjis("日本A")), 0), 0);
}

TEST(CodeConversion, ShiftJisAndEucByArithmeticAgreeWithIconv) {
    // Every character of the JIS X 0208 rows that CP932 and EUC-JP share.
    int checked = 0;
    for (int lead = 0x81; lead <= 0xEF; ++lead) {
        // A0 to DF are no lead bytes: half-width katakana lie there as single bytes.
        if (lead > 0x9F && lead < 0xE0) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue;
            const unsigned short s = static_cast<unsigned short>(lead << 8 | trail);
            const unsigned short e = charSJIStoEUC(s);
            // The round trip stands before the skips below, so it is checked even for codes that
            // are not compared with iconv.
            EXPECT_EQ(charEUCtoSJIS(e), s) << std::hex << s;
            // Compare with iconv where both sides know the character.
            if (lead >= 0x87 && lead <= 0x88) continue;  // NEC rows differ between tables
            if (lead >= 0xED) continue;
            std::string in{static_cast<char>(lead), static_cast<char>(trail)};
            std::string viaIconv;
            try {
                viaIconv = convertText(convertText(in, "UTF-8", "SHIFT_JIS"), "EUC-JP", "UTF-8");
            } catch (const std::runtime_error&) {
                continue;
            }
            if (viaIconv.size() != 2) continue;
            EXPECT_EQ((static_cast<unsigned char>(viaIconv[0]) << 8) |
                          static_cast<unsigned char>(viaIconv[1]),
                      e)
                << std::hex << s;
            ++checked;
        }
    }
    // Guards against an empty pass: if the conversion threw for every code, the loop would end
    // without comparing anything.
    EXPECT_GT(checked, 6000);
}

TEST(CodeConversion, StringFormsAndCapacity) {
    const std::string a = sjis("ｱあA");
    char out[16];
    // A length of 0 means up to the NUL. The half-width ｱ becomes '#', so four bytes give four.
    ASSERT_EQ(strSJIStoEUC(a.c_str(), 0, out, sizeof out), 4);
    // The expected literal is split because \xA2A would be read as one hex escape.
    EXPECT_EQ(std::string(out),
              "#\xA4\xA2"
              "A");
    EXPECT_EQ(strSJIStoEUC(a.c_str(), 0, out, 3), kResultTooLarge);
    EXPECT_EQ(strSJIStoEUC(a.c_str(), 0, out, 4), 4);  // fits without the NUL

    const std::string text = sjis("漢字とカナ、English。");
    std::string e;
    strSJIStoEUC(text, e);
    EXPECT_EQ(e, euc("漢字とカナ、English。"));
    std::string back;
    strEUCtoSJIS(e, back);
    EXPECT_EQ(back, text);
    std::string inPlace = text;
    strSJIStoEUC(inPlace);
    EXPECT_EQ(inPlace, e);
    char buffer[64];
    ASSERT_EQ(strEUCtoSJIS(e.c_str(), e.size(), buffer, sizeof buffer), long(text.size()));
    EXPECT_EQ(std::string(buffer), text);
    EXPECT_EQ(strEUCtoSJIS(buffer, 0), long(text.size()));  // in place: not EUC any more
}

TEST(HalfToFull, KatakanaFollowTheStandardTable) {
    const std::string half =
        sjis("｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝﾞﾟ");
    const std::string full = sjis(
        "。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘ"
        "ホマミムメモヤユヨラリルレロワン゛゜");
    ASSERT_EQ(half.size(), 63u);
    // Each byte is converted alone, so a sound mark cannot merge with the letter before it, and
    // the expected character sits at 2 * i.
    for (std::size_t i = 0; i < half.size(); ++i) {
        const std::string one(1, half[i]);
        std::string out;
        strHanToZenSJIS(one.c_str(), out);
        EXPECT_EQ(out, full.substr(2 * i, 2)) << fromSjis(one);
    }
}

TEST(HalfToFull, MarksMergeAndOptionsApply) {
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    // A sound mark merges only with some letters: B6 DE becomes the single 83 4B, while ｳﾞ and ｶﾟ
    // give the letter followed by the mark as its own character.
    const Case cases[] = {
        {"voiced ka", "\xB6\xDE", "\x83\x4B"},
        {"ga", sjis("ｶﾞ"), sjis("ガ")},
        {"ku", sjis("ｸ"), sjis("ク")},
        {"ta", sjis("ﾀ"), sjis("タ")},
        {"to voiced", sjis("ﾄﾞ"), sjis("ド")},
        {"pa", sjis("ﾊﾟ"), sjis("パ")},
        {"bo", sjis("ﾎﾞ"), sjis("ボ")},
        {"u keeps its mark", sjis("ｳﾞ"), sjis("ウ゛")},
        {"semi-voiced on ka", sjis("ｶﾟ"), sjis("カ゜")},
        {"ascii", "A1", sjis("Ａ１")},
        {"space and tilde", " ~", sjis("　～")},
        {"kanji copied", sjis("漢ｱ"), sjis("漢ア")},
        {"control copied", "\x01", "\x01"},
    };
    for (const Case& c : cases) {
        std::string out;
        strHanToZenSJIS(c.in.c_str(), out);
        EXPECT_EQ(hexBytes(out), hexBytes(c.out)) << c.name;
    }
    std::string out;
    // The fourth argument leaves ASCII as it is, and the fifth drops the control byte; katakana
    // are converted in both calls.
    strHanToZenSJIS("a\x01\xB6", out, nullptr, true, false);
    EXPECT_EQ(out, "a\x01" + sjis("カ"));
    strHanToZenSJIS("a\x01\xB6", out, nullptr, true, true);
    EXPECT_EQ(out, "a" + sjis("カ"));
    std::vector<int> positions;
    const std::string mixed = "a\x01" + sjis("ｶﾞ漢");
    strHanToZenSJIS(mixed.c_str(), out, &positions, true, false);
    EXPECT_EQ(out, sjis("ａガ漢"));  // positions convert ASCII and drop others
    // Each entry is the source offset of one output character: ａ from 0, ガ from 2 with its mark at
    // 3, 漢 from 4. The last entry is the source length, 6.
    EXPECT_EQ(positions, (std::vector<int>{0, 2, 4, 6}));
    const std::string cut = "a\x82";
    strHanToZenSJIS(cut.c_str(), out);
    EXPECT_EQ(out, sjis("ａ"));
    EXPECT_EQ(hanToZenSJIS(0x7F), 0);
    EXPECT_EQ(hanToZenSJIS(0xDE), 0x814A);
    EXPECT_EQ(hanToZenEUC('A'), 0xA3C1);
    // 0 means no full-width form. The EUC string form below accordingly copies B1 unchanged.
    EXPECT_EQ(hanToZenEUC(0xB1), 0);

    strHanToZenEUC(("A" + euc("あ") + "\xB1").c_str(), out, nullptr, false);
    EXPECT_EQ(out, euc("Ａあ") + "\xB1");
}

TEST(FullToHalf, AsciiFormsOnly) {
    std::string out;
    strZenToHanSJIS(sjis("ＡＢｃ１２　（テスト）！").c_str(), out);
    // The katakana stay full-width, although half-width forms exist for them.
    EXPECT_EQ(out, "ABc12 (" + sjis("テスト") + ")!");
    strZenToHanEUC(euc("ＡＢｃ１２　（テスト）！").c_str(), out);
    EXPECT_EQ(out, "ABc12 (" + euc("テスト") + ")!");
    std::string roundTrip;
    strHanToZenSJIS("Hello, World! 123", out);
    strZenToHanSJIS(out.c_str(), roundTrip);
    EXPECT_EQ(roundTrip, "Hello, World! 123");
}

TEST(SmallHelpers, AppendCharAndStrchr) {
    std::string s;
    // A value above one byte is appended as two, high byte first.
    appendChar(s, 0x834B);
    appendChar(s, 'a');
    EXPECT_EQ(s,
              "\x83\x4B"
              "a");
    const std::string text = "abcabc";
    const unsigned char* t = u(text);
    // The end pointer is exclusive: the c at offset 2 is found only when the end is 3.
    EXPECT_EQ(my_strchr(t, t + 2, 'c'), nullptr);
    EXPECT_EQ(my_strchr(t, t + 3, 'c'), t + 2);
    EXPECT_EQ(my_strchr(t + 3, t + 6, 'c'), t + 5);  // end at the NUL
}

TEST(BlockAllocatorTest, LargeRequestsOpenTheirOwnBlock) {
    tallvane::BlockAllocator<4096> a;
    void* big = a.allocate(5000);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(a.blockCount(), 1u);
    // 5000 is rounded up to the next multiple of 16, which is 5008.
    EXPECT_EQ(a.totalSize(), 5008u);
    void* p = a.allocate(1);
    void* q = a.allocate(0);
    EXPECT_EQ(a.blockCount(), 2u);
    // The one-byte request took a full alignment step, and the request for 0 bytes still gets an
    // address of its own.
    EXPECT_EQ(static_cast<char*>(q) - static_cast<char*>(p), long(alignof(std::max_align_t)));
    tallvane::BlockAllocator<64, 1024> small;
    EXPECT_NE(small.allocate(500), nullptr);
    // 500 and 600 bytes together exceed the limit of 1024, so the answer is a null pointer.
    EXPECT_EQ(small.allocate(600), nullptr);  // the total would pass the limit
    a.release();
    EXPECT_EQ(a.blockCount(), 0u);

    struct Node {
        int value = 7;
        std::string text;
    };
    tallvane::RecycledInstancePool<Node, tallvane::BlockAllocator<4096>> pool;
    Node* n = pool.getInstance();
    n->value = 1;
    n->text = "a long enough text to leave the small-string buffer";
    pool.recycle(n);
    // The same address comes back, but with the members at their defaults again: 7 and an empty
    // text instead of 1 and the long one.
    Node* again = pool.getInstance();
    EXPECT_EQ(again, n);
    EXPECT_EQ(again->value, 7);
    EXPECT_TRUE(again->text.empty());
    Node* copy = pool.cloneInstance(Node{9, "x"});
    EXPECT_EQ(copy->value, 9);
}

}  // namespace
