#pragma once
// Corvel: translates an HTML page sentence by sentence. A parser (the segmentation bundle's
// HTML front) cuts the page into typed lines; every sentence goes to the translator through one
// callback; the result is a page in which each sentence is replaced by its translation, or a
// bilingual page in which each paragraph's translations follow it in a colour. Texts are
// Shift-JIS bytes; the library converts no encodings. It has no threads: it runs on the
// caller's thread and makes every callback there.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "wb/segmenter/sgml_intf.h"
#include "wb/trbuffers.h"

#define CORVEL_EXPORT __attribute__((visibility("default")))

// The record of one sentence: the library fills the first fields and the tables' places, the
// translator answers in ok, text and the translation's phrase table.
struct CorvelOutParam {
    int language = 0;  // the parser's language (0 English, 1 Japanese)
    int hint = 0;      // 0 sentence, 1 title, 2 line
    int reserved = 1;
    int ok = 0;  // set to 1 by the translator when text holds a translation
    char text[4096] = {};  // the translation, NUL-terminated within its 4096 bytes
    TRPhrase* origPhrase = nullptr;
    TRPhrase* tranPhrase = nullptr;
};

class CorvelProtocol {
public:
    virtual ~CorvelProtocol() = default;
    // 0 on success, negative on failure; only out->ok counts.
    virtual long translateSimple(const char* sentence, CorvelOutParam* out,
                                 TRSgmlIntfProtocol* parser) = 0;
};

class CorvelGUIProtocol {
public:
    virtual ~CorvelGUIProtocol() = default;
    // false asks the library to stop.
    virtual bool isContinue() = 0;
    virtual void updateProgress(int done, int total) = 0;
};

class CORVEL_EXPORT TranslateHTML {
public:
    // Option bits of flags.
    enum : int32_t {
        kBilingual = 1,    // originals stay; each paragraph's translations follow in colour
        kTextOnly = 2,     // the page is plain text
        kSkipA = 4,        // lines of kind 'A' are not translated
        kSpan = 8,         // translations wrapped in a span of class WQ_LOCAL_TRANS_EJ/_JE
        kNoBase = 16,      // no base-URL line
    };

    TranslateHTML() = default;

    // Stores the flags (invalid_argument "a_nFlags" for 32 or more, or negative), then the
    // page (invalid_argument "input file" when it cannot be read) and the base URL (when not
    // empty), and has the parser load the page.
    void SetInputFile(const char* path, const char* base, int32_t a_nFlags);
    // The same for a page held in memory (Shift-JIS bytes): nothing is read from a file.
    void SetInputData(std::string page, const char* base, int32_t a_nFlags);
    // invalid_argument "output file" when the file cannot be written; it is created or emptied.
    void SetOutputFile(const char* path);
    // Translates the loaded page into the output file: 1 written, 0 stopped by the progress
    // object (the file untouched). runtime_error "invalid data" for a malformed line, "file
    // error" when the output cannot be written; logic_error without a parser.
    int Translate();
    // The same, the translated page (its base-URL line first) into page instead of the output
    // file: 1 done, 0 stopped (page untouched). No output file is needed.
    int TranslateToText(std::string& page);

    std::string inputPath;
    std::string outputPath;
    std::string baseHref;
    TRSgmlIntfProtocol* sgmlParser = nullptr;
    std::vector<std::string> lines;
    int32_t flags = 0;
    CorvelProtocol* translator = nullptr;
    CorvelGUIProtocol* progress = nullptr;
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
};
