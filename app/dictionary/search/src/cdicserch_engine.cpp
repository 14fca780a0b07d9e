#include <cstring>

#include "wb/dictionary/cdicserch.h"
#include "wb/document_engine_adapters.h"
#include "wb/trtranmanager_dict.h"

namespace {
// kTSErrUnsupported of the engine: the message does not exist there.
constexpr int kUnsupported = -20;
}  // namespace

CDicSerchEngine::CDicSerchEngine(TRTranManager* manager) {
    if (!manager) return;
    auto dict = std::make_shared<TRTranManagerDict>(*manager);
    refer_ = [dict](const char* word, uint32_t* size, unsigned char* result) {
        return dict->referDict(word, size, result, true);
    };
}

void CDicSerchEngine::DicSerch(char* buffer, const char* word) {
    if (!buffer) return;
    Init(buffer);
    if (!word) return;
    int rc = kUnsupported;
    if (refer_) {
        // One byte stays for the NUL.
        uint32_t size = kBufferSize - 1;
        rc = refer_(word, &size, reinterpret_cast<unsigned char*>(buffer));
        if (rc >= 0) {
            buffer[size < kBufferSize ? size : kBufferSize - 1] = '\0';
            return;
        }
        Init(buffer);
    }
    if (rc == kUnsupported) explainUnsupported(buffer);
}

void CDicSerchEngine::install() {
    setMaker([](TRDocumentTranManager* manager) {
        auto* adapter = dynamic_cast<TRTranManagerDocumentAdapter*>(manager);
        return std::make_unique<CDicSerchEngine>(adapter ? &adapter->manager() : nullptr);
    });
}
