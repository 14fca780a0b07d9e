#pragma once
// The principal class of the segmentation bundle: a whole imported text in, one TRSData record
// per sentence and per stretch between sentences out. See wb/segmenter/fendrel.h.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "wb/segmenter/fendrel.h"
#include "wb/segmenter/sgml_intf.h"

struct TRSData;

namespace fendrel {
class CAbbrevLists;
class CSegMgrBase;
}  // namespace fendrel

class TRPlaneTextRep : public TRPlaneTextRepInterface {
public:
    // lists: the abbreviation lists to use; the process-wide set when null.
    explicit TRPlaneTextRep(fendrel::CAbbrevLists* lists = nullptr);
    ~TRPlaneTextRep() override;

    void setLanguage(int language) override;
    int language() const override;
    void setNeedEightBitConversion(char flag) override;
    void setAbbLibPaths(const std::string& folder) override;
    int getSDatas(std::vector<TRSData*>& sdatas, std::string_view text, int language) override;
    // The HTML front of this representation, made on first use (html/sgml_intf.cpp).
    TRSgmlIntfProtocol* sgmlIntf() override;

protected:
    // The segment manager for one text; a seam for tests.
    virtual std::unique_ptr<fendrel::CSegMgrBase> makeManager(int language);

private:
    int segmentText(std::vector<TRSData*>& sdatas, std::string_view text, int language,
                    bool eightBit);

    mutable std::mutex m_mutex;
    int _language = 0;                    // protected by m_mutex
    int _need_eight_bits_conversion = 0;  // protected by m_mutex
    std::string _abbLib1;                 // protected by m_mutex
    std::string _abbLib2;                 // protected by m_mutex
    // The filtered text, kept from call to call so that a run of imports allocates it once.
    static constexpr std::size_t kKeptBuffer = std::size_t{64} << 20;
    std::unique_ptr<char[]> m_buffer;  // protected by m_mutex
    std::size_t m_bufferSize = 0;      // protected by m_mutex
    // The segment and token lists, lent to each manager for the same reason.
    struct Lists;
    std::unique_ptr<Lists> m_work;  // protected by m_mutex
    fendrel::CAbbrevLists* m_lists;
    std::unique_ptr<TRSgmlIntfProtocol> m_sgmlIntf;  // protected by m_mutex
};

// Keeps the records of the last text itself.
class TRPlaneTextRepEx : public TRPlaneTextRep {
public:
    using TRPlaneTextRep::TRPlaneTextRep;
    ~TRPlaneTextRepEx() override { flushSDatas(); }

    // Frees the records held, then segments the text into the held list.
    int makeSDatas(std::string_view text, int language);
    int numOfSData() const { return static_cast<int>(__sdatas.size()); }
    // The record at index, or null outside the list.
    TRSData* sdataAtIndex(int index) const;
    void flushSDatas();

private:
    std::vector<TRSData*> __sdatas;
};

namespace fendrel {

// Turns the segments of a manager over the filtered text into records appended to sdatas.
// Throws std::bad_alloc when memory runs out (records already appended stay in sdatas).
void getSDatas(std::vector<TRSData*>& sdatas, const CSegMgrBase& manager, const char* text,
               std::size_t length, int language);
// In-place normalisation of a record's original: joins lines (hyphen kept at a broken word),
// collapses runs of blanks. A text starting with a blank is left as it is.
void regular(char* text, int language);
// regular() from length bytes of text (or those before a NUL among them) into out, which has
// room for length + 1 bytes and is text itself or apart from it; answers the length made. The
// bytes after text are never looked at.
std::size_t regularCopy(char* out, const char* text, std::size_t length, int language);
// The input filter (InFilter) over length bytes of in, stopping at a NUL; out needs room for
// eight bytes per input byte with eightBit and two without. Answers the output length.
std::size_t filterText(char* out, const char* in, std::size_t length, bool eightBit);
// Whether text holds an escape sequence of the JIS (ISO-2022-JP) code.
bool isJisEncoded(std::string_view text);

}  // namespace fendrel
