/*
 * Checks the serializers that pack integers, strings, arrays and records into bytes, both in
 * memory and through files, along with the file class beneath them. Tests write with an output
 * serializer, give its bytes or the file to an input serializer, and read values back in the order
 * they were written, since the bytes carry no type marks. Running out of input differs by source:
 * memory throws std::out_of_range, while a file yields all ones for an integer and throws for a
 * block it cannot fill. The allocation probe keeps its record between calls, so it is reset just
 * before a measured load.
 */
#include "transmem/support/serializer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "alloc_probe.h"
#include "test_files.h"
#include "transmem/support/buffer_handle.h"

namespace {

using tallvane::BufferedInputSerializer;
using tallvane::BufferedOutputSerializer;
using tallvane::FileIO;

// Copies the bytes into a vector before the local serializer, and the sink that holds them, goes
// out of scope.
std::vector<unsigned char> packed(uint32_t value) {
    BufferedOutputSerializer out;
    out.packULong(value);
    return {out.sink().data(), out.sink().data() + out.sink().size()};
}

TEST(Serializer, VariableLengthIntegersTakeTheirShortestFormAndRoundTrip) {
    struct Case {
        uint32_t value;
        std::vector<unsigned char> bytes;
    };
    // Values sit on both sides of each length change. The first byte's leading bits give the
    // length: 128 no longer fits in seven bits, so it becomes 0x80 0x80, and 0x4000 moves on to
    // three bytes. Values whose top bytes are 0xFF drop them: 0xFFFF0000 is 0xF1 and its low two
    // bytes. From -12 to -1 the low byte alone is enough, while -13 needs the prefix 0xF0 because
    // 0xF3 is itself a prefix.
    const Case cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x80, 0x80}},
        {0x3FFF, {0xBF, 0xFF}},
        {0x4000, {0xC0, 0x40, 0x00}},
        {0x1FFFFF, {0xDF, 0xFF, 0xFF}},
        {0x200000, {0xE0, 0x20, 0x00, 0x00}},
        {0x0FFFFFFF, {0xEF, 0xFF, 0xFF, 0xFF}},
        {0x10000000, {0xF3, 0x10, 0x00, 0x00, 0x00}},
        {0xFEFFFFFF, {0xF3, 0xFE, 0xFF, 0xFF, 0xFF}},
        {0xFF000000, {0xF2, 0x00, 0x00, 0x00}},
        {0xFFFF0000, {0xF1, 0x00, 0x00}},
        {uint32_t(-257), {0xF1, 0xFE, 0xFF}},
        {uint32_t(-256), {0xF0, 0x00}},
        {uint32_t(-13), {0xF0, 0xF3}},
        {uint32_t(-12), {0xF4}},
        {uint32_t(-1), {0xFF}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(packed(c.value), c.bytes) << std::hex << c.value;
        BufferedInputSerializer in(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(in.unpackULong(), c.value) << std::hex << c.value;
        // Reading must use up exactly the bytes given; a decoder that stopped short would leave
        // the next value starting in the middle of this one.
        EXPECT_TRUE(in.source().atEnd()) << std::hex << c.value;
    }
    // A longer form than needed is still read.
    const unsigned char longForm[] = {0xF3, 0x00, 0x00, 0x00, 0x05};
    BufferedInputSerializer in(longForm, sizeof longForm);
    EXPECT_EQ(in.unpackULong(), 5u);
}

TEST(Serializer, StringsAreCountedBlocks) {
    BufferedOutputSerializer out;
    out << std::string() << "abc" << std::vector<unsigned char>{};
    // A count comes first, then the raw bytes with no terminator. Empty strings and empty vectors
    // both shrink to a single zero count.
    const std::vector<unsigned char> expected{0x00, 0x03, 'a', 'b', 'c', 0x00};
    EXPECT_EQ(std::vector<unsigned char>(out.sink().data(), out.sink().data() + out.sink().size()),
              expected);
    BufferedInputSerializer in(out.sink().data(), out.sink().size());
    std::string a, b;
    // Starts out non-empty to show that loading an empty block replaces the old contents instead
    // of leaving or extending them.
    std::vector<unsigned char> c{1, 2};
    in >> a >> b;
    in.loadDataBlock(c);
    EXPECT_EQ(a, "");
    EXPECT_EQ(b, "abc");
    EXPECT_TRUE(c.empty());
}

TEST(Serializer, MemorySourceThrowsPastItsEnd) {
    // The two-byte form keeps six bits in its first byte, so 0x81 0x00 is 1 * 256 + 0. That uses
    // up the input, and the second read has nothing left.
    const unsigned char bytes[] = {0x81, 0x00};
    BufferedInputSerializer in(bytes, 2);
    EXPECT_EQ(in.unpackULong(), 256u);
    try {
        in.unpackULong();
        FAIL() << "no error past the end";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "access position is out of range.");
    }
    // A block count larger than the rest is refused before anything is allocated.
    const unsigned char claim[] = {0xF3, 0x7F, 0xFF, 0xFF, 0xFF, 'x'};
    BufferedInputSerializer big(claim, sizeof claim);
    std::string text;
    alloc_probe::reset();
    EXPECT_THROW(big >> text, std::out_of_range);
    EXPECT_LT(alloc_probe::largest(), 4096u);
}

TEST(Serializer, MemorySinkStopsAt64MiB) {
    BufferedOutputSerializer out;
    // Fills the sink to exactly the limit, which is still accepted; the single byte put afterwards
    // is the first one too many.
    std::vector<unsigned char> chunk(tallvane::kMaxMemoryBufferSize, 0x5A);
    out.sink().write(chunk.data(), chunk.size());
    EXPECT_EQ(out.sink().size(), tallvane::kMaxMemoryBufferSize);
    try {
        out.sink().put(1);
        FAIL() << "grew past the limit";
    } catch (const std::length_error& e) {
        EXPECT_STREQ(e.what(), "required size is too big.");
    }
}

TEST(Serializer, FixedCapacityLoadsRefuseTooMuch) {
    BufferedOutputSerializer out;
    const int values[] = {1, -2, 300, 70000};
    out.storeArray(values, 4);
    out.storeDataBlock("abcdef", 6);
    BufferedInputSerializer in(out.sink().data(), out.sink().size());
    // One slot short of the four stored values. The load must fail instead of filling three, and
    // the error reports the stored count, not the capacity.
    int three[3];
    try {
        in.loadArray(three, 3);
        FAIL();
    } catch (const quintaris::exception::QuintException& e) {
        EXPECT_STREQ(e.getCause(), "array too big: size = 4");
        EXPECT_EQ(e.getErrorCode(), -9998);
    }

    // The failed load has already read from the first serializer, so a new one starts again at the
    // first byte.
    BufferedInputSerializer again(out.sink().data(), out.sink().size());
    int four[4];
    ASSERT_EQ(again.loadArray(four, 4), 4u);
    EXPECT_EQ(four[1], -2);
    EXPECT_EQ(four[3], 70000);
    // The block stored after the array is reached only because the array load consumed exactly its
    // own bytes. Its six bytes do not fit in four.
    char small[4];
    try {
        again.loadDataBlock(small, sizeof small);
        FAIL();
    } catch (const quintaris::exception::QuintException& e) {
        EXPECT_STREQ(e.getCause(), "datablock too big: size = 6");
    }
}

// A record type for the container tests. The container calls serialize and deserialize for its
// elements, and the two must handle id and text in the same order because nothing in the bytes
// names the fields.
struct Hit {
    uint32_t id = 0;
    std::string text;
    template <class S>
    void serialize(S& out) const {
        out.packULong(id);
        out << text;
    }
    template <class S>
    void deserialize(S& in) {
        id = in.unpackULong();
        in >> text;
    }
    // Compares id and text, which lets the tests check whole vectors with one EXPECT_EQ.
    bool operator==(const Hit&) const = default;
};

TEST(Serializer, ResultBufferTravelsThroughHandleAndProxy) {
    // The ids cover three encodings: 7 takes one byte, 0x12345678 takes the 0xF3 prefix and four
    // bytes, and -3 is the single byte 0xFD. The middle record also has an empty text.
    const std::vector<Hit> hits{{7, "seven"}, {0x12345678, ""}, {uint32_t(-3), "minus"}};
    quintaris::BufferProxy proxy;
    {
        // The body is filled before it is placed in the proxy's slot, and the pointer is not kept
        // beyond this block. From then on the test reaches the data through the proxy alone.
        auto* body = new quintaris::BufferBody;
        quintaris::serializer::storeContainer(body->getSerializer(), hits);
        *proxy.handleSlot() = body;
    }
    std::vector<Hit> back;
    quintaris::serializer::loadContainer(proxy.getSerializer(), back);
    EXPECT_EQ(back, hits);
    // getSerializer starts from the first byte each time.
    std::vector<Hit> twice;
    quintaris::serializer::loadContainer(proxy.getSerializer(), twice);
    EXPECT_EQ(twice, hits);
}

TEST(FileIOTest, ReadOnlyFilesIgnoreWritesAndModeChangesReopen) {
    const auto dir = scratchDir();
    const std::string path = (dir / "f.bin").string();
    {
        FileIO f;
        ASSERT_EQ(f.create(path), 0);
        f.write("hello", 5);
    }
    FileIO f;
    EXPECT_EQ(f.open("/nonexistent/dir/x", FileIO::kRead), -1);
    EXPECT_FALSE(f.isOpen());
    ASSERT_EQ(f.open(path), 0);
    // Neither write reports an error or moves the position: put is dropped, write returns 0, and
    // the next get still finds the first byte.
    f.put('x');
    EXPECT_EQ(f.write("zz", 2), 0u);
    EXPECT_EQ(f.get(), 'h');
    EXPECT_EQ(f.changeOpenMode(true), 0);
    // The reopened file keeps its place. One byte was read before, so the put that follows
    // overwrites the 'e' at offset 1 and turns "hello" into "hEllo".
    EXPECT_EQ(f.getFilePosition(), 1);
    f.put('E');
    f.setFilePositionAtEnd();
    EXPECT_EQ(f.getFilePosition(), 5);
    EXPECT_EQ(f.changeOpenMode(true), 0);  // already writable: nothing to do
    EXPECT_EQ(f.changeOpenMode(false), 0);
    f.setFilePosition(0);
    char text[6] = {};
    // Asks for more than the file holds and gets the five bytes present. The sixth element stays
    // zero from the initializer and ends the string.
    EXPECT_EQ(f.read(text, 10), 5u);
    EXPECT_STREQ(text, "hEllo");
    EXPECT_EQ(f.get(), -1);
    f.close();
    EXPECT_EQ(f.changeOpenMode(true), -1);
    EXPECT_EQ(f.get(), -1);
    EXPECT_EQ(tallvane::fileutil::removeFile(path.c_str()), 0);
    // The second removal fails because the first one already took the file away.
    EXPECT_EQ(tallvane::fileutil::removeFile(path.c_str()), -1);
}

TEST(FileIOTest, FailedModeChangeThrowsAndNeverRecreatesTheFile) {
    // The file vanishes while open, so the reopen fails whichever mode is asked for. Putting
    // the old mode back must not create (or truncate) a file at that path.
    const auto dir = scratchDir();
    const std::string path = (dir / "gone.bin").string();
    // Covers both directions: a created file is writable and asks for read-only, an opened one is
    // read-only and asks for writing. In the second case the write below is ignored.
    for (const bool created : {true, false}) {
        if (!created) {
            std::ofstream(path) << "data";
        }
        FileIO f;
        ASSERT_EQ(created ? f.create(path) : f.open(path), 0);
        f.write("data", 4);
        // Removes the name while the file is still open, as POSIX allows, so the reopen finds
        // nothing at the path.
        ASSERT_TRUE(std::filesystem::remove(path));
        try {
            f.changeOpenMode(!created);
            FAIL() << "a mode change without a file succeeded";
        } catch (const quintaris::exception::CannotOpenFile& e) {
            EXPECT_EQ(e.getErrorCode(), -2000);
            EXPECT_EQ(std::string(e.getCause()), "open (" + path + ")");
            EXPECT_EQ(e.getFileName(), path);
        }
        EXPECT_FALSE(std::filesystem::exists(path)) << (created ? "created" : "opened");
    }
}

TEST(FileIOTest, FileSerializersRoundTripAndMemoryBlocksNest) {
    const auto dir = scratchDir();
    const std::string path = (dir / "index.bin").string();
    // This memory block becomes 13 bytes: one for the count 10, ten of text, and 0xF0 0xF0 for the
    // integer.
    BufferedOutputSerializer inner;
    inner << "inner text";
    inner.packULong(0xFFFFFFF0u);
    {
        FileIO f;
        ASSERT_EQ(f.create(path), 0);
        tallvane::FileOutputSerializer out(&f);
        out.packULong(42);
        inner.sink().serialize(out);
        out << std::string(1000, 'q');
    }
    FileIO f;
    ASSERT_EQ(f.open(path), 0);
    tallvane::FileInputSerializer in(&f);
    EXPECT_EQ(in.unpackULong(), 42u);
    tallvane::InputSerializer<tallvane::SerializerInputMemoryBuffer> memory;
    // Takes the nested block out of the file as a whole and returns its size. The file serializer
    // then stands right after it, so the 1000-character string can be read once the inner values
    // are done.
    EXPECT_EQ(memory.source().deserialize(in), inner.sink().size());
    std::string text;
    memory >> text;
    EXPECT_EQ(text, "inner text");
    EXPECT_EQ(memory.unpackULong(), 0xFFFFFFF0u);
    in >> text;
    EXPECT_EQ(text, std::string(1000, 'q'));
    // Wholly past the end an integer reads as all ones.
    EXPECT_EQ(in.unpackULong(), 0xFFFFFFFFu);
}

TEST(FileIOTest, TruncatedFileGivesReadErrorWithoutHugeAllocation) {
    const auto dir = scratchDir();
    const std::string path = (dir / "cut.bin").string();
    {
        FileIO f;
        ASSERT_EQ(f.create(path), 0);
        tallvane::FileOutputSerializer out(&f);
        out << std::string(100000, 'a');
        std::vector<Hit> hits(50, Hit{1, "x"});
        out.storeCompoundContainer(hits);
    }
    // The count 100000 takes three bytes, so 37 bytes of text remain and the records stored after
    // it are gone.
    std::filesystem::resize_file(path, 40);

    FileIO f;
    ASSERT_EQ(f.open(path), 0);
    tallvane::FileInputSerializer in(&f);
    std::string text;
    // Reset comes after the setup, whose 100000-character string would otherwise count as the
    // largest allocation.
    alloc_probe::reset();
    try {
        in >> text;
        FAIL() << "a cut block was read";
    } catch (const quintaris::exception::QuintException& e) {
        EXPECT_EQ(e.getErrorCode(), -2002);
    }
    EXPECT_LT(alloc_probe::largest(), 4096u);

    // Past the end every count reads as 0xFFFFFFFF; none may become an allocation.
    f.setFilePositionAtEnd();
    std::vector<unsigned char> bytes;
    std::vector<Hit> hits;
    alloc_probe::reset();
    EXPECT_THROW(in.loadDataBlock(bytes), quintaris::exception::CannotReadFile);
    EXPECT_THROW(in >> text, quintaris::exception::CannotReadFile);
    EXPECT_THROW(in.loadCompoundContainer(hits), quintaris::exception::CannotReadFile);
    tallvane::InputSerializer<tallvane::SerializerInputMemoryBuffer> memory;
    EXPECT_THROW(memory.source().deserialize(in), quintaris::exception::CannotReadFile);
    EXPECT_LT(alloc_probe::largest(), 4096u);
}

TEST(FileHelpers, CopyAndFormat) {
    // Room for three characters and the terminator, so the copy is cut to "abc". A one-byte buffer
    // holds only the terminator.
    char buffer[4];
    EXPECT_STREQ(tallvane::copy_c_str("abcdef", buffer, sizeof buffer), "abc");
    char one[1];
    EXPECT_STREQ(tallvane::copy_c_str("abc", one, 1), "");
    EXPECT_EQ(tallvane::FormattedString("%d-%s", 12, "x").str(), "12-x");
    // Formatted output is cut at 65535 characters, here from the 70000 the field width asks for.
    EXPECT_EQ(tallvane::FormattedString("%70000d", 1).str().size(), 65535u);
}

}  // namespace
