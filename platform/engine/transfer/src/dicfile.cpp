// The memory-mapped system dictionary.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "dicformat.h"
#include "wb/engine/transfer.h"

namespace wb::engine {

namespace {

namespace fmt = dicformat;

// Serves dictionary look-ups straight from a read-only memory map, without first parsing the
// records into objects. loadSystemLexicon maps the file, hands the mapping to a MappedLexicon and
// returns it only after open() has checked the header and regions and built the two indexes. The
// look-ups then share one path: lowerBound finds the first candidate in a sorted record table, and
// string() bounds-checks the text a record points to. Until open() succeeds the object is not
// ready for use; freshly built, its counts are zero and searches find nothing.
class MappedLexicon : public Lexicon {
public:
    // Takes over the mapping: data must come from mmap with this same size, because the destructor
    // unmaps it.
    MappedLexicon(const unsigned char* data, size_t size) : data_(data), size_(size) {}
    ~MappedLexicon() override { munmap(const_cast<unsigned char*>(data_), size_); }

    // Checks the header and that every record region lies inside the file.
    bool open(std::string* error) {
        auto fail = [&](const char* why) {
            if (error) *error = why;
            return false;
        };
        // Has to come first, as the header reads below reach up to byte 36.
        if (size_ < fmt::kHeaderSize) return fail("file too short");
        if (std::memcmp(data_, fmt::kMagic, 8) != 0) return fail("not a system dictionary");
        if (fmt::readU32(data_ + fmt::kOffVersion) != fmt::kVersion)
            return fail("unsupported dictionary version");
        entryCount_ = fmt::readU32(data_ + fmt::kOffEntryCount);
        entries_ = fmt::readU32(data_ + fmt::kOffEntries);
        formCount_ = fmt::readU32(data_ + fmt::kOffFormCount);
        forms_ = fmt::readU32(data_ + fmt::kOffForms);
        strings_ = fmt::readU32(data_ + fmt::kOffStrings);
        stringsSize_ = fmt::readU32(data_ + fmt::kOffStringsSize);
        // The counts are widened before multiplying, since a 32-bit product could wrap and let an
        // oversized table pass: 400,000,000 entries of 12 bytes need 4,800,000,000 bytes, more
        // than 32 bits hold.
        if (!region(entries_, uint64_t{entryCount_} * fmt::kEntrySize) ||
            !region(forms_, uint64_t{formCount_} * fmt::kFormSize) ||
            !region(strings_, stringsSize_))
            return fail("dictionary regions lie outside the file");
        // Must follow the region checks: index() reads records without checking that they lie
        // inside the file.
        entryIndex_ = index(entries_, entryCount_, fmt::kEntrySize);
        formIndex_ = index(forms_, formCount_, fmt::kFormSize);
        return true;
    }

    int dictId() const override { return kDictSystem; }

    std::vector<LexEntry> lookup(std::string_view headword) const override {
        std::vector<LexEntry> out;
        uint32_t lo = lowerBound(entries_, entryCount_, fmt::kEntrySize, entryIndex_, headword);
        // Records with the same headword stand side by side, so the scan ends at the first
        // different or unreadable key.
        for (uint32_t i = lo; i < entryCount_; ++i) {
            const unsigned char* rec = data_ + entries_ + uint64_t{i} * fmt::kEntrySize;
            std::string_view key;
            if (!string(fmt::readU32(rec), rec[4], &key) || key != headword) break;
            LexEntry e;
            // Class bytes above Particle become Unknown, so no value outside that range is cast to
            // the enum.
            e.wordClass = rec[5] <= static_cast<uint8_t>(WordClass::Particle)
                              ? static_cast<WordClass>(rec[5])
                              : WordClass::Unknown;
            uint32_t count = fmt::readU16(rec + 6);
            uint64_t pos = fmt::readU32(rec + 8);
            for (uint32_t k = 0; k < count; ++k) {
                // Translations are packed as a length byte and then the text, so a length of 5
                // moves pos on by 6. pos is checked before the length byte is read; a bad item
                // ends the list but keeps those before it.
                if (pos >= stringsSize_) break;
                uint8_t len = data_[strings_ + pos];
                std::string_view t;
                if (!string(static_cast<uint32_t>(pos + 1), len, &t)) break;
                e.translations.emplace_back(t);
                pos += 1 + len;
            }
            if (!e.translations.empty()) out.push_back(std::move(e));
        }
        return out;
    }

    bool contentStamp(uint64_t& stamp) const override {
        stamp = 0;  // a mapped file never changes under the lexicon
        return true;
    }
    bool hasPrefix(std::string_view prefix) const override {
        // In sorted keys, if any key starts with prefix, the first key not less than prefix does
        // too, so testing one record is enough.
        uint32_t lo = lowerBound(entries_, entryCount_, fmt::kEntrySize, entryIndex_, prefix);
        if (lo >= entryCount_) return false;
        const unsigned char* rec = data_ + entries_ + uint64_t{lo} * fmt::kEntrySize;
        std::string_view key;
        return string(fmt::readU32(rec), rec[4], &key) && key.substr(0, prefix.size()) == prefix;
    }

    std::vector<std::string> baseForms(std::string_view form) const override {
        std::vector<std::string> out;
        uint32_t lo = lowerBound(forms_, formCount_, fmt::kFormSize, formIndex_, form);
        for (uint32_t i = lo; i < formCount_; ++i) {
            const unsigned char* rec = data_ + forms_ + uint64_t{i} * fmt::kFormSize;
            std::string_view key, base;
            if (!string(fmt::readU32(rec), rec[4], &key) || key != form) break;
            // The base has its length at byte 5 and its offset at byte 8. An unreadable base is
            // skipped, whereas an unreadable key ends the scan.
            if (string(fmt::readU32(rec + 8), rec[5], &base)) out.emplace_back(base);
        }
        return out;
    }

private:
    const unsigned char* data_;
    size_t size_;
    uint32_t entryCount_ = 0, entries_ = 0, formCount_ = 0, forms_ = 0;
    uint32_t strings_ = 0, stringsSize_ = 0;

    bool region(uint64_t offset, uint64_t length) const {
        // The order matters: offset <= size_ keeps the subtraction from wrapping below zero.
        return offset >= fmt::kHeaderSize && offset <= size_ && length <= size_ - offset;
    }
    // A string of the string area; false when it would leave the area.
    bool string(uint32_t offset, uint32_t length, std::string_view* out) const {
        if (uint64_t{offset} + length > stringsSize_) return false;
        *out = std::string_view(reinterpret_cast<const char*>(data_ + strings_ + offset), length);
        return true;
    }
    // Where the records of each first two bytes start (see bucket()), so that a look-up
    // searches the records of its own two bytes only; empty when the keys are not all
    // readable and in order (the whole region is searched then).
    std::vector<uint32_t> entryIndex_, formIndex_;

    // Two keys' buckets are in the order of the keys: the first byte, then the second (none
    // before any), then nothing.
    static constexpr uint32_t kBuckets = 256 * 257 + 1;
    // "a" gives 1 + 97 * 257 = 24930 and "ab" gives 25029. Bytes count as unsigned, as in
    // string_view comparison; otherwise keys with bytes above 127 would get buckets out of order.
    static uint32_t bucket(std::string_view key) {
        if (key.empty()) return 0;
        return 1 + static_cast<unsigned char>(key[0]) * 257 +
               (key.size() > 1 ? 1 + static_cast<unsigned char>(key[1]) : 0);
    }
    std::vector<uint32_t> index(uint32_t base, uint32_t count, uint32_t recSize) const {
        std::vector<uint32_t> starts(kBuckets + 1);
        uint32_t next = 0;  // the next bucket whose start is not yet set
        std::string_view previous;
        for (uint32_t i = 0; i < count; ++i) {
            const unsigned char* rec = data_ + base + uint64_t{i} * recSize;
            std::string_view k;
            // Equal neighbours are allowed, since a headword may have several records.
            if (!string(fmt::readU32(rec), rec[4], &k) || (i > 0 && k < previous)) return {};
            previous = k;
            // Also fills the empty buckets passed on the way. With keys "a" and "ab", record 0
            // sets starts up to 24930 to 0, and record 1 sets 24931 to 25029 to 1.
            for (const uint32_t b = bucket(k); next <= b; ++next) starts[next] = i;
        }
        // Buckets after the last key start at count. The extra slot at kBuckets makes index[b + 1]
        // valid for the highest bucket too.
        for (; next <= kBuckets; ++next) starts[next] = count;
        return starts;
    }
    // First record whose key is not less than key (records with unreadable keys sort last).
    uint32_t lowerBound(uint32_t base, uint32_t count, uint32_t recSize,
                        const std::vector<uint32_t>& index, std::string_view key) const {
        uint32_t lo = 0, hi = count;
        if (!index.empty()) {
            const uint32_t b = bucket(key);
            // For an empty bucket lo equals hi, and that is already the answer: the first record
            // of a later bucket, or count.
            lo = index[b];
            hi = index[b + 1];
        }
        while (lo < hi) {
            uint32_t mid = lo + (hi - lo) / 2;
            const unsigned char* rec = data_ + base + uint64_t{mid} * recSize;
            std::string_view k;
            bool ok = string(fmt::readU32(rec), rec[4], &k);
            if (ok && k < key)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    }
};

}  // namespace

std::shared_ptr<const Lexicon> loadSystemLexicon(const std::string& path, std::string* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    struct stat st {};
    // An empty file is turned away here because mmap rejects a zero length.
    if (fstat(fd, &st) != 0 || st.st_size <= 0) {
        ::close(fd);
        if (error) *error = path + ": empty or unreadable";
        return nullptr;
    }
    size_t size = static_cast<size_t>(st.st_size);
    // The mapping outlives the descriptor, which can be closed at once.
    void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (map == MAP_FAILED) {
        if (error) *error = "cannot map " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    // From here the shared pointer owns the mapping, so a failed open() below unmaps it through
    // the destructor.
    auto lex = std::make_shared<MappedLexicon>(static_cast<const unsigned char*>(map), size);
    std::string why;
    if (!lex->open(&why)) {
        if (error) *error = path + ": " + why;
        return nullptr;
    }
    return lex;
}

}  // namespace wb::engine
