#pragma once
// The registration buffer of the writable JE user dictionary: a headword's entries listed as
// one-line registration sources, one row per translation, and rows added, replaced and
// deleted. Texts are Shift-JIS. One instance serves the program (gDicBuf); it reaches the
// dictionary through LexshiftSlots, so the engine sees a change at its next translation.

#include <string>
#include <vector>

namespace wb::engine::je {

class CUserDicBuf {
public:
    // A fetched row split as vornje_check_regsrc splits it: "*headword/POS/[type/]", the
    // pattern part from "+", the translation part after its "=".
    class SourceStrings {
    public:
        const std::string& GetHead() const { return head_; }
        const std::string& GetPattern() const { return pattern_; }
        const std::string& GetTranslation() const { return translation_; }

    private:
        friend class CUserDicBuf;
        std::string head_, pattern_, translation_;
    };
    // The message to show for a failed operation: kind (-1 nothing to show), message table
    // (0: the text itself), message number, text.
    struct ErrorInfo {
        int kind = -1;
        int table = 0;
        int number = 0;
        std::string text;
    };

    static constexpr int kSearchSize = 48000;
    static constexpr int kFirst = -1;
    static constexpr int kLast = 999;

    // Binds the buffer: the system folder (with "/") and the user dictionary's path without
    // ".jdc". Forgets the fetched row.
    void Init(const std::string& systemFolder, const std::string& userBase);
    // 0 not registered; the number of rows, written one per "\n" into out (NUL-terminated);
    // -1 an argument missing or the dictionary cannot be opened; -2 the rows do not fit in
    // size bytes (nothing is written then).
    int Search(const char* headword, char* out, int size);
    // Fetches row `row` (from 1) of the headword; false when there is no such row. The row
    // becomes the target of DeleteOne and of a replacing Register.
    bool GetSelectedSource(const char* headword, int row, SourceStrings& source);
    // Adds a row made of the headword, the part-of-speech and conjugation codes (code table;
    // conjugation 0 none) and the two fragments at kFirst or kLast, or, with newLine false,
    // replaces the fetched row. 0 written; negative with the error record filled.
    int Register(const char* headword, int posCode, int conjCode, const char* pattern,
                 const char* translation, int position, bool newLine, ErrorInfo& error);
    // Deletes the fetched row: 0, or -1 when no row of the headword was fetched or the write
    // failed.
    int DeleteOne(const char* headword, ErrorInfo& error);
    // Deletes every row of the headword: 0 (also when nothing was registered), negative on
    // failure.
    int DeleteAll(const char* headword);

private:
    int readRows(int slot, const std::string& headword, std::vector<std::string>& rows);
    int write(int slot, const std::string& headword, const std::vector<std::string>& rows,
              ErrorInfo& error);

    std::string system_, user_;
    std::string fetchedHead_;
    int fetchedRow_ = 0;
};

extern CUserDicBuf gDicBuf;

}  // namespace wb::engine::je
