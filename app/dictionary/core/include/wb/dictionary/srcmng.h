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

    void setPath(const std::string& path) { path_ = path; }
    const std::string& path() const { return path_; }
    int init(const std::string& folder);
    // 1 when the dictionary opens (read-only or read-write), else -1.
    int setup(bool readOnly);
    int get(const char* headword, unsigned long* size, char* buffer);
    int put(const char* headword, const char* text, long* count);
    int del(const char* headword);

private:
    std::string path_;
    bool started_ = false;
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
