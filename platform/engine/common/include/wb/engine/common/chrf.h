#pragma once
// For the evaluation tools: tables of sentences with reference translations, and their chrF
// score (character n-grams of orders 1 to 6, recall weighted by beta = 2; white space is not
// compared).
//
// A table has one sentence a line: source <TAB> reference [<TAB> reference]. Empty lines and
// lines starting with '#' are notes.

#include <array>
#include <string>
#include <vector>

namespace wb::engine::eval {

inline constexpr int kOrder = 6;

// Matched, hypothesis and reference n-gram counts per order. Summed over the sentences of a
// table (each against its best reference), they give the corpus score.
struct Stats {
    std::array<double, kOrder> match{}, hyp{}, ref{};
    Stats& operator+=(const Stats& o);
};

// The code points of UTF-8 text.
std::u32string toU32(const std::string& s);
// The characters chrF compares: everything but white space.
std::u32string chars(const std::string& s);

Stats stats(const std::u32string& hyp, const std::u32string& ref);
// chrF in 0..100: precision and recall averaged over the orders that have n-grams, then their
// F-score with recall weighted beta times.
double chrf(const Stats& st);

// A sentence's output scored against the best of its references: that reference's counts,
// the sentence's chrF and the reference's index (the first of equal scores).
struct Scored {
    Stats stats;
    double score = -1;
    std::size_t ref = 0;
};
Scored scoreAgainstBest(const std::string& output, const std::vector<std::string>& refs);

struct Row {
    std::string source;
    std::vector<std::string> refs;
};
// The rows of a table; none, with *error, when it cannot be read or a sentence has no reference.
std::vector<Row> readTable(const std::string& path, std::string* error);

}  // namespace wb::engine::eval
