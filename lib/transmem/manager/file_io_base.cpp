/*
 * Opens and closes a file that starts with a header written and read by a derived class. Open and
 * Reopen share OpenStep, which picks the stream mode and then runs WriteHeader or ReadHeader;
 * Close and Reopen share CloseStep, which may write the header back before it closes the stream.
 * Close also drops the path, so after it, or after a failed opening, Reopen gives -1001 until Open
 * is called again.
 */
#include "transmem/manager/file_io_base.h"

#include <new>

NFileIOBase::~NFileIOBase() { Close(); }

int NFileIOBase::Open(const char* newPath, int newMode) {
    int result = Close();
    if (result < 0) return result;
    if (newPath == nullptr) return -1001;
    try {
        path = newPath;
    } catch (const std::bad_alloc&) {
        return -1000;
    }
    hasPath_ = true;
    mode = newMode;
    result = OpenStep();
    if (result < 0) Close();
    return result;
}

int NFileIOBase::OpenStep() {
    created = 0;
    headerKnown_ = false;
    switch (mode) {
    case 0:
        file = std::fopen(path.c_str(), "wb+");
        created = file != nullptr;
        break;
    case 1:
        file = std::fopen(path.c_str(), "rb+");
        if (file == nullptr) {
            file = std::fopen(path.c_str(), "wb+");
            created = file != nullptr;
        }
        break;
    case 2:
        file = std::fopen(path.c_str(), "rb+");
        break;
    case 3:
        file = std::fopen(path.c_str(), "rb");
        break;
    default:
        return -1001;
    }
    if (file == nullptr) return -2000;
    // A failed header routine leaves the stream open here; Open and Reopen then call Close.
    int result = created ? WriteHeader() : ReadHeader();
    headerKnown_ = result >= 0;
    return result;
}

int NFileIOBase::CloseStep() {
    if (file == nullptr) return 0;
    int result = 0;
    if (mode != 3 && headerKnown_) result = WriteHeader();
    // The stream is closed even when the header write failed, and the header's error is the one
    // reported.
    if (std::fclose(file) != 0 && result == 0) result = -2001;
    file = nullptr;
    headerKnown_ = false;
    return result;
}

int NFileIOBase::Close() {
    int result = CloseStep();
    path.clear();
    path.shrink_to_fit();
    hasPath_ = false;
    return result;
}

int NFileIOBase::Reopen(int newMode) {
    if (!hasPath_) return -1001;
    int result = CloseStep();
    // The path is kept on this failure, so Reopen can be called again.
    if (result < 0) return result;
    mode = newMode;
    result = OpenStep();
    if (result < 0) Close();
    return result;
}

int NFileIOBase::SeekFileEnd() {
    if (file == nullptr || std::fseek(file, 0, SEEK_END) != 0) return -2003;
    return 0;
}

int NFileIOBase::GetFileEndPosition(long* position) {
    if (SeekFileEnd() < 0) return -2003;
    long p = std::ftell(file);
    if (p < 0) return -2003;
    if (position) *position = p;
    return 0;
}
