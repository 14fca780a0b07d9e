// Copying, converting, appending and printing JE data files.

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "jd_internal.h"
#include "le_bytes.h"
#include "read_cache.h"
#include "srctool_internal.h"
#include "wb/dicje/code.h"
#include "wb/dicje/jd.h"

namespace {

using wb::dicje::detail::openDataOnly;
using wb::dicje::detail::scanRecords;

// Writes the records of one JE data file into another, and prints a file's records as text. A
// plain copy takes the source's code table along and moves record bytes unchanged; converting or
// appending keeps the target's own table, so rebuild renumbers the codes. Either way the source is
// opened first, scanRecords hands over one record at a time, jd_write stores it, and the result of
// jd_close counts towards success. These calls return -2 when the source cannot be opened, -1 when
// the target cannot, and -3 for a failed write or lack of memory.
constexpr int kFixed = 16;

// Owns a source opened by openDataOnly: the destructor closes the stream and frees the read cache,
// so the early returns of both users release them.
struct DataOnly {
    JdFile f{};
    ~DataOnly() {
        if (f.fp) std::fclose(f.fp);
        wb::dicje::detail::freeReadCache(f.readCache);
    }
};

// The record rebuilt for the target: codes through global codes to the target's numbers,
// integers unchanged, blocks whole. Empty when the record cannot be rebuilt.
std::vector<unsigned char> rebuild(JdFile* target, JdRecord* r) {
    std::vector<unsigned char> out;
    const size_t hl = r->bytes[4];
    // The header must cover the 16 fixed bytes and stay inside the record: a length of 15, or of
    // 40 in a record of 30, gives an empty result. The texts after the fixed bytes are copied as
    // they are, since their offsets count from the record's start and still hold.
    if (hl < kFixed || hl > r->len) return out;
    out.assign(r->bytes, r->bytes + hl);
    const int pos = jdr_cc(r, r->bytes[5]);
    const int it = jdr_cc(r, r->bytes[6]);
    const int lp = jdr_encode_enum0(target, pos);
    const int li = jdr_encode_enum0(target, it);
    // Each field is one byte, so a target number above 255 cannot be stored.
    if (lp < 0 || lp > 255 || li < 0 || li > 255) return {};
    out[5] = (unsigned char)lp;
    out[6] = (unsigned char)li;
    r->cursor = r->bytes + hl;
    unsigned char buf[16];
    for (;;) {
        int value = 0;
        std::string block;
        const int type = wb::dicje::detail::nextValue(r, &value, &block);
        if (type == JD_END) break;
        if (type < 0) return {};
        unsigned char* e = buf;
        if (type == JD_CODE) {
            e = jdr_encode_enum(target, value, buf);
            if (!e) return {};
        } else if (type == JD_INT) {
            e = jdr_encode_int(value, buf);
        } else {
            // The whole block: never cut, whatever its length.
            std::vector<unsigned char> tmp(block.size() + 8);
            unsigned char* te = jdr_encode_block(block.data(), int(block.size()), tmp.data());
            out.insert(out.end(), tmp.data(), te);
            continue;
        }
        out.insert(out.end(), buf, e);
    }
    if (out.size() > 0xFFFE) return {};
    return out;
}

int convertInto(const char* target, const char* source, const char* mode) {
    std::lock_guard lock(wb::dicje::toolMutex());
    DataOnly src;
    if (!openDataOnly(&src.f, source)) return -2;
    auto dst = std::make_unique<JdFile>();
    if (!jd_open(dst.get(), target, mode, 0, 1, 0)) return -1;
    bool ok = true;
    scanRecords(&src.f, [&](JdRecord* r) {
        auto rec = rebuild(dst.get(), r);
        // A record that rebuild returns empty is passed over without clearing ok, so the result
        // can be 0 although the target received fewer records.
        if (!rec.empty() && jd_write(dst.get(), rec.data(), int(rec.size())) != 0) ok = false;
    });
    if (jd_close(dst.get()) != 0) ok = false;
    return ok ? 0 : -3;
}

}  // namespace

extern "C" {

int jd_copy(const char* target, const char* source) {
    try {
        std::lock_guard lock(wb::dicje::toolMutex());
        DataOnly src;
        if (!openDataOnly(&src.f, source)) return -2;
        auto dst = std::make_unique<JdFile>();
        if (!jd_open(dst.get(), target, "w", 0, 1, 0)) return -1;
        std::memcpy(dst->header + 20, src.f.header + 20, 64);
        dst->headerDirty = 1;
        bool ok = true;
        // The source's code table replaces the target's, so local numbers keep their meaning.
        if (src.f.codePos) {
            std::vector<unsigned char> table(JD_CODE_RECORD_SIZE);
            // The table is written through the stream, not the cache, so the cached bytes of that
            // range are dropped first. reloadCodeTable then renews the maps, and all of this comes
            // before the first jd_write.
            wb::dicje::detail::dropCached(dst->readCache, dst->dataOffset + dst->codePos, int64_t(table.size()));
            if (fseeko(src.f.fp, off_t(src.f.dataOffset + src.f.codePos), SEEK_SET) != 0 ||
                std::fread(table.data(), 1, table.size(), src.f.fp) != table.size() ||
                fseeko(dst->fp, off_t(dst->dataOffset + dst->codePos), SEEK_SET) != 0 ||
                std::fwrite(table.data(), 1, table.size(), dst->fp) != table.size() || std::fflush(dst->fp) != 0 ||
                !wb::dicje::detail::reloadCodeTable(dst.get())) {
                ok = false;
            }
        }
        scanRecords(&src.f, [&](JdRecord* r) {
            // The visitor returns nothing and so cannot stop the scan; after a failure the
            // remaining records are visited and ignored.
            if (!ok) return;
            std::vector<unsigned char> rec(r->bytes, r->bytes + r->len);
            if (jd_write(dst.get(), rec.data(), int(rec.size())) != 0) ok = false;
        });
        if (std::ferror(src.f.fp)) ok = false;
        if (jd_close(dst.get()) != 0) ok = false;
        return ok ? 0 : -3;
    } catch (const std::bad_alloc&) {
        return -3;
    }
}

int jd_convert(const char* target, const char* source) {
    try {
        return convertInto(target, source, "w");
    } catch (const std::bad_alloc&) {
        return -3;
    }
}

int jd_append(const char* target, const char* source) {
    try {
        return convertInto(target, source, "u");
    } catch (const std::bad_alloc&) {
        return -3;
    }
}

int jd_dis_compile(JdFile* file) { return wb::dicje::disCompile(file, stdout); }

}  // extern "C"

namespace wb::dicje {

// A value that cannot be read ends only its own record: what was gathered before it is still
// printed and the scan goes on. Returns -1 for a null argument or closed file, -1000 when memory
// runs out.
int disCompile(JdFile* f, FILE* out) {
    std::lock_guard lock(toolMutex());
    if (!f || !f->fp || !out) return -1;
    try {
        scanRecords(f, [&](JdRecord* r) {
            const unsigned char* b = r->bytes;
            auto text = [&](unsigned off) -> std::string {
                // Without the search for a zero byte inside the record, the string could run on
                // past its end.
                if (off < kFixed || off >= r->len || !std::memchr(b + off, '\0', r->len - off)) return "";
                return reinterpret_cast<const char*>(b + off);
            };
            std::string s = "*\nJWORD\t\"" + text(b[8]) + "\"";
            if (b[9]) s += "\nJYOMI\t\"" + text(b[9]) + "\"";
            for (int i = 10; i < 16 && b[i]; ++i) s += "\nJIKEIGO\t\"" + text(b[i]) + "\"";
            for (int field : {5, 6}) {
                const int code = jdr_cc(r, b[field]);
                const char* name = code ? cd_get_name_bycode(code) : nullptr;
                if (name) s += "\n" + std::string(name);
            }
            int indent = 4;
            for (;;) {
                int value = 0;
                std::string block;
                const int type = detail::nextValue(r, &value, &block);
                if (type == JD_END || type < 0) break;
                if (type == JD_CODE) {
                    // An end code moves back before its name is printed and a begin code moves in
                    // afterwards, so a pair lines up: begin at 4, contents at 8, end at 4 again.
                    if (value == VAL_pattern_end || value == VAL_jkaku_end || value == VAL_yaku_end ||
                        value == VAL_ekaku_end)
                        indent = std::max(0, indent - 4);
                    const CdInfo* info = cd_get_info_bycode(value);
                    std::string name = "?";
                    if (!info) {
                        std::fprintf(stderr, "Error: code %d unknown\n", value);
                    } else if (*info->value->jname) {
                        name = info->value->jname;
                    } else if (*info->value->name) {
                        name = info->value->name;
                    }
                    s += "\n" + std::string(size_t(indent), ' ') + name;
                    if (value == VAL_pattern_begin || value == VAL_jkaku_begin || value == VAL_yaku_begin ||
                        value == VAL_ekaku_begin)
                        indent += 4;
                } else if (type == JD_INT) {
                    s += "\t" + std::to_string(value);
                } else {
                    s += "\t\"" + block + "\"";
                }
            }
            s += "\n";
            std::fputs(s.c_str(), out);
        });
    } catch (const std::bad_alloc&) {
        return -1000;
    }
    return 0;
}

}  // namespace wb::dicje
