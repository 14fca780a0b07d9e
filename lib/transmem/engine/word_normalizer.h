#pragma once
// English word normalisation: inflected forms to base forms, through a frozen table of
// irregular forms and eight suffix rules. The normalised words feed the sorted word lists and
// feature vectors stored in translation-memory files, so the table and the rules are part of
// the file format.
//
// Threads: the table and the be-verb set are built once on first use and are immutable; the
// stop-word list is guarded by a lock. A WordNormalizer object belongs to one thread.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quintaris::engine::tm {

// Word to base form, from the irregular-form table (later rows replace earlier ones).
const std::map<std::string, std::string>& g_normMap();

// The base form of a word (not lower-cased here) into `out`, whose storage is reused: what
// WordNormalizer::normalize gives, without making a string for the lookup.
void normalizeInto(std::string_view word, std::string& out);

class WordNormalizer {
public:
    // Sets and returns the result. The word is not lower-cased here.
    const std::string& normalize(const std::string& word);
    const std::string& normalizeWord(const char* word) { return normalize(word ? word : ""); }
    const std::string& result() const { return result_; }

    // A to Z only.
    static std::string getLower(const std::string& word);
    static void toLower(std::string& word);

private:
    std::string result_;
};

// The stop-word list: empty unless set; set_stop_words replaces it with a sorted copy.
void set_stop_words(const std::vector<std::string>& words);
bool is_stop_word(const std::string& word, const std::string& normalized);
// Whether a stop-word list is set.
bool has_stop_words();
bool is_be_verb(const std::string& word);

// The last step of normalisation: a result longer than 3 bytes whose last two bytes are the
// same ASCII letter loses the last one.
void utyUniqTailChar(std::string& word);

}  // namespace quintaris::engine::tm
