// A page through the HTML front and Corvel with every option: the first byte of the input is
// the flags (bilingual, text only, kind 'A' untranslated, spans, no base), the second picks the
// translator (the same text, a longer one, a failing one, one whose phrase table is moved), and
// the rest is the page. No crash; a run that finishes writes its page.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "sgml_intf.h"
#include "wb/corvel.h"

namespace {

class Translator : public CorvelProtocol {
public:
    explicit Translator(int mode) : m_mode(mode) {}
    long translateSimple(const char* sentence, CorvelOutParam* out, TRSgmlIntfProtocol*) override {
        std::string text = sentence;
        switch (m_mode % 4) {
            case 1: text = "[" + text + "] " + text; break;  // longer than the original
            case 2: return -1;                                 // fails, ok stays 0
            default: break;
        }
        std::snprintf(out->text, sizeof out->text, "%s", text.c_str());
        *out->tranPhrase = *out->origPhrase;
        if (m_mode % 4 == 3) {
            // A translator that moves the phrases about, past the end included.
            for (int k = 0; k < out->tranPhrase->count && k < kTRPhraseMax; ++k) {
                out->tranPhrase->entries[k].start = static_cast<int16_t>(out->tranPhrase->entries[k].start * 2);
                out->tranPhrase->entries[k].end = static_cast<int16_t>(out->tranPhrase->entries[k].end + 7);
            }
        }
        out->ok = 1;
        return 0;
    }

private:
    int m_mode;
};

const std::string kDtd = WB_DTD_DIR;
const std::string kAbbrev = WB_ABBREV_DIR;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int flags = data[0] & 31;
    const int mode = data[1];
    std::string page(reinterpret_cast<const char*>(data) + 2, size - 2);
    if (page.find('\0') != std::string::npos) return 0;  // refused by loading, tested elsewhere
    TRSgmlIntf intf;
    std::string folder = intf.parser().tempFolder();
    intf.SetExtraFiles((kAbbrev + "/non_end_abbrev.tbl").c_str(), (kAbbrev + "/gen_abbrev.tbl").c_str(),
                       (folder + "/log").c_str(), (kDtd + "/qx_html.dtd").c_str());
    intf.SetFilterFiles((kDtd + "/corvel.tbl").c_str(), nullptr, (kDtd + "/htmlignr.tbl").c_str());
    std::string input = folder + "/page.htm";
    std::FILE* f = std::fopen(input.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(page.data(), 1, page.size(), f);
    std::fclose(f);
    try {
        Translator translator(mode);
        TranslateHTML t;
        t.sgmlParser = &intf;
        t.translator = &translator;
        t.red = mode;
        t.SetInputFile(input.c_str(), "http://example.invalid/a b\"<>", flags);
        t.SetOutputFile((folder + "/out.htm").c_str());
        if (t.Translate() != 1) std::abort();
    } catch (const std::runtime_error&) {
        // a page that cannot be prepared ("sgml"), or a scanner fault: reported, not a crash
    }
    return 0;
}
