/*
 * Block transfers between files and memory, where a file source pads missing bytes but can be
 * asked beforehand whether enough remain.
 */
#include "transmem/support/serializer.h"

#include <cstring>

namespace tallvane {

void SerializerInputFileStream::read(void* target, unsigned long size) {
    if (size == 0) return;
    if (!target) {
        // Skip: read into a scratch buffer so that the file position advances the same way.
        unsigned char scratch[512];
        while (size) {
            unsigned long n = size < sizeof scratch ? size : sizeof scratch;
            file_->read(scratch, n);
            size -= n;
        }
        return;
    }
    unsigned long got = file_->read(target, size);
    // Pads a short read with the same 0xFF that get() returns at end of file.
    if (got < size) std::memset(static_cast<unsigned char*>(target) + got, 0xFF, size - got);
}

void SerializerInputFileStream::requireAvailable(unsigned long long size) const {
    if (size > static_cast<unsigned long long>(file_->bytesLeft()))
        throw quintaris::exception::CannotReadFile("read", file_->path(), -2002);
}

void SerializerOutputMemoryBuffer::serialize(FileOutputSerializer& out) const {
    out.storeDataBlock(bytes_.data(), count_);
}

unsigned long SerializerInputMemoryBuffer::deserialize(FileInputSerializer& in) {
    in.loadDataBlock(own_);
    // Must follow the load, which may reallocate own_ and so change its data pointer; it also
    // rewinds to position 0.
    setBuffer(own_.data(), own_.size());
    return size_;
}

}  // namespace tallvane
