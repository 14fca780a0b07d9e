#pragma once
// The keyed file database of the irregular-form list: a file of sorted keys, each with a
// 32-bit record offset and size, in a two-level index (index 1 in memory, index-2 blocks read
// one at a time). Little-endian on disk whatever the host. Every size, count and key offset
// read from a file is checked against its buffer and the file (-2002).
//
// Codes: -1000 memory; -1001 bad mode text or no current entry; -1002 a buffer or block too
// small; -2000 open; -2001 close; -2002 read (or a file whose numbers do not fit); -2003
// position; -2004 write; -9998 a header that is not accepted.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A file opened by a mode text ("w+", "r+" or "r", digits after it: a memory image of that
// many bytes).
class CDBFile {
public:
    CDBFile() = default;
    ~CDBFile();
    CDBFile(const CDBFile&) = delete;
    CDBFile& operator=(const CDBFile&) = delete;

    // 0, or -1 (the file does not open, or a mode text longer than 15 characters).
    int open(const char* path, const char* mode);
    // 0, or -1 when the image could not be written back or the file not closed.
    int close();
    long read(void* buffer, long n);
    long write(const void* buffer, long n);
    long seekhead(long offset);
    long seekcur(long delta);
    long seektail(long offset);
    bool isOpen() const { return file_ != nullptr; }
    bool readOnly() const { return readOnly_; }
    long length();  // of the file, or of the image
    // Hands written bytes to the system (no image: the C file's buffer).
    int flush();

private:
    FILE* file_ = nullptr;
    const char* path_ = nullptr;
    char mode_[16] = {};
    long imageLength_ = 0;
    long imagePosition_ = 0;
    std::vector<unsigned char> image_;
    long imageCapacity_ = 0;
    bool readOnly_ = false;
};

class CSortList;

class CBsearch {
public:
    virtual ~CBsearch() = default;
    virtual int compare(const void* key, const unsigned char* element) = 0;
    // A 1-based position of the first equal element, or 0 with the neighbours of a miss.
    uint32_t search(const unsigned char* base, uint32_t size, uint32_t count, const void* key,
                    uint32_t* predecessor, uint32_t* successor);
};

class CBsearchSort : public CBsearch {
public:
    explicit CBsearchSort(CSortList& list) : list_(list) {}
    int compare(const void* key, const unsigned char* element) override;

private:
    CSortList& list_;
};

// A list of fixed-size elements in a block: capacity word, count word, elements.
class CDbList {
public:
    explicit CDbList(uint32_t elementSize) : elementSize_(elementSize) {}
    virtual ~CDbList();
    void load(unsigned char* block, uint32_t capacity);
    void init();
    int alloc(uint32_t capacity);
    int realloc(uint32_t capacity);
    void free();
    void copy(CDbList& other) const;
    void rev_endian();

    uint32_t capacity() const;
    uint32_t count() const;
    unsigned char* block() const { return block_; }
    unsigned char* element(uint32_t position) const { return block_ + 8 + (position - 1) * elementSize_; }
    uint32_t elementSize() const { return elementSize_; }
    uint32_t position() const { return position_; }
    bool modified = false;

protected:
    void setCount(uint32_t n);
    uint32_t elementSize_;
    unsigned char* block_ = nullptr;
    bool owned_ = false;
    uint32_t position_ = 0;
};

class CSortList : public CDbList {
public:
    explicit CSortList(uint32_t elementSize);
    ~CSortList() override;
    virtual int compare(const void* key, const unsigned char* element) = 0;
    virtual int del();

    int seekhead();
    int seektail();
    int seeknext();
    int seekprev();
    int ishead() const { return position_ == 1; }
    int istail() const { return position_ == count(); }
    int seekjump(uint32_t position);
    uint32_t seek(const void* key);
    int getobj(void* buffer) const;
    uint32_t getobjoffset() const;
    int insert(const void* element);
    int overwrite(const void* element);

protected:
    uint32_t predecessor_ = 0;
    uint32_t successor_ = 0;
    CBsearchSort* search_;
};

class CVeskDatabase;

class CSortList1 : public CSortList {
public:
    explicit CSortList1(CVeskDatabase& db) : CSortList(16), db_(db) {}
    int compare(const void* key, const unsigned char* element) override;

private:
    CVeskDatabase& db_;
};

class CSortList2 : public CSortList {
public:
    explicit CSortList2(CVeskDatabase& db) : CSortList(16), db_(db) {}
    int compare(const void* key, const unsigned char* element) override;

private:
    CVeskDatabase& db_;
};

// One entry of either index level.
struct DB_ELM {
    int32_t offset;
    uint32_t size;
    uint32_t keyOffset;
    uint32_t keyLength;
};

class CIndex1 {
public:
    explicit CIndex1(CVeskDatabase& db) : list(db) {}
    int alloc(uint32_t listBytes, uint32_t keyBytes);
    void free();
    int getelm(DB_ELM& out) const;
    uint32_t getelmbuffersize() const { return list.capacity(); }
    uint32_t getusedelmbuffersize() const { return 8 + 16 * list.count(); }
    int insertkey(const void* key, uint32_t length, uint32_t blockSize, int32_t blockOffset);
    int overwritekey(const void* key, uint32_t length, uint32_t blockSize, int32_t blockOffset);
    bool IsModified() const { return list.modified; }
    void SetModified() { list.modified = true; }
    void ClModified() { list.modified = false; }
    void rev_endian(bool afterRead);

    CSortList1 list;
    std::vector<unsigned char> keys;  // the key area (its size is the capacity)
    uint32_t keyUsed = 0;
    std::vector<unsigned char> listBlock;
};

class CIndex2 {
public:
    explicit CIndex2(CVeskDatabase& db) : list(db) {}
    int alloc(uint32_t blockBytes);
    void init();
    void free();
    int getelm(DB_ELM& out) const;
    int getkey(uint32_t* length, void* buffer) const;
    const unsigned char* getkeyaddr() const;
    uint32_t getkeysize() const;
    uint32_t getnkey() const { return list.count(); }
    int insertkey(const void* key, uint32_t length, uint32_t recordSize, int32_t recordOffset);
    int overwritekey(const void* key, uint32_t length, uint32_t recordSize, int32_t recordOffset);
    int divide(CIndex2& other);
    bool IsModified() const { return list.modified; }
    void SetModified() { list.modified = true; }
    void ClModified() { list.modified = false; }
    void rev_endian(bool afterRead);
    uint32_t keyTop() const;
    void setKeyTop(uint32_t top);

    CSortList2 list;
    std::vector<unsigned char> block;
};

class CVeskDatabase {
public:
    CVeskDatabase();
    virtual ~CVeskDatabase();
    CVeskDatabase(const CVeskDatabase&) = delete;
    CVeskDatabase& operator=(const CVeskDatabase&) = delete;

    // The subclass's order of a sought key and a stored key (both zero-terminated).
    virtual int compare(const void* sought, const void* stored) = 0;

    int open(const char* path, const char* mode, uint32_t count = 0, uint32_t keysPerBlock = 0,
             uint32_t keyLength = 0);
    int close();
    int flush();
    int reopen();
    int seek(const void* key);
    int seekhead();
    int seektail();
    int seeknext();
    int seekprev();
    int ishead() const;
    int istail() const;
    int getkey(uint32_t* length, void* buffer) const;
    int getrecordinfo(uint32_t* size, uint32_t* offset) const;
    void setindex1offset(uint32_t offset);
    const char* getkeyfilespec() const { return path_.c_str(); }
    CDBFile& getkeyfd() { return file_; }
    bool isOpen() const { return open_; }

    // The writer's side: the two index levels and the header.
    CIndex1& index1() { return *index1_; }
    CIndex2& index2() { return *index2_; }
    uint32_t blockSize() const { return header_.blockSize; }
    // Writes the current block at offset and records it in index 1 under its first key.
    int writeBlock(int32_t offset);

    struct Header {
        char magic[4];
        uint16_t version;
        uint16_t reserved;
        uint32_t listSize;
        uint32_t keyAreaSize;
        uint32_t blockSize;
        uint32_t reserved2[3];
        uint32_t index1Offset;
    };

private:
    int switchBlock();
    int readBlock(const DB_ELM& e);
    int writeCachedBlock();
    void closeSub();

    int32_t cachedOffset_ = 0;
    uint32_t cachedSize_ = 0;
    CIndex1* index1_;
    CIndex2* index2_;
    CDBFile file_;
    Header header_{};
    bool open_ = false;
    bool readOnly_ = false;
    bool new_ = false;
    bool reversed_ = false;
    bool index1Modified_ = false;
    std::string path_;
};

// The irregular-form list's keys: compared byte by byte after lower-casing A to Z.
class CIrregKeyData : public CVeskDatabase {
public:
    int compare(const void* sought, const void* stored) override;
};
