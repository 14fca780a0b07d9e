#pragma once
// Result buffers handed from the engine to its caller. The engine fills a BufferBody and
// hands it out as a BufferHandle*; the caller keeps it in a BufferProxy, whose destructor
// calls releaseBuffer(), so the buffer is freed by the code that made it.

#include "transmem/support/serializer.h"

namespace quintaris {

class BufferHandle {
public:
    virtual unsigned char* begin() = 0;
    virtual unsigned long getSize() const = 0;
    // Frees the buffer; the handle must not be used afterwards.
    virtual void releaseBuffer() = 0;
    virtual ~BufferHandle() = default;
};

// Allocate with new; releaseBuffer() deletes it.
class BufferBody : public BufferHandle {
public:
    unsigned char* begin() override { return serializer_.sink().data(); }
    unsigned long getSize() const override { return serializer_.sink().size(); }
    void releaseBuffer() override { delete this; }
    serializer::BufferedOutputSerializer& getSerializer() { return serializer_; }

private:
    serializer::BufferedOutputSerializer serializer_;
};

class BufferProxy {
public:
    BufferProxy() = default;
    explicit BufferProxy(BufferHandle* handle) : handle_(handle) {}
    BufferProxy(const BufferProxy&) = delete;
    BufferProxy& operator=(const BufferProxy&) = delete;
    ~BufferProxy() {
        if (handle_) handle_->releaseBuffer();
    }

    // The slot an engine call fills; releases a handle held before.
    BufferHandle** handleSlot() {
        if (handle_) handle_->releaseBuffer();
        handle_ = nullptr;
        return &handle_;
    }
    BufferHandle* handle() const { return handle_; }

    // An input serializer over the handle's bytes from position 0.
    // REQUIRES: a handle is held.
    serializer::BufferedInputSerializer& getSerializer() {
        serializer_.source().setBuffer(handle_->begin(), handle_->getSize());
        return serializer_;
    }

private:
    BufferHandle* handle_ = nullptr;
    serializer::BufferedInputSerializer serializer_;
};

}  // namespace quintaris
