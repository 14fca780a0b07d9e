#pragma once
// Fixed-size buffers exchanged with the translation engine. Texts are Shift-JIS,
// offsets are Shift-JIS byte offsets. Plain C layout, no Qt: the segmenter and the
// libraries use these too.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

inline constexpr std::size_t kTRTextSize = 4096;   // TRText capacity, NUL included
inline constexpr std::size_t kTRTextCut = 2048;    // texts handed out are cut to this
inline constexpr std::size_t kTRInfoSize = 64000;  // analysis data capacity
inline constexpr int kTRPhraseMax = 32;            // entries of one phrase table
inline constexpr int kTRRangeMax = 10;             // ranges of a TRRangeList

// 4,096 bytes of NUL-terminated Shift-JIS.
typedef char TRText[kTRTextSize];

// 64,000 bytes of analysis data, then its length.
struct TRInfo {
    unsigned char data[kTRInfoSize];
    uint32_t length;
};

// One marked phrase: its level and its first and last byte (end inclusive). A negative
// start or end marks an entry that holds no phrase.
struct TRPhraseEntry {
    int16_t level;
    int16_t start;
    int16_t end;
};

// A phrase table: 16-bit count, then up to 32 entries of level, start, end.
// Stored form: the count followed by count entries, count * 6 + 2 bytes.
struct TRPhrase {
    int16_t count;
    TRPhraseEntry entries[kTRPhraseMax];
};

struct EG_TEXT_RANGE_T {
    uint16_t start;
    uint16_t length;
};

struct TRRangeList {
    uint16_t origCount;
    uint16_t tranCount;
    EG_TEXT_RANGE_T ranges[kTRRangeMax];
};

// The layouts the engine reads and writes byte for byte.
static_assert(sizeof(TRPhrase) == 194);
static_assert(sizeof(TRRangeList) == 44);
static_assert(sizeof(TRInfo) == kTRInfoSize + 4);

// Holders of one engine buffer each, for code that keeps a buffer beyond one call (the verify
// bundle's back-translation). A new holder's buffer is all zeros, except TRTranInfo's length
// word, which holds the full capacity. Make them with the static functions (on the heap: a
// TRTranInfo is 64 KB).

// One TRText.
class TRTranText {
public:
    static std::unique_ptr<TRTranText> tranText() { return std::make_unique<TRTranText>(); }
    // A copy of the 4,096 bytes at text, which must be a whole TRText (null: all zeros).
    static std::unique_ptr<TRTranText> tranTextWithText(const char* text) {
        return std::make_unique<TRTranText>(text);
    }
    TRTranText() = default;
    explicit TRTranText(const char* text) {
        if (text) std::memcpy(text_, text, sizeof(TRText));
    }
    char* text() { return text_; }

private:
    TRText text_{};
};

// One TRPhrase.
class TRTranPhrase {
public:
    static std::unique_ptr<TRTranPhrase> tranPhrase() { return std::make_unique<TRTranPhrase>(); }
    // A copy of the 194 bytes of phrase (null: all zeros).
    static std::unique_ptr<TRTranPhrase> tranPhraseWithPhrase(const TRPhrase* phrase) {
        return std::make_unique<TRTranPhrase>(phrase);
    }
    TRTranPhrase() = default;
    explicit TRTranPhrase(const TRPhrase* phrase) {
        if (phrase) std::memcpy(&phrase_, phrase, sizeof(TRPhrase));
    }
    TRPhrase* phrase() { return &phrase_; }

private:
    TRPhrase phrase_{};
};

// One TRInfo, its length word set to the full capacity.
class TRTranInfo {
public:
    static std::unique_ptr<TRTranInfo> tranInfo() { return std::make_unique<TRTranInfo>(); }
    // A copy of the 64,004 bytes of info, length word included (null: a fresh one).
    static std::unique_ptr<TRTranInfo> tranInfoWithInfo(const TRInfo* info) {
        return std::make_unique<TRTranInfo>(info);
    }
    TRTranInfo() { info_.length = kTRInfoSize; }
    explicit TRTranInfo(const TRInfo* info) : TRTranInfo() {
        if (info) std::memcpy(&info_, info, sizeof(TRInfo));
    }
    TRInfo* info() { return &info_; }

private:
    TRInfo info_{};
};
