#pragma once
// The HTML front of the bundle: TRSgmlIntf implements TRSgmlIntfProtocol over Tf::CSgmlIntf,
// which loads a page, parses it against the DTD and cuts it into typed lines, and converts a
// sentence's inline tags to phrase marks and back. Each object has its own parser state and
// its own private temporary folder: objects on different threads share nothing but the
// read-only abbreviation lists.

#include <memory>
#include <string>
#include <vector>

#include "wb/segmenter/sgml_intf.h"

namespace fendrel {
class CExtTagSet;
class CSgmlCtrl;
class CTagFilter;
}

namespace Tf {

// One remembered tag of a sentence.
struct CSgmlTagInfo {
    std::string startTag;
    std::string endTag;
    int start = -1;  // where the tag's content begins
    int end = -1;    // where it ends (exclusive)
    int startLength = 0;
    int endLength = 0;
    int contentLength = 0;
    int kind = 0;  // 5 for every tag made here

    void Clear() { *this = CSgmlTagInfo(); }
};

class CSgmlIntf {
public:
    static constexpr int kMaxTags = 32;

    CSgmlIntf();
    CSgmlIntf(const CSgmlIntf&) = delete;
    CSgmlIntf& operator=(const CSgmlIntf&) = delete;
    ~CSgmlIntf();

    void SetLanguage(int language);
    int GetLanguage() const { return m_language; }
    void SetFilterFiles(const char* inlineTable, const char* removeTable, const char* ignoreTable);
    void SetExtraFiles(const char* nonEndAbbrev, const char* genAbbrev, const char* parseErrorLog,
                       const char* dtd);
    void SetDataFile(const char* path, bool textOnly);
    void SetData(const char* text, bool textOnly);
    void SetPageData(std::string page, bool textOnly);
    void Parse(std::vector<std::string>& lines);

    std::string TagToPhrase(const char* sentence, TRPhrase* phrase);
    void TrimLeftRight(std::string& sentence, TRPhrase* phrase) const;
    std::string AddTagsToTran(const char* translation, TRPhrase* phrase) const;
    void ConvertBracket(std::string& text) const;

    // The loaded (prepared) page.
    const std::string& text() const { return m_text; }
    // This object's private folder (0700), which names the page in the parse log; the page
    // itself is never written there.
    const std::string& tempFolder() const { return m_tempFolder; }
    // The tally of parse reports: negative after an error report.
    long errorCount() const { return s_lSgmlErrCount; }
    const std::vector<CSgmlTagInfo>& tags() const { return m_tags; }

    static std::string LoadFile(const char* path);
    // The page prepared for parsing: UTF-8, JIS and EUC-JP become Shift-JIS, charset fixed.
    void Prepare(std::string& text, bool textOnly);
    static void OverwriteCharsetTags(std::string& text, bool textOnly);
    // Where the page's prolog (XML declaration, DOCTYPE, comments, blanks) ends.
    static std::size_t prologEnd(const std::string& text);
    static std::string Left(const std::string& text, long n);
    static std::string Mid(const std::string& text, long start, long length = -1);
    static void SGMLErrorFunc(int report, void* intf);

private:
    // Parses the page against a DTD kept from earlier pages when its prolog declares nothing
    // (the lines are then the same as from the whole pipeline); null when it cannot.
    fendrel::CSgmlCtrl* parseWithCachedDtd(const std::string& text, const std::string& documentName);
    // The inline-tag and ignore tables, read once per change of their paths.
    const fendrel::CExtTagSet& tagSet() const;
    // Where the run of end tags of elements that are not inline (blanks between them) that
    // ends text[start, end) begins; end when there is none.
    std::size_t structuralTailStart(const std::string& text, std::size_t start,
                                    std::size_t end) const;

    std::string m_text;
    int m_language = 0;
    std::string m_inlineTable, m_removeTable, m_ignoreTable;
    std::vector<CSgmlTagInfo> m_tags;
    std::string m_nonEndAbbrev, m_genAbbrev, m_errorLog, m_dtd;
    std::string m_tempFolder;
    long s_lSgmlErrCount = 0;
    // Runs of bytes of the loaded UTF-8 page that started no character (each now U+FFFD).
    long m_invalidUtf8 = 0;
    mutable std::shared_ptr<fendrel::CExtTagSet> m_tagSet;
    std::shared_ptr<fendrel::CSgmlCtrl> m_dtdCache;
    std::shared_ptr<fendrel::CTagFilter> m_removeFilter;
    std::string m_removeFilterPath;
    std::string m_dtdCacheKey;
    mutable std::string m_tagSetKey;
};

// Sorts the tags by start, a longer one first among equal starts.
void SortTags(std::vector<CSgmlTagInfo>& tags);
// Cuts the tags out of the text, moving the other tags' places to match.
std::string TrimTags(const char* text, std::vector<CSgmlTagInfo>& tags);

}  // namespace Tf

class TRSgmlIntf : public TRSgmlIntfProtocol {
public:
    void SetLanguage(int language) override { m_parser.SetLanguage(language); }
    int GetLanguage() const override { return m_parser.GetLanguage(); }
    void SetFilterFiles(const char* inlineTable, const char* removeTable,
                        const char* ignoreTable) override {
        m_parser.SetFilterFiles(inlineTable, removeTable, ignoreTable);
    }
    void SetExtraFiles(const char* nonEndAbbrev, const char* genAbbrev, const char* parseErrorLog,
                       const char* dtd) override {
        m_parser.SetExtraFiles(nonEndAbbrev, genAbbrev, parseErrorLog, dtd);
    }
    void SetDataFile(const char* path, bool textOnly) override { m_parser.SetDataFile(path, textOnly); }
    void SetPageData(std::string page, bool textOnly) override {
        m_parser.SetPageData(std::move(page), textOnly);
    }
    void Parse(std::vector<std::string>& lines) override { m_parser.Parse(lines); }
    std::string TagToPhrase(const char* sentence, TRPhrase* phrase) override {
        return m_parser.TagToPhrase(sentence, phrase);
    }
    void TrimLeftRight(std::string& sentence, TRPhrase* phrase) override {
        m_parser.TrimLeftRight(sentence, phrase);
    }
    std::string AddTagsToTran(const char* translation, TRPhrase* phrase) override {
        return m_parser.AddTagsToTran(translation, phrase);
    }
    void ConvertBracket(std::string& text) override { m_parser.ConvertBracket(text); }

    Tf::CSgmlIntf& parser() { return m_parser; }

private:
    Tf::CSgmlIntf m_parser;
};
