/*
 * Serves user dictionaries to C callers through integer handles, each an index into a process-wide
 * table of open stores. A call checks its arguments, takes the table's mutex, looks up the store
 * and passes the work on, so a store behind a handle is used only with that mutex held. Reading
 * calls mostly refresh the store first, to see commits made by other writers. New source lines go
 * through checkEntryText before they are put, and a walk over the headwords keeps its place in a
 * cursor per handle, from ISAM_gettop through repeated ISAM_getnext.
 */
#include "wb/dicstore/dic_api.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "wb/dicstore/dic_rec.h"
#include "wb/engine/gramtbl.h"
#include "wb/dicstore/source_line.h"
#include "wb/dicstore/store.h"

using namespace wb::dicstore;

namespace {

// Where a walk with ISAM_gettop/ISAM_getnext stands: the records of one headword.
struct Cursor {
    // The headword whose records are held. It is also the key from which the next headword is
    // sought, so it must outlast the records.
    std::string headword;
    std::vector<_DIC_REC> records;
    // Index in records of the one to hand out next; equal to the size when this headword is used
    // up.
    size_t next = 0;
};

// One mutex guards all the fields. It is not recursive, so a function that holds it must not call
// another exported function that locks it.
struct Registry {
    std::mutex mutex;
    // Slots are emptied but never erased, because removing one would shift the handles after it.
    std::vector<std::unique_ptr<Store>> handles;  // index = handle; null = free
    std::map<int, Cursor> cursors;
    std::string systemDictionary;
};

// A function-local static is built on first use, and the language makes that first use
// thread-safe.
Registry& registry() {
    static Registry r;
    return r;
}

// The store of a handle; the caller holds the registry's mutex.
Store* storeOf(int handle) {
    auto& r = registry();
    if (handle < 0 || static_cast<size_t>(handle) >= r.handles.size()) return nullptr;
    return r.handles[static_cast<size_t>(handle)].get();
}

// Copies text with a closing NUL and reports the bytes needed in *size, on success and when the
// buffer is missing or too small. A text of 5 bytes needs 6: with *size 5 nothing is copied, *size
// becomes 6 and kErrTooSmall is returned, so a caller can ask for the size with a null buffer and
// call again.
int copyText(std::string_view text, int* size, char* buffer) {
    const long needed = static_cast<long>(text.size()) + 1;
    if (!size) return kErrBadHandle;
    // Checked before the narrowing to int below; *size is left as it was in this case.
    if (needed > INT_MAX) return kErrTooSmall;
    if (!buffer || *size < needed) {
        *size = static_cast<int>(needed);
        return kErrTooSmall;
    }
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    *size = static_cast<int>(needed);
    return kOk;
}

}  // namespace

namespace wb::dicstore {
// Stores text as the headword's whole entry, as given and without checkEntryText. An empty text
// means deletion, and deleting a headword that is not there counts as success rather than
// kErrNotFound.
int replaceLines(int handle, const char* headword, std::string_view text) {
    std::lock_guard lock(registry().mutex);
    Store* s = storeOf(handle);
    if (!s || !headword) return kErrBadHandle;
    if (!s->writable()) return kErrReadOnly;
    if (text.empty()) return s->contains(headword) ? s->del(headword) : kOk;
    return s->put(headword, text);
}

int beginBatch(int handle) {
    std::lock_guard lock(registry().mutex);
    Store* s = storeOf(handle);
    if (!s) return kErrBadHandle;
    if (!s->writable()) return kErrReadOnly;
    // A second begin joins the batch already open, so changes staged so far are kept.
    if (!s->inBatch()) s->begin();
    return kOk;
}

// Success without a batch, so a caller may commit without tracking whether one was begun.
int commitBatch(int handle) {
    std::lock_guard lock(registry().mutex);
    Store* s = storeOf(handle);
    if (!s) return kErrBadHandle;
    return s->inBatch() ? s->commit() : kOk;
}

// Both stores are looked up and used under one lock, so neither handle can be closed during the
// copy.
int takeRecords(int handle, int from) {
    std::lock_guard lock(registry().mutex);
    Store* s = storeOf(handle);
    const Store* source = storeOf(from);
    if (!s || !source) return kErrBadHandle;
    return s->takeRecordsOf(*source);
}

void setSystemDictionaryPath(const char* path) {
    std::lock_guard lock(registry().mutex);
    registry().systemDictionary = path ? path : "";
}
}  // namespace wb::dicstore

extern "C" {

int DIC_init(const char* systemFolder, int) {
    // The grammar table names the parts of speech of listings; a missing one leaves "other".
    if (systemFolder && *systemFolder) load_gramtbl((std::string(systemFolder) + "/sys/rules").c_str());
    return 0;
}
int DIC_end(void) { return 0; }
int init_dispform(void) { return 0; }
int end_dispform(void) { return 0; }
int gendat_init(const char*) { return 0; }
int gendat_term(void) { return 0; }

int DIC_getkind(const char* path) {
    if (!path) return kErrNoFile;
    std::string sys;
    {
        // The path is copied out so that the file is examined without holding up calls on other
        // handles.
        std::lock_guard lock(registry().mutex);
        sys = registry().systemDictionary;
    }
    return kindOf(path, sys);
}

// Returns the new handle (0 or more) or a negative code. Modes 0, 1 and 2 create, open for writing
// and open for reading; share is only checked for its range. The extension may be null, empty or
// .udc in any letter case.
int DIC_open1(int mode, const char* path, int share, const char* extension,
              const char* userVersion) {
    if (!path || !*path) return kErrNoFile;
    if (mode < 0 || mode > 2 || share < 0 || share > 2) return kErrBadHandle;
    if (extension && *extension && ::strcasecmp(extension, ".udc") != 0) return kErrNoFile;
    const Access access = mode == 0 ? Access::Create : mode == 1 ? Access::ReadWrite : Access::ReadOnly;
    // A missing or empty version asks for an option dictionary, which carries none.
    const bool bare = !userVersion || !*userVersion;
    std::unique_ptr<Store> store;
    // Opened before the mutex is taken, so a slow opening does not block other handles. Until it
    // has a slot the store belongs to this function, and an error return closes it.
    int rc = Store::open(path, access, bare, store);
    if (rc != kOk) return rc;
    if (mode == 0 && !bare && store->userVersion() != userVersion) {
        rc = store->setUserVersion(userVersion);
        if (rc != kOk) return rc;
    }
    std::lock_guard lock(registry().mutex);
    auto& handles = registry().handles;
    // The lowest free slot is reused: with handles 0, 1 and 2 open and 1 closed, the next opening
    // gets 1. A caller must therefore drop a handle once it is closed.
    for (size_t i = 0; i < handles.size(); ++i) {
        if (!handles[i]) {
            handles[i] = std::move(store);
            return static_cast<int>(i);
        }
    }
    handles.push_back(std::move(store));
    return static_cast<int>(handles.size() - 1);
}

int DIC_setuserver(int handle, const char* userVersion) {
    std::lock_guard lock(registry().mutex);
    Store* s = storeOf(handle);
    if (!s || !userVersion) return kErrBadHandle;
    // An unchanged version is not written again, which spares a commit.
    if (s->userVersion() == userVersion) return kOk;
    return s->setUserVersion(userVersion);
}

int DIC_close(int handle) {
    // Declared outside the locked block so that the store is destroyed after the mutex is
    // released; its closing work then delays no other call.
    std::unique_ptr<Store> closing;
    {
        std::lock_guard lock(registry().mutex);
        if (!storeOf(handle)) return kErrBadHandle;
        closing = std::move(registry().handles[static_cast<size_t>(handle)]);
        // The slot may be reused, and a new dictionary must not continue the old one's walk.
        registry().cursors.erase(handle);
    }
    return kOk;  // the store writes its key and releases its lock as it goes
}

int DIC_reopen(int handle) {
    std::lock_guard lock(registry().mutex);
    Store* s = storeOf(handle);
    if (!s) return kErrBadHandle;
    return s->refresh();
}

int DIC_isprotected(int handle) {
    std::lock_guard lock(registry().mutex);
    Store* s = storeOf(handle);
    if (!s) return kErrBadHandle;
    return s->isProtected() ? 1 : 0;
}

int DIC_getinfo(int handle, int32_t* info) {
    std::lock_guard lock(registry().mutex);
    Store* s = storeOf(handle);
    if (!s || !info) return kErrBadHandle;
    s->refresh();
    // Counts beyond the 32-bit range are reported as INT32_MAX instead of wrapping.
    info[0] = static_cast<int32_t>(std::min<uint64_t>(s->headwordCount(), INT32_MAX));
    info[1] = static_cast<int32_t>(std::min<uint64_t>(s->translationCount(), INT32_MAX));
    return kOk;
}

int DIC_getdesc2(int handle, int size, char* buffer) {
    std::lock_guard lock(registry().mutex);
    Store* s = storeOf(handle);
    if (!s || !buffer || size <= 0) return kErrBadHandle;
    s->refresh();
    // copyText writes the needed size here, in a local, so the caller learns only that the buffer
    // was too small.
    int capacity = size;
    return copyText(s->description(), &capacity, buffer);
}

int DIC_setdesc2(int handle, const char* text) {
    std::lock_guard lock(registry().mutex);
    Store* s = storeOf(handle);
    if (!s || !text) return kErrBadHandle;
    // An option dictionary still open from its creation may be given its description; once
    // reopened it refuses.
    if (s->isProtected() && s->access() != Access::Create) return kErrReadOnly;
    // The limit is in bytes without the NUL: 255 pass, 256 give kErrTooSmall.
    if (std::strlen(text) > 255) return kErrTooSmall;
    return s->setDescription(text);
}

int DIC_getrec(int handle, const char* headword, int* size, char* buffer) {
    std::lock_guard lock(registry().mutex);
    Store* s = storeOf(handle);
    if (!s || !headword || !size) return kErrBadHandle;
    s->refresh();
    std::string_view text;
    // The view points into the store and lasts until its next change or refresh; the mutex is held
    // until copyText has finished with it.
    const int rc = s->view(headword, text);
    if (rc != kOk) return rc;
    return copyText(text, size, buffer);
}

// Takes no lock itself, because DIC_getrec does. The needed size is not passed back.
int DIC_get(int handle, const char* headword, int size, char* buffer) {
    int capacity = size;
    return DIC_getrec(handle, headword, &capacity, buffer);
}

// Replaces the headword's whole entry, where DIC_put adds to it. The lines are checked against no
// held ones, so a duplicate is an error only within text itself.
int DIC_putword(int handle, const char* headword, const char* text, long* count) {
    if (!headword || !*headword || !text) return kParseHeadword;
    std::string lines;
    const int rc = checkEntryText(headword, {}, text, lines);
    if (rc != 0) return rc;
    std::lock_guard lock(registry().mutex);
    Store* s = storeOf(handle);
    if (!s) return kErrBadHandle;
    if (!s->writable()) return kErrReadOnly;
    const int put = s->put(headword, lines);
    // Counted from the checked lines, which leave out comments: one comment and two translations
    // give 2.
    if (put == kOk && count) *count = static_cast<long>(sourceLines(lines).size());
    return put;
}

int DIC_delword(int handle, const char* headword) {
    std::lock_guard lock(registry().mutex);
    Store* s = storeOf(handle);
    if (!s || !headword) return kErrBadHandle;
    if (!s->writable()) return kErrReadOnly;
    return s->del(headword);
}

int DIC_del(int handle, const char* headword) { return DIC_delword(handle, headword); }

// Adds lines to the headword that the text itself names, keeping the lines already held.
int DIC_put(int handle, const char* text) {
    if (!text) return kParseNoTranslation;
    std::lock_guard lock(registry().mutex);
    Store* s = storeOf(handle);
    if (!s) return kErrBadHandle;
    if (!s->writable()) return kErrReadOnly;
    std::string headword;
    {
        std::string scratch;
        // A first pass only to learn the headword, which is needed before the held lines can be
        // fetched; its output is thrown away.
        const int rc = checkEntryText({}, {}, text, scratch, nullptr, &headword);
        if (rc != 0) return rc;
    }
    std::string held;
    if (s->get(headword, held) != kOk) held.clear();
    // checkEntryText appends, so starting from the held lines gives old and new together. If a
    // line fails, this copy is dropped and the store is unchanged.
    std::string lines = held;
    const int rc = checkEntryText(headword, held, text, lines);
    if (rc != 0) return rc;
    return s->put(headword, lines);
}

namespace {

// Hands out the next record of the walk, moving to the next headword when the current one's
// records are done. Holds the registry's mutex.
int walk(int handle, bool top, char* key, int size, _DIC_REC* rec, int* length) {
    Store* s = storeOf(handle);
    if (!s || !key || !rec) return kErrBadHandle;
    if (size < static_cast<int>(sizeof(_DIC_REC))) return kErrTooSmall;
    if (top) s->refresh();
    Cursor& c = registry().cursors[handle];
    if (top) {
        c = Cursor{};
    } else if (c.headword.empty() && c.records.empty()) {
        return 0;  // no walk begun, or past the end
    }
    // A loop rather than a test, because encodeRecords gives nothing for a headword with a line
    // too long for a record; such a headword is passed over.
    while (c.next >= c.records.size()) {
        std::string hw;
        // The first seek takes any headword from the empty key on; later ones ask for one strictly
        // greater, which works even if the current headword has since been deleted.
        const bool found = top && c.headword.empty() ? s->seek("", false, hw) : s->seek(c.headword, true, hw);
        top = false;
        if (!found) {
            // Clearing the cursor makes further ISAM_getnext calls return 0 until a new
            // ISAM_gettop.
            c = Cursor{};
            return 0;
        }
        std::string text;
        if (s->get(hw, text) != kOk) return kErrAccess;
        c.headword = hw;
        c.records = encodeRecords(hw, text);
        c.next = 0;
    }
    *rec = c.records[c.next++];
    // The number 2 as a little-endian 16-bit value: the offset in key at which the headword text
    // starts.
    key[0] = 2;
    key[1] = 0;
    std::memcpy(key + 2, c.headword.data(), c.headword.size());
    key[2 + c.headword.size()] = '\0';
    // Header plus used pool, not the full buffer: a pool length of 100 gives 116.
    if (length) *length = 16 + RecView{rec}.poolLength();
    return 1;
}

}  // namespace

int ISAM_gettop(int handle, char* key, int size, _DIC_REC* rec, int* length) {
    std::lock_guard lock(registry().mutex);
    return walk(handle, true, key, size, rec, length);
}

int ISAM_getnext(int handle, char* key, int size, _DIC_REC* rec, int* length) {
    std::lock_guard lock(registry().mutex);
    return walk(handle, false, key, size, rec, length);
}

int EJS_encodelineflush3(int handle, const char* headword, long* words, int* translations);

// Returns 1 if the text holds an ASCII letter or digit or a byte from 0x80 up, so "a-" gives 1
// while "--" and the empty string give 0.
int DIC_check_countable(const char* headword) {
    if (!headword) return 0;
    for (const char* p = headword; *p; ++p) {
        // isalnum is undefined for negative values, which a plain char can hold for Shift-JIS
        // bytes.
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 0x80 || std::isalnum(c)) return 1;
    }
    return 0;
}

// Parses the line only for its code, 0 when it is well formed; neither a handle nor the lock is
// needed.
int DIC_checksrc(const char* line) {
    if (!line) return kParseHeadword;
    SourceLine parsed;
    return parseSourceLine(line, parsed);
}

// Extracts the headword before the first unescaped bracket and returns its length without the NUL.
// A line starting "eat(v,*)" gives "eat" and 3, and needs a size of at least 4.
int EJS_getmidashi(const char* line, char* buffer, int size) {
    if (!line || !buffer || size <= 0) return kErrBadHandle;
    const std::string_view l(line);
    const size_t open = realPos(l, '(');
    if (open == std::string_view::npos) return kParseNoDivision;
    std::string_view raw = l.substr(0, open);
    while (!raw.empty() && (raw.front() == ' ' || raw.front() == '\t')) raw.remove_prefix(1);
    while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\t')) raw.remove_suffix(1);
    const std::string head = removeBackslash(raw);
    if (head.empty()) return kParseHeadword;
    if (static_cast<int>(head.size()) + 1 > size) return kErrTooSmall;
    std::memcpy(buffer, head.data(), head.size());
    buffer[head.size()] = '\0';
    return static_cast<int>(head.size());
}

}  // extern "C"

namespace wb::dicstore {
std::string& pendingAddLines();
}

extern "C" int EJS_encodelineflush3(int handle, const char* headword, long* words, int* translations) {
    // Zeroed before any check, so a call that fails leaves both counts at 0.
    if (words) *words = 0;
    if (translations) *translations = 0;
    if (!headword || !*headword) return kParseHeadword;
    // A copy of the waiting lines, taken before the mutex and used for both the check and the
    // count.
    const std::string adding = wb::dicstore::pendingAddLines();
    std::lock_guard lock(registry().mutex);
    Store* s = storeOf(handle);
    if (!s) return kErrBadHandle;
    if (!s->writable()) return kErrReadOnly;
    std::string held;
    const bool isNew = s->get(headword, held) != kOk;
    if (isNew) held.clear();
    std::string lines = held;
    int bad = 0;
    const int rc = checkEntryText(headword, held, adding, lines, &bad);
    if (rc != 0) return rc;
    const int put = s->put(headword, lines);
    if (put != kOk) return put;
    if (words) *words = isNew ? 1 : 0;
    if (translations) *translations = static_cast<int>(sourceLines(adding).size());
    return 0;
}

// Compares the record's last line with its earlier ones and with those held for its headword.
// Lines that do not parse take no part.
extern "C" int DIC_checkrecord(int handle, const _DIC_REC* rec) {
    // This must come first: the view below follows the offsets in the header without checking
    // them.
    if (!rec || checkRecord(rec->header, rec->pool) != 0) return kParseWrong;
    const RecView v{rec};
    if (v.entries() == 0) return 0;
    SourceLine last;
    if (parseSourceLine(v.sourceLine(v.entries() - 1), last) != 0) return 0;
    std::vector<SourceLine> earlier;
    // Stops before the last entry: with three entries, 0 and 1 are collected and 2 is the one
    // compared.
    for (int i = 0; i + 1 < v.entries(); ++i) {
        SourceLine l;
        if (parseSourceLine(v.sourceLine(i), l) == 0) earlier.push_back(std::move(l));
    }
    {
        std::lock_guard lock(registry().mutex);
        Store* s = storeOf(handle);
        if (!s) return kErrBadHandle;
        s->refresh();
        std::string held;
        if (s->get(std::string(v.headword()), held) == kOk) {
            for (std::string_view line : sourceLines(held)) {
                SourceLine l;
                if (parseSourceLine(line, l) == 0) earlier.push_back(std::move(l));
            }
        }
    }
    // The parsed lines own their strings, so they can be compared after the mutex is released.
    for (const SourceLine& l : earlier)
        if (sameLine(l, last)) return 1;
    return 0;
}
