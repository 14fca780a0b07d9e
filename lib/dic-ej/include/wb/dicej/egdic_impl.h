/*
 * Declares a class tree in which each layer replaces refusals inherited from the one above.
 * IEjDatDic answers nearly every operation with a fixed code, IEjOptDic overrides these with
 * operations tied to an engine handle, and the small classes under it mainly fix the mode and
 * kind. EjUdcDic branches off earlier and reads through a FILE instead of a handle. A constructor
 * that fails throws one of the file exceptions, which DICEJ_open2 turns into an EjErrDic carrying
 * a code. A caller therefore gets an object to query either way, and geterror tells the two
 * outcomes apart.
 */
#pragma once
// The dictionary classes behind IEGDic. Callers outside the library use IEGDic and the DICEJ_
// functions; the classes are visible for the library's tests and its own transfers.

#include <stdexcept>
#include <string>

#include "wb/dicej/egdic.h"

namespace QuintarisLibVeskImpl {
// File exceptions of construction; they never leave the library.
struct BadFileName : std::runtime_error {
    // DICEJ_open2 answers this type with an EjErrDic of -1. It catches each of these types by
    // name, so a new exception type would fall to its catch-all and be reported as -16.
    explicit BadFileName(const std::string& path) : std::runtime_error("bad file name: " + path) {}
};
// Becomes -9 in DICEJ_open2, which keeps a locked file distinct from one that can't be accessed.
struct FileLockedError : std::runtime_error {
    explicit FileLockedError(const std::string& path) : std::runtime_error("file locked error: " + path) {}
};
// Becomes -2, the same code as FileInvalidError, so a caller of DICEJ_open2 can't tell these two
// apart.
struct FileAccessError : std::runtime_error {
    explicit FileAccessError(const std::string& path) : std::runtime_error("file access error: " + path) {}
};
struct FileInvalidError : std::runtime_error {
    explicit FileInvalidError(const std::string& path) : std::runtime_error("file invalid error: " + path) {}
};
}  // namespace QuintarisLibVeskImpl

namespace wb::dicej {

// The library code of an engine result.
int mapEngineCode(int engineResult);

// Record check: 0 when valid, -1 otherwise.
int check_dicrec(const unsigned char* header, const unsigned char* pool);

// Creates the dictionary file: a user dictionary ("6.0") or, bare, an option dictionary.
int create_dic(const std::string& path, const std::string& extension, int share, bool bare);

// Mixed into IEjDatDic, so each dictionary object except an EjErrDic carries its own pair of
// counts, both starting at 0.
class EGDicLock {
public:
    virtual ~EGDicLock() = default;
    int set_unlock();

protected:
    int mReaders = 0;
    int mWriters = 0;
};

class IEjDatDic : public IEGDic, public EGDicLock {
public:
    int compile(const char*, DicProcCallback, DicProcInfo_t&, EGDicConst::DIC_SRCFILE_TYPE) override { return -4; }
    int decompile(const char*, DicProcCallback, DicProcInfo_t&, EGDicConst::DIC_SRCFILE_TYPE) override { return -16; }
    int set_logfile(const char*) override { return -16; }
    int set_logfile(FILE*) override { return -16; }
    int concat(const char*, DicProcCallback, DicProcInfo_t&) override { return -4; }
    int concat(const IEGDic*, DicProcCallback, DicProcInfo_t&) override { return -4; }
    int clear() override { return -4; }
    int count() override { return -16; }
    int wordnum() override { return 0; }
    int yakunum() override { return 0; }
    int set_desc(const char*) override { return -4; }
    int get_desc(char* buffer, int size) const override;
    int dicname(char* buffer, int size) const override;
    int dicmode() const override { return 2; }
    int dickind() const override { return 2; }
    int getrecord(long, int, char*, int) override { return -4; }
    int delrecord(int, const char* const*, int) override { return -4; }
    // error_ holds the raw engine result and is translated at each call, so a subclass must not
    // store an already mapped code in it.
    int geterror() const override { return mapEngineCode(error_); }
    // The numbers at the right follow declaration order, from 20 here to 27 in IEjOptDic. A
    // virtual inserted among them would put them out of step.
    virtual int concat(const IEGDic*, EGDicErrorCallback, void*) { return -4; }  // 20
    virtual int import(const char*, EGDicErrorCallback, void*) { return -4; }    // 21
    virtual bool is_opened() const { return false; }                             // 22
    virtual int get_rec(_DIC_REC&) { return -16; }                              // 23
    virtual int set_rec(const _DIC_REC&, int*) { return -4; }                    // 24
    virtual bool is_protected() const { return false; }                          // 25

protected:
    std::string name_;
    _DIC_REC rec_{};
    int error_ = 0;
};

// The class that the DICEJ_ record functions look for by dynamic_cast: they need its handle, so a
// dictionary outside this branch gets -1001 from them.
class IEjOptDic : public IEjDatDic {
public:
    IEjOptDic(const std::string& path, const std::string& extension, int mode, bool bare);
    ~IEjOptDic() override;

    using IEjDatDic::compile;
    using IEjDatDic::concat;
    using IEjDatDic::decompile;
    using IEjDatDic::set_logfile;
    int set_logfile(const char* path) override;
    int set_logfile(FILE* file) override;
    int compile(const char* path, DicProcCallback cb, DicProcInfo_t& info,
                EGDicConst::DIC_SRCFILE_TYPE type) override;
    int decompile(const char* path, DicProcCallback cb, DicProcInfo_t& info,
                  EGDicConst::DIC_SRCFILE_TYPE type) override;
    int concat(const char* path, DicProcCallback cb, DicProcInfo_t& info) override;
    int concat(const IEGDic* other, DicProcCallback cb, DicProcInfo_t& info) override;
    int concat(const IEGDic* other, EGDicErrorCallback cb, void* context) override;
    int import(const char* path, EGDicErrorCallback cb, void* context) override;
    int clear() override;
    int count() override;
    int wordnum() override;
    int yakunum() override;
    int set_desc(const char* text) override;
    int get_desc(char* buffer, int size) const override;
    int dicname(char* buffer, int size) const override;
    int dicmode() const override { return mode_; }
    int dickind() const override { return 2; }
    int getrecord(long from, int count, char* buffer, int size) override;
    int delrecord(int reserved, const char* const* lines, int count) override;
    // handle_ doubles as the result of opening: zero or more is a usable handle, and a negative
    // value is the engine code to translate. Unlike the inherited version, this one ignores
    // error_.
    int geterror() const override { return handle_ >= 0 ? 0 : mapEngineCode(handle_); }
    bool is_opened() const override { return handle_ >= 0; }
    int get_rec(_DIC_REC& rec) override;
    int set_rec(const _DIC_REC& rec, int* added) override;
    virtual int compile(const char* path, EGDicConst::DIC_SRCFILE_TYPE type, EGDicErrorCallback cb,
                        void* context);  // 26
    virtual int decompile(const char* path, EGDicConst::DIC_SRCFILE_TYPE type, EGDicErrorCallback cb,
                          void* context);  // 27

    // Every record replaced by those of other in one commit (the description stays); on
    // failure the records stay as they were.
    int takeRecordsOf(IEjOptDic& other);

    int handle() const { return handle_; }
    const std::string& path() const { return path_; }
    // DICEJ_putword and DICEJ_delword test this before they call the engine, and answer -4 when it
    // is true.
    bool readOnly() const { return readOnly_; }

protected:
    std::string path_;
    std::string extension_;
    bool top_ = true;
    int mode_ = 0;
    // Stays negative until an open succeeds, so an object without an engine handle reports
    // is_opened as false.
    int handle_ = -1;
    bool readOnly_ = false;
    FILE* log_ = nullptr;
    bool ownLog_ = false;
    // Starts at -1, a value no real count can have, so that the 0 of an empty dictionary stays
    // distinct. translations_ does the same.
    int words_ = -1;
    int translations_ = -1;
    int cursor_ = -1;  // the translation cursor of getrecord
    _egdic_error errorRecord_{};
};

// Replaces the constant false of is_protected with a flag, which is false unless construction or a
// subclass sets it.
class EjOptDic : public IEjOptDic {
public:
    EjOptDic(const std::string& path, int mode, bool bare);
    bool is_protected() const override { return protected_; }

protected:
    bool protected_ = false;
};

class EjUsrDic : public EjOptDic {
public:
    EjUsrDic(const std::string& path, int mode, bool bare) : EjOptDic(path, mode, bare) {}
    // A derived destructor body runs before its bases are destroyed, so set_unlock still finds the
    // handle and the other IEjOptDic members alive.
    ~EjUsrDic() override { set_unlock(); }
    int dickind() const override { return 2; }
};

// Chosen by DICEJ_open2 for access 0. It is the one mode class that takes the bare flag; the other
// two pass false.
class EjUsrDicCR : public EjUsrDic {
public:
    EjUsrDicCR(const std::string& path, bool bare) : EjUsrDic(path, 0, bare) {}
};
// Chosen for access 1, the mode modulo 8: a mode of 9, if validMode accepts it, also leads here.
class EjUsrDicRW : public EjUsrDic {
public:
    explicit EjUsrDicRW(const std::string& path) : EjUsrDic(path, 1, false) {}
};
class EjUsrDicRO : public EjUsrDic {
public:
    explicit EjUsrDicRO(const std::string& path) : EjUsrDic(path, 2, false) {}
};

// A kind-1 (option) dictionary, read-only.
class EjExpDic : public EjOptDic {
public:
    // The mode is fixed at 2 because DICEJ_open2 refuses any other access to this kind with -6
    // before it gets here. Most refusals below use that same code, while get_rec and getrecord
    // stay as IEjOptDic has them.
    explicit EjExpDic(const std::string& path) : EjOptDic(path, 2, false) {}
    using IEjOptDic::compile;
    int compile(const char*, DicProcCallback, DicProcInfo_t&, EGDicConst::DIC_SRCFILE_TYPE) override { return -6; }
    // The error-callback form has its own refusal code, so a caller that tests for -6 alone would
    // miss it.
    int compile(const char*, EGDicConst::DIC_SRCFILE_TYPE, EGDicErrorCallback, void*) override { return -9998; }
    int set_logfile(const char*) override { return -6; }
    int set_logfile(FILE*) override { return -6; }
    int concat(const char*, DicProcCallback, DicProcInfo_t&) override { return -6; }
    int concat(const IEGDic*, DicProcCallback, DicProcInfo_t&) override { return -6; }
    int clear() override { return -6; }
    // A negative count is a refusal. Callers must test the sign before they use the result of
    // count, wordnum or yakunum as a size.
    int count() override { return -6; }
    int wordnum() override { return -6; }
    int yakunum() override { return -6; }
    int set_desc(const char*) override { return -6; }
    int import(const char*, EGDicErrorCallback, void*) override { return -6; }
    int set_rec(const _DIC_REC&, int*) override { return -4; }
    int dickind() const override { return 1; }
};

// Reads a file of record images in sequence; nothing in the system creates one.
class EjUdcDic : public IEjDatDic {
public:
    EjUdcDic(const std::string& path, bool wholeFile);
    ~EjUdcDic() override;
    bool is_opened() const override { return file_ != nullptr; }
    // Returned without mapEngineCode, unlike in the other dictionaries, so code_ must already hold
    // a library code.
    int geterror() const override { return code_; }
    int get_rec(_DIC_REC& rec) override;

private:
    FILE* file_ = nullptr;
    long position_ = 0;
    long remaining_ = 0;
    bool first_ = true;
    int code_ = 0;
};

// The answer of a failed open: every operation gives the code.
class EjErrDic : public IEGDic {
public:
    // Derives from IEGDic directly, so the cast to IEjOptDic fails and the DICEJ_ record functions
    // answer -1001 instead of this code.
    explicit EjErrDic(int code) : code_(code) {}
    int compile(const char*, DicProcCallback, DicProcInfo_t&, EGDicConst::DIC_SRCFILE_TYPE) override { return code_; }
    int decompile(const char*, DicProcCallback, DicProcInfo_t&, EGDicConst::DIC_SRCFILE_TYPE) override { return code_; }
    int set_logfile(const char*) override { return code_; }
    int set_logfile(FILE*) override { return code_; }
    int concat(const char*, DicProcCallback, DicProcInfo_t&) override { return code_; }
    int concat(const IEGDic*, DicProcCallback, DicProcInfo_t&) override { return code_; }
    int clear() override { return code_; }
    int count() override { return code_; }
    int wordnum() override { return code_; }
    int yakunum() override { return code_; }
    int set_desc(const char*) override { return code_; }
    // The buffer is ended even on failure, so a caller that ignores the code reads an empty text.
    // A null buffer or a size of 0 is left alone.
    int get_desc(char* buffer, int size) const override {
        if (buffer && size > 0) buffer[0] = '\0';
        return code_;
    }
    int dicname(char* buffer, int size) const override {
        if (buffer && size > 0) buffer[0] = '\0';
        return code_;
    }
    int dicmode() const override { return 2; }
    // DICEJ_close recognises an error object by this kind and deletes it without searching the
    // opened list.
    int dickind() const override { return 4; }
    int getrecord(long, int, char*, int) override { return code_; }
    int delrecord(int, const char* const*, int) override { return code_; }
    int geterror() const override { return code_; }

private:
    int code_;
};

}  // namespace wb::dicej
