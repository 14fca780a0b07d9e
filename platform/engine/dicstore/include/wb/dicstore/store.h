#pragma once
// The user-dictionary store: one English-to-Japanese user dictionary, named by its base path B,
// is the pair B.udc (an append-only log of checksummed frames, the truth) and B.key (a sorted
// index snapshot of the log). docs/user-dictionary-format.md gives the bytes.
//
// A writer (Create or ReadWrite) holds an exclusive flock on B.udc while it is open; a second
// writer gets kErrLocked. Readers take no lock: refresh() lets them see the last commit made by
// any writer, in this process or another. A Store object itself is not thread-safe: its owner
// serialises calls (the C interface and the engine's lexicon view each hold a mutex).
//
// Every change commits atomically: after a crash or a failed write the dictionary holds every
// earlier commit and the interrupted one either wholly or not at all.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wb::dicstore {

// Codes of the engine's dictionary layer.
inline constexpr int kOk = 0;
inline constexpr int kErrTooSmall = -1002;     // a buffer is too small
inline constexpr int kErrSyntax = -1003;       // written wrongly
inline constexpr int kErrReadOnly = -1007;     // the dictionary is protected
inline constexpr int kErrNoFile = -2000;       // bad name or no such file
inline constexpr int kErrAccess = -2002;       // unreadable or not a dictionary
inline constexpr int kErrWrite = -2004;        // a write failed; the last commit stands
inline constexpr int kErrLocked = -2005;       // another writer holds the dictionary
inline constexpr int kErrNotFound = -4016;     // no such headword
inline constexpr int kErrBadHandle = -2001;    // no such handle / wrong mode

enum class Access { Create, ReadWrite, ReadOnly };

// The dictionary kinds of DIC_getkind and TS_getDicKind.
inline constexpr int kKindNotDictionary = 0;
inline constexpr int kKindSystem = 1;
inline constexpr int kKindUser = 2;
inline constexpr int kKindOption = 3;
inline constexpr int kKindLearning = 4;
inline constexpr int kKindOldUser = 5;

// The user version a user dictionary of the current kind carries.
inline constexpr std::string_view kUserVersion = "6.0";

// The files of the dictionary at base (which may end in ".udc" or ".key" in any case): the
// existing files when there are (extension matched in any case), else the lower-case names.
struct DictionaryFiles {
    std::string base;
    std::string udc;
    std::string key;
};
DictionaryFiles filesOf(const std::string& path);
// The base path of a path (its ".udc" or ".key" extension removed, in any letter case).
std::string basePath(const std::string& path);

// The kind of the file at path: kErrNoFile, or 0 to 5. systemDictionary (may be empty) is the
// path of the installation's system dictionary.
int kindOf(const std::string& path, const std::string& systemDictionary);

// The first line of the engine's learning-dictionary files (how kind 4 is recognised).
inline constexpr std::string_view kLearningFileFirstLine =
    "# Learned translations: headword, word class, chosen translation first.";

struct Entry {
    uint64_t offset = 0;  // of the source text in B.udc
    uint32_t length = 0;  // of the source text
    uint32_t lines = 0;   // translations (source lines) it holds
};

class Store {
public:
    using Index = std::map<std::string, Entry, std::less<>>;

    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Opens the dictionary at path. Create makes a new dictionary (replacing an existing one in
    // one commit); bare makes an option dictionary (no user version, protected).
    // The index an earlier store of this process knew of the same log is taken over (shared
    // until either changes it) when the log still holds the commit it describes; the commits
    // made since are replayed from the log, so a reopening costs what changed, not the index.
    static int open(const std::string& path, Access access, bool bare,
                    std::unique_ptr<Store>& out);

    Access access() const { return access_; }
    bool writable() const { return access_ != Access::ReadOnly; }
    const std::string& base() const { return files_.base; }
    bool bare() const { return bare_; }
    const std::string& userVersion() const { return userVersion_; }
    const std::string& description() const { return description_; }
    uint64_t generation() const { return generation_; }
    uint64_t logId() const { return logId_; }
    uint32_t headwordCount() const { return static_cast<uint32_t>(index_->size()); }
    uint64_t translationCount() const { return translations_; }
    // The kind this dictionary has (2, 3 or 5).
    int kind() const;
    // An option dictionary (kind 3) reopened for writing: it refuses every change.
    bool isProtected() const { return kind() == kKindOption; }

    // Picks up commits made since (by any writer). A reader calls it before it looks; a writer
    // never needs it. 0, or an error when the files became unreadable: the old state stays
    // while the log it came from still holds it; a log cut or overwritten in place by another
    // program leaves the reader with no headwords until a log can be read again.
    // While nothing changed it costs no system call: writers stamp the end of each commit into
    // B.udc's header, which a reader watches through a mapping of that page.
    int refresh();

    // The source text of the headword; kErrNotFound when it has none.
    int get(std::string_view headword, std::string& text) const;
    // The same without a copy: the view stays good until the next change or refresh.
    int view(std::string_view headword, std::string_view& text) const;
    // The committed text of an entry of index() (no batch in progress), as view gives it.
    int textOf(const Entry& entry, std::string_view& text) const;
    bool contains(std::string_view headword) const;
    // The first headword >= key (strict: > key); false past the end.
    bool seek(std::string_view key, bool strict, std::string& headword) const;
    const Index& index() const { return *index_; }

    // One change, committed at once.
    int put(std::string_view headword, std::string_view text);
    int del(std::string_view headword);
    int setDescription(std::string_view text);
    int setUserVersion(std::string_view text);

    // Several changes committed together: begin(), put/del (not committed), commit().
    // Within a batch, get and contains see the batch's own changes.
    void begin();
    int commit();
    void rollback();
    bool inBatch() const { return inBatch_; }

    // Rewrites both files with the live records only.
    int compact();
    // Replaces every record with the committed records of another store, keeping this one's
    // description and user version, in one commit: a new log is written beside the old one
    // and renamed into place, so a failure leaves the old records whole.
    int takeRecordsOf(const Store& source);
    // Bytes of the log no live record needs.
    uint64_t deadBytes() const;

private:
    Store() = default;
    int load();
    // The state a store of this process left of the log held open (same file, same log, a
    // commit it still holds), taken over; false when there is none.
    bool adoptKnown();
    // Leaves this store's committed state for the next opening of the same log.
    void publish();
    // The index, copied first when another store may be reading it.
    Index& ownIndex();
    int loadKey();
    int replay(uint64_t from, bool cutTail);
    // Applies the complete commits of data (the log from offset from on); the end of the last.
    // checked: the frames are this writer's own, their checksums just computed.
    uint64_t applyFrames(std::string_view data, uint64_t from, bool checked = false);
    int appendFrames(const std::string& frames);
    int writeKey();
    // records: whose live records the new log holds (null: none).
    int writeFresh(const std::string& metaUv, const std::string& metaDesc, const Store* records);
    void applyPut(std::string headword, uint64_t offset, uint32_t length, uint32_t lines);
    void applyDel(std::string_view headword);
    int stageMeta(std::string_view userVersion, std::string_view description);
    bool bareProtected() const;
    void stampCommit();          // a writer: the end of the last commit into the header
    void mapHeader();            // a reader: watch the header's commit stamp
    bool image() const;          // the committed log in memory (image_); false when unreadable
    bool unchangedSinceCheck();  // a reader: nothing committed since the last full check
    int fullRefresh();
    // A reader: B.udc (the file held open) still holds what the reader knows: the same log
    // (its ID) at least up to the end of the last commit known, which is still that commit.
    // size: the file's size.
    bool stillHolds(uint64_t& size) const;
    // A reader whose log was cut or overwritten in place and cannot be read again: it knows
    // nothing (no headwords) until a full check finds a log it can read.
    void lose();

    DictionaryFiles files_;
    Access access_ = Access::ReadOnly;
    int fd_ = -1;
    uint64_t ino_ = 0;
    uint64_t dev_ = 0;
    bool bare_ = false;
    bool protected_ = false;     // an option dictionary reopened: read-only
    bool broken_ = false;        // a failed write could not be undone: no more writes
    bool lost_ = false;          // a reader whose log went (lose())
    uint64_t logId_ = 0;
    uint64_t generation_ = 0;
    uint64_t committedEnd_ = 0;  // end of the last commit frame
    uint64_t keyCovered_ = 0;    // what B.key covers
    uint64_t liveBytes_ = 0;
    std::string userVersion_;
    std::string description_;
    // Never changed in place while indexShared_: other stores may be reading it.
    std::shared_ptr<Index> index_ = std::make_shared<Index>();
    bool indexShared_ = false;
    uint64_t translations_ = 0;

    // The committed bytes of the log, read once and extended as commits arrive: texts are
    // served from memory. Offsets in the index point into it.
    mutable std::string image_;
    // A reader's mapping of the log's first page, with the commit stamp writers keep there,
    // and when the files were last checked in full.
    void* header_ = nullptr;
    uint64_t seenLocalCommits_ = 0;
    int64_t checkedAt_ = 0;  // steady clock, nanoseconds

    // A batch in progress: its frames, and where in them the texts it gives headwords stand
    // until it commits (offset and length; offset npos: deleted).
    bool inBatch_ = false;
    std::string pending_;
    std::map<std::string, std::pair<size_t, size_t>, std::less<>> staged_;
};

// Fault injection for tests: after budget more bytes are written (renames and fsyncs count as
// one byte each), the next write is cut short and then the process is killed (crash) or the
// write fails with ENOSPC (fail). A negative budget turns injection off.
enum class FaultKind { Crash, Fail };
void setFaultBudget(int64_t budget, FaultKind kind);
// The bytes written (and renames and fsyncs) since the last setFaultBudget.
int64_t faultBytesUsed();
// Tests that kill processes (not machines) may skip the flushes to the disk; the order of
// writes, renames and flush points stays the same.
void setSyncToDisk(bool on);
// Tests of what the files alone give: the next openings read them in full, taking over nothing
// an earlier store of the process knew.
void forgetKnownLogs();

}  // namespace wb::dicstore
