#pragma once
// Wordkeep: the English-to-Japanese user-dictionary library. Entered through the DICEJ_
// functions (C linkage), which hand out dictionary objects of the IEGDic tree by path and
// mode. No exception leaves a DICEJ_ function or a virtual operation: failures are codes.
//
// Codes: 0 success; -1 bad file name or a missing file opened read-only; -2 file access error
// or invalid dictionary file; -3 write error; -4 read-only object; -5, -7 a dictionary of kind
// 0 or 3 that cannot be opened; -6 a kind-1 dictionary asked for writing; -8 a kind-4 file
// opened instead of created, or an invalid record; -9 locked; -10 not open; -11 stopped;
// -13 no more records; -16 invalid mode or any other failure; -1001 no engine handle.

#include <cstdio>
#include <string>

#include "wb/dicsource/dic_proc_info.h"
#include "wb/dicstore/dic_rec.h"

struct EGDicConst {
    // share * 8 + access (0 create, 1 read-write, 2 read-only; share 0 to 2).
    enum DIC_MODE : int {
        CREATE = 0, READWRITE = 1, READONLY = 2,
        CREATE_S1 = 8, READWRITE_S1 = 9, READONLY_S1 = 10,
        CREATE_S2 = 16, READWRITE_S2 = 17, READONLY_S2 = 18,
    };
    // 1 tab-separated, 2 comma-separated, any other value the formal syntax.
    enum DIC_SRCFILE_TYPE : int { FORMAL = 0, TSV = 1, CSV = 2 };
    static bool validMode(int mode) {
        return mode >= 0 && mode <= 18 && (mode % 8) <= 2;
    }
};

// Handed to error callbacks: code, line found, current line, offending line, detail.
struct _egdic_error {
    long code;
    long line;
    long currentLine;
    const char* text;
    const char* detail;
};

typedef int (*EGDicErrorCallback)(void* context, int percent, const _egdic_error* error);

// The dictionary object interface; the order of the virtual operations is fixed.
class IEGDic {
public:
    virtual ~IEGDic() = default;                                                    // 0, 1
    virtual int compile(const char* path, DicProcCallback cb, DicProcInfo_t& info,
                        EGDicConst::DIC_SRCFILE_TYPE type) = 0;                     // 2
    virtual int decompile(const char* path, DicProcCallback cb, DicProcInfo_t& info,
                          EGDicConst::DIC_SRCFILE_TYPE type) = 0;                   // 3
    virtual int set_logfile(const char* path) = 0;                                  // 4
    virtual int set_logfile(FILE* file) = 0;                                        // 5
    virtual int concat(const char* path, DicProcCallback cb, DicProcInfo_t& info) = 0;  // 6
    virtual int concat(const IEGDic* other, DicProcCallback cb, DicProcInfo_t& info) = 0;  // 7
    virtual int clear() = 0;                                                        // 8
    virtual int count() = 0;                                                        // 9
    virtual int wordnum() = 0;                                                      // 10
    virtual int yakunum() = 0;                                                      // 11
    virtual int set_desc(const char* text) = 0;                                     // 12
    virtual int get_desc(char* buffer, int size) const = 0;                         // 13
    virtual int dicname(char* buffer, int size) const = 0;                          // 14
    virtual int dicmode() const = 0;                                                // 15
    virtual int dickind() const = 0;                                                // 16
    virtual int getrecord(long from, int count, char* buffer, int size) = 0;        // 17
    virtual int delrecord(int reserved, const char* const* lines, int count) = 0;   // 18
    virtual int geterror() const = 0;                                               // 19
};

extern "C" {

int DICEJ_init(const char* systemFolder, const char* temporaryFolder);
int DICEJ_end(void);
IEGDic* DICEJ_open(const char* path, int mode);
IEGDic* DICEJ_open2(const char* path, int mode, bool createBare);
int DICEJ_close(IEGDic* dic);
int DICEJ_close_all(void);
int DICEJ_getkind(const char* path, bool lookUp);
int DICEJ_getrec(IEGDic* dic, const char* headword, int* size, char* buffer);
int DICEJ_putword(IEGDic* dic, const char* headword, const char* text, long* count);
int DICEJ_delword(IEGDic* dic, const char* headword);
// dic's records replaced by those of from in one commit, its description kept; on failure dic
// keeps its records. 0 or a code.
int DICEJ_takerecords(IEGDic* dic, IEGDic* from);
int DICEJ_dispsrc(const char* text, int* size, char* buffer);
int DICEJ_ifxmain(char* text, int mode, int form, const char** spelled, const char** reserved);
int DICEJ_srcmng_check(const char* text);
int DICEJ_reform(const char* text, char* out);
int DICEJ_srccmp(const char* a, const char* b);
int DICEJ_checksrc(const char* text);
int DICEJ_parseline(const char** cursor, char* f1, char* f2, char* f3, char* f4, char* f5,
                    char* f6, char* f7, char* f8, char* f9);

}  // extern "C"
