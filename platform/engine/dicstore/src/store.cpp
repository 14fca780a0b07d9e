/*
 * Stores a dictionary as an append-only log of checksummed frames, with a key file holding a
 * snapshot of the index. Opening takes the index from a process-wide cache or the key file, then
 * replays the log after that point. Edits gather as frames in memory, and a commit appends them
 * and applies them through the same code as replay. One writer holds a file lock; readers take
 * none and poll for changes. Creation and compaction write a whole new log and rename it into
 * place. The index, generation and committed end describe one commit and must change together.
 */
#include "wb/dicstore/store.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <random>

#include "guarded_page.h"
#include "wb/dicstore/source_line.h"

namespace wb::dicstore {

namespace {

constexpr char kLogMagic[8] = {'W', 'B', 'U', 'D', 'L', 'O', 'G', '\0'};
constexpr char kKeyMagic[8] = {'W', 'B', 'U', 'D', 'K', 'E', 'Y', '\0'};
constexpr uint32_t kFormatVersion = 1;
// The fields fill 24 bytes (magic 8, version 4, flags 4, log id 8), the commit stamp takes the
// next 8, and the rest is zero.
constexpr uint64_t kLogHeaderSize = 64;
// One type byte, three zero bytes, a 32-bit payload length and a 32-bit CRC.
constexpr uint32_t kFrameHeaderSize = 12;
constexpr uint32_t kCommitFrameSize = kFrameHeaderSize + 8;
// B.key is rewritten at a commit once the log has grown this far past what it covers, and as far
// again as what it covers (and at every close, create and compaction); opening replays the rest.
constexpr uint64_t kKeyRewriteSlack = 256 * 1024;
// The largest frame a reader accepts (a headword's whole source text is far smaller).
constexpr uint32_t kMaxFrame = 64u * 1024 * 1024;

// The values are stored in the log, so they cannot be renumbered. Put, del and meta frames take
// effect only when a valid commit frame follows them.
enum FrameType : uint8_t { kPut = 1, kDel = 2, kMeta = 3, kCommit = 4 };

// The commit stamp in the log header: the end of the last commit a writer made (a hint for
// readers; 0 when none was written), or kStampReplaced once a new log was renamed over it.
constexpr uint64_t kStampOffset = 24;
// No committed end can equal this value, so a reader comparing it with its own end always goes on
// to the full check.
constexpr uint64_t kStampReplaced = ~uint64_t{0};
// A reader checks the files in full at least this often, whatever the stamp says (a writer
// that died between its commit and the stamp).
constexpr int64_t kFullCheckNs = 250'000'000;
// Commits made by any writer of this process: a reader in the process never waits for a
// stamp that could not be written.
std::atomic<uint64_t> gLocalCommits{0};

// What stores of this process last knew of a few logs, for the next opening of each.
struct KnownLog {
    uint64_t dev = 0;
    uint64_t ino = 0;
    // Inode numbers can be reused, so device and inode alone do not identify a log; the id from
    // its header must match too.
    uint64_t logId = 0;
    uint64_t generation = 0;
    uint64_t committedEnd = 0;
    // Carried along so that the next writer can tell at close whether the key file is behind the
    // log.
    uint64_t keyCovered = 0;
    uint64_t liveBytes = 0;
    uint64_t translations = 0;
    std::string userVersion;
    std::string description;
    std::shared_ptr<Store::Index> index;  // never changed while it is here
};
constexpr size_t kKnownLogs = 4;
// Guards gKnown. An Index reached through it may be shared by several stores, so a store copies it
// before changing it.
std::mutex gKnownMutex;
std::vector<KnownLog> gKnown;  // the most recently used first

// The steady clock keeps a change of the wall time from stretching or shortening the interval
// between full checks.
int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The stamp is a hint, never part of a commit: it is written in place, without a flush, and
// a failure only sends readers to the files.
void writeStamp(int fd, uint64_t value) {
    // Built by shifts, so the bytes are little-endian on any host; unchangedSinceCheck swaps them
    // back on a big-endian one.
    unsigned char b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(value >> (8 * i));
    (void)!::pwrite(fd, b, sizeof b, static_cast<off_t>(kStampOffset));
}

// ---- fault injection ----
std::atomic<int64_t> gBudget{-1};
// Bytes written by writeAt plus one for each faultPoint call, counted even while no budget is set.
std::atomic<int64_t> gUsed{0};
// 0 kills the process at the fault; any other value makes the operation fail with ENOSPC.
std::atomic<int> gFaultKind{0};

// SIGKILL cannot be caught, so no destructor or exit handler runs and the files stay exactly as
// the last system call left them.
[[noreturn]] void crashNow() {
    ::kill(::getpid(), SIGKILL);
    ::_exit(137);
}

// Consumes one unit for a rename or an fsync; false when the operation must fail.
bool faultPoint() {
    gUsed.fetch_add(1);
    // A negative budget means that injection is off.
    if (gBudget.load() < 0) return true;
    // fetch_sub returns the old value: with a budget of 1 this call passes and leaves 0, and the
    // next one fails.
    if (gBudget.fetch_sub(1) <= 0) {
        if (gFaultKind.load() == 0) crashNow();
        // The subtraction above has taken the budget below zero, which would read as off. Putting
        // it back to 0 keeps later operations failing too.
        gBudget.store(0);
        errno = ENOSPC;
        return false;
    }
    return true;
}

// Writes all of data or returns false, and a failure may leave a prefix in the file. Callers must
// cut or remove what was written.
bool writeAt(int fd, const void* data, size_t size, uint64_t offset) {
    const char* p = static_cast<const char*>(data);
    size_t allowed = size;
    bool cut = false;
    const int64_t budget = gBudget.load();
    // With 100 bytes to write and a budget of 30, the first 30 reach the file and then the fault
    // strikes, which leaves a torn frame behind.
    if (budget >= 0 && static_cast<int64_t>(size) > budget) {
        allowed = static_cast<size_t>(budget);
        cut = true;
    }
    size_t done = 0;
    while (done < allowed) {
        const ssize_t n = ::pwrite(fd, p + done, allowed - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            // A signal arrived before anything was written; the same range is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    gUsed.fetch_add(static_cast<int64_t>(done));
    if (budget >= 0) gBudget.fetch_sub(static_cast<int64_t>(done));
    if (cut) {
        if (gFaultKind.load() == 0) crashNow();
        gBudget.store(0);
        errno = ENOSPC;
        return false;
    }
    return true;
}

std::atomic<bool> gSync{true};

// faultPoint runs first, so a sync uses up a unit even when real syncing is turned off, and the
// count does not depend on gSync.
bool syncFd(int fd) { return faultPoint() && (!gSync.load() || ::fsync(fd) == 0); }

// rename replaces the target in one step, so others see the old file or the new one whole. An
// injected failure returns before it and leaves both names as they were.
bool renameFile(const std::string& from, const std::string& to) {
    return faultPoint() && ::rename(from.c_str(), to.c_str()) == 0;
}

// "a.udc" gives ".", "/a.udc" gives "/" and "/x/a.udc" gives "/x".
std::string dirOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Flushes the directory that holds path. A rename changes the directory, so syncing the file alone
// does not make the new name durable.
bool syncDir(const std::string& path) {
    const int dfd = ::open(dirOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return false;
    const bool ok = syncFd(dfd);
    ::close(dfd);
    return ok;
}

// True only when all size bytes were read. On failure the buffer may be partly filled.
bool readAt(int fd, void* data, size_t size, uint64_t offset) {
    char* p = static_cast<char*>(data);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, p + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // The file ends before the wanted range does. Without this test the loop would never
        // finish.
        if (n == 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Little-endian field writers and a bounded reader.
void put16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}
void put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put64(std::string& s, uint64_t v) {
    for (int i = 0; i < 8; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void putText16(std::string& s, std::string_view t) {
    // The prefix holds 16 bits, so t must be no longer than 65535 bytes; put turns away longer
    // headwords before they get here.
    put16(s, static_cast<uint16_t>(t.size()));
    s.append(t);
}

// Reads fields in order without passing the end of the buffer. After one short read ok stays false
// and later reads give 0 or an empty view, so a caller can read several fields and test ok once.
// The views returned point into the buffer and last no longer than it does.
struct Reader {
    const unsigned char* p;
    size_t size;
    size_t at = 0;
    bool ok = true;
    bool need(size_t n) {
        // at never passes size, so the subtraction cannot wrap.
        if (!ok || size - at < n) ok = false;
        return ok;
    }
    uint64_t le(int bytes) {
        if (!need(static_cast<size_t>(bytes))) return 0;
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(p[at + i]) << (8 * i);
        at += static_cast<size_t>(bytes);
        return v;
    }
    std::string_view bytes(size_t n) {
        if (!need(n)) return {};
        std::string_view v(reinterpret_cast<const char*>(p + at), n);
        at += n;
        return v;
    }
    std::string_view text16() { return bytes(static_cast<size_t>(le(2))); }
    std::string_view text32() { return bytes(static_cast<size_t>(le(4))); }
};

// Passing an earlier result as crc continues that checksum, so header and payload can be summed in
// two calls as if they were joined.
uint32_t crcOf(const void* data, size_t size, uint32_t crc = 0) {
    return static_cast<uint32_t>(
        ::crc32(crc, static_cast<const Bytef*>(data), static_cast<uInt>(size)));
}

void appendFrame(std::string& out, FrameType type, const std::string& payload) {
    std::string head;
    head.push_back(static_cast<char>(type));
    head.append(3, '\0');
    put32(head, static_cast<uint32_t>(payload.size()));
    // The CRC covers type, padding and length as well as the payload, so a damaged length is
    // caught along with damaged data.
    uint32_t crc = crcOf(head.data(), 8);
    crc = crcOf(payload.data(), payload.size(), crc);
    put32(head, crc);
    out += head;
    out += payload;
}

std::string commitPayload(uint64_t generation) {
    std::string s;
    put64(s, generation);
    return s;
}

std::string metaPayload(std::string_view userVersion, std::string_view description) {
    std::string s;
    putText16(s, userVersion);
    putText16(s, description);
    return s;
}

// The id ties a key file and a cached state to one log: a key left over from a replaced log
// carries another id, and loadKey refuses it.
uint64_t newLogId() {
    std::random_device rd;
    return (static_cast<uint64_t>(rd()) << 32) ^ rd() ^ static_cast<uint64_t>(::getpid());
}

std::string logHeader(uint64_t logId) {
    std::string h(kLogMagic, 8);
    put32(h, kFormatVersion);
    put32(h, 0);  // flags, none defined
    put64(h, logId);
    // The padding also sets the commit stamp to 0, which stands for none written yet.
    h.resize(kLogHeaderSize, '\0');
    return h;
}

// Only s is folded to lower case, so ext must be given in lower case.
bool endsWithCi(const std::string& s, std::string_view ext) {
    if (s.size() < ext.size()) return false;
    for (size_t i = 0; i < ext.size(); ++i) {
        const char a = static_cast<char>(std::tolower(static_cast<unsigned char>(s[s.size() - ext.size() + i])));
        if (a != ext[i]) return false;
    }
    return true;
}

// The file in dir whose name is name in any letter case; empty when there is none.
std::string findCi(const std::string& dir, const std::string& name) {
    struct stat st{};
    // The exact spelling is tried first and wins when several spellings exist side by side;
    // otherwise the first match that readdir returns is taken.
    const std::string exact = (dir == "." ? std::string() : dir + "/") + name;
    if (::stat(exact.c_str(), &st) == 0) return exact;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return {};
    std::string found;
    while (dirent* e = ::readdir(d)) {
        const std::string n = e->d_name;
        if (n.size() == name.size() && ::strcasecmp(n.c_str(), name.c_str()) == 0) {
            found = (dir == "." ? std::string() : dir + "/") + n;
            break;
        }
    }
    ::closedir(d);
    return found;
}

uint32_t countLines(std::string_view text) { return static_cast<uint32_t>(sourceLines(text).size()); }

int writeFailure() { return kErrWrite; }

// The bytes of the put frame of a live record.
uint64_t frameBytes(std::string_view headword, uint32_t length) {
    // The 6 is the 2-byte headword length plus the 4-byte text length. A 3-byte headword with a
    // 10-byte text makes 12 + 6 + 3 + 10 = 31 bytes. This must follow the layout put writes, or
    // liveBytes_ drifts.
    return kFrameHeaderSize + 6 + headword.size() + length;
}

// True when the frame that ends at end (at least a commit frame past the header) is the intact
// commit of the given generation.
bool commitFrameEndsAt(int fd, uint64_t end, uint64_t generation) {
    unsigned char frame[kCommitFrameSize];
    if (!readAt(fd, frame, sizeof frame, end - kCommitFrameSize)) return false;
    Reader f{frame, sizeof frame};
    const uint64_t type = f.le(1);
    f.le(3);
    const uint64_t len = f.le(4);
    const uint32_t crc = static_cast<uint32_t>(f.le(4));
    // The generation is compared as well as the CRC, since an intact commit frame of another
    // generation would belong to a different state.
    return type == kCommit && len == 8 && f.le(8) == generation &&
           crcOf(frame + kFrameHeaderSize, 8, crcOf(frame, 8)) == crc;
}

}  // namespace

// The budget is stored last, so the kind and the counter are ready when injection starts.
void setFaultBudget(int64_t budget, FaultKind kind) {
    gFaultKind.store(kind == FaultKind::Crash ? 0 : 1);
    gUsed.store(0);
    gBudget.store(budget);
}

int64_t faultBytesUsed() { return gUsed.load(); }

void setSyncToDisk(bool on) { gSync.store(on); }

// The next opening of any log goes back to its files. Stores already open keep their index, which
// they share ownership of.
void forgetKnownLogs() {
    std::lock_guard<std::mutex> lock(gKnownMutex);
    gKnown.clear();
}

// "/d/My.UDC" gives "/d/My", and a path with another ending is returned whole. A path of just
// ".udc" gives an empty base, which Store::open refuses.
std::string basePath(const std::string& path) {
    if (endsWithCi(path, ".udc") || endsWithCi(path, ".key")) return path.substr(0, path.size() - 4);
    return path;
}

// Files already on disk keep their own letter case. For "/d/a.udc" beside an existing "/d/A.KEY",
// key becomes "/d/A.KEY"; a name not found falls back to the base with a lower-case extension.
DictionaryFiles filesOf(const std::string& path) {
    DictionaryFiles f;
    f.base = basePath(path);
    const auto slash = f.base.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : f.base.substr(0, slash));
    const std::string name = slash == std::string::npos ? f.base : f.base.substr(slash + 1);
    f.udc = findCi(dir, name + ".udc");
    if (f.udc.empty()) f.udc = f.base + ".udc";
    f.key = findCi(dir, name + ".key");
    if (f.key.empty()) f.key = f.base + ".key";
    return f;
}

// Tests run from the most specific to the most costly: the system dictionary, then the first bytes
// of a file without a dictionary extension, then a real opening of the store.
int kindOf(const std::string& path, const std::string& systemDictionary) {
    if (path.empty()) return kErrNoFile;
    struct stat st{};
    if (!systemDictionary.empty() && ::stat(path.c_str(), &st) == 0) {
        struct stat sys{};
        // Comparing device and inode recognises the system dictionary through links and other
        // spellings of its path.
        if (::stat(systemDictionary.c_str(), &sys) == 0 && sys.st_dev == st.st_dev &&
            sys.st_ino == st.st_ino)
            return kKindSystem;
    }
    const bool named = endsWithCi(path, ".udc") || endsWithCi(path, ".key");
    if (!named && ::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return kKindNotDictionary;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return kKindNotDictionary;
        char head[128] = {};
        const ssize_t n = ::pread(fd, head, sizeof head, 0);
        ::close(fd);
        // A failed read counts as an empty file, which matches neither format below.
        const std::string_view h(head, n > 0 ? static_cast<size_t>(n) : 0);
        // The newline must follow directly, so a file whose first line merely starts with this
        // text does not match.
        if (h.substr(0, kLearningFileFirstLine.size()) == kLearningFileFirstLine &&
            h.size() > kLearningFileFirstLine.size() && h[kLearningFileFirstLine.size()] == '\n')
            return kKindLearning;
        if (h.substr(0, 8) != std::string_view(kLogMagic, 8)) return kKindNotDictionary;
    }
    const DictionaryFiles files = filesOf(path);
    if (::stat(files.udc.c_str(), &st) != 0) {
        // A key file without its log holds no texts, so it is reported as not a dictionary rather
        // than as no file.
        return ::stat(files.key.c_str(), &st) == 0 ? kKindNotDictionary : kErrNoFile;
    }
    std::unique_ptr<Store> store;
    // Read-only access takes no lock, so the kind can be found while a writer has the dictionary
    // open.
    if (Store::open(files.base, Access::ReadOnly, false, store) != kOk) return kKindNotDictionary;
    return store->kind();
}

Store::~Store() {
    if (fd_ >= 0 && writable() && inBatch_ && !broken_) commit();  // a batch left open is kept
    if (fd_ >= 0) {
        // Follows the commit above, so the key also covers a batch that was just saved. It comes
        // before publish so that the cached state carries the new keyCovered_.
        if (writable() && !broken_ && committedEnd_ != keyCovered_) writeKey();
        publish();
        ::close(fd_);  // also releases the writer's flock
    }
    unmapGuardedPage(header_, kLogHeaderSize);
}

// An empty user version marks an option dictionary, kUserVersion a user dictionary, and any other
// text an old user dictionary.
int Store::kind() const {
    if (userVersion_.empty()) return kKindOption;
    return userVersion_ == kUserVersion ? kKindUser : kKindOldUser;
}

// out is set only on success and is null after any error. Create replaces what is there and never
// loads it; the other modes go through load.
int Store::open(const std::string& path, Access access, bool bare, std::unique_ptr<Store>& out) {
    out.reset();
    if (path.empty() || basePath(path).empty() || path.back() == '/') return kErrNoFile;
    std::unique_ptr<Store> s(new Store());
    s->files_ = filesOf(path);
    s->access_ = access;
    if (access == Access::Create) {
        // Creating over an existing dictionary needs its writer lock, then replaces it whole.
        const int old = ::open(s->files_.udc.c_str(), O_RDWR | O_CLOEXEC);
        if (old >= 0) {
            // LOCK_NB makes a second writer fail at once with kErrLocked instead of waiting for
            // the first to finish.
            if (::flock(old, LOCK_EX | LOCK_NB) != 0) {
                ::close(old);
                return kErrLocked;
            }
            s->fd_ = old;  // held until the new log replaces it
        } else {
            struct stat dst{};
            if (::stat(dirOf(s->files_.udc).c_str(), &dst) != 0 || !S_ISDIR(dst.st_mode))
                return kErrNoFile;
        }
        // writeFresh adds one, so the first commit of a created log is generation 1; load takes 0
        // to mean that no commit was found.
        s->generation_ = 0;
        s->userVersion_ = bare ? std::string() : std::string(kUserVersion);
        const int rc = s->writeFresh(s->userVersion_, std::string(), nullptr);
        if (rc != kOk) return rc;
        out = std::move(s);
        return kOk;
    }
    // Another round is needed only when the path stopped naming the file that was opened and
    // locked. Five such rounds in a row are reported as locked.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int fd = ::open(s->files_.udc.c_str(),
                              (access == Access::ReadOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
        if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? kErrNoFile : kErrAccess;
        if (access == Access::ReadWrite && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return kErrLocked;
        }
        struct stat a{}, b{};
        if (::fstat(fd, &a) != 0) {
            ::close(fd);
            return kErrAccess;
        }
        // A compaction may have renamed a new log into place after this open: start again.
        if (access == Access::ReadWrite &&
            (::stat(s->files_.udc.c_str(), &b) != 0 || a.st_ino != b.st_ino || a.st_dev != b.st_dev)) {
            ::close(fd);
            continue;
        }
        s->fd_ = fd;
        s->ino_ = a.st_ino;
        s->dev_ = a.st_dev;
        const int rc = s->load();
        if (rc != kOk) return rc;
        // An option dictionary reopened for writing refuses put, del and meta changes. The create
        // branch returns before this point, so the store that creates a bare dictionary is not
        // marked here.
        s->protected_ = access == Access::ReadWrite && s->kind() == kKindOption;
        if (access == Access::ReadWrite) {
            // The last writer may have died between its commit and its stamp, so the stamp is
            // brought up to date with what was just loaded.
            s->stampCommit();
        } else {
            s->mapHeader();
            s->checkedAt_ = steadyNs();
        }
        out = std::move(s);
        return kOk;
    }
    return kErrLocked;
}

int Store::load() {
    char head[kLogHeaderSize];
    if (!readAt(fd_, head, sizeof head, 0)) return kErrAccess;
    Reader r{reinterpret_cast<const unsigned char*>(head), sizeof head};
    if (r.bytes(8) != std::string_view(kLogMagic, 8)) return kErrAccess;
    if (r.le(4) != kFormatVersion) return kErrAccess;
    r.le(4);
    logId_ = r.le(8);
    image_.clear();
    // A cached state needs only the frames added since it was stored.
    if (adoptKnown()) {
        // Only a writer cuts the tail. For a reader, bytes past the last commit may be a commit
        // that a writer is appending right now.
        const int rc = replay(committedEnd_, writable());
        if (rc != kOk) return rc;
        // A writer leaves this to its destructor, because publishing shares the index and its next
        // change would have to copy the whole map.
        if (!writable()) publish();
        return kOk;
    }
    index_ = std::make_shared<Index>();
    indexShared_ = false;
    translations_ = 0;
    liveBytes_ = 0;
    userVersion_.clear();
    description_.clear();
    generation_ = 0;
    committedEnd_ = kLogHeaderSize;
    keyCovered_ = 0;
    if (loadKey() != kOk) {
        // loadKey fills index_ and liveBytes_ while it reads, so a key refused half way leaves
        // part of itself behind. All is reset and the log is replayed from the end of its header.
        index_ = std::make_shared<Index>();
        indexShared_ = false;
        translations_ = 0;
        liveBytes_ = 0;
        userVersion_.clear();
        description_.clear();
        generation_ = 0;
        committedEnd_ = kLogHeaderSize;
        keyCovered_ = 0;
    }
    const int rc = replay(committedEnd_, writable());
    if (rc != kOk) return rc;
    if (generation_ == 0) return kErrAccess;  // not even the creating commit
    if (!writable()) publish();
    return kOk;
}

// Takes over the state cached for this log if the file still holds it; load must have set logId_
// before. A false return leaves the members as they were.
bool Store::adoptKnown() {
    struct stat st{};
    if (::fstat(fd_, &st) != 0) return false;
    std::lock_guard<std::mutex> lock(gKnownMutex);
    for (auto it = gKnown.begin(); it != gKnown.end(); ++it) {
        if (it->dev != dev_ || it->ino != ino_ || it->logId != logId_) continue;
        // Bytes below the end of a commit never change in place; a log cut or written over
        // in place by another program no longer ends that commit there.
        if (it->committedEnd > static_cast<uint64_t>(st.st_size) ||
            it->committedEnd < kLogHeaderSize + kCommitFrameSize ||
            !commitFrameEndsAt(fd_, it->committedEnd, it->generation)) {
            gKnown.erase(it);
            return false;
        }
        generation_ = it->generation;
        committedEnd_ = it->committedEnd;
        keyCovered_ = it->keyCovered;
        liveBytes_ = it->liveBytes;
        translations_ = it->translations;
        userVersion_ = it->userVersion;
        description_ = it->description;
        index_ = it->index;
        // The map now belongs to the cache as well, so ownIndex must copy it before the first
        // change.
        indexShared_ = true;
        // Moves the entry to the front of the use order. This comes last because afterwards it
        // points at another entry.
        std::rotate(gKnown.begin(), it, it + 1);
        return true;
    }
    return false;
}

// Offers the current state to later openings in this process. States that may not match a commit
// in the file are held back: a lost log, a broken writer, an open batch or no commit at all.
void Store::publish() {
    if (fd_ < 0 || lost_ || broken_ || inBatch_ || generation_ == 0) return;
    // Set before the cache can see the map, so that this store copies it before its own next
    // change.
    indexShared_ = true;
    KnownLog known{dev_,         ino_,         logId_,          generation_, committedEnd_, keyCovered_,
                   liveBytes_,   translations_, userVersion_,   description_, index_};
    std::lock_guard<std::mutex> lock(gKnownMutex);
    for (auto it = gKnown.begin(); it != gKnown.end(); ++it) {
        if (it->dev != dev_ || it->ino != ino_) continue;
        // An older state of the same log is still good, but costs its opener a longer replay.
        if (it->logId == logId_ && it->generation > generation_) return;
        // Also drops an entry with another log id, which describes an earlier log under the same
        // inode.
        gKnown.erase(it);
        break;
    }
    gKnown.insert(gKnown.begin(), std::move(known));
    if (gKnown.size() > kKnownLogs) gKnown.pop_back();
}

// Every change to the index goes through here. While the map is shared it is copied first, so
// iterators taken before the call may point into the old map.
Store::Index& Store::ownIndex() {
    if (indexShared_) {
        index_ = std::make_shared<Index>(*index_);
        indexShared_ = false;
    }
    return *index_;
}

// Reads the snapshot that writeKey made. Any doubt about it is an error, and the caller then
// replays the whole log instead. The scalar members are set only at the end, once everything has
// been checked.
int Store::loadKey() {
    const int kfd = ::open(files_.key.c_str(), O_RDONLY | O_CLOEXEC);
    if (kfd < 0) return kErrNoFile;
    struct stat st{};
    std::string data;
    // A shorter file cannot hold the fixed fields, and the upper bound limits how much is read
    // into memory.
    if (::fstat(kfd, &st) == 0 && st.st_size >= 56 && st.st_size < (1ll << 31)) {
        data.resize(static_cast<size_t>(st.st_size));
        if (!readAt(kfd, data.data(), data.size(), 0)) data.clear();
    }
    ::close(kfd);
    if (data.size() < 56) return kErrAccess;
    const uint32_t stored = static_cast<uint32_t>(static_cast<unsigned char>(data[data.size() - 4])) |
                            static_cast<uint32_t>(static_cast<unsigned char>(data[data.size() - 3])) << 8 |
                            static_cast<uint32_t>(static_cast<unsigned char>(data[data.size() - 2])) << 16 |
                            static_cast<uint32_t>(static_cast<unsigned char>(data[data.size() - 1])) << 24;
    if (crcOf(data.data(), data.size() - 4) != stored) return kErrAccess;
    Reader r{reinterpret_cast<const unsigned char*>(data.data()), data.size() - 4};
    if (r.bytes(8) != std::string_view(kKeyMagic, 8) || r.le(4) != kFormatVersion) return kErrAccess;
    r.le(4);
    if (r.le(8) != logId_) return kErrAccess;
    const uint64_t generation = r.le(8);
    const uint64_t covered = r.le(8);
    const uint64_t headwords = r.le(4);
    const uint64_t translations = r.le(8);
    const std::string uv(r.text16());
    const std::string desc(r.text16());
    if (!r.ok) return kErrAccess;
    // The key must describe a commit the log still holds: the frame that ends at covered is
    // the commit of that generation.
    struct stat ls{};
    if (::fstat(fd_, &ls) != 0 || covered < kLogHeaderSize + kCommitFrameSize ||
        covered > static_cast<uint64_t>(ls.st_size))
        return kErrAccess;
    if (!commitFrameEndsAt(fd_, covered, generation)) return kErrAccess;
    uint64_t sum = 0;
    std::string prev;
    for (uint64_t i = 0; i < headwords; ++i) {
        std::string hw(r.text16());
        Entry e;
        e.offset = r.le(8);
        e.length = static_cast<uint32_t>(r.le(4));
        e.lines = static_cast<uint32_t>(r.le(4));
        // Strictly rising headwords rule out duplicates and make end() the right hint for the
        // insertion below.
        if (!r.ok || (i > 0 && hw <= prev) || e.offset + e.length > covered) return kErrAccess;
        sum += e.lines;
        liveBytes_ += frameBytes(hw, e.length);
        prev = hw;
        Index& index = ownIndex();
        index.emplace_hint(index.end(), std::move(hw), e);
    }
    // Leftover bytes or a line total that differs from the stored one also make the key unusable.
    if (r.at != r.size || sum != translations) return kErrAccess;
    translations_ = translations;
    generation_ = generation;
    committedEnd_ = covered;
    keyCovered_ = covered;
    userVersion_ = uv;
    description_ = desc;
    return kOk;
}

// Applies the commits found after from, which must be the end of the known state. A reader leaves
// an unfinished tail unapplied; committedEnd_ stays before it, so a later refresh reads it again.
int Store::replay(uint64_t from, bool cutTail) {
    struct stat st{};
    if (::fstat(fd_, &st) != 0) return kErrAccess;
    const uint64_t size = static_cast<uint64_t>(st.st_size);
    if (size <= from) {
        // The log is shorter than the state already known, so that state no longer describes it.
        if (size < from) return kErrAccess;
        return kOk;
    }
    std::string data(static_cast<size_t>(size - from), '\0');
    if (!readAt(fd_, data.data(), data.size(), from)) return kErrAccess;
    const uint64_t end = applyFrames(data, from);
    committedEnd_ = end;
    if (cutTail && end < size) {
        // A torn or uncommitted tail: cut it so new frames follow the last commit directly.
        if (::ftruncate(fd_, static_cast<off_t>(end)) != 0 || ::fsync(fd_) != 0) broken_ = true;
    }
    return kOk;
}

// Applies whole commits from data, whose first byte lies at from in the log, and returns the end
// of the last one. Reading stops at the first frame that is torn, damaged or out of order, since
// the frame boundaries after it are unknown.
uint64_t Store::applyFrames(std::string_view data, uint64_t from, bool checked) {
    // a is the headword, or the user version for a meta frame; b is used only for the description.
    struct Op {
        FrameType type;
        std::string a, b;
        uint64_t offset;
        uint32_t length;
        uint32_t lines;
    };
    // Changes wait here for their commit frame. If none arrives, they are dropped and the members
    // stay as they were.
    std::vector<Op> staged;
    size_t at = 0;
    uint64_t end = from;
    while (data.size() - at >= kFrameHeaderSize) {
        Reader h{reinterpret_cast<const unsigned char*>(data.data() + at), kFrameHeaderSize};
        const auto type = static_cast<uint8_t>(h.le(1));
        h.le(3);
        const uint32_t len = static_cast<uint32_t>(h.le(4));
        const uint32_t crc = static_cast<uint32_t>(h.le(4));
        // The length is tested before the CRC, which would otherwise read past the data.
        if (len > kMaxFrame || data.size() - at - kFrameHeaderSize < len) break;
        const char* payload = data.data() + at + kFrameHeaderSize;
        // commit passes checked for frames it has just built and written, which saves summing them
        // a second time.
        if (!checked && crcOf(payload, len, crcOf(data.data() + at, 8)) != crc) break;
        Reader p{reinterpret_cast<const unsigned char*>(payload), len};
        bool good = true;
        if (type == kPut) {
            std::string hw(p.text16());
            const uint32_t tlen = static_cast<uint32_t>(p.le(4));
            // The position of the text in the log, taken before p.bytes moves p.at. With from 64,
            // at 0 and a 3-byte headword it is 64 + 12 + 2 + 3 + 4 = 85.
            const uint64_t off = from + at + kFrameHeaderSize + p.at;
            p.bytes(tlen);
            good = p.ok && p.at == len && !hw.empty();
            if (good)
                staged.push_back({kPut, std::move(hw), {}, off, tlen,
                                  countLines(std::string_view(payload + (off - from - at - kFrameHeaderSize), tlen))});
        } else if (type == kDel) {
            std::string hw(p.text16());
            good = p.ok && p.at == len;
            if (good) staged.push_back({kDel, std::move(hw), {}, 0, 0, 0});
        } else if (type == kMeta) {
            std::string uv(p.text16());
            std::string desc(p.text16());
            good = p.ok && p.at == len;
            if (good) staged.push_back({kMeta, std::move(uv), std::move(desc), 0, 0, 0});
        } else if (type == kCommit) {
            const uint64_t gen = p.le(8);
            // Generations must rise, so a stale or repeated commit frame ends the reading instead
            // of being applied again.
            good = p.ok && len == 8 && gen > generation_;
            if (good) {
                for (auto& op : staged) {
                    if (op.type == kPut) {
                        applyPut(std::move(op.a), op.offset, op.length, op.lines);
                    } else if (op.type == kDel) {
                        applyDel(op.a);
                    } else {
                        userVersion_ = std::move(op.a);
                        description_ = std::move(op.b);
                    }
                }
                staged.clear();
                generation_ = gen;
                // The end moves only past a commit frame, never past frames still waiting for one.
                end = from + at + kFrameHeaderSize + len;
            }
        } else {
            good = false;
        }
        if (!good) break;
        at += kFrameHeaderSize + len;
    }
    // The committed bytes join the image when it reaches this far already.
    if (image_.size() == from) image_.append(data.data(), static_cast<size_t>(end - from));
    return end;
}

// Inserts or replaces an entry and keeps both totals in step. Replacing a text of 2 lines by one
// of 5 first takes away 2 and then adds 5.
void Store::applyPut(std::string headword, uint64_t offset, uint32_t length, uint32_t lines) {
    Index& index = ownIndex();
    auto it = index.lower_bound(headword);
    if (it != index.end() && it->first == headword) {
        translations_ -= it->second.lines;
        liveBytes_ -= frameBytes(it->first, it->second.length);
        it->second = Entry{offset, length, lines};
    } else {
        it = index.emplace_hint(it, std::move(headword), Entry{offset, length, lines});
    }
    translations_ += lines;
    // Uses the key in the map, since headword may have been moved from.
    liveBytes_ += frameBytes(it->first, length);
}

void Store::applyDel(std::string_view headword) {
    // Looking before ownIndex spares copying a shared map for a headword that is not there.
    if (index_->find(headword) == index_->end()) return;
    Index& index = ownIndex();
    // The search is repeated because ownIndex may have put a new map in place.
    auto it = index.find(headword);
    translations_ -= it->second.lines;
    liveBytes_ -= frameBytes(it->first, it->second.length);
    index.erase(it);
}

void Store::stampCommit() {
    // The counter alone makes readers in this process check again, even if the stamp below cannot
    // be written.
    gLocalCommits.fetch_add(1, std::memory_order_acq_rel);
    if (fd_ >= 0 && writable()) writeStamp(fd_, committedEnd_);
}

void Store::mapHeader() {
    unmapGuardedPage(header_, kLogHeaderSize);
    // The page is guarded: when another program cuts B.udc under it, a look reads zeros there
    // instead of dying of a bus error, and zero is never the end of a commit.
    header_ = mapGuardedPage(fd_, kLogHeaderSize);
}

// The cheap look that spares readers any file access: no commit in this process since the last
// check, that check recent enough, and the stamp equal to the known end.
bool Store::unchangedSinceCheck() {
    if (!header_) return false;
    if (gLocalCommits.load(std::memory_order_acquire) != seenLocalCommits_) return false;
    if (steadyNs() - checkedAt_ > kFullCheckNs) return false;
    const auto* p = static_cast<const unsigned char*>(header_) + kStampOffset;
    uint64_t stamp;
    // Another process may write the stamp at this moment, so it is read as one aligned 8-byte
    // value rather than byte by byte.
    __atomic_load(reinterpret_cast<const uint64_t*>(p), &stamp, __ATOMIC_ACQUIRE);
    if constexpr (std::endian::native == std::endian::big) stamp = __builtin_bswap64(stamp);
    return stamp == committedEnd_;
}

// Makes image_ hold exactly the first committedEnd_ bytes of the log, reading only the part it
// lacks. Growing it can move the buffer, which ends the life of views handed out earlier.
bool Store::image() const {
    // A longer image cannot belong to the present state, so it is read anew.
    if (image_.size() > committedEnd_) image_.clear();
    const size_t from = image_.size();
    if (from == committedEnd_) return true;
    image_.resize(static_cast<size_t>(committedEnd_));
    if (!readAt(fd_, image_.data() + from, image_.size() - from, from)) {
        // Shrinks back to the bytes that were read before, so image_.size() never counts unread
        // ones.
        image_.resize(from);
        return false;
    }
    return true;
}

int Store::refresh() {
    if (fd_ < 0) return kErrAccess;
    if (writable()) return kOk;  // nobody else writes while this writer holds the lock
    if (unchangedSinceCheck()) return kOk;
    // Counter and time are taken before the check: a commit that lands while it runs then differs
    // from the value stored and brings on another check.
    const uint64_t local = gLocalCommits.load(std::memory_order_acquire);
    const int64_t now = steadyNs();
    const int rc = fullRefresh();
    if (rc == kOk) {
        seenLocalCommits_ = local;
        checkedAt_ = now;
    }
    return rc;
}

// Compares the path with the open descriptor, then either replays what was appended or opens the
// log anew. A path that cannot be looked up is an error that leaves the old state in place.
int Store::fullRefresh() {
    struct stat path{};
    if (::stat(files_.udc.c_str(), &path) != 0) return kErrAccess;
    const bool sameFile =
        static_cast<uint64_t>(path.st_ino) == ino_ && static_cast<uint64_t>(path.st_dev) == dev_;
    if (sameFile && !lost_) {
        uint64_t size = 0;
        if (stillHolds(size)) {
            if (guardedPageLost(header_)) mapHeader();
            // The state still stands, so only the bytes after it need reading. They are never cut
            // here, as they belong to the writer.
            return size > committedEnd_ ? replay(committedEnd_, false) : kOk;
        }
    }
    // A new log: renamed into place (another inode), or written over this one in place by
    // another program (cut, copied over). Either way it is read from the start.
    std::unique_ptr<Store> fresh;
    const int rc = open(files_.base, Access::ReadOnly, false, fresh);
    if (rc != kOk) {
        // The old state stands while the log it came from still holds it; otherwise nothing
        // it knew is there any more.
        uint64_t size = 0;
        // For the same file the stillHolds call above has already failed. For another file the old
        // descriptor still reaches the replaced log, which may well be whole.
        if (!lost_ && (sameFile || !stillHolds(size))) lose();
        return rc;
    }
    // The swap hands the old descriptor and mapping to fresh, whose destructor releases them.
    std::swap(fd_, fresh->fd_);
    std::swap(header_, fresh->header_);
    image_.clear();
    lost_ = false;
    ino_ = fresh->ino_;
    dev_ = fresh->dev_;
    logId_ = fresh->logId_;
    generation_ = fresh->generation_;
    committedEnd_ = fresh->committedEnd_;
    keyCovered_ = fresh->keyCovered_;
    liveBytes_ = fresh->liveBytes_;
    userVersion_ = std::move(fresh->userVersion_);
    description_ = std::move(fresh->description_);
    index_ = std::move(fresh->index_);
    indexShared_ = fresh->indexShared_;
    fresh->index_ = std::make_shared<Index>();
    translations_ = fresh->translations_;
    return kOk;
}

// Tells whether the open file still contains the known commit, by its size, header, log id and the
// commit frame at committedEnd_. size is set as soon as fstat succeeds, even if a later test
// fails.
bool Store::stillHolds(uint64_t& size) const {
    struct stat st{};
    if (::fstat(fd_, &st) != 0) return false;
    size = static_cast<uint64_t>(st.st_size);
    // The second test requires at least 64 + 20 = 84 bytes, so stepping back one commit frame from
    // the end cannot wrap or reach into the header.
    if (size < committedEnd_ || committedEnd_ < kLogHeaderSize + kCommitFrameSize) return false;
    unsigned char head[kLogHeaderSize];
    if (!readAt(fd_, head, sizeof head, 0)) return false;
    Reader h{head, sizeof head};
    if (h.bytes(8) != std::string_view(kLogMagic, 8) || h.le(4) != kFormatVersion) return false;
    h.le(4);
    if (h.le(8) != logId_) return false;
    // Bytes below the end of a commit never change in place: the frame that ends there is
    // still the commit of the generation known.
    return commitFrameEndsAt(fd_, committedEnd_, generation_);
}

// Makes the store look empty after its log is gone. fd_ and userVersion_ stay, so kind() keeps its
// answer, and lost_ makes the next full refresh open the path again.
void Store::lose() {
    lost_ = true;
    unmapGuardedPage(header_, kLogHeaderSize);
    header_ = nullptr;  // every look checks the files until a log can be read again
    image_.clear();
    index_ = std::make_shared<Index>();
    indexShared_ = false;
    translations_ = 0;
    liveBytes_ = 0;
    description_.clear();
    logId_ = 0;
    generation_ = 0;
    committedEnd_ = 0;
    keyCovered_ = 0;
}

bool Store::contains(std::string_view headword) const {
    if (inBatch_) {
        auto st = staged_.find(headword);
        // A staged change hides the committed one, and an offset of npos marks a staged deletion.
        if (st != staged_.end()) return st->second.first != std::string::npos;
    }
    return index_->find(headword) != index_->end();
}

// text points into pending_ or image_, so it must be used before the next edit, commit or refresh,
// or another lookup that extends the image.
int Store::view(std::string_view headword, std::string_view& text) const {
    if (inBatch_) {
        auto st = staged_.find(headword);
        if (st != staged_.end()) {
            if (st->second.first == std::string::npos) return kErrNotFound;
            text = std::string_view(pending_).substr(st->second.first, st->second.second);
            return kOk;
        }
    }
    auto it = index_->find(headword);
    if (it == index_->end()) return kErrNotFound;
    return textOf(it->second, text);
}

int Store::textOf(const Entry& entry, std::string_view& text) const {
    if (!image() || entry.offset + entry.length > image_.size()) return kErrAccess;
    text = std::string_view(image_.data() + entry.offset, entry.length);
    return kOk;
}

// Copies the text, so unlike the result of view it outlives later changes to the store.
int Store::get(std::string_view headword, std::string& text) const {
    std::string_view v;
    const int rc = view(headword, v);
    if (rc != kOk) {
        text.clear();
        return rc;
    }
    text.assign(v.data(), v.size());
    return kOk;
}

// Without strict the key itself may match: among "b" and "d", seeking "b" gives "b", and strict
// gives "d". Only committed headwords are seen, not those staged in an open batch.
bool Store::seek(std::string_view key, bool strict, std::string& headword) const {
    auto it = strict ? index_->upper_bound(key) : index_->lower_bound(key);
    if (it == index_->end()) return false;
    headword = it->first;
    return true;
}

uint64_t Store::deadBytes() const {
    // Meta and commit frames count as dead too, since liveBytes_ holds put frames only. An end of
    // 500 with 300 live bytes gives 500 - 300 - 64 = 136. The comparison keeps the unsigned result
    // from wrapping.
    return committedEnd_ > liveBytes_ + kLogHeaderSize ? committedEnd_ - liveBytes_ - kLogHeaderSize : 0;
}

// Frames of an earlier batch that was neither committed nor rolled back are dropped.
void Store::begin() {
    inBatch_ = true;
    pending_.clear();
    staged_.clear();
}

// Staged frames exist only in memory until commit, so there is nothing to undo in the log.
void Store::rollback() {
    inBatch_ = false;
    pending_.clear();
    staged_.clear();
}

int Store::put(std::string_view headword, std::string_view text) {
    if (!writable() || bareProtected()) return kErrReadOnly;
    // The headword limit comes from its 16-bit length field. Half of kMaxFrame leaves room for the
    // headword and lengths, so a reader accepts every frame written here.
    if (headword.empty() || headword.size() > 0xFFFF || text.size() > kMaxFrame / 2) return kErrTooSmall;
    std::string payload;
    putText16(payload, headword);
    put32(payload, static_cast<uint32_t>(text.size()));
    payload.append(text);
    appendFrame(pending_, kPut, payload);
    // The text is the last part of the frame, so it starts its own length before the end. An
    // offset is kept rather than a view because pending_ moves as it grows.
    if (inBatch_) staged_[std::string(headword)] = {pending_.size() - text.size(), text.size()};
    return inBatch_ ? kOk : commit();
}

int Store::del(std::string_view headword) {
    if (!writable() || bareProtected()) return kErrReadOnly;
    // Inside a batch the headword is not looked up; deleting an absent one adds a frame that
    // applyDel ignores.
    if (!inBatch_ && !contains(headword)) return kErrNotFound;
    std::string payload;
    putText16(payload, headword);
    appendFrame(pending_, kDel, payload);
    if (inBatch_) staged_[std::string(headword)] = {std::string::npos, 0};
    return inBatch_ ? kOk : commit();
}

// One meta frame carries both strings, so each setter passes the committed value of the one it
// does not change.
int Store::stageMeta(std::string_view userVersion, std::string_view description) {
    if (!writable() || bareProtected()) return kErrReadOnly;
    appendFrame(pending_, kMeta, metaPayload(userVersion, description));
    return inBatch_ ? kOk : commit();
}

int Store::setDescription(std::string_view text) {
    return stageMeta(userVersion_, text.substr(0, std::min<size_t>(text.size(), 255)));
}

int Store::setUserVersion(std::string_view text) { return stageMeta(text, description_); }

bool Store::bareProtected() const { return protected_; }

// Ends the batch whatever the result: after a failure its frames are gone and must be put again.
// With nothing pending it writes nothing and the generation stays.
int Store::commit() {
    inBatch_ = false;
    staged_.clear();
    if (pending_.empty()) return kOk;
    std::string frames;
    frames.swap(pending_);
    if (broken_) return kErrWrite;
    // The commit frame goes last in the same write, so a torn append leaves no valid commit and a
    // replay ignores the whole batch.
    appendFrame(frames, kCommit, commitPayload(generation_ + 1));
    const uint64_t start = committedEnd_;
    if (!writeAt(fd_, frames.data(), frames.size(), start) || !syncFd(fd_)) {
        // Undo the partial append so the next commit follows the last good one.
        if (::ftruncate(fd_, static_cast<off_t>(start)) != 0 || ::fsync(fd_) != 0) broken_ = true;
        return writeFailure();
    }
    // With 100 KiB covered the key is rewritten once more than 256 KiB have been added; with 1 MiB
    // covered, once more than another 1 MiB has.
    const uint64_t oldKey = keyCovered_;
    // The frames just written and flushed are applied as a reader would replay them.
    committedEnd_ = applyFrames(frames, start, true);
    // The frames are on disk but were not all accepted, so memory and log may differ; broken_
    // stops further commits.
    if (committedEnd_ != start + frames.size()) {
        broken_ = true;
        return kErrWrite;
    }
    stampCommit();
    // The key is rewritten once the part it does not cover is both past the slack and as large
    // as the part it covers, so a long run of commits rewrites it a logarithmic number of times.
    // A failure only costs a replay.
    if (committedEnd_ - oldKey > std::max(kKeyRewriteSlack, oldKey)) writeKey();
    return kOk;
}

// Writes the fields in the order loadKey reads them, so the two must change together. The map
// yields the headwords in rising order, which loadKey requires.
int Store::writeKey() {
    std::string k(kKeyMagic, 8);
    put32(k, kFormatVersion);
    put32(k, 0);
    put64(k, logId_);
    put64(k, generation_);
    put64(k, committedEnd_);
    put32(k, static_cast<uint32_t>(index_->size()));
    put64(k, translations_);
    putText16(k, userVersion_);
    putText16(k, description_);
    for (const auto& [hw, e] : *index_) {
        putText16(k, hw);
        put64(k, e.offset);
        put32(k, e.length);
        put32(k, e.lines);
    }
    put32(k, crcOf(k.data(), k.size()));
    // Written beside the old key and renamed, so an opener never meets a half-written one.
    const std::string tmp = files_.key + ".tmp";
    const int kfd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (kfd < 0) return kErrWrite;
    const bool ok = writeAt(kfd, k.data(), k.size(), 0) && syncFd(kfd);
    ::close(kfd);
    if (!ok || !renameFile(tmp, files_.key) || !syncDir(files_.key)) {
        ::unlink(tmp.c_str());
        return kErrWrite;
    }
    // Moves only after full success; until then the destructor sees a difference and tries again.
    keyCovered_ = committedEnd_;
    return kOk;
}

// Writes a new log (meta, the live records of `records`, a commit) beside the old one, renames
// it into place, then writes the key. The old log stays whole until the rename.
int Store::writeFresh(const std::string& metaUv, const std::string& metaDesc, const Store* records) {
    const std::string tmp = files_.udc + ".tmp";
    const int nfd = ::open(tmp.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (nfd < 0) return errno == ENOENT || errno == ENOTDIR ? kErrNoFile : kErrWrite;
    auto fail = [&](int code) {
        ::close(nfd);
        ::unlink(tmp.c_str());
        return code;
    };
    // The new log is locked before the rename, so no other writer can take it between its
    // appearance at the path and the end of this method.
    if (::flock(nfd, LOCK_EX | LOCK_NB) != 0) return fail(kErrLocked);
    const uint64_t newId = newLogId();
    std::string out = logHeader(newId);
    appendFrame(out, kMeta, metaPayload(metaUv, metaDesc));
    Index newIndex;
    uint64_t pos = 0;
    uint64_t translations = 0;
    uint64_t live = 0;
    constexpr size_t kChunk = 1 << 20;
    if (records) {
        std::string text;
        for (const auto& [hw, e] : *records->index_) {
            if (records->get(hw, text) != kOk) return fail(kErrAccess);
            std::string payload;
            putText16(payload, hw);
            put32(payload, static_cast<uint32_t>(text.size()));
            // Computed while payload holds only the headword and the two lengths. With pos 0, 100
            // bytes in out and a 3-byte headword, the text starts at 100 + 12 + 9 = 121.
            const uint64_t off = pos + out.size() + kFrameHeaderSize + payload.size();
            payload += text;
            appendFrame(out, kPut, payload);
            // The source index is walked in order, so each entry belongs at the end.
            newIndex.emplace_hint(newIndex.end(), hw, Entry{off, e.length, e.lines});
            translations += e.lines;
            live += frameBytes(hw, e.length);
            // Flushing by the mebibyte keeps the new log from piling up in memory. pos must grow
            // by what was written, as the offsets above count from it.
            if (out.size() >= kChunk) {
                if (!writeAt(nfd, out.data(), out.size(), pos)) return fail(kErrWrite);
                pos += out.size();
                out.clear();
            }
        }
    }
    // Numbering goes on across the new log: compacting generation 7 gives a log whose single
    // commit is generation 8.
    const uint64_t gen = generation_ + 1;
    appendFrame(out, kCommit, commitPayload(gen));
    if (!writeAt(nfd, out.data(), out.size(), pos) || !syncFd(nfd)) return fail(kErrWrite);
    pos += out.size();
    if (!renameFile(tmp, files_.udc) || !syncDir(files_.udc)) return fail(kErrWrite);
    // The new log is the dictionary now; the old descriptor (and its lock) goes, and its readers
    // learn from its stamp that they must open the new one.
    if (fd_ >= 0) {
        writeStamp(fd_, kStampReplaced);
        ::close(fd_);
    }
    fd_ = nfd;
    image_.clear();
    struct stat st{};
    ::fstat(fd_, &st);
    // The inode belongs to the file and not to its name, so it is the same as before the rename.
    ino_ = st.st_ino;
    dev_ = st.st_dev;
    logId_ = newId;
    generation_ = gen;
    committedEnd_ = pos;
    // A key on disk now carries another log id. If writeKey fails below, loadKey refuses that key
    // and the new log is replayed whole.
    keyCovered_ = 0;
    index_ = std::make_shared<Index>(std::move(newIndex));
    indexShared_ = false;
    translations_ = translations;
    liveBytes_ = live;
    userVersion_ = metaUv;
    description_ = metaDesc;
    broken_ = false;
    // Writes through fd_ and committedEnd_, so it must come after both describe the new log.
    stampCommit();
    writeKey();  // a failure here only costs a rebuild at the next open
    return kOk;
}

// Rewrites the log with only its live records, leaving out replaced and deleted texts and old
// commits. It does not test for protection, so an option dictionary can be compacted too.
int Store::compact() {
    if (!writable()) return kErrReadOnly;
    if (broken_) return kErrWrite;
    return writeFresh(userVersion_, description_, this);
}

// Replaces all records of this store by those of source, while its own user version and
// description stay.
int Store::takeRecordsOf(const Store& source) {
    if (!writable() || isProtected()) return kErrReadOnly;
    if (broken_) return kErrWrite;
    // In an open batch get returns staged texts, which would not fit the lengths and line counts
    // of the committed index that writeFresh walks.
    if (inBatch_ || source.inBatch_) return kErrLocked;
    if (&source == this) return kOk;
    return writeFresh(userVersion_, description_, &source);
}

}  // namespace wb::dicstore
