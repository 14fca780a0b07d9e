#include "katakana.h"

#include <array>
#include <cctype>

namespace wb::engine::ja {

namespace {

// Katakana of a consonant before each of the vowels a i u e o, and alone.
struct Row {
    std::string_view consonant;
    std::array<std::string_view, 6> kana;  // a i u e o, alone
};

constexpr std::array<Row, 27> kRows{{
    {"sch", {"シャ", "シ", "シュ", "シェ", "ショ", "シュ"}},
    {"ch", {"チャ", "チ", "チュ", "チェ", "チョ", "チ"}},
    {"sh", {"シャ", "シ", "シュ", "シェ", "ショ", "シュ"}},
    {"th", {"サ", "シ", "ス", "セ", "ソ", "ス"}},
    {"ph", {"ファ", "フィ", "フ", "フェ", "フォ", "フ"}},
    {"ck", {"カ", "キ", "ク", "ケ", "コ", "ク"}},
    {"qu", {"クア", "クイ", "ク", "クエ", "クオ", "ク"}},
    {"k", {"カ", "キ", "ク", "ケ", "コ", "ク"}},
    {"c", {"カ", "シ", "ク", "セ", "コ", "ク"}},
    {"g", {"ガ", "ギ", "グ", "ゲ", "ゴ", "グ"}},
    {"s", {"サ", "シ", "ス", "セ", "ソ", "ス"}},
    {"z", {"ザ", "ジ", "ズ", "ゼ", "ゾ", "ズ"}},
    {"t", {"タ", "ティ", "トゥ", "テ", "ト", "ト"}},
    {"d", {"ダ", "ディ", "ドゥ", "デ", "ド", "ド"}},
    {"n", {"ナ", "ニ", "ヌ", "ネ", "ノ", "ン"}},
    {"h", {"ハ", "ヒ", "フ", "ヘ", "ホ", ""}},
    {"f", {"ファ", "フィ", "フ", "フェ", "フォ", "フ"}},
    {"b", {"バ", "ビ", "ブ", "ベ", "ボ", "ブ"}},
    {"p", {"パ", "ピ", "プ", "ペ", "ポ", "プ"}},
    {"m", {"マ", "ミ", "ム", "メ", "モ", "ム"}},
    {"y", {"ヤ", "イ", "ユ", "イェ", "ヨ", "イ"}},
    {"r", {"ラ", "リ", "ル", "レ", "ロ", "ル"}},
    {"l", {"ラ", "リ", "ル", "レ", "ロ", "ル"}},
    {"w", {"ワ", "ウィ", "ウ", "ウェ", "ウォ", "ウ"}},
    {"v", {"ヴァ", "ヴィ", "ヴ", "ヴェ", "ヴォ", "ヴ"}},
    {"j", {"ジャ", "ジ", "ジュ", "ジェ", "ジョ", "ジ"}},
    {"x", {"クサ", "クシ", "クス", "クセ", "クソ", "クス"}},
}};

int vowelIndex(char c) {
    switch (c) {
        case 'a': return 0;
        case 'i': return 1;
        case 'y': return 1;
        case 'u': return 2;
        case 'e': return 3;
        case 'o': return 4;
        default: return -1;
    }
}

bool isVowel(char c) { return vowelIndex(c) >= 0 && c != 'y'; }

constexpr std::array<std::string_view, 5> kBare{"ア", "イ", "ウ", "エ", "オ"};

}  // namespace

std::string katakanaName(std::string_view name) {
    std::string w;
    for (char c : name) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return {};
        w += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (w.empty()) return {};
    std::string out;
    size_t i = 0;
    auto at = [&](size_t k) { return k < w.size() ? w[k] : '\0'; };
    while (i < w.size()) {
        if (w.compare(i, 3, "tch") == 0 && !out.empty()) {  // Mitchell: ッチ
            out += "ッ";
            ++i;
            continue;
        }
        // A doubled consonant is a small ッ (but not nn, ll, rr, mm, ss at a vowel's end).
        if (i + 1 < w.size() && w[i] == w[i + 1] && !isVowel(w[i]) &&
            std::string_view("lrmnsh").find(w[i]) == std::string_view::npos && !out.empty()) {
            out += "ッ";
            ++i;
            continue;
        }
        if (i + 1 < w.size() && w[i] == w[i + 1] && !isVowel(w[i])) {
            ++i;
            continue;
        }
        const Row* row = nullptr;
        for (const auto& r : kRows)
            if (w.compare(i, r.consonant.size(), r.consonant) == 0) {
                row = &r;
                break;
            }
        size_t j = i + (row ? row->consonant.size() : 0);
        int v = vowelIndex(at(j));
        if (row && row->consonant == "y" && v >= 0 && at(j) == 'y') v = -1;
        // A silent final e ("Mike", "Jane"), and "-er"/"-ar"/"-or" at the end (ー).
        const bool finalE = at(j) == 'e' && j + 1 == w.size() && i > 0;
        if (finalE) v = -1;
        std::string kana;
        size_t next = j;
        if (v >= 0) {
            kana = row ? std::string(row->kana[static_cast<size_t>(v)]) : std::string(kBare[static_cast<size_t>(v)]);
            next = j + 1;
            // Long vowels: ee, ea, oo, ou, ai, ay, ei, ey, oa, au, aw; and a final r.
            const char a = at(j), b = at(j + 1);
            if ((a == 'e' && (b == 'e' || b == 'a')) || (a == 'o' && b == 'o')) {
                kana = row ? std::string(row->kana[a == 'o' ? 2 : 1]) : std::string(kBare[a == 'o' ? 2 : 1]);
                kana += "ー";
                next = j + 2;
            } else if ((a == 'a' || a == 'e') && (b == 'i' || b == 'y')) {
                kana += "イ";
                next = j + 2;
            } else if ((a == 'o' && (b == 'a' || b == 'u')) || (a == 'a' && (b == 'u' || b == 'w'))) {
                if (a == 'a') kana = row ? std::string(row->kana[4]) : std::string(kBare[4]);
                kana += "ー";
                next = j + 2;
            } else if (a == 'o' && b == 'w') {
                kana = (row ? std::string(row->kana[0]) : std::string("ア")) + "ウ";  // Brown
                next = j + 2;
            } else if (a == 'y' && j + 1 == w.size()) {
                kana += "ー";  // Emily, Mary
            } else if (b == 'r' && !isVowel(at(j + 2)) && at(j + 2) != 'y') {
                // "er", "ar", "or", "ir", "ur" before a consonant or at the end: a long vowel
                if (a == 'e' || a == 'i' || a == 'u') kana = row ? std::string(row->kana[0]) : "ア";
                kana += "ー";
                next = j + 2;
            } else if ((a == 'i' || a == 'a') && !isVowel(b) && b != '\0' && at(j + 2) == 'e' &&
                       j + 3 == w.size()) {
                // "Mike", "Jane": a vowel before a consonant and a silent e says its name
                kana = a == 'i' ? (row ? std::string(row->kana[0]) : std::string("ア")) + "イ"
                                : (row ? std::string(row->kana[3]) : std::string("エ")) + "イ";
            }
        } else if (row) {
            kana = std::string(row->kana[5]);
            if (finalE) next = j + 1;
        } else {
            ++i;  // 'y' as a vowel alone is handled above; anything else is skipped
            continue;
        }
        out += kana;
        i = next;
    }
    return out;
}

}  // namespace wb::engine::ja
