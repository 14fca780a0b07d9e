// The translated-document format: writing and reading back, direction and vendor checks, and
// damaged files.
#include "transmem/manager/oxu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sjis.h"
#include "test_files.h"
#include "transmem/manager/exchange.h"

namespace {

namespace fs = std::filesystem;

// One sentence as the tests write it and expect it back. An empty original is passed to the writer
// as null and reads back as an empty string; the tail and extension are blocks with a size, not
// NUL-ended texts.
struct Sentence {
    unsigned short flags;
    std::string org, tra;
    unsigned char info[4];
    std::string tail, ext;
};

// Writes a complete document in the order direction, create, sentences, dictionary, HTML
// information, close. The file stays at the path for the caller, and its bytes are returned so
// that damaged copies can be made from them.
std::string writeDocument(const fs::path& path, const std::vector<Sentence>& sentences, int direction = 1) {
    oxu_handle* h = oxu_new();
    oxu_set_direction(h, direction);
    EXPECT_EQ(oxu_create(h, path.string().c_str()), 1);
    for (const Sentence& s : sentences)
        EXPECT_EQ(oxu_write_sentence(h, s.flags, s.org.empty() ? nullptr : s.org.c_str(),
                                     s.tra.c_str(), s.info, s.tail.data(), s.tail.size(),
                                     s.ext.data(), s.ext.size()),
                  1);
    EXPECT_EQ(oxu_write_dictionary(h, "DICT", 4), 1);
    EXPECT_EQ(oxu_write_htmlinfo(h, 1, 7, 9), 1);
    EXPECT_EQ(oxu_write_close(h), 1);
    oxu_release(h);
    return readFile(path);
}

// The first has every kind of block, the second no original, the third an extension of odd length.
// The information bytes hold two 16-bit values, low byte first: the first sentence has 1 as its
// second value, the third has 9s in the first value only.
const std::vector<Sentence> kSentences = {
    {3, "First sentence.", "", {0, 0, 1, 0}, "TAIL", "EXT!"},
    {0, "", "only a translation", {0, 0, 0, 0}, "", ""},
    {5, "Odd.", "x", {9, 9, 0, 0}, "", "E"},
};

TEST(Oxu, WrittenSentencesAndBlocksReadBack) {
    const fs::path dir = scratchDir();
    const fs::path path = dir / "doc.oxu";
    std::vector<Sentence> sentences = kSentences;
    sentences[0].tra = sjis("最初の文。");
    const std::string bytes = writeDocument(path, sentences);
    EXPECT_GT(bytes.size(), kOxuHeaderSize);
    oxu_handle* h = oxu_new();
    ASSERT_EQ(oxu_open(h, path.string().c_str()), 1);
    for (const Sentence& s : sentences) {
        unsigned short flags = 0;
        char org[kOxuTextMax], tra[kOxuTextMax];
        unsigned char info[4];
        char tail[kOxuBlockMax], ext[kOxuBlockMax];
        // Start at -1, so a size the reader fails to set cannot pass for an empty block.
        long tailSize = -1, extSize = -1;
        ASSERT_EQ(oxu_read_sentence(h, &flags, org, sizeof org, tra, sizeof tra, info, 4, tail,
                                    sizeof tail, &tailSize, ext, sizeof ext, &extSize),
                  1);
        EXPECT_EQ(flags, s.flags);
        EXPECT_EQ(std::string(org), s.org);
        EXPECT_EQ(std::string(tra), s.tra);
        EXPECT_EQ(std::memcmp(info, s.info, 4), 0);
        EXPECT_EQ(std::string(tail, static_cast<std::size_t>(tailSize)), s.tail);
        EXPECT_EQ(std::string(ext, static_cast<std::size_t>(extSize)), s.ext);
    }
    // Behind the last sentence the result is 0. All outputs may be null, as nothing is delivered.
    EXPECT_EQ(oxu_read_sentence(h, nullptr, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr,
                                nullptr, 0, nullptr),
              0);
    char dict[8];
    EXPECT_EQ(oxu_read_dictionary(h, dict, sizeof dict), 4);
    // This block was never written, so its size reads as 0, while the dictionary before it gives
    // its 4 bytes.
    EXPECT_EQ(oxu_read_option(h, dict, sizeof dict), 0);
    short v1 = 0, v2 = 0;
    EXPECT_EQ(oxu_read_htmlinfo(h, &v1, &v2), 1);
    EXPECT_EQ(v2, 9);
    EXPECT_EQ(oxu_close(h), 1);
    // Closing a second time still succeeds.
    EXPECT_EQ(oxu_close(h), 1);
    oxu_release(h);

    // The reader of the exchange files: sentences with an empty side are passed over; bit 0 of
    // the second value of the information block is the person's mark.
    NFileReader reader;
    ASSERT_EQ(reader.SetSrcFile(path.string().c_str(), "doc", 4, "", "", 0, 0), 0);
    ASSERT_EQ(reader.BeginReading(), 0);
    ntaiyaku::TaiyakuInput pair;
    ASSERT_EQ(reader.GetNextPair(pair), 1);
    EXPECT_EQ(pair.original.text, "First sentence.");
    EXPECT_EQ(pair.translated.lang, 2);
    EXPECT_EQ(pair.info, 1);
    ASSERT_EQ(reader.GetNextPair(pair), 1);
    EXPECT_EQ(pair.original.text, "Odd.");
    // The bytes 9, 9 fill the first value, and the second is 0, so the mark is not set.
    EXPECT_EQ(pair.info, 0);
    // Three sentences give two pairs, since the middle one has no original.
    EXPECT_EQ(reader.GetNextPair(pair), 0);
    reader.EndReading();
}

TEST(Oxu, HeadersAreCheckedForDirectionMarkAndVersion) {
    const fs::path dir = scratchDir();
    const fs::path path = dir / "doc.oxu";
    const std::string good = writeDocument(path, kSentences);
    struct Case {
        const char* name;
        std::size_t offset;
        char value;
        // The expected results of opening the changed file with direction 1 and with direction 2.
        int ej, je;
    } cases[] = {
        {"direction 2", 5, 2, 0, 1},
        {"vendor mark", 8 + 15, 'x', 0, 0},
        {"version 4", 4, 4, 0, 0},
        {"information block of 2 bytes", 24, 2, 0, 0},
    };
    for (const Case& c : cases) {
        std::string bad = good;
        // The good file was written for direction 1. Changing its direction byte turns the outcome
        // round, while the other changes make both directions fail.
        bad[c.offset] = c.value;
        writeFile(path, bad);
        for (int direction : {1, 2}) {
            oxu_handle* h = oxu_new();
            oxu_set_direction(h, direction);
            EXPECT_EQ(oxu_open(h, path.string().c_str()), direction == 1 ? c.ej : c.je) << c.name;
            if (!(direction == 1 ? c.ej : c.je)) {
                // Every refused header gives the same code, whichever field caused it.
                EXPECT_EQ(oxu_error(h), -2002) << c.name;
            }
            oxu_release(h);
        }
    }
    // Version 2: no extension blocks.
    std::string v2 = writeDocument(path, {{1, "a", "b", {0, 0, 0, 0}, "", ""}});
    // Relabels a file that was written with an empty extension, so the reader must report a size
    // of 0 and not leave the -1 set below.
    v2[4] = 2;
    writeFile(path, v2);
    oxu_handle* h = oxu_new();
    ASSERT_EQ(oxu_open(h, path.string().c_str()), 1);
    long ext = -1;
    char org[8], tra[8];
    EXPECT_EQ(oxu_read_sentence(h, nullptr, org, 8, tra, 8, nullptr, 0, nullptr, 0, nullptr, nullptr, 0, &ext), 1);
    EXPECT_EQ(ext, 0);
    oxu_release(h);
    // No sentences.
    writeDocument(path, {});
    h = oxu_new();
    ASSERT_EQ(oxu_open(h, path.string().c_str()), 1);
    EXPECT_EQ(oxu_read_sentence(h, nullptr, org, 8, tra, 8, nullptr, 0, nullptr, 0, nullptr, nullptr, 0, nullptr), 0);
    // The result 0 also stands for a fault, so the error code is what shows that the document
    // simply ended.
    EXPECT_EQ(oxu_error(h), 0);
    oxu_release(h);
}

TEST(Oxu, DamagedFilesGiveCodesAndNoCrash) {
    const fs::path dir = scratchDir();
    const fs::path path = dir / "doc.oxu";
    const std::string good = writeDocument(path, kSentences);
    // Reads one variant of the file as far as it goes and returns the number of sentences with the
    // error code. It also checks that reading left the file unchanged.
    auto readAll = [&](const std::string& bytes) {
        writeFile(path, bytes);
        oxu_handle* h = oxu_new();
        int read = 0;
        if (oxu_open(h, path.string().c_str())) {
            char org[kOxuTextMax], tra[kOxuTextMax], tail[kOxuBlockMax];
            unsigned char info[4];
            long tailSize = 0;
            while (oxu_read_sentence(h, nullptr, org, sizeof org, tra, sizeof tra, info, 4, tail,
                                     sizeof tail, &tailSize, nullptr, 0, nullptr))
                ++read;
            char block[64];
            oxu_read_dictionary(h, block, sizeof block);
        }
        // Fetched before the release, after which the handle can no longer be asked.
        const int error = oxu_error(h);
        oxu_release(h);
        EXPECT_EQ(readFile(path), bytes);
        return std::make_pair(read, error);
    };
    EXPECT_EQ(readAll(good), std::make_pair(3, 0));
    for (std::size_t n = 0; n < good.size(); ++n) {
        const auto [read, error] = readAll(good.substr(0, n));
        // The records start at 192. A cut there that loses a sentence must give an error; when all
        // three are read, only later blocks are missing, and no code is demanded.
        if (n >= 192 && read < 3) {
            EXPECT_EQ(error, -2002) << "cut at " << n;
        }
    }
    // Lying sizes: a record total past the end, a text without its NUL.
    std::string lying = good;
    lying[192 + 2] = '\x7F';
    EXPECT_EQ(readAll(lying).second, -2002);
    std::string noNul = good;
    // The text is 15 characters long, so this is the position of its NUL.
    const std::size_t dot = noNul.find("First sentence.") + 15;
    noNul[dot] = 'X';
    EXPECT_EQ(readAll(noNul).second, -2002);
    // No result is expected for these, since a flipped byte may still form a readable file. What
    // counts is that reading comes to an end and leaves the bytes alone.
    for (std::size_t i = 192; i < good.size(); i += 3) {
        std::string flipped = good;
        flipped[i] = static_cast<char>(flipped[i] ^ 0xFF);
        readAll(flipped);
    }
}

}  // namespace
