#pragma once
// The registration dialog's reach into the JE engine: the user-dictionary buffer gDicBuf
// and the English forms of a word, each call under the engine lock.

#include <cstdint>
#include <memory>
#include <string>

#include "wb/je/dicreg_main.h"

class TRTranManagerDict;

namespace wb::je {

// A buffer whose every call holds one EngineSession for that call alone: a translation on
// another thread runs wholly before or after it. A call from inside a session is refused
// (-1, or NO) without reaching the buffer.
class LockedDicBuffer : public DicBuffer {
public:
    explicit LockedDicBuffer(std::unique_ptr<DicBuffer> inner) : fInner(std::move(inner)) {}
    int Search(const std::string& headword, char* out, int size) override;
    bool GetSelectedSource(const std::string& headword, int row, Source& source) override;
    int Register(const std::string& headword, int posCode, int conjCode, const std::string& pattern,
                 const std::string& translation, int position, bool newLine, Error& error) override;
    int DeleteOne(const std::string& headword, Error& error) override;
    int DeleteAll(const std::string& headword) override;

private:
    std::unique_ptr<DicBuffer> fInner;
};

// The engine's buffer gDicBuf, each call under the engine lock.
std::unique_ptr<DicBuffer> makeEngineDicBuffer();
// Binds gDicBuf (under the engine lock): the system folder with "/" and the dictionary path
// without extension.
void initEngineDicBuffer(const std::string& systemFolder, const std::string& userBase);
// gDicBuf itself, without a lock (LockedDicBuffer wraps it).
std::unique_ptr<DicBuffer> makeRawEngineDicBuffer();

// The English forms of a word ("N", "V" or "A"): NUL-separated strings, the word first, into
// at most *size bytes of result; the number of strings or a negative error. It takes its own
// engine session.
int GetConjList(TRTranManagerDict& manager, const char* pos, const char* word, unsigned* size, char* result);

}  // namespace wb::je
