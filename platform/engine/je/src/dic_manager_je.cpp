/*
 * Gives the dictionary tool IEGDic objects for JE user dictionaries through a C interface. A
 * handle owns the objects it opens; each one reads and writes through a slot taken for one
 * operation, or through a CUserDicBuf bound to the same base path. The lock of LexshiftSlots is
 * taken before a slot is used and is recursive, so a method holding it can call others that take
 * it again. An object also carries a getrecord cursor and cached counts, which compile, delrecord
 * and takeRecordsOf reset when they succeed. Import runs from the source text through Lexshift's
 * reader to storeEntry, which writes each record; export walks headwords and rows back into text.
 */
#include "wb/engine/je/dic_manager_je.h"

#include <algorithm>
#include <cstring>
#include <strings.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "wb/dicje/jd.h"
#include "wb/dicje/je_source.h"
#include "wb/dicje/srctool.h"
#include "wb/dicje/ud.h"
#include "wb/dicje/uijd.h"
#include "wb/engine/common/sjis_text.h"
#include "wb/engine/je/lexshift_slots.h"
#include "wb/engine/je/user_dic_buf.h"

namespace fs = std::filesystem;

namespace wb::engine::je {

namespace {

// Codes of IEGDic (wb/dicej/egdic.h).
constexpr int kBadName = -1;
constexpr int kInvalid = -2;
// Also the answer of operations this kind of dictionary refuses in every mode, such as clear.
constexpr int kReadOnly = -4;
// Ends a getrecord walk; it is not a failure and is not stored in error_.
constexpr int kNoMore = -13;
// Covers bad arguments and also a buffer that is too small, so callers cannot tell the two apart
// by the code alone.
constexpr int kOther = -16;

// The extension in any letter case: the store finds "Alpha.JDC" from the base "Alpha".
std::string withoutExtension(std::string p) {
    // Something must remain before the extension: "Alpha.JDC" becomes "Alpha", while a path that
    // is just ".jdc" is kept whole.
    if (p.size() > 4 && strcasecmp(p.c_str() + p.size() - 4, ".jdc") == 0) p.resize(p.size() - 4);
    return p;
}

// The data file of a dictionary as the store opens it.
std::string dataFile(const std::string& base) {
    const char* p = jdm_makename(base.c_str(), ".jdc");
    return p ? p : base + ".jdc";
}

// size counts the terminating NUL, so a text of 5 bytes needs 6. A text that does not fit is
// refused with -16 and an empty buffer, not cut, because a cut could split a two-byte character.
int copyText(const std::string& text, char* buffer, int size) {
    if (!buffer || size <= 0) return kOther;
    if (int(text.size()) + 1 > size) {
        buffer[0] = '\0';
        return kOther;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return 0;
}

// The part-of-speech code of a row's head "*headword/POS/[type/]" (a headword holds no "/").
std::string posOf(const std::string& head) {
    // "/" cannot be the second byte of a Shift-JIS character, so a byte search is enough. For
    // "*neko/N/UL/" the slashes found are at 5 and 7 and the result is "N"; without a second slash
    // the rest of the text is taken, and without any the result is empty.
    const std::size_t slash = head.find('/');
    if (slash == std::string::npos) return {};
    const std::size_t end = head.find('/', slash + 1);
    return head.substr(slash + 1, end == std::string::npos ? std::string::npos : end - slash - 1);
}

// One open user dictionary. It keeps no slot between calls, only paths, cursor, counts and log, so
// several objects on the same dictionary can exist at once, each with its own cursor and counts.
class JeUserDic : public IEGDic {
public:
    // The access kind is the remainder of mode by 8, so modes that differ by 8 give the same
    // access; dicmode still returns the full value.
    JeUserDic(std::string path, std::string base, int mode)
        : path_(std::move(path)), base_(std::move(base)), mode_(mode),
          readOnly_(mode % 8 == EGDicConst::READONLY) {
        buf_.Init("", base_);
    }
    ~JeUserDic() override { closeLog(); }

    int compile(const char* path, DicProcCallback cb, DicProcInfo_t& info,
                EGDicConst::DIC_SRCFILE_TYPE type) override;
    int decompile(const char* path, DicProcCallback cb, DicProcInfo_t& info,
                  EGDicConst::DIC_SRCFILE_TYPE type) override;
    // Opens the log for appending and owns it. A null or empty path just ends logging and counts
    // as success.
    int set_logfile(const char* path) override {
        closeLog();
        if (!path || !*path) return 0;
        log_ = std::fopen(path, "a");
        ownLog_ = log_ != nullptr;
        return log_ ? 0 : kBadName;
    }
    // The caller keeps ownership of this stream: closeLog drops the pointer without closing it, so
    // the stream must stay open until another log is set or the object is gone.
    int set_logfile(FILE* file) override {
        closeLog();
        log_ = file;
        return 0;
    }
    // Joining and clearing are refused even in a writable mode; records change through compile,
    // delrecord and takeRecordsOf.
    int concat(const char*, DicProcCallback, DicProcInfo_t&) override { return kReadOnly; }
    int concat(const IEGDic*, DicProcCallback, DicProcInfo_t&) override { return kReadOnly; }
    int clear() override { return kReadOnly; }

    // Search answers the number of rows, one per translation, so the sum over the headwords is the
    // translation count. If one headword fails, including with rows that exceed kSearchSize, both
    // counts go back to -1, so no partial total is kept.
    int count() override {
        std::lock_guard lock(LexshiftSlots::shared().mutex());
        SlotUse use(base_, false);
        if (use.slot() < 0) return error_ = kInvalid;
        words_ = 0;
        translations_ = 0;
        for (const auto& h : LexshiftSlots::shared().headwords(use.slot())) {
            ++words_;
            std::vector<char> rows(CUserDicBuf::kSearchSize);
            const int n = buf_.Search(toSjis(h).c_str(), rows.data(), int(rows.size()));
            if (n < 0) {
                words_ = translations_ = -1;
                return error_ = kInvalid;
            }
            translations_ += n;
        }
        return 0;
    }
    // Counts on first use and then answers from the cache. A failed count shows as 0 here and is
    // tried again at the next call, since the cached value stays negative.
    int wordnum() override {
        if (words_ < 0) count();
        return std::max(words_, 0);
    }
    int yakunum() override {
        if (translations_ < 0) count();
        return std::max(translations_, 0);
    }
    int set_desc(const char* text) override {
        if (readOnly_) return kReadOnly;
        if (!text) return kOther;
        std::lock_guard lock(LexshiftSlots::shared().mutex());
        return uijd_set_dicdesc(base_.c_str(), text) == 0 ? 0 : (error_ = kInvalid);
    }
    // Reads into a scratch buffer of at least 256 bytes first, so a caller's smaller buffer gets
    // -16 and an empty text instead of a shortened description. Being const, it cannot record its
    // failure in error_.
    int get_desc(char* buffer, int size) const override {
        if (!buffer || size <= 0) return kOther;
        buffer[0] = '\0';
        std::lock_guard lock(LexshiftSlots::shared().mutex());
        std::vector<char> text(std::max(size, 256), '\0');
        if (uijd_get_dicdesc(base_.c_str(), int(text.size()), text.data()) < 0) return kInvalid;
        return copyText(text.data(), buffer, size);
    }
    int dicname(char* buffer, int size) const override { return copyText(path_, buffer, size); }
    int dicmode() const override { return mode_; }
    // Agrees with dictionaryKind, where 2 is a user dictionary; EGDicManagerJE_open admits no
    // other kind.
    int dickind() const override { return 2; }

    // The next entry line (from 0: the first), -13 after the last, -16 when it does not fit
    // (the cursor stays, so a larger buffer gets the same line).
    int getrecord(long from, int, char* buffer, int size) override {
        // from is not a position: 0 restarts the walk with a new list of headwords, and any other
        // value continues at the cursor. A first call with a value other than 0 finds an empty
        // list and gets -13.
        if (!buffer || size <= 0) return kOther;
        buffer[0] = '\0';
        std::lock_guard lock(LexshiftSlots::shared().mutex());
        if (from == 0) {
            SlotUse use(base_, false);
            if (use.slot() < 0) return error_ = kInvalid;
            headwords_.clear();
            for (const auto& h : LexshiftSlots::shared().headwords(use.slot()))
                headwords_.push_back(toSjis(h));
            word_ = 0;
            row_ = 1;
        }
        // Rows are asked for from 1 until one is missing, then the next headword starts again at
        // 1. Two headwords with 2 and 1 rows give lines numbered 1, 2 and 1, then -13. A headword
        // deleted since the list was made has no row 1 and is passed over.
        while (word_ < headwords_.size()) {
            CUserDicBuf::SourceStrings src;
            if (!buf_.GetSelectedSource(headwords_[word_].c_str(), row_, src)) {
                ++word_;
                row_ = 1;
                continue;
            }
            const std::string line = headwords_[word_] + "\t" + posOf(src.GetHead()) + "\t" +
                                     src.GetTranslation() + "\t" + std::to_string(row_);
            if (copyText(line, buffer, size) != 0) return kOther;
            ++row_;
            return 0;
        }
        return kNoMore;
    }

    // Deletes the entries the lines name (headword and row number, as getrecord gives them).
    int delrecord(int, const char* const* lines, int count) override {
        if (readOnly_) return kReadOnly;
        // Grouped by headword, because row numbers count within one headword and deleting a row
        // shifts only the later rows of that headword.
        std::map<std::string, std::vector<int>> rows;
        for (int i = 0; lines && i < count; ++i) {
            if (!lines[i]) continue;
            const std::string line = lines[i];
            const std::size_t tab = line.find('\t');
            const std::size_t last = line.rfind('\t');
            // A line needs two separate tabs, one ending the headword and one before the row
            // number; others are skipped. A row number that is not numeric reads as 0 and is
            // dropped below.
            if (tab == std::string::npos || last == tab) continue;
            const int row = std::atoi(line.c_str() + last + 1);
            if (row > 0) rows[line.substr(0, tab)].push_back(row);
        }
        std::lock_guard lock(LexshiftSlots::shared().mutex());
        for (auto& [headword, numbers] : rows) {
            // From the last row down, so the rows still to delete keep their numbers.
            std::sort(numbers.rbegin(), numbers.rend());
            // Lines naming rows 2, 5 and 2 are sorted to 5, 2, 2 and reduced to 5, 2. Without this
            // the repeated 2 would delete the row that had moved into its place.
            numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
            for (const int row : numbers) {
                CUserDicBuf::SourceStrings src;
                CUserDicBuf::ErrorInfo error;
                // Fetching is what makes the row DeleteOne's target, so it must come directly
                // before the deletion. A row that no longer exists is skipped and is not an error.
                if (!buf_.GetSelectedSource(headword.c_str(), row, src)) continue;
                if (buf_.DeleteOne(headword.c_str(), error) != 0) return error_ = -3;
            }
        }
        words_ = translations_ = -1;
        return 0;
    }
    int geterror() const override { return error_; }

    // Every record replaced by those of from, the description kept. The data file is swapped
    // whole, so a failure leaves the records as they were.
    int takeRecordsOf(JeUserDic& from);

private:
    // Closes only a stream opened here by path; a stream handed in by the caller is merely
    // forgotten.
    void closeLog() {
        if (ownLog_ && log_) std::fclose(log_);
        log_ = nullptr;
        ownLog_ = false;
    }

    // path_ is the path as the caller gave it, for dicname; base_ is without ".jdc" and is what
    // the store and the slots go by.
    std::string path_, base_;
    int mode_;
    bool readOnly_;
    CUserDicBuf buf_;
    // The last -2 or -3 that was recorded. Success does not clear it, and codes such as -4 and -16
    // are returned without being stored.
    int error_ = 0;
    // Cached totals, -1 while not counted. Changes made through another object on the same
    // dictionary do not reset them.
    int words_ = -1, translations_ = -1;
    std::vector<std::string> headwords_;  // Shift-JIS, as getrecord walks them
    std::size_t word_ = 0;
    int row_ = 1;
    FILE* log_ = nullptr;
    bool ownLog_ = false;
};

int JeUserDic::takeRecordsOf(JeUserDic& from) {
    if (readOnly_) return kReadOnly;
    auto& slots = LexshiftSlots::shared();
    std::lock_guard lock(slots.mutex());
    const std::string data = dataFile(base_), index = base_ + ".idx";
    const std::string fromData = dataFile(from.base_), fromIndex = from.base_ + ".idx";
    std::error_code ec;
    // Compares the files themselves, so two spellings of one path, or a link, are also recognised
    // as the same dictionary and refused.
    if (fs::equivalent(data, fromData, ec)) return kOther;
    if (uijd_dickind(base_.c_str()) != 1 || uijd_dickind(from.base_.c_str()) != 1) return error_ = kInvalid;
    // Either dictionary open in a slot is closed (so its files are complete) and opened again
    // once the files are in place, so whoever holds it reads the new records.
    std::vector<std::string> reopen;
    for (const std::string* base : {&base_, &from.base_})
        if (const int slot = slots.find(*base); slot >= 0) {
            slots.close(slot);
            reopen.push_back(*base);
        }
    // Reopens on every way out, early returns and exceptions included. It is declared after the
    // lock and after the list it refers to, so it runs while the lock is still held and the list
    // still exists.
    struct Reopen {
        std::vector<std::string>& bases;
        ~Reopen() {
            for (const auto& b : bases) LexshiftSlots::shared().open(b);
        }
    } reopener{reopen};
    // The description to keep is written into the source dictionary before its data file is
    // copied, so the source itself also has this description afterwards.
    std::vector<char> desc(256, '\0');
    if (uijd_get_dicdesc(base_.c_str(), int(desc.size()), desc.data()) < 0) return error_ = kInvalid;
    const std::string newData = data + ".new", newIndex = index + ".new";
    // Both removals overwrite ec, so a caller has to test ec before calling this.
    const auto discard = [&] {
        fs::remove(newData, ec);
        fs::remove(newIndex, ec);
    };
    // The copies sit beside the dictionary, so each is put in place by one rename.
    // The description travels in the data file's header.
    if (uijd_set_dicdesc(from.base_.c_str(), desc.data()) != 0 ||
        !fs::copy_file(fromData, newData, fs::copy_options::overwrite_existing, ec) ||
        !fs::copy_file(fromIndex, newIndex, fs::copy_options::overwrite_existing, ec)) {
        discard();
        return error_ = -3;
    }
    // The data file goes first: if this rename fails, the old data file and its old index are both
    // still in place and still match.
    fs::rename(newData, data, ec);
    if (ec) {
        discard();
        return error_ = -3;
    }
    fs::rename(newIndex, index, ec);
    if (ec) {
        // The records are the new ones; their index is made again from them.
        fs::remove(newIndex, ec);
        auto work = std::make_unique<JdFile>();
        if (jd_make_idxfile(work.get(), base_.c_str(), 0) != 0) return error_ = -3;
    }
    // The headword list belongs to the old records. With it emptied, getrecord answers -13 until a
    // walk is started again with 0.
    words_ = translations_ = -1;
    headwords_.clear();
    word_ = 0;
    row_ = 1;
    return 0;
}

// The compilation under way on this thread: the reader's callback has no context of its own.
struct Compiling {
    int slot;
    DicProcCallback cb;
};
// Points to a Compiling on the stack of compile and is set only while the reader runs. storeEntry
// uses it without a null check, so it must not be called at any other time.
thread_local Compiling* tCompiling = nullptr;

// Called by the reader for each entry. A failed entry is not written but still reaches the
// progress callback, and a write that fails is counted in info->errors without stopping the run.
// The callback's answer goes back to the reader.
int storeEntry(UdRecord* rec, int, DicProcInfo_t* info, int failed) {
    Compiling& c = *tCompiling;
    if (!failed) {
        const char* head = ud_text(rec, rec->entries[0].headword);
        // The reader merged the dictionary's entries of the headword into the record.
        if (head && *head && uijd_write(c.slot, head, rec) != 1 && info) ++info->errors;
    }
    return c.cb && info ? c.cb(info) : 0;
}

// A tab- or comma-separated line (head, case pattern, translation) as a one-line source.
std::string sourceLine(const std::string& line, bool tabs) {
    std::string head(2048, '\0'), cases(2048, '\0'), translation(2048, '\0');
    const int n = tabs ? split_tsv_into_fields(line.c_str(), head.data(), 2048, cases.data(), 2048,
                                               translation.data(), 2048, nullptr)
                       : split_csv_into_fields(line.c_str(), head.data(), 2048, cases.data(), 2048,
                                               translation.data(), 2048, nullptr);
    if (n <= 0) return {};
    return std::string(head.c_str()) + " " + cases.c_str() + " =" + translation.c_str();
}

int JeUserDic::compile(const char* path, DicProcCallback cb, DicProcInfo_t& info,
                       EGDicConst::DIC_SRCFILE_TYPE type) {
    if (readOnly_) return kReadOnly;
    if (!path || !*path) return kBadName;
    std::ifstream in(path, std::ios::binary);
    if (!in) return kBadName;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (type == EGDicConst::TSV || type == EGDicConst::CSV) {
        std::string formal;
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t nl = text.find('\n', at);
            if (nl == std::string::npos) nl = text.size();
            std::string line = text.substr(at, nl - at);
            at = nl + 1;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // A line that does not split stays as it is, so the reader reports it.
            const std::string source = line.empty() ? line : sourceLine(line, type == EGDicConst::TSV);
            // Every input line gives exactly one output line, empty and unsplittable ones
            // included, so line numbers counted in the converted text match the user's file.
            formal += (source.empty() ? line : source) + "\n";
        }
        text = std::move(formal);
    }
    std::lock_guard lock(LexshiftSlots::shared().mutex());
    SlotUse use(base_, false);
    if (use.slot() < 0) return error_ = kInvalid;
    std::unique_ptr<UdRecord, void (*)(UdRecord*)> rec(ud_alloc(), ud_free);
    // The stream reads directly from text, which must stay unchanged until fclose. Empty text gets
    // no stream at all: the reader is skipped and the result is 0 with zero counts.
    FILE* src = text.empty() ? nullptr : fmemopen(text.data(), text.size(), "r");
    if (!rec || (!src && !text.empty())) return kOther;
    info = DicProcInfo_t{};
    int rc = 0;
    if (src) {
        Compiling c{use.slot(), cb};
        // The previous pointer is put back afterwards, so a progress callback that compiles
        // another dictionary on this thread does not disturb the outer run.
        Compiling* const outer = std::exchange(tCompiling, &c);
        rc = je_parse_dictionary_source(path, src, log_, use.slot(), rec.get(), storeEntry, 0, &info);
        tCompiling = outer;
        std::fclose(src);
    }
    // Reset after a failure too, because entries are written one at a time and those stored before
    // the reader stopped remain.
    words_ = translations_ = -1;
    if (rc == -3001) return -11;
    return rc == 0 ? 0 : kOther;
}

int JeUserDic::decompile(const char* path, DicProcCallback cb, DicProcInfo_t& info,
                         EGDicConst::DIC_SRCFILE_TYPE type) {
    if (!path || !*path) return kBadName;
    std::lock_guard lock(LexshiftSlots::shared().mutex());
    SlotUse use(base_, false);
    if (use.slot() < 0) return error_ = kInvalid;
    // The headwords are read before the output is opened, so a dictionary that cannot be opened
    // leaves an existing file at path untouched.
    const auto headwords = LexshiftSlots::shared().headwords(use.slot());
    FILE* out = std::fopen(path, "wb");
    if (!out) return kBadName;
    info = DicProcInfo_t{};
    int rc = 0;
    for (const auto& h : headwords) {
        const std::string key = toSjis(h);
        CUserDicBuf::SourceStrings src;
        for (int row = 1; rc == 0 && buf_.GetSelectedSource(key.c_str(), row, src); ++row) {
            // FORMAL: the one-line source; the separated types: its three parts.
            int written = 0;
            if (type == EGDicConst::TSV)
                written = concat_fields_to_tsv_file(out, src.GetHead().c_str(), src.GetPattern().c_str(),
                                                    src.GetTranslation().c_str(), nullptr);
            else if (type == EGDicConst::CSV)
                written = concat_fields_to_csv_file(out, src.GetHead().c_str(), src.GetPattern().c_str(),
                                                    src.GetTranslation().c_str(), nullptr);
            else
                written = std::fprintf(out, "%s %s =%s\n", src.GetHead().c_str(),
                                       src.GetPattern().c_str(), src.GetTranslation().c_str());
            if (written < 0) rc = -3;
            ++info.translations;
        }
        if (rc != 0) break;
        ++info.headwords;
        // A callback answer other than 0 ends the export: at the next headword the row loop does
        // not start and the break above is taken. The output is then removed like after a write
        // error.
        if (cb && cb(&info) != 0) rc = -11;
    }
    // Buffered output may fail only when it is flushed here, so the result of fclose counts as a
    // write error, unless an earlier code is already set.
    if (std::fclose(out) != 0 && rc == 0) rc = -3;
    // Nothing half-written is left as an export.
    if (rc != 0) std::remove(path);
    return rc;
}

}  // namespace

int dictionaryKind(const std::string& home, const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return -2000;
    const auto normal = [](const std::string& x) { return fs::path(x).lexically_normal(); };
    // Compares spellings only, without following links. With home "/e/" the path
    // "/e/./sys/jesys.jdc" matches, as both sides become "/e/sys/jesys.jdc"; a relative path does
    // not match an absolute home.
    if (!home.empty() && normal(path) == normal(home + "/sys/jesys.jdc")) return 1;
    if (!fs::is_regular_file(path, ec)) return 0;
    {
        std::lock_guard slots(LexshiftSlots::shared().mutex());
        const int kind = uijd_dickind(withoutExtension(path).c_str());
        // Lexshift: 0 system, 1 user, 2 protected user; here 2 user, 3 protected or system.
        if (kind == 1) return 2;
        // A system dictionary at any other place than the engine home lands here, since the home's
        // own was answered above.
        if (kind == 2 || kind == 0) return 3;
    }
    // A learning file: ours, by its first line.
    std::ifstream in(path);
    std::string line;
    if (in && std::getline(in, line) && line.rfind(kLearnHeader, 0) == 0) return 4;
    return 0;
}

}  // namespace wb::engine::je

// Owns the dictionary objects. A pointer given out by EGDicManagerJE_open is valid until it is
// closed, all are closed or the handle is deleted.
struct EGDicManagerJEHandle {
    std::string home, temporary;
    std::vector<std::unique_ptr<IEGDic>> open;
};

using namespace wb::engine::je;

extern "C" {

EGDicManagerJEHandle* EGDicManagerJE_new(void) { return new (std::nothrow) EGDicManagerJEHandle; }

// Can be called again; dictionaries already open are not affected. Without a home,
// EGDicManagerJE_get_kind never answers 1.
int EGDicManagerJE_init(EGDicManagerJEHandle* handle, const char* home, const char* temporary) {
    if (!handle) return -1001;
    handle->home = home ? home : "";
    handle->temporary = temporary ? temporary : "";
    return 0;
}

IEGDic* EGDicManagerJE_open(EGDicManagerJEHandle* handle, const char* path, int mode) {
    if (!handle || !path || !*path || !EGDicConst::validMode(mode)) return nullptr;
    // Exceptions must not leave a function with C linkage that C callers may use, so each one
    // becomes a null result.
    try {
        const std::string base = withoutExtension(path);
        const std::string file = dataFile(base);
        std::lock_guard lock(LexshiftSlots::shared().mutex());
        std::error_code ec;
        const bool exists = fs::exists(file, ec);
        if (mode % 8 == EGDicConst::CREATE && !exists) {
            // ec is set when the existence test itself failed, for instance for lack of access.
            // Nothing is created then, since a file might be there after all.
            if (ec || uijd_create(base.c_str(), 0) != 0) return nullptr;
        } else if (!exists) {
            return nullptr;
        }
        // Only user dictionaries: the system and protected ones are not the tool's to edit.
        if (uijd_dickind(base.c_str()) != 1) return nullptr;
        handle->open.push_back(std::make_unique<JeUserDic>(path, base, mode));
        return handle->open.back().get();
    } catch (...) {
        return nullptr;
    }
}

int EGDicManagerJE_get_kind(EGDicManagerJEHandle* handle, const char* path, int) {
    if (!handle || !path) return -1001;
    try {
        return dictionaryKind(handle->home, path);
    } catch (...) {
        return 0;
    }
}

int EGDicManagerJE_close(EGDicManagerJEHandle* handle, IEGDic* dic) {
    if (!handle) return -1001;
    if (!dic) return 0;  // nothing to close
    // Only addresses are compared, so a pointer that was already closed is not read through.
    const auto it = std::find_if(handle->open.begin(), handle->open.end(),
                                 [&](const auto& d) { return d.get() == dic; });
    if (it == handle->open.end()) return -10;
    handle->open.erase(it);
    return 0;
}

int EGDicManagerJE_close_all(EGDicManagerJEHandle* handle) {
    if (!handle) return -1001;
    handle->open.clear();
    return 0;
}

void EGDicManagerJE_delete(EGDicManagerJEHandle* handle) { delete handle; }

int EGDicManagerJE_takerecords(IEGDic* dic, IEGDic* from) {
    // Null or an object of another class gives a null cast and -1001. The cast reads the object,
    // so, unlike in EGDicManagerJE_close, both pointers must still be open; they may belong to
    // different handles.
    auto* d = dynamic_cast<JeUserDic*>(dic);
    auto* f = dynamic_cast<JeUserDic*>(from);
    if (!d || !f) return -1001;
    try {
        return d->takeRecordsOf(*f);
    } catch (...) {
        return kOther;
    }
}

}  // extern "C"
