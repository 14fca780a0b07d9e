#pragma once
// NFuzzyMatcher: the index file (".tyx") of the older database format. It holds one 44-byte
// element per record with a small feature vector of each side's normalised text; in memory the
// elements sit in an array and in a 511-bucket hash of their vectors. Exact searches look up one
// bucket; loose searches scan every element by vector distance. Both give record positions in
// the ".tyd" file. Layout in taiyaku_layout.md (persistent format: do not change).
//
// Counts read from the file are checked against its size before any array is sized; an array
// that cannot grow gives -1000. One thread at a time.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "transmem/manager/file_io_base.h"

class NFuzzyMatcher : public NFileIOBase {
public:
    static constexpr int kNoMatch = 183;
    static constexpr int kBuckets = 511;
    static constexpr int kElementSize = 44;
    static constexpr int kHeaderSize = 256;

    // 64 two-bit counters; counter k lives in bits 2*(k%4) of byte k/4. Only 0 to 60 are used.
    struct Vector {
        std::array<unsigned char, 16> bytes{};
        int Get(int k) const { return (bytes[k / 4] >> (2 * (k % 4))) & 3; }
        void Increment(int k) {
            if (Get(k) < 3) bytes[k / 4] = static_cast<unsigned char>(bytes[k / 4] + (1 << (2 * (k % 4))));
        }
        bool operator==(const Vector&) const = default;
    };

    struct Element {
        struct SentenceInfo {
            unsigned char flags = 0;  // bit 7 indexed, bit 6 next continues on the original side,
                                      // bits 0-3 language
            Vector vector;
            unsigned length = 0;
            long next = -1;
            bool Indexed() const { return (flags & 0x80) != 0; }
            int Lang() const { return flags & 0x0F; }
        };
        int pattern = 0;
        SentenceInfo sides[2];  // 0 original, 1 translation
        std::uint32_t recordPosition = 0;
        long offset = 0;  // of the element in the ".tyx" file
    };

    class SearchResult {
    public:
        struct Entry {
            int distance;
            int flags;  // 1 pattern, 2 the translation side matched
            std::uint32_t recordPosition;
        };
        void Reset(int capacity);
        void Add(int distance, int flags, std::uint32_t recordPosition);
        int GetResult(int i, int* pattern, int* translationMatched, std::uint32_t* position) const;
        int GetNData() const { return static_cast<int>(entries_.size()); }
        void SortByRecordPosition();

    private:
        std::vector<Entry> entries_;
        int capacity_ = 1000;
    };

    NFuzzyMatcher() = default;
    ~NFuzzyMatcher() override;

    int WriteHeader() override;
    int ReadHeader() override;
    int GetHeaderSize() override { return kHeaderSize; }

    // NFileIOBase::Open, then the elements are loaded.
    int Open(const char* path, int mode);
    int Close();
    int Reopen(int mode);
    int RereadCache();

    int Enter(int originalKey, int originalLang, const char* originalText, int translationKey,
              int translationLang, const char* translatedText, std::uint32_t recordPosition);
    int Remove(int originalKey, int originalLang, const char* originalText, int translationKey,
               int translationLang, const char* translatedText, std::uint32_t recordPosition);

    int ExactSearch(int lang, const char* text);
    int LooseSearch(int lang, const char* text, int cutOff);
    // 1 with the result's values, or 0 when i is past the results.
    int GetResult(int i, int* pattern, int* translationMatched, std::uint32_t* position) const {
        return result_.GetResult(i, pattern, translationMatched, position);
    }

    int GetNElements() const { return static_cast<int>(elements_.size()); }

    // The normalised text (punctuation, spaces and tags dropped, letters upper-cased); *hasTag
    // tells whether a pattern tag was seen.
    static std::string RemoveTagAndToUpper(const char* text, bool* hasTag);
    static Vector GetVector(const std::string& normalised);
    static int HashFunction(const Vector& vector);
    static int GetDistance(const Vector& query, const Vector& stored, int pattern);

private:
    struct Bucket {
        long first = -1;
        int side = 0;
    };

    int MakeElementsArray();
    int LoadElements();
    void InitializeHash();
    void EnterHash(long index, int side);
    // Unlinks (index, side) from its bucket's chain; false when it is not there.
    bool RemoveHashSub(long index, int side);
    void HashElement(long index);
    static void DecodeOneElement(const unsigned char* bytes, Element* element);
    static void EncodeOneElement(const Element& element, unsigned char* bytes);

    long headerCount_ = 0;
    std::vector<Element> elements_;
    std::array<Bucket, kBuckets> buckets_{};
    SearchResult result_;
};
