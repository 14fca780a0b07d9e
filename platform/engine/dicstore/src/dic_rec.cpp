/*
 * Packs the source lines of one headword into binary dictionary records, checks such records and
 * reads the text back. encodeRecords gathers lines until the next one would overflow a record, and
 * build lays them out as a header of counts and offsets over one pool: groups, entries, then
 * strings. checkRecord verifies that layout before EJDicRecPtrs or EJS_decoderec follows an
 * offset; the RecView accessors defined here test nothing, so they need a record that has passed
 * it. Two-byte and four-byte numbers are stored low byte first. The tables and C functions at the
 * end cover conjugation letters, form codes and raw file reads.
 */
#include "wb/dicstore/dic_rec.h"

#include <cstring>

#include "wb/dicstore/dic_api.h"
#include "wb/dicstore/source_line.h"
#include "wb/dicstore/store.h"

namespace wb::dicstore {

namespace {

// The index of a conjugation letter in Ktypes; 0 for none.
int ktypeIndex(std::string_view letter) {
    if (letter.empty()) return 0;
    // Row 0 of Ktypes is the empty one, so the search starts at 1 and 0 can mean no match; "B"
    // gives 2.
    for (int i = 1; i < Ktypes_count; ++i)
        if (letter == Ktypes[i].letter) return i;
    return 0;
}

// The position in kTags is the number a record stores for a tag, and get_bswc indexes its codes by
// it, so the two tables must change together. An unknown or empty tag gives 0.
int tagIndex(std::string_view tag) {
    static constexpr const char* kTags[] = {"", "n", "v", "vt", "vi", "a", "adv", "conj", "prep", "unit"};
    for (int i = 1; i < 10; ++i)
        if (tag == kTags[i]) return i;
    return 0;
}

// One line waiting to be packed. source is a view into the text given to encodeRecords, so that
// text must outlive the entry; build copies the bytes.
struct Pending {
    uint32_t line;
    int tag;
    int ktype;
    // 1 when the line did not parse; EJS_decoderec leaves such entries out unless asked for them.
    uint32_t mark;
    std::string translation;
    std::string_view source;
};

void put16(unsigned char* p, size_t v) {
    p[0] = static_cast<unsigned char>(v & 0xFF);
    p[1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}
void put32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
}

// A group is a run of neighbours with the same tag, not all entries of that tag: n, n, v makes two
// groups, n, v, n makes three.
size_t groupCount(const std::vector<Pending>& entries) {
    size_t groups = 0;
    for (size_t i = 0; i < entries.size(); ++i)
        if (i == 0 || entries[i].tag != entries[i - 1].tag) ++groups;
    return groups;
}

// Must add up to exactly what build writes, since build relies on its caller for the fit. Headword
// "cat" with the one line "cat(n):neko" needs 12 + 24 + 4 + 5 + 12 = 57 bytes, each string counted
// with its NUL.
size_t poolNeeded(std::string_view headword, const std::vector<Pending>& entries) {
    size_t n = groupCount(entries) * 12 + entries.size() * 24 + headword.size() + 1;
    for (const auto& e : entries) n += e.translation.size() + 1 + e.source.size() + 1;
    return n;
}

_DIC_REC build(std::string_view headword, const std::vector<Pending>& entries) {
    _DIC_REC rec;
    // The zero fill supplies the NUL after each string, which the copies below merely step over,
    // and the value of every byte not set here.
    std::memset(&rec, 0, sizeof rec);
    const size_t groups = groupCount(entries);
    const size_t trans = groups * 12;
    const size_t detail = trans + entries.size() * 24;
    const size_t code = detail;  // no detail entries
    const size_t head = code;    // no code entries
    unsigned char* pool = rec.pool;
    size_t at = head;
    std::memcpy(pool + at, headword.data(), headword.size());
    at += headword.size() + 1;
    size_t g = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Pending& e = entries[i];
        // A change of tag opens the next group: byte 11 keeps the index of its first entry and
        // byte 10 counts its members. For n, n, v that gives first 0, count 2 and first 2, count
        // 1.
        if (i == 0 || e.tag != entries[i - 1].tag) {
            unsigned char* group = pool + 12 * g++;
            group[0] = static_cast<unsigned char>(e.tag);
            group[11] = static_cast<unsigned char>(i);
        }
        // g has already moved past the open group, hence g - 1.
        pool[12 * (g - 1) + 10]++;
        unsigned char* t = pool + trans + 24 * i;
        put32(t, e.line);
        put32(t + 8, e.mark);
        t[16] = static_cast<unsigned char>(e.tag);
        t[17] = static_cast<unsigned char>(e.ktype);
        // Text offsets count from the headword, not from the start of the pool: after "cat" the
        // first translation gets 4.
        put16(t + 18, at - head);
        t[21] = 0;
        t[23] = 0;
        std::memcpy(pool + at, e.translation.data(), e.translation.size());
        at += e.translation.size() + 1;
        std::memcpy(pool + at, e.source.data(), e.source.size());
        at += e.source.size() + 1;
    }
    put16(rec.header, at);
    put16(rec.header + 2, trans);
    put16(rec.header + 4, detail);
    put16(rec.header + 6, code);
    put16(rec.header + 8, head);
    rec.header[10] = static_cast<unsigned char>(entries.size());
    rec.header[11] = 0;
    rec.header[12] = 0;
    rec.header[13] = static_cast<unsigned char>(groups);
    return rec;
}

}  // namespace

// An empty result means either that the text holds no lines or that some single line is too big
// for a record; in the second case the records already built are dropped too.
std::vector<_DIC_REC> encodeRecords(std::string_view headword, std::string_view text) {
    std::vector<_DIC_REC> out;
    std::vector<Pending> entries;
    uint32_t number = 0;
    for (std::string_view line : sourceLines(text)) {
        SourceLine parsed;
        const int rc = parseSourceLine(line, parsed);
        // A line that fails still takes a number and keeps its source text, with an empty
        // translation and whatever tag parsing had reached. Numbers run on from one record to the
        // next.
        Pending p{number++, tagIndex(parsed.tag), ktypeIndex(parsed.conjType), rc == 0 ? 0u : 1u,
                  rc == 0 ? parsed.translation : std::string(), line};
        entries.push_back(std::move(p));
        // The new line is measured together with the waiting ones. On overflow it is taken back,
        // the others are packed, and it opens the next record.
        if (entries.size() > static_cast<size_t>(kRecMaxEntries) ||
            poolNeeded(headword, entries) >= kRecPool) {
            Pending last = std::move(entries.back());
            entries.pop_back();
            if (entries.empty()) return {};  // one line alone does not fit
            out.push_back(build(headword, entries));
            entries.clear();
            entries.push_back(std::move(last));
            if (poolNeeded(headword, entries) >= kRecPool) return {};
        }
    }
    if (!entries.empty()) out.push_back(build(headword, entries));
    return out;
}

// Returns 0 for a well-formed record and -1 otherwise. Offsets are compared with bounds before the
// bytes they lead to are read, so the order of the tests matters.
int checkRecord(const unsigned char* header, const unsigned char* pool) {
    auto u16 = [&](size_t at) { return static_cast<size_t>(header[at] | header[at + 1] << 8); };
    const size_t poolLength = u16(0);
    const size_t nTrans = header[10], nDetail = header[11], nCode = header[12], nGroup = header[13];
    if (poolLength >= kRecPool) return -1;
    // The sections must follow each other without gaps, so the counts alone fix the offsets: 2
    // groups and 3 entries put the entries at 24 and the details at 96. The last test keeps all of
    // them inside the pool.
    if (u16(2) != nGroup * 12 || u16(4) != u16(2) + nTrans * 24 || u16(6) != u16(4) + nDetail * 8 ||
        u16(8) != u16(6) + nCode * 2 || u16(8) >= poolLength)
        return -1;
    // The headword: NUL-terminated inside the pool, no control characters.
    const size_t head = u16(8);
    size_t end = head;
    while (end < poolLength && pool[end] != 0) {
        if (pool[end] < 0x20 || pool[end] == 0x7F) return -1;
        ++end;
    }
    if (end >= poolLength) return -1;
    size_t sumTrans = 0, sumDetail = 0, sumCode = 0;
    for (size_t g = 0; g < nGroup; ++g) {
        const unsigned char* group = pool + 12 * g;
        const size_t count = group[10], first = group[11];
        sumTrans += count;
        // The running total is tested at each step as well as the range, so groups that overlap
        // cannot claim more entries than the header counts.
        if (sumTrans > nTrans || first > nTrans || first + count > nTrans) return -1;
        for (size_t t = first; t < first + count; ++t) {
            const unsigned char* e = pool + u16(2) + 24 * t;
            const size_t codes = e[20] & 0x0F, firstCode = e[21];
            const size_t details = e[22] & 0x0F, firstDetail = e[23];
            sumDetail += details;
            if (sumDetail > nDetail || firstDetail > nDetail || firstDetail + details > nDetail) return -1;
            sumCode += codes;
            if (sumCode > nCode || firstCode > nCode || firstCode + codes > nCode) return -1;
            for (size_t d = firstDetail; d < firstDetail + details; ++d) {
                const unsigned char* de = pool + u16(4) + 8 * d;
                const size_t a = de[3] & 0x0F, b = de[4] & 0x0F, dfirst = de[5];
                sumCode += a + b;
                if (sumCode > nCode || a + dfirst > nCode) return -1;
            }
        }
    }
    // Together the groups must account for exactly the counted entries, details and codes, with
    // none left over.
    if (sumTrans != nTrans || sumDetail != nDetail || sumCode != nCode) return -1;
    // Every entry's translation text and the source line after it lie in the pool, after the
    // headword (groups may share entries, so each entry is checked on its own).
    for (size_t t = 0; t < nTrans; ++t) {
        const unsigned char* e = pool + u16(2) + 24 * t;
        const size_t text = head + static_cast<size_t>(e[18] | e[19] << 8);
        // end is the headword's NUL, so the text has to start at least one byte after it.
        if (text <= end || text >= poolLength) return -1;
        size_t p = text;
        while (p < poolLength && pool[p] != 0) ++p;
        if (p >= poolLength) return -1;
        ++p;
        while (p < poolLength && pool[p] != 0) ++p;
        if (p >= poolLength) return -1;
    }
    return 0;
}

// The view's length comes from the NUL in the pool, which checkRecord has made sure of.
std::string_view RecView::headword() const {
    return reinterpret_cast<const char*>(rec->pool + headOffset());
}

std::string_view RecView::translation(int i) const {
    return reinterpret_cast<const char*>(rec->pool + headOffset() + (entry(i)[18] | entry(i)[19] << 8));
}

// The source line has no offset of its own: it starts right after the translation's NUL.
std::string_view RecView::sourceLine(int i) const {
    const std::string_view t = translation(i);
    return reinterpret_cast<const char*>(t.data() + t.size() + 1);
}

}  // namespace wb::dicstore

using namespace wb::dicstore;

// A null entry and a tag byte above 9 both give 0; a vt entry, tag 3, gives 6.
int get_bswc(const unsigned char* entry) {
    // Word-class codes of the engine's grammar table by tag: n, v, vt, vi, a, adv, conj,
    // prep, unit.
    static const int kCodes[10] = {0, 1, 4, 6, 5, 10, 11, 14, 15, 19};
    const int tag = entry ? entry[16] : 0;
    return tag >= 0 && tag < 10 ? kCodes[tag] : 0;
}

// The pointers lead into the caller's record, which must outlive this object. A null or malformed
// record sets none of them, and get and do_dispform test rec for that.
EJDicRecPtrs::EJDicRecPtrs(const _DIC_REC* r) {
    if (!r || checkRecord(r->header, r->pool) != 0) return;
    const RecView v{r};
    rec = r;
    pool = r->pool;
    trans = r->pool + v.transOffset();
    details = r->pool + v.detailOffset();
    codes = r->pool + v.codeOffset();
    headword = reinterpret_cast<const char*>(r->pool + v.headOffset());
}

void EJDicRecPtrs::get(_DIC_REC& out) const {
    if (!rec) {
        std::memset(out.header, 0, sizeof out.header);
        return;
    }
    // Copies only the used part of the pool; bytes of out beyond it keep their earlier contents.
    std::memcpy(&out, rec, 16 + RecView{rec}.poolLength());
}

EGDicGenModeEJ::EGDicGenModeEJ(unsigned char m) : mode(m) { init_str(); }

void EGDicGenModeEJ::init_str() {
    // Full-width parentheses around the part of speech, plain ones around the letter.
    static const char* kStrs[12] = {"\x81\x69", "\x81\x6a", "(", ")", "", "", "", "", "", "", "", ""};
    for (int i = 0; i < 12; ++i) strs[i] = kStrs[i];
}

int do_dispform(EGDicGenModeEJ&, char* buffer, int size, const EJDicRecPtrs& ptrs, int entry, int, int, int,
                int, bool) {
    if (!buffer || size <= 0 || !ptrs.rec) return kErrTooSmall;
    const RecView v{ptrs.rec};
    if (entry < 0 || entry >= v.entries()) return kErrNotFound;
    const std::string line(v.sourceLine(entry));
    int capacity = size;
    const int rc = DIC_dispsrc(line.c_str(), &capacity, buffer);
    return rc < 0 ? rc : capacity - 1;
}

extern "C" {

// Endings are Shift-JIS: い ぶ くる ぐ る く む ぬ す つ な う する ずる.
const EJ_KTYPE Ktypes[] = {
    {"", "", ""},
    {"A", "\x82\xa2", "A1"},
    {"B", "\x82\xd4", "B5"},
    {"C", "\x82\xad\x82\xe9", "K1"},
    {"D", "\x82\xad\x82\xe9", "K2"},
    {"E", "\x82\xad\x82\xe9", "K3"},
    {"G", "\x82\xae", "G5"},
    {"I", "\x82\xe9", "UL"},
    {"K", "\x82\xad", "K5"},
    {"L", "", "D3"},
    {"M", "\x82\xde", "M5"},
    {"N", "\x82\xca", "N5"},
    {"O", "", "DN"},
    {"P", "", "OO"},
    {"Q", "", "OO"},
    {"R", "\x82\xe9", "R5"},
    {"S", "\x82\xb7", "S5"},
    {"T", "\x82\xc2", "T5"},
    {"U", "\x82\xc8", "D1"},
    {"V", "", "D1"},
    {"W", "\x82\xa4", "W5"},
    {"X", "\x82\xb7\x82\xe9", "S1"},
    {"Y", "\x82\xb8\x82\xe9", "S2"},
    {"Z", "\x82\xb8\x82\xe9", "Z1"},
};
const int Ktypes_count = static_cast<int>(sizeof Ktypes / sizeof Ktypes[0]);

const int32_t EJS_Kforms[][3] = {
    {'M', 0, 1}, {'Y', 0, 2}, {'S', 0, 3}, {'T', 0, 4}, {'K', 0, 5}, {'O', 0, 6},
};
const int EJS_Kformno = static_cast<int>(sizeof EJS_Kforms / sizeof EJS_Kforms[0]);

// Finds the row by its third column, so code 3 gives index 2. An unknown code returns -1 and
// leaves *index alone.
int EJS_encodekform(int code, int* index) {
    for (int i = 0; i < EJS_Kformno; ++i)
        if (EJS_Kforms[i][2] == code) {
            if (index) *index = i;
            return 0;
        }
    return -1;
}

// Returns the number of bytes read, which is less than length near the end of the file. Reading
// nothing counts as an error unless length is 0.
int ISAM_seekread0(long position, void* buffer, int length, int count, FILE* file) {
    if (!file || !buffer || length < 0 || count != 1) return -2002;
    if (std::fseek(file, position, SEEK_SET) != 0) return -2002;
    const size_t n = std::fread(buffer, 1, static_cast<size_t>(length), file);
    if (n == 0 && length > 0) return -2002;
    return static_cast<int>(n);
}

// Writes the source lines, each with an LF, and returns how many. A negative entry selects all of
// them; an index past the last yields 0 and an empty string.
int EJS_decoderec(const _DIC_REC* rec, int entry, int size, char* buffer, int withMarked, int, int) {
    if (!rec || !buffer || size <= 0) return -1002;
    if (checkRecord(rec->header, rec->pool) != 0) return -1003;
    const RecView v{rec};
    std::string out;
    int count = 0;
    for (int i = 0; i < v.entries(); ++i) {
        if (entry >= 0 && i != entry) continue;
        if (v.mark(i) == 1 && !withMarked) continue;
        out.append(v.sourceLine(i));
        out.push_back('\n');
        ++count;
    }
    // The text is gathered first, so a buffer too small for it and its NUL is left untouched.
    if (out.size() + 1 > static_cast<size_t>(size)) return -1002;
    std::memcpy(buffer, out.data(), out.size());
    buffer[out.size()] = '\0';
    return count;
}

}  // extern "C"
