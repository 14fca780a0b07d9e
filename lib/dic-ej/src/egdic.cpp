/*
 * Walks and edits dictionary records in two ways: through an engine handle with a top-then-next
 * cursor, and straight from a plain file by byte position and remaining length. Both readers hand
 * out one record per call, answer -13 at the end and clear the header when a read fails. On the
 * handle side, top_ decides whether the next read starts over, while rec_ and cursor_ carry the
 * listing from one getrecord call to the next. A line listed by getrecord is what delrecord
 * expects back. Word and translation counts are cached, with a negative value meaning that they
 * must be asked for again.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "wb/dicej/egdic_impl.h"
#include "wb/dicstore/dic_api.h"
#include "wb/dicstore/dic_rec.h"
#include "wb/dicstore/source_line.h"
#include "wb/engine/gramtbl.h"

namespace wb::dicej {

using namespace QuintarisLibVeskImpl;

namespace {

// The ISAM calls in get_rec get the key buffer without its size, so it must hold the longest key
// they can write.
constexpr int kKeySize = 32768;

// The pool keeps its old bytes, so after this call nothing in it may be read without a new record.
void clearHeader(_DIC_REC& rec) { std::memset(rec.header, 0, sizeof rec.header); }

// Cuts the name to size - 1 bytes and terminates it: a 10-byte name in a buffer of 4 leaves 3
// bytes and the NUL. The result is 0 in the cut case and for a null buffer too, so callers cannot
// tell these from a full copy.
int copyName(const std::string& name, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    const size_t n = std::min(name.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, name.data(), n);
    buffer[n] = '\0';
    return 0;
}

// Shift-JIS names of the parts of speech of the listing.
const char* posName(int tag) {
    // The names are spelled as byte escapes so that they stay Shift-JIS whatever the encoding of
    // the source text.
    switch (tag) {
    case 1: return "\x96\xbc\x8e\x8c";                          // 名詞
    case 2: case 3: case 4: return "\x93\xae\x8e\x8c";          // 動詞
    case 5: return "\x8c\x60\x97\x65\x8e\x8c";                  // 形容詞
    case 6: return "\x95\x9b\x8e\x8c";                          // 副詞
    case 7: return "\x8f\x5d\x91\xae\x90\xda\x91\xb1\x8e\x8c";  // 従属接続詞
    case 8: return "\x91\x4f\x92\x75\x8e\x8c";                  // 前置詞
    case 9: return "\x92\x50\x88\xca";                          // 単位
    default: return "";
    }
}

}  // namespace

// Zero and positive results count as success and become 0, so a caller that needs a handle or a
// count must take it before mapping. A code not listed becomes -16; -2005, for example, becomes
// -9.
int mapEngineCode(int r) {
    if (r >= 0) return 0;
    switch (r) {
    case -2000: return -1;
    case -2002: return -2;
    case -2004: return -3;
    case -2017: return -8;
    case -2005: return -9;
    case -3001: return -11;
    default: return -16;
    }
}

int check_dicrec(const unsigned char* header, const unsigned char* pool) {
    return dicstore::checkRecord(header, pool);
}

// Returns the handle or the engine's own negative code, unmapped, because the constructor still
// tests for -2000 and -2005. The bare form passes no version and skips DIC_setuserver.
int create_dic(const std::string& path, const std::string& extension, int share, bool bare) {
    if (bare) return DIC_open1(0, path.c_str(), share, extension.c_str(), nullptr);
    const int h = DIC_open1(0, path.c_str(), share, extension.c_str(), "6.0");
    if (h >= 0) DIC_setuserver(h, "6.0");
    return h;
}

// Gives back one hold: several readers or a single writer, not both. With mReaders at 2 it goes to
// 1 and the lock stays held. Nothing held, or counts that break this rule, give -1001 and change
// nothing.
int EGDicLock::set_unlock() {
    if (mReaders > 0) {
        if (mWriters != 0) return -1001;
        --mReaders;
        return 0;
    }
    if (mWriters > 0) {
        if (mReaders != 0 || mWriters > 1) return -1001;
        --mWriters;
        return 0;
    }
    return -1001;
}

int IEjDatDic::get_desc(char* buffer, int size) const {
    if (buffer && size > 0) buffer[0] = '\0';
    return 0;
}

int IEjDatDic::dicname(char* buffer, int size) const { return copyName(name_, buffer, size); }

// The mode packs two numbers, share = mode / 8 and access = mode % 8. Mode 10 gives share 1 and
// access 2, which is read-only; access 0 creates the dictionary instead of opening it.
IEjOptDic::IEjOptDic(const std::string& path, const std::string& extension, int mode, bool bare)
    : path_(path), extension_(extension), mode_(mode) {
    name_ = path;
    const int share = mode / 8;
    const int access = mode % 8;
    if (access == 0) {
        handle_ = create_dic(path, extension, share, bare);
        // With the counts set to 0 here, wordnum and yakunum answer for a new dictionary without
        // asking the engine.
        words_ = 0;
        translations_ = 0;
    } else {
        handle_ = DIC_open1(access, path.c_str(), share, extension.c_str(), "6.0");
        readOnly_ = access == 2;
    }
    if (handle_ < 0) {
        if (handle_ == -2000) throw BadFileName(path);
        if (handle_ == -2005) throw FileLockedError(path);
        throw FileAccessError(path);
    }
    if (!bare) {
        // The first record is read as a check; an empty dictionary has none, which is fine.
        _DIC_REC scratch;
        const int rc = get_rec(scratch);
        if (rc < 0 && rc != -13) {
            // A constructor that throws gets no destructor call, so the handle has to be closed
            // here.
            DIC_close(handle_);
            handle_ = -1;
            throw FileInvalidError(path);
        }
    }
    // The check above has moved the read position past the first record; without this the first
    // get_rec of a caller would start at the second.
    top_ = true;
    clearHeader(rec_);
}

// A log opened by path belongs to this object and is closed; a FILE* passed in stays with its
// owner.
IEjOptDic::~IEjOptDic() {
    if (log_ && ownLog_) std::fclose(log_);
    if (handle_ >= 0) DIC_close(handle_);
}

// The new file is opened before the old log is let go, so a failed open leaves the old log in use.
// ownLog_ is set after the inner call because that call resets it.
int IEjOptDic::set_logfile(const char* path) {
    if (readOnly_) return -4;
    FILE* f = path ? std::fopen(path, "a") : nullptr;
    if (!f) return -1;
    set_logfile(f);
    ownLog_ = true;
    return 0;
}

int IEjOptDic::set_logfile(FILE* file) {
    if (readOnly_) return -4;
    if (log_ && ownLog_) std::fclose(log_);
    ownLog_ = false;
    log_ = file;
    return 0;
}

// Empties the dictionary by closing it and creating it again under the same path and share number;
// a protected one is created in the bare form. If that fails, handle_ is negative and get_rec
// answers -10.
int IEjOptDic::clear() {
    if (readOnly_) return -4;
    if (handle_ >= 0) DIC_close(handle_);
    handle_ = create_dic(path_, extension_, mode_ / 8, is_protected());
    words_ = 0;
    translations_ = 0;
    top_ = true;
    return handle_ < 0 ? mapEngineCode(handle_) : 0;
}

int IEjOptDic::takeRecordsOf(IEjOptDic& other) {
    if (readOnly_ || is_protected()) return -4;
    if (handle_ < 0 || other.handle_ < 0) return -10;
    const int rc = wb::dicstore::takeRecords(handle_, other.handle_);
    // The counts are dropped whatever the result, and cursor_ at -1 makes getrecord fetch a new
    // record instead of going on in the one it holds.
    words_ = -1;
    translations_ = -1;
    cursor_ = -1;
    return rc < 0 ? mapEngineCode(rc) : 0;
}

// One engine call fills both caches. On failure they stay as they were, so wordnum and yakunum can
// return a negative value.
int IEjOptDic::count() {
    int32_t info[2] = {0, 0};
    const int rc = DIC_getinfo(handle_, info);
    if (rc < 0) return mapEngineCode(rc);
    words_ = info[0];
    translations_ = info[1];
    return 0;
}

int IEjOptDic::wordnum() {
    if (words_ < 0) count();
    return words_;
}

int IEjOptDic::yakunum() {
    if (translations_ < 0) count();
    return translations_;
}

int IEjOptDic::set_desc(const char* text) {
    if (readOnly_) return -4;
    const int rc = DIC_setdesc2(handle_, text);
    if (rc < 0) return mapEngineCode(rc);
    // The handle is reopened next, so reading has to begin again at the first record.
    top_ = true;
    return DIC_reopen(handle_);
}

int IEjOptDic::get_desc(char* buffer, int size) const { return DIC_getdesc2(handle_, size, buffer); }

int IEjOptDic::dicname(char* buffer, int size) const { return copyName(path_, buffer, size); }

int IEjOptDic::get_rec(_DIC_REC& rec) {
    if (handle_ < 0) return -10;
    clearHeader(rec);
    // Static storage keeps the 32 KB off the stack, and thread_local gives each thread its own
    // copy. The contents matter only within one call.
    static thread_local char key[kKeySize];
    for (;;) {
        int length = 0;
        int rc;
        if (top_) {
            rc = ISAM_gettop(handle_, key, sizeof rec, &rec, &length);
            // The structure check is made on the top record alone. It returns before top_ is
            // cleared, so the next call tries the first record again.
            if (rc > 0 && check_dicrec(rec.header, rec.pool) != 0) {
                clearHeader(rec);
                return -8;
            }
            top_ = false;
        } else {
            rc = ISAM_getnext(handle_, key, sizeof rec, &rec, &length);
        }
        // Must come before the test for rc > 0, which would take a 2 for a record to hand out.
        if (rc == 2) continue;
        if (rc > 0) {
            // The first two key bytes hold the headword's offset within the key, low byte first:
            // 0x02 0x01 gives 2 + 256 = 258. A record whose own headword differs from the key's is
            // passed over.
            const int offset = static_cast<unsigned char>(key[0]) | static_cast<unsigned char>(key[1]) << 8;
            if (dicstore::RecView{&rec}.headword() != std::string_view(key + offset)) continue;
            return 0;
        }
        clearHeader(rec);
        // top_ stays false at the end, so a second pass needs it set to true first.
        return rc == 0 ? -13 : mapEngineCode(rc);
    }
}

int IEjOptDic::set_rec(const _DIC_REC& rec, int* added) {
    if (handle_ < 0) return -10;
    if (mode_ == 2) return -4;
    if (const int rc = EJS_copyaddbuffer(&rec); rc < 0) return -8;
    long words = 0;
    int translations = 0;
    const std::string headword(dicstore::RecView{&rec}.headword());
    const int rc = EJS_encodelineflush3(handle_, headword.c_str(), &words, &translations);
    // The caller's total is added to, not set, and this happens before the error test, so
    // translations reported with a failure are counted too.
    if (added) *added += translations;
    if (rc < 0) return mapEngineCode(rc);
    return static_cast<int>(words);
}

// Lists one entry per call as headword, part of speech, display text and line number, parted by
// tabs. A from of 0 starts over; any other value just continues at cursor_, whatever the number.
// The end comes back as get_rec's -13.
int IEjOptDic::getrecord(long from, int, char* buffer, int size) {
    if (!buffer) return -16;
    if (size > 0) buffer[0] = '\0';
    bool restart = from == 0;
    if (restart) cursor_ = -1;
    for (;;) {
        int k0 = cursor_;
        // The view points at rec_ itself, so it also shows the record that get_rec loads into it
        // further down.
        const dicstore::RecView view{&rec_};
        if (!(k0 >= 0 && k0 < view.entries())) {
            if (restart) top_ = true;
            restart = false;
            for (;;) {
                const int rc = get_rec(rec_);
                if (rc < 0) {
                    clearHeader(rec_);
                    return rc;
                }
                const std::string headword(dicstore::RecView{&rec_}.headword());
                if (DIC_check_countable(headword.c_str())) break;
            }
            cursor_ = 0;
            k0 = 0;
        }
        // Entries are walked group by group; the first unmarked one at or after k0 is listed.
        int chosen = -1;
        int walked = 0;
        for (int g = 0; g < view.groups() && chosen < 0; ++g) {
            // Groups lie at the start of the pool, 12 bytes each; byte 11 is the first entry and
            // byte 10 the number of entries. With 2 and 3 there, the group covers entries 2, 3 and
            // 4.
            const unsigned char* group = rec_.pool + 12 * g;
            for (int i = group[11]; i < group[11] + group[10]; ++i, ++walked) {
                if (walked >= k0 && view.mark(i) != 1) {
                    chosen = i;
                    break;
                }
            }
        }
        if (chosen < 0) {
            // Nothing is left to list here, and a cursor at the entry count makes the next round
            // read another record.
            cursor_ = view.entries();
            continue;
        }
        // The number is the chosen entry's own line, so that delrecord removes that line.
        char display[4097] = {};
        // When do_dispform fails the display column is empty, but the line is still listed and so
        // can still be deleted by its number.
        EGDicGenModeEJ mode(0);
        if (do_dispform(mode, display, sizeof display, EJDicRecPtrs(&rec_),
                        chosen, 32, 0, 0, 0, true) < 0)
            display[0] = '\0';
        // The part of speech by the grammar table (a "be" verb shows as a verb); the entry's
        // own tag when no table is loaded.
        int pos = bswc2posid(get_bswc(view.entry(chosen)));
        if (pos == PosID_Bv) pos = PosID_Verb;
        // Zero-filled, so the strncpy below, which copies at most 63 bytes, leaves a terminated
        // string.
        char posname[64] = {};
        if (pos == PosID_Other || posid2posname(pos, posname) != 0)
            std::strncpy(posname, posName(view.entry(chosen)[16]), sizeof posname - 1);
        const std::string line = std::string(view.headword()) + "\t" + posname + "\t" + display +
                                 "\t" + std::to_string(view.lineNumber(chosen));
        if (size >= static_cast<int>(line.size()) + 1) {
            std::memcpy(buffer, line.c_str(), line.size() + 1);
            cursor_ = chosen + 1;
            return 0;
        }
        clearHeader(rec_);
        return -16;
    }
}

int IEjOptDic::delrecord(int, const char* const* lines, int count) {
    if (handle_ < 0) return -10;
    if (readOnly_) return -4;
    struct DelRec {
        std::string headword;
        std::vector<unsigned long> lines;
    };
    std::vector<DelRec> edits;
    for (int i = 0; lines && i < count; ++i) {
        if (!lines[i]) continue;
        const std::string line = lines[i];
        const size_t tab1 = line.find('\t');
        if (tab1 == std::string::npos || line.find('\t', tab1 + 1) == std::string::npos) continue;
        const size_t tab2 = line.find('\t', tab1 + 1);
        const size_t tab3 = line.find('\t', tab2 + 1);
        const std::string number = tab3 == std::string::npos ? line : line.substr(tab3 + 1);
        const unsigned long n = std::strtoul(number.c_str(), nullptr, 10);
        const std::string headword = line.substr(0, tab1);
        auto it = std::find_if(edits.begin(), edits.end(), [&](const DelRec& d) { return d.headword == headword; });
        if (it == edits.end()) {
            edits.push_back(DelRec{headword, {n}});
        } else {
            it->lines.push_back(n);
        }
    }
    for (const DelRec& d : edits) {
        // The whole text, however long; the kept lines replace it in one commit.
        std::string text(16384, '\0');
        int size = static_cast<int>(text.size());
        int rc = DIC_getrec(handle_, d.headword.c_str(), &size, text.data());
        // -1002 means that the buffer was too small; size then holds the needed length, terminator
        // included, and the second call uses it.
        if (rc == -1002) {
            text.assign(static_cast<size_t>(size), '\0');
            rc = DIC_getrec(handle_, d.headword.c_str(), &size, text.data());
        }
        if (rc < 0) return mapEngineCode(rc);
        text.resize(static_cast<size_t>(size - 1));
        std::string kept;
        unsigned long number = 0;
        for (std::string_view l : dicstore::sourceLines(text)) {
            if (std::find(d.lines.begin(), d.lines.end(), number) == d.lines.end()) {
                kept.append(l);
                kept.push_back('\n');
            }
            ++number;
        }
        rc = dicstore::replaceLines(handle_, d.headword.c_str(), kept);
        if (rc < 0) return mapEngineCode(rc);
    }
    words_ = -1;
    translations_ = -1;
    return 0;
}

EjOptDic::EjOptDic(const std::string& path, int mode, bool bare)
    : IEjOptDic(path, ".udc", mode, bare) {
    // Needs an open handle, so it can be asked for only after the base constructor has succeeded.
    protected_ = DIC_isprotected(handle_) > 0;
}

EjUdcDic::EjUdcDic(const std::string& path, bool wholeFile) {
    name_ = path;
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) throw BadFileName(path);
    if (wholeFile) {
        std::fseek(file_, 0, SEEK_END);
        remaining_ = std::ftell(file_);
    }
    _DIC_REC scratch;
    // The first record is read as a check. Unlike the handle-based class, this one also refuses an
    // empty file, since -13 counts as a failure here.
    if (get_rec(scratch) != 0) {
        std::fclose(file_);
        file_ = nullptr;
        throw FileInvalidError(path);
    }
    // The check has advanced the position and used up part of remaining_, so both are set back,
    // and first_ too, for the first real read.
    position_ = 0;
    first_ = true;
    if (wholeFile) {
        std::fseek(file_, 0, SEEK_END);
        remaining_ = std::ftell(file_);
    }
}

EjUdcDic::~EjUdcDic() {
    if (file_) std::fclose(file_);
}

int EjUdcDic::get_rec(_DIC_REC& rec) {
    clearHeader(rec);
    if (!file_) return -10;
    if (remaining_ <= 0) return -13;
    // The length of a record is not known before its header is read, so a full buffer or the rest
    // of the file is asked for; the bytes beyond the record are read again next time.
    const int want = static_cast<int>(std::min<long>(remaining_, static_cast<long>(sizeof rec)));
    const int n = ISAM_seekread0(position_, &rec, want, 1, file_);
    const bool wasFirst = first_;
    first_ = false;
    if (n < 16) {
        clearHeader(rec);
        // Fewer than 16 bytes do not even fill the header. At the start that means a file of the
        // wrong kind (-8), later a broken read (-2).
        return wasFirst ? -8 : -2;
    }
    if (check_dicrec(rec.header, rec.pool) != 0 ||
        16 + dicstore::RecView{&rec}.poolLength() > n) {
        clearHeader(rec);
        return -8;
    }
    // A record takes its 16-byte header plus its pool: a pool of 100 bytes moves the position by
    // 116.
    const long step = 16 + dicstore::RecView{&rec}.poolLength();
    position_ += step;
    remaining_ -= step;
    return 0;
}

}  // namespace wb::dicej
