// The client's answer readers over bytes from a server: texts, phrase tables and analysis data
// land in buffers of the caller's capacity and never beyond it.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "wb/engine_server/remote_transrv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using wb::engine_server::RemoteTranSrv;
    const QByteArray answer(reinterpret_cast<const char*>(data), qsizetype(size));
    // Capacities smaller than the protocol's limits, so that an answer over them is exercised.
    char text[64];
    uint32_t length = sizeof text;
    RemoteTranSrv::readTextAnswer(answer, &length, text);
    TRPhrase a, b;
    length = sizeof text;
    RemoteTranSrv::readTranslateSimpleAnswer(answer, &length, text, &a, &b);
    auto info = std::make_unique<TRInfo>();
    length = 100;
    RemoteTranSrv::readGetInfoAnswer(answer, &length, info.get(), &a, &b);
    length = sizeof text;
    uint32_t infoLength = 100;
    int infoResult = 0;
    RemoteTranSrv::readTranslateSimpleInfoAnswer(answer, &length, text, &a, &b, &infoResult,
                                                 &infoLength, info.get(), &a, &b);
    return 0;
}
