#include "kc_code.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Characters in the three codes: both parities of the JIS row and the trail bytes around 0x7F.
struct Char3 {
    const char* sjis;
    const char* euc;
    const char* jis;
};
const Char3 kChars[] = {
    {"\x82\xa0", "\xa4\xa2", "\x24\x22"},  // hiragana a
    {"\x82\xa9", "\xa4\xab", "\x24\x2b"},  // hiragana ka
    {"\x83\x41", "\xa5\xa2", "\x25\x22"},  // katakana a
    {"\x83\x7e", "\xa5\xdf", "\x25\x5f"},  // katakana mi
    {"\x83\x80", "\xa5\xe0", "\x25\x60"},  // katakana mu
    {"\x88\x9f", "\xb0\xa1", "\x30\x21"},  // first kanji of level 1
    {"\x8a\xbf", "\xb4\xc1", "\x34\x41"},
    {"\xe0\x40", "\xdf\xa1", "\x5f\x21"},  // first row past the gap of lead bytes
    {"\xea\xa4", "\xf4\xa6", "\x74\x26"},  // last character of level 2
};

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

std::string jisText(const std::string& pairs) { return "\x1b$B" + pairs + "\x1b(B"; }

std::string toSjis(const std::string& in) {
    std::vector<char> out(2 * in.size() + 1);
    int n = kcStr2Sjis(in.c_str(), out.data());
    EXPECT_EQ(out[n], '\0');
    return std::string(out.data(), n);
}

std::string convert(const std::string& in, int from, int to, char* state = nullptr) {
    std::vector<char> out(2 * in.size() + 1);
    char own = 0;
    int n = kcStrConvert(state ? state : &own, in.c_str(), from, out.data(), to);
    return std::string(out.data(), n);
}

int detect(const std::string& s, int* flag = nullptr) {
    return kcCheckEucJisSjisCode(s.c_str(), static_cast<long>(s.size()), flag);
}

}  // namespace

TEST(KanjiCode, ByteClasses) {
    EXPECT_TRUE(kcIsSjis(0x81) && kcIsSjis(0x9f) && kcIsSjis(0xe0) && kcIsSjis(0xfc));
    EXPECT_FALSE(kcIsSjis(0x80) || kcIsSjis(0xa0) || kcIsSjis(0xfd) || kcIsSjis(0x181));
    EXPECT_TRUE(kcIsEuc(0xa1) && kcIsEuc(0xfe));
    EXPECT_FALSE(kcIsEuc(0xa0) || kcIsEuc(0xff));
    EXPECT_TRUE(kcIsJis(0x21) && kcIsJis2(0x7f));
    EXPECT_FALSE(kcIsJis(0x20) || kcIsJis2(0x80));
}

TEST(KanjiCode, PairsConvertBetweenTheThreeCodes) {
    for (const Char3& c : kChars) {
        unsigned char pair[2];
        std::memcpy(pair, c.euc, 2);
        kcEuc2Sjis(pair);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(pair), 2), c.sjis) << c.sjis;
        EXPECT_EQ(toSjis(c.euc), c.sjis);
        EXPECT_EQ(toSjis(jisText(c.jis)), c.sjis);
        EXPECT_EQ(convert(c.euc, kKcLetterEuc, kKcLetterSjis), c.sjis);
        EXPECT_EQ(convert(c.sjis, kKcLetterSjis, kKcLetterEuc), c.euc);
        EXPECT_EQ(convert(jisText(c.jis), kKcLetterSjis, kKcLetterSjis), c.sjis);
        EXPECT_EQ(convert(jisText(c.jis), kKcLetterSjis, kKcLetterEuc), c.euc);
    }
}

TEST(KanjiCode, Detection) {
    std::string sjis6, euc6, jis6;
    for (int i = 0; i < 6; ++i) {
        sjis6 += kChars[i].sjis;
        euc6 += kChars[i].euc;
        jis6 += kChars[i].jis;
    }
    struct Case {
        std::string text;
        int code;
        int flag;
    } cases[] = {
        {"plain ASCII text, nothing more", kKcUnknown, 0},
        {sjis6, kKcSjis, 1},
        {sjis6.substr(2), kKcUnknown, 1},  // five pairs are not enough
        {jisText(jis6), kKcJis, 1},
        {euc6, kKcEuc, 1},
        {"<p>x" + sjis6 + repeat("x", 400), kKcSjis, 0},  // 6 pairs in 416 bytes: not many
        {"<p>x" + sjis6 + repeat("x", 200), kKcSjis, 1},
        {"<p>" + sjis6 + "x", kKcSjis, 1},  // an odd number of ASCII bytes before the pairs
        {repeat("\x8e\xb1", 6), kKcSjis, 1},  // half-width kana pairs read as Shift-JIS first
        {euc6 + "\x8f\xb0\xa1", kKcEuc, 1},
    };
    for (const Case& c : cases) {
        int flag = -1;
        EXPECT_EQ(detect(c.text, &flag), c.code) << c.text;
        EXPECT_EQ(flag, c.flag) << c.text;
        EXPECT_EQ(detect(c.text), c.code);
    }
    // Only the given length counts.
    std::string mixed = sjis6 + repeat(euc6, 3);
    EXPECT_EQ(kcCheckEucJisSjisCode(mixed.c_str(), 12, nullptr), kKcSjis);
    EXPECT_EQ(detect(mixed), kKcEuc);
}

TEST(KanjiCode, ConversionToShiftJis) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"a\r\nb\n\rc\rd\ne", "a\nb\nc\nd\ne"},
        {"\x1b" "x\x1b", "\x1b" "x\x1b"},                   // unknown escapes copied once
        {"\x1b$B\x24\x22\r\n\x24\x24\x1b(Jz", "\x82\xa0\n\x82\xa2z"},  // a line end in JIS
        {"\x8e\xb1\x8e\xdf", "\xb1\xdf"},                   // half-width katakana
        {"\x8f\xb0\xa1x", "\x81\xac" "x"},                  // JIS X 0212: the geta mark
        {"\x82\xa0\xa4\xa2", "\x82\xa0\x82\xa0"},           // Shift-JIS pairs copied
        {"ab\x82", "ab\x82"},                               // a lone lead byte at the end
        {"\xa4", "\xa4"},
        {"\x1b$", "\x1b$"},
    };
    for (const Case& c : cases) EXPECT_EQ(toSjis(c.in), c.out) << c.in;
}

TEST(KanjiCode, JisStateCarriesAcrossPieces) {
    char state = 0;
    EXPECT_EQ(convert("a\x1b$B\x24\x22", kKcLetterSjis, kKcLetterSjis, &state), "a\x82\xa0");
    EXPECT_EQ(state, 1);
    EXPECT_EQ(convert("\x24\x24\x1b(B", kKcLetterSjis, kKcLetterSjis, &state), "\x82\xa2");
    EXPECT_EQ(state, 0);
    EXPECT_EQ(convert("\x1b!z", kKcLetterSjis, kKcLetterSjis, &state), "\x1b!z");
    // EUC pairs are taken as EUC only from EUC text.
    EXPECT_EQ(convert("\xa4\xa2", kKcLetterSjis, kKcLetterSjis), "\xa4\xa2");
    EXPECT_EQ(convert("\x8e\xb1", kKcLetterEuc, kKcLetterSjis), "\xb1");
}

TEST(KanjiCode, StatisticsTest) {
    EXPECT_EQ(kcCheckKnjCode("plain", 5), kKcNone);
    EXPECT_EQ(kcCheckKnjCode("\x82\xa0\x82\xa2", 4), kKcLetterSjis);
    EXPECT_EQ(kcCheckKnjCode("\xa4\xa2\xa4\xa4\xf4\xa6", 6), kKcLetterEuc);
}

// Buffers of exactly the bytes given, on the heap so that the address sanitizer sees a read
// past them: nothing reads beyond the length or the NUL, and the statistics test writes nothing.
TEST(KanjiCode, ExactBuffersAreNotOverrun) {
    for (std::string text : {std::string("\x82"), std::string("ab\x82"), std::string("\x8f\xb0"),
                             std::string("\x1b$"), std::string("\x1b$B\x24"), std::string("a\x1b$(")}) {
        std::unique_ptr<char[]> exact(new char[text.size()]);
        std::memcpy(exact.get(), text.data(), text.size());
        long n = static_cast<long>(text.size());
        EXPECT_GE(kcCheckEucJisSjisCode(exact.get(), n, nullptr), 0);
        EXPECT_GE(kcCheckKnjCode(exact.get(), n), 0);
        std::unique_ptr<char[]> terminated(new char[text.size() + 1]);
        std::memcpy(terminated.get(), text.data(), text.size() + 1);
        std::unique_ptr<char[]> out(new char[2 * text.size() + 1]);
        int written = kcStr2Sjis(terminated.get(), out.get());
        EXPECT_LE(written, static_cast<int>(2 * text.size()));
        char state = 0;
        written = kcStrConvert(&state, terminated.get(), kKcLetterEuc, out.get(), kKcLetterSjis);
        EXPECT_LE(written, static_cast<int>(2 * text.size()));
    }
    const char constant[4] = {'\xa4', '\xa2', '\x82', '\xa0'};
    EXPECT_NE(kcCheckKnjCode(constant, 4), kKcNone);
}

// Detection as a page is prepared: UTF-8 first, then the three Japanese codes; plain ASCII is
// none of them.
TEST(KanjiCode, DetectionAccuracyOnATableOfSamples) {
    // "日本語のテキストです。" in each code, with some ASCII around it.
    const std::string utf8 = "Text: \xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xae\xe3\x83\x86"
                             "\xe3\x82\xad\xe3\x82\xb9\xe3\x83\x88\xe3\x81\xa7\xe3\x81\x99\xe3\x80\x82";
    const std::string sjis = "Text: \x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67"
                             "\x82\xc5\x82\xb7\x81\x42";
    const std::string euc = "Text: \xc6\xfc\xcb\xdc\xb8\xec\xa4\xce\xa5\xc6\xa5\xad\xa5\xb9\xa5\xc8"
                            "\xa4\xc7\xa4\xb9\xa1\xa3";
    const std::string jis = "Text: \x1b$BF|K\\8l$N%F%-%9%H$G$9!#\x1b(B";
    struct Case {
        std::string text;
        int expected;  // -1 UTF-8, else the code
    } cases[] = {{utf8, -1}, {sjis, kKcSjis}, {euc, kKcEuc}, {jis, kKcJis}, {"Only ASCII text.", kKcUnknown}};
    for (const Case& c : cases) {
        long n = static_cast<long>(c.text.size());
        int got = kcIsUtf8Text(c.text.data(), n) ? -1 : kcCheckEucJisSjisCode(c.text.c_str(), n, nullptr);
        EXPECT_EQ(got, c.expected) << c.text;
    }
    EXPECT_EQ(kcIsUtf8Text("\xc0\xaf", 2), 0) << "an overlong form is not UTF-8";
    EXPECT_EQ(kcIsUtf8Text("\xed\xa0\x80", 3), 0) << "nor a surrogate";
    EXPECT_EQ(kcIsUtf8Text("\xe6\x97", 2), 0) << "nor a cut character";
}

namespace {

std::string iconvTo(const std::string& utf8, const char* code) {
    iconv_t cd = iconv_open(code, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    std::string out(utf8.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* o = out.data();
    std::size_t outLeft = out.size();
    std::size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    if (r == static_cast<std::size_t>(-1)) return {};
    out.resize(out.size() - outLeft);
    return out;
}

KcPageCode page(const std::string& s) {
    return kcDetectPageCode(s.data(), static_cast<long>(s.size())).code;
}

}  // namespace

// Texts of three to five Japanese characters: too few for the pair counts to decide, which
// took every one of them as plain Shift-JIS. Kana, level-1 and level-2 kanji, some with ASCII.
TEST(KanjiCode, ShortJapaneseTextsAreReadInTheirOwnCode) {
    const char* const words[] = {
        "ありがとう", "こんにちは", "さようなら", "東京都", "日本語", "新聞紙", "図書館",
        "大学生", "自動車", "電話番号", "テレビ", "ラジオ", "カメラ", "ノート", "ペンギン",
        "天気予報", "経済学", "料理人", "飛行機", "美術館", "動物園", "食べ物", "飲み物",
        "お茶漬け", "桜の花", "雪だるま", "春夏秋冬", "一期一会", "漢字検定", "新幹線", "郵便局",
        "携帯電話", "温泉旅館", "富士山", "北海道", "沖縄県", "京都市", "大阪府", "名古屋",
        "薔薇色", "檸檬水", "蜜柑箱", "醤油味", "鍵盤楽器", "See 東京駅.", "(版権所有)",
        "価格: 千円", "第三章", "はい、そうです", "ですます",
    };
    for (const char* code : {"SHIFT_JIS", "EUC-JP"}) {
        const KcPageCode expected = std::string(code) == "EUC-JP" ? KcPageCode::Euc : KcPageCode::Sjis;
        int right = 0, total = 0;
        std::string wrong;
        for (const char* w : words) {
            std::string text = iconvTo(w, code);
            ASSERT_FALSE(text.empty()) << w;
            ++total;
            if (page(text) == expected) {
                ++right;
            } else {
                wrong += std::string(" ") + w;
            }
        }
        EXPECT_GE(right * 10, total * 9) << code << ": " << right << " of " << total << ", wrong:" << wrong;
    }
    // ASCII stays ASCII; a short JIS text is told by its escape.
    EXPECT_EQ(page("plain words"), KcPageCode::Ascii);
    EXPECT_EQ(page("\x1b$B\x24\x22\x1b(B"), KcPageCode::Jis);
}

TEST(KanjiCode, AUtf8PageWithAFewBadBytesIsStillUtf8) {
    std::string text = "<p>日本語のページです。これは二つ目の文です。</p>";
    KcPageDetection clean = kcDetectPageCode(text.data(), static_cast<long>(text.size()));
    EXPECT_EQ(clean.code, KcPageCode::Utf8);
    EXPECT_EQ(clean.invalidUtf8, 0);
    // A stray byte between two characters, and one inside a character (whose other bytes then
    // start nothing either): one damaged place each.
    for (std::size_t at : {9, 10}) {
        std::string damaged = text;
        damaged.insert(at, "\xff");
        KcPageDetection d = kcDetectPageCode(damaged.data(), static_cast<long>(damaged.size()));
        EXPECT_EQ(d.code, KcPageCode::Utf8) << at;
        EXPECT_EQ(d.invalidUtf8, 1) << at;
    }
    // The same text in the Japanese codes is never taken for damaged UTF-8.
    EXPECT_EQ(page(iconvTo(text, "SHIFT_JIS")), KcPageCode::Sjis);
    EXPECT_EQ(page(iconvTo(text, "EUC-JP")), KcPageCode::Euc);
}
