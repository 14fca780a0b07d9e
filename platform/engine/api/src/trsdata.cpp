#include "wb/trsdata.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <sys/mman.h>

#include "wb/large_page_slots.h"
#include "wb/sjis_convert.h"

namespace {

// Records are made and freed by the hundred thousand (one per segment of an imported text), so
// they come from blocks of many records rather than one malloc each. A thread keeps the records
// it frees in a list of its own and makes new ones from it; the list goes to a shared one when
// the thread ends, so that a record made on one thread and freed on another is never lost. The
// blocks stay for the life of the process: the records they hold are reused.
union PooledRecord {
    TRSData record;
    PooledRecord* next;
};

constexpr std::size_t kRecordsPerBlock = 512;

// Their texts likewise: most are a sentence or shorter, so a text of up to kLargestPooled bytes
// with its NUL takes a slot of a multiple of 16 bytes (up to 512: long sentences of legal or
// technical prose are common) from blocks kept the same way (64 KiB each, cut from the
// large-page blocks below); a longer one comes from malloc. The 8 bytes before a text name its
// slot class (0: malloc'd), so that freeing finds where it goes. Slots are cut from a class's
// newest block only when needed, so a block's memory is touched as it is used.
struct PooledText {
    PooledText* next;
};

constexpr std::size_t kTextHeader = 8;
constexpr std::size_t kTextClasses = 32;  // slot k holds 16 * k bytes, header included
constexpr std::size_t kLargestPooled = kTextClasses * 16 - kTextHeader;
constexpr std::size_t kTextBlock = std::size_t{64} << 10;
// A thread keeps at most this many freed slots of a class apart from those it takes from; more
// go to the shared list, so that texts made on one thread and freed on another are made again
// rather than held by the thread that frees them.
constexpr std::size_t kTextsKept = 8192;

// Memory the pools below cut their slots from: 2 MiB blocks the system is asked to back with
// large pages. A large document holds tens of megabytes of texts and analysis data; taken
// fresh 4 KiB at a time, every page costs a fault (most on a virtual machine), where a large
// page costs one for 2 MiB. Blocks stay for the life of the process, like the slots cut from
// them.
constexpr std::size_t kLargeBlock = std::size_t{2} << 20;

// A block of kLargeBlock bytes on a kLargeBlock boundary, with large pages asked for; null
// without memory.
char* newLargeBlock() {
    void* mapped = ::mmap(nullptr, 2 * kLargeBlock, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    auto* begin = static_cast<char*>(mapped);
    const auto misaligned = reinterpret_cast<std::uintptr_t>(begin) % kLargeBlock;
    char* block = misaligned ? begin + (kLargeBlock - misaligned) : begin;
    if (block != begin) ::munmap(begin, static_cast<std::size_t>(block - begin));
    if (char* tail = block + kLargeBlock; tail != begin + 2 * kLargeBlock)
        ::munmap(tail, static_cast<std::size_t>(begin + 2 * kLargeBlock - tail));
#ifdef MADV_HUGEPAGE
    ::madvise(block, kLargeBlock, MADV_HUGEPAGE);
#endif
    return block;
}

// `size` bytes (a multiple of 16, at most kLargeBlock) cut from the current block, or from a
// new one when it has too little left; null without memory. Any thread.
char* cutLargeBlock(std::size_t size) {
    static auto* mutex = new std::mutex;  // never destroyed, like the pools
    static char* uncut = nullptr;         // protected by *mutex
    static char* uncutEnd = nullptr;      // protected by *mutex
    std::lock_guard<std::mutex> lock(*mutex);
    if (!uncut || static_cast<std::size_t>(uncutEnd - uncut) < size) {
        char* block = newLargeBlock();
        if (!block) return nullptr;
        uncut = block;
        uncutEnd = block + kLargeBlock;
    }
    char* taken = uncut;
    uncut += size;
    return taken;
}

// Never destroyed: a thread may end, or a record be freed, while the process exits.
std::mutex& sharedMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

PooledRecord*& sharedList() {
    static PooledRecord* list = nullptr;
    return list;
}

PooledText** sharedTexts() {
    static PooledText* lists[kTextClasses + 1] = {};
    return lists;
}

struct ThreadPools;

// The thread's pools, reached without a call into the dynamic loader: a pointer (small enough
// for the static TLS block even when the library is loaded late), set at the first use on the
// thread and cleared when the pools go.
thread_local ThreadPools* cachedPools __attribute__((tls_model("initial-exec"))) = nullptr;

struct ThreadPools {
    PooledRecord* list = nullptr;
    PooledText* texts[kTextClasses + 1] = {};  // slots to take
    PooledText* freed[kTextClasses + 1] = {};  // slots freed since texts[k] was last refilled
    PooledText* firstFreed[kTextClasses + 1] = {};  // the end of freed[k]
    std::size_t freedCount[kTextClasses + 1] = {};
    // The part of each class's newest block not yet cut into slots.
    char* uncut[kTextClasses + 1] = {};
    char* uncutEnd[kTextClasses + 1] = {};
    // Texts given back and not yet put in their lists, in a ring: the header that names a
    // text's list is fetched when the text is given back and read kPending texts later, so that
    // freeing a run of records does not wait for memory at every text.
    static constexpr std::size_t kPending = 64;
    char* pending[kPending] = {};
    std::size_t pendingNext = 0;

    ~ThreadPools() {
        if (cachedPools == this) cachedPools = nullptr;
        releasePending();
        std::lock_guard<std::mutex> lock(sharedMutex());
        if (list) {
            PooledRecord* last = list;
            while (last->next) last = last->next;
            last->next = sharedList();
            sharedList() = list;
            list = nullptr;
        }
        for (std::size_t k = 1; k <= kTextClasses; ++k) {
            const std::size_t slot = k * 16;
            for (; uncut[k] && uncut[k] + slot <= uncutEnd[k]; uncut[k] += slot) {
                auto* text = reinterpret_cast<PooledText*>(uncut[k]);
                text->next = texts[k];
                texts[k] = text;
            }
            if (freed[k]) giveFreed(k);
            if (!texts[k]) continue;
            PooledText* last = texts[k];
            while (last->next) last = last->next;
            last->next = sharedTexts()[k];
            sharedTexts()[k] = texts[k];
            texts[k] = nullptr;
        }
    }

    // The freed slots of class k to the shared list; the caller holds sharedMutex().
    void giveFreed(std::size_t k) {
        firstFreed[k]->next = sharedTexts()[k];
        sharedTexts()[k] = freed[k];
        freed[k] = firstFreed[k] = nullptr;
        freedCount[k] = 0;
    }

    // Puts every pending text in its list.
    void releasePending();
};

thread_local ThreadPools threadPools;

// The first use on a thread: apart, so that the common path saves no registers for it.
[[gnu::noinline]] ThreadPools& firstPools() {
    ThreadPools& own = threadPools;
    cachedPools = &own;
    return own;
}

inline ThreadPools& pools() {
    if (ThreadPools* cached = cachedPools) return *cached;
    return firstPools();
}

// Refills the thread's list from the shared one, or with a new block; false without memory.
bool refill(ThreadPools& own) {
    {
        std::lock_guard<std::mutex> lock(sharedMutex());
        if (sharedList()) {
            own.list = sharedList();
            sharedList() = nullptr;
            return true;
        }
    }
    auto* block = static_cast<PooledRecord*>(std::malloc(sizeof(PooledRecord) * kRecordsPerBlock));
    if (!block) return false;
    for (std::size_t i = 0; i + 1 < kRecordsPerBlock; ++i) block[i].next = &block[i + 1];
    block[kRecordsPerBlock - 1].next = nullptr;
    own.list = block;
    return true;
}

// A slot of class k: from the thread's list, the shared list or a new block; null without memory.
char* takeSlot(ThreadPools& own, std::size_t k) {
    if (!own.texts[k] && own.freed[k]) {
        own.texts[k] = own.freed[k];
        own.freed[k] = own.firstFreed[k] = nullptr;
        own.freedCount[k] = 0;
    }
    if (PooledText* text = own.texts[k]) {
        own.texts[k] = text->next;
        // The next slot of the list is read when it is taken: fetched now, it is there by then
        // (slots freed long ago are no longer in the cache).
        __builtin_prefetch(text->next, 1);
        return reinterpret_cast<char*>(text);
    }
    const std::size_t slot = k * 16;
    if (!own.uncut[k] || own.uncut[k] + slot > own.uncutEnd[k]) {
        {
            std::lock_guard<std::mutex> lock(sharedMutex());
            if (PooledText* shared = sharedTexts()[k]) {
                own.texts[k] = shared->next;
                sharedTexts()[k] = nullptr;
                return reinterpret_cast<char*>(shared);
            }
        }
        char* block = cutLargeBlock(kTextBlock);
        if (!block) return nullptr;
        own.uncut[k] = block;
        own.uncutEnd[k] = block + kTextBlock;
    }
    char* taken = own.uncut[k];
    own.uncut[k] += slot;
    return taken;
}

// The freed slots of class k to the shared list, once the thread keeps enough of them.
[[gnu::noinline]] void giveFreedShared(ThreadPools& own, std::size_t k) {
    std::lock_guard<std::mutex> lock(sharedMutex());
    own.giveFreed(k);
}

// Gives a text back to the thread's slots (or to malloc) now.
inline void releaseNow(ThreadPools& own, char* text) {
    char* base = text - kTextHeader;
    uint64_t k;
    std::memcpy(&k, base, sizeof k);
    if (k == 0) {
        std::free(base);
        return;
    }
    auto* slot = reinterpret_cast<PooledText*>(base);
    slot->next = own.freed[k];
    if (!own.freed[k]) own.firstFreed[k] = slot;
    own.freed[k] = slot;
    if (++own.freedCount[k] >= kTextsKept) giveFreedShared(own, k);
}

// Gives a text back: it waits in the ring while its header is fetched, and the text given back
// kPending texts before it goes to its list.
inline void releaseText(ThreadPools& own, char* text) {
    __builtin_prefetch(text - kTextHeader, 1);
    char* oldest = own.pending[own.pendingNext];
    own.pending[own.pendingNext] = text;
    own.pendingNext = (own.pendingNext + 1) % ThreadPools::kPending;
    if (oldest) releaseNow(own, oldest);
}

void ThreadPools::releasePending() {
    for (char*& text : pending) {
        if (char* waiting = text) {
            text = nullptr;
            releaseNow(*this, waiting);
        }
    }
}

// Analysis data: about 1.5 KB a sentence, tens of megabytes for a large document, made by the
// tens of thousands when a document is read or translated. They come from slots of a multiple
// of 64 bytes, up to kLargestInfoSlot, cut from the large-page blocks (the 8 bytes before the
// data name the slot's class; 0: malloc'd, for longer data); a freed slot goes to its class's
// list and is taken again before more is cut. All under one lock (a slot is taken once for
// each sentence translated or read).
constexpr std::size_t kInfoHeader = 8;
constexpr std::size_t kInfoSlotUnit = 64;
constexpr std::size_t kLargestInfoSlot = std::size_t{8} << 10;
constexpr std::size_t kInfoClasses = kLargestInfoSlot / kInfoSlotUnit;

struct InfoPool {
    std::mutex mutex;
    PooledText* freed[kInfoClasses + 1] = {};  // protected by mutex
};

// Never destroyed, like the text pools.
InfoPool& infoPool() {
    static auto* pool = new InfoPool;
    return *pool;
}

// The freed slots of takeLargePageSlot, one list for each multiple of 16 bytes.
struct LargePageSlots {
    std::mutex mutex;
    PooledText* freed[wb::kLargestLargePageSlot / 16 + 1] = {};  // protected by mutex
};

// Never destroyed, like the pools.
LargePageSlots& largePageSlots() {
    static auto* slots = new LargePageSlots;
    return *slots;
}

// Room for `length` bytes of analysis data behind its header; null without memory.
unsigned char* allocInfo(std::size_t length) {
    const std::size_t k = (length + kInfoHeader + kInfoSlotUnit - 1) / kInfoSlotUnit;
    char* base = nullptr;
    if (k > kInfoClasses) {
        base = static_cast<char*>(std::malloc(length + kInfoHeader));
    } else {
        InfoPool& pool = infoPool();
        {
            std::lock_guard<std::mutex> lock(pool.mutex);
            if (PooledText* slot = pool.freed[k]) {
                pool.freed[k] = slot->next;
                base = reinterpret_cast<char*>(slot);
            }
        }
        if (!base) base = cutLargeBlock(k * kInfoSlotUnit);
    }
    if (!base) return nullptr;
    const uint64_t header = k > kInfoClasses ? 0 : k;
    std::memcpy(base, &header, sizeof header);
    return reinterpret_cast<unsigned char*>(base + kInfoHeader);
}

void releaseInfo(unsigned char* info) {
    char* base = reinterpret_cast<char*>(info) - kInfoHeader;
    uint64_t k;
    std::memcpy(&k, base, sizeof k);
    if (k == 0) {
        std::free(base);
        return;
    }
    InfoPool& pool = infoPool();
    auto* slot = reinterpret_cast<PooledText*>(base);
    std::lock_guard<std::mutex> lock(pool.mutex);
    slot->next = pool.freed[k];
    pool.freed[k] = slot;
}

}  // namespace

void* wb::takeLargePageSlot(std::size_t size) {
    if (size > kLargestLargePageSlot) return std::malloc(size);
    const std::size_t k = (std::max<std::size_t>(size, 1) + 15) / 16;
    {
        std::lock_guard<std::mutex> lock(largePageSlots().mutex);
        if (PooledText* slot = largePageSlots().freed[k]) {
            largePageSlots().freed[k] = slot->next;
            return slot;
        }
    }
    return cutLargeBlock(k * 16);
}

void wb::giveLargePageSlot(void* slot, std::size_t size) noexcept {
    if (!slot) return;
    if (size > kLargestLargePageSlot) {
        std::free(slot);
        return;
    }
    const std::size_t k = (std::max<std::size_t>(size, 1) + 15) / 16;
    auto* freed = static_cast<PooledText*>(slot);
    std::lock_guard<std::mutex> lock(largePageSlots().mutex);
    freed->next = largePageSlots().freed[k];
    largePageSlots().freed[k] = freed;
}

namespace {

// A record when the thread's list is empty (or the thread has none yet).
[[gnu::noinline]] TRSData* newSDataSlow() {
    ThreadPools& own = pools();
    if (!own.list && !refill(own)) return nullptr;
    PooledRecord* taken = own.list;
    own.list = taken->next;
    __builtin_prefetch(own.list, 1);
    return ::new (static_cast<void*>(&taken->record)) TRSData{};
}

// Room for a text other than from a slot of the thread's list: a slot from elsewhere, or malloc.
[[gnu::noinline]] char* allocTextSlow(std::size_t length) {
    const std::size_t k = (length + 1 + kTextHeader + 15) / 16;
    char* base;
    if (length < kLargestPooled) {
        base = takeSlot(pools(), k);
    } else {
        if (length > SIZE_MAX - kTextHeader - 1) return nullptr;
        base = static_cast<char*>(std::malloc(length + 1 + kTextHeader));
    }
    if (!base) return nullptr;
    const uint64_t header = length < kLargestPooled ? k : 0;
    std::memcpy(base, &header, sizeof header);
    return base + kTextHeader;
}

}  // namespace

// The common paths, a record or slot from the thread's own list, are kept short: the others
// are apart.
TRSData* newSData() {
    ThreadPools* own = cachedPools;
    if (!own || !own->list) return newSDataSlow();
    PooledRecord* taken = own->list;
    own->list = taken->next;
    __builtin_prefetch(own->list, 1);  // as for the texts' slots
    return ::new (static_cast<void*>(&taken->record)) TRSData{};
}

char* allocTextBuffer(std::size_t length) {
    ThreadPools* own = cachedPools;
    if (!own || length >= kLargestPooled) return allocTextSlow(length);
    const std::size_t k = (length + 1 + kTextHeader + 15) / 16;
    PooledText* text = own->texts[k];
    if (!text) return allocTextSlow(length);
    own->texts[k] = text->next;
    __builtin_prefetch(text->next, 1);  // see takeSlot
    const uint64_t header = k;
    std::memcpy(text, &header, sizeof header);
    return reinterpret_cast<char*>(text) + kTextHeader;
}

bool setTextBuffer(char** field, const char* bytes, std::size_t length) {
    freeTextBuffer(field);
    if (!bytes) return true;
    char* copy = allocTextBuffer(length);
    if (!copy) return false;
    std::memcpy(copy, bytes, length);
    copy[length] = '\0';
    *field = copy;
    return true;
}

int getTextBuffer(TRText text, const char* field) {
    if (!field) {
        text[0] = '\0';
        return 0;
    }
    const std::size_t n = wb::text::sjisPrefixLength(field, kTRTextCut);
    std::memcpy(text, field, n);
    text[n] = '\0';
    return static_cast<int>(n);
}

void freeTextBuffer(char** field) {
    char* text = *field;
    if (!text) return;
    *field = nullptr;
    releaseText(pools(), text);
}

bool setPhraseBuffer(int16_t** field, const TRPhrase* phrase) {
    freePhraseBuffer(field);
    if (!phrase || phrase->count <= 0) return true;
    int count = std::min<int>(phrase->count, kTRPhraseMax);
    auto* stored = static_cast<int16_t*>(std::malloc((count * 3 + 1) * sizeof(int16_t)));
    if (!stored) return false;
    stored[0] = static_cast<int16_t>(count);
    for (int i = 0; i < count; ++i) {
        stored[1 + i * 3] = phrase->entries[i].level;
        stored[2 + i * 3] = phrase->entries[i].start;
        stored[3 + i * 3] = phrase->entries[i].end;
    }
    *field = stored;
    return true;
}

void getPhraseBuffer(TRPhrase* phrase, const int16_t* field) {
    phrase->count = 0;
    if (!field || field[0] <= 0) return;
    int count = std::min<int>(field[0], kTRPhraseMax);
    phrase->count = static_cast<int16_t>(count);
    for (int i = 0; i < count; ++i) {
        phrase->entries[i].level = field[1 + i * 3];
        phrase->entries[i].start = field[2 + i * 3];
        phrase->entries[i].end = field[3 + i * 3];
    }
}

bool setPhraseData(int16_t** field, const void* bytes, std::size_t length) {
    freePhraseBuffer(field);
    if (!bytes || length < 2) return true;
    int16_t count;
    std::memcpy(&count, bytes, 2);
    // Only whole entries that are present count, and no more than a table holds.
    const std::size_t present = (length - 2) / 6;
    const int n = static_cast<int>(std::min<std::size_t>(
        {static_cast<std::size_t>(std::max<int16_t>(count, 0)), present, kTRPhraseMax}));
    if (n <= 0) return true;
    auto* stored = static_cast<int16_t*>(std::malloc((n * 3 + 1) * sizeof(int16_t)));
    if (!stored) return false;
    stored[0] = static_cast<int16_t>(n);
    std::memcpy(stored + 1, static_cast<const unsigned char*>(bytes) + 2, n * 6);
    *field = stored;
    return true;
}

std::size_t phraseDataLength(const int16_t* field) {
    if (!field || field[0] <= 0) return 0;
    return static_cast<std::size_t>(std::min<int>(field[0], kTRPhraseMax)) * 6 + 2;
}

void freePhraseBuffer(int16_t** field) {
    std::free(*field);
    *field = nullptr;
}

bool setInfoBuffer(unsigned char** field, uint32_t* lengthField, const void* bytes,
                   uint32_t length) {
    freeInfoBuffer(field, lengthField);
    if (!bytes || length == 0) return true;
    unsigned char* copy = allocInfo(length);
    if (!copy) return false;
    std::memcpy(copy, bytes, length);
    *field = copy;
    *lengthField = length;
    return true;
}

void getInfoBuffer(TRInfo* info, const unsigned char* field, uint32_t length) {
    if (!field) {
        info->length = 0;
        return;
    }
    uint32_t n = std::min<uint32_t>(length, kTRInfoSize);
    std::memcpy(info->data, field, n);
    info->length = n;
}

void freeInfoBuffer(unsigned char** field, uint32_t* lengthField) {
    if (*field) releaseInfo(*field);
    *field = nullptr;
    *lengthField = 0;
}

void setSData(TRSData* record, const char* orig, const char* tran, uint16_t status, uint16_t kind,
              uint16_t type, const char* prim) {
    if (orig && *orig) setTextBuffer(&record->_origTextBuffer, orig, std::strlen(orig));
    if (tran && *tran) setTextBuffer(&record->_tranTextBuffer, tran, std::strlen(tran));
    if (prim && *prim) setTextBuffer(&record->_primTextBuffer, prim, std::strlen(prim));
    if (status) record->_status = status;
    if (kind) record->_kind = kind;
    if (type) record->_type = type;
}

namespace {

// Frees a record's phrase tables and analysis data, which most records (all the segmenter's)
// do not have.
[[gnu::noinline]] void freeTables(TRSData* record) {
    if (record->_origPhraseBuffer) std::free(record->_origPhraseBuffer);
    if (record->_tranPhraseBuffer) std::free(record->_tranPhraseBuffer);
    if (record->_infoBuffer) releaseInfo(record->_infoBuffer);
}

}  // namespace

void freeSData(TRSData* record) {
    if (!record) return;
    ThreadPools& own = pools();  // looked up once: the thread's pools take all four
    if (char* text = record->_origTextBuffer) releaseText(own, text);
    if (char* text = record->_tranTextBuffer) releaseText(own, text);
    if (char* text = record->_primTextBuffer) releaseText(own, text);
    if (record->_origPhraseBuffer || record->_tranPhraseBuffer || record->_infoBuffer) {
        freeTables(record);
    }
    auto* pooled = reinterpret_cast<PooledRecord*>(record);
    pooled->next = own.list;
    own.list = pooled;
}
