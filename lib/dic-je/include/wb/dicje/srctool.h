#pragma once
// The dictionary-source tool helpers of Lexshift: file and line checks, the converters'
// output stream, the log header and trailer, Shift-JIS string helpers, the error counters and
// printers with their message table, and the joiners and splitters of tab- and
// comma-separated fields. Texts are Shift-JIS; paths arrive as UTF-8.
//
// The output stream and the error environment are process-wide and belong to one running
// tool at a time: the converters and the source reader hold the library's tool lock while
// they run, and so does every function here that touches that state.

#include <cstdio>

#include "wb/dicsource/dic_proc_info.h"

extern "C" {

enum {
    kErrmsgCount = 27,
    kFirstWarningMessage = 23,
};
// The source tools' message table, Shift-JIS, by message number (0..22 errors, 23..26
// warnings).
extern const char* const errmsgs[kErrmsgCount];

// 1 when the first 1,024 bytes of the file hold a control byte other than TAB, LF, FF, CR
// and 0x1A (the file is left where the read stopped); else rewinds and returns 0.
int has_illegal_control_code(FILE* fp);
// The number of lines (LF bytes, plus one when bytes follow the last); rewinds the file.
// -1 when the file cannot be read.
long count_lines_in_file(FILE* fp);
// True when text, just read by a line read of size bytes, filled it without reaching LF.
int is_too_long_line(const char* text, int size);

void init_dst_environment(FILE* fp);
// Formats into the output stream when one is set: the bytes written, 0 without a stream, or
// -1 when the write failed.
int tool_out(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The log header line: "---- yy/mm/dd HH:MM ---- <name> -----------" and an empty line. The
// name is the path's Shift-JIS form after its last "/"; a name too long for the 256-byte line
// is cut at a character boundary, so the header stays one line.
void fprint_time_stamp(FILE* log, const char* path);
// "見出し語数=%d", " 訳語数=%d" when not negative, " エラー数=%d 警告数=%d" and two LF.
void fprint_DicProcInfo(FILE* log, const DicProcInfo_t* info);

// Copies src into dst (at most size - 1 bytes and a NUL), widening each half-width katakana
// byte to its full-width character (sound marks stay characters of their own). Two-byte
// characters are copied whole or not at all.
void hankaku_kana_to_zenkaku_kana(char* dst, int size, const char* src);
// Ends text after at most n bytes without splitting a two-byte character; returns text.
char* cut_word_at(char* text, int n);
// The number of characters (a two-byte character counts one).
int count_letters_in_string(const char* text);
// Copies src to dst, wrapped in quotes when the word could not stand bare in a JE source
// line (double quotes, or single quotes when it holds a double quote); returns the address
// of dst's NUL. A word holding both quote characters cannot be written so that the source
// reader reads it back: dst is left empty and NULL is returned.
// REQUIRES: dst holds strlen(src) + 3 bytes.
char* quote_string(const char* src, char* dst);

// Installs the error environment (log stream or none, source path in UTF-8, the caller's
// current line number, line text and scan pointer; recovery non-zero when the caller catches
// the unwinding printers) and zeroes the counters.
void init_error_environment(FILE* log, const char* path, const int* line, const char* recbuf,
                            const char* const* nextp, int recovery);
int get_number_of_errors(void);
int get_number_of_warnings(void);
int get_failure_state(void);

// Returning printers: "%s:%d %s" with the source name, the line number and the message, and
// the echo of the line when it is not empty. output_err counts an error when errflag is not
// 0, else a warning, and returns -1; output_errstr counts an error and returns 0.
int output_err(int message, int errflag);
int output_errstr(const char* message);

// Field joiners: the fields (ended by a NULL field) joined by a tab, or by commas with every
// field in double quotes (inner quotes doubled), into at most size - 1 bytes and a NUL. A
// field that does not fit whole is dropped with its separator and joining stops. Returns the
// number of fields written.
int concat_fields_to_tsv(char* buffer, int size, ...);
int concat_fields_to_csv(char* buffer, int size, ...);
// The same record to a stream, ended by LF; the number of fields, or -1 when a write failed.
int concat_fields_to_tsv_file(FILE* fp, ...);
int concat_fields_to_csv_file(FILE* fp, ...);
// Splits one record (up to LF or NUL) at tabs or commas into the buffers given as pairs of
// (char* buffer, int size), the list ended by a NULL buffer; returns the number of fields
// stored. Leading blanks are skipped and trailing ones dropped; a field that begins with a
// double quote runs to its closing quote ("" stands for one). Empty fields are skipped when
// white space separates the record (tabs), as the next field's leading blanks.
int split_tsv_into_fields(const char* line, ...);
int split_csv_into_fields(const char* line, ...);

}  // extern "C"
