#include "wb/trsdata.h"

#include "wb/large_page_slots.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <memory>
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

// Analysis data of every size around the slots' limits, more than one block holds, made and
// freed on several threads at once: each keeps its own bytes while the others are written and
// freed, and freed slots are handed out again (the memory does not grow from round to round).
TEST(TRSData, AnalysisDataKeepTheirBytesAcrossSizesAndThreads) {
    const uint32_t lengths[] = {1, 55, 56, 57, 64, 1500, 8183, 8184, 8185, 64000};
    constexpr int kThreads = 4;
    constexpr int kEach = 150;
    auto fillAndCheck = [&lengths](int seed, std::vector<unsigned char*>& kept) {
        std::vector<std::pair<TRSData*, uint32_t>> records;
        for (int i = 0; i < kEach; ++i) {
            for (uint32_t length : lengths) {
                TRSData* r = newSData();
                std::vector<unsigned char> bytes(length);
                for (uint32_t b = 0; b < length; ++b) bytes[b] = static_cast<unsigned char>(b * 13 + i + seed);
                if (!setInfoBuffer(&r->_infoBuffer, &r->_infoBufferLength, bytes.data(), length))
                    return false;
                records.emplace_back(r, length);
            }
        }
        int i = 0;
        bool same = true;
        for (auto& [r, length] : records) {
            const int round = i++ / int(std::size(lengths));
            same = same && r->_infoBufferLength == length;
            for (uint32_t b = 0; same && b < length; ++b)
                same = r->_infoBuffer[b] == static_cast<unsigned char>(b * 13 + round + seed);
            if (length == 1500) kept.push_back(r->_infoBuffer);
            if (i % 2) {
                freeInfoBuffer(&r->_infoBuffer, &r->_infoBufferLength);
                same = same && !r->_infoBuffer && r->_infoBufferLength == 0;
            }
            freeSData(r);
        }
        return same;
    };
    // Never more slots of one size than are held at once.
    std::set<unsigned char*> slots;
    for (int round = 0; round < 3; ++round) {
        std::vector<std::vector<unsigned char*>> kept(kThreads);
        std::vector<int> same(kThreads);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] { same[t] = fillAndCheck(t * 31 + round, kept[t]); });
        for (std::thread& t : threads) t.join();
        for (int t = 0; t < kThreads; ++t) EXPECT_TRUE(same[t]) << "thread " << t;
        for (const auto& list : kept) slots.insert(list.begin(), list.end());
        EXPECT_LE(slots.size(), std::size_t(kThreads * kEach)) << "round " << round;
    }
}

// Slots of every size around the limits keep their bytes while others are written, are 16-byte
// aligned, and once given back (on another thread too) are taken again for their size; objects
// shared through the allocator are destroyed and their slots reused.
TEST(TRSData, LargePageSlotsKeepTheirBytesAndAreReused) {
    const std::size_t sizes[] = {1, 15, 16, 17, 400, 4095, 4096, 4097, 20000};
    constexpr int kEach = 300;
    std::vector<std::pair<unsigned char*, std::size_t>> taken;
    for (int i = 0; i < kEach; ++i) {
        for (std::size_t size : sizes) {
            auto* p = static_cast<unsigned char*>(wb::takeLargePageSlot(size));
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u) << size;
            std::memset(p, (i + int(size)) & 0xFF, size);
            taken.emplace_back(p, size);
        }
    }
    std::set<unsigned char*> first;
    int n = 0;
    for (auto [p, size] : taken) {
        const int i = n++ / int(std::size(sizes));
        for (std::size_t b = 0; b < size; ++b)
            ASSERT_EQ(p[b], static_cast<unsigned char>((i + int(size)) & 0xFF)) << size;
        if (size == 400) first.insert(p);
    }
    std::thread([&taken] {
        for (auto [p, size] : taken) wb::giveLargePageSlot(p, size);
    }).join();
    for (int i = 0; i < kEach; ++i) {
        void* p = wb::takeLargePageSlot(400);
        EXPECT_EQ(first.count(static_cast<unsigned char*>(p)), 1u) << i;
    }

    struct Counted {
        explicit Counted(int* alive) : alive(alive) { ++*alive; }
        ~Counted() { --*alive; }
        int* alive;
        char bytes[200];
    };
    int alive = 0;
    std::set<const void*> held;
    for (int round = 0; round < 2; ++round) {
        std::vector<std::shared_ptr<Counted>> objects;
        for (int i = 0; i < 1000; ++i) {
            objects.push_back(
                std::allocate_shared<Counted>(wb::LargePageAllocator<Counted>(), &alive));
            if (round == 0) held.insert(objects.back().get());
            EXPECT_EQ(held.count(objects.back().get()), 1u) << round << " " << i;
        }
        EXPECT_EQ(alive, 1000);
        objects.clear();
        EXPECT_EQ(alive, 0);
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
