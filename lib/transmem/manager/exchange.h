#pragma once
// Translation-memory exchange files. NFileReader reads pairs from a database (kind 1), an old
// database (32), pair text (2: "--/H" or "--/M", original, translation), tab-separated text (8),
// tagged text under "<VeskTMData>" (16) or a text file sniffed as one of those (26).
// NFileWriter writes kinds 2, 8 and 16. All texts are Shift-JIS; layouts in exchange.md.
//
// Lines end at LF, CR or CRLF and are read whole up to 1 MiB; a longer line is consumed whole
// and its pair comes back empty (so an import counts and skips it). The writer never writes a
// pair its own format cannot hold (line breaks, a tab in a tab-separated original, a leading
// "--" in pair text, the tagged format's markers or separator): it counts it as skipped. It
// writes into a temporary file that replaces the target only when everything was written.
// One thread at a time.

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "transmem/database/taiyaku_db.h"
#include "transmem/database/taiyaku_db1.h"
#include "transmem/manager/oxu.h"
#include "transmem/manager/pattern.h"

class NFileReader {
public:
    static const char* const nfErrorInfoStr[6];
    static constexpr std::size_t kMaxLine = 1 << 20;

    NFileReader() = default;
    NFileReader(const NFileReader&) = delete;
    NFileReader& operator=(const NFileReader&) = delete;
    ~NFileReader();

    // 0, or -1 (error 1) for an unknown kind. Database paths lose their extensions.
    int SetSrcFile(const char* path, const char* fileName, int kind, const char* person,
                   const char* comment, std::int32_t date, int info, int unused = 0);
    // 0 or -1. `description` (capacity counting the NUL) receives the source's name; -1002 and
    // an empty text when it does not fit.
    int BeginReading(char* description = nullptr, std::size_t capacity = 0);
    // 1 a pair, 0 the end, -1 an error (GetInfo tells which).
    int GetNextPair(ntaiyaku::TaiyakuInput& pair);
    void EndReading();
    const char* GetInfo() const { return nfErrorInfoStr[errorIndex]; }
    int GetKind() const { return kind; }
    // The direction translated documents must have: 1 English to Japanese (default), 2 the other.
    void SetDirection(int d) { direction = d; }
    const std::string& GetSrcPath() const { return srcPath; }
    // The database file a kind-1 source names (for self-import checks).
    std::string GetDatabaseFile() const;

    // Reads one line into `line`: its length, or -1 at the end. *overlong is set for a line
    // longer than kMaxLine (consumed whole, returned empty).
    static long ReadOneLine(std::FILE* file, std::string& line, bool skipEmpty, bool* overlong);
    // The kind of a text file (2, 8 or 16), or 0 when nothing tells.
    static int GetTextFileKind(std::FILE* file);

private:
    int Fail(int index) {
        errorIndex = index;
        return -1;
    }
    int ReadDB(ntaiyaku::TaiyakuInput& pair);
    int ReadTSV(ntaiyaku::TaiyakuInput& pair);
    int ReadTaiyaku(ntaiyaku::TaiyakuInput& pair);
    int ReadNTM(ntaiyaku::TaiyakuInput& pair);
    int BeginReadingNTM(std::string& description);
    int BeginReadingHonyaku();
    int ReadHonyaku(ntaiyaku::TaiyakuInput& pair);
    void MakeTaiyakuInput(ntaiyaku::TaiyakuInput& pair, const std::string& org,
                          const std::string& tra);

    std::string srcPath, fileName, person, comment;
    std::int32_t date = 0;
    int info = 1;
    int kind = 0;
    int errorIndex = 0;
    std::FILE* file = nullptr;
    std::unique_ptr<NTaiyakuDB> db;
    std::unique_ptr<NTaiyakuDB1> db1;
    ntaiyaku::Taiyaku* group = nullptr;
    int nextTranslation = 0;
    oxu_handle* honyaku = nullptr;
    int direction = 1;
    std::string pendingLine;
    bool hasPendingLine = false;
};

class NFileWriter {
public:
    static const char* const nfErrorInfoStr[6];

    NFileWriter() = default;
    NFileWriter(const NFileWriter&) = delete;
    NFileWriter& operator=(const NFileWriter&) = delete;
    // Drops an unfinished temporary file; the target stays as it was.
    ~NFileWriter();

    // 0, or -1 (error 1) for a kind other than 2, 8 and 16. `creator` is kept, not used.
    int SetSrcFile(const char* path, int kind, unsigned long creator = 0, int unused = 0);
    int BeginWriting(const char* description);
    // 1 written, 0 skipped (the format cannot hold it), -1 a write failed.
    int WriteTaiyaku(const ntaiyaku::TaiyakuInput& pair);
    // The number written; stops at the first failure (-1 when nothing was written then).
    int WriteTaiyaku(const ntaiyaku::Taiyaku* group);
    // Finishes the file and puts it in place: 0, or -1 (the target is left as it was).
    int EndWriting();
    const char* GetInfo() const { return nfErrorInfoStr[errorIndex]; }
    const std::string& GetFileName() const { return fileName; }
    int GetSkipped() const { return skipped; }

private:
    int Fail(int index) {
        errorIndex = index;
        return -1;
    }
    bool Fits(const ntaiyaku::TaiyakuInput& pair) const;

    int kind = 0;
    unsigned long creator = 0;
    std::string path, fileName, tempPath;
    int errorIndex = 0;
    std::FILE* file = nullptr;
    bool failed = false;
    int skipped = 0;
};
