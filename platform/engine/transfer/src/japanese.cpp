/*
 * Inflects Japanese predicates given in dictionary form, for verbs, adjectives and noun-like words
 * joined by a copula. A caller first settles the word's PredType, through typeOfLetter when a
 * dictionary letter is at hand or classify when only the spelling is, then passes that type along
 * with the same word, since the type decides how many final characters are cut. Inside, text goes
 * from UTF-8 to UTF-32 so that one index is one character, and back on return. Most functions
 * return a Split, whose stem and ending read as the finished form when joined; passive, causative
 * and potential return a new dictionary form instead. ずる verbs are mostly rewritten to their じる
 * twin and handled as ichidan.
 */
#include "japanese.h"

#include <array>

#include "text_util.h"

namespace wb::engine::ja {

namespace {

// Godan endings: dictionary kana, then its a-, i-, e-row kana and the te/ta sound.
struct GodanRow {
    // The a of う is わ, not あ, because 使う is denied as 使わない; every other row keeps its own
    // consonant.
    char32_t u, a, i, e;
    std::u32string_view te;  // て/で form ending
};

// verbStem, teStem, deniedMasuStem and command all read this table, so a changed kana shows up in
// each of them. The last character of te must stay て or で: teStem cuts it off and derives the
// voicing from it.
constexpr std::array<GodanRow, 9> kGodan{{
    {U'う', U'わ', U'い', U'え', U"って"},
    {U'く', U'か', U'き', U'け', U"いて"},
    {U'ぐ', U'が', U'ぎ', U'げ', U"いで"},
    {U'す', U'さ', U'し', U'せ', U"して"},
    {U'つ', U'た', U'ち', U'て', U"って"},
    {U'ぬ', U'な', U'に', U'ね', U"んで"},
    {U'ぶ', U'ば', U'び', U'べ', U"んで"},
    {U'む', U'ま', U'み', U'め', U"んで"},
    {U'る', U'ら', U'り', U'れ', U"って"},
}};

// Returns null for a character that ends no godan verb, such as a kanji or い; callers treat that
// as a word that cannot be inflected this way.
const GodanRow* godanRow(char32_t c) {
    for (const auto& r : kGodan)
        if (r.u == c) return &r;
    return nullptr;
}

// True only for kana: a kanji hides its vowel, so 見 in 見る gives false, which is why classify needs
// kIchidanKanji as well.
bool isIRowOrERow(char32_t c) {
    static constexpr std::u32string_view rows =
        U"いきぎしじちぢにひびぴみりえけげせぜてでねへべぺめれ";
    return rows.find(c) != std::u32string_view::npos;
}

// Verbs ending in る after an i/e sound that still conjugate as godan.
constexpr std::array<std::u32string_view, 20> kGodanRu{
    U"帰る", U"入る",     U"走る",   U"知る",   U"要る",   U"切る", U"減る",
    U"滑る", U"喋る",     U"限る",   U"握る",   U"蹴る",   U"照る", U"練る",
    U"参る", U"しゃべる", U"かえる", U"はいる", U"はしる", U"しる"};

// Verbs written with one kanji before る that conjugate as ichidan.
constexpr std::array<std::u32string_view, 12> kIchidanKanji{U"見る", U"寝る", U"着る", U"似る",
                                                            U"煮る", U"出る", U"居る", U"得る",
                                                            U"経る", U"干る", U"射る", U"鋳る"};

// The size test comes first because the subtraction is unsigned and would wrap for a word shorter
// than the suffix.
bool endsWith(const std::u32string& s, std::u32string_view suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix.data(), suffix.size()) == 0;
}

bool endsWithAny(const std::u32string& s, auto const& list) {
    for (auto w : list)
        if (endsWith(s, w)) return true;
    return false;
}

std::string u8(std::u32string_view s) { return text::toU8(s); }

// Stem plus one kana: the verb with its last kana replaced.
Split replaceLast(const std::u32string& w, std::u32string_view kana, std::string_view ending) {
    return Split{u8(std::u32string_view(w).substr(0, w.size() - 1)) + u8(kana),
                 std::string(ending)};
}

// Forms of a verb's stem: the masu stem (読み, i row), the nai stem (読ま, a row), the te
// form (読んで).
std::u32string verbStem(const std::u32string& w, PredType t, bool aRow) {
    std::u32string base = w.substr(0, w.size() - 1);
    switch (t) {
        case PredType::Suru:
            return w.substr(0, w.size() - 2) + U"し";
        case PredType::Kuru:
            return w.substr(0, w.size() - 2) + (endsWith(w, U"来る") ? U"来"
                                                : aRow               ? U"こ"
                                                                     : U"き");
        case PredType::Ichidan:
            return base;
        default: {
            auto row = godanRow(w.back());
            return row ? base + (aRow ? row->a : row->i) : w;
        }
    }
}

std::u32string masuStem(const std::u32string& w, PredType t) { return verbStem(w, t, false); }
std::u32string naiStem(const std::u32string& w, PredType t) { return verbStem(w, t, true); }

// Gives the part before た or て and reports through voiced whether that sound becomes だ or で. 書く
// has いて in the table, so it yields 書い and unvoiced; 読む has んで, so it yields 読ん and voiced. finite
// and teForm add the final kana themselves, which lets both share this stem.
std::u32string teStem(const std::u32string& w, PredType t, bool* voiced) {
    *voiced = false;
    switch (t) {
        case PredType::Suru:
            return w.substr(0, w.size() - 2) + U"し";
        case PredType::Kuru:
            return masuStem(w, t);
        case PredType::Ichidan:
            return w.substr(0, w.size() - 1);
        default:
            break;
    }
    // 行く is irregular: the く row would give 行いた where 行った is needed, so it must be caught before
    // the table is consulted. voiced keeps its initial false here.
    if (endsWith(w, U"行く") || endsWith(w, U"いく")) return w.substr(0, w.size() - 1) + U"っ";
    auto row = godanRow(w.back());
    if (!row) return w;
    *voiced = row->te.back() == U'で';
    // The te/ta ending minus its final て/で.
    return w.substr(0, w.size() - 1) + std::u32string(row->te.substr(0, row->te.size() - 1));
}

bool isVerb(PredType t) { return t != PredType::IAdjective && t != PredType::Copula; }

// The ichidan verb in じる that a ずる verb inflects as (信ずる: 信じる).
std::string jiru(std::string_view dictForm) {
    std::u32string w = text::toU32(dictForm);
    if (endsWith(w, U"ずる")) w[w.size() - 2] = U'じ';
    return u8(w);
}

// ある has no nai stem of its own: its negative is ない.
bool isAru(const std::u32string& w) { return endsWith(w, U"ある") || endsWith(w, U"有る"); }

// A word that is a denial already ("影響を受けない", "使用できない", "空でない", "正しくない",
// "互換性のない") is said politely as the verb's or ある's denial (影響を受けません, 空では
// ありません), never with です: the stem before ません. An adjective that merely ends in ない
// (少ない, 危ない) has none.
std::optional<std::u32string> deniedMasuStem(const std::u32string& w) {
    if (w.size() < 3 || !endsWith(w, U"ない")) return std::nullopt;
    const char32_t before = w[w.size() - 3];
    std::u32string head = w.substr(0, w.size() - 2);
    // で has to be tested before isIRowOrERow, which also contains it and would turn 空でない into
    // 空でません.
    if (before == U'で') return head + U"はあり";
    // しか is tested before the godan rows because its か is also the a-row kana of く: しかない would
    // otherwise become しきません rather than しかありません.
    if (before == U'く' || before == U'が' || before == U'は' || before == U'も' ||
        endsWith(head, U"しか"))
        return head + U"あり";
    // The の before ない marks the subject inside a noun clause; as a closing predicate it becomes が,
    // so 互換性のない gives 互換性があり.
    if (before == U'の') return head.substr(0, head.size() - 1) + U"があり";
    for (const auto& r : kGodan)
        if (r.a == before) return head.substr(0, head.size() - 1) + r.i;  // 分からない: 分かり
    if (isIRowOrERow(before)) return head;  // 受けない, できない, しない
    return std::nullopt;
}

}  // namespace

// The letter counts only when the word's ending agrees with it. K with 書く gives Godan, but K with
// 読む gives nothing, as does an unlisted letter or a word under two characters.
std::optional<PredType> typeOfLetter(char letter, std::string_view dictForm) {
    const std::u32string w = text::toU32(dictForm);
    if (w.size() < 2) return std::nullopt;
    auto ends = [&](std::u32string_view tail) { return endsWith(w, tail); };
    // The godan letters and the kana their verbs end in.
    static constexpr std::string_view kGodanLetters = "BGKMNRSTW";
    // Paired with kGodanLetters by position, so both strings must keep the same length and order:
    // M is at index 3, and so is む.
    static constexpr std::u32string_view kGodanKana = U"ぶぐくむぬるすつう";
    if (const size_t at = kGodanLetters.find(letter); at != std::string_view::npos)
        return w.back() == kGodanKana[at] ? std::optional(PredType::Godan) : std::nullopt;
    switch (letter) {
        case 'I':
            return ends(U"る") ? std::optional(PredType::Ichidan) : std::nullopt;
        case 'C':
        case 'D':
        case 'E':
            return ends(U"くる") || ends(U"来る") ? std::optional(PredType::Kuru) : std::nullopt;
        case 'X':
            return ends(U"する") || ends(U"為る") ? std::optional(PredType::Suru) : std::nullopt;
        case 'Y':
        case 'Z':
            return ends(U"ずる") ? std::optional(PredType::Zuru) : std::nullopt;
        default:
            return std::nullopt;
    }
}

// Judges by spelling alone, and the order of the tests matters: する, 来る and the listed exceptions
// all end in る and must be taken out before the general る rule. An empty word and anything
// unrecognised count as Copula, which leaves the word itself intact when inflected.
PredType classify(std::string_view dictForm) {
    std::u32string w = text::toU32(dictForm);
    if (w.empty()) return PredType::Copula;
    if (endsWith(w, U"する") || endsWith(w, U"為る")) return PredType::Suru;
    // A bare くる is matched only as the whole word, because godan verbs such as つくる and おくる end in
    // the same two kana.
    if (w == U"来る" || w == U"くる" || endsWith(w, U"て来る") || endsWith(w, U"てくる"))
        return PredType::Kuru;
    char32_t last = w.back();
    // The excluded words end in い but take a copula like nouns. They match no later test, since い
    // has no godan row, and so end up as Copula.
    if (last == U'い' && w.size() >= 2 && !endsWith(w, U"きれい") && !endsWith(w, U"嫌い") &&
        !endsWith(w, U"綺麗") && !endsWith(w, U"いっぱい") && !endsWith(w, U"ぐらい"))
        return PredType::IAdjective;
    if (last == U'る') {
        // Has to come before the i/e test below, which would take しゃべる for ichidan because of its
        // べ. The entries match as suffixes, so 入る also covers 立ち入る, and a new entry affects every
        // word that ends in it.
        if (endsWithAny(w, kGodanRu)) return PredType::Godan;
        // (出る is ichidan after a kana too: 申し出る, はみ出る.)
        if (endsWith(w, U"出る")) return PredType::Ichidan;
        // The listed verb must be the whole word or follow a non-kana character or one of these
        // particles. The length test comes first because a two-character word has no third last
        // character to index.
        if (endsWithAny(w, kIchidanKanji) &&
            (w.size() == 2 || !text::isKana(w[w.size() - 3]) || w[w.size() - 3] == U'を' ||
             w[w.size() - 3] == U'に' || w[w.size() - 3] == U'が' || w[w.size() - 3] == U'で'))
            return PredType::Ichidan;
        // 食べる has べ before る and is ichidan; 作る shows a kanji there and falls through to godan.
        if (w.size() >= 2 && isIRowOrERow(w[w.size() - 2])) return PredType::Ichidan;
        return PredType::Godan;
    }
    if (godanRow(last)) return PredType::Godan;
    return PredType::Copula;
}

// Builds the closing predicate from the negative, past, polite and formalCopula flags. The last
// matters only for a copula that is affirmative and plain, because the polite and negative cases
// return before it is read.
Split finite(std::string_view dictForm, PredType type, const Form& f) {
    if (type == PredType::Zuru) {
        // The plain present keeps the ずる spelling; the other forms go through じる, so 信ずる becomes
        // 信じます.
        if (!f.negative && !f.past && !f.polite) return {std::string(dictForm), ""};
        return finite(jiru(dictForm), PredType::Ichidan, f);
    }
    std::u32string w = text::toU32(dictForm);
    if (type == PredType::Copula) {
        std::string stem(dictForm);
        if (f.polite) {
            if (f.negative) return {stem, f.past ? "ではありませんでした" : "ではありません"};
            return {stem, f.past ? "でした" : "です"};
        }
        if (f.negative) return {stem, f.past ? "ではなかった" : "ではない"};
        if (f.formalCopula) return {stem, f.past ? "であった" : "である"};
        return {stem, f.past ? "だった" : "だ"};
    }
    if (type == PredType::IAdjective) {
        std::u32string stem = w.substr(0, w.size() - 1);
        // いい inflects from よい, alone or at the end of a compound: its past is よかった, not いかった.
        if (w == U"いい")
            stem = U"よ";
        else if (endsWith(w, U"いい") && w.size() > 2)
            stem = w.substr(0, w.size() - 2) + U"よ";
        std::string tail = f.polite ? "です" : "";
        // Must run before the plain present return below, which would otherwise give できないです. With
        // it, できない splits into でき and ません; a word for which deniedMasuStem finds no stem, such as
        // 少ない, goes on to take です.
        if (f.polite && !f.negative)
            if (auto denied = deniedMasuStem(w))
                return {u8(*denied), f.past ? "ませんでした" : "ません"};
        // Plain present keeps the whole word.
        if (!f.negative && !f.past) return {std::string(dictForm), tail};
        // An adjective denied politely: 望ましくありません.
        if (f.polite && f.negative && !endsWith(w, U"ない"))
            return {u8(stem), f.past ? "くありませんでした" : "くありません"};
        std::string ending = f.negative ? (f.past ? "くなかった" : "くない") : "かった";
        // A word already ending in ない (ならない, できない) conjugates the same way.
        return {u8(stem), ending + tail};
    }
    // Guards the verb branches, whose stem helpers read the last character.
    if (w.empty()) return {"", ""};
    if (f.polite) {
        std::string ending =
            f.negative ? (f.past ? "ませんでした" : "ません") : (f.past ? "ました" : "ます");
        return {u8(masuStem(w, type)), ending};
    }
    if (!f.negative && !f.past) return {std::string(dictForm), ""};
    if (f.negative) {
        // Drops both kana of ある, so the past negative is なかった rather than あらなかった. The polite forms
        // have returned already and keep the regular あり stem.
        if (type == PredType::Godan && isAru(w))
            return {u8(w.substr(0, w.size() - 2)), f.past ? "なかった" : "ない"};
        return {u8(naiStem(w, type)), f.past ? "なかった" : "ない"};
    }
    bool voiced;
    std::u32string stem = teStem(w, type, &voiced);
    return {u8(stem), voiced ? "だ" : "た"};
}

// The joining form, built on the same stem as the plain past: 読む gives 読んで here and 読んだ in finite.
Split teForm(std::string_view dictForm, PredType type, bool negative) {
    if (type == PredType::Zuru) return teForm(jiru(dictForm), PredType::Ichidan, negative);
    std::u32string w = text::toU32(dictForm);
    if (type == PredType::Copula) return {std::string(dictForm), negative ? "ではなくて" : "で"};
    if (type == PredType::IAdjective) {
        // (A verb's denial ending in ていない joins as the verb's: テストされておらず.)
        if (!negative && endsWith(w, U"ていない"))
            return {u8(w.substr(0, w.size() - 3)) + "おら", "ず"};
        std::u32string stem = w == U"いい" ? U"よ" : w.substr(0, w.size() - 1);
        return {u8(stem), negative ? "くなくて" : "くて"};
    }
    if (negative) {
        if (type == PredType::Godan && isAru(w)) return {u8(w.substr(0, w.size() - 2)), "なくて"};
        return {u8(naiStem(w, type)), "なくて"};
    }
    bool voiced;
    std::u32string stem = teStem(w, type, &voiced);
    return {u8(stem), voiced ? "で" : "て"};
}

// Joins clauses without て: a verb stands as its bare masu stem with an empty ending, as in 読み, and
// an adjective takes く, as in 高く.
Split connective(std::string_view dictForm, PredType type) {
    if (type == PredType::Zuru) return connective(jiru(dictForm), PredType::Ichidan);
    std::u32string w = text::toU32(dictForm);
    if (type == PredType::Copula) return {std::string(dictForm), "で"};
    if (type == PredType::IAdjective) {
        if (endsWith(w, U"ていない")) return {u8(w.substr(0, w.size() - 3)) + "おら", "ず"};
        return {u8(w == U"いい" ? U"よ" : w.substr(0, w.size() - 1)), "く"};
    }
    return {u8(masuStem(w, type)), ""};
}

// The result is a new dictionary form ending in れる that itself inflects as ichidan: 読む gives 読まれる,
// 食べる gives 食べられる. Adjectives and copula words come back unchanged.
std::string passive(std::string_view dictForm, PredType type) {
    // A translation that is a passive already ("apply to": 適用される) stays one.
    if (text::endsWith(dictForm, "される")) return std::string(dictForm);
    if (type == PredType::Zuru) return passive(jiru(dictForm), PredType::Ichidan);
    std::u32string w = text::toU32(dictForm);
    switch (type) {
        case PredType::Godan:
            return u8(naiStem(w, type)) + "れる";
        case PredType::Ichidan:
            return u8(w.substr(0, w.size() - 1)) + "られる";
        case PredType::Suru:
            return u8(w.substr(0, w.size() - 2)) + "される";
        case PredType::Kuru:
            // Writes the kanji even when the input was in kana, so くる also gives 来られる.
            return u8(w.substr(0, w.size() - 2)) + "来られる";
        default:
            return std::string(dictForm);
    }
}

// Built like passive on the nai stem for godan verbs: 読む gives 読ませる, and 使用する gives 使用させる. Types
// that are not verbs come back unchanged.
std::string causative(std::string_view dictForm, PredType type) {
    if (type == PredType::Zuru) return causative(jiru(dictForm), PredType::Ichidan);
    std::u32string w = text::toU32(dictForm);
    switch (type) {
        case PredType::Godan:
            return u8(naiStem(w, type)) + "せる";
        case PredType::Ichidan:
            return u8(w.substr(0, w.size() - 1)) + "させる";
        case PredType::Suru:
            return u8(w.substr(0, w.size() - 2)) + "させる";
        case PredType::Kuru:
            return u8(w.substr(0, w.size() - 2)) + "来させる";
        default:
            return std::string(dictForm);
    }
}

std::string potential(std::string_view dictForm, PredType type) {
    if (type == PredType::Zuru) return potential(jiru(dictForm), PredType::Ichidan);
    std::u32string w = text::toU32(dictForm);
    // Paired with e by position, so the two must stay aligned: む is at index 7, as is め, which
    // turns 読む into 読める.
    static const std::u32string u = U"うくぐすつぬぶむる";
    static const std::u32string e = U"えけげせてねべめれ";
    switch (type) {
        case PredType::Godan: {
            auto pos = w.empty() ? std::u32string::npos : u.find(w.back());
            if (pos == std::u32string::npos) return std::string(dictForm);
            w.back() = e[pos];
            return u8(w) + "る";
        }
        case PredType::Ichidan:
            return u8(w.substr(0, w.size() - 1)) + "られる";
        case PredType::Suru:
            // する has a separate verb for ability, so 使用する becomes 使用できる.
            return u8(w.substr(0, w.size() - 2)) + "できる";
        case PredType::Kuru:
            return u8(w.substr(0, w.size() - 2)) + "来られる";
        default:
            return std::string(dictForm);
    }
}

Split volitional(std::string_view dictForm, PredType type) {
    if (type == PredType::Zuru) return volitional(jiru(dictForm), PredType::Ichidan);
    std::u32string w = text::toU32(dictForm);
    static const std::u32string u = U"うくぐすつぬぶむる";
    // Aligned with u by index. The shifted kana goes into the ending rather than the stem, so 読む
    // splits into 読 and もう.
    static const std::u32string o = U"おこごそとのぼもろ";
    switch (type) {
        case PredType::Godan: {
            auto pos = w.empty() ? std::u32string::npos : u.find(w.back());
            if (pos == std::u32string::npos) break;
            return {u8(w.substr(0, w.size() - 1)), u8(std::u32string(1, o[pos])) + "う"};
        }
        case PredType::Ichidan:
            return {u8(w.substr(0, w.size() - 1)), "よう"};
        case PredType::Suru:
            return {u8(w.substr(0, w.size() - 2)), "しよう"};
        case PredType::Kuru:
            return {u8(w.substr(0, w.size() - 1)), "よう"};
        default:
            break;
    }
    // Reached by adjectives, copula words and godan input without a matching last kana: the word
    // is returned whole with an empty ending.
    return {std::string(dictForm), ""};
}

Split command(std::string_view dictForm, PredType type, bool negative) {
    // A prohibition skips the じる rewrite because な follows the dictionary form directly, giving
    // 信ずるな.
    if (type == PredType::Zuru && !negative) return command(jiru(dictForm), PredType::Ichidan, false);
    std::u32string w = text::toU32(dictForm);
    if (negative || !isVerb(type)) {
        // Adjectives and copula words have no imperative here, so they fall back to the plain
        // present statement, denied if asked.
        if (!isVerb(type)) return finite(dictForm, type, Form{negative, false, false, false});
        return {std::string(dictForm), "な"};
    }
    switch (type) {
        case PredType::Suru:
            return {u8(w.substr(0, w.size() - 2)), "しろ"};
        case PredType::Kuru:
            return {u8(w.substr(0, w.size() - 2)), endsWith(w, U"来る") ? "来い" : "こい"};
        case PredType::Ichidan:
            return {u8(w.substr(0, w.size() - 1)), "ろ"};
        default: {
            auto row = godanRow(w.back());
            if (!row) return {std::string(dictForm), ""};
            // The changed kana belongs to the stem and the ending is empty: 読む gives 読め.
            return replaceLast(w, std::u32string(1, row->e), "");
        }
    }
}

Split request(std::string_view dictForm, PredType type, bool negative) {
    if (type == PredType::Zuru) return request(jiru(dictForm), PredType::Ichidan, negative);
    std::u32string w = text::toU32(dictForm);
    if (negative) {
        if (!isVerb(type)) return {std::string(dictForm), "でないでください"};
        if (type == PredType::Godan && isAru(w))
            return {u8(w.substr(0, w.size() - 2)), "ないでください"};
        return {u8(naiStem(w, type)), "ないでください"};
    }
    // The affirmative request extends the te form, so voicing and the 行く exception carry over:
    // 読んでください, 行ってください.
    Split te = teForm(dictForm, type, false);
    te.ending += "ください";
    return te;
}

// Shapes a predicate standing before a noun. Politeness and the formal copula are cleared on a
// copy because such a clause is put in the plain form, so a past copula gives だった even when the
// form asks for でした or であった.
Split attributive(std::string_view dictForm, PredType type, const Form& form, bool naAdjective) {
    Form plain = form;
    plain.polite = false;
    plain.formalCopula = false;
    // (べき describes its noun as it is: インストールされるべき言語, not べきの.)
    if (type == PredType::Copula && !form.negative && !form.past && dictForm.ends_with("べき"))
        return {std::string(dictForm), ""};
    // Only the affirmative present copula changes before a noun, to な or の as naAdjective says;
    // its other forms, and all verbs and adjectives, read the same as at the end of a plain
    // sentence and come from finite.
    if (type == PredType::Copula && !form.negative && !form.past)
        return {std::string(dictForm), naAdjective ? "な" : "の"};
    return finite(dictForm, type, plain);
}

}  // namespace wb::engine::ja
