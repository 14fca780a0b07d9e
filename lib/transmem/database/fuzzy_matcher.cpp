/*
 * Finds records by comparing small count vectors of their texts instead of the texts themselves.
 * Enter, Remove and both searches pass text through RemoveTagAndToUpper and GetVector, so a change
 * to either would make new queries disagree with vectors already stored in files. Enter appends to
 * the file and then to memory, while Remove unlinks and renumbers in memory and then marks the
 * file. Opening or rereading rebuilds array and chains through MakeElementsArray. Each search
 * refills the one result list, which GetResult reads until the next search.
 */
#include "transmem/database/fuzzy_matcher.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

#include "transmem/database/big_endian.h"
#include "transmem/manager/string_utility.h"
#include "transmem/regexp/char_class.h"

namespace {

using tallvane::Ctype;

constexpr unsigned char kIndexed = 0x80;
constexpr unsigned char kNextOnOriginal = 0x40;
constexpr std::size_t kGrowth = 10000;
constexpr int kBatch = 100;
constexpr int kMaxResults = 1000;

using ntaiyaku::get16;
using ntaiyaku::get32;
using ntaiyaku::put16;
using ntaiyaku::put32;

// A link is an element index plus a side. In a SentenceInfo the side of the next node sits in the
// flags, bit set for side 0 and clear for side 1; a bucket holds its side as a plain int.
int sideOfBit(unsigned char flags) { return (flags & kNextOnOriginal) ? 0 : 1; }
unsigned char bitOfSide(int side) { return side == 0 ? kNextOnOriginal : 0; }

}  // namespace

// ---- SearchResult -------------------------------------------------------------------------

void NFuzzyMatcher::SearchResult::Reset(int capacity) {
    entries_.clear();
    capacity_ = std::clamp(capacity, 0, kMaxResults);
}

// Keeps entries_ in ascending distance, which the halving relies on. SortByRecordPosition breaks
// that order, so Reset must come before the next series of Add calls.
void NFuzzyMatcher::SearchResult::Add(int distance, int flags, std::uint32_t recordPosition) {
    // Halve the range of stored distances; an equal entry met on the way goes behind the new one.
    std::size_t lo = 0, hi = entries_.size();
    while (lo < hi) {
        std::size_t mid = (lo + hi) / 2;
        if (entries_[mid].distance == distance) {
            lo = mid;
            break;
        }
        if (entries_[mid].distance < distance)
            lo = mid + 1;
        else
            hi = mid;
    }
    // With capacity 3 and distances 2, 5, 9, a new 5 goes to index 1 and the 9 drops out; a new 10
    // would land at index 3 and is refused here.
    if (lo >= static_cast<std::size_t>(capacity_)) return;
    entries_.insert(entries_.begin() + static_cast<long>(lo), Entry{distance, flags, recordPosition});
    if (entries_.size() > static_cast<std::size_t>(capacity_)) entries_.pop_back();
}

int NFuzzyMatcher::SearchResult::GetResult(int i, int* pattern, int* translationMatched,
                                           std::uint32_t* position) const {
    if (i < 0 || i >= GetNData()) return 0;
    const Entry& e = entries_[static_cast<std::size_t>(i)];
    if (pattern) *pattern = e.flags & 1;
    if (translationMatched) *translationMatched = (e.flags & 2) ? 1 : 0;
    if (position) *position = e.recordPosition;
    return 1;
}

void NFuzzyMatcher::SearchResult::SortByRecordPosition() {
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.recordPosition < b.recordPosition;
    });
}

// ---- normalisation, vectors, distance -----------------------------------------------------

std::string NFuzzyMatcher::RemoveTagAndToUpper(const char* text, bool* hasTag) {
    std::string out;
    bool tag = false;
    bool separator = false;
    int previous = -1;  // last copied byte when it was a letter or digit, else -1
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text ? text : "");
    while (*p) {
        if (const unsigned char* digit = NStringUtility::IsCommaBetweenDigits(previous, p)) {
            p = digit;  // "1,000" is copied as "1000"
            continue;
        }
        if (int n = NStringUtility::IsPunctuationOrSpace(reinterpret_cast<const char*>(p))) {
            p += n;
            separator = true;
            continue;
        }
        if (p[0] == '<' && p[1] == '$') {
            const unsigned char* close =
                reinterpret_cast<const unsigned char*>(std::strchr(reinterpret_cast<const char*>(p), '>'));
            if (close) {
                p = close + 1;
                tag = true;
                continue;
            }
        }
        if (tallvane::isSjisLead(*p) && p[1] != 0) {
            out.push_back(static_cast<char>(p[0]));
            out.push_back(static_cast<char>(p[1]));
            p += 2;
            previous = -1;
            separator = false;
            continue;
        }
        if (Ctype::isAlnum(*p)) {
            // A dropped separator survives as one space, and only between two letters or digits:
            // "ab  cd" becomes "AB CD". Without it the words would run together and pair up
            // differently in GetVector. A tag alone sets no separator.
            if (previous >= 0 && separator) out.push_back(' ');
            out.push_back(static_cast<char>(Ctype::toUpper(*p)));
            previous = *p;
        } else {
            out.push_back(static_cast<char>(*p));
            previous = -1;
        }
        separator = false;
        ++p;
    }
    // The length is stored in 16 bits, so longer text is cut here, before the callers take vector
    // and length from it.
    if (out.size() > 65535) out.resize(65535);
    if (hasTag) *hasTag = tag;
    return out;
}

// Counts units that do not overlap: a two-byte character, two adjacent letters or digits, or a
// single byte. "AB" gives 65 + 256 * 66 = 16961, and 16961 % 61 = 3, so counter 3 goes up.
// Counters stop at 3 and the order of units is lost, so "ABCD" and "CDAB" share a vector.
NFuzzyMatcher::Vector NFuzzyMatcher::GetVector(const std::string& normalised) {
    Vector v;
    const auto* p = reinterpret_cast<const unsigned char*>(normalised.data());
    const auto* end = p + normalised.size();
    while (p < end) {
        unsigned value;
        if (*p == ' ') {
            ++p;
            continue;
        }
        if (tallvane::isSjisLead(*p) && p + 1 < end) {
            value = p[0] + 256u * p[1];
            p += 2;
        } else if (Ctype::isAlnum(*p) && p + 1 < end && Ctype::isAlnum(p[1])) {
            value = p[0] + 256u * p[1];
            p += 2;
        } else {
            value = *p++;
        }
        v.Increment(static_cast<int>(value % 61));
    }
    return v;
}

// Sixteen bytes of 255 add up to 255 * 65535, so h cannot wrap in 32 bits. The vector of "AB" has
// only the value 64 in byte 0, which is doubled 15 times to 2097152 and gives bucket 8.
int NFuzzyMatcher::HashFunction(const Vector& vector) {
    std::uint32_t h = 0;
    for (unsigned char b : vector.bytes) h = b + 2u * h;
    return static_cast<int>(h % kBuckets);
}

// Normally the sum of all counter differences. A stored pattern instead matches at 0 when the
// query covers each of its counters, however much more the query holds. Vectors from GetVector
// differ by at most 61 * 3 = 183, which equals kNoMatch, so LooseSearch drops that extreme too.
int NFuzzyMatcher::GetDistance(const Vector& query, const Vector& stored, int pattern) {
    int positive = 0, negative = 0;
    for (int k = 0; k < 64; ++k) {
        int d = query.Get(k) - stored.Get(k);
        if (d > 0)
            positive += d;
        else
            negative -= d;
    }
    if (pattern) return negative == 0 ? 0 : kNoMatch;
    return positive + negative;
}

// ---- file ---------------------------------------------------------------------------------

NFuzzyMatcher::~NFuzzyMatcher() { Close(); }

int NFuzzyMatcher::ReadHeader() {
    unsigned char header[kHeaderSize];
    if (std::fseek(file, 0, SEEK_SET) != 0) return -2003;
    if (std::fread(header, 1, sizeof header, file) != sizeof header) return -2002;
    // Five bytes are compared, so the NUL after the four letters must be present too.
    if (std::memcmp(header, "VSVF", 5) != 0) return -2017;
    headerCount_ = static_cast<long>(get32(header + 16));
    return 0;
}

int NFuzzyMatcher::WriteHeader() {
    unsigned char header[kHeaderSize] = {};
    std::memcpy(header, "VSVF", 5);
    put32(header + 16, static_cast<std::uint32_t>(elements_.size()));
    if (std::fseek(file, 0, SEEK_SET) != 0) return -2003;
    if (std::fwrite(header, 1, sizeof header, file) != sizeof header || std::fflush(file) != 0)
        return -2004;
    return 0;
}

int NFuzzyMatcher::Open(const char* openPath, int openMode) {
    // Close first, so that the old file's header is written with its own elements.
    int result = Close();
    if (result < 0) return result;
    headerCount_ = 0;
    result = NFileIOBase::Open(openPath, openMode);
    if (result < 0) return result;
    result = MakeElementsArray();
    if (result < 0) Close();
    return result;
}

int NFuzzyMatcher::Close() {
    // The base closes first because WriteHeader takes its count from elements_, which is emptied
    // next.
    int result = NFileIOBase::Close();
    elements_.clear();
    elements_.shrink_to_fit();
    InitializeHash();
    return result;
}

int NFuzzyMatcher::Reopen(int newMode) {
    int result = NFileIOBase::Reopen(newMode);
    if (result < 0) return result;
    result = MakeElementsArray();
    if (result < 0) Close();
    return result;
}

// If the header cannot be read, the elements in memory stay as they are. If the load fails,
// MakeElementsArray empties them, but this method does not call Close as Open does.
int NFuzzyMatcher::RereadCache() {
    if (file == nullptr) return -9998;
    int result = ReadHeader();
    if (result < 0) return result;
    return MakeElementsArray();
}

void NFuzzyMatcher::InitializeHash() { buckets_.fill(Bucket{}); }

// Puts the node at the head of its chain, so newer nodes are met first. The old head and its side
// must go into the node before the bucket is overwritten.
void NFuzzyMatcher::EnterHash(long index, int side) {
    Element::SentenceInfo& info = elements_[static_cast<std::size_t>(index)].sides[side];
    Bucket& bucket = buckets_[static_cast<std::size_t>(HashFunction(info.vector))];
    info.next = bucket.first;
    info.flags = static_cast<unsigned char>((info.flags & ~kNextOnOriginal) | bitOfSide(bucket.side));
    bucket.first = index;
    bucket.side = side;
}

// The bucket is computed again from the node's vector, so a vector must not change while its node
// is linked. Once a node is unlinked, a second call finds nothing pointing to it and returns
// false.
bool NFuzzyMatcher::RemoveHashSub(long index, int side) {
    Element::SentenceInfo& target = elements_[static_cast<std::size_t>(index)].sides[side];
    Bucket& bucket = buckets_[static_cast<std::size_t>(HashFunction(target.vector))];
    if (bucket.first == index && bucket.side == side) {
        bucket.first = target.next;
        bucket.side = sideOfBit(target.flags);
        return true;
    }
    long at = bucket.first;
    int atSide = bucket.side;
    // A chain never holds more nodes than there are sides; the bound guards a corrupt chain.
    for (std::size_t steps = 0; at >= 0 && steps <= 2 * elements_.size(); ++steps) {
        Element::SentenceInfo& node = elements_[static_cast<std::size_t>(at)].sides[atSide];
        if (node.next == index && sideOfBit(node.flags) == side) {
            node.next = target.next;
            node.flags = static_cast<unsigned char>((node.flags & ~kNextOnOriginal) |
                                                    (target.flags & kNextOnOriginal));
            return true;
        }
        at = node.next;
        atSide = sideOfBit(node.flags);
    }
    return false;
}

void NFuzzyMatcher::HashElement(long index) {
    const Element& e = elements_[static_cast<std::size_t>(index)];
    const auto& o = e.sides[0];
    const auto& t = e.sides[1];
    if (o.Indexed()) EnterHash(index, 0);
    // If both sides were linked with the same language and vector, one exact search could report
    // the record twice.
    if (t.Indexed() && !(o.Indexed() && o.Lang() == t.Lang() && o.vector == t.vector))
        EnterHash(index, 1);
}

void NFuzzyMatcher::DecodeOneElement(const unsigned char* b, Element* e) {
    e->pattern = get16(b) ? 1 : 0;
    for (int side = 0; side < 2; ++side) {
        const unsigned char* s = b + 2 + 19 * side;
        auto& info = e->sides[side];
        // Chains exist only in memory: the side bit is cleared and next set to -1, and HashElement
        // links the element afresh after decoding.
        info.flags = static_cast<unsigned char>(s[0] & ~kNextOnOriginal);
        std::memcpy(info.vector.bytes.data(), s + 1, 16);
        info.length = get16(s + 17);
        info.next = -1;
    }
    e->recordPosition = get32(b + 40);
}

void NFuzzyMatcher::EncodeOneElement(const Element& e, unsigned char* b) {
    std::memset(b, 0, kElementSize);
    // Written as 0 or 1, so byte 0 of a live element is 0 and cannot be mistaken for the 0xFF of a
    // removed one. The sides follow at offsets 2 and 21, 19 bytes each, and the record position at
    // 40.
    put16(b, e.pattern ? 1 : 0);
    for (int side = 0; side < 2; ++side) {
        unsigned char* s = b + 2 + 19 * side;
        const auto& info = e.sides[side];
        s[0] = info.flags;
        std::memcpy(s + 1, info.vector.bytes.data(), 16);
        put16(s + 17, info.length);
    }
    put32(b + 40, e.recordPosition);
}

int NFuzzyMatcher::MakeElementsArray() {
    int result = LoadElements();
    // An index that failed to load is never written back: its header would drop the elements.
    if (result < 0) {
        elements_.clear();
        InitializeHash();
        ForgetHeader();
    }
    return result;
}

int NFuzzyMatcher::LoadElements() {
    InitializeHash();
    elements_.clear();
    if (headerCount_ < 1) return 0;
    // The size bounds the count: 388 bytes have room for (388 - 256) / 44 = 3 elements, so a count
    // of 4 is refused before memory is reserved.
    long size = 0;
    if (GetFileEndPosition(&size) < 0) return -2003;
    // The file must hold at least the live elements the header counts.
    if (size < kHeaderSize || headerCount_ > (size - kHeaderSize) / kElementSize) return -2002;
    try {
        elements_.reserve(static_cast<std::size_t>(headerCount_));
    } catch (const std::bad_alloc&) {
        return -1000;
    } catch (const std::length_error&) {
        return -1000;
    }
    if (std::fseek(file, kHeaderSize, SEEK_SET) != 0) return -2003;
    unsigned char batch[kBatch * kElementSize];
    long offset = kHeaderSize;
    while (static_cast<long>(elements_.size()) < headerCount_) {
        std::size_t got = std::fread(batch, kElementSize, kBatch, file);
        if (got == 0) return -2002;
        for (std::size_t i = 0; i < got && static_cast<long>(elements_.size()) < headerCount_; ++i) {
            const unsigned char* b = batch + i * kElementSize;
            long at = offset;
            // Advances for removed slots too, so that each kept element knows its true place,
            // where Remove later writes its mark.
            offset += kElementSize;
            if (b[0] == 0xFF) continue;  // removed
            Element e;
            DecodeOneElement(b, &e);
            e.offset = at;
            elements_.push_back(e);
            HashElement(static_cast<long>(elements_.size()) - 1);
        }
    }
    return 0;
}

int NFuzzyMatcher::Enter(int originalKey, int originalLang, const char* originalText,
                         int translationKey, int translationLang, const char* translatedText,
                         std::uint32_t recordPosition) {
    if (!originalKey && !translationKey) return 0;
    if (file == nullptr) return -9998;
    if (mode == 3) return -4052;
    // Room is made before the file is written. The push_back below then needs no new memory, so an
    // element cannot reach the file and be missing from elements_.
    if (elements_.size() == elements_.capacity()) {
        try {
            elements_.reserve(elements_.capacity() + kGrowth);
        } catch (const std::bad_alloc&) {
            return -1000;
        } catch (const std::length_error&) {
            return -1000;
        }
    }
    Element e;
    bool tags[2] = {false, false};
    const int keys[2] = {originalKey, translationKey};
    const int langs[2] = {originalLang, translationLang};
    const char* texts[2] = {originalText, translatedText};
    for (int side = 0; side < 2; ++side) {
        if (!keys[side]) continue;
        std::string normalised = RemoveTagAndToUpper(texts[side], &tags[side]);
        auto& info = e.sides[side];
        info.flags = static_cast<unsigned char>(kIndexed | (langs[side] & 0x0F));
        info.vector = GetVector(normalised);
        info.length = static_cast<unsigned>(normalised.size());
    }
    e.pattern = tags[0] && tags[1];
    e.recordPosition = recordPosition;
    if (std::fseek(file, 0, SEEK_END) != 0) return -2003;
    e.offset = std::ftell(file);
    unsigned char bytes[kElementSize];
    // Encoded before HashElement runs, so the side bit is still clear in the stored flags.
    EncodeOneElement(e, bytes);
    if (std::fwrite(bytes, 1, kElementSize, file) != kElementSize || std::fflush(file) != 0)
        return -2004;
    elements_.push_back(e);
    HashElement(static_cast<long>(elements_.size()) - 1);
    return 0;
}

int NFuzzyMatcher::Remove(int originalKey, int originalLang, const char* originalText,
                          int translationKey, int translationLang, const char* translatedText,
                          std::uint32_t recordPosition) {
    (void)originalLang;
    (void)translationLang;
    if (!originalKey && !translationKey) return 0;
    if (file == nullptr) return -9998;
    if (mode == 3) return -4052;
    const int keys[2] = {originalKey, translationKey};
    const char* texts[2] = {originalText, translatedText};
    long found = -1;
    for (int side = 0; side < 2; ++side) {
        if (!keys[side]) continue;
        Vector v = GetVector(RemoveTagAndToUpper(texts[side], nullptr));
        long at = buckets_[static_cast<std::size_t>(HashFunction(v))].first;
        int atSide = buckets_[static_cast<std::size_t>(HashFunction(v))].side;
        for (std::size_t steps = 0; at >= 0 && steps <= 2 * elements_.size(); ++steps) {
            Element& e = elements_[static_cast<std::size_t>(at)];
            // The first hit fixes found, and the other side then accepts only that same element.
            // Record position, side and the text's bucket decide; the language is not compared.
            if (e.recordPosition == recordPosition && atSide == side && (found < 0 || found == at)) {
                RemoveHashSub(at, side);
                found = at;
                break;
            }
            at = e.sides[atSide].next;
            atSide = sideOfBit(e.sides[atSide].flags);
        }
    }
    if (found < 0) return -1001;
    // A side that was never hashed (same vector as the original) has nothing to unlink.
    for (int side = 0; side < 2; ++side) RemoveHashSub(found, side);
    // Erasing closes the gap in elements_, so links above found drop by one: with found at 4, 7
    // becomes 6 while 3 and -1 stay. No link may still name found, which is why both sides are
    // unlinked first.
    auto shift = [&](long& index) {
        if (index > found) --index;
    };
    for (Bucket& b : buckets_) shift(b.first);
    for (Element& e : elements_)
        for (auto& s : e.sides) shift(s.next);
    long offset = elements_[static_cast<std::size_t>(found)].offset;
    elements_.erase(elements_.begin() + found);
    // The slot stays in the file, marked by its first byte, so the offsets of the other elements
    // remain right.
    const unsigned char removed = 0xFF;
    if (std::fseek(file, offset, SEEK_SET) != 0) return -2003;
    if (std::fwrite(&removed, 1, 1, file) != 1 || std::fflush(file) != 0) return -2004;
    return 0;
}

// Walks one chain, checking language, length and vector because different vectors can share a
// bucket. Texts are not compared, so a search for "ABCD" also finds a record of "CDAB" in that
// language.
int NFuzzyMatcher::ExactSearch(int lang, const char* text) {
    result_.Reset(kMaxResults);
    std::string normalised = RemoveTagAndToUpper(text, nullptr);
    Vector v = GetVector(normalised);
    const Bucket& bucket = buckets_[static_cast<std::size_t>(HashFunction(v))];
    long at = bucket.first;
    int side = bucket.side;
    for (std::size_t steps = 0; at >= 0 && steps <= 2 * elements_.size(); ++steps) {
        const Element& e = elements_[static_cast<std::size_t>(at)];
        const auto& info = e.sides[side];
        if (info.Indexed() && info.Lang() == lang && info.length == normalised.size() &&
            info.vector == v)
            result_.Add(0, 0, e.recordPosition);
        at = info.next;
        side = sideOfBit(info.flags);
    }
    result_.SortByRecordPosition();
    return result_.GetNData();
}

int NFuzzyMatcher::LooseSearch(int lang, const char* text, int cutOff) {
    result_.Reset(kMaxResults);
    if (elements_.empty()) return 0;
    cutOff = std::clamp(cutOff, 0, 100);
    std::string normalised = RemoveTagAndToUpper(text, nullptr);
    const long length = static_cast<long>(normalised.size());
    Vector v = GetVector(normalised);
    // A cut-off of 80 on 40 bytes admits stored lengths from 32 to 50. A cut-off of 0 admits any
    // 16-bit length and must bypass the division.
    const long low = length * cutOff / 100;
    const long high = cutOff == 0 ? 65535 : length * 100 / cutOff;
    // A lower cut-off keeps more results: 100 gives 50, 80 gives 130, 50 gives 250 and 0 gives
    // 1000.
    int capacity = cutOff < 50 ? 250 + 15 * (50 - cutOff) : 50 + 4 * (100 - cutOff);
    result_.Reset(std::min(capacity, kMaxResults));
    for (const Element& e : elements_) {
        int distance[2];
        for (int side = 0; side < 2; ++side) {
            const auto& info = e.sides[side];
            const long l = static_cast<long>(info.length);
            // A pattern skips the length test, because GetDistance accepts it whenever the query
            // covers its counters, even if the query is far longer.
            bool eligible = info.Indexed() && info.Lang() == lang &&
                            (e.pattern || (l >= low && l <= high));
            distance[side] = eligible ? GetDistance(v, info.vector, e.pattern) : kNoMatch;
        }
        int flags = e.pattern ? 1 : 0;
        int best = distance[0];
        // On a tie the original side is reported. An element gives at most one result, even when
        // both sides match.
        if (distance[1] < distance[0]) {
            best = distance[1];
            flags |= 2;
        }
        if (best < kNoMatch) result_.Add(best, flags, e.recordPosition);
    }
    // Distance has already decided which results were kept; the caller receives them by record
    // position, not nearest first.
    result_.SortByRecordPosition();
    return result_.GetNData();
}
