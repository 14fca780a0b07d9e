/*
 * Tests the storage helpers for records: a buffer that grows, an arena that hands out pieces of
 * larger chunks, and a reversible scrambler. The buffer tests follow one content through growth,
 * copies and release. The arena tests compare addresses, because its spacing and its reuse of
 * chunks show only there. The scrambler tests run each method forwards and back over several
 * lengths.
 */
#include "transmem/database/record_buffers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

#include "transmem/database/simple_cryptographer.h"

namespace {

TEST(ResizableBuffer, GrowsKeepingContentsAndNeverShrinks) {
    NResizableBuffer buffer(8);
    ASSERT_EQ(buffer.Size(), 8u);
    // Eight bytes include the terminator, so the string comparisons below stay within copied data.
    std::memcpy(buffer.Data(), "abcdefg", 8);
    char* before = buffer.Data();
    EXPECT_EQ(buffer.SetSize(4), before);
    EXPECT_EQ(buffer.SetSize(8), before);
    // Growing may move the block, so the pointer in before is not used after this call.
    ASSERT_NE(buffer.SetSize(1000), nullptr);
    EXPECT_EQ(buffer.Size(), 1000u);
    EXPECT_STREQ(buffer.Data(), "abcdefg");
    // Overlapping source: a tail of the buffer's own bytes.
    EXPECT_STREQ(buffer.Set(buffer.Data() + 3, 5), "defg");

    NResizableBuffer copy(buffer);
    EXPECT_EQ(copy.Size(), buffer.Size());
    EXPECT_STREQ(copy.Data(), "defg");
    NResizableBuffer assigned;
    assigned = copy;
    EXPECT_STREQ(assigned.Data(), "defg");
    // Self-assignment must not release the source before copying it.
    assigned = assigned;
    EXPECT_STREQ(assigned.Data(), "defg");
    EXPECT_STREQ(assigned.Set("hello"), "hello");
    EXPECT_GE(assigned.SetSize("longer text here") - assigned.Data(), 0);
    // The text has 16 characters, and the terminator makes 17.
    EXPECT_GE(assigned.Size(), 17u);
    assigned.Destroy();
    EXPECT_EQ(assigned.Size(), 0u);
    EXPECT_EQ(assigned.Data(), nullptr);
    // A destroyed buffer can be taken into use again, and Initialize answers with the new size.
    EXPECT_EQ(assigned.Initialize(16), 16u);
}

TEST(StuffingBuffer, ChunksAlignmentAndReuse) {
    NStuffingBuffer arena(1024);
    auto* a = static_cast<char*>(arena.Allocate(1));
    auto* b = static_cast<char*>(arena.Allocate(1));
    // One-byte requests lie four bytes apart, while saved strings are packed: x and its terminator
    // take two bytes.
    EXPECT_EQ(b - a, 4);
    char* s1 = arena.Save("x");
    char* s2 = arena.Save("y");
    EXPECT_EQ(s2 - s1, 2);
    EXPECT_STREQ(s1, "x");
    char* empty = arena.Save("");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(*empty, '\0');
    // A request larger than the chunk gets a chunk of its own; small ones still fill the first.
    auto* big = static_cast<char*>(arena.Allocate(5000));
    ASSERT_NE(big, nullptr);
    std::memset(big, 1, 5000);
    auto* small = static_cast<char*>(arena.Allocate(8));
    EXPECT_TRUE(small > a && small < a + 1024);
    const int data[] = {1, 2, 3};
    auto* saved = static_cast<int*>(arena.Save(data, sizeof data));
    EXPECT_EQ(saved[2], 3);

    // After Clear the same requests give the same addresses.
    arena.Clear();
    // Addresses repeat only if the requests come in the same order. Pointers from before Clear now
    // refer to reused memory and must not be read as the old data.
    EXPECT_EQ(arena.Allocate(1), a);
    EXPECT_EQ(arena.Allocate(1), b);
    EXPECT_EQ(arena.Save("x"), s1);
}

TEST(SimpleCryptographer, EveryMethodRestoresEveryLength) {
    for (int method = 0; method <= 2; ++method) {
        const NSimpleCryptographer scrambler(method);
        // The lengths include zero, where the vector may have no storage. The fill starts at 7 and
        // wraps around after 255.
        for (std::size_t n : {0u, 1u, 2u, 111u, 300u, 4096u}) {
            std::vector<unsigned char> original(n);
            std::iota(original.begin(), original.end(), static_cast<unsigned char>(7));
            std::vector<unsigned char> data = original;
            scrambler.Encrypt(data.data(), n);
            // Method 0 and lengths up to 8 are not required to change the data, only to restore
            // it.
            if (method != 0 && n > 8) {
                EXPECT_NE(data, original) << method << " " << n;
            }
            scrambler.Decrypt(data.data(), n);
            EXPECT_EQ(data, original) << method << " " << n;
        }
    }
    EXPECT_THROW(NSimpleCryptographer(3), std::invalid_argument);
}

}  // namespace
