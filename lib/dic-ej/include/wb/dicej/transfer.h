#pragma once
// The source-file helpers of Wordkeep's transfers, in this library's form: the compile log's
// header, error lines and trailer, and the pair fields of tab- and comma-separated sources.

#include <string>
#include <vector>

#include "wb/dicsource/dic_proc_info.h"

namespace wb::dicej {

// "---- yy/mm/dd HH:MM ---- " + the source path (after its last backslash) + " -----------"
// and an empty line: one line however long the path.
std::string log_header(const std::string& source);
// "見出し語数=%d", " 訳語数=%d" when not negative, " エラー数=%d", two LF (Shift-JIS).
std::string log_trailer(const DicProcInfo_t& info);
// "source:line:text" LF, then TAB and the message of the code, LF.
std::string log_error(const std::string& source, long line, const std::string& text, int code);
// The fields of a pair line (each cut at 4,096 bytes); sep TAB or comma (quoted fields, ""
// for a quote).
std::vector<std::string> split_fields(const std::string& line, char sep);
std::string join_fields(const std::string& a, const std::string& b, char sep);
// The Shift-JIS form of a UTF-8 text.
std::string toSjis(const char* utf8);

}  // namespace wb::dicej
