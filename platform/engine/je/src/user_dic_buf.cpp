/*
 * Reads and edits a user dictionary in which a headword holds a list of text rows. An edit reads
 * the headword's rows, changes that list in memory and has write() compile the whole list into a
 * new record, or delete the headword when the list is empty. Dictionary work runs under the
 * LexshiftSlots mutex, with the slot held by a SlotUse for that one operation. GetSelectedSource
 * remembers a headword and row number; a replacing Register and DeleteOne act on that remembered
 * row, so it has to be called before them.
 */
#include "wb/engine/je/user_dic_buf.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>

#include "wb/dicje/code.h"
#include "wb/dicje/compile.h"
#include "wb/dicje/decode.h"
#include "wb/dicje/ud.h"
#include "wb/dicje/uijd.h"
#include "wb/engine/je/lexshift_slots.h"

namespace wb::engine::je {

CUserDicBuf gDicBuf;

namespace {

// The three parts vornje_check_regsrc may give, each at most this long.
constexpr int kPartSize = 2048;
// A headword Lexshift stores as a key.
constexpr std::size_t kHeadwordMax = 200;

using Rec = std::unique_ptr<UdRecord, void (*)(UdRecord*)>;

// Rejects null and empty headwords. The limit counts bytes, not characters: 200 bytes pass, 201 do
// not.
bool headwordFits(const char* headword) {
    return headword && *headword && std::strlen(headword) <= kHeadwordMax;
}

// Message tables of the registration dialog: a line it cannot accept, and table 0 showing
// the text itself.
constexpr int kTableReg = 20502;
constexpr int kBadLine = 24;

void fail(CUserDicBuf::ErrorInfo& error, int table, int number, std::string text) {
    error.kind = 1;
    error.table = table;
    error.number = number;
    error.text = std::move(text);
}

// vornje_check_regsrc's parts: "*headword/POS/[type/]", "+cases", and the translation
// without its "=".
struct Parts {
    std::string head, cases, translation;
};

// Leaves parts untouched when the line is refused. The buffers are full-size strings, so assigning
// through c_str() cuts each part at its terminating NUL instead of keeping 2048 characters.
bool split(const std::string& line, Parts& parts) {
    std::string head(kPartSize, '\0'), cases(kPartSize, '\0'), tr(kPartSize, '\0');
    if (vornje_check_regsrc(line.c_str(), head.data(), kPartSize, cases.data(), kPartSize,
                            tr.data(), kPartSize) != 0)
        return false;
    parts.head = head.c_str();
    parts.cases = cases.c_str();
    parts.translation = tr.c_str();
    return true;
}

// The user dictionary's slot for one operation: opened for it and closed after it unless
// another user (the engine) already had it open, so the buffer keeps no slot of the ten.
class SlotUse {
public:
    // The caller must hold the LexshiftSlots mutex. An empty base, or a dictionary that can be
    // neither opened nor created, leaves the slot at -1, which readRows and write report as a
    // failure.
    SlotUse(const std::string& base, bool create) {
        auto& slots = LexshiftSlots::shared();
        if (base.empty()) return;
        slot_ = slots.find(base);
        if (slot_ >= 0) return;
        slot_ = slots.open(base);
        if (slot_ < 0 && create) {
            std::error_code ec;
            // Only where nothing exists: another file or a folder is never replaced.
            if (!std::filesystem::exists(base + ".jdc", ec) && !ec &&
                uijd_create(base.c_str(), 0) == 0)
                slot_ = slots.open(base);
        }
        // Reached only when find() had no slot, so a slot opened by someone else is never marked
        // as owned.
        owned_ = slot_ >= 0;
    }
    // Callers declare their SlotUse after the lock guard, so this runs first and the slot is
    // closed while the mutex is still held.
    ~SlotUse() {
        if (owned_) LexshiftSlots::shared().close(slot_);
    }
    // A copy would close the same slot a second time.
    SlotUse(const SlotUse&) = delete;
    SlotUse& operator=(const SlotUse&) = delete;
    int slot() const { return slot_; }

private:
    int slot_ = -1;
    bool owned_ = false;
};

}  // namespace

void CUserDicBuf::Init(const std::string& systemFolder, const std::string& userBase) {
    std::lock_guard lock(LexshiftSlots::shared().mutex());
    system_ = systemFolder;
    user_ = userBase;
    // user_ is kept without the extension because SlotUse appends ".jdc" itself: "a/user.jdc"
    // becomes "a/user".
    if (user_.size() > 4 && user_.compare(user_.size() - 4, 4, ".jdc") == 0)
        user_.resize(user_.size() - 4);
    // A remembered row belongs to the previous dictionary and must not select one in the new one.
    fetchedHead_.clear();
    fetchedRow_ = 0;
}

// Returns the slot, not a row count, or -1 on failure. A headword for which uijd_read does not
// give 1 counts as having no rows: the result is still the slot, with rows empty.
int CUserDicBuf::readRows(int slot, const std::string& headword, std::vector<std::string>& rows) {
    if (slot < 0) return -1;
    rows.clear();
    Rec rec(ud_alloc(), ud_free);
    if (!rec) return -1;
    if (uijd_read(slot, headword.c_str(), rec.get()) != 1) return slot;
    set_decone_output_type(0);
    std::string text(64000, '\0');
    if (decone_buffer(rec.get(), text.data(), int(text.size())) < 0) return -1;
    text.resize(std::strlen(text.c_str()));
    std::size_t at = 0;
    // Empty lines are skipped and a last line without a newline is kept, so "a\n\nb" gives two
    // rows and "b" is row 2.
    while (at < text.size()) {
        std::size_t nl = text.find('\n', at);
        if (nl == std::string::npos) nl = text.size();
        if (nl > at) rows.push_back(text.substr(at, nl - at));
        at = nl + 1;
    }
    return slot;
}

// Returns the number of rows, -1 on failure or -2 when out is too small. With a usable buffer, out
// is an empty string in both error cases.
int CUserDicBuf::Search(const char* headword, char* out, int size) {
    if (!out || size <= 0) return -1;
    out[0] = '\0';
    if (!headwordFits(headword)) return -1;
    std::lock_guard lock(LexshiftSlots::shared().mutex());
    std::vector<std::string> rows;
    SlotUse use(user_, false);
    if (readRows(use.slot(), headword, rows) < 0) return -1;
    std::string text;
    for (const auto& r : rows) text += r + "\n";
    // The extra byte is the terminating NUL: rows "ab" and "c" make "ab\nc\n", five bytes, and
    // need a size of 6.
    if (text.size() + 1 > std::size_t(size)) return -2;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return int(rows.size());
}

// row counts from 1. The source and the remembered selection change only once the row has been
// read and split, so a failed call keeps the earlier selection.
bool CUserDicBuf::GetSelectedSource(const char* headword, int row, SourceStrings& source) {
    if (!headwordFits(headword) || row < 1) return false;
    std::lock_guard lock(LexshiftSlots::shared().mutex());
    std::vector<std::string> rows;
    SlotUse use(user_, false);
    if (readRows(use.slot(), headword, rows) < 0 || row > int(rows.size())) return false;
    Parts parts;
    if (!split(rows[row - 1], parts)) return false;
    source.head_ = parts.head;
    source.pattern_ = parts.cases;
    source.translation_ = parts.translation;
    fetchedHead_ = headword;
    fetchedRow_ = row;
    return true;
}

// Replaces everything stored for the headword with rows; the caller holds the mutex. Returns 0, -1
// when the dictionary or memory fails, or -2 when a row does not compile. The dictionary is
// written only after all rows have compiled, so one bad row leaves it unchanged.
int CUserDicBuf::write(int slot, const std::string& headword, const std::vector<std::string>& rows,
                       ErrorInfo& error) {
    if (slot < 0) {
        fail(error, 0, 0, "The user dictionary cannot be opened.");
        return -1;
    }
    if (rows.empty()) {
        if (uijd_delete(slot, headword.c_str()) != 1) {
            fail(error, 0, 0, "The user dictionary cannot be written.");
            return -1;
        }
        return 0;
    }
    Rec rec(ud_alloc(), ud_free);
    if (!rec || ud_new_entry(rec.get(), headword.c_str()) < 0) {
        fail(error, 0, 0, "Out of memory.");
        return -1;
    }
    for (const auto& row : rows) {
        Parts parts;
        if (!split(row, parts)) {
            fail(error, kTableReg, kBadLine, "");
            return -2;
        }
        // ud_compile must answer 1 for the head, 2 for the cases and 3 for the translation;
        // another value means the text was not taken as that part.
        if (ud_compile(rec.get(), parts.head.c_str(), 0) != 1) {
            fail(error, kTableReg, kBadLine, "");
            return -2;
        }
        const int entry = ud_store_pos(rec.get());
        if (entry < 0) {
            fail(error, kTableReg, kBadLine, "");
            return -2;
        }
        const int pos = rec->entries[entry].pos;
        // The || chain fixes the order: each part is stored before the next is compiled. The
        // translation goes to the entry's last pattern, so a count of 1 gives index 0.
        if (ud_compile(rec.get(), parts.cases.c_str(), pos) != 2 ||
            ud_store_patt(rec.get(), entry, 9999) < 0 ||
            ud_compile(rec.get(), ("= " + parts.translation).c_str(), pos) != 3 ||
            ud_store_yaku(rec.get(), entry, rec->entries[entry].patterns.count - 1, 9999) < 0) {
            fail(error, kTableReg, kBadLine, "");
            return -2;
        }
    }
    // uijd_write stores the new records before it drops the old ones: a failed write keeps
    // what was registered.
    if (uijd_write(slot, headword.c_str(), rec.get()) != 1) {
        fail(error, 0, 0, "The user dictionary cannot be written.");
        return -1;
    }
    return 0;
}

// Adds a row first or last when newLine is set; otherwise replaces the remembered row and ignores
// position. Returns 0, -4 for bad arguments or codes, -2 for a line that is refused, -3 when no
// row is selected, and -1 when the dictionary fails.
int CUserDicBuf::Register(const char* headword, int posCode, int conjCode, const char* pattern,
                          const char* translation, int position, bool newLine,
                          ErrorInfo& error) {
    error = ErrorInfo{};
    if (!headwordFits(headword) || !pattern || !translation ||
        (newLine && position != kFirst && position != kLast)) {
        fail(error, kTableReg, kBadLine, "");
        return -4;
    }
    const char* pos = cd_get_name_bycode(posCode);
    // Code 0 means no conjugation and leaves that field out of the line; a nonzero code without a
    // name is refused below.
    const char* conj = conjCode ? cd_get_name_bycode(conjCode) : "";
    if (!pos || !*pos || !conj) {
        fail(error, kTableReg, kBadLine, "");
        return -4;
    }
    std::string line = std::string("*") + headword + "/" + pos + "/";
    if (*conj) line += std::string(conj) + "/";
    line += std::string(" ") + pattern + " " + translation;
    Parts parts;
    // Checked before SlotUse may create the dictionary, so a refused line leaves no new file
    // behind.
    if (line.size() >= 4096 || !split(line, parts)) {
        fail(error, kTableReg, kBadLine, "");
        return -2;
    }
    std::lock_guard lock(LexshiftSlots::shared().mutex());
    std::vector<std::string> rows;
    SlotUse use(user_, true);
    if (readRows(use.slot(), headword, rows) < 0) {
        fail(error, 0, 0, "The user dictionary cannot be opened.");
        return -1;
    }
    const std::string row = parts.head + " " + parts.cases + " =" + parts.translation;
    if (!newLine) {
        // The remembered number is checked against the rows just read, as the list may have become
        // shorter since it was fetched.
        if (fetchedHead_ != headword || fetchedRow_ < 1 || fetchedRow_ > int(rows.size())) {
            fail(error, 0, 0, "No registered line is selected.");
            return -3;
        }
        rows[fetchedRow_ - 1] = row;
    } else if (position == kFirst) {
        rows.insert(rows.begin(), row);
    } else {
        rows.push_back(row);
    }
    const int rc = write(use.slot(), headword, rows, error);
    // A row put first moves the fetched one down: it stays the target.
    if (rc == 0 && newLine && position == kFirst && fetchedHead_ == headword && fetchedRow_ > 0)
        ++fetchedRow_;
    return rc;
}

// Deletes the remembered row, which must belong to this headword. error is filled only when
// write() fails; a missing selection just gives -1. Success clears the selection, so another row
// must be fetched before the next call.
int CUserDicBuf::DeleteOne(const char* headword, ErrorInfo& error) {
    error = ErrorInfo{};
    if (!headwordFits(headword)) return -1;
    std::lock_guard lock(LexshiftSlots::shared().mutex());
    std::vector<std::string> rows;
    SlotUse use(user_, false);
    if (fetchedHead_ != headword || fetchedRow_ < 1 || readRows(use.slot(), headword, rows) < 0 ||
        fetchedRow_ > int(rows.size()))
        return -1;
    // Row 3 is index 2. Removing the only row leaves the list empty, and write() then deletes the
    // headword.
    rows.erase(rows.begin() + (fetchedRow_ - 1));
    if (write(use.slot(), headword, rows, error) != 0) return -1;
    fetchedRow_ = 0;
    fetchedHead_.clear();
    return 0;
}

// A headword without rows counts as success. The selection is dropped only if it pointed into the
// deleted headword.
int CUserDicBuf::DeleteAll(const char* headword) {
    if (!headwordFits(headword)) return -1;
    std::lock_guard lock(LexshiftSlots::shared().mutex());
    std::vector<std::string> rows;
    SlotUse use(user_, false);
    const int slot = use.slot();
    if (readRows(slot, headword, rows) < 0) return -1;
    if (rows.empty()) return 0;
    if (uijd_delete(slot, headword) != 1) return -1;
    if (fetchedHead_ == headword) {
        fetchedRow_ = 0;
        fetchedHead_.clear();
    }
    return 0;
}

}  // namespace wb::engine::je
