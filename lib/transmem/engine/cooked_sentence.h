#pragma once
// Cooked sentences: a sentence split into units (English words, or Japanese two-character
// pairs), with the normalised and sorted unit lists that the matching rate compares, its
// feature vector and whether it carries an old-format pattern tag. Texts come in as Shift-JIS;
// cooking works on their EUC-JP form.
//
// The stored forms (serialize/deserialize) are part of the dictionary file format. Reading
// checks every count against the bytes left, so damaged data raises an error (the file
// reader's -2002, the memory reader's std::out_of_range, or -9998 for an oversized array)
// rather than allocating on its word.
//
// Threads: a cooked sentence belongs to one thread at a time; cooking itself keeps no shared
// state (its bracket matcher belongs to the calling thread).

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "transmem/engine/feature_vector.h"
#include "transmem/support/serializer.h"

namespace quintaris::engine::tm {

using tallvane::BufferedInputSerializer;
using tallvane::BufferedOutputSerializer;
using tallvane::FileInputSerializer;
using tallvane::FileOutputSerializer;

// Language codes of cooked sentences.
inline constexpr int kLanguageEnglish = 1;
inline constexpr int kLanguageJapanese = 2;

// Categories of English morphs; bit 0x400 marks the two kinds that are not words.
inline constexpr int kCategoryBlank = 0x480;
inline constexpr int kCategoryPunctuation = 0x500;
inline constexpr int kCategoryWord = 0x800;
inline constexpr int kCategoryNotWord = 0x400;

inline bool is_english_noun_category(int category) { return (category & 0x1) != 0; }
inline bool is_english_predicate_category(int category) { return (category & 0x2) != 0; }

// The blank and separator bytes of the English morpher.
extern const std::string BLANK;               // space, tab, CR, LF
extern const std::string SEPARATOR;           // the 32 ASCII punctuation characters
extern const std::string BLANK_or_SEPARATOR;  // blanks first

struct PlainMorphDataE {
    std::string word;
    int32_t category = 0;
    std::string getWord() const { return word; }
};

struct PlainMorphDataJ {
    std::string word;  // two EUC-JP characters
    int32_t flag = 1;
    std::string getWord() const { return word; }
};

struct EnMorph {
    std::string word;
    int category = 0;
    std::size_t offset = 0;
    std::size_t length = 0;
};

// The English morpher over a Shift-JIS text (worked on in its EUC-JP form; offsets there), or
// over a list of words. The exact morpher does what the simple one does.
void english_simple_morpher(const std::string& text, std::vector<EnMorph>& morphs, bool& pattern);
void english_simple_morpher(const std::vector<std::string>& words, std::vector<EnMorph>& morphs,
                            bool& pattern);
void english_exact_morpher(const std::string& text, std::vector<EnMorph>& morphs, bool& pattern);
void english_exact_morpher(const std::vector<std::string>& words, std::vector<EnMorph>& morphs,
                           bool& pattern);

inline constexpr std::size_t kNoTag = std::string::npos;

// On EUC-JP text: the position just after an old-format pattern tag ("<$" or the full-width
// form, up to its matching closing bracket) that starts at `position`, or kNoTag.
std::size_t match_old_format_pattern_tag(const std::string& text, std::size_t position);
// The position just after the closing bracket that ends a tag whose contents start at `from`
// (nested tags are stepped over), or kNoTag. Iterative: nesting costs no stack.
std::size_t find_tag_end_position(const std::string& text, std::size_t from);

class ICookedSentence {
public:
    virtual ~ICookedSentence();
    virtual int getLanguageSpec() const = 0;
    virtual bool setSentence(const std::string& text, bool first = false, bool second = false) = 0;
    virtual bool setSentence(const std::vector<std::string>& words, bool first = false,
                             bool second = false) = 0;
    virtual const std::string& getSentence() const = 0;
    virtual const std::string& getOriginalSentence() const = 0;
    virtual bool isPattern() const = 0;
    virtual uint32_t getMorphsNum() const = 0;
    virtual int getMultiBytePosition(int position) const { return position; }
    virtual const FeatureVector& getFeatureVector() const = 0;
    virtual bool matchFeatureVector(const ICookedSentence&) const { return false; }
    virtual void serialize(FileOutputSerializer& out) const = 0;
    virtual void serialize(BufferedOutputSerializer& out) const = 0;
    virtual void deserialize(FileInputSerializer& in) = 0;
    virtual void deserialize(BufferedInputSerializer& in) = 0;
    virtual void dumpPimpl(std::ostream&) const {}
    // Reads the stored form without deriving the word lists: for a sentence that is only shown.
    virtual void deserializeTexts(BufferedInputSerializer& in) = 0;
};

struct CookedSentenceDataE {
    std::string sentence;
    std::vector<PlainMorphDataE> morphs;
    std::vector<PlainMorphDataE> normalizedMorphs;
    std::vector<std::string> sortedWords;
    FeatureVector featureVector;
    bool pattern = false;

    void cook(const std::vector<EnMorph>& made);
    template <class Out>
    void serialize(Out& out) const;
    template <class In>
    void deserialize(In& in, bool derive = true);
};

struct CookedSentenceDataJ {
    std::string sentence;  // the prepared EUC-JP text
    std::string original;  // the text as given
    std::vector<PlainMorphDataJ> morphs;
    std::vector<std::string> sortedWords;
    FeatureVector featureVector;
    bool pattern = false;

    void setSentence(const std::string& text, bool first, bool second);
    void finish();
    template <class Out>
    void serialize(Out& out) const;
    template <class In>
    void deserialize(In& in, bool derive = true);
};

class CookedSentenceE : public ICookedSentence {
public:
    CookedSentenceE() : data_(std::make_shared<CookedSentenceDataE>()) {}
    int getLanguageSpec() const override { return kLanguageEnglish; }
    bool setSentence(const std::string& text, bool first = false, bool second = false) override;
    bool setSentence(const std::vector<std::string>& words, bool first = false,
                     bool second = false) override;
    const std::string& getSentence() const override { return data_->sentence; }
    const std::string& getOriginalSentence() const override { return data_->sentence; }
    bool isPattern() const override { return data_->pattern; }
    uint32_t getMorphsNum() const override {
        return static_cast<uint32_t>(data_->sortedWords.size());
    }
    const FeatureVector& getFeatureVector() const override { return data_->featureVector; }
    void serialize(FileOutputSerializer& out) const override { data_->serialize(out); }
    void serialize(BufferedOutputSerializer& out) const override { data_->serialize(out); }
    void deserialize(FileInputSerializer& in) override;
    void deserialize(BufferedInputSerializer& in) override;
    void deserializeTexts(BufferedInputSerializer& in) override;

    const std::vector<PlainMorphDataE>& getMorphs() const { return data_->morphs; }
    const std::vector<PlainMorphDataE>& getNormalizedMorphs() const {
        return data_->normalizedMorphs;
    }
    const std::vector<std::string>& getSortedMorphs() const { return data_->sortedWords; }

private:
    std::shared_ptr<CookedSentenceDataE> data_;
};

class CookedSentenceJ : public ICookedSentence {
public:
    CookedSentenceJ() : data_(std::make_shared<CookedSentenceDataJ>()) {}
    int getLanguageSpec() const override { return kLanguageJapanese; }
    bool setSentence(const std::string& text, bool first = false, bool second = false) override;
    bool setSentence(const std::vector<std::string>& words, bool first = false,
                     bool second = false) override;
    const std::string& getSentence() const override { return data_->sentence; }
    const std::string& getOriginalSentence() const override { return data_->original; }
    bool isPattern() const override { return data_->pattern; }
    uint32_t getMorphsNum() const override { return static_cast<uint32_t>(data_->morphs.size()); }
    const FeatureVector& getFeatureVector() const override { return data_->featureVector; }
    void serialize(FileOutputSerializer& out) const override { data_->serialize(out); }
    void serialize(BufferedOutputSerializer& out) const override { data_->serialize(out); }
    void deserialize(FileInputSerializer& in) override;
    void deserialize(BufferedInputSerializer& in) override;
    void deserializeTexts(BufferedInputSerializer& in) override;

    const std::vector<PlainMorphDataJ>& getMorphs() const { return data_->morphs; }
    const std::vector<PlainMorphDataJ>& getNormalizedMorphs() const { return data_->morphs; }
    const std::vector<std::string>& getSortedMorphs() const { return data_->sortedWords; }

private:
    std::shared_ptr<CookedSentenceDataJ> data_;
};

// The steps of cooking, by the names the engine uses.
void utyCopyMorphsWithNormalized(const std::vector<PlainMorphDataE>& morphs,
                                 std::vector<PlainMorphDataE>& normalized);
void utySortAndUniqueMorphs(const std::vector<PlainMorphDataE>& morphs,
                            const std::vector<PlainMorphDataE>& normalized,
                            std::vector<std::string>& sorted);
void utyCopyMorphsAndSort(const std::vector<PlainMorphDataJ>& morphs,
                          std::vector<std::string>& sorted);

}  // namespace quintaris::engine::tm
