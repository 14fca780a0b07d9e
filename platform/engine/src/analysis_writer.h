#pragma once
// Writes a translated sentence as analysis data (docs/analysis-data.md) and reads back what
// the engine needs of it to restore a sentence.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sjis_text.h"
#include "wb/engine/transfer.h"

namespace wb::engine {

struct AnalysisInput {
    const TransferResult* result;
    const SjisText* original;
    const SjisOutput* translation;
    const std::map<int, int>* overrides;
    bool polite;
};

// The analysis data, or an empty vector with *error set (a negative engine code) when the
// sentence does not fit the format's limits.
std::vector<unsigned char> writeAnalysis(const AnalysisInput& in, int* error);

// What a restored sentence keeps of its analysis data.
struct AnalysisSummary {
    std::string original;       // Shift-JIS
    std::string translation;    // Shift-JIS
    bool polite = false;
    std::map<int, int> chosen;  // word number -> candidate the user chose
    struct WordTerm {
        uint32_t start, length;
        int word;
    };
    std::vector<WordTerm> wordTerms;  // the translation's terms of each word, by position
    int wordCount = 0;                // 1 + the highest word number
};

// False when the bytes are not analysis data this engine can read (every read is bounded
// by the length).
bool readAnalysis(const unsigned char* data, std::size_t length, AnalysisSummary* out);

// The engine's word-class code of a word (analysis_format.h).
uint16_t bswcOf(const Word& word, bool firstOfRelativeClause);

// The code letter of a transfer node code (top: the node has no parent).
char nodeLetter(int code, bool top);

}  // namespace wb::engine
