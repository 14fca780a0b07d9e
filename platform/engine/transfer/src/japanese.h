#pragma once
// Japanese predicate inflection. A predicate is a dictionary form (a verb such as 読む, 食べる,
// 勉強する, an i-adjective such as 大きい, or a noun or na-adjective followed by the copula);
// the inflected form comes back split into the part that carries the word and the ending the
// grammar adds, so callers can attribute the first to the English word.

#include <optional>
#include <string>
#include <string_view>

namespace wb::engine::ja {

// Zuru: a verb in ずる (信ずる), inflected as the ichidan verb in じる but for its dictionary form.
enum class PredType { Godan, Ichidan, Suru, Kuru, IAdjective, Copula, Zuru };

// The kind of a predicate's dictionary form. Copula means "noun or na-adjective + だ" and is
// what a string not ending in a verb or adjective ending gets.
PredType classify(std::string_view dictForm);

// The kind a dictionary's conjugation letter gives a verb: godan for B G K M N R S T W (each
// the row of the verb's last kana: ぶ ぐ く む ぬ る す つ う), ichidan for I, the verb 来る for
// C D E, する for X, ずる for Y and Z. nullopt for any other letter, or when the verb does not
// end as its letter says (直面する given S, godan in す): the form alone decides then.
std::optional<PredType> typeOfLetter(char letter, std::string_view dictForm);

struct Form {
    bool negative = false;
    bool past = false;
    bool polite = false;
    bool formalCopula = false;  // である instead of だ in the plain style
};

struct Split {
    std::string stem;    // carries the word
    std::string ending;  // added by the grammar (may be empty)
    std::string text() const { return stem + ending; }
};

// Finite form: tense, negation, style. For a copula predicate, dictForm is the bare noun or
// na-adjective (without だ).
Split finite(std::string_view dictForm, PredType type, const Form& form);
// Te form (読んで, 大きくて, 学生で); negative gives 読まなくて.
Split teForm(std::string_view dictForm, PredType type, bool negative);
// The connective stem that joins two clauses (読み, 大きく, 学生で).
Split connective(std::string_view dictForm, PredType type);
// Passive dictionary form of a verb (読む -> 読まれる); other types are returned unchanged.
std::string passive(std::string_view dictForm, PredType type);
// The causative of a verb in its dictionary form (使わせる, 読み込ませる, 実行させる).
std::string causative(std::string_view dictForm, PredType type);
// Potential dictionary form of a verb (読む -> 読める, 食べる -> 食べられる, 変更する ->
// 変更できる); other types are returned unchanged.
std::string potential(std::string_view dictForm, PredType type);
// Volitional (読もう, 食べよう, 変更しよう); other types are returned as they are.
Split volitional(std::string_view dictForm, PredType type);
// Plain command (読め) or, negative, prohibition (読むな).
Split command(std::string_view dictForm, PredType type, bool negative);
// Polite request (読んでください, 読まないでください).
Split request(std::string_view dictForm, PredType type, bool negative);
// Attributive form before a noun: the finite plain form, except that the copula becomes な for
// a na-adjective (静かな) or の for a noun predicate in the present affirmative.
Split attributive(std::string_view dictForm, PredType type, const Form& form, bool naAdjective);

}  // namespace wb::engine::ja
