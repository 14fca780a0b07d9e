/*
 * Adapts the engine's one global gDicBuf to the DicBuffer interface in two layers. The raw adapter
 * turns strings and error records into the engine's types and back, and LockedDicBuffer opens an
 * EngineSession around each call it hands down. makeEngineDicBuffer stacks the two, while
 * initEngineDicBuffer decides which dictionary that shared buffer works on. GetConjList stands
 * apart: it goes to the manager it is given and touches neither layer.
 */
#include "wb/je/dicreg_engine.h"

#include "wb/engine/je/user_dic_buf.h"
#include "wb/engine_session.h"
#include "wb/trtranmanager_dict.h"

namespace wb::je {

using wb::engine::je::CUserDicBuf;
using wb::engine::je::gDicBuf;

namespace {

// Has no state of its own: each instance speaks to the same gDicBuf, so two adapters see each
// other's changes.
class RawEngineDicBuffer : public DicBuffer {
public:
    int Search(const std::string& headword, char* out, int size) override {
        return gDicBuf.Search(headword.c_str(), out, size);
    }
    bool GetSelectedSource(const std::string& headword, int row, Source& source) override {
        CUserDicBuf::SourceStrings s;
        // On failure source keeps what it held, because it is assigned only after the engine has
        // answered yes.
        if (!gDicBuf.GetSelectedSource(headword.c_str(), row, s)) return false;
        source = {s.GetHead(), s.GetPattern(), s.GetTranslation()};
        return true;
    }
    int Register(const std::string& headword, int posCode, int conjCode, const std::string& pattern,
                 const std::string& translation, int position, bool newLine, Error& error) override {
        CUserDicBuf::ErrorInfo e;
        const int r = gDicBuf.Register(headword.c_str(), posCode, conjCode, pattern.c_str(), translation.c_str(),
                                       position, newLine, e);
        // Copied whatever r is, so an earlier record in the caller's error is overwritten on
        // success too.
        error = {e.kind, e.table, e.number, e.text};
        return r;
    }
    int DeleteOne(const std::string& headword, Error& error) override {
        CUserDicBuf::ErrorInfo e;
        const int r = gDicBuf.DeleteOne(headword.c_str(), e);
        error = {e.kind, e.table, e.number, e.text};
        return r;
    }
    int DeleteAll(const std::string& headword) override { return gDicBuf.DeleteAll(headword.c_str()); }
};

}  // namespace

// A call from inside another session would run without the lock: it is refused instead.
int LockedDicBuffer::Search(const std::string& headword, char* out, int size) {
    // The session lives until the function returns, so the lock covers the whole inner call and is
    // given back after its result is ready.
    EngineSession session(nullptr);
    if (!session.holds()) return -1;
    return fInner->Search(headword, out, size);
}

bool LockedDicBuffer::GetSelectedSource(const std::string& headword, int row, Source& source) {
    EngineSession session(nullptr);
    if (!session.holds()) return false;
    return fInner->GetSelectedSource(headword, row, source);
}

int LockedDicBuffer::Register(const std::string& headword, int posCode, int conjCode, const std::string& pattern,
                              const std::string& translation, int position, bool newLine, Error& error) {
    EngineSession session(nullptr);
    // A refusal leaves error as the caller set it: this -1 comes without an engine record.
    if (!session.holds()) return -1;
    return fInner->Register(headword, posCode, conjCode, pattern, translation, position, newLine, error);
}

int LockedDicBuffer::DeleteOne(const std::string& headword, Error& error) {
    EngineSession session(nullptr);
    if (!session.holds()) return -1;
    return fInner->DeleteOne(headword, error);
}

int LockedDicBuffer::DeleteAll(const std::string& headword) {
    EngineSession session(nullptr);
    if (!session.holds()) return -1;
    return fInner->DeleteAll(headword);
}

std::unique_ptr<DicBuffer> makeRawEngineDicBuffer() { return std::make_unique<RawEngineDicBuffer>(); }

std::unique_ptr<DicBuffer> makeEngineDicBuffer() {
    return std::make_unique<LockedDicBuffer>(makeRawEngineDicBuffer());
}

void initEngineDicBuffer(const std::string& systemFolder, const std::string& userBase) {
    EngineSession session(nullptr);
    gDicBuf.Init(systemFolder, userBase);
}

int GetConjList(TRTranManagerDict& manager, const char* pos, const char* word, unsigned* size, char* result) {
    // The size travels through a uint32_t, the type the manager takes, and is written back even
    // when r is negative.
    uint32_t n = *size;
    const int r = manager.getConjList(pos, word, &n, reinterpret_cast<unsigned char*>(result));
    *size = n;
    return r;
}

}  // namespace wb::je
