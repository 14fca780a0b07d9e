// Registration lines: byte 0 chooses the part of speech, byte 1 the conjugation type, byte 2
// the position and whether the fetched row is replaced; the rest is headword, pattern and
// translation separated by NUL bytes (Shift-JIS, cut at 3,000 bytes). The line goes into a
// user dictionary in a temporary folder of the process, then the headword is searched,
// fetched and deleted.
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "wb/engine/je/framework.h"
#include "wb/engine/je/user_dic_buf.h"

using wb::engine::je::CUserDicBuf;
using wb::engine::je::gDicBuf;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        static const auto dir = std::filesystem::temp_directory_path() /
                                ("je-register-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        gDicBuf.Init("/nonexistent/", (dir / "user").string());
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        });
        return true;
    }();
    (void)ready;
    if (size < 3 || size > 3000) return 0;
    static int pos[wb::engine::je::kPosInfSlots], conj[wb::engine::je::kConjInfSlots];
    static const bool codes = [] {
        wb::engine::je::SetupPosInfCodes(pos, conj);
        return true;
    }();
    (void)codes;
    std::string rest(reinterpret_cast<const char*>(data + 3), size - 3);
    std::vector<std::string> parts;
    for (std::size_t at = 0;;) {
        const std::size_t nul = rest.find('\0', at);
        parts.push_back(rest.substr(at, nul == std::string::npos ? std::string::npos : nul - at));
        if (nul == std::string::npos) break;
        at = nul + 1;
    }
    parts.resize(3);
    const char* headword = parts[0].c_str();
    CUserDicBuf::ErrorInfo error;
    CUserDicBuf::SourceStrings source;
    const bool replace = data[2] & 1;
    if (replace) gDicBuf.GetSelectedSource(headword, 1, source);
    gDicBuf.Register(headword, pos[data[0] % wb::engine::je::kPosInfSlots],
                     conj[data[1] % wb::engine::je::kConjInfSlots], parts[1].c_str(),
                     parts[2].c_str(), data[2] & 2 ? CUserDicBuf::kFirst : CUserDicBuf::kLast,
                     !replace, error);
    std::vector<char> buffer(CUserDicBuf::kSearchSize);
    gDicBuf.Search(headword, buffer.data(), int(buffer.size()));
    gDicBuf.GetSelectedSource(headword, 1, source);
    gDicBuf.DeleteOne(headword, error);
    gDicBuf.DeleteAll(headword);
    return 0;
}
