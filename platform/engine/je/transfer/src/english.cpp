/*
 * Builds English word forms and number words from plain strings. verbForm and plural handle their
 * special cases first and fall back on one shared set of spelling rules in regular. number groups
 * the digits and picks words or digits by style, with spell doing the words by recursion. Nothing
 * here keeps state between calls; the irregular verbs come in as an argument.
 */
#include "english.h"

#include <cctype>

namespace wb::engine::je::english {

namespace {

bool vowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

// Regular forms of one word.
std::string regular(const std::string& w, VerbForm form) {
    if (w.empty()) return w;
    const std::size_t n = w.size();
    const char last = w[n - 1];
    // Consonant, vowel, consonant in a word of at most four letters doubles the last letter: stop
    // gives stopped and stopping. A longer word such as visit does not double.
    const bool cvc = n >= 3 && !vowel(w[n - 3]) && vowel(w[n - 2]) && !vowel(last) &&
                     last != 'w' && last != 'x' && last != 'y' && n <= 4;
    switch (form) {
        case VerbForm::Base: return w;
        case VerbForm::Third:
            // A y after a consonant changes, as carry to carries; after a vowel it stays, as play
            // to plays.
            if (last == 'y' && n > 1 && !vowel(w[n - 2])) return w.substr(0, n - 1) + "ies";
            if (last == 's' || last == 'x' || last == 'z' || last == 'o' ||
                (n > 1 && (w.compare(n - 2, 2, "sh") == 0 || w.compare(n - 2, 2, "ch") == 0)))
                return w + "es";
            return w + "s";
        case VerbForm::Past:
        case VerbForm::PastParticiple:
            if (last == 'e') return w + "d";
            if (last == 'y' && n > 1 && !vowel(w[n - 2])) return w.substr(0, n - 1) + "ied";
            if (cvc) return w + last + "ed";
            return w + "ed";
        case VerbForm::Ing:
            // Without this test the rule that drops a final e would make "bing" of be.
            if (w == "be" || w == "see" || w == "flee" || w == "agree") return w + "ing";
            // Must come before the rule for a final e: die gives dying.
            if (n > 2 && w.compare(n - 2, 2, "ie") == 0) return w.substr(0, n - 2) + "ying";
            if (last == 'e' && n > 1 && w[n - 2] != 'e') return w.substr(0, n - 1) + "ing";
            if (cvc) return w + last + "ing";
            return w + "ing";
    }
    return w;
}

const char* kOnes[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight",
                       "nine", "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen",
                       "sixteen", "seventeen", "eighteen", "nineteen"};
const char* kTens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy",
                       "eighty", "ninety"};

}  // namespace

std::string verbForm(const std::string& verb, VerbForm form, const IrregularForms& irregular) {
    const std::size_t space = verb.find(' ');
    // Without a space find returns npos and head is the whole verb. rest keeps its leading space,
    // so "look for" in the past is "looked" plus " for".
    const std::string head = verb.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : verb.substr(space);
    std::string w;
    if (head == "be") {
        w = form == VerbForm::Past ? "was" : form == VerbForm::PastParticiple ? "been"
            : form == VerbForm::Third ? "is" : form == VerbForm::Ing ? "being" : "be";
    } else if (head == "have" && form == VerbForm::Third) {
        w = "has";
    } else if ((form == VerbForm::Past || form == VerbForm::PastParticiple) &&
               irregular.count(head)) {
        // The pair holds the past first and the past participle second.
        const auto& f = irregular.at(head);
        w = form == VerbForm::Past ? f.first : f.second;
    } else if (head == "do" && form == VerbForm::Third) {
        w = "does";
    } else if (head == "go" && form == VerbForm::Third) {
        w = "goes";
    } else {
        w = regular(head, form);
    }
    return w + rest;
}

std::string plural(const std::string& noun) {
    static const std::map<std::string, std::string> kIrregular = {
        {"child", "children"}, {"man", "men"}, {"woman", "women"}, {"person", "people"},
        {"foot", "feet"}, {"tooth", "teeth"}, {"mouse", "mice"}, {"datum", "data"},
        {"life", "lives"}, {"knife", "knives"}, {"leaf", "leaves"}, {"wife", "wives"},
        {"sheep", "sheep"}, {"fish", "fish"}, {"information", "information"},
        {"data", "data"}, {"software", "software"}, {"hardware", "hardware"},
        {"equipment", "equipment"}, {"advice", "advice"}, {"news", "news"},
        {"series", "series"}, {"Japanese", "Japanese"}, {"yen", "yen"}};
    // The last word of a phrase inflects: "bus stop" gives "bus stops".
    const std::size_t space = noun.rfind(' ');
    const std::string head = space == std::string::npos ? noun : noun.substr(space + 1);
    const std::string before = space == std::string::npos ? "" : noun.substr(0, space + 1);
    // Words without a plural of their own stand in the table as their own plural, so they come
    // back unchanged.
    if (auto it = kIrregular.find(head); it != kIrregular.end()) return before + it->second;
    // The regular plural is spelled like the third person: box gives boxes, city gives cities.
    return before + regular(head, VerbForm::Third);
}

std::string indefinite(const std::string& next) {
    if (next.empty()) return "a";
    const char c = char(std::tolower(static_cast<unsigned char>(next[0])));
    // These go by sound, so they come before the vowel test: "a user", "a one", and below "an
    // hour". The prefixes match case as written.
    if (next.rfind("uni", 0) == 0 || next.rfind("use", 0) == 0 || next.rfind("one", 0) == 0 ||
        next.rfind("Euro", 0) == 0)
        return "a";
    if (next.rfind("hour", 0) == 0 || next.rfind("honest", 0) == 0) return "an";
    return vowel(c) ? "an" : "a";
}

std::string spell(long long n) {
    if (n < 0) return "minus " + spell(-n);
    if (n < 20) return kOnes[n];
    // 21 gives kTens[2], a hyphen and kOnes[1]: "twenty-one"; 20 gets no hyphen.
    if (n < 100) return std::string(kTens[n / 10]) + (n % 10 ? std::string("-") + kOnes[n % 10] : "");
    if (n < 1000)
        return std::string(kOnes[n / 100]) + " hundred" + (n % 100 ? " " + spell(n % 100) : "");
    if (n < 1000000)
        return spell(n / 1000) + " thousand" + (n % 1000 ? " " + spell(n % 1000) : "");
    if (n < 1000000000)
        return spell(n / 1000000) + " million" + (n % 1000000 ? " " + spell(n % 1000000) : "");
    // From a billion up the number is given in plain digits.
    return std::to_string(n);
}

std::string number(long long n, NumberStyle style) {
    std::string digits = std::to_string(n);
    // 1234 stays ungrouped and 12345 becomes 12,345. For a negative number the loop stops at
    // position 1, so no comma follows the minus sign: -123456 gives -123,456.
    if (n >= 10000 || n <= -10000)  // grouped by thousands
        for (int at = int(digits.size()) - 3; at > (n < 0 ? 1 : 0); at -= 3) digits.insert(std::size_t(at), ",");
    switch (style) {
        case NumberStyle::Auto: return n >= 0 && n < 10 ? spell(n) : digits;
        case NumberStyle::Legal: return spell(n) + " (" + digits + ")";
        case NumberStyle::Digit: return digits;
        case NumberStyle::Spellout: return spell(n);
    }
    return digits;
}

}  // namespace wb::engine::je::english
