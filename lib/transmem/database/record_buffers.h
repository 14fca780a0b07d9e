#pragma once
// Buffers of the translation-memory database classes: NResizableBuffer, a growable byte buffer
// reused for packed records and scratch copies, and NStuffingBuffer, an append-only arena of
// chunks into which a record or a search hit copies its strings so that they are freed at once.
// One thread at a time.

#include <cstddef>

class NResizableBuffer {
public:
    // Allocates `size` bytes when size is not 0; the size is 0 when that fails.
    explicit NResizableBuffer(std::size_t size = 0);
    NResizableBuffer(const NResizableBuffer& other);
    NResizableBuffer& operator=(const NResizableBuffer& other);
    ~NResizableBuffer();

    // On an empty buffer: allocates `size` bytes. Returns the size obtained.
    std::size_t Initialize(std::size_t size);
    // Grows to n bytes keeping the contents (never shrinks). Returns the data, or null when
    // memory cannot be had (the old data is kept).
    char* SetSize(std::size_t n);
    // SetSize with the text's length plus one; the text is not copied.
    char* SetSize(const char* text);
    // Grows as SetSize does, then copies n bytes (the ranges may overlap). Null on failure.
    char* Set(const void* data, std::size_t n);
    // Set with the text and its NUL.
    char* Set(const char* text);
    // Frees the data; the buffer is empty afterwards.
    void Destroy();

    char* Data() const { return data_; }
    std::size_t Size() const { return size_; }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
};

class NStuffingBuffer {
public:
    struct ChunkNode {
        unsigned char* data = nullptr;
        std::size_t chunkSize = 0;
        std::size_t left = 0;           // bytes left; 0 for a node without data
        unsigned char* next = nullptr;  // next free byte
        ChunkNode* nextNode = nullptr;
    };

    explicit NStuffingBuffer(std::size_t chunkSize);
    NStuffingBuffer(const NStuffingBuffer&) = delete;
    NStuffingBuffer& operator=(const NStuffingBuffer&) = delete;
    ~NStuffingBuffer();

    // n bytes (at least 1): mode 1 at the next free byte, mode 0 at the next multiple of 4.
    // Null when memory cannot be had.
    void* AligningAllocate(std::size_t n, int mode);
    void* Allocate(std::size_t n) { return AligningAllocate(n, 0); }
    // Copies n bytes (aligned) or a text with its NUL (unaligned). Null on failure.
    void* Save(const void* data, std::size_t n);
    char* Save(const char* text);
    // Marks every chunk empty again and keeps its memory.
    void Clear();

private:
    std::size_t chunkSize_;
    ChunkNode first_;
};
