#pragma once
// The HTML front of the segmentation bundle, as the web-page translator sees it: load a page,
// cut it into typed lines ("A." sentence, "T." title, "L." line, "I." kept text; the lines
// without their prefixes concatenate to the loaded page), and turn a sentence's inline tags
// into phrase marks and back around its translation. Texts are Shift-JIS bytes. Failures are
// exceptions of the standard library with a short text naming the argument or the step.

#include <cstring>
#include <string>
#include <vector>

#include "wb/trbuffers.h"

class TRSgmlIntfProtocol {
public:
    virtual ~TRSgmlIntfProtocol() = default;

    // -1 leaves the language, 0 English, 1 Japanese; anything else: invalid_argument.
    virtual void SetLanguage(int language) = 0;
    // After a page is loaded: the language detected in it.
    virtual int GetLanguage() const = 0;
    // The inline-tag table, the remove table and the ignore table (null: none).
    virtual void SetFilterFiles(const char* inlineTable, const char* removeTable,
                                const char* ignoreTable) = 0;
    // The two abbreviation lists, the parse-error log and the DTD; each is required.
    virtual void SetExtraFiles(const char* nonEndAbbrev, const char* genAbbrev,
                               const char* parseErrorLog, const char* dtd) = 0;
    // Loads a page (or a plain text), converting JIS, EUC-JP and UTF-8 to Shift-JIS.
    virtual void SetDataFile(const char* path, bool textOnly) = 0;
    // The same for a page held in memory (a NUL byte refuses it, as it refuses a file).
    virtual void SetPageData(std::string page, bool textOnly) = 0;
    // The typed lines of the loaded page, replacing the vector's content.
    virtual void Parse(std::vector<std::string>& lines) = 0;
    // The sentence without its inline tags; one phrase entry {5, first, last} per tag.
    // More than 32 tags: an empty result, the table and the remembered tags untouched.
    virtual std::string TagToPhrase(const char* sentence, TRPhrase* phrase) = 0;
    // Trims the sentence at both ends and keeps the table in step.
    virtual void TrimLeftRight(std::string& sentence, TRPhrase* phrase) = 0;
    // The translation with the tags of the last TagToPhrase put back around the phrases.
    virtual std::string AddTagsToTran(const char* translation, TRPhrase* phrase) = 0;
    // Escapes the angle brackets that belong to no known tag.
    virtual void ConvertBracket(std::string& text) = 0;
};

// Whether a tag name (compared exactly) is one of the block-level tags that end a paragraph.
inline bool IsParag(const char* name) {
    static const char* const keytags[] = {
        "base", "center", "dd", "dl", "dt", "form", "frame", "frameset", "h1", "h2", "h3",
        "h4", "h5", "h6", "/head", "hr", "/html", "li", "menu", "nobr", "/nobr", "ol",
        "p", "/p", "pre", "/pre", "table", "td", "/td", "th", "tr", "ul"};
    if (!name) return false;
    for (const char* tag : keytags) {
        if (std::strcmp(tag, name) == 0) return true;
    }
    return false;
}
