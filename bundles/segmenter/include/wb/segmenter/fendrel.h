#pragma once
// The segmentation bundle as the application sees it: an abstract plain-text segmenter that
// cuts an imported text (Shift-JIS or eight-bit Western bytes) into sentence records.
// The bundle is loaded as a Qt plug-in (see fendrel_plugin.h); its objects are made there.

#include <string>
#include <string_view>
#include <vector>

struct TRSData;
class TRSgmlIntfProtocol;

// Results of TRPlaneTextRepInterface::getSDatas.
enum FendrelResult : int {
    kFendrelOK = 0,
    kFendrelNoMemory = -1,    // memory ran out; no record of the text was kept
    kFendrelJISEncoded = -2,  // the text is in the JIS (ISO-2022-JP) code; convert it first
    kFendrelScanError = -3,   // the scanner failed; no record of the text was kept
};

// English text of a result, for messages and logs.
inline const char* fendrelResultText(int result) {
    switch (result) {
        case kFendrelOK:
            return "no error";
        case kFendrelNoMemory:
            return "not enough memory to divide the text";
        case kFendrelJISEncoded:
            return "the text is encoded in the JIS code (ISO-2022-JP)";
        case kFendrelScanError:
            return "the text could not be divided into sentences";
        default:
            return "unknown error";
    }
}

// Thread safety: every member may be called from any thread; calls on one object are
// serialised, and calls on different objects share no state.
class TRPlaneTextRepInterface {
public:
    virtual ~TRPlaneTextRepInterface() = default;

    // 0 English, 1 Japanese; kept for the caller (getSDatas takes the language it is given).
    virtual void setLanguage(int language) = 0;
    virtual int language() const = 0;
    // With 1, the next getSDatas transliterates eight-bit characters to ASCII; the flag is
    // cleared when that call ends.
    virtual void setNeedEightBitConversion(char flag) = 0;
    // The folder holding "non_end_abbrev.tbl" and "gen_abbrev.tbl". The lists are read once
    // per process, by the first English segmentation that has a folder.
    virtual void setAbbLibPaths(const std::string& folder) = 0;
    // Appends one record per sentence and per stretch of text between sentences, in text
    // order; language 0 is English, any other value Japanese. The caller owns the records and
    // frees each with freeSData. On an error (negative FendrelResult) nothing is appended.
    virtual int getSDatas(std::vector<TRSData*>& sdatas, std::string_view text, int language) = 0;
    // The HTML front (wb/segmenter/sgml_intf.h), owned by this object. A worker that parses
    // pages on a thread of its own makes its own TRPlaneTextRep.
    virtual TRSgmlIntfProtocol* sgmlIntf() = 0;
};
