#pragma once
// NFileIOBase: the base of the record and index files of the older database format. It owns the
// file's path and C stream, opens the file in one of four modes and lets the derived class read
// its header on opening and write it on creation and on closing.
//
// Modes: 0 create or truncate (read-write), 1 existing read-write or created when missing,
// 2 existing read-write, 3 existing read-only. Results are 0 (or the header routine's
// non-negative result) or a negative library code: -1000 out of memory, -1001 bad argument,
// -2000 cannot open, -2001 cannot close, -2003 seek failed.
//
// A header that could not be read is never written back on closing: the file keeps its bytes.
// One thread at a time.

#include <cstdio>
#include <string>

class NFileIOBase {
public:
    NFileIOBase() = default;
    NFileIOBase(const NFileIOBase&) = delete;
    NFileIOBase& operator=(const NFileIOBase&) = delete;
    // Closes, writing the header unless the file is read-only. Derived classes close in their
    // own destructor so that their WriteHeader still runs.
    virtual ~NFileIOBase();

    virtual int WriteHeader() { return 0; }
    virtual int ReadHeader() { return 0; }
    virtual int GetHeaderSize() { return 0; }
    // Where a derived class's header begins in the file.
    static int GetSelfHeaderSize() { return 0; }

    int Open(const char* path, int mode);
    int Close();
    int Reopen(int mode);
    int SeekFileEnd();
    int GetFileEndPosition(long* position);

    bool IsOpen() const { return file != nullptr; }
    const char* GetPath() const { return hasPath_ ? path.c_str() : nullptr; }
    int GetMode() const { return mode; }
    int WasCreated() const { return created; }

protected:
    // The derived class could not make sense of the file after its header: closing must not
    // write a header over it.
    void ForgetHeader() { headerKnown_ = false; }

    std::string path;
    std::FILE* file = nullptr;
    int mode = 0;
    int created = 0;

private:
    int OpenStep();
    int CloseStep();

    bool hasPath_ = false;
    // Set once the header was read or written in this opening; a file whose header read
    // failed is closed without writing it.
    bool headerKnown_ = false;
};
