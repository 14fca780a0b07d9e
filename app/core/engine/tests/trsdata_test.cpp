#include "wb/trsdata.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

TEST(TRSData, TextCutStaysOnCharacterBoundary) {
    // 2,047 ASCII bytes then a two-byte character: the cut may not keep its first half.
    std::string text(2047, 'a');
    text += "\x82\xA0";
    text += std::string(951, 'b');
    TRSData* r = newSData();
    ASSERT_TRUE(setTextBuffer(&r->_origTextBuffer, text.data(), text.size()));
    TRText out;
    EXPECT_EQ(getTextBuffer(out, r->_origTextBuffer), 2047);
    EXPECT_EQ(std::strlen(out), 2047u);
    freeSData(r);
}

TEST(TRSData, SetSDataSkipsEmptyTextsAndZeroNumbers) {
    TRSData* r = newSData();
    r->_kind = 7;
    setSData(r, "orig", "", 0, 0, 3, "prim");
    EXPECT_STREQ(r->_origTextBuffer, "orig");
    EXPECT_EQ(r->_tranTextBuffer, nullptr);
    EXPECT_STREQ(r->_primTextBuffer, "prim");
    EXPECT_EQ(r->_kind, 7);
    EXPECT_EQ(r->_type, 3);
    freeSData(r);
}

TEST(TRSData, PhraseTableOfCountZeroIsAbsent) {
    TRPhrase p{};
    int16_t* field = nullptr;
    setPhraseBuffer(&field, &p);
    EXPECT_EQ(field, nullptr);
    p.count = 1;
    p.entries[0] = {1, 2, 5};
    setPhraseBuffer(&field, &p);
    TRPhrase out{};
    getPhraseBuffer(&out, field);
    EXPECT_EQ(out.count, 1);
    EXPECT_EQ(out.entries[0].end, 5);
    freePhraseBuffer(&field);
}

TEST(TRSData, PhraseDataFromOutsideIsClamped) {
    struct Case {
        const char* name;
        int16_t count;
        std::size_t entriesPresent;
        int expected;
    };
    const Case cases[] = {
        {"claims 40, has 40", 40, 40, 32}, {"claims 40, has 3", 40, 3, 3},
        {"claims 5, has 5", 5, 5, 5},      {"claims 0", 0, 2, 0},
        {"negative count", -3, 2, 0},      {"only the count", 4, 0, 0},
    };
    for (const Case& c : cases) {
        // Exactly the bytes the case names, on the heap so that reading past them is caught by
        // the address sanitizer.
        const std::size_t length = 2 + c.entriesPresent * 6;
        std::vector<int16_t> words(1 + c.entriesPresent * 3);
        words[0] = c.count;
        for (std::size_t i = 0; i < c.entriesPresent; ++i) {
            words[1 + i * 3] = 1;
            words[2 + i * 3] = static_cast<int16_t>(i);
            words[3 + i * 3] = static_cast<int16_t>(i + 1);
        }
        auto* bytes = new unsigned char[length];
        std::memcpy(bytes, words.data(), length);
        int16_t* field = nullptr;
        ASSERT_TRUE(setPhraseData(&field, bytes, length)) << c.name;
        delete[] bytes;
        TRPhrase out{};
        getPhraseBuffer(&out, field);
        EXPECT_EQ(out.count, c.expected) << c.name;
        EXPECT_EQ(phraseDataLength(field), c.expected ? c.expected * 6u + 2 : 0u) << c.name;
        if (c.expected) {
            EXPECT_EQ(out.entries[c.expected - 1].end, c.expected) << c.name;
        }
        freePhraseBuffer(&field);
    }
    int16_t* field = nullptr;
    EXPECT_TRUE(setPhraseData(&field, "\x01", 1));  // shorter than its count
    EXPECT_EQ(field, nullptr);
}

// Records are reused once freed, on whichever thread frees them: a reused record must come back
// zeroed (a stale text pointer would be freed twice), and records freed on a thread that then
// ends must still be handed out again rather than lost.
TEST(TRSData, RecordsFreedOnAnotherThreadComeBackZeroed) {
    constexpr int kCount = 3000;  // more than one block of records
    std::vector<TRSData*> made;
    for (int i = 0; i < kCount; ++i) {
        TRSData* r = newSData();
        ASSERT_NE(r, nullptr);
        setSData(r, "orig", "tran", 0x8, 2, 3, "prim");
        r->_form = 5;
        made.push_back(r);
    }
    std::thread([&made] {
        for (TRSData* r : made) freeSData(r);
    }).join();
    for (int round = 0; round < 2; ++round) {
        std::vector<TRSData*> again;
        std::thread([&again] {
            for (int i = 0; i < kCount; ++i) again.push_back(newSData());
        }).join();
        for (TRSData* r : again) {
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->_kind | r->_status | r->_type | r->_form, 0);
            EXPECT_EQ(r->_origTextBuffer, nullptr);
            EXPECT_EQ(r->_tranTextBuffer, nullptr);
            EXPECT_EQ(r->_primTextBuffer, nullptr);
            EXPECT_EQ(r->_origPhraseBuffer, nullptr);
            EXPECT_EQ(r->_tranPhraseBuffer, nullptr);
            EXPECT_EQ(r->_infoBuffer, nullptr);
            EXPECT_EQ(r->_infoBufferLength, 0u);
        }
        EXPECT_EQ(std::set<TRSData*>(again.begin(), again.end()).size(), again.size());
        for (TRSData* r : again) freeSData(r);
    }
}

// Texts of every size around the slots' limits, more of each than one block holds: each keeps
// its own bytes while the others are written, and once freed on another thread they are handed
// out again without one text overlapping another.
TEST(TRSData, TextsKeepTheirBytesAcrossSizesAndThreads) {
    const std::size_t lengths[] = {0,   1,   7,   8,   9,   23,  24,  119,
                                   120, 247, 248, 249, 503, 504, 505, 700};
    constexpr int kEach = 4500;
    auto fill = [&lengths](std::vector<TRSData*>& records) {
        for (int i = 0; i < kEach; ++i) {
            for (std::size_t length : lengths) {
                TRSData* r = newSData();
                ASSERT_NE(r, nullptr);
                const std::string text(length, static_cast<char>('a' + (i + length) % 26));
                ASSERT_TRUE(setTextBuffer(&r->_origTextBuffer, text.data(), text.size()));
                char* tran = allocTextBuffer(length);
                ASSERT_NE(tran, nullptr);
                std::memset(tran, 'A' + (i + length) % 26, length);
                tran[length] = '\0';
                r->_tranTextBuffer = tran;
                records.push_back(r);
            }
        }
    };
    auto check = [&lengths](const std::vector<TRSData*>& records) {
        std::size_t n = 0;
        for (int i = 0; i < kEach; ++i) {
            for (std::size_t length : lengths) {
                const TRSData* r = records[n++];
                ASSERT_EQ(std::string(r->_origTextBuffer),
                          std::string(length, static_cast<char>('a' + (i + length) % 26)))
                    << "length " << length;
                ASSERT_EQ(std::string(r->_tranTextBuffer),
                          std::string(length, static_cast<char>('A' + (i + length) % 26)))
                    << "length " << length;
            }
        }
    };
    std::vector<TRSData*> first;
    fill(first);
    check(first);
    std::thread([&first] {
        for (TRSData* r : first) freeSData(r);
    }).join();
    for (int round = 0; round < 2; ++round) {
        std::vector<TRSData*> again;
        std::thread([&] { fill(again); }).join();
        check(again);
        for (TRSData* r : again) freeSData(r);
    }
}

// Texts made on one thread and freed on another (a worker that divides texts, the thread that
// keeps the records) are made again from the freed slots: the memory does not grow with every
// round while both threads live.
TEST(TRSData, TextsFreedOnAnotherThreadAreMadeAgain) {
    constexpr int kTexts = 20000;
    constexpr int kRounds = 6;
    std::mutex mutex;
    std::condition_variable changed;
    int round = 0;  // made: odd; freed: even
    std::vector<char*> texts;
    std::set<char*> seen;
    std::thread worker([&] {
        for (int r = 0; r < kRounds; ++r) {
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [&] { return round == 2 * r; });
            for (int i = 0; i < kTexts; ++i) {
                char* field = nullptr;
                ASSERT_TRUE(setTextBuffer(&field, "forty bytes of text, a short sentence.", 38));
                texts.push_back(field);
            }
            ++round;
            changed.notify_all();
        }
    });
    for (int r = 0; r < kRounds; ++r) {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return round == 2 * r + 1; });
        for (char*& text : texts) {
            EXPECT_STREQ(text, "forty bytes of text, a short sentence.");
            seen.insert(text);
            freeTextBuffer(&text);
        }
        texts.clear();
        ++round;
        changed.notify_all();
    }
    worker.join();
    EXPECT_LT(seen.size(), 2u * kTexts) << "each round took fresh memory";
}
