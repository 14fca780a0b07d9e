// Failure paths of the manager's files: writes that fail leave the old file whole, half-made
// databases are removed, text buffers that are too small, and texts holding closing markers in
// the tagged exchange format.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "test_files.h"
#include "transmem/database/taiyaku_db.h"
#include "transmem/manager/exchange.h"
#include "transmem/manager/oxu.h"
#include "transmem/manager/tm_mgr.h"

namespace {

namespace fs = std::filesystem;
using namespace ntaiyaku;

// Returning a set makes the comparison independent of directory order, and a leftover temporary
// shows up as an extra name.
std::set<std::string> filesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

// Makes every write past `bytes` into a regular file fail (EFBIG) while it lives, as a full disk
// would; root is held to it too. SIGXFSZ is ignored so the write reports the failure.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        // Only the soft limit is lowered. The hard limit stays as it was, which lets the
        // destructor raise the soft one again without privileges.
        limit.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit() {
        // The limit goes back before the handler. In the other order, a write in between could
        // raise SIGXFSZ with its default action and end the process.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    // A copy would restore the old limit when it is destroyed, while the first object still needs
    // the low one.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// All fields but the two texts are fixed, so a test can tell what to expect of the rest, such as
// the person "p" read back from the tagged file.
TaiyakuInput pair(const std::string& en, const std::string& ja) {
    TaiyakuInput in;
    in.original = Sentence(en.c_str(), kEnglish, 1);
    in.translated = Sentence(ja.c_str(), kJapanese, 1);
    in.person = "p";
    in.filename = "f.txt";
    in.comment = "c";
    in.date = 1000000;
    in.info = 1;
    return in;
}

// Writes 200 sentences through oxu_ and answers oxu_write_close's result.
bool writeOxu(const fs::path& path) {
    oxu_handle* h = oxu_new();
    oxu_create(h, path.c_str());
    const unsigned char info[4] = {};
    // The results of the single writes are not looked at. Whatever goes wrong here has to be
    // reported by oxu_write_close, whose answer alone decides.
    for (int i = 0; i < 200; ++i)
        oxu_write_sentence(h, 0, ("Sentence number " + std::to_string(i) + ".").c_str(), "訳",
                           info, nullptr, 0, nullptr, 0);
    const int closed = oxu_write_close(h);
    if (!closed) {
        // A failed close must leave an error code on the handle, and it has to be read before
        // oxu_release ends the handle's life.
        EXPECT_NE(oxu_error(h), 0);
    }
    oxu_release(h);
    return closed == 1;
}

// Writes 200 pairs as an exchange file of `kind` and answers EndWriting's result.
bool writeExchange(const fs::path& path, int kind) {
    NFileWriter writer;
    EXPECT_EQ(writer.SetSrcFile(path.c_str(), kind), 0);
    // With a failed start the writer is destroyed without EndWriting, so the caller's look at the
    // directory covers that way out too.
    if (writer.BeginWriting("name") < 0) return false;
    // A failed pair ends the loop but not the function: EndWriting still runs and has to answer
    // something other than 0 after it.
    for (int i = 0; i < 200; ++i)
        if (writer.WriteTaiyaku(pair("Sentence number " + std::to_string(i) + ".", "訳")) < 0)
            break;
    return writer.EndWriting() == 0;
}

TEST(ManagerFaults, AFailedWriteKeepsTheOldFileWholeAndLeavesNoTemporary) {
    const fs::path dir = scratchDir();
    const struct {
        const char* name;
        std::function<bool(const fs::path&)> write;
    } writers[] = {
        {"oxu", writeOxu},
        {"dash kind 2", [](const fs::path& p) { return writeExchange(p, 2); }},
        {"tab kind 8", [](const fs::path& p) { return writeExchange(p, 8); }},
        {"tagged kind 16", [](const fs::path& p) { return writeExchange(p, 16); }},
    };
    // 0: nothing can be written; 300: the header goes out, the sentences do not.
    for (const rlim_t limit : {rlim_t{0}, rlim_t{300}}) {
        for (const auto& w : writers) {
            SCOPED_TRACE(std::string(w.name) + " limit " + std::to_string(limit));
            const fs::path target = dir / "old.file";
            const std::string old(1000, 'o');
            // The old file is written before the limit begins, because its 1000 bytes exceed both
            // 0 and 300.
            writeFile(target, old);
            bool written;
            {
                // The limit holds for the whole process, so it is lifted before the checks.
                // Otherwise the report of a failed check could itself be cut off when the output
                // goes to a file.
                FileSizeLimit full(limit);
                written = w.write(target);
            }
            EXPECT_FALSE(written);
            EXPECT_EQ(readFile(target), old);
            EXPECT_EQ(filesIn(dir), std::set<std::string>{"old.file"});
        }
    }
    // Without the limit the same writers replace the file.
    for (const auto& w : writers) {
        const fs::path target = dir / "old.file";
        writeFile(target, "old");
        EXPECT_TRUE(w.write(target)) << w.name;
        // The old file holds just 3 bytes here, so a size above 1000 can only come from new
        // contents.
        EXPECT_GT(readFile(target).size(), 1000u) << w.name;
        EXPECT_EQ(filesIn(dir), std::set<std::string>{"old.file"}) << w.name;
    }
}

TEST(ManagerFaults, AHalfMadeDatabaseIsRemovedWithItsIndexFiles) {
    const fs::path dir = scratchDir();
    const HeaderInfo header("name", "comment", 1, 0);
    const struct {
        const char* name;
        std::function<int(const std::string&)> create;
    } creators[] = {
        {"register-mode open",
         [](const std::string& base) {
             // The database object is destroyed when the lambda returns, so the directory is
             // looked at after its destructor has run.
             NTaiyakuDB db;
             return db.Open(base.c_str(), 1);
         }},
        {"CreateDB",
         [&](const std::string& base) {
             NTMMgr mgr;
             return mgr.CreateDB(base.c_str(), &header);
         }},
    };
    // Limits that stop the new file at its start, mid-header, and before its index files.
    for (const rlim_t limit : {rlim_t{0}, rlim_t{100}, rlim_t{1024}, rlim_t{1025}}) {
        for (const auto& c : creators) {
            SCOPED_TRACE(std::string(c.name) + " limit " + std::to_string(limit));
            int result;
            {
                FileSizeLimit full(limit);
                // Only a base name is passed; the endings are added by the creator, as the list
                // for "kept" below shows.
                result = c.create((dir / "new").string());
            }
            EXPECT_LT(result, 0);
            // The empty directory is also the starting state the next creator relies on.
            EXPECT_EQ(filesIn(dir), std::set<std::string>{});
        }
    }
    // A database that was there before a failed open is kept.
    NTMMgr mgr;
    ASSERT_EQ(mgr.CreateDB((dir / "kept").c_str(), &header), 0);
    // Taken once after the successful creation, this set is the reference for the directory after
    // the failed open.
    const std::set<std::string> made = filesIn(dir);
    EXPECT_EQ(made, (std::set<std::string>{"kept.ty2", "kept.ty2.en.idx", "kept.ty2.ja.idx", "kept.ty2.en.units",
                                           "kept.ty2.ja.units"}));
    const std::string bytes = readFile(dir / "kept.ty2");
    {
        FileSizeLimit full(0);
        NTaiyakuDB db;
        // The answer of Open is not checked. What counts is that the same files remain and
        // kept.ty2 keeps its bytes, whatever Open reports.
        db.Open((dir / "kept").c_str(), 1);
    }
    EXPECT_EQ(filesIn(dir), made);
    EXPECT_EQ(readFile(dir / "kept.ty2"), bytes);
}

TEST(ManagerFaults, ASentenceTextTooBigForItsBufferGives1002AndAnEmptyText) {
    const fs::path path = scratchDir() / "doc.oxu";
    const std::string org = "The original.";  // 14 bytes with its NUL
    const std::string tra = "The translation.";  // 17 bytes with its NUL
    {
        oxu_handle* h = oxu_new();
        ASSERT_EQ(oxu_create(h, path.c_str()), 1);
        const unsigned char info[4] = {};
        // Two equal sentences are written so that the second read can show whether the first took
        // exactly its own record.
        for (int i = 0; i < 2; ++i)
            ASSERT_EQ(oxu_write_sentence(h, 0, org.c_str(), tra.c_str(), info, nullptr, 0, nullptr, 0), 1);
        ASSERT_EQ(oxu_write_close(h), 1);
        oxu_release(h);
    }
    // Capacities count the NUL: 14 holds the 13 characters of the original, 13 does not. Only the
    // text that does not fit comes back empty; the other is still delivered, although the call
    // answers 0.
    const struct {
        std::size_t orgCapacity, traCapacity;
        int result, error;
        const char *org, *tra;
    } cases[] = {
        {14, 17, 1, 0, "The original.", "The translation."},
        {13, 17, 0, -1002, "", "The translation."},
        {14, 16, 0, -1002, "The original.", ""},
        {1, 1, 0, -1002, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.orgCapacity) + "/" + std::to_string(c.traCapacity));
        oxu_handle* h = oxu_new();
        ASSERT_EQ(oxu_open(h, path.c_str()), 1);
        char orgOut[64], traOut[64];
        // The Z filling keeps an untouched buffer from passing as an empty text. The buffers are
        // larger than the capacities told to the reader.
        std::memset(orgOut, 'Z', sizeof orgOut);
        std::memset(traOut, 'Z', sizeof traOut);
        unsigned char info[4];
        EXPECT_EQ(oxu_read_sentence(h, nullptr, orgOut, c.orgCapacity, traOut, c.traCapacity, info,
                                    sizeof info, nullptr, 0, nullptr, nullptr, 0, nullptr),
                  c.result);
        EXPECT_EQ(oxu_error(h), c.error);
        EXPECT_STREQ(orgOut, c.org);
        EXPECT_STREQ(traOut, c.tra);
        // The next sentence is read whole: the short buffer did not shift the reading.
        char org2[64], tra2[64];
        EXPECT_EQ(oxu_read_sentence(h, nullptr, org2, sizeof org2, tra2, sizeof tra2, info,
                                    sizeof info, nullptr, 0, nullptr, nullptr, 0, nullptr),
                  1);
        EXPECT_EQ(org2, org);
        EXPECT_EQ(tra2, tra);
        oxu_close(h);
        oxu_release(h);
    }
}

TEST(ManagerFaults, TheTaggedReaderTakesTextUpToTheLastClosingMarkerOfItsLine) {
    const fs::path dir = scratchDir();
    // The writer refuses such texts, so a file it wrote is edited to hold them.
    const fs::path written = dir / "written.txt";
    {
        NFileWriter writer;
        ASSERT_EQ(writer.SetSrcFile(written.c_str(), 16), 0);
        ASSERT_EQ(writer.BeginWriting(nullptr), 0);
        // WriteTaiyaku answers 1 for a written pair, while the calls around it answer 0 for
        // success.
        ASSERT_EQ(writer.WriteTaiyaku(pair("ORG", "TRA")), 1);
        ASSERT_EQ(writer.EndWriting(), 0);
    }
    const std::string layout = readFile(written);
    // With "a </Original> b" the closing marker stands twice in the line. Cutting at the first
    // would give "a ", cutting at the last gives the whole text.
    const struct {
        const char *org, *tra;
    } cases[] = {
        {"a </Original> b", "plain"},
        {"ends </Original>", "plain"},
        {"</Original></Original>", "plain"},
        {"<Original>nested", "x </Translation> y"},
        {"plain", "</Translation>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.org);
        std::string bytes = layout;
        // find is case-sensitive and takes the first hit, so the tags <Original> and <Translation>
        // do not match. No original text in the table may contain "TRA", or the second replacement
        // would land in it.
        bytes.replace(bytes.find("ORG"), 3, c.org);
        bytes.replace(bytes.find("TRA"), 3, c.tra);
        const fs::path path = dir / "edited.txt";
        writeFile(path, bytes);
        NFileReader reader;
        ASSERT_EQ(reader.SetSrcFile(path.c_str(), "edited.txt", 16, "d", "d", 5, 1), 0);
        ASSERT_EQ(reader.BeginReading(), 0);
        TaiyakuInput got;
        ASSERT_EQ(reader.GetNextPair(got), 1) << reader.GetInfo();
        EXPECT_EQ(got.original.text, c.org);
        EXPECT_EQ(got.translated.text, c.tra);
        // The marker inside a text must not upset the other fields of the pair.
        EXPECT_EQ(got.person, "p");
        // The 0 marks the end: the edited text has not been split into a second pair.
        EXPECT_EQ(reader.GetNextPair(got), 0);
        reader.EndReading();
    }
}

}  // namespace
