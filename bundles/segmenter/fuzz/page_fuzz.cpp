// A page through the HTML front (with the installed DTD and tables) and Corvel with an identity
// translator: no crash, and the typed lines concatenate to the loaded page.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "sgml_intf.h"
#include "wb/corvel.h"

namespace {

class Identity : public CorvelProtocol {
public:
    long translateSimple(const char* sentence, CorvelOutParam* out, TRSgmlIntfProtocol*) override {
        std::snprintf(out->text, sizeof out->text, "%s", sentence);
        *out->tranPhrase = *out->origPhrase;
        out->ok = 1;
        return 0;
    }
};

const std::string kDtd = WB_DTD_DIR;
const std::string kAbbrev = WB_ABBREV_DIR;

void setUp(TRSgmlIntf& intf) {
    std::string folder = intf.parser().tempFolder();
    intf.SetExtraFiles((kAbbrev + "/non_end_abbrev.tbl").c_str(), (kAbbrev + "/gen_abbrev.tbl").c_str(),
                       (folder + "/log").c_str(), (kDtd + "/qx_html.dtd").c_str());
    intf.SetFilterFiles((kDtd + "/corvel.tbl").c_str(), nullptr, (kDtd + "/htmlignr.tbl").c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string page(reinterpret_cast<const char*>(data), size);
    if (page.find('\0') != std::string::npos) return 0;  // refused by loading, tested elsewhere
    // A front kept from input to input keeps its parsed DTD: its lines must be a fresh one's.
    static TRSgmlIntf* kept = [] {
        auto* k = new TRSgmlIntf;
        setUp(*k);
        return k;
    }();
    TRSgmlIntf intf;
    setUp(intf);
    std::string folder = intf.parser().tempFolder();
    std::string input = folder + "/page.htm";
    std::FILE* f = std::fopen(input.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(page.data(), 1, page.size(), f);
    std::fclose(f);
    try {
        intf.SetDataFile(input.c_str(), false);
        std::vector<std::string> lines;
        intf.Parse(lines);
        std::string joined;
        for (const std::string& l : lines) joined += l.substr(2);
        if (joined != intf.parser().text()) std::abort();
        kept->SetDataFile(input.c_str(), false);
        std::vector<std::string> keptLines;
        kept->Parse(keptLines);
        if (keptLines != lines) std::abort();
        Identity identity;
        TranslateHTML t;
        t.sgmlParser = &intf;
        t.translator = &identity;
        t.SetInputFile(input.c_str(), "http://x/", 0);
        t.SetOutputFile((folder + "/out.htm").c_str());
        t.Translate();
    } catch (const std::runtime_error&) {
        // a page that cannot be prepared ("sgml"), or a scanner fault: reported, not a crash
    }
    return 0;
}
