#pragma once
// Binary encoding of every file and result buffer of the translation-memory engine.
//
// Integers are unsigned 32-bit values written as variable-length integers of 1 to 5 bytes,
// most significant byte first (the layout is documented in serializer.md beside this header;
// persistent format: do not change). Strings and byte vectors are count-prefixed data blocks;
// arrays are a count and one integer per element; containers of records are a count and each
// record's own serialize() output.
//
// Counts read back are checked against the bytes the source still holds before anything is
// allocated: a file source throws CannotReadFile (-2002), a memory source the out-of-range
// error. A serializer and its source or sink belong to one thread at a time.

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "transmem/support/file_io.h"
#include "transmem/support/quint_exception.h"

namespace tallvane {

// Largest size of a memory sink.
inline constexpr unsigned long kMaxMemoryBufferSize = 0x4000000;

// Writes through a FileIO the caller owns and closes.
class SerializerOutputFileStream {
public:
    explicit SerializerOutputFileStream(FileIO* file) : file_(file) {}
    void put(unsigned char byte) { file_->put(byte); }
    void write(const void* data, unsigned long size) { file_->write(data, size); }
    FileIO* file() const { return file_; }

private:
    FileIO* file_;
};

// Reads through a FileIO the caller owns and closes. A byte missing at end of file reads as
// 0xFF, so an integer wholly past the end reads as 0xFFFFFFFF; counts are checked before use.
class SerializerInputFileStream {
public:
    explicit SerializerInputFileStream(FileIO* file) : file_(file) {}
    int get() {
        int c = file_->get();
        return c < 0 ? 0xFF : c;
    }
    void read(void* target, unsigned long size);
    // Throws CannotReadFile (-2002) when fewer than `size` bytes are left in the file.
    void requireAvailable(unsigned long long size) const;
    FileIO* file() const { return file_; }

private:
    FileIO* file_;
};

template <class Sink>
class OutputSerializer;
template <class Source>
class InputSerializer;
using FileOutputSerializer = OutputSerializer<SerializerOutputFileStream>;
using FileInputSerializer = InputSerializer<SerializerInputFileStream>;

// A growable byte vector, at most kMaxMemoryBufferSize bytes (std::length_error beyond).
class SerializerOutputMemoryBuffer {
public:
    SerializerOutputMemoryBuffer() = default;
    void put(unsigned char byte) {
        reserveFor(1);
        bytes_[count_++] = byte;
    }
    void write(const void* data, unsigned long size) {
        if (size == 0) return;
        reserveFor(size);
        std::memcpy(bytes_.data() + count_, data, size);
        count_ += size;
    }
    unsigned char* data() { return bytes_.data(); }
    const unsigned char* data() const { return bytes_.data(); }
    unsigned long size() const { return count_; }
    // Writes the bytes written so far as one data block.
    void serialize(FileOutputSerializer& out) const;

private:
    void reserveFor(unsigned long more) {
        unsigned long needed = count_ + more;
        if (more > kMaxMemoryBufferSize || needed > kMaxMemoryBufferSize)
            throw std::length_error("required size is too big.");
        if (bytes_.size() < needed) bytes_.resize(needed);
    }

    std::vector<unsigned char> bytes_;
    unsigned long count_ = 0;
};

// Reads the caller's bytes (not copied; they must outlive the source) or bytes loaded from a
// file into a vector of its own. A read past the size throws std::out_of_range.
class SerializerInputMemoryBuffer {
public:
    SerializerInputMemoryBuffer() = default;
    SerializerInputMemoryBuffer(const void* data, unsigned long size)
        : data_(static_cast<const unsigned char*>(data)), size_(size) {}
    void setBuffer(const void* data, unsigned long size) {
        data_ = static_cast<const unsigned char*>(data);
        size_ = size;
        position_ = 0;
    }
    int get() {
        requireAvailable(1);
        return data_[position_++];
    }
    void read(void* target, unsigned long size) {
        requireAvailable(size);
        if (target && size) std::memcpy(target, data_ + position_, size);
        position_ += size;
    }
    void requireAvailable(unsigned long long size) const {
        if (size > size_ - position_) throw std::out_of_range("access position is out of range.");
    }
    unsigned long position() const { return position_; }
    unsigned long size() const { return size_; }
    bool atEnd() const { return position_ >= size_; }
    // Reads one data block from the file into the own vector and reads from it from the start.
    // Returns its size.
    unsigned long deserialize(FileInputSerializer& in);

private:
    const unsigned char* data_ = nullptr;
    unsigned long position_ = 0;
    unsigned long size_ = 0;
    std::vector<unsigned char> own_;
};

template <class Sink>
class OutputSerializer {
public:
    template <class... Args>
    explicit OutputSerializer(Args&&... args) : sink_(std::forward<Args>(args)...) {}
    OutputSerializer(const OutputSerializer&) = delete;
    OutputSerializer& operator=(const OutputSerializer&) = delete;

    Sink& sink() { return sink_; }
    const Sink& sink() const { return sink_; }

    void packULong(uint32_t value) {
        unsigned char b[5];
        const int32_t s = static_cast<int32_t>(value);
        if (value <= 0x7F || (s >= -12 && s < 0)) {
            sink_.put(static_cast<unsigned char>(value));
            return;
        }
        unsigned long n;
        if (value <= 0x3FFF) {
            b[0] = 0x80 | (value >> 8);
            b[1] = value & 0xFF;
            n = 2;
        } else if (value <= 0x1FFFFF) {
            b[0] = 0xC0 | (value >> 16);
            b[1] = (value >> 8) & 0xFF;
            b[2] = value & 0xFF;
            n = 3;
        } else if (value <= 0x0FFFFFFF) {
            b[0] = 0xE0 | (value >> 24);
            b[1] = (value >> 16) & 0xFF;
            b[2] = (value >> 8) & 0xFF;
            b[3] = value & 0xFF;
            n = 4;
        } else if (value >= 0xFFFFFF00) {
            b[0] = 0xF0;
            b[1] = value & 0xFF;
            n = 2;
        } else if (value >= 0xFFFF0000) {
            b[0] = 0xF1;
            b[1] = (value >> 8) & 0xFF;
            b[2] = value & 0xFF;
            n = 3;
        } else if (value >= 0xFF000000) {
            b[0] = 0xF2;
            b[1] = (value >> 16) & 0xFF;
            b[2] = (value >> 8) & 0xFF;
            b[3] = value & 0xFF;
            n = 4;
        } else {
            b[0] = 0xF3;
            b[1] = value >> 24;
            b[2] = (value >> 16) & 0xFF;
            b[3] = (value >> 8) & 0xFF;
            b[4] = value & 0xFF;
            n = 5;
        }
        sink_.write(b, n);
    }

    // The count, then the bytes. Throws QuintException (-1001) for a block of 4 GiB or more.
    void storeDataBlock(const void* data, unsigned long size) {
        if (size > 0xFFFFFFFFul) throw quintaris::exception::QuintException(-1001);
        packULong(static_cast<uint32_t>(size));
        if (size) sink_.write(data, size);
    }

    OutputSerializer& operator<<(const std::string& text) {
        storeDataBlock(text.data(), text.size());
        return *this;
    }
    OutputSerializer& operator<<(const char* text) {
        storeDataBlock(text, std::strlen(text));
        return *this;
    }
    OutputSerializer& operator<<(const std::vector<unsigned char>& bytes) {
        storeDataBlock(bytes.data(), bytes.size());
        return *this;
    }

    template <class T>
    void storeArray(const T* elements, unsigned long count) {
        packULong(static_cast<uint32_t>(count));
        for (unsigned long i = 0; i < count; ++i) packULong(static_cast<uint32_t>(elements[i]));
    }

    // Each record provides serialize(OutputSerializer&) const.
    template <class Record>
    void storeCompoundContainer(const std::vector<Record>& records) {
        packULong(static_cast<uint32_t>(records.size()));
        for (const Record& r : records) r.serialize(*this);
    }

private:
    Sink sink_;
};

template <class Source>
class InputSerializer {
public:
    template <class... Args>
    explicit InputSerializer(Args&&... args) : source_(std::forward<Args>(args)...) {}
    InputSerializer(const InputSerializer&) = delete;
    InputSerializer& operator=(const InputSerializer&) = delete;

    Source& source() { return source_; }
    const Source& source() const { return source_; }

    uint32_t unpackULong() {
        const uint32_t b0 = static_cast<uint32_t>(source_.get());
        if (b0 <= 0x7F) return b0;
        if (b0 >= 0xF4) return 0xFFFFFF00u | b0;
        unsigned char b[4];
        switch (b0) {
            case 0xF0:
                source_.read(b, 1);
                return 0xFFFFFF00u | b[0];
            case 0xF1:
                source_.read(b, 2);
                return 0xFFFF0000u | (uint32_t(b[0]) << 8) | b[1];
            case 0xF2:
                source_.read(b, 3);
                return 0xFF000000u | (uint32_t(b[0]) << 16) | (uint32_t(b[1]) << 8) | b[2];
            case 0xF3:
                source_.read(b, 4);
                return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) |
                       b[3];
            default:
                break;
        }
        if (b0 <= 0xBF) {
            source_.read(b, 1);
            return ((b0 & 0x3F) << 8) | b[0];
        }
        if (b0 <= 0xDF) {
            source_.read(b, 2);
            return ((b0 & 0x1F) << 16) | (uint32_t(b[0]) << 8) | b[1];
        }
        source_.read(b, 3);
        return ((b0 & 0x0F) << 24) | (uint32_t(b[0]) << 16) | (uint32_t(b[1]) << 8) | b[2];
    }

    // Reads a data block into a buffer of `capacity` bytes and returns its count. Throws
    // QuintException (-9998) "datablock too big: size = N" when it does not fit.
    unsigned long loadDataBlock(void* buffer, unsigned long capacity) {
        const uint32_t count = unpackULong();
        if (count > capacity)
            throw quintaris::exception::QuintException(
                FormattedString("datablock too big: size = %d", static_cast<int>(count)).str());
        source_.requireAvailable(count);
        source_.read(buffer, count);
        return count;
    }

    // Resizes the vector to the block's count (zero-filled), then reads into it.
    void loadDataBlock(std::vector<unsigned char>& bytes) {
        const uint32_t count = unpackULong();
        source_.requireAvailable(count);
        bytes.assign(count, 0);
        source_.read(bytes.data(), count);
    }

    InputSerializer& operator>>(std::string& text) {
        const uint32_t count = unpackULong();
        source_.requireAvailable(count);
        text.assign(count, '\0');
        source_.read(text.data(), count);
        return *this;
    }

    // Reads an array into `capacity` elements and returns the count. Throws QuintException
    // (-9998) "array too big: size = N" when it does not fit.
    template <class T>
    unsigned long loadArray(T* elements, unsigned long capacity) {
        const uint32_t count = unpackULong();
        if (count > capacity)
            throw quintaris::exception::QuintException(
                FormattedString("array too big: size = %d", static_cast<int>(count)).str());
        for (uint32_t i = 0; i < count; ++i) elements[i] = static_cast<T>(unpackULong());
        return count;
    }

    // Appends a default-constructed record per element and calls its
    // deserialize(InputSerializer&). Every record takes at least one byte, so a count above
    // the bytes left marks a damaged source.
    template <class Record>
    void loadCompoundContainer(std::vector<Record>& records) {
        const uint32_t count = unpackULong();
        source_.requireAvailable(count);
        for (uint32_t i = 0; i < count; ++i) {
            records.emplace_back();
            records.back().deserialize(*this);
        }
    }

private:
    Source source_;
};

using BufferedOutputSerializer = OutputSerializer<SerializerOutputMemoryBuffer>;
using BufferedInputSerializer = InputSerializer<SerializerInputMemoryBuffer>;

}  // namespace tallvane

// The same memory serializers for the search results that cross the engine interface.
namespace quintaris::serializer {

using tallvane::BufferedInputSerializer;
using tallvane::BufferedOutputSerializer;
using tallvane::InputSerializer;
using tallvane::OutputSerializer;
using tallvane::SerializerInputMemoryBuffer;
using tallvane::SerializerOutputMemoryBuffer;

template <class Record>
void storeContainer(BufferedOutputSerializer& out, const std::vector<Record>& records) {
    out.storeCompoundContainer(records);
}

template <class Record>
void loadContainer(BufferedInputSerializer& in, std::vector<Record>& records) {
    in.loadCompoundContainer(records);
}

}  // namespace quintaris::serializer
