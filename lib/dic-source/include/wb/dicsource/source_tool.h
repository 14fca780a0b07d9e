#pragma once
// What both dictionary libraries do alike with dictionary-source files: the line count, the
// splitting and joining of tab- and comma-separated records, and the compile log's header
// and trailer. The libraries differ in a few details; each passes its own form.
// Texts are Shift-JIS.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "wb/dicsource/dic_proc_info.h"

namespace wb::dicsource {

enum class SourceForm {
    // The JE library and the source converters: paths arrive as UTF-8, the trailer counts
    // warnings, a record's fields are trimmed.
    Lexshift,
    // The EJ user-dictionary library: paths are written as given, the trailer has no warning
    // count, a record's fields are kept byte for byte.
    Wordkeep,
};

// The number of lines of an open file (LF bytes, plus one when bytes follow the last LF);
// rewinds the file. -1 when the file cannot be read.
long count_lines(FILE* fp);

// The fields of one record (up to LF, NUL or the end), at most maxFields of them.
// Lexshift: leading white space is skipped and trailing blanks dropped; a field that then
// begins with a double quote runs to its closing quote ("" stands for one), separators
// inside it being text; a tab-separated record loses its empty fields (the tab counts as
// white space).
// Wordkeep: every byte is kept and so are empty fields. A comma-separated field is quoted
// only when its very first byte is a double quote: inside it "" stands for one quote, and a
// quote followed by the separator or the end closes the field; one followed by anything else
// ends the quoting, that byte being kept. Any other quote is text. Tab-separated records are
// written without quotes, so a quote in them is always text.
std::vector<std::string> split_fields(std::string_view record, char sep, SourceForm form,
                                      size_t maxFields = static_cast<size_t>(-1));

// The fields joined by sep; comma-separated fields each in double quotes, inner quotes
// doubled. No length limit.
std::string join_fields(const std::vector<std::string_view>& fields, char sep);
// The same into buffer (at most size - 1 bytes and a NUL): a field whose whole text does not
// fit is dropped with the separator before it and joining stops; when a separator uses the
// buffer up exactly, the next field counts as written, empty. The number of fields written.
int join_fields_into(char* buffer, int size, char sep, const std::vector<const char*>& fields);

// The log's header: "---- yy/mm/dd HH:MM ---- " (24 dashes and a blank when the time cannot
// be formatted), the source file's name, " -----------" and an empty line; always one line.
// Lexshift: the name is the path's Shift-JIS form after its last "/", cut at a character
// boundary so that the line holds 255 bytes. Wordkeep: the path after its last backslash,
// as given and whole.
std::string time_stamp_line(std::string_view path, SourceForm form);
// "見出し語数=%d", " 訳語数=%d" when that count is not negative, " エラー数=%d", for
// Lexshift " 警告数=%d", and two LF.
std::string proc_info_trailer(const DicProcInfo_t& info, SourceForm form);

}  // namespace wb::dicsource
