#include <cstring>

#include "wb/sjis.h"

#include "wb/dictionary/cdicserch.h"
#include "wb/document_engine_adapters.h"
#include "wb/trtranmanager_dict.h"

namespace {
// kTSErrUnsupported of the engine: the message does not exist there.
constexpr int kUnsupported = -20;
// The engine's "no such headword".
constexpr int kNoHeadword = -4016;
}  // namespace

CDicSerchEngine::CDicSerchEngine(TRTranManager* manager) {
    if (!manager) return;
    auto dict = std::make_shared<TRTranManagerDict>(*manager);
    refer_ = [dict](const char* word, uint32_t* size, unsigned char* result) {
        return dict->referDict(word, size, result, true);
    };
}

int CDicSerchEngine::DicSerch(char* buffer, const char* word) {
    if (!buffer) return 1;
    Init(buffer);
    // No word, or half-width katakana the engine does not take: nothing to ask.
    if (!word || !*word || vk_StrDelHanKana(nullptr, word, static_cast<uint16_t>(strnlen(word, 512))) > 0) {
        writeMessage(buffer, "Please set");
        return 1;
    }
    if (!refer_) {
        explainUnsupported(buffer);
        return 1;
    }
    // One byte stays for the NUL.
    uint32_t size = kBufferSize - 1;
    const int rc = refer_(word, &size, reinterpret_cast<unsigned char*>(buffer));
    if (rc >= 0) {
        buffer[size < kBufferSize ? size : kBufferSize - 1] = '\0';
        return 0;
    }
    if (rc == kUnsupported) {
        explainUnsupported(buffer);
        return 1;
    }
    if (rc == kNoHeadword) {
        writeMessage(buffer, "No word");
        return 1;
    }
    writeMessage(buffer, "result");
    return 0;
}

void CDicSerchEngine::install() {
    setMaker([](TRDocumentTranManager* manager) {
        auto* adapter = dynamic_cast<TRTranManagerDocumentAdapter*>(manager);
        return std::make_unique<CDicSerchEngine>(adapter ? &adapter->manager() : nullptr);
    });
}
