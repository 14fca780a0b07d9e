/*
 * Manages raw bytes in two ways. The resizable buffer holds one malloc block that grows through
 * realloc, so a pointer taken earlier may be stale after the next growth. The arena hands out
 * pieces from a chain of chunks whose first node sits inside the object itself; its pieces stay
 * where they are until Clear or destruction.
 */
#include "transmem/database/record_buffers.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

NResizableBuffer::NResizableBuffer(std::size_t size) { Initialize(size); }

NResizableBuffer::NResizableBuffer(const NResizableBuffer& other) {
    // Bytes are copied only when the full size was obtained; after a failed allocation the new
    // buffer is simply empty.
    if (Initialize(other.size_) == other.size_ && other.size_)
        std::memcpy(data_, other.data_, other.size_);
}

NResizableBuffer& NResizableBuffer::operator=(const NResizableBuffer& other) {
    if (this != &other && other.data_) Set(other.data_, other.size_);
    return *this;
}

NResizableBuffer::~NResizableBuffer() { Destroy(); }

std::size_t NResizableBuffer::Initialize(std::size_t size) {
    // A buffer that already holds data is left alone and reports its present size.
    if (data_ || size == 0) return size_;
    data_ = static_cast<char*>(std::malloc(size));
    size_ = data_ ? size : 0;
    return size_;
}

char* NResizableBuffer::SetSize(std::size_t n) {
    if (n <= size_) return data_;
    // A failed realloc leaves the old block valid, so the result goes through a local; assigning
    // it straight to data_ would lose that block.
    char* grown = static_cast<char*>(std::realloc(data_, n));
    if (!grown) return nullptr;
    data_ = grown;
    size_ = n;
    return data_;
}

char* NResizableBuffer::SetSize(const char* text) { return SetSize(std::strlen(text) + 1); }

char* NResizableBuffer::Set(const void* data, std::size_t n) {
    // The source may lie inside this buffer: remember its offset across a reallocation.
    const char* source = static_cast<const char*>(data);
    const bool inside = data_ && source >= data_ && source < data_ + size_;
    const std::size_t offset = inside ? static_cast<std::size_t>(source - data_) : 0;
    if (!SetSize(n)) return nullptr;
    if (inside) source = data_ + offset;
    // A source inside the buffer can overlap the destination, hence memmove.
    if (n) std::memmove(data_, source, n);
    return data_;
}

char* NResizableBuffer::Set(const char* text) { return Set(text, std::strlen(text) + 1); }

void NResizableBuffer::Destroy() {
    std::free(data_);
    data_ = nullptr;
    size_ = 0;
}

NStuffingBuffer::NStuffingBuffer(std::size_t chunkSize) : chunkSize_(chunkSize ? chunkSize : 1) {}

NStuffingBuffer::~NStuffingBuffer() {
    // The first node is a member, so its array is freed but the node itself is not; the nodes
    // behind it come from new.
    delete[] first_.data;
    ChunkNode* node = first_.nextNode;
    while (node) {
        ChunkNode* next = node->nextNode;
        delete[] node->data;
        delete node;
        node = next;
    }
}

namespace {
std::size_t paddingFor(const unsigned char* p, int mode) {
    if (mode != 0) return 0;
    const auto address = reinterpret_cast<std::uintptr_t>(p);
    // An address with remainder 2 needs 2 bytes of padding; with remainder 0 the outer modulo
    // turns 4 into 0.
    return (4 - address % 4) % 4;
}
}  // namespace

void* NStuffingBuffer::AligningAllocate(std::size_t n, int mode) {
    if (n == 0) n = 1;
    ChunkNode* last = &first_;
    // First fit: the search starts at the first chunk each time, so space left in an earlier chunk
    // can still serve a small request. Afterwards last is the tail of the chain.
    for (ChunkNode* node = &first_; node; node = node->nextNode) {
        last = node;
        if (!node->data) continue;
        const std::size_t pad = paddingFor(node->next, mode);
        if (n + pad <= node->left) {
            unsigned char* result = node->next + pad;
            node->next = result + n;
            node->left -= n + pad;
            return result;
        }
    }
    // A request larger than the chunk size gets a chunk of exactly its own size, with nothing left
    // over.
    const std::size_t size = n > chunkSize_ ? n : chunkSize_;
    auto* data = new (std::nothrow) unsigned char[size];
    if (!data) return nullptr;
    ChunkNode* target = last;
    // The embedded node has no data before the first request and is filled before any node is
    // linked behind it.
    if (last->data) {
        target = new (std::nothrow) ChunkNode;
        if (!target) {
            delete[] data;
            return nullptr;
        }
        last->nextNode = target;
    }
    // New arrays are aligned for any object, so the chunk's start suits both modes.
    target->data = data;
    target->chunkSize = size;
    target->next = data + n;
    target->left = size - n;
    return data;
}

void* NStuffingBuffer::Save(const void* data, std::size_t n) {
    void* copy = AligningAllocate(n, 0);
    if (copy && n) std::memcpy(copy, data, n);
    return copy;
}

char* NStuffingBuffer::Save(const char* text) {
    const std::size_t n = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(AligningAllocate(n, 1));
    if (copy) std::memcpy(copy, text, n);
    return copy;
}

void NStuffingBuffer::Clear() {
    for (ChunkNode* node = &first_; node; node = node->nextNode) {
        // Pieces handed out earlier will be overwritten by later requests.
        node->next = node->data;
        node->left = node->data ? node->chunkSize : 0;
    }
}
