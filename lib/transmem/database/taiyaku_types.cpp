/*
 * Builds and orders the result groups of a translation search, and converts headers and records
 * between structs and their stored bytes. UnpackRecord turns bytes into a OneTaiyaku, chains of
 * these become Taiyaku groups, and a TaiyakuList owns the groups and keeps them by falling point.
 * PackRecord and PackHeader go the other way. A header is checksummed first and scrambled second,
 * so reading has to undo the two in reverse order.
 */
#include "transmem/database/taiyaku_types.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "transmem/database/big_endian.h"

namespace ntaiyaku {

// Person, file name, comment, date and info stay where they are, as they belong to the pair and
// not to one side.
void OneTaiyaku::SwapOriginalAndTranslated() {
    std::swap(original.text, translated.text);
    std::swap(original.lang, translated.lang);
    std::swap(original.isKey, translated.isKey);
    std::swap(original.words, translated.words);
    wasOriginal = 1;
}

void OneTaiyakuList::SortingAdd(OneTaiyaku record) {
    // Stops at the first strictly older record, so equal dates keep their order of arrival: adding
    // date 20 to 30, 20, 10 puts it at index 2.
    auto it = std::find_if(records_.begin(), records_.end(),
                           [&](const OneTaiyaku& r) { return r.translated.date < record.translated.date; });
    records_.insert(it, std::move(record));
}

namespace {

Taiyaku::Translated translatedFrom(const OneTaiyaku& record) {
    Taiyaku::Translated t;
    static_cast<SentenceCommonInfo&>(t) = record.translated;
    t.id = record.id;
    t.originalId = record.entryIndex;
    t.wasOriginal = record.wasOriginal;
    return t;
}

}  // namespace

Taiyaku* Taiyaku::Make(const OneTaiyaku* records, int n, int point, int pattern) {
    // The records are taken to share one original: only the first one's is kept, and nothing here
    // compares the others with it.
    if (records == nullptr || n < 1) return nullptr;
    try {
        auto* group = new Taiyaku;
        group->original = records[0].original;
        group->point = point;
        group->pattern = pattern;
        group->id = records[0].entryIndex;
        group->translateds.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) group->translateds.push_back(translatedFrom(records[i]));
        return group;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void Taiyaku::Merge(const OneTaiyaku& record) { translateds.push_back(translatedFrom(record)); }

Taiyaku* Taiyaku::Clone() const {
    try {
        return new Taiyaku(*this);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

Taiyaku* Taiyaku::PartialClone(int i) const {
    if (i < 0 || i >= GetNTranslateds()) return nullptr;
    try {
        auto* group = new Taiyaku;
        // Copied field by field so that the other translations are never duplicated; a field added
        // to Taiyaku has to be added here too.
        group->original = original;
        group->point = point;
        group->id = id;
        group->dbId = dbId;
        group->removed = removed;
        group->pattern = pattern;
        group->translateds.push_back(translateds[static_cast<std::size_t>(i)]);
        return group;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

const char* Taiyaku::GetWord(int i) const {
    if (i < 0 || i >= GetNWords()) return nullptr;
    return original.words[static_cast<std::size_t>(i)].c_str();
}

const Taiyaku::Translated* Taiyaku::GetTranslated(int i) const {
    if (i < 0 || i >= GetNTranslateds()) return nullptr;
    return &translateds[static_cast<std::size_t>(i)];
}

Taiyaku::Translated* Taiyaku::GetTranslated(int i) {
    if (i < 0 || i >= GetNTranslateds()) return nullptr;
    return &translateds[static_cast<std::size_t>(i)];
}

void TaiyakuList::Add(Taiyaku* group) {
    if (group == nullptr) return;
    auto it = std::find_if(groups_.begin(), groups_.end(),
                           [&](const Taiyaku* g) { return g->point <= group->point; });
    groups_.insert(it, group);
}

bool TaiyakuList::Add(std::vector<Taiyaku*> groups) {
    // Added in turn, a group goes in front of every group of its point: the later first, and
    // all of them in front of the groups held before.
    groups.erase(std::remove(groups.begin(), groups.end(), nullptr), groups.end());
    // With C held and A, B added, all of point 80, the reversed row is B, A, C, and the stable
    // sort leaves it so.
    std::reverse(groups.begin(), groups.end());
    try {
        // A failed insert leaves `groups` with the new groups alone, so the handler frees just
        // those; groups_ is not touched before the sort is done.
        groups.insert(groups.end(), groups_.begin(), groups_.end());
    } catch (const std::bad_alloc&) {
        for (Taiyaku* group : groups) delete group;
        return false;
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Taiyaku* a, const Taiyaku* b) { return a->point > b->point; });
    groups_ = std::move(groups);
    return true;
}

Taiyaku* TaiyakuList::GetCurrent() {
    if (current_ >= groups_.size()) return nullptr;
    return groups_[current_++];
}

Taiyaku* TaiyakuList::FindByID(long id, int* translation) {
    for (Taiyaku* group : groups_) {
        // A removed group hides its translations too, even those not marked removed themselves.
        if (group->removed) continue;
        if (group->id == id) {
            if (translation) *translation = -1;
            return group;
        }
        for (std::size_t i = 0; i < group->translateds.size(); ++i) {
            const auto& t = group->translateds[i];
            if (!t.removed && t.id == id) {
                if (translation) *translation = static_cast<int>(i);
                return group;
            }
        }
    }
    return nullptr;
}

Taiyaku* TaiyakuList::Merge(const OneTaiyaku& record) {
    try {
        for (Taiyaku* group : groups_) {
            if (group->removed) continue;
            // Texts are compared byte for byte, and a side counts only when it is marked as a key.
            // The first group in point order that fits on either side takes the record.
            if (record.original.isKey && record.original.text == group->original.text) {
                group->Merge(record);
                return group;
            }
            if (record.translated.isKey && record.translated.text == group->original.text) {
                OneTaiyaku swapped = record;
                swapped.SwapOriginalAndTranslated();
                group->Merge(swapped);
                return group;
            }
        }
        Taiyaku* group = Taiyaku::Make(record, 100);
        if (group == nullptr) return nullptr;
        Add(group);
        return group;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void TaiyakuList::CutFromTop(int n) {
    if (n < 0 || groups_.size() <= static_cast<std::size_t>(n)) return;
    std::size_t keep = static_cast<std::size_t>(n);
    if (n > 0) {
        // Ties with the last kept group stay: with points 95, 90, 90, 80 and n = 2, `keep` grows
        // to 3 and only the 80 is freed.
        int last = groups_[keep - 1]->point;
        while (keep < groups_.size() && groups_[keep]->point == last) ++keep;
    }
    for (std::size_t i = keep; i < groups_.size(); ++i) delete groups_[i];
    groups_.resize(keep);
    // The cursor may have stood behind the cut; moved to the new end, it makes GetCurrent return
    // null.
    current_ = std::min(current_, keep);
}

void TaiyakuList::Clear() {
    for (Taiyaku* group : groups_) delete group;
    groups_.clear();
    current_ = 0;
}

HeaderInfo::HeaderInfo(const char* n, const char* c, int writable, int encrypted)
    : version(0), isWritable(writable), isEncrypted(encrypted), nEntry(0) {
    // Copying one byte less than the array holds leaves its last byte at the zero of the member
    // initializer, so a longer text is cut but still terminated.
    if (n) std::strncpy(name, n, sizeof name - 1);
    if (c) std::strncpy(comment, c, sizeof comment - 1);
}

int Mode::SetOrUnset(int option, int value) {
    // Folded to 0 or 1 because Mode's operator== compares the raw ints: an option set with 1 and
    // with 2 must be equal.
    value = value ? 1 : 0;
    switch (option) {
    case kIgnoreCase: doIgnoreCase = value; return 0;
    case kIgnoreSpace: doIgnoreSpace = value; return 0;
    case kIgnoreSomeDifference: doIgnoreSomeDifference = value; return 0;
    default: return -1001;
    }
}

int Mode::IsSet(int option) const {
    switch (option) {
    case kIgnoreCase: return doIgnoreCase;
    case kIgnoreSpace: return doIgnoreSpace;
    case kIgnoreSomeDifference: return doIgnoreSomeDifference;
    default: return 0;
    }
}

const NSimpleCryptographer& Cryptographer() {
    static const NSimpleCryptographer cryptographer(1);
    return cryptographer;
}

namespace {

constexpr char kIdentifier[8] = {'V', 'T', 'K', 'D', 'B', 'R', 'C', '\0'};
// Bytes 17 to 127 are scrambled. The identifier and the version at byte 16 stay plain, as do the
// name and comment from byte 128 on.
constexpr std::size_t kScrambledFrom = 17, kScrambledTo = 128;


unsigned checksum(const unsigned char* block, std::size_t size) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < size; ++i) sum += block[i];
    return sum & 0xFFFF;
}

}  // namespace

void PackHeader(const HeaderInfo& header, unsigned char* block, std::size_t size) {
    // The block must have at least 512 bytes, since the comment field fills bytes 256 to 511 and
    // the size is not checked here.
    std::memset(block, 0, size);
    std::memcpy(block, kIdentifier, sizeof kIdentifier);
    block[16] = 1;
    block[17] = 1;
    block[18] = header.isWritable ? 1 : 0;
    block[19] = header.isEncrypted ? 1 : 0;
    put32(block + 20, static_cast<std::uint32_t>(header.nEntry));
    std::memcpy(block + 128, header.name, strnlen(header.name, 32));
    std::memcpy(block + 256, header.comment, strnlen(header.comment, 256));
    // Summed while bytes 24 and 25 are still zero from the memset; UnpackHeader clears them again
    // before it compares.
    put16(block + 24, checksum(block, size));
    Cryptographer().Encrypt(block + kScrambledFrom, kScrambledTo - kScrambledFrom);
}

int UnpackHeader(unsigned char* block, std::size_t size, HeaderInfo* header) {
    if (size < 512) return -2002;
    // Tested before decrypting, so a block of another kind is handed back unchanged.
    if (std::memcmp(block, kIdentifier, sizeof kIdentifier) != 0) return -2017;
    Cryptographer().Decrypt(block + kScrambledFrom, kScrambledTo - kScrambledFrom);
    unsigned stored = get16(block + 24);
    block[24] = block[25] = 0;
    if (checksum(block, size) != stored) return -3002;
    HeaderInfo h;
    h.version = block[16];
    h.isWritable = block[18];
    h.isEncrypted = block[19];
    h.nEntry = static_cast<long>(get32(block + 20));
    std::memcpy(h.name, block + 128, 32);
    h.name[32] = '\0';
    std::memcpy(h.comment, block + 256, 256);
    h.comment[256] = '\0';
    // Comes after the checksum, so a damaged version byte is reported as -3002 and not as an
    // unknown version.
    if (h.version != 1) return -3003;
    if (header) *header = h;
    return 0;
}

int PackRecord(const Sentence& original, const SentenceCommonInfo& translated,
               std::vector<unsigned char>& out, std::size_t* translationFlagOffset) {
    const std::string* texts[5] = {&original.text, &translated.text, &translated.person,
                                   &translated.filename, &translated.comment};
    // Length 2, date 4, info 2 and two flag bytes. With "cat", "neko" and three empty texts the
    // record takes 10 + 4 + 5 + 1 + 1 + 1 = 22 bytes, and the translation's flag lies at offset
    // 13.
    std::size_t length = 10;
    for (const std::string* t : texts) length += std::strlen(t->c_str()) + 1;
    if (length > 65535) return -1001;
    try {
        out.assign(length, 0);
    } catch (const std::bad_alloc&) {
        return -1000;
    }
    unsigned char* p = out.data();
    put16(p, static_cast<unsigned>(length));
    put32(p + 2, static_cast<std::uint32_t>(translated.date));
    put16(p + 6, static_cast<unsigned>(translated.info) & 0xFFFF);
    std::size_t at = 8;
    auto flag = [](const Sentence& s) {
        return static_cast<unsigned char>((s.lang & 7) | (s.isKey ? 8 : 0));
    };
    auto text = [&](const std::string& s) {
        // Measured with strlen like the sum above; size() would overrun `out` for a text with an
        // inner NUL.
        std::size_t n = std::strlen(s.c_str()) + 1;
        std::memcpy(p + at, s.c_str(), n);
        at += n;
    };
    p[at++] = flag(original);
    text(original.text);
    if (translationFlagOffset) *translationFlagOffset = at;
    p[at++] = flag(translated);
    for (int i = 1; i < 5; ++i) text(*texts[i]);
    return 0;
}

int UnpackRecord(const unsigned char* data, std::size_t size, OneTaiyaku* record) {
    if (size < 10 || get16(data) != size) return -2002;
    const unsigned char* end = data + size;
    const unsigned char* p = data + 8;
    auto takeText = [&](std::string& out) {
        const void* nul = std::memchr(p, 0, static_cast<std::size_t>(end - p));
        if (nul == nullptr) return false;
        out.assign(reinterpret_cast<const char*>(p));
        p = static_cast<const unsigned char*>(nul) + 1;
        return true;
    };
    OneTaiyaku r;
    try {
        r.length = size;
        r.translated.date = static_cast<std::int32_t>(get32(data + 2));
        r.translated.info = static_cast<int>(get16(data + 6));
        r.original.lang = *p & 7;
        r.original.isKey = *p & 8 ? 1 : 0;
        ++p;
        // An original that ends on the last byte leaves no flag byte to read, hence the second
        // test.
        if (!takeText(r.original.text) || p >= end) return -2002;
        r.translationFlagOffset = static_cast<std::size_t>(p - data);
        r.translated.lang = *p & 7;
        r.translated.isKey = *p & 8 ? 1 : 0;
        ++p;
        if (!takeText(r.translated.text) || !takeText(r.translated.person) ||
            !takeText(r.translated.filename) || !takeText(r.translated.comment))
            return -2002;
    } catch (const std::bad_alloc&) {
        return -1000;
    }
    // Written only after all five texts were found. It also resets entryIndex, id, wasOriginal and
    // isPattern to 0, so a caller sets them after this call.
    if (record) *record = std::move(r);
    return 0;
}

}  // namespace ntaiyaku
