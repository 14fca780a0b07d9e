#pragma once
// The source-line store of the registration dialog: one process-wide buffer holding the
// source lines of one headword of the writable user dictionary, indexed into lines and edited
// in place, fetched from and stored to the dictionary through Wordkeep (DicEJReg).
//
// Codes: -1 the writable dictionary cannot be opened for writing; -1001 no such line; -1002
// no room (32,768 bytes, 128 lines, a line of 1,023 bytes or more, a destination too small);
// -4007 a line over 1,023 bytes, or a continued line that cannot be read back. Codes of the
// library (-4016 no entry, ...) pass through.
//
// An entry of more than 128 lines keeps its unindexed tail byte for byte through edits and
// stores. Main thread only.

#include <string>

inline constexpr int kSrcBufferSize = 32768;
inline constexpr int kSrcMaxLines = 128;

extern char EJS_SrcBuffer[kSrcBufferSize];
extern int UsrSrcBufsiz;
extern int UsrSrcUsesiz;
extern int UsrSrcLineNo;
extern char* UsrSrcLineStr[kSrcMaxLines];
extern int UsrSrcLineLen[kSrcMaxLines];
extern unsigned char UsrSrcLineTag[kSrcMaxLines];

// The holder of the writable dictionary's path; every operation opens the dictionary, makes
// one call and closes it again.
class DicEJReg {
public:
    DicEJReg() = default;
    ~DicEJReg();
    DicEJReg(const DicEJReg&) = delete;
    DicEJReg& operator=(const DicEJReg&) = delete;

    void setPath(const std::string& path) {
        path_ = path;
        probed_[0] = probed_[1] = 0;
    }
    const std::string& path() const { return path_; }
    int init(const std::string& folder);
    // 1 when the dictionary opens (read-only or read-write), else -1. While a ProbeScope of
    // this object lives, each kind of probe opens the dictionary once and its answer is kept.
    int setup(bool readOnly);
    int get(const char* headword, unsigned long* size, char* buffer);
    // Opens the dictionary for writing, as setup(false) probes it, and reads the headword's
    // entry through that one opening (get's code); *writable false, nothing read, when it does
    // not open so. Each opening of a large dictionary reads its whole index.
    int getForWriting(const char* headword, unsigned long* size, char* buffer, bool* writable);

    // The probes of one look-up (two for each line it shows) answered from one opening: the
    // lines are already read, and the dictionary is not opened again for each of them.
    class ProbeScope {
    public:
        explicit ProbeScope(DicEJReg& reg) : reg_(reg) { ++reg_.scopes_; }
        ~ProbeScope() {
            if (--reg_.scopes_ == 0) reg_.probed_[0] = reg_.probed_[1] = 0;
        }
        ProbeScope(const ProbeScope&) = delete;
        ProbeScope& operator=(const ProbeScope&) = delete;

    private:
        DicEJReg& reg_;
    };
    int put(const char* headword, const char* text, long* count);
    int del(const char* headword);

private:
    std::string path_;
    bool started_ = false;
    int scopes_ = 0;
    int probed_[2] = {0, 0};  // read-write, read-only: 0 not yet probed in the scope
};

extern DicEJReg gDicEJReg;

int EJS_srcmng_init(char*);
int EJS_srcmng_end();
int EJS_srcmng_clear();
int EJS_srcmng_lineno();
int EJS_srcmng_setbuf(const char* text);
int EJS_srcmng_get(const char* headword);
int EJS_srcmng_put(const char* headword);
int EJS_srcmng_del(const char* headword);
int EJS_srcmng_getsrc(int i, char* dst, int size);
int EJS_srcmng_displine(int i, char* dst, int size);
int EJS_srcmng_sameline(const char* line);
int EJS_srcmng_addline(const char* line);
int EJS_srcmng_insline(int i, const char* line);
int EJS_srcmng_updateline(int i, const char* line);
int EJS_srcmng_delline(int i);
