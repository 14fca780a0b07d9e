// TagToPhrase and AddTagsToTran, with the translation and its phrase table taken from the
// input: the first 194 bytes are the table, the rest is split into sentence and translation.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "sgml_intf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static Tf::CSgmlIntf* intf = [] {
        auto* p = new Tf::CSgmlIntf;
        std::string dtd = WB_DTD_DIR;
        p->SetFilterFiles((dtd + "/corvel.tbl").c_str(), nullptr, (dtd + "/htmlignr.tbl").c_str());
        return p;
    }();
    TRPhrase table{};
    std::size_t head = size < sizeof table ? size : sizeof table;
    std::memcpy(&table, data, head);
    std::string rest(reinterpret_cast<const char*>(data) + head, size - head);
    rest.erase(std::find(rest.begin(), rest.end(), '\0'), rest.end());
    std::size_t cut = rest.size() / 2;
    std::string sentence = rest.substr(0, cut);
    std::string translation = rest.substr(cut);
    TRPhrase phrase{};
    std::string plain = intf->TagToPhrase(sentence.c_str(), &phrase);
    intf->TrimLeftRight(plain, &phrase);
    intf->AddTagsToTran(plain.c_str(), &phrase);
    intf->AddTagsToTran(translation.c_str(), &table);
    intf->ConvertBracket(translation);
    return 0;
}
